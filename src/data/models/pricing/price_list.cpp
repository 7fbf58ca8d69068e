#include "data/models/pricing/price_list.h"

#include "core/json/number_text.h"

namespace calvora {

CALVORA_PRICING_RECORD_JSON(PriceList)

QString getDisplayName(RoundTo roundTo, const QString& currencySymbol, const QString& centsLabel,
                       const QString& wholeUnitLabel) {
    if (roundTo == RoundTo::dollar)
        return currencySymbol + QStringLiteral("1.00 (") + wholeUnitLabel + QLatin1Char(')');
    return currencySymbol + QStringLiteral("0.01 (") + centsLabel + QLatin1Char(')');
}

QString PriceList::displayName() const {
    return name + QStringLiteral(" (Rev ") + QString::number(revision) + QLatin1Char(')');
}

QString PriceList::formattedTaxRate() const {
    if (defaultTaxRate > 0)
        return QString::number(defaultTaxRate, 'f', 2) + QLatin1Char('%');
    return QStringLiteral("-");
}

namespace {

const Json* priceListMember(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

template <class F>
auto readPriceListMember(const char* key, F&& reader) {
    try {
        return reader();
    } catch (JsonReadError& e) {
        e.prependKey(QString::fromLatin1(key));
        throw;
    }
}

// A JSON number as itself; any other value's text form parsed as a number, else none.
std::optional<double> changeValueFromJson(const Json& value) {
    if (value.is_number())
        return value.get<double>();
    return parseDecimalText(idFromJson(value));
}

QString changeTextFromJson(const Json& object, const char* key) {
    const Json* v = priceListMember(object, key);
    return v ? readPriceListMember(key, [&] { return ValueTraits<QString>::read(*v); }) : QString();
}

}  // namespace

PriceChangeRecord PriceChangeRecord::fromJson(const Json& json) {
    if (!json.is_object())
        json_detail::throwTypeError("an object", json);
    PriceChangeRecord change;
    change.itemType = changeTextFromJson(json, "item_type");
    change.itemId = changeTextFromJson(json, "item_id");
    change.field = changeTextFromJson(json, "field");
    if (const Json* v = priceListMember(json, "old_value"))
        change.oldValue = changeValueFromJson(*v);
    if (const Json* v = priceListMember(json, "new_value"))
        change.newValue = changeValueFromJson(*v);
    return change;
}

PriceListRevisionEntry PriceListRevisionEntry::fromJson(const Json& json) {
    if (!json.is_object())
        json_detail::throwTypeError("an object", json);
    PriceListRevisionEntry entry;
    if (const Json* v = priceListMember(json, "id"))
        entry.id = idFromJson(*v);
    const Json* revision = priceListMember(json, "revision");
    if (!revision)
        json_detail::throwMissing("revision");
    if (!revision->is_number_integer() && !revision->is_number_unsigned())
        readPriceListMember("revision", [&]() -> qint64 { json_detail::throwTypeError("an integer", *revision); });
    entry.revision = readPriceListMember("revision", [&] { return ValueTraits<qint64>::read(*revision); });
    if (const Json* v = priceListMember(json, "snapshot_reason"))
        entry.snapshotReason = readPriceListMember("snapshot_reason", [&] { return ValueTraits<QString>::read(*v); });
    if (const Json* v = priceListMember(json, "created_by"))
        entry.createdBy = readPriceListMember("created_by", [&] { return ValueTraits<QString>::read(*v); });
    if (const Json* v = priceListMember(json, "created_at")) {
        if (!v->is_string())
            readPriceListMember("created_at", [&]() -> int { json_detail::throwTypeError("a date-time text", *v); });
        entry.createdAt = DateTime::parseIso(json_detail::textOf(v->get_ref<const std::string&>()));
    }
    if (const Json* v = priceListMember(json, "changes"))
        entry.changes = readPriceListMember("changes", [&] { return listOf(&PriceChangeRecord::fromJson)(*v); });
    return entry;
}

CALVORA_DEFINE_RECORD_FUNCTIONS(PriceList)

}  // namespace calvora
