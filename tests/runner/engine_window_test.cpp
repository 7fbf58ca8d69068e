#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"
#include "engine_library.h"
#include "engine_window.h"
#include "native_plugins.h"

namespace calvora::runner {
namespace {

QString dataDirectory() {
    return QDir(qEnvironmentVariable("CALVORA_BINARY_DIR")).filePath(QStringLiteral("bin/data"));
}

class NoTheme : public ::testing::Test {
protected:
    void SetUp() override {
        QApplication::setQuitOnLastWindowClosed(false);
        Win32Window::setColorSchemeReader([] { return std::optional<bool>(); });
    }
    void TearDown() override { Win32Window::setColorSchemeReader(nullptr); }
};

// ---- With the real application library ----

class RealEngineWindowTest : public NoTheme {
protected:
    void SetUp() override {
        NoTheme::SetUp();
        QString error;
        library = EngineLibrary::load(dataDirectory(), &error);
        ASSERT_TRUE(library) << error.toStdString();
    }
    std::unique_ptr<EngineLibrary> library;
};

TEST_F(RealEngineWindowTest, OpensCalvoraHiddenThenShowsAtFirstFrameWithRootViewFillingIt) {
    EngineWindow window(library->api(), {dataDirectory(), {QByteArray("--flag")}});
    ASSERT_TRUE(window.create(QStringLiteral("Calvora"), {10, 10}, {1280, 720}));
    QWidget* native = window.nativeWindow();
    EXPECT_EQ(native->windowTitle(), QStringLiteral("Calvora"));
    EXPECT_EQ(native->pos(), QPoint(10, 10));
    EXPECT_EQ(native->size(), QSize(1280, 720));
    EXPECT_FALSE(native->isVisible()) << "hidden until the first frame";

    ASSERT_TRUE(QTest::qWaitFor([&] { return native->isVisible(); }, 5000)) << "shown at the first frame";
    QWidget* view = window.childContent();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->geometry(), native->rect());
    ASSERT_NE(view->findChild<QWidget*>(QStringLiteral("appRootView")), nullptr);
    native->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->isAncestorOf(QApplication::focusWidget()); }, 2000))
        << "the view takes the focus when the window is activated";
}

TEST_F(RealEngineWindowTest, RegistersEveryPlatformLayerInOrderAndCrashReportingOnlyAsARegistrar) {
    EngineWindow window(library->api(), {dataDirectory(), {}});
    ASSERT_TRUE(window.create(QStringLiteral("Calvora"), {10, 10}, {1280, 720}));
    // The library carries its own copy of the engine code; reach its engine through
    // the handle the table gives.
    auto* engine = reinterpret_cast<engine::Engine*>(library->api()->controller_engine(window.viewController()));
    ASSERT_NE(engine, nullptr);
    QStringList all;
    QStringList registered;
    for (const NativePlugin& plugin : nativePlugins()) {
        all.append(QString::fromLatin1(plugin.name));
        if (plugin.binding != PluginBinding::RegistrarOnly) {
            registered.append(QString::fromLatin1(plugin.name));
        }
    }
    EXPECT_EQ(all.size(), 17);
    EXPECT_EQ(engine->plugins().requestedNames(), all);
    EXPECT_EQ(engine->plugins().registeredNames(), registered);
    EXPECT_FALSE(engine->plugins().isRegistered(QStringLiteral("crash_reporting")));
}

TEST_F(RealEngineWindowTest, ClosingShutsTheEngineDownBeforeTheLoopEndsWithCodeZero) {
    EngineWindow window(library->api(), {dataDirectory(), {}});
    ASSERT_TRUE(window.create(QStringLiteral("Calvora"), {10, 10}, {1280, 720}));
    window.setQuitOnClose(true);
    bool engineGoneBeforeExit = false;
    QTimer::singleShot(0, window.nativeWindow(), [&] { window.nativeWindow()->close(); });
    QObject::connect(
        qApp, &QCoreApplication::aboutToQuit, qApp, [] {}, Qt::SingleShotConnection);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(42); });
    watchdog.start(3000);
    const int code = QApplication::exec();
    engineGoneBeforeExit = window.viewController() == nullptr;
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(engineGoneBeforeExit);
}

// ---- With a stand-in engine, to reach the paths a real engine rarely takes ----

