#pragma once

// The row of one stored file (company files): its type icon on a tinted rounded square, its
// name ("File" when the map has none), the size as the backend formats it, and an
// open-in-new icon; click and long press run their actions.
//
//   auto* row = new FileListItem(fileJson, [=] { open(fileJson); }, [=] { showMenu(fileJson); });

#include "core/json/json.h"
#include "presentation/common/icons/app_icons.h"
#include "presentation/common/overlay/view_kit.h"

#include <QColor>
#include <QString>

#include <functional>

class QLabel;
class QTimer;

namespace calvora {

struct FileTypeLook {
    AppIcon icon;
    QColor color;
};

// The icon and colour of a MIME type (first match: image, PDF, video, office documents,
// anything else); an empty type is "anything else".
FileTypeLook fileIconAndColor(const QString& mimeType);

class FileListItem : public ThemedWidget {
    Q_OBJECT
public:
    FileListItem(const Json& file, std::function<void()> onTap, std::function<void()> onLongPress,
                 QWidget* parent = nullptr);

    // The name shown: "name", else "original_name", else "filename", else "File".
    static QString displayName(const Json& file);

    QLabel* titleLabel() const { return title_; }
    QLabel* subtitleLabel() const { return subtitle_; }
    FileTypeLook look() const { return look_; }

    // How long a press lasts before it counts as a long press.
    static constexpr int kLongPressMs = 500;

protected:
    void restyle(const AppThemeData& theme) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> onTap_;
    std::function<void()> onLongPress_;
    FileTypeLook look_;
    SurfaceFrame* iconBox_;
    IconView* icon_;
    QLabel* title_;
    QLabel* subtitle_;
    IconView* open_;
    QTimer* longPress_;
    bool longPressFired_ = false;
    RoundedShape card_;
    QColor cardFill_;
};

}  // namespace calvora
