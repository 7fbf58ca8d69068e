#include <QApplication>
#include <QCloseEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/win32_window.h"

namespace calvora::runner {
namespace {

class ThemeReaderGuard {
public:
    explicit ThemeReaderGuard(std::optional<bool> value) {
        // As in the program: the window, not Qt, decides when the loop ends.
        QApplication::setQuitOnLastWindowClosed(false);
        Win32Window::setColorSchemeReader([value] { return value; });
    }
    ~ThemeReaderGuard() { Win32Window::setColorSchemeReader(nullptr); }
};

TEST(Win32WindowTest, CreatesHiddenAtLogicalOriginAndSize) {
    ThemeReaderGuard theme(std::nullopt);
    Win32Window window;
    ASSERT_TRUE(window.create(QStringLiteral("Calvora"), {10, 10}, {1280, 720}));
    QWidget* native = window.nativeWindow();
    ASSERT_NE(native, nullptr);
    EXPECT_FALSE(native->isVisible());
    EXPECT_EQ(native->windowTitle(), QStringLiteral("Calvora"));
    EXPECT_EQ(native->size(), QSize(1280, 720));
    EXPECT_EQ(native->pos(), QPoint(10, 10));
    EXPECT_EQ(window.clientArea(), QRect(0, 0, 1280, 720));

    EXPECT_FALSE(window.show()) << "not visible before";
    EXPECT_TRUE(native->isVisible());
    EXPECT_TRUE(window.show()) << "visible already";
}

TEST(Win32WindowTest, ChildFollowsClientAreaAndTakesFocus) {
    ThemeReaderGuard theme(std::nullopt);
    Win32Window window;
    ASSERT_TRUE(window.create(QStringLiteral("t"), {0, 0}, {400, 300}));
    auto* child = new QWidget;
    child->setFocusPolicy(Qt::StrongFocus);
    window.embedChild(child);
    EXPECT_EQ(child->parentWidget(), window.nativeWindow());
    EXPECT_EQ(child->geometry(), QRect(0, 0, 400, 300));

    window.show();
    window.nativeWindow()->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return child->hasFocus(); }, 2000)) << "the child takes the focus on activation";

    window.nativeWindow()->resize(800, 500);
    EXPECT_EQ(child->geometry(), QRect(0, 0, 800, 500));
}

TEST(Win32WindowTest, ThemeFollowsTheDesktopOnlyWhereItSays) {
    struct Case {
        std::optional<bool> desktop;
        QVariant expected;
    };
    const Case cases[] = {
        {true, QVariant(true)},
        {false, QVariant(false)},
        {std::nullopt, QVariant()},
    };
    for (const Case& c : cases) {
        ThemeReaderGuard theme(c.desktop);
        Win32Window window;
        ASSERT_TRUE(window.create(QStringLiteral("t"), {0, 0}, {100, 100}));
        EXPECT_EQ(window.nativeWindow()->property("calvoraDarkTitleBar"), c.expected);
    }
    // A later change of the desktop setting is taken on the next application.
    ThemeReaderGuard light(false);
    Win32Window window;
    ASSERT_TRUE(window.create(QStringLiteral("t"), {0, 0}, {100, 100}));
    {
        ThemeReaderGuard dark(true);
        window.applyTheme();
        EXPECT_EQ(window.nativeWindow()->property("calvoraDarkTitleBar"), QVariant(true));
    }
}

class CountingWindow : public Win32Window {
public:
    int teardowns = 0;
    bool createResult = true;

protected:
    bool onCreate() override { return createResult; }
    void onTeardown() override { ++teardowns; }
};

TEST(Win32WindowTest, CloseTearsDownAndQuitsOnlyWhenAsked) {
    ThemeReaderGuard theme(std::nullopt);
    for (bool quitOnClose : {false, true}) {
        CountingWindow window;
        ASSERT_TRUE(window.create(QStringLiteral("t"), {0, 0}, {100, 100}));
        window.setQuitOnClose(quitOnClose);
        window.show();
        QTimer::singleShot(0, window.nativeWindow(), [&] { window.nativeWindow()->close(); });
        // A watchdog, gone with this iteration, ends the loop when closing does not.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(42); });
        watchdog.start(300);
        const int code = QApplication::exec();
        EXPECT_EQ(code, quitOnClose ? 0 : 42);
        EXPECT_EQ(window.nativeWindow(), nullptr);
        EXPECT_GE(window.teardowns, 1);
        QCoreApplication::processEvents();
    }
}

TEST(Win32WindowTest, FailedOnCreateFailsCreateAndLiveCountTracksObjects) {
    ThemeReaderGuard theme(std::nullopt);
    const int before = Win32Window::liveWindowCount();
    {
        CountingWindow window;
        window.createResult = false;
        EXPECT_EQ(Win32Window::liveWindowCount(), before + 1);
        EXPECT_FALSE(window.create(QStringLiteral("t"), {0, 0}, {100, 100}));
        EXPECT_FALSE(window.nativeWindow()->isVisible());
    }
    EXPECT_EQ(Win32Window::liveWindowCount(), before);
}

}  // namespace
}  // namespace calvora::runner
