#pragma once

#include "core/state/providers.h"

#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace calvora {

// Telephone, e-mail and WhatsApp links, and handing them to the system.

// The digits of `phone`, with "+" in front when the trimmed text began with one.
QString normalizePhoneForDial(const QString& phone);
// "tel:" and the dialable number; nothing else of the input reaches the link.
QUrl buildTelUri(const QString& phone);

// "mailto:" with the trimmed address, then "?subject=...&body=..." for what is given.
// The address is percent-encoded like the subject and the body ("@" kept), so a "?",
// "&", "%" or line break inside it cannot add a header or a recipient to the link.
QUrl buildMailtoUri(const QString& address, const std::optional<QString>& subject = std::nullopt,
                    const std::optional<QString>& body = std::nullopt);

// The international digits WhatsApp expects for `phone`, using the country hint (a
// two-letter code or a country name in any of the known languages) when the number
// is national.
QString whatsappDigits(const QString& phone, const std::optional<QString>& countryHint = std::nullopt);
// The click-to-chat link for `phone` with `message` prefilled.
QUrl buildWhatsappUri(const QString& phone, const QString& message,
                      const std::optional<QString>& countryHint = std::nullopt);
// The same link to the support number of the build settings; an empty (invalid) link
// when the build has no support number.
QUrl buildSupportWhatsappUri(const QString& message);

// The click-to-chat host and the support number this build was made with.
QString whatsappChatHost();
QString supportWhatsappNumber();

// How links reach other applications. The desktop form asks the desktop's scheme
// handler table and opens through QDesktopServices; tests pass their own.
class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    // Whether some application is registered for the link's scheme.
    virtual QCoro::Task<bool> canLaunch(QUrl url) = 0;
    // Opens the link in an external application; false when that failed.
    virtual QCoro::Task<bool> launch(QUrl url) = 0;
};

// The desktop's launcher.
std::shared_ptr<UrlLauncher> desktopUrlLauncher();

// The program's launcher: the desktop's. Contact links go out through the one of their
// container, so a test overrides it and nothing opens on the desktop.
inline const Provider<std::shared_ptr<UrlLauncher>> urlLauncherProvider{"urlLauncherProvider",
                                                                        [](Ref) { return desktopUrlLauncher(); }};

// Opens `link` in an external application through `launcher`. Links other than "https"
// are first checked with canLaunch(); false when no application takes them or opening
// failed. An invalid link gives false.
QCoro::Task<bool> launchContactUri(QUrl link, UrlLauncher& launcher);

// The first of cell, phone and phone2 that is present and not blank, trimmed.
std::optional<QString> resolveClientPhone(const std::optional<QString>& cell, const std::optional<QString>& phone,
                                          const std::optional<QString>& phone2);

// The same for any client record with the three phone fields.
template <typename ClientRecord>
requires requires(const ClientRecord& c) {
    c.cell;
    c.phone;
    c.phone2;
}
std::optional<QString> resolveClientPhone(const ClientRecord& client) {
    return resolveClientPhone(client.cell, client.phone, client.phone2);
}

}  // namespace calvora
