#include "app/startup/intro_splash.h"

#include "core/state/consumer.h"
#include "core/theme/seasonal_drifter.h"

#include <QCoreApplication>
#include <QDir>
#include <QEasingCurve>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QPainter>
#include <QResizeEvent>
#include <QUrl>
#include <QVariantAnimation>
#include <QVideoFrame>
#include <QVideoSink>

namespace calvora {

namespace {

// The cover: the splash colour over the whole window and the video's picture, if any, in
// the 360 x 360 box at its centre. It takes every pointer event.
class IntroCover : public QWidget {
public:
    IntroCover(QColor background, QWidget* parent) : QWidget(parent), background_(std::move(background)) {
        setObjectName(QStringLiteral("introSplashCover"));
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    }

    void setFrame(const QImage& frame) {
        frame_ = frame;
        update(videoBox());
    }
    void setOpacity(double opacity) {
        opacity_ = opacity;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setOpacity(opacity_);
        painter.fillRect(rect(), background_);
        if (!frame_.isNull()) {
            const QRect box = videoBox();
            const QSize fitted = frame_.size().scaled(box.size(), Qt::KeepAspectRatio);
            const QRect target(box.center() - QPoint(fitted.width() / 2, fitted.height() / 2), fitted);
            painter.drawImage(target, frame_);
        }
    }

private:
    QRect videoBox() const {
        const QSize size(360, 360);
        return QRect(rect().center() - QPoint(size.width() / 2, size.height() / 2), size);
    }

    QColor background_;
    QImage frame_;
    double opacity_ = 1.0;
};

class MediaIntroPlayer final : public IntroVideoPlayer {
public:
    void initialize(const QString& filePath) override {
        // No file, no player: a media back end is only started for a video to play.
        if (!QFileInfo(filePath).isFile()) {
            fail();
            return;
        }
        useWorkingMediaBackend();
        player_ = new QMediaPlayer(this);
        if (!player_->isAvailable()) {
            fail();
            return;
        }
        sink_ = new QVideoSink(this);
        player_->setVideoSink(sink_);
        connect(sink_, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
            const QImage image = frame.toImage();
            if (!image.isNull()) {
                emit frameReady(image);
            }
        });
        connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::LoadedMedia && !announced_) {
                announced_ = true;
                emit initialized();
            } else if (status == QMediaPlayer::InvalidMedia) {
                fail();
            }
        });
        connect(player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString&) { fail(); });
        player_->setSource(QUrl::fromLocalFile(QFileInfo(filePath).absoluteFilePath()));
    }

    void play() override {
        if (player_) {
            player_->play();
        }
    }

private:
    void fail() {
        if (!failed_) {
            failed_ = true;
            emit failed();
        }
    }

    QMediaPlayer* player_ = nullptr;
    QVideoSink* sink_ = nullptr;
    bool announced_ = false;
    bool failed_ = false;
};

}  // namespace

void useWorkingMediaBackend() {
    // Process-wide on purpose: the choice goes into the process environment, which Qt
    // Multimedia reads once.
    static bool chosen = false;
    if (chosen) {
        return;
    }
    chosen = true;
    if (!qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) {
        return;
    }
    // Qt 6.4's GStreamer back end crashes where GStreamer's base plug-ins are missing; the
    // FFmpeg back end carries its own decoders, so it is preferred wherever it is installed.
    for (const QString& directory : QCoreApplication::libraryPaths()) {
        if (QFileInfo::exists(QDir(directory).filePath(QStringLiteral("multimedia/libffmpegmediaplugin.so")))) {
            qputenv("QT_MEDIA_BACKEND", "ffmpeg");
            return;
        }
    }
}

std::unique_ptr<IntroVideoPlayer> makeMediaIntroPlayer() {
    return std::make_unique<MediaIntroPlayer>();
}

