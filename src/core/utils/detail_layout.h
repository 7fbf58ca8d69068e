#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace calvora {

// The detail screens whose card layout a company or user can choose.
enum class DetailScreen { activity, project, client, account };

// The setting name of a screen ("activity", "project", "client", "account").
QString detailScreenName(DetailScreen screen);

// The company calendar settings that choose the layout.
struct DetailLayoutCompanySettings {
    QString activityDetailLayout;                     // "rows" stacks
    std::optional<QStringList> stackedDetailScreens;  // none or empty: every screen
};

// Whether a detail screen stacks its cards in rows (true) or lays them out in columns.
// The user's "detail_layout" ("rows", "columns", else "auto"; none when not loaded) wins;
// on "auto" the company settings decide (none when not loaded: columns).
bool detailRowsLayoutFor(const std::optional<QString>& userDetailLayout,
                         const std::optional<DetailLayoutCompanySettings>& company, DetailScreen screen);

// detailRowsLayoutFor the activity screen.
inline bool detailRowsLayout(const std::optional<QString>& userDetailLayout,
                             const std::optional<DetailLayoutCompanySettings>& company) {
    return detailRowsLayoutFor(userDetailLayout, company, DetailScreen::activity);
}

}  // namespace calvora
