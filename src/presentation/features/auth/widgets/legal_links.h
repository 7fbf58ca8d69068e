#pragma once

// The product web site's legal pages that the registration form links to.
//
// The site's root is a build setting (CALVORA_WEBSITE_URL); a page's address is the root,
// "/" and the language when it is "pt", "es" or "it" (nothing for any other, English
// included), then "/" and the page ("terms", "privacy").

#include <QString>
#include <QUrl>

#include <functional>

#include "core/state/providers.h"

class QWidget;

namespace calvora {

QUrl legalPageUrl(const QString& page, const QString& languageCode);

// Opens an address in the system browser; false when the platform cannot. Tests override
// it so that no browser opens.
using LegalPageOpener = std::function<bool(const QUrl& url)>;
bool systemLegalPageOpener(const QUrl& url);
inline const Provider<LegalPageOpener> legalPageOpenerProvider{
    "legalPageOpenerProvider", [](Ref) { return LegalPageOpener(systemLegalPageOpener); }};

// Opens `url` with the opener of `context`'s container (the system browser outside one);
// false for an invalid address or when it could not be opened.
bool openLegalPage(const QWidget* context, const QUrl& url);

}  // namespace calvora
