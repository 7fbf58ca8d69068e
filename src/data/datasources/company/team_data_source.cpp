#include "data/datasources/company/team_data_source.h"

#include "core/constants/api_constants.h"
#include "core/errors/app_exception.h"
#include "core/json/record.h"

#include <cmath>
#include <utility>

namespace calvora {

namespace {

const Json* teamReplyMember(const Json& object, const char* key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

// "data" when the reply also has "success" and "data" is an object; else the reply.
const Json& teamUnwrapped(const Json& body) {
    const Json* data = teamReplyMember(body, "data");
    if (body.is_object() && body.contains("success") && data && data->is_object()) {
        return *data;
    }
    return body;
}

Json textList(const QList<QString>& values) {
    Json list = Json::array();
    for (const QString& value : values) {
        list.push_back(value.toStdString());
    }
    return list;
}

Json placementBody(const QString& email, const QString& role, const TeamMemberPlacement& placement) {
    Json body = Json::object();
    body["email"] = email.toStdString();
    body["role"] = role.toStdString();
    body["permissions"] = placement.permissions.is_object() ? placement.permissions : Json::object();
    if (placement.facilityId) {
        body["facility_id"] = placement.facilityId->toStdString();
    }
    body["facility_ids"] = textList(placement.facilityIds);
    if (placement.departmentId) {
        body["department_id"] = placement.departmentId->toStdString();
    }
    if (placement.timeClockOnly) {
        body["time_clock_only"] = true;
    }
    return body;
}

// A list taken from an object's keys (in order) or the reply itself; anything else, none.
Json teamListItems(const Json& body, std::initializer_list<const char*> keys) {
    if (body.is_array()) {
        return body;
    }
    if (body.is_object()) {
        for (const char* key : keys) {
            if (const Json* value = teamReplyMember(body, key)) {
                return value->is_array() ? *value : Json::array();
            }
        }
    }
    return Json::array();
}

template <typename T>
QList<T> readTeamRecords(const Json& items, const QString& invalid) {
    QList<T> records;
    for (const Json& item : items) {
        if (!item.is_object()) {
            throw AppException(invalid);
        }
        records.append(readRecord<T>(item));
    }
    return records;
}

// An object reply's "data" (when an object) and then `key`; missing or not a list: none.
Json ownListItems(const Json& body, const char* key) {
    if (!body.is_object()) {
        return Json::array();
    }
    const Json* data = teamReplyMember(body, "data");
    const Json& container = data && data->is_object() ? *data : body;
    const Json* list = teamReplyMember(container, key);
    return list && list->is_array() ? *list : Json::array();
}

QList<MemberDayOverride> readDayOverrides(const Json& body) {
    const Json* list = nullptr;
    if (body.is_array()) {
        list = &body;
    } else if (body.is_object()) {
        list = teamReplyMember(body, "data");
    }
    QList<MemberDayOverride> days;
    if (!list) {
        return days;
    }
    if (!list->is_array()) {
        throw AppException(QStringLiteral("Invalid day override response format"));
    }
    for (const Json& item : *list) {
        if (!item.is_object()) {
            throw AppException(QStringLiteral("Invalid day override response format"));
        }
        days.append(MemberDayOverride::fromJson(item));
    }
    return days;
}

QString dayText(const QDate& date) {
    return date.toString(Qt::ISODate);
}

}  // namespace

TeamDataSource::TeamDataSource(std::shared_ptr<ApiClient> api) : api_(std::move(api)) {
}

Json TeamDataSource::memberUpdateBody(const std::optional<QString>& role, const std::optional<Json>& workHours,
                                      bool clearWorkHours, const TeamMemberUpdate& update) {
    Json body = Json::object();
    body["role"] = role ? Json(role->toStdString()) : Json();
    if (update.permissions) {
        body["permissions"] = *update.permissions;
    }
    if (update.name) {
        body["name"] = update.name->toStdString();
    }
    if (update.email) {
        body["email"] = update.email->toStdString();
    }
    if (update.adoptExistingUser) {
        body["adopt_existing_user"] = true;
    }
    if (update.password) {
        body["password"] = update.password->toStdString();
    }
    if (update.phone) {
        body["phone"] = update.phone->toStdString();
    }
    if (update.avatar) {
        body["avatar"] = update.avatar->toStdString();
    }
    if (update.clearFacility) {
        body["facility_id"] = nullptr;
    } else if (update.facilityId) {
        body["facility_id"] = update.facilityId->toStdString();
    }
    if (update.facilityIds) {
        body["facility_ids"] = textList(*update.facilityIds);
    }
    if (update.clearDepartment) {
        body["department_id"] = nullptr;
    } else if (update.departmentId) {
        body["department_id"] = update.departmentId->toStdString();
    }
    if (clearWorkHours) {
        body["work_hours"] = nullptr;
    } else if (workHours) {
        body["work_hours"] = *workHours;
    }
    if (update.clearClockReviewer) {
        body["clock_reviewer_id"] = nullptr;
    } else if (update.clockReviewerId) {
        body["clock_reviewer_id"] = update.clockReviewerId->toStdString();
    }
    if (update.includeRequireClockPhoto) {
        body["require_clock_photo"] = update.requireClockPhoto ? Json(*update.requireClockPhoto) : Json();
    }
    if (update.includeRequireClockJustification) {
        body["require_clock_justification"] =
            update.requireClockJustification ? Json(*update.requireClockJustification) : Json();
    }
    if (update.timeClockOnly) {
        body["time_clock_only"] = *update.timeClockOnly;
    }
    return body;
}

TeamMember TeamDataSource::parseTeamMemberResponse(const Json& body) {
    const QString invalid = QStringLiteral("Invalid team member response format");
    if (!body.is_object()) {
        throw AppException(invalid);
    }
    const Json& inner = teamUnwrapped(body);
    const Json* taken = teamReplyMember(inner, "member");
    if (!taken) {
        taken = teamReplyMember(inner, "data");
    }
    if (!taken) {
        taken = &inner;
    }
    if (!taken->is_object()) {
        throw AppException(invalid);
    }
    return readRecord<TeamMember>(*taken);
}

InvitationResult TeamDataSource::parseInvitationResponse(const Json& body) {
    if (!body.is_object()) {
        throw AppException(QStringLiteral("Invalid invitation response format"));
    }
    const Json& inner = teamUnwrapped(body);
    QString message;
    if (const Json* outer = teamReplyMember(body, "message"); outer && outer->is_string()) {
        message = QString::fromStdString(outer->get<std::string>());
    } else if (const Json* own = teamReplyMember(inner, "message"); own && own->is_string()) {
        message = QString::fromStdString(own->get<std::string>());
    }
    const Json* type = teamReplyMember(inner, "type");
    InvitationResult result;
    result.message = message;
    if (type && *type == "added") {
        result.type = InvitationType::added;
        const Json* member = teamReplyMember(inner, "member");
        if (member && member->is_object()) {
            result.member = readRecord<TeamMember>(*member);
        }
        return result;
    }
    if (type && *type == "invited") {
        result.type = InvitationType::invited;
        const Json* invitation = teamReplyMember(inner, "invitation");
        if (invitation && invitation->is_object()) {
            result.invitation = readRecord<TeamInvitation>(*invitation);
        }
        return result;
    }
    result.type = InvitationType::added;
    result.member = parseTeamMemberResponse(body);
    result.message = QStringLiteral("Team member added");
    return result;
}

QCoro::Task<QList<UserCompany>> TeamDataSource::getUserCompanies() const {
    return apiCall(Request<QList<UserCompany>>([this]() -> QCoro::Task<QList<UserCompany>> {
        QCoro::Task<Response> reading = api_->get(QStringLiteral("/user/companies"));
        const Response reply = co_await reading;
        co_return readTeamRecords<UserCompany>(ownListItems(reply.data, "companies"),
                                               QStringLiteral("Invalid companies response format"));
    }));
}

QCoro::Task<> TeamDataSource::setCurrentCompany(QString companyId) const {
    return apiCall(Request<>([this, companyId]() -> QCoro::Task<> {
        Json body = {{"company_id", companyId.toStdString()}};
        QCoro::Task<Response> posting = api_->post(QStringLiteral("/user/current-company"), body);
        co_await posting;
    }));
}

QCoro::Task<QList<TeamMember>> TeamDataSource::getTeamMembers(QString companyId) const {
    return apiCall(Request<QList<TeamMember>>([this, companyId]() -> QCoro::Task<QList<TeamMember>> {
        QCoro::Task<Response> reading = api_->get(ApiConstants::companyTeam(companyId));
        const Response reply = co_await reading;
        co_return readTeamRecords<TeamMember>(teamListItems(reply.data, {"data", "members"}),
                                              QStringLiteral("Invalid team member response format"));
    }));
}

QCoro::Task<QList<TeamInvitation>> TeamDataSource::getPendingInvitations(QString companyId) const {
    return apiCall(Request<QList<TeamInvitation>>([this, companyId]() -> QCoro::Task<QList<TeamInvitation>> {
        QCoro::Task<Response> reading = api_->get(ApiConstants::companyInvitations(companyId));
        const Response reply = co_await reading;
        co_return readTeamRecords<TeamInvitation>(teamListItems(reply.data, {"invitations", "data"}),
                                                  QStringLiteral("Invalid invitation response format"));
    }));
}

QCoro::Task<QList<Json>> TeamDataSource::getMyPendingInvitations() const {
    return apiCall(Request<QList<Json>>([this]() -> QCoro::Task<QList<Json>> {
        QCoro::Task<Response> reading = api_->get(QStringLiteral("/user/pending-invitations"));
        const Response reply = co_await reading;
        QList<Json> invitations;
        for (const Json& item : ownListItems(reply.data, "invitations")) {
            if (!item.is_object()) {
                throw AppException(QStringLiteral("Invalid invitation response format"));
            }
            invitations.append(item);
        }
        co_return invitations;
    }));
}

QCoro::Task<InvitationResult> TeamDataSource::inviteTeamMember(QString companyId, QString email, QString role,
                                                               TeamMemberPlacement placement) const {
    return apiCall(
        Request<InvitationResult>([this, companyId, email, role, placement]() -> QCoro::Task<InvitationResult> {
            QCoro::Task<Response> posting =
                api_->post(ApiConstants::companyTeam(companyId), placementBody(email, role, placement));
            const Response reply = co_await posting;
            co_return parseInvitationResponse(reply.data);
        }));
}

QCoro::Task<TeamMember> TeamDataSource::createMemberWithUser(QString companyId, QString name, QString email,
                                                             QString password, QString role,
                                                             std::optional<QString> phone,
                                                             TeamMemberPlacement placement,
                                                             std::optional<bool> requireClockPhoto,
                                                             std::optional<bool> requireClockJustification) const {
    return apiCall(Request<TeamMember>([this, companyId, name, email, password, role, phone, placement,
                                        requireClockPhoto, requireClockJustification]() -> QCoro::Task<TeamMember> {
        Json body = Json::object();
        body["name"] = name.toStdString();
        body["email"] = email.toStdString();
        body["password"] = password.toStdString();
        body["role"] = role.toStdString();
        if (phone) {
            body["phone"] = phone->toStdString();
        }
        const Json placed = placementBody(email, role, placement);
        for (const char* key : {"permissions", "facility_id", "facility_ids", "department_id", "time_clock_only"}) {
            if (placed.contains(key)) {
                body[key] = placed[key];
            }
        }
        if (requireClockPhoto) {
            body["require_clock_photo"] = *requireClockPhoto;
        }
        if (requireClockJustification) {
            body["require_clock_justification"] = *requireClockJustification;
        }
        QCoro::Task<Response> posting = api_->post(ApiConstants::companyTeamCreateWithUser(companyId), body);
        const Response reply = co_await posting;
        co_return parseTeamMemberResponse(reply.data);
    }));
}

QCoro::Task<TeamMember> TeamDataSource::updateTeamMember(QString companyId, QString memberId,
                                                         std::optional<QString> role, std::optional<Json> workHours,
                                                         bool clearWorkHours, TeamMemberUpdate update) const {
    return apiCall(Request<TeamMember>(
        [this, companyId, memberId, role, workHours, clearWorkHours, update]() -> QCoro::Task<TeamMember> {
            QCoro::Task<Response> writing = api_->put(ApiConstants::companyTeamMember(companyId, memberId),
                                                      memberUpdateBody(role, workHours, clearWorkHours, update));
            const Response reply = co_await writing;
            co_return parseTeamMemberResponse(reply.data);
        }));
}

QCoro::Task<> TeamDataSource::removeTeamMember(QString companyId, QString memberId) const {
    return apiCall(Request<>([this, companyId, memberId]() -> QCoro::Task<> {
        QCoro::Task<Response> removing = api_->deleteResource(ApiConstants::companyTeamMember(companyId, memberId));
        co_await removing;
    }));
}

QCoro::Task<TeamMember> TeamDataSource::transferOwnership(QString companyId, QString memberId) const {
    return apiCall(Request<TeamMember>([this, companyId, memberId]() -> QCoro::Task<TeamMember> {
        QCoro::Task<Response> posting = api_->post(ApiConstants::companyTeamTransferOwnership(companyId, memberId));
        const Response reply = co_await posting;
        co_return parseTeamMemberResponse(reply.data);
    }));
}

QCoro::Task<TeamMember> TeamDataSource::blockTeamMember(QString companyId, QString memberId) const {
    return apiCall(Request<TeamMember>([this, companyId, memberId]() -> QCoro::Task<TeamMember> {
        QCoro::Task<Response> patching = api_->patch(ApiConstants::companyTeamMemberBlock(companyId, memberId));
        const Response reply = co_await patching;
        co_return parseTeamMemberResponse(reply.data);
    }));
}

QCoro::Task<TeamMember> TeamDataSource::unblockTeamMember(QString companyId, QString memberId) const {
    return apiCall(Request<TeamMember>([this, companyId, memberId]() -> QCoro::Task<TeamMember> {
        QCoro::Task<Response> patching = api_->patch(ApiConstants::companyTeamMemberUnblock(companyId, memberId));
        const Response reply = co_await patching;
        co_return parseTeamMemberResponse(reply.data);
    }));
}

QCoro::Task<int> TeamDataSource::applyPermissionsToDepartment(QString companyId, QString memberId) const {
    return apiCall(Request<int>([this, companyId, memberId]() -> QCoro::Task<int> {
        QCoro::Task<Response> posting =
            api_->post(ApiConstants::companyTeamMemberApplyPermissionsToDepartment(companyId, memberId));
        const Response reply = co_await posting;
        const Json* data = teamReplyMember(reply.data, "data");
        const Json* updated = data ? teamReplyMember(*data, "updated") : nullptr;
        if (!updated || !updated->is_number()) {
            co_return 0;
        }
        const double count = std::trunc(updated->get<double>());
        co_return std::isfinite(count) ? int(count) : 0;
    }));
}

QCoro::Task<> TeamDataSource::cancelInvitation(QString companyId, QString invitationId) const {
    return apiCall(Request<>([this, companyId, invitationId]() -> QCoro::Task<> {
        QCoro::Task<Response> removing =
            api_->deleteResource(ApiConstants::companyInvitationById(companyId, invitationId));
        co_await removing;
    }));
}

QCoro::Task<> TeamDataSource::resendInvitation(QString companyId, QString invitationId) const {
    return apiCall(Request<>([this, companyId, invitationId]() -> QCoro::Task<> {
        QCoro::Task<Response> posting = api_->post(ApiConstants::companyInvitationResend(companyId, invitationId));
        co_await posting;
    }));
}

QCoro::Task<> TeamDataSource::acceptInvitationByToken(QString invitationToken) const {
    return apiCall(Request<>([this, invitationToken]() -> QCoro::Task<> {
        QCoro::Task<Response> posting = api_->post(ApiConstants::invitationAccept(invitationToken));
        co_await posting;
    }));
}

QCoro::Task<QList<MemberDayOverride>> TeamDataSource::getDayOverrides(QString companyId, QDate startDate,
                                                                      QDate endDate) const {
    return apiCall(Request<QList<MemberDayOverride>>([this, companyId, startDate,
                                                      endDate]() -> QCoro::Task<QList<MemberDayOverride>> {
        Json query = {{"start_date", dayText(startDate).toStdString()}, {"end_date", dayText(endDate).toStdString()}};
        QCoro::Task<Response> reading = api_->get(ApiConstants::companyTeamDayOverrides(companyId), query);
        const Response reply = co_await reading;
        co_return readDayOverrides(reply.data);
    }));
}

QCoro::Task<MemberDayOverride> TeamDataSource::upsertDayOverride(QString companyId, QString memberId, QDate date,
                                                                 bool enabled, std::optional<QString> start,
                                                                 std::optional<QString> end,
                                                                 std::optional<QString> lunchStart,
                                                                 std::optional<QString> lunchEnd) const {
    return apiCall(Request<MemberDayOverride>([this, companyId, memberId, date, enabled, start, end, lunchStart,
                                               lunchEnd]() -> QCoro::Task<MemberDayOverride> {
        Json body = Json::object();
        body["date"] = dayText(date).toStdString();
        body["enabled"] = enabled;
        const std::pair<const char*, std::optional<QString>> times[] = {
            {"start", start}, {"end", end}, {"lunch_start", lunchStart}, {"lunch_end", lunchEnd}};
        for (const auto& [key, value] : times) {
            if (value) {
                body[key] = value->toStdString();
            }
        }
        QCoro::Task<Response> posting =
            api_->post(ApiConstants::companyTeamMemberDayOverrides(companyId, memberId), body);
        const Response reply = co_await posting;
        Json found = reply.data.is_object() ? reply.data : Json::object();
        if (const Json* data = teamReplyMember(found, "data"); data && data->is_object()) {
            found = Json(*data);
        }
        if (const Json* day = teamReplyMember(found, "override"); day && day->is_object()) {
            found = Json(*day);
        }
        co_return MemberDayOverride::fromJson(found);
    }));
}

QCoro::Task<QList<MemberDayOverride>> TeamDataSource::bulkUpsertDayOverride(QString companyId, QString memberId,
                                                                            QDate startDate, QDate endDate) const {
    return apiCall(Request<QList<MemberDayOverride>>(
        [this, companyId, memberId, startDate, endDate]() -> QCoro::Task<QList<MemberDayOverride>> {
            Json body = Json::object();
            body["start_date"] = dayText(startDate).toStdString();
            body["end_date"] = dayText(endDate).toStdString();
            body["enabled"] = false;
            QCoro::Task<Response> posting =
                api_->post(ApiConstants::companyTeamMemberDayOverridesBulk(companyId, memberId), body);
            const Response reply = co_await posting;
            co_return readDayOverrides(reply.data);
        }));
}

QCoro::Task<> TeamDataSource::deleteDayOverride(QString companyId, QString memberId, QDate date) const {
    return apiCall(Request<>([this, companyId, memberId, date]() -> QCoro::Task<> {
        QCoro::Task<Response> removing =
            api_->deleteResource(ApiConstants::companyTeamMemberDayOverrideByDate(companyId, memberId, dayText(date)));
        co_await removing;
    }));
}

}  // namespace calvora
