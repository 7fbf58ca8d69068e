#include "presentation/common/shell/workspace_tab_catalog.h"

#include <QRegularExpression>

#include "core/router/route_uri.h"
#include "core/state/state.h"
#include "l10n/app_localizations.h"
#include "presentation/common/shell/workspace_tab_texts.h"
#include "session/auth/auth_provider.h"

namespace calvora {

namespace {

struct DetailKind {
    const char* prefix;
    QString (AppLocalizations::*title)() const;
    const char* icon;
};

const DetailKind kDetailKinds[] = {
    {"/projects/detail/", &AppLocalizations::pdfProject, "folderOpen"},
    {"/clients/detail/", &AppLocalizations::client, "person"},
    {"/quotes/detail/", &AppLocalizations::quote, "requestQuote"},
};

constexpr auto kDrawingPrefix = "/drawing/";

// The id that follows a prefix: cut at the first "/", "?" or "#", trimmed.
QString idAfter(const QString& route, qsizetype prefixLength) {
    static const QRegularExpression cut(QStringLiteral("[/?#]"));
    QString rest = route.mid(prefixLength);
    const qsizetype end = rest.indexOf(cut);
    if (end >= 0) {
        rest.truncate(end);
    }
    return rest.trimmed();
}

std::optional<QString> customLabelOf(const std::optional<QString>& label) {
    if (!label) {
        return std::nullopt;
    }
    QString trimmed = label->trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    return trimmed;
}

struct SectionRow {
    const char* route;
    QString (AppLocalizations::*label)() const;
    const char* icon;
    const char* permission;  // null: always listed
};

const SectionRow kSections[] = {
    {"/dashboard", &AppLocalizations::dashboard, "dashboard", nullptr},
    {"/projects/kanban", &AppLocalizations::projects, "viewKanban", "projects.view"},
    {"/calendar", &AppLocalizations::calendar, "calendarMonth", "calendar.view"},
    {"/clients", &AppLocalizations::clients, "people", "crm.view_clients"},
    {"/accounts", &AppLocalizations::accounts, "business", "crm.view_clients"},
    {"/quotes", &AppLocalizations::quotes, "requestQuote", "crm.view_quotes"},
    {"/orders", &AppLocalizations::orders, "shoppingCart", "orders.view"},
    {"/invoices", &AppLocalizations::invoices, "receiptLong", "invoices.view"},
    {"/inventory", &AppLocalizations::inventoryFiles, "inventory2", "pieces.view"},
    {"/messages", &AppLocalizations::messages, "message", nullptr},
    {"/reminders", &AppLocalizations::reminders, "notificationsActiveOutlined", nullptr},
    {"/company/team", &AppLocalizations::manageTeam, "group", "team.view"},
    {"/payments", &AppLocalizations::quickbooksResultPayments, "payment", "payments.view"},
    {"/commissions", &AppLocalizations::permGroupCommissions, "receiptLong", "invoices.view"},
    {"/financial", &AppLocalizations::financial, "accountBalanceWallet", "financial.view_dashboard"},
    {"/accounting", &AppLocalizations::accountingTitle, "accountBalance", "accounting.view"},
    {"/analytics", &AppLocalizations::reports, "barChart", "reports.view"},
    {"/suppliers", &AppLocalizations::suppliers, "localShipping", "suppliers.view"},
    {"/supplies", &AppLocalizations::suppliesStore, "shoppingBag", nullptr},
    {"/procurement/requisitions", &AppLocalizations::purchaseRequisitions, "assignmentOutlined", nullptr},
    {"/procurement/purchase-orders", &AppLocalizations::poPurchaseOrders, "shoppingCartOutlined", nullptr},
    {"/procurement/vendor-bills", &AppLocalizations::vendorBills, "receiptLongOutlined", nullptr},
    {"/inventory/piece-holds", &AppLocalizations::pieceHolds, "lockClockOutlined", nullptr},
    {"/live-visitors", &AppLocalizations::liveVisitors, "supportAgent", "projects.view"},
    {"/settings", &AppLocalizations::settings, "settings", nullptr},
};

}  // namespace

QList<WorkspaceTabSpec> workspaceTabCatalog(const AuthState& session, const AppLocalizations& texts) {
    const AuthCompany* membership = session.user ? session.company() : nullptr;
    QList<WorkspaceTabSpec> catalogue;
    for (const SectionRow& row : kSections) {
        if (row.permission && membership && !membership->hasPermission(QLatin1String(row.permission))) {
            continue;
        }
        catalogue.append(
            WorkspaceTabSpec{QLatin1String(row.route), (texts.*row.label)(), QLatin1String(row.icon), std::nullopt});
    }
    return catalogue;
}

QList<WorkspaceTabSpec> workspaceTabCatalog(ProviderContainer& container, const AppLocalizations& texts) {
    const AuthState session = container.read(authProvider);
    return workspaceTabCatalog(session, texts);
}

std::optional<WorkspaceTabSpec> detailTabSpec(const QString& route, const std::optional<QString>& label,
                                              const AppLocalizations& texts) {
    for (const DetailKind& kind : kDetailKinds) {
        const QLatin1String prefix(kind.prefix);
        if (!route.startsWith(prefix)) {
            continue;
        }
        const QString id = idAfter(route, prefix.size());
        if (id.isEmpty()) {
            return std::nullopt;
        }
        const std::optional<QString> custom = customLabelOf(label);
        return WorkspaceTabSpec{prefix + id, custom.value_or((texts.*kind.title)()), QLatin1String(kind.icon), custom};
    }
    return std::nullopt;
}

std::optional<QString> drawingTabRoute(const QString& route) {
    const QLatin1String prefix(kDrawingPrefix);
    if (!route.startsWith(prefix)) {
        return std::nullopt;
    }
    const QString id = idAfter(route, prefix.size());
    if (id.isEmpty()) {
        return std::nullopt;
    }
    return prefix + id;
}

std::optional<WorkspaceTabSpec> restoredTabSpec(const QString& route, const std::optional<QString>& label,
                                                const AppLocalizations& texts) {
    if (auto detail = detailTabSpec(route, label, texts)) {
        return detail;
    }
    const std::optional<QString> drawing = drawingTabRoute(route);
    if (!drawing) {
        return std::nullopt;
    }
    const std::optional<QString> custom = customLabelOf(label);
    return WorkspaceTabSpec{*drawing, custom.value_or(texts.drawing()), QStringLiteral("architecture"), custom};
}

std::optional<WorkspaceTabSpec> nearestSection(const QList<WorkspaceTabSpec>& catalogue, const QString& route) {
    const QStringList segments = RouteUri::parse(route).pathSegments();
    const WorkspaceTabSpec* best = nullptr;
    qsizetype bestCount = 0;
    qsizetype bestLength = 0;
    for (const WorkspaceTabSpec& entry : catalogue) {
        const QStringList own = RouteUri::parse(entry.route).pathSegments();
        qsizetype count = 0;
        while (count < own.size() && count < segments.size() && own[count] == segments[count]) {
            ++count;
        }
        if (count == 0) {
            continue;
        }
        if (count > bestCount || (count == bestCount && own.size() < bestLength)) {
            best = &entry;
            bestCount = count;
            bestLength = own.size();
        }
    }
    return best ? std::optional<WorkspaceTabSpec>(*best) : std::nullopt;
}

std::optional<WorkspaceTabSpec> specForRoute(const QList<WorkspaceTabSpec>& catalogue,
                                             const std::optional<QString>& route, bool nearest,
                                             const AppLocalizations& texts) {
    if (!route) {
        return std::nullopt;
    }
    for (const WorkspaceTabSpec& entry : catalogue) {
        if (entry.route == *route) {
            return entry;
        }
    }
    if (auto detail = detailTabSpec(*route, std::nullopt, texts)) {
        return detail;
    }
    return nearest ? nearestSection(catalogue, *route) : std::nullopt;
}

std::optional<WorkspaceTabSpec> liveSpec(const QList<WorkspaceTabSpec>& catalogue, const WorkspaceTab& tab,
                                         const AppLocalizations& texts) {
    if (auto current = specForRoute(catalogue, tab.currentRoute(), true, texts)) {
        return current;
    }
    if (auto start = specForRoute(catalogue, tab.route, true, texts)) {
        return start;
    }
    return restoredTabSpec(tab.route, std::nullopt, texts);
}

WorkspaceChip mainPageChip(const QList<WorkspaceTabSpec>& catalogue, const QString& mainPath,
                           const AppLocalizations& texts) {
    if (const auto spec = specForRoute(catalogue, mainPath, true, texts)) {
        return {spec->label, spec->icon};
    }
    return {WorkspaceTabTexts(texts).main(), QStringLiteral("homeOutlined")};
}

WorkspaceChip tabChip(const QList<WorkspaceTabSpec>& catalogue, const WorkspaceTab& tab,
                      const AppLocalizations& texts) {
    const std::optional<WorkspaceTabSpec> live = liveSpec(catalogue, tab, texts);
    QString label;
    if (tab.label) {
        label = *tab.label;
    } else if (live) {
        label = live->label;
    } else {
        label = WorkspaceTabTexts(texts).main();
    }
    return {label, live ? live->icon : tab.icon};
}

QString tabRenameText(const QList<WorkspaceTabSpec>& catalogue, const WorkspaceTab& tab,
                      const AppLocalizations& texts) {
    if (tab.label) {
        return *tab.label;
    }
    const auto spec = specForRoute(catalogue, tab.route, false, texts);
    return spec ? spec->label : QString();
}

QString tabCloseName(const QList<WorkspaceTabSpec>& catalogue, const WorkspaceTab& tab, const AppLocalizations& texts) {
    const QString name = tabRenameText(catalogue, tab, texts);
    return name.isEmpty() ? WorkspaceTabTexts(texts).main() : name;
}

}  // namespace calvora
