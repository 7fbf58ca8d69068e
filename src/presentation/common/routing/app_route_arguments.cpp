#include "presentation/common/routing/app_route_arguments.h"

#include <QMap>
#include <QVariant>
#include <QVariantMap>

#include <cmath>

#include "l10n/app_localizations.h"

namespace calvora::route_args {

namespace {

std::optional<QString> textEntryOf(const QVariantMap& map, const QString& key) {
    const auto it = map.constFind(key);
    if (it == map.cend() || it->typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    return it->toString();
}

}  // namespace

std::optional<QString> query(const RouteState& state, const QString& key) {
    return state.queryParameter(key);
}

QString queryOrEmpty(const RouteState& state, const QString& key) {
    return state.queryParameter(key).value_or(QString());
}

bool queryIs(const RouteState& state, const QString& key, const QString& value) {
    const std::optional<QString> found = state.queryParameter(key);
    return found && *found == value;
}

std::optional<QString> firstNamed(const std::optional<QString>& value, const QStringList& names) {
    if (!value) {
        return std::nullopt;
    }
    for (const QString& name : names) {
        if (name == *value) {
            return name;
        }
    }
    return std::nullopt;
}

const QStringList& trashTabNames() {
    static const QStringList names{
        QStringLiteral("pieces"),         QStringLiteral("clients"),        QStringLiteral("projects"),
        QStringLiteral("quotes"),         QStringLiteral("orders"),         QStringLiteral("invoices"),
        QStringLiteral("payments"),       QStringLiteral("purchaseOrders"), QStringLiteral("purchaseRequisitions"),
        QStringLiteral("vendorBills"),    QStringLiteral("tasks"),          QStringLiteral("contracts"),
        QStringLiteral("labelTemplates"),
    };
    return names;
}

std::optional<QString> trashInitialTab(const RouteState& state) {
    return firstNamed(state.queryParameter(QStringLiteral("tab")), trashTabNames());
}

std::optional<QString> inventoryItemType(const RouteState& state) {
    static const QStringList names{QStringLiteral("stone"),   QStringLiteral("sink"),      QStringLiteral("faucet"),
                                   QStringLiteral("cooktop"), QStringLiteral("accessory"), QStringLiteral("other")};
    const std::optional<QString> value = state.queryParameter(QStringLiteral("itemType"));
    if (!value) {
        return std::nullopt;
    }
    return firstNamed(value, names).value_or(QStringLiteral("stone"));
}

std::optional<QString> drawingInitialStep(const RouteState& state) {
    static const QStringList names{QStringLiteral("counterDimensions"), QStringLiteral("curvesBumpouts"),
                                   QStringLiteral("splashEdge"),        QStringLiteral("sinkCooktop"),
                                   QStringLiteral("colorEdge"),         QStringLiteral("priceDetails")};
    return firstNamed(state.queryParameter(QStringLiteral("step")), names);
}

QStringList labelBatchIds(const RouteState& state) {
    return queryOrEmpty(state, QStringLiteral("ids")).split(u',', Qt::SkipEmptyParts);
}

PieceListArguments pieceListArguments(const RouteState& state, const AppLocalizations& texts) {
    PieceListArguments arguments;
    arguments.title = state.queryParameter(QStringLiteral("title")).value_or(texts.pieces());
    arguments.stoneTypeId = state.queryParameter(QStringLiteral("stoneTypeId"));
    if (queryIs(state, QStringLiteral("recent"), QStringLiteral("true"))) {
        arguments.sort = QStringLiteral("-created_at");
    } else if (queryIs(state, QStringLiteral("featured"), QStringLiteral("true"))) {
        arguments.sort = QStringLiteral("-views_count");
    }
    return arguments;
}

std::optional<ChargeArguments> chargeArguments(const RouteState& state) {
    bool ok = false;
    const double amount = queryOrEmpty(state, QStringLiteral("amount")).trimmed().toDouble(&ok);
    ChargeArguments arguments;
    arguments.clientId = queryOrEmpty(state, QStringLiteral("clientId"));
    arguments.projectId = queryOrEmpty(state, QStringLiteral("projectId"));
    if (!ok || !std::isfinite(amount) || amount <= 0 || arguments.clientId.isEmpty() || arguments.projectId.isEmpty()) {
        return std::nullopt;
    }
    arguments.amount = amount;
    arguments.description = state.queryParameter(QStringLiteral("description"));
    return arguments;
}

QuickPaymentArguments quickPaymentArguments(const RouteState& state) {
    QuickPaymentArguments arguments;
    const QString idKey = QStringLiteral("quote_id");
    const QString labelKey = QStringLiteral("quote_label");
    if (const auto* variants = state.extraAs<QVariantMap>()) {
        arguments.quoteId = textEntryOf(*variants, idKey);
        arguments.quoteLabel = textEntryOf(*variants, labelKey);
    } else if (const auto* texts = state.extraAs<QMap<QString, QString>>()) {
        if (texts->contains(idKey)) {
            arguments.quoteId = texts->value(idKey);
        }
        if (texts->contains(labelKey)) {
            arguments.quoteLabel = texts->value(labelKey);
        }
    }
    return arguments;
}

std::optional<QDateTime> routePlannerDate(const RouteState& state) {
    const std::optional<QString> text = state.queryParameter(QStringLiteral("date"));
    if (!text) {
        return std::nullopt;
    }
    QDateTime parsed = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!parsed.isValid()) {
        const QDate day = QDate::fromString(*text, Qt::ISODate);
        if (!day.isValid()) {
            return std::nullopt;
        }
        parsed = day.startOfDay();
    }
    return parsed;
}

}  // namespace calvora::route_args
