#include "app/startup/app_values.h"

#include "presentation/common/dialogs/confirmation_dialog.h"

#ifndef CALVORA_WEBSITE_ROOT
#define CALVORA_WEBSITE_ROOT ""
#endif
#ifndef CALVORA_WEB_APP_ORIGIN
#define CALVORA_WEB_APP_ORIGIN ""
#endif

namespace calvora {

bool usesDecimalComma(AppCurrency currency) {
    switch (currency) {
        case AppCurrency::brl:
        case AppCurrency::eur:
        case AppCurrency::ars:
        case AppCurrency::clp:
        case AppCurrency::cop:
            return true;
        default:
            return false;
    }
}

QString formatDecimal(AppCurrency currency, double amount) {
    // Rounded first, so 999.999 becomes 1000.00 before the thousands are grouped.
    const QString fixed = QString::number(amount, 'f', 2);
    const qsizetype dot = fixed.indexOf(u'.');
    QString integer = dot >= 0 ? fixed.left(dot) : fixed;
    const QString decimals = dot >= 0 ? fixed.mid(dot + 1) : QStringLiteral("00");
    bool negative = false;
    if (integer.startsWith(u'-')) {
        negative = true;
        integer.remove(0, 1);
    }
    const bool comma = usesDecimalComma(currency);
    const QChar thousands = comma ? u'.' : u',';
    QString grouped;
    for (qsizetype i = 0; i < integer.size(); ++i) {
        if (i > 0 && (integer.size() - i) % 3 == 0) {
            grouped.append(thousands);
        }
        grouped.append(integer.at(i));
    }
    return (negative ? QStringLiteral("-") : QString()) + grouped + (comma ? u',' : u'.') + decimals;
}

QString AppUrls::websiteRoot() {
    return QStringLiteral(CALVORA_WEBSITE_ROOT);
}

QString AppUrls::webAppOrigin() {
    return QStringLiteral(CALVORA_WEB_APP_ORIGIN);
}

QString AppUrls::legal(const QString& page, const QString& languageCode) {
    QString link = websiteRoot();
    if (languageCode == QLatin1String("pt") || languageCode == QLatin1String("es") ||
        languageCode == QLatin1String("it")) {
        link += u'/' + languageCode;
    }
    return link + u'/' + page;
}

QString AppUrls::pieceDeepLink(const QString& pieceId) {
    return webAppOrigin() + QStringLiteral("/piece/") + pieceId;
}

QString AppUrls::floorPlanSpotDeepLink(const QString& facilityId, const QString& floorPlanId, const QString& targetId) {
    return webAppOrigin() + QStringLiteral("/spot/") + facilityId + u'/' + floorPlanId + u'/' + targetId;
}

QCoro::Task<bool> AppConfirmDialog::show(QWidget* context, AppConfirmDialogOptions options) {
    ConfirmationDialogOptions dialog{
        .title = std::move(options.title),
        .message = std::move(options.message),
        .confirmLabel = std::move(options.confirmText),
        .cancelLabel = std::nullopt,
        .type = options.isDangerous ? ConfirmationDialogType::destructive : ConfirmationDialogType::normal,
        .icon = options.icon,
        .details = std::nullopt,
    };
    QCoro::Task<std::optional<bool>> asking = ConfirmationDialog::show(context, std::move(dialog));
    const std::optional<bool> answer = co_await asking;
    co_return answer.value_or(false);
}

}  // namespace calvora
