#include "app/startup/open_created_record.h"

#include "core/router/router.h"
#include "app/startup/intro_splash.h"
#include "app/startup/startup_log.h"

#include <QApplication>
#include <QAudioOutput>
#include <QDir>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

#include <any>

namespace calvora {

namespace {

void popAndOpen(Router& router, const std::optional<QString>& id, const QString& detailPrefix, const QString& list) {
    const bool hasId = id && !id->isEmpty();
    if (router.canPop()) {
        router.pop(std::any(id.value_or(QString())));
        if (hasId) {
            router.push(detailPrefix + *id);
        }
        return;
    }
    router.go(hasId ? detailPrefix + *id : list);
}

void playAlertSound(const QString& why) {
    logStartup(QStringLiteral("\U0001F514 [Chime] failed: ") + why);
    QApplication::beep();
}

}  // namespace

void popAndOpenCreatedQuote(Router& router, const std::optional<QString>& quoteId) {
    popAndOpen(router, quoteId, QStringLiteral("/quotes/detail/"), QStringLiteral("/quotes"));
}

void popAndOpenCreatedInvoice(Router& router, const QString& invoiceId) {
    popAndOpen(router, invoiceId, QStringLiteral("/invoices/detail/"), QStringLiteral("/invoices"));
}

NotificationChime::NotificationChime(QString assetDirectory) : assetDirectory_(std::move(assetDirectory)) {
}

NotificationChime::~NotificationChime() = default;

void NotificationChime::play() {
    const QString file = QDir(assetDirectory_).filePath(QStringLiteral("assets/sounds/new_message.mp3"));
    if (assetDirectory_.isEmpty() || !QFileInfo::exists(file)) {
        playAlertSound(QStringLiteral("no sound file at ") + file);
        return;
    }
    if (!player_) {
        useWorkingMediaBackend();
        player_ = std::make_unique<QMediaPlayer>();
        auto* output = new QAudioOutput(player_.get());
        output->setVolume(1.0);
        player_->setAudioOutput(output);
        QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, player_.get(),
                         [](QMediaPlayer::Error, const QString& message) { playAlertSound(message); });
        player_->setSource(QUrl::fromLocalFile(file));
    }
    player_->stop();
    player_->setPosition(0);
    player_->play();
    logStartup(QStringLiteral("\U0001F514 [Chime] played new_message.mp3"));
}

}  // namespace calvora
