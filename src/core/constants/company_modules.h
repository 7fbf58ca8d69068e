#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace calvora {

// A module that a company can switch off, with the route paths it covers.
struct CompanyModule {
    QString key;
    QStringList routes;
};

// The company modules in the order the module settings list them. A company's disabled
// modules hold these keys, and the keys of project-detail cards (projectCardKey).
class CompanyModules {
public:
    CompanyModules() = delete;

    static const QList<CompanyModule>& all();

    // The module that lists this exact route path; none for a path no module lists.
    static std::optional<QString> routeToKey(const QString& routePath);

    // The disabled-module key of a project-detail card: "project_card." + name.
    static QString projectCardKey(const QString& cardName);
};

}  // namespace calvora
