#include "presentation/features/auth/widgets/legal_links.h"

#include <QDesktopServices>

#ifndef CALVORA_WEBSITE_URL
#define CALVORA_WEBSITE_URL "https://calvora.app"
#endif

namespace calvora {

namespace {

LegalPageOpener& legalOpener() {
    static LegalPageOpener opener;
    return opener;
}

}  // namespace

QUrl legalPageUrl(const QString& page, const QString& languageCode) {
    QString address = QStringLiteral(CALVORA_WEBSITE_URL);
    while (address.endsWith(QLatin1Char('/'))) {
        address.chop(1);
    }
    const QString language = languageCode.toLower();
    if (language == QLatin1String("pt") || language == QLatin1String("es") || language == QLatin1String("it")) {
        address += QLatin1Char('/') + language;
    }
    address += QLatin1Char('/') + page;
    return QUrl(address);
}

void setLegalPageOpener(LegalPageOpener opener) {
    legalOpener() = std::move(opener);
}

bool openLegalPage(const QUrl& url) {
    if (!url.isValid()) {
        return false;
    }
    if (const LegalPageOpener& opener = legalOpener()) {
        return opener(url);
    }
    return QDesktopServices::openUrl(url);
}

}  // namespace calvora