struct FakeEngine {
    bool makeView = true;
    bool produceFrames = true;
    bool handleEvents = false;
    int fontReloads = 0;
    int destroyed = 0;
    QList<QEvent::Type> offered;
    CalvoraFrameCallback callback = nullptr;
    void* callbackData = nullptr;
    QWidget* view = nullptr;
};

FakeEngine* g_fake = nullptr;

const CalvoraEngineApi* fakeApi() {
    static const CalvoraEngineApi api{
        CALVORA_ENGINE_ABI_VERSION,
        [](int w, int h, const CalvoraProject*) -> CalvoraViewController* {
            if (g_fake->makeView) {
                g_fake->view = new QWidget;
                g_fake->view->resize(w, h);
            }
            return reinterpret_cast<CalvoraViewController*>(g_fake);
        },
        [](CalvoraViewController*) {
            ++g_fake->destroyed;
            delete g_fake->view;
            g_fake->view = nullptr;
        },
        [](CalvoraViewController*) { return reinterpret_cast<CalvoraEngine*>(g_fake); },
        [](CalvoraViewController*) -> void* { return g_fake->view; },
        [](CalvoraEngine*, CalvoraFrameCallback cb, void* data) {
            g_fake->callback = cb;
            g_fake->callbackData = data;
        },
        [](CalvoraViewController*) {
            if (g_fake->produceFrames && g_fake->callback != nullptr) {
                auto cb = std::exchange(g_fake->callback, nullptr);
                cb(g_fake->callbackData);
            }
        },
        [](CalvoraViewController*, void* event, bool* result) {
            auto* e = static_cast<QEvent*>(event);
            g_fake->offered.append(e->type());
            if (g_fake->handleEvents) {
                // An engine that takes a close keeps the window open.
                e->ignore();
                *result = true;
            }
            return g_fake->handleEvents;
        },
        [](CalvoraEngine*) { ++g_fake->fontReloads; },
        [](CalvoraEngine*, const char*) -> CalvoraPluginRegistrar* { return nullptr; },
    };
    return &api;
}

class FakeEngineWindowTest : public NoTheme {
protected:
    void SetUp() override {
        NoTheme::SetUp();
        g_fake = &fake;
    }
    void TearDown() override {
        NoTheme::TearDown();
        g_fake = nullptr;
    }
    FakeEngine fake;
};

TEST_F(FakeEngineWindowTest, NeverShownWithoutAFrame) {
    fake.produceFrames = false;
    EngineWindow window(fakeApi(), {});
    ASSERT_TRUE(window.create(QStringLiteral("Calvora"), {10, 10}, {1280, 720}));
    QTest::qWait(50);
    EXPECT_FALSE(window.nativeWindow()->isVisible());
}

TEST_F(FakeEngineWindowTest, NoViewMeansCreateFailsAndNothingIsShown) {
    fake.makeView = false;
    EngineWindow window(fakeApi(), {});
    EXPECT_FALSE(window.create(QStringLiteral("Calvora"), {10, 10}, {1280, 720}));
    EXPECT_FALSE(window.nativeWindow()->isVisible());
}

TEST_F(FakeEngineWindowTest, HandledEventsStopAtTheEngineAndFontChangesReloadThenContinue) {
    EngineWindow window(fakeApi(), {});
    ASSERT_TRUE(window.create(QStringLiteral("Calvora"), {10, 10}, {1280, 720}));
    EXPECT_TRUE(window.nativeWindow()->isVisible());

    fake.handleEvents = true;
    window.nativeWindow()->close();
    EXPECT_NE(window.nativeWindow(), nullptr) << "a close the engine handled never reaches the window";
    EXPECT_EQ(fake.destroyed, 0);

    fake.handleEvents = false;
    QEvent fontChange(QEvent::ApplicationFontChange);
    QCoreApplication::sendEvent(window.nativeWindow(), &fontChange);
    EXPECT_EQ(fake.fontReloads, 1);

    window.nativeWindow()->close();
    EXPECT_EQ(window.nativeWindow(), nullptr) << "unhandled, the close destroys the window";
    EXPECT_EQ(fake.destroyed, 1);
    EXPECT_TRUE(fake.offered.contains(QEvent::Close));
}

}  // namespace
}  // namespace calvora::runner
