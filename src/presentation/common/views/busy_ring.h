#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

class QVariantAnimation;

namespace calvora {

// A small spinning ring for busy states inside controls (the pull-to-refresh indicator,
// the save bar's button while saving): an arc turning once a second in the primary colour
// unless another is set. It turns only while shown.
class BusyRing : public QWidget {
    Q_OBJECT
public:
    explicit BusyRing(int size = 18, double strokeWidth = 2, QWidget* parent = nullptr);

    void setColor(std::optional<QColor> color);
    bool isSpinning() const;

    QSize sizeHint() const override { return {size_, size_}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int size_;
    double stroke_;
    std::optional<QColor> color_;
    double angle_ = 0;
    QVariantAnimation* spin_ = nullptr;
};

}  // namespace calvora
