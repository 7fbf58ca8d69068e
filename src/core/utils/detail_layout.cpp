#include "core/utils/detail_layout.h"

namespace calvora {

QString detailScreenName(DetailScreen screen) {
    switch (screen) {
        case DetailScreen::activity:
            return QStringLiteral("activity");
        case DetailScreen::project:
            return QStringLiteral("project");
        case DetailScreen::client:
            return QStringLiteral("client");
        case DetailScreen::account:
            return QStringLiteral("account");
    }
    return {};
}

bool detailRowsLayoutFor(const std::optional<QString>& userDetailLayout,
                         const std::optional<DetailLayoutCompanySettings>& company, DetailScreen screen) {
    const QString user = userDetailLayout.value_or(QStringLiteral("auto"));
    if (user == QLatin1String("rows"))
        return true;
    if (user == QLatin1String("columns"))
        return false;
    if (!company || company->activityDetailLayout != QLatin1String("rows"))
        return false;
    if (!company->stackedDetailScreens || company->stackedDetailScreens->isEmpty())
        return true;
    return company->stackedDetailScreens->contains(detailScreenName(screen));
}

}  // namespace calvora
