#include "data/models/crm/other_crm_records.h"

#include "core/json/number_text.h"
#include "data/models/company/record_rules.h"
#include "data/models/company/object_reader.h"

namespace calvora {

namespace {

// "selected_calendars": when present, a list of texts; not kept.
void checkSelectedCalendars(const ObjectReader& in) {
    in.check<QList<QString>>("selected_calendars");
}

// Absent, null or a value whose text form is blank give none; else the text form as it is.
std::optional<QString> bankLenientText(const Json& value) {
    if (value.is_null())
        return std::nullopt;
    const QString text = idFromJson(value);
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return text;
}

std::optional<double> bankLenientNumber(const Json& value) {
    if (value.is_null())
        return std::nullopt;
    if (value.is_number())
        return ValueTraits<double>::read(value);
    return parseDecimalText(idFromJson(value)).value_or(0.0);
}

}  // namespace

TrashItem TrashItem::fromJson(const Json& json) {
    const ObjectReader in(json);
    TrashItem item;
    item.id = in.with("id", idFromJson);
    item.type = in.get<QString>("type", QString());
    if (const auto title = in.optional<QString>("title"); title && !title->trimmed().isEmpty())
        item.title = *title;
    if (const auto subtitle = in.optional<QString>("subtitle"); subtitle && !subtitle->trimmed().isEmpty())
        item.subtitle = subtitle;
    item.thumbnailUrl = in.optional<QString>("thumbnail_url");
    item.deletedAt = in.lenientTime("deleted_at");
    if (const Json* deleter = in.objectOrNull("deleted_by"))
        item.deletedBy = ObjectReader::guarded("deleted_by", [&] { return TrashDeletedBy::fromJson(*deleter); });
    return item;
}

GoogleCalendarAccount GoogleCalendarAccount::fromJson(const Json& json) {
    const ObjectReader in(json);
    GoogleCalendarAccount account;
    account.id = in.get<QString>("id", QString());
    account.email = in.get<QString>("email", QString());
    account.syncToGoogle = in.get<bool>("sync_to_google", false);
    account.syncCalendarId = in.optional<QString>("sync_calendar_id");
    account.syncScope = in.get<QString>("sync_scope", account.syncScope);
    account.eventVisibility = in.get<QString>("event_visibility", account.eventVisibility);
    account.visibleToTeam = in.get<bool>("visible_to_team", true);
    account.visibleToUserIds = in.optional<QList<qint64>>("visible_to_user_ids");
    const Json* reconnect = in.find("needs_reconnect");
    account.needsReconnect = reconnect && reconnect->is_boolean() && reconnect->get<bool>();
    checkSelectedCalendars(in);
    return account;
}

MicrosoftCalendarAccount MicrosoftCalendarAccount::fromJson(const Json& json) {
    const ObjectReader in(json);
    MicrosoftCalendarAccount account;
    account.id = in.with("id", idOrEmptyFromJson);
    account.email = in.get<QString>("email", QString());
    account.syncToMicrosoft = in.get<bool>("sync_to_microsoft", false);
    account.syncCalendarId = in.optional<QString>("sync_calendar_id");
    account.syncScope = in.get<QString>("sync_scope", account.syncScope);
    checkSelectedCalendars(in);
    return account;
}

BankFeedAccount BankFeedAccount::fromJson(const Json& json) {
    const ObjectReader in(json);
    BankFeedAccount account;
    account.id = in.with("id", idFromJson);
    account.name = in.with("name", idFromJson);
    account.mask = in.with("mask", bankLenientText);
    account.accountType = in.with("account_type", bankLenientText);
    account.institutionName = in.with("institution_name", bankLenientText);
    account.connectionId = in.with("connection_id", bankLenientText);
    account.currentBalance = in.with("current_balance", bankLenientNumber);
    account.lastSyncedAt = in.with("last_synced_at", dateTimeFromTextForm);
    account.provider = in.with("provider", bankLenientText);
    return account;
}

QString BankFeedAccount::label() const {
    return mask ? name + QStringLiteral(" ••") + *mask : name;
}

bool BankFeedAccount::isCard() const {
    return accountType && *accountType == QLatin1String("credit_card");
}

bool BankFeedAccount::isStripe() const {
    return provider && *provider == QLatin1String("stripe");
}

XeroAccount XeroAccount::fromJson(const Json& json) {
    const ObjectReader in(json);
    XeroAccount account;
    account.id = in.with("id", idOrEmptyFromJson);
    account.code = in.with("code", idOrEmptyFromJson);
    account.name = in.with("name", idOrEmptyFromJson);
    account.type = in.with("type", idOrEmptyFromJson);
    return account;
}

QString XeroAccount::label() const {
    return code.isEmpty() ? name : code + QStringLiteral(" · ") + name;
}

BulkCreateResult BulkCreateResult::fromJson(const Json& json) {
    const ObjectReader in(json);
    BulkCreateResult result;
    result.piecesCount = in.get<qint64>("pieces_count", 0);
    result.financialTransactionId = in.optional<QString>("financial_transaction_id");
    // The created pieces are not kept; the inventory record that would read them checks
    // them once it lands. Meanwhile each must at least be an object.
    if (const Json* pieces = in.find("pieces"))
        ObjectReader::guarded("pieces", [&] { return listOf(strictObject)(*pieces).size(); });
    return result;
}

CompanyFormDocument CompanyFormDocument::fromJson(const Json& json) {
    const ObjectReader in(json);
    CompanyFormDocument document;
    document.id = in.with("id", idFromJson);
    document.name = in.get<QString>("name", document.name);
    document.size = in.get<qint64>("size", 0);
    return document;
}

OrderedMap<QString, QString> textMapFromJson(const Json& value) {
    OrderedMap<QString, QString> out;
    if (!value.is_object())
        return out;
    for (const auto& [key, element] : value.get_ref<const Json::object_t&>())
        out.insert(json_detail::textOf(key), idFromJson(element));
    return out;
}

LeadSource LeadSource::fromJson(const Json& json) {
    const ObjectReader in(json);
    LeadSource source;
    source.id = in.with("id", idFromJson);
    source.name = in.get<QString>("name", QString());
    source.endpointUrl = in.get<QString>("endpoint_url", QString());
    source.kanbanStageId = in.with("kanban_stage_id", nullableIdFromJson);
    source.fieldMap = in.with("field_map", textMapFromJson);
    source.isActive = in.get<bool>("is_active", true);
    source.receivedCount = in.get<qint64>("received_count", 0);
    source.leadsCount = in.get<qint64>("leads_count", 0);
    in.check<QString>("kanban_stage_name");
    in.check<bool>("has_sample");
    return source;
}

LeadSourceSample LeadSourceSample::fromJson(const Json& json) {
    const ObjectReader in(json);
    LeadSourceSample sample;
    sample.fields = in.with("fields", textMapFromJson);
    if (const Json* mappable = in.find("mappable_fields")) {
        sample.mappableFields = ObjectReader::guarded("mappable_fields", [&] {
            if (!mappable->is_array())
                json_detail::throwTypeError("an array", *mappable);
            return parseStringList(*mappable);
        });
    }
    return sample;
}

CALVORA_DEFINE_RECORD_FUNCTIONS(ImportBatchSummary)
CALVORA_DEFINE_RECORD_FUNCTIONS(ImportBatch)

}  // namespace calvora
