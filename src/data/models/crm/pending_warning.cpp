#include "data/models/crm/pending_warning.h"

#include "data/models/company/object_reader.h"

#include <QStringList>

namespace calvora {

namespace {

bool pendingFilled(const std::optional<QString>& text) {
    return text && !text->isEmpty();
}

std::optional<QString> pendingJoined(std::initializer_list<const std::optional<QString>*> parts) {
    QStringList filled;
    for (const auto* part : parts) {
        if (pendingFilled(*part))
            filled.append(**part);
    }
    if (filled.isEmpty())
        return std::nullopt;
    return filled.join(QStringLiteral(", "));
}

template <class T>
std::optional<T> pendingNested(const ObjectReader& in, std::string_view key) {
    const Json* object = in.objectOrNull(key);
    if (!object)
        return std::nullopt;
    return ObjectReader::guarded(key, [&] { return T::fromJson(*object); });
}

}  // namespace

StageWarning StageWarning::fromJson(const Json& json) {
    const ObjectReader in(json);
    StageWarning warning;
    warning.type = in.get<QString>("type", QString());
    warning.label = in.get<QString>("label", QString());
    warning.met = in.get<bool>("met", false);
    warning.action = in.optional<QString>("action");
    warning.stageName = in.optional<QString>("stage_name");
    warning.reqKey = in.optional<QString>("req_key");
    warning.skipMode = in.optional<QString>("skip_mode");
    warning.skipped = in.get<bool>("skipped", false);
    in.check<QString>("skip_reason");
    return warning;
}

ActionResult ActionResult::fromJson(const Json& json) {
    const ObjectReader in(json);
    ActionResult result;
    result.type = in.get<QString>("type", result.type);
    result.status = in.get<QString>("status", result.status);
    result.message = in.get<QString>("message", QString());
    return result;
}

PendingActionDates PendingActionDates::fromJson(const Json& json) {
    const ObjectReader in(json);
    PendingActionDates dates;
    dates.createdAt = in.lenientTime("created_at");
    dates.stageChangedAt = in.lenientTime("stage_changed_at");
    dates.scheduledInstallationAt = in.lenientTime("scheduled_installation_at");
    return dates;
}

PendingActionContact PendingActionContact::fromJson(const Json& json) {
    const ObjectReader in(json);
    PendingActionContact contact;
    contact.email = in.optional<QString>("email");
    contact.phone = in.optional<QString>("phone");
    contact.cell = in.optional<QString>("cell");
    contact.address = in.optional<QString>("address");
    contact.city = in.optional<QString>("city");
    contact.state = in.optional<QString>("state");
    contact.zipCode = in.optional<QString>("zip_code");
    return contact;
}

std::optional<QString> PendingActionContact::bestPhone() const {
    if (pendingFilled(phone))
        return phone;
    if (pendingFilled(cell))
        return cell;
    return std::nullopt;
}

bool PendingActionContact::hasContact() const {
    return pendingFilled(email) || bestPhone().has_value();
}

std::optional<QString> PendingActionContact::oneLineAddress() const {
    return pendingJoined({&address, &city, &state, &zipCode});
}

PendingActionAddress PendingActionAddress::fromJson(const Json& json) {
    const ObjectReader in(json);
    PendingActionAddress address;
    address.address = in.optional<QString>("address");
    address.city = in.optional<QString>("city");
    address.state = in.optional<QString>("state");
    address.zipCode = in.optional<QString>("zip_code");
    address.formatted = in.optional<QString>("formatted");
    address.contactName = in.optional<QString>("contact_name");
    address.contactPhone = in.optional<QString>("contact_phone");
    return address;
}

std::optional<QString> PendingActionAddress::oneLine() const {
    if (pendingFilled(formatted))
        return formatted;
    return pendingJoined({&address, &city, &state, &zipCode});
}

bool PendingActionAddress::hasAddress() const {
    return pendingFilled(formatted) || pendingFilled(address) || pendingFilled(city);
}

ProjectPendingWarning ProjectPendingWarning::fromJson(const Json& json) {
    const ObjectReader in(json);
    ProjectPendingWarning warning;
    warning.projectId = in.required<QString>("project_id");
    warning.projectName = in.get<QString>("project_name", QString());
    warning.clientName = in.optional<QString>("client_name");
    warning.stageName = in.optional<QString>("stage_name");
    warning.stageColor = in.optional<QString>("stage_color");
    if (const Json* warnings = in.find("warnings"))
        warning.warnings =
            ObjectReader::guarded("warnings", [&] { return listOf(&StageWarning::fromJson)(*warnings); });
    warning.address = pendingNested<PendingActionAddress>(in, "address");
    warning.clientContact = pendingNested<PendingActionContact>(in, "client_contact");
    warning.dates = pendingNested<PendingActionDates>(in, "dates");
    return warning;
}

std::optional<QString> ProjectPendingWarning::bestAddressLine() const {
    if (address && address->hasAddress())
        return address->oneLine();
    if (clientContact)
        return clientContact->oneLineAddress();
    return std::nullopt;
}

}  // namespace calvora
