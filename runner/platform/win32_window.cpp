#include "platform/win32_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QVariant>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstring>
#include <utility>

namespace calvora::runner {

namespace {

int g_liveWindows = 0;

Win32Window::ColorSchemeReader& colorSchemeReader() {
    static Win32Window::ColorSchemeReader reader = &Win32Window::readDesktopColorScheme;
    return reader;
}

constexpr auto kPortalService = "org.freedesktop.portal.Desktop";
constexpr auto kPortalPath = "/org/freedesktop/portal/desktop";
constexpr auto kPortalSettings = "org.freedesktop.portal.Settings";
constexpr auto kAppearanceNamespace = "org.freedesktop.appearance";
constexpr auto kColorSchemeKey = "color-scheme";

// The portal's value: 1 prefers dark, 2 prefers light, 0 (or anything else) says nothing.
std::optional<bool> schemeFromPortalValue(const QVariant& value) {
    QVariant inner = value;
    // "Read" wraps the value in one more variant than "ReadOne".
    while (inner.canConvert<QDBusVariant>() && inner.userType() == qMetaTypeId<QDBusVariant>()) {
        inner = inner.value<QDBusVariant>().variant();
    }
    bool ok = false;
    const uint scheme = inner.toUInt(&ok);
    if (!ok) {
        return std::nullopt;
    }
    if (scheme == 1) {
        return true;
    }
    if (scheme == 2) {
        return false;
    }
    return std::nullopt;
}

// Re-applies the theme when the desktop's appearance setting changes.
class ColorSchemeWatcher : public QObject {
    Q_OBJECT
public:
    ColorSchemeWatcher(std::function<void()> onChange, QObject* parent)
        : QObject(parent), onChange_(std::move(onChange)) {}

public slots:
    void settingChanged(const QString& nameSpace, const QString& key, const QDBusVariant&) {
        if (nameSpace == QLatin1String(kAppearanceNamespace) && key == QLatin1String(kColorSchemeKey)) {
            onChange_();
        }
    }

private:
    std::function<void()> onChange_;
};

}  // namespace

// The native window: every event goes to its Win32Window first.
class Win32Window::NativeWindow : public QWidget {
public:
    explicit NativeWindow(Win32Window* owner) : owner_(owner) {}
    void detach() { owner_ = nullptr; }

protected:
    bool event(QEvent* event) override {
        if (owner_ != nullptr && owner_->handleMessage(event)) {
            return true;
        }
        return QWidget::event(event);
    }

private:
    Win32Window* owner_;
};

Win32Window::Win32Window() {
    ++g_liveWindows;
}

Win32Window::~Win32Window() {
    --g_liveWindows;
    destroy();
}

QWidget* Win32Window::nativeWindow() const {
    return window_.data();
}

int Win32Window::liveWindowCount() {
    return g_liveWindows;
}

void Win32Window::setColorSchemeReader(ColorSchemeReader reader) {
    colorSchemeReader() = reader ? std::move(reader) : ColorSchemeReader(&Win32Window::readDesktopColorScheme);
}

bool Win32Window::create(const QString& title, Point origin, Size size) {
    destroy();
    auto* window = new NativeWindow(this);
    window->setWindowTitle(title);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    // Logical units: Qt scales them for the screen the window lands on.
    window->move(origin.x, origin.y);
    window->resize(size.width, size.height);
    window->winId();  // the native window exists from here, still hidden
    window_ = window;
    applyTheme();
    followColorSchemeChanges();
    return onCreate();
}

bool Win32Window::show() {
    if (!window_) {
        return false;
    }
    const bool wasVisible = window_->isVisible();
    window_->showNormal();
    return wasVisible;
}

void Win32Window::destroy() {
    if (!tearingDown_) {
        tearingDown_ = true;
        onTeardown();
        tearingDown_ = false;
    }
    if (window_) {
        NativeWindow* window = window_;
        window_ = nullptr;
        window->detach();
        // The theme watcher calls back into this object; it must not outlive it.
        qDeleteAll(window->findChildren<ColorSchemeWatcher*>(Qt::FindDirectChildrenOnly));
        window->hide();
        window->deleteLater();
    }
    child_ = nullptr;
}

void Win32Window::embedChild(QWidget* child) {
    child_ = child;
    if (!window_ || child == nullptr) {
        return;
    }
    child->setParent(window_);
    child->setGeometry(clientArea());
    child->show();
    child->setFocus();
}

QRect Win32Window::clientArea() const {
    return window_ ? window_->rect() : QRect();
}

void Win32Window::setQuitOnClose(bool quitOnClose) {
    quitOnClose_ = quitOnClose;
}

void Win32Window::applyTheme() {
    if (!window_) {
        return;
    }
    const std::optional<bool> dark = colorSchemeReader()();
    if (!dark.has_value()) {
        return;  // the desktop does not say: keep the window system's default
    }
    setDarkTitleBar(window_, *dark);
}

bool Win32Window::handleMessage(QEvent* event) {
    switch (event->type()) {
        case QEvent::Close:
            event->accept();
            windowDestroyed();
            return true;
        case QEvent::Resize:
            if (child_ && window_) {
                child_->setGeometry(window_->rect());
            }
            return false;
        case QEvent::WindowActivate:
            if (child_) {
                child_->setFocus();
            }
            return false;
        default:
            return false;
    }
}

void Win32Window::windowDestroyed() {
    destroy();
    if (quitOnClose_) {
        QCoreApplication::exit(0);
    }
}

bool Win32Window::onCreate() {
    return true;
}

void Win32Window::onTeardown() {
}

void Win32Window::followColorSchemeChanges() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !window_) {
        return;
    }
    // Parented to the native window, so the subscription ends with the window.
    auto* watcher = new ColorSchemeWatcher([this] { applyTheme(); }, window_);
    bus.connect(QString::fromLatin1(kPortalService), QString::fromLatin1(kPortalPath),
                QString::fromLatin1(kPortalSettings), QStringLiteral("SettingChanged"), watcher,
                SLOT(settingChanged(QString, QString, QDBusVariant)));
}

