#pragma once

// The outermost view of the program: for its first seconds a full-window cover in the
// splash colour lies over the application (which is built and running underneath) while
// the intro video plays in a 360 x 360 box at its centre. The cover fades out over 320 ms
// after at most 5 s of frames being shown, at once when the video cannot be loaded or
// played (no file, no media back end), and is never shown when the platform asks for
// reduced motion. While the native splash still holds the first frames back the splash
// waits, looking again every 50 ms.

#include "core/async/timer_source.h"
#include "core/state/providers.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QVariantAnimation>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace calvora {

// Whether the platform's splash still holds the program's first frames back. Start-up
// keeps it; the root view removes it once the session is known (or after 12 s).
class NativeSplash {
public:
    void preserve() { holding_ = true; }
    void remove() { holding_ = false; }
    bool isHolding() const { return holding_; }

private:
    bool holding_ = false;
};

// The program's splash. Start-up overrides it with the one it keeps before the root view's
// container exists; the root view removes that one.
inline const Provider<std::shared_ptr<NativeSplash>> nativeSplashProvider{
    "nativeSplashProvider", [](Ref) { return std::make_shared<NativeSplash>(); }};

// The video of the splash, behind a small interface so the timing can be tested.
class IntroVideoPlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts loading; answers with initialized() or failed().
    virtual void initialize(const QString& filePath) = 0;
    virtual void play() = 0;

signals:
    void initialized();
    void failed();
    void frameReady(const QImage& frame);
};

// The player over Qt Multimedia; fails at once without the file or where no media back end
// is available.
std::unique_ptr<IntroVideoPlayer> makeMediaIntroPlayer();

// Picks Qt Multimedia's FFmpeg back end where it is installed and nothing else was asked
// for. Called before the program's first media player is made.
void useWorkingMediaBackend();

class IntroSplash : public QWidget {
    Q_OBJECT
public:
    static constexpr Milliseconds kEndAfter{5000};
    static constexpr Milliseconds kPollInterval{50};
    static constexpr Milliseconds kFadeDuration{320};
    static constexpr QRgb kCoverColor = 0xFF0F172A;

    struct Options {
        QColor background = QColor::fromRgba(kCoverColor);
        // The video file; relative paths are taken from the current directory.
        QString videoPath{};
        // Makes the player; empty: makeMediaIntroPlayer.
        std::function<std::unique_ptr<IntroVideoPlayer>()> makePlayer{};
        // Empty: platformAnimationsDisabledProvider of the container of the wrapped view.
        std::function<bool()> animationsDisabled{};
        // Whether frames are on screen; empty: shown and not held back by `nativeSplash`.
        std::function<bool()> framesShown{};
        // The platform's splash of this program; none: nothing holds the frames back.
        std::shared_ptr<const NativeSplash> nativeSplash{};
        TimerSource* timers = nullptr;
    };

    IntroSplash(QWidget* child, Options options, QWidget* parent = nullptr);
    ~IntroSplash() override;

    QWidget* child() const { return child_; }
    // The cover while it is there.
    QWidget* cover() const { return cover_; }
    bool isFading() const { return fading_; }
    bool isDone() const { return done_; }
    bool hasPlayer() const { return player_ != nullptr; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void whenOnScreen();
    void startStep();
    void finish();
    void fadeEnded();
    bool framesShown() const;

    Options options_;
    TimerSource* timers_;
    QPointer<QWidget> child_;
    QPointer<QWidget> cover_;
    std::unique_ptr<IntroVideoPlayer> player_;
    QPointer<QVariantAnimation> fade_;
    TimerHandle endTimer_;
    TimerHandle pollTimer_;
    TimerHandle fadeTimer_;
    bool started_ = false;
    bool fading_ = false;
    bool done_ = false;
    std::shared_ptr<bool> alive_;
};

}  // namespace calvora
