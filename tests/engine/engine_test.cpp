#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "engine/engine.h"

namespace calvora::engine {
namespace {

struct Counting {
    int entryCalls = 0;
    QStringList arguments;
    QString directory;
};

const CalvoraEngineApi* countingApi(Counting& counting) {
    return engineApi([&counting](EngineContext& context) {
        ++counting.entryCalls;
        counting.arguments = context.arguments();
        counting.directory = context.projectDirectory();
        context.runApp(new QLabel(QStringLiteral("root")));
    });
}

class EngineApiTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (controller != nullptr) {
            api->destroy_view_controller(controller);
        }
    }
    CalvoraViewController* start(const std::vector<const char*>& args = {}) {
        const CalvoraProject project{"/opt/calvora/data", static_cast<int>(args.size()), args.data()};
        controller = api->create_view_controller(640, 480, &project);
        return controller;
    }
    Counting counting;
    const CalvoraEngineApi* api = countingApi(counting);
    CalvoraViewController* controller = nullptr;
};

TEST_F(EngineApiTest, EntryRunsOnceWithProjectArgumentsInOrder) {
    start({"a", "b c", ""});
    ASSERT_NE(controller, nullptr);
    api->force_redraw(controller);
    api->force_redraw(controller);
    QCoreApplication::processEvents();
    EXPECT_EQ(counting.entryCalls, 1);
    EXPECT_EQ(counting.arguments, (QStringList{QStringLiteral("a"), QStringLiteral("b c"), QString()}));
    EXPECT_EQ(counting.directory, QStringLiteral("/opt/calvora/data"));
    auto* view = static_cast<QWidget*>(api->controller_view(controller));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->size(), QSize(640, 480));
    auto* engineView = qobject_cast<EngineView*>(view);
    ASSERT_NE(engineView, nullptr);
    ASSERT_NE(engineView->root(), nullptr);
    EXPECT_EQ(qobject_cast<QLabel*>(engineView->root())->text(), QStringLiteral("root"));
}

void countFrame(void* data) {
    ++*static_cast<int*>(data);
}

TEST_F(EngineApiTest, NextFrameCallbackRunsOnceAfterAForcedRedrawOfAHiddenView) {
    start();
    CalvoraEngine* engine = api->controller_engine(controller);
    int frames = 0;
    api->set_next_frame_callback(engine, &countFrame, &frames);
    QCoreApplication::processEvents();
    EXPECT_EQ(frames, 0) << "no frame is produced before a redraw";

    api->force_redraw(controller);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames >= 1; }, 2000));
    EXPECT_EQ(frames, 1);
    api->force_redraw(controller);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(frames, 1) << "the callback is forgotten after it ran";
}

TEST_F(EngineApiTest, TopLevelEventsReachTheApplicationHandlerFirst) {
    start();
    auto* engine = reinterpret_cast<Engine*>(api->controller_engine(controller));
    QEvent fontChange(QEvent::ApplicationFontChange);
    bool result = false;
    EXPECT_FALSE(api->handle_top_level_event(controller, &fontChange, &result)) << "no handler: not handled";

    QList<QEvent::Type> seen;
    engine->context().setTopLevelEventHandler([&seen](QEvent* event) {
        seen.append(event->type());
        return event->type() == QEvent::KeyPress;
    });
    QEvent key(QEvent::KeyPress);
    EXPECT_TRUE(api->handle_top_level_event(controller, &key, &result));
    EXPECT_TRUE(result);
    EXPECT_FALSE(api->handle_top_level_event(controller, &fontChange, &result));
    EXPECT_EQ(seen, (QList<QEvent::Type>{QEvent::KeyPress, QEvent::ApplicationFontChange}));

    api->reload_system_fonts(api->controller_engine(controller));
    EXPECT_EQ(engine->systemFontReloads(), 1);
}

TEST_F(EngineApiTest, RegistrarsAreStablePerNameAndRecordRegistrationOrder) {
    start();
    CalvoraEngine* engine = api->controller_engine(controller);
    CalvoraPluginRegistrar* first = api->registrar_for_plugin(engine, "file_selector");
    CalvoraPluginRegistrar* other = api->registrar_for_plugin(engine, "printing");
    for (int i = 0; i < 40; ++i) {
        api->registrar_for_plugin(engine, QByteArray::number(i).constData());
    }
    EXPECT_EQ(api->registrar_for_plugin(engine, "file_selector"), first);
    EXPECT_STREQ(first->plugin_name, "file_selector");

    other->mark_registered(other);
    first->mark_registered(first);
    first->mark_registered(first);
    auto& plugins = reinterpret_cast<Engine*>(engine)->plugins();
    EXPECT_TRUE(plugins.isRegistered(QStringLiteral("printing")));
    EXPECT_FALSE(plugins.isRegistered(QStringLiteral("0")));
    EXPECT_EQ(plugins.registeredNames(), (QStringList{QStringLiteral("printing"), QStringLiteral("file_selector")}));
}

TEST(EngineTest, EngineIsCurrentWhileItRuns) {
    {
        Engine engine(nullptr, QString(), {}, QSize(10, 10));
        EXPECT_EQ(Engine::current(), &engine);
    }
    EXPECT_EQ(Engine::current(), nullptr);
}

}  // namespace
}  // namespace calvora::engine
