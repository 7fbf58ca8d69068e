#pragma once

// Small views that screens of many features share: the QuickBooks-only pill of invoice,
// payment and quote headers, the system-message line of chat threads, and the two zoom
// buttons (the shared map's and the PDF viewer's).

#include <QIcon>
#include <QWidget>

#include <functional>

#include "presentation/common/overlay/view_kit.h"

class QLabel;

namespace calvora {

class ProviderContainer;

// The signed-in user's avatar for the app bars of the conversations and home screens
// (radius 14, no border), or the outlined account icon (28) without a user; a click opens
// the settings.
class AppBarAvatar : public QWidget {
    Q_OBJECT
public:
    explicit AppBarAvatar(ProviderContainer& container, QWidget* parent = nullptr);
    bool showsUser() const { return showsUser_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* current_ = nullptr;
    bool showsUser_ = false;
};

// A pill marking a record that exists only in QuickBooks: a cloud and "QuickBooks" in the
// QuickBooks green on a 10 % tint of it, with the explaining tool tip.
class QuickBooksOnlyBadge : public ThemedWidget {
    Q_OBJECT
public:
    static QColor brandColor();

    explicit QuickBooksOnlyBadge(bool compact = false, QWidget* parent = nullptr);
    QString labelText() const;

protected:
    void restyle(const AppThemeData& theme) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* label_;
    double radius_ = 12;
};

// One system message of a chat thread: centred, small italic muted text on a pill of the
// highest surface container at 60 %.
class SystemMessageLine : public ThemedWidget {
    Q_OBJECT
public:
    explicit SystemMessageLine(const QString& text, QWidget* parent = nullptr);
    QString text() const;

protected:
    void restyle(const AppThemeData& theme) override;

private:
    QLabel* label_;
};

// The shared map's buttons (my location, zoom in, zoom out): a small raised card in the
// surface colour holding a 24 icon in the on-surface colour.
class MapZoomButton : public ThemedWidget {
    Q_OBJECT
public:
    MapZoomButton(QIcon icon, std::function<void()> onTap, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void restyle(const AppThemeData& theme) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QIcon icon_;
    std::function<void()> onTap_;
    QColor fill_;
    QColor iconColor_;
    double radius_ = 8;
};

// The PDF viewer's zoom step: a 16 white icon, dimmed to 30 % when the step is not
// possible (no action), when a tap does nothing.
class ZoomStepButton : public QWidget {
    Q_OBJECT
public:
    ZoomStepButton(QIcon icon, std::function<void()> onTap, QWidget* parent = nullptr);
    bool isActionable() const { return bool(onTap_); }
    void setAction(std::function<void()> onTap);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QIcon icon_;
    std::function<void()> onTap_;
};

}  // namespace calvora
