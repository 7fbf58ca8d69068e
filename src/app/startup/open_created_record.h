#pragma once

#include <QString>

#include <optional>

namespace calvora {

class Router;

// After a new quote was saved from its form: back to where the form was opened from (the
// new id as the result) with the quote's page on top; or, when nothing can be popped (the
// form was opened by its address), the quote's page in its place ("/quotes" without an id).
void popAndOpenCreatedQuote(Router& router, const std::optional<QString>& quoteId);
// The same for a new invoice ("/invoices/detail/<id>", or "/invoices").
void popAndOpenCreatedInvoice(Router& router, const QString& invoiceId);

// Plays the new-message sound ("sounds/new_message.mp3" beside the program), restarting it
// when it is already playing; where it cannot be played, the desktop's alert sound. Never
// fails.
void playNotificationChime();
// Where the program's assets lie (the engine's project directory); start-up sets it.
void setNotificationChimeAssetDirectory(const QString& directory);

}  // namespace calvora