IntroSplash::IntroSplash(QWidget* child, Options options, QWidget* parent)
    : QWidget(parent),
      options_(std::move(options)),
      timers_(options_.timers ? options_.timers : &TimerSource::system()),
      child_(child),
      alive_(std::make_shared<bool>(true)) {
    setObjectName(QStringLiteral("introSplash"));
    if (child_) {
        child_->setParent(this);
        child_->setGeometry(rect());
        setFocusProxy(child_);
    }
    ProviderContainer* container = child_ ? containerOf(child_) : nullptr;
    const bool reducedMotion = options_.animationsDisabled
                                   ? options_.animationsDisabled()
                                   : container && container->read(platformAnimationsDisabledProvider);
    if (reducedMotion) {
        done_ = true;
        return;
    }
    auto* cover = new IntroCover(options_.background, this);
    cover->setGeometry(rect());
    cover->raise();
    cover_ = cover;
    player_ = options_.makePlayer ? options_.makePlayer() : makeMediaIntroPlayer();
    if (player_) {
        connect(player_.get(), &IntroVideoPlayer::failed, this, [this] { finish(); });
        connect(player_.get(), &IntroVideoPlayer::initialized, this, [this] {
            if (!done_ && player_) {
                player_->play();
            }
        });
        connect(player_.get(), &IntroVideoPlayer::frameReady, this, [this](const QImage& frame) {
            if (auto* shown = static_cast<IntroCover*>(cover_.data())) {
                shown->setFrame(frame);
            }
        });
    }
    whenOnScreen();
}

IntroSplash::~IntroSplash() {
    *alive_ = false;
    endTimer_.cancel();
    pollTimer_.cancel();
    fadeTimer_.cancel();
}

bool IntroSplash::framesShown() const {
    if (options_.framesShown) {
        return options_.framesShown();
    }
    return isVisible() && !(options_.nativeSplash && options_.nativeSplash->isHolding());
}

void IntroSplash::whenOnScreen() {
    if (done_ || started_) {
        return;
    }
    if (!framesShown()) {
        std::weak_ptr<bool> alive = alive_;
        pollTimer_ = timers_->start(kPollInterval, [this, alive] {
            if (auto living = alive.lock(); living && *living) {
                whenOnScreen();
            }
        });
        return;
    }
    startStep();
}

void IntroSplash::startStep() {
    if (done_ || started_) {
        return;
    }
    started_ = true;
    std::weak_ptr<bool> alive = alive_;
    endTimer_ = timers_->start(kEndAfter, [this, alive] {
        if (auto living = alive.lock(); living && *living) {
            finish();
        }
    });
    if (!player_) {
        finish();
        return;
    }
    player_->initialize(options_.videoPath);
}

void IntroSplash::finish() {
    if (done_ || fading_) {
        return;
    }
    endTimer_.cancel();
    fading_ = true;
    if (cover_) {
        fade_ = new QVariantAnimation(this);
        fade_->setStartValue(1.0);
        fade_->setEndValue(0.0);
        fade_->setDuration(int(kFadeDuration.count()));
        fade_->setEasingCurve(QEasingCurve::OutCubic);
        QPointer<QWidget> cover = cover_;
        connect(fade_, &QVariantAnimation::valueChanged, this, [cover](const QVariant& value) {
            if (cover) {
                static_cast<IntroCover*>(cover.data())->setOpacity(value.toDouble());
            }
        });
        fade_->start(QAbstractAnimation::DeleteWhenStopped);
    }
    std::weak_ptr<bool> alive = alive_;
    fadeTimer_ = timers_->start(kFadeDuration, [this, alive] {
        if (auto living = alive.lock(); living && *living) {
            fadeEnded();
        }
    });
}

void IntroSplash::fadeEnded() {
    if (!fading_ || done_) {
        return;
    }
    done_ = true;
    if (fade_) {
        fade_->stop();
        fade_ = nullptr;
    }
    delete cover_.data();
    player_.reset();
}

void IntroSplash::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (child_) {
        child_->setGeometry(rect());
    }
    if (cover_) {
        cover_->setGeometry(rect());
    }
}

}  // namespace calvora