std::optional<bool> Win32Window::readDesktopColorScheme() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || bus.interface() == nullptr) {
        return std::nullopt;
    }
    // Ask only a portal that is already running: activating one could stall start-up.
    if (!bus.interface()->isServiceRegistered(QString::fromLatin1(kPortalService)).value()) {
        return std::nullopt;
    }
    for (const char* method : {"ReadOne", "Read"}) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(QString::fromLatin1(kPortalService), QString::fromLatin1(kPortalPath),
                                           QString::fromLatin1(kPortalSettings), QString::fromLatin1(method));
        call << QString::fromLatin1(kAppearanceNamespace) << QString::fromLatin1(kColorSchemeKey);
        const QDBusMessage reply = bus.call(call, QDBus::Block, 500);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            return schemeFromPortalValue(reply.arguments().constFirst());
        }
    }
    return std::nullopt;
}

void setDarkTitleBar(QWidget* window, bool dark) {
    if (window == nullptr) {
        return;
    }
    window->setProperty("calvoraDarkTitleBar", dark);
    // On X11 the window manager reads the GTK theme variant of the window.
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr) {
        return;
    }
    xcb_connection_t* connection = x11->connection();
    static constexpr char kAtomName[] = "_GTK_THEME_VARIANT";
    const xcb_intern_atom_cookie_t atomCookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(kAtomName)), kAtomName);
    xcb_intern_atom_reply_t* atomReply = xcb_intern_atom_reply(connection, atomCookie, nullptr);
    const xcb_intern_atom_cookie_t utf8Cookie = xcb_intern_atom(connection, 0, 11, "UTF8_STRING");
    xcb_intern_atom_reply_t* utf8Reply = xcb_intern_atom_reply(connection, utf8Cookie, nullptr);
    if (atomReply != nullptr && utf8Reply != nullptr) {
        const QByteArray variant = dark ? QByteArrayLiteral("dark") : QByteArrayLiteral("light");
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()),
                            atomReply->atom, utf8Reply->atom, 8, static_cast<uint32_t>(variant.size()),
                            variant.constData());
        xcb_flush(connection);
    }
    free(atomReply);
    free(utf8Reply);
}

}  // namespace calvora::runner

#include "win32_window.moc"
