#pragma once

// A company's logo in a circle, in this order of preference: picture bytes picked in this
// visit; else the logo address as a picture cropped to the circle (a spinner while it
// loads, the business icon when it fails); else the business icon (0.8 × the radius) on
// the primary-container colour. With a camera badge at the lower right when it can be
// tapped to pick a logo.
#include "presentation/common/overlay/view_kit.h"
#include "presentation/common/views/network_image_link.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace calvora {

class LottieLoader;

class CompanyLogoAvatar : public ThemedWidget {
    Q_OBJECT
public:
    enum class Shows { picked, network, loading, icon };

    CompanyLogoAvatar(double radius, bool withCameraBadge, QWidget* parent = nullptr);

    void setLogo(const std::optional<QByteArray>& pickedBytes, const std::optional<QString>& logoUrl);
    Shows shows() const;
    double radius() const { return radius_; }
    QSize sizeHint() const override;

signals:
    void clicked();

protected:
    void restyle(const AppThemeData& theme) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void refresh();

    double radius_;
    bool badge_;
    std::optional<QImage> picked_;
    std::optional<QString> url_;
    NetworkImageLink images_;
    LottieLoader* loader_ = nullptr;
    QColor container_;
    QColor onContainer_;
    QColor primary_;
    QColor onPrimary_;
};

}  // namespace calvora
