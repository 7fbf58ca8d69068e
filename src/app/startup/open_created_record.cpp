#include "app/startup/open_created_record.h"

#include "core/router/router.h"
#include "app/startup/intro_splash.h"
#include "app/startup/startup_log.h"

#include <QApplication>
#include <QAudioOutput>
#include <QDir>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QPointer>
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

QString& chimeAssetDirectory() {
    static QString directory;
    return directory;
}

struct ChimePlayer {
    QPointer<QMediaPlayer> player;
    QPointer<QAudioOutput> output;
};

ChimePlayer& chimePlayer() {
    static ChimePlayer chime;
    return chime;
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

void setNotificationChimeAssetDirectory(const QString& directory) {
    chimeAssetDirectory() = directory;
}

void playNotificationChime() {
    const QString file =
        QDir(chimeAssetDirectory()).filePath(QStringLiteral("assets/sounds/new_message.mp3"));
    if (chimeAssetDirectory().isEmpty() || !QFileInfo::exists(file)) {
        playAlertSound(QStringLiteral("no sound file at ") + file);
        return;
    }
    ChimePlayer& chime = chimePlayer();
    if (!chime.player) {
        // One player for the whole run; the sound stays loaded for the next message.
        useWorkingMediaBackend();
        chime.player = new QMediaPlayer(qApp);
        chime.output = new QAudioOutput(chime.player);
        chime.output->setVolume(1.0);
        chime.player->setAudioOutput(chime.output);
        QObject::connect(chime.player, &QMediaPlayer::errorOccurred, chime.player,
                         [](QMediaPlayer::Error, const QString& message) { playAlertSound(message); });
        chime.player->setSource(QUrl::fromLocalFile(file));
    }
    chime.player->stop();
    chime.player->setPosition(0);
    chime.player->play();
    logStartup(QStringLiteral("\U0001F514 [Chime] played new_message.mp3"));
}

}  // namespace calvora
