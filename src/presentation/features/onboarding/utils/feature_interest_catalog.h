#pragma once

// The catalogue of optional features a shop can set up after signing up. Each entry has a
// stable key (what the company's onboarding settings store under "feature_interests") and
// the route of the screen that sets the feature up. The onboarding tour's picker and its
// "What you picked" block show it; the home dashboard's set-up checklist builds it with the
// company's id and turns the saved interests into checklist items.
//
//   for (const FeatureInterest& entry : featureInterestCatalog(l10n, companyId)) ...
#include "l10n/app_localizations.h"
#include "presentation/common/icons/app_icons.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

enum class FeatureInterestGroup { customers, shop, documents, money, data };

// The groups in the picker's order.
const QList<FeatureInterestGroup>& featureInterestGroups();
// "Win customers", "Run the shop", ... in the catalogue's language.
QString featureInterestGroupLabel(const AppLocalizations& l10n, FeatureInterestGroup group);

struct FeatureInterest {
    QString key;
    FeatureInterestGroup group;
    AppIcon icon;
    QString route;
    QString title;
    QString description;
    bool recommended = false;

    bool operator==(const FeatureInterest&) const = default;
};

// The 26 entries in their fixed order (the groups' entries together, groups in order),
// built anew on every call. The company id enters only the "drive" entry's route:
// "/settings/company-files?companyId=" followed by the id (nothing after "=" without one).
QList<FeatureInterest> featureInterestCatalog(const AppLocalizations& l10n,
                                              const std::optional<QString>& companyId = std::nullopt);

// The keys of the recommended entries, in catalogue order.
QStringList recommendedFeatureInterestKeys(const AppLocalizations& l10n);

}  // namespace calvora
