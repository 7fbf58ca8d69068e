#include "app/startup/intro_splash.h"

#include "core/async/timer_source.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace calvora {
namespace {

using namespace std::chrono_literals;

// A player whose outcome the test decides.
class ScriptedPlayer : public IntroVideoPlayer {
public:
    enum class Outcome { plays, failsToLoad, staysSilent };
    explicit ScriptedPlayer(Outcome outcome, int* played) : outcome_(outcome), played_(played) {}
    void initialize(const QString&) override {
        if (outcome_ == Outcome::plays) {
            emit initialized();
        } else if (outcome_ == Outcome::failsToLoad) {
            emit failed();
        }
    }
    void play() override { ++*played_; }

private:
    Outcome outcome_;
    int* played_;
};

class IntroSplashTest : public ::testing::Test {
protected:
    std::unique_ptr<IntroSplash> make(ScriptedPlayer::Outcome outcome, bool reducedMotion = false) {
        IntroSplash::Options options;
        options.videoPath = QStringLiteral("assets/intro/intro.mp4");
        options.timers = &timers;
        options.animationsDisabled = [reducedMotion] { return reducedMotion; };
        options.framesShown = [this] { return framesShown; };
        options.makePlayer = [this, outcome]() -> std::unique_ptr<IntroVideoPlayer> {
            ++playersMade;
            return std::make_unique<ScriptedPlayer>(outcome, &played);
        };
        return std::make_unique<IntroSplash>(new QLabel(QStringLiteral("app")), std::move(options));
    }

    ManualTimerSource timers;
    bool framesShown = false;
    int playersMade = 0;
    int played = 0;
};

TEST_F(IntroSplashTest, WithReducedMotionTheApplicationShowsFromTheFirstFrameWithoutAPlayer) {
    auto splash = make(ScriptedPlayer::Outcome::plays, true);
    EXPECT_TRUE(splash->isDone());
    EXPECT_EQ(splash->cover(), nullptr);
    EXPECT_EQ(playersMade, 0);
    EXPECT_EQ(timers.pendingCount(), 0);
}

TEST_F(IntroSplashTest, APlayingVideoKeepsTheCoverFiveSecondsAfterFramesStartThenFades) {
    auto splash = make(ScriptedPlayer::Outcome::plays);
    ASSERT_NE(splash->cover(), nullptr);
    // Frames held back: the splash looks again every 50 ms and starts nothing yet.
    timers.advance(200ms);
    EXPECT_EQ(played, 0);
    framesShown = true;
    timers.advance(50ms);
    EXPECT_EQ(played, 1);
    timers.advance(4999ms);
    EXPECT_FALSE(splash->isFading());
    timers.advance(1ms);
    EXPECT_TRUE(splash->isFading());
    EXPECT_NE(splash->cover(), nullptr) << "the cover fades for 320 ms";
    timers.advance(320ms);
    EXPECT_TRUE(splash->isDone());
    EXPECT_EQ(splash->cover(), nullptr);
    EXPECT_FALSE(splash->hasPlayer()) << "the player is released";
}

TEST_F(IntroSplashTest, AVideoThatCannotLoadEndsTheCoverRightAfterFramesStart) {
    framesShown = true;
    auto splash = make(ScriptedPlayer::Outcome::failsToLoad);
    EXPECT_TRUE(splash->isFading());
    timers.advance(320ms);
    EXPECT_TRUE(splash->isDone());
    EXPECT_EQ(played, 0);
}

TEST_F(IntroSplashTest, GoingAwayWhilePollingOrPlayingCancelsBothTimers) {
    {
        auto polling = make(ScriptedPlayer::Outcome::staysSilent);
        EXPECT_GT(timers.pendingCount(), 0);
    }
    EXPECT_EQ(timers.runAll(), 0) << "nothing fires for a splash that is gone";
    framesShown = true;
    {
        auto playing = make(ScriptedPlayer::Outcome::staysSilent);
        EXPECT_EQ(timers.pendingCount(), 1);
    }
    EXPECT_EQ(timers.runAll(), 0);
}

// Without a test's own rule, the video waits while the program's native splash holds the
// first frames back, and starts once the root view has removed it.
TEST_F(IntroSplashTest, TheNativeSplashItIsGivenHoldsTheVideoBack) {
    auto native = std::make_shared<NativeSplash>();
    native->preserve();
    IntroSplash::Options options;
    options.timers = &timers;
    options.animationsDisabled = [] { return false; };
    options.nativeSplash = native;
    options.makePlayer = [this]() -> std::unique_ptr<IntroVideoPlayer> {
        return std::make_unique<ScriptedPlayer>(ScriptedPlayer::Outcome::plays, &played);
    };
    IntroSplash splash(new QLabel(QStringLiteral("app")), std::move(options));
    splash.show();
    timers.advance(200ms);
    EXPECT_EQ(played, 0) << "held back by the native splash";
    native->remove();
    timers.advance(50ms);
    EXPECT_EQ(played, 1);
}

}  // namespace
}  // namespace calvora
