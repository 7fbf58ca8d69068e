#pragma once

// The product web site's legal pages that the registration form links to.
//
// The site's root is a build setting (CALVORA_WEBSITE_URL); a page's address is the root,
// "/" and the language when it is "pt", "es" or "it" (nothing for any other, English
// included), then "/" and the page ("terms", "privacy").

#include <QString>
#include <QUrl>

#include <functional>

namespace calvora {

QUrl legalPageUrl(const QString& page, const QString& languageCode);

// Opens an address in the system browser; false when the platform cannot. Tests put their
// own in place with setLegalPageOpener (an empty one restores the system's).
using LegalPageOpener = std::function<bool(const QUrl& url)>;
void setLegalPageOpener(LegalPageOpener opener);
bool openLegalPage(const QUrl& url);

}  // namespace calvora
