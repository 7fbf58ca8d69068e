#include "data/datasources/company/company_side_records.h"

#include "core/json/json_read_error.h"
#include "core/json/reading_rules.h"

namespace calvora {

namespace {

[[noreturn]] void throwSideRecordType(const char* key, const char* expected) {
    throw JsonReadError(JsonReadError::Kind::Type, QStringLiteral("Expected %1.").arg(QString::fromLatin1(expected)),
                        QString::fromLatin1(key));
}

const Json* sideRecordMember(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

std::optional<QString> sideRecordText(const Json& object, const char* key) {
    const Json* value = sideRecordMember(object, key);
    if (!value) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        throwSideRecordType(key, "a text");
    }
    return QString::fromStdString(value->get<std::string>());
}

bool sideRecordFlag(const Json& object, const char* key, bool fallback) {
    const Json* value = sideRecordMember(object, key);
    if (!value) {
        return fallback;
    }
    if (!value->is_boolean()) {
        throwSideRecordType(key, "true or false");
    }
    return value->get<bool>();
}

void requireSideRecordObject(const Json& json) {
    if (!json.is_object()) {
        throw JsonReadError(JsonReadError::Kind::Type, QStringLiteral("Expected a JSON object."));
    }
}

}  // namespace

SubdomainCheckResult SubdomainCheckResult::fromJson(const Json& json) {
    requireSideRecordObject(json);
    SubdomainCheckResult result;
    result.available = sideRecordFlag(json, "available", false);
    result.subdomain = sideRecordText(json, "subdomain");
    if (const Json* suggestions = sideRecordMember(json, "suggestions")) {
        if (!suggestions->is_array()) {
            throwSideRecordType("suggestions", "a list of texts");
        }
        for (const Json& suggestion : *suggestions) {
            if (!suggestion.is_string()) {
                throwSideRecordType("suggestions", "a list of texts");
            }
            result.suggestions.append(QString::fromStdString(suggestion.get<std::string>()));
        }
    }
    result.error = sideRecordText(json, "error");
    sideRecordText(json, "message");
    return result;
}

MemberDayOverride MemberDayOverride::fromJson(const Json& json) {
    requireSideRecordObject(json);
    MemberDayOverride day;
    day.id = idOrEmptyFromJson(json.value("id", Json()));
    day.teamMemberId = idOrEmptyFromJson(json.value("team_member_id", Json()));
    const std::optional<QString> date = sideRecordText(json, "date");
    if (!date) {
        throw JsonReadError(JsonReadError::Kind::Missing, QStringLiteral("A value must be provided."),
                            QStringLiteral("date"));
    }
    day.date = QDate::fromString(date->left(10), Qt::ISODate);
    if (!day.date.isValid() || (date->size() > 10 && date->at(10) != QLatin1Char('T'))) {
        throw JsonReadError(JsonReadError::Kind::Format, QStringLiteral("Not a date: %1").arg(*date),
                            QStringLiteral("date"));
    }
    day.enabled = sideRecordFlag(json, "enabled", true);
    day.start = sideRecordText(json, "start");
    day.end = sideRecordText(json, "end");
    day.lunchStart = sideRecordText(json, "lunch_start");
    day.lunchEnd = sideRecordText(json, "lunch_end");
    return day;
}

}  // namespace calvora
