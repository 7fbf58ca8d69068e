#include "presentation/features/auth/widgets/legal_links.h"

#include <QDesktopServices>

#include "core/state/consumer.h"

#ifndef CALVORA_WEBSITE_URL
#define CALVORA_WEBSITE_URL "https://calvora.app"
#endif

namespace calvora {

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

bool systemLegalPageOpener(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

bool openLegalPage(const QWidget* context, const QUrl& url) {
    if (!url.isValid()) {
        return false;
    }
    ProviderContainer* container = containerOf(context);
    const LegalPageOpener opener = container ? container->read(legalPageOpenerProvider) : systemLegalPageOpener;
    return opener && opener(url);
}

}  // namespace calvora
