#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

#include "core/router/route_state.h"

namespace calvora {

class AppLocalizations;

// How the route table's screens read their arguments from a route state. The rules are
// the table's own, so every screen reads them alike:
// - a query value is text, or none when the key is absent;
// - a mode that applies "when query X is V" is on exactly when X equals V, compared
//   case-sensitively ("True", "1" and "yes" do not count where "true" is required);
// - values that do not parse give none (or the stated default), never an error.
namespace route_args {

// The query value, or none.
std::optional<QString> query(const RouteState& state, const QString& key);
// The query value, or the empty text.
QString queryOrEmpty(const RouteState& state, const QString& key);
// Whether the query value equals `value` exactly.
bool queryIs(const RouteState& state, const QString& key, const QString& value);

// The first of `names` equal to `value`, or none (also for no value).
std::optional<QString> firstNamed(const std::optional<QString>& value, const QStringList& names);

// "/settings/trash": the initial tab, from query "tab", among pieces, clients, projects,
// quotes, orders, invoices, payments, purchaseOrders, purchaseRequisitions, vendorBills,
// tasks, contracts, labelTemplates.
std::optional<QString> trashInitialTab(const RouteState& state);
const QStringList& trashTabNames();

// "/inventory/form": the preset item type from query "itemType": none when absent, else
// the first of stone, sink, faucet, cooktop, accessory, other equal to it, else stone.
std::optional<QString> inventoryItemType(const RouteState& state);

// "/drawing/:projectId": the initial step from query "step", among counterDimensions,
// curvesBumpouts, splashEdge, sinkCooktop, colorEdge, priceDetails.
std::optional<QString> drawingInitialStep(const RouteState& state);

// "/piece/label/batch": the piece ids of query "ids", split at ",", empty items dropped,
// order kept, nothing trimmed.
QStringList labelBatchIds(const RouteState& state);

// "/pieces": the list's title and filter.
struct PieceListArguments {
    QString title;  // query "title", else the catalogue's "Pieces"
    int page = 1;
    std::optional<QString> stoneTypeId;  // query "stoneTypeId"
    std::optional<QString> sort;         // "-created_at" (recent), "-views_count" (featured), or none

    bool operator==(const PieceListArguments&) const = default;
};
PieceListArguments pieceListArguments(const RouteState& state, const AppLocalizations& texts);

// "/payments/charge": the charge the route was let through with; none when the location
// would not have passed its redirect.
struct ChargeArguments {
    double amount = 0;
    QString clientId;
    QString projectId;
    std::optional<QString> description;

    bool operator==(const ChargeArguments&) const = default;
};
std::optional<ChargeArguments> chargeArguments(const RouteState& state);

// "/quick-payment": the entries "quote_id" and "quote_label" of the extra object when it
// is a map (QVariantMap or QMap<QString, QString>); each text or absent.
struct QuickPaymentArguments {
    std::optional<QString> quoteId;
    std::optional<QString> quoteLabel;

    bool operator==(const QuickPaymentArguments&) const = default;
};
QuickPaymentArguments quickPaymentArguments(const RouteState& state);

// "/route-planner": query "date" as an ISO 8601 date or date-time; none when absent or
// unreadable.
std::optional<QDateTime> routePlannerDate(const RouteState& state);

}  // namespace route_args

}  // namespace calvora
