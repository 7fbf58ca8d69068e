#include "core/crash/crash_noise_rules.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace calvora {
namespace {

const QDateTime kNoon = QDateTime(QDate(2025, 3, 1), QTime(12, 0), Qt::UTC);

CrashEvent exceptionEvent(const QString& type, const QString& value, QList<CrashFrame> frames = {}) {
    CrashEvent event;
    event.timestamp = kNoon;
    event.exceptions.append(CrashException{type, value, std::move(frames)});
    return event;
}

CrashEvent messageEvent(const QString& message) {
    CrashEvent event;
    event.timestamp = kNoon;
    event.message = message;
    return event;
}

TEST(CrashThrottleSignatureTest, BlanksHexDigitsAndSpace) {
    const struct {
        QString text;
        QString signature;
    } cases[] = {
        {QStringLiteral("Error #a1b2c3 at 12:45"), QStringLiteral("error # at #:#")},
        {QStringLiteral("error #ffff99 at 9:07"), QStringLiteral("error # at #:#")},
        // Not hexadecimal after "#": only the digit is blanked.
        {QStringLiteral("colour #abz1"), QStringLiteral("colour #abz#")},
        {QStringLiteral("  many\t\n  blanks  "), QStringLiteral("many blanks")},
        {QString(300, u'x'), QString(200, u'x')},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(crashThrottleSignature(c.text), c.signature) << c.text.toStdString();
    }
}

TEST(CrashEventThrottleTest, OncePerHourFromTheFirstEventSent) {
    CrashEventThrottle throttle;
    EXPECT_TRUE(throttle.shouldSend(QStringLiteral("a"), kNoon));
    EXPECT_FALSE(throttle.shouldSend(QStringLiteral("a"), kNoon.addSecs(59 * 60 + 59)));
    EXPECT_TRUE(throttle.shouldSend(QStringLiteral("b"), kNoon.addSecs(10)));
    // One hour after the first: a new window.
    EXPECT_TRUE(throttle.shouldSend(QStringLiteral("a"), kNoon.addSecs(3600)));
    EXPECT_FALSE(throttle.shouldSend(QStringLiteral("a"), kNoon.addSecs(3601)));
    EXPECT_EQ(throttle.size(), 2);
}

TEST(CrashEventThrottleTest, The201stSignatureEvictsTheOneSeenFirst) {
    CrashEventThrottle throttle;
    for (int i = 0; i < 200; ++i) {
        // Two share the earliest time: the one stored first goes.
        const QDateTime at = i < 2 ? kNoon : kNoon.addSecs(i);
        ASSERT_TRUE(throttle.shouldSend(QStringLiteral("sig %1").arg(i), at));
    }
    EXPECT_TRUE(throttle.shouldSend(QStringLiteral("new"), kNoon.addSecs(500)));
    EXPECT_EQ(throttle.size(), 200);
    EXPECT_FALSE(throttle.contains(QStringLiteral("sig 0")));
    EXPECT_TRUE(throttle.contains(QStringLiteral("sig 1")));
    EXPECT_TRUE(throttle.contains(QStringLiteral("new")));
    // The evicted signature is new again.
    EXPECT_TRUE(throttle.shouldSend(QStringLiteral("sig 0"), kNoon.addSecs(501)));
    EXPECT_FALSE(throttle.contains(QStringLiteral("sig 1")));
}

TEST(CrashNoiseFilterTest, EveryNoisePhraseDropsWhateverItsCase) {
    EXPECT_EQ(crashNoisePhrases().size(), 13);
    for (const QString& phrase : crashNoisePhrases()) {
        CrashEventThrottle throttle;
        EXPECT_FALSE(dropEnvironmentNoise(exceptionEvent(QStringLiteral("Error"), phrase.toUpper()), throttle, kNoon))
            << phrase.toStdString();
        EXPECT_FALSE(
            dropEnvironmentNoise(messageEvent(QStringLiteral("x ") + phrase + QStringLiteral(" y")), throttle, kNoon))
            << phrase.toStdString();
        EXPECT_EQ(throttle.size(), 0) << "noise never reaches the throttle";
    }
    CrashEventThrottle throttle;
    EXPECT_FALSE(dropEnvironmentNoise(messageEvent(QStringLiteral("The process cannot access the file because it is "
                                                                  "being used by another process")),
                                      throttle, kNoon));
    EXPECT_FALSE(dropEnvironmentNoise(exceptionEvent(QStringLiteral("PlatformException"),
                                                     QStringLiteral("Window.webkit.messageHandlers is undefined")),
                                      throttle, kNoon));
}

TEST(CrashNoiseFilterTest, ValueRulesDropTheirNoiseOnly) {
    const struct {
        QString value;
        QList<CrashFrame> frames;
        bool dropped;
    } cases[] = {
        {QStringLiteral("copyFlexibleColorArray failed"), {}, true},
        {QStringLiteral("Bad state: Ref widget is about to or has been unmounted"), {}, true},
        {QStringLiteral("multiple_request: cancelled by a second request"), {}, true},
        {QStringLiteral("TypeError: Illegal invocation"), {}, true},
        {QStringLiteral("oops"), {{QStringLiteral("gsi_login.js"), QString(), QString(), false}}, true},
        {QStringLiteral("memory access out of bounds"),
         {{QStringLiteral("canvaskit.wasm"), QString(), QString(), false}},
         true},
        {QStringLiteral("memory access out of bounds"),
         {{QStringLiteral("app.so"), QString(), QString(), true}},
         false},
        {QStringLiteral("widget is about to or has been unmounted"), {}, false},  // without "ref"
        {QStringLiteral("Null check operator used on a null value"), {}, false},  // no canvas breadcrumb
    };
    for (const auto& c : cases) {
        CrashEventThrottle throttle;
        const bool dropped =
            !dropEnvironmentNoise(exceptionEvent(QStringLiteral("Error"), c.value, c.frames), throttle, kNoon);
        EXPECT_EQ(dropped, c.dropped) << c.value.toStdString();
    }
}

TEST(CrashNoiseFilterTest, NullCheckAfterACanvasFailureWithinAMinute) {
    for (const auto& [age, dropped] :
         {std::pair{0, true}, std::pair{60, true}, std::pair{61, false}, std::pair{-1, false}}) {
        CrashEvent event = exceptionEvent(QStringLiteral("Error"), QStringLiteral("Null check operator used"));
        event.breadcrumbs.append(
            CrashBreadcrumb{QStringLiteral("CanvasKit RuntimeError: unreachable"), kNoon.addSecs(-age)});
        CrashEventThrottle throttle;
        EXPECT_EQ(!dropEnvironmentNoise(event, throttle, kNoon), dropped) << age;
    }
}

TEST(CrashNoiseFilterTest, NotLaidOutInToolkitFramesWhileInactiveAndInBackground) {
    const CrashFrame toolkit{QStringLiteral("libQt6Widgets.so.6"), QStringLiteral("/usr/lib/libQt6Widgets.so.6"),
                             QStringLiteral("QWidget::repaint"), false};
    const CrashFrame own{QStringLiteral("app.so"), QStringLiteral("/opt/calvora/data/app.so"),
                         QStringLiteral("calvora::Page::paint"), true};
    auto event = [&](QList<CrashFrame> frames, std::optional<bool> foreground, QString state) {
        CrashEvent e = exceptionEvent(QStringLiteral("Error"), QStringLiteral("RenderBox was not laid out"), frames);
        e.inForeground = foreground;
        e.toolkitLifecycleState = state;
        return e;
    };
    CrashEventThrottle throttle;
    EXPECT_FALSE(dropEnvironmentNoise(event({toolkit}, false, QStringLiteral("Inactive")), throttle, kNoon));
    EXPECT_TRUE(dropEnvironmentNoise(event({toolkit, own}, false, QStringLiteral("inactive")), throttle, kNoon))
        << "an in-app frame is sent";
    CrashEventThrottle other;
    EXPECT_TRUE(dropEnvironmentNoise(event({toolkit}, std::nullopt, QStringLiteral("inactive")), other, kNoon))
        << "a missing foreground flag is not false";
    CrashEventThrottle third;
    EXPECT_TRUE(dropEnvironmentNoise(event({toolkit}, false, QStringLiteral("resumed")), third, kNoon));
}

TEST(CrashNoiseFilterTest, OpaqueNumbersThrownWhileLayingOut) {
    const ToolkitErrorDetails layout{QStringLiteral("rendering library"), QStringLiteral("during performLayout()"),
                                     QStringLiteral("RenderBox was not laid out: RenderFlex")};
    EXPECT_TRUE(isOpaqueMinifiedRenderBoxNoise({}, QStringLiteral("int"), QStringLiteral(" 42 "), layout, QString()));
    EXPECT_FALSE(isOpaqueMinifiedRenderBoxNoise({}, QStringLiteral("int"), QStringLiteral("4x"), layout, QString()));
    EXPECT_FALSE(isOpaqueMinifiedRenderBoxNoise({}, QStringLiteral("String"), QStringLiteral("42"), layout, QString()));
    EXPECT_FALSE(
        isOpaqueMinifiedRenderBoxNoise({}, QStringLiteral("int"), QStringLiteral("42"), std::nullopt, QString()));
    EXPECT_FALSE(isOpaqueMinifiedRenderBoxNoise({}, QStringLiteral("int"), QStringLiteral("42"), layout,
                                                QStringLiteral("/src/tovrel_app/page.cpp")))
        << "the application's own frames are reported";
    // Strong evidence from a breadcrumb when the details only say "paint".
    const ToolkitErrorDetails paint{QString(), QStringLiteral("thrown during paint"), QString()};
    EXPECT_FALSE(isOpaqueMinifiedRenderBoxNoise({}, QStringLiteral("int"), QStringLiteral("7"), paint, QString()));
    EXPECT_TRUE(isOpaqueMinifiedRenderBoxNoise({QStringLiteral("RenderBox was not laid out")}, QStringLiteral("int"),
                                               QStringLiteral("7"), paint, QString()));
    const ToolkitErrorDetails minified{QString(), QStringLiteral("thrown during paint"),
                                       QStringLiteral("Instance of 'minified:xy'")};
    EXPECT_TRUE(isOpaqueMinifiedRenderBoxNoise({}, QStringLiteral("int"), QStringLiteral("7"), minified, QString()));
}

TEST(CrashNoiseFilterTest, RepeatsAreThrottledBySignature) {
    CrashEventThrottle throttle;
    EXPECT_TRUE(dropEnvironmentNoise(exceptionEvent(QStringLiteral("StateError"), QStringLiteral("id 12 missing")),
                                     throttle, kNoon));
    EXPECT_FALSE(dropEnvironmentNoise(exceptionEvent(QStringLiteral("StateError"), QStringLiteral("id 98 missing")),
                                      throttle, kNoon.addSecs(30)));
    EXPECT_TRUE(dropEnvironmentNoise(messageEvent(QStringLiteral("Route not found: /x")), throttle, kNoon));
    EXPECT_FALSE(dropEnvironmentNoise(messageEvent(QStringLiteral("Route not found: /x")), throttle, kNoon));
    EXPECT_TRUE(
        dropEnvironmentNoise(messageEvent(QStringLiteral("Route not found: /x")), throttle, kNoon.addSecs(3600)));
}

}  // namespace
}  // namespace calvora
