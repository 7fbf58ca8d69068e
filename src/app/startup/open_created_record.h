#pragma once

#include "core/state/providers.h"

#include <QString>

#include <memory>
#include <optional>

class QMediaPlayer;

namespace calvora {

class Router;

// After a new quote was saved from its form: back to where the form was opened from (the
// new id as the result) with the quote's page on top; or, when nothing can be popped (the
// form was opened by its address), the quote's page in its place ("/quotes" without an id).
void popAndOpenCreatedQuote(Router& router, const std::optional<QString>& quoteId);
// The same for a new invoice ("/invoices/detail/<id>", or "/invoices").
void popAndOpenCreatedInvoice(Router& router, const QString& invoiceId);

// The new-message sound of a program, read from "assets/sounds/new_message.mp3" under its
// asset directory (the engine's project directory). One player for the chime's life: the
// sound stays loaded for the next message. UI thread only.
class NotificationChime {
public:
    // No directory: nothing to play, so the alert sound.
    explicit NotificationChime(QString assetDirectory = {});
    ~NotificationChime();
    NotificationChime(const NotificationChime&) = delete;
    NotificationChime& operator=(const NotificationChime&) = delete;

    // Plays the sound, restarting it when it is already playing; where it cannot be
    // played, the desktop's alert sound. Never fails.
    void play();

private:
    QString assetDirectory_;
    std::unique_ptr<QMediaPlayer> player_;
};

// The program's chime. Start-up overrides it with one on the program's asset directory.
inline const Provider<std::shared_ptr<NotificationChime>> notificationChimeProvider{
    "notificationChimeProvider", [](Ref) { return std::make_shared<NotificationChime>(); }};

}  // namespace calvora
