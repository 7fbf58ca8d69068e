#pragma once

// App-wide values beside the root view: money amounts written with a currency's own
// separators, the public links of the website and web app, and the standard yes/no
// dialog. (The currencies and languages themselves are AppCurrency and AppLocale in
// core/format; the glass colours, accent colour and form padding are in core/theme and
// presentation/common/views.)

#include "core/format/app_currency.h"
#include "presentation/common/icons/app_icons.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace calvora {

// Whether a currency is written with "," before the decimals and "." between thousands:
// the real, the euro and the Argentine, Chilean and Colombian pesos.
bool usesDecimalComma(AppCurrency currency);

// The amount with exactly two decimals (rounded first) and the currency's separators:
// -1234567.891 gives "-1.234.567,89" for the real and "-1,234,567.89" for the dollar.
QString formatDecimal(AppCurrency currency, double amount);

// Public links of the product's website and web app (build settings).
class AppUrls {
public:
    AppUrls() = delete;

    static QString websiteRoot();
    static QString webAppOrigin();

    // The website root, "/" and the language for "pt", "es" and "it" (none for any other),
    // then "/" and the page.
    static QString legal(const QString& page, const QString& languageCode);
    // The web app's page of a marketplace piece.
    static QString pieceDeepLink(const QString& pieceId);
    // The web app's page of a rack or area on a facility's floor plan, printed on its plate:
    // "/spot/" followed by the facility, the floor plan and the target, each after a "/".
    static QString floorPlanSpotDeepLink(const QString& facilityId, const QString& floorPlanId,
                                         const QString& targetId);
};

struct AppConfirmDialogOptions {
    QString title;
    QString message;
    std::optional<QString> confirmText{};  // none: "Confirm"
    std::optional<AppIcon> icon{};
    bool isDangerous = false;  // the action in red
};

// The standard question before an action: true when confirmed; false when cancelled or
// dismissed (a click outside it, the back key).
class AppConfirmDialog {
public:
    AppConfirmDialog() = delete;

    static QCoro::Task<bool> show(QWidget* context, AppConfirmDialogOptions options);
};

}  // namespace calvora
