#pragma once

// On this desktop: the runner's top-level Qt window, following the light or dark preference.

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QEvent;

namespace calvora::runner {

// The runner's top-level window: created hidden at a position and size in logical
// units, it hosts one child view sized to its client area and focused with it,
// follows the desktop's light or dark title-bar preference, and ends the event loop
// when it is closed if asked to. It knows nothing of the engine; EngineWindow does.
class Win32Window {
public:
    struct Point {
        int x = 0;
        int y = 0;
    };
    struct Size {
        int width = 0;
        int height = 0;
    };

    // Reads the desktop's colour-scheme preference: true for dark, false for light,
    // nothing when the desktop does not say.
    using ColorSchemeReader = std::function<std::optional<bool>()>;

    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Replaces any earlier window of this object; false when the window or its
    // content could not be made.
    bool create(const QString& title, Point origin, Size size);
    // Shows the window; true when it was visible already.
    bool show();
    void destroy();
    void embedChild(QWidget* child);
    QRect clientArea() const;
    void setQuitOnClose(bool quitOnClose);
    void applyTheme();

    QWidget* nativeWindow() const;
    QWidget* childContent() const { return child_; }

    static int liveWindowCount();
    // The reader used by applyTheme; the default asks the desktop portal over D-Bus.
    static void setColorSchemeReader(ColorSchemeReader reader);
    static std::optional<bool> readDesktopColorScheme();

protected:
    // Offered every event of the window first; true stops the window's own handling.
    virtual bool handleMessage(QEvent* event);
    virtual bool onCreate();
    virtual void onTeardown();

private:
    class NativeWindow;
    void windowDestroyed();
    void followColorSchemeChanges();

    QPointer<NativeWindow> window_;
    QPointer<QWidget> child_;
    bool quitOnClose_ = false;
    bool tearingDown_ = false;
};

// Marks a window's title bar dark or light where the window system lets a client say so.
void setDarkTitleBar(QWidget* window, bool dark);

}  // namespace calvora::runner
