// The company's onboarding settings section (the feature interests picked in the onboarding
// tour and the set-up checklist's state) and the storage upload the profile picture goes
// through.
#include "local_backend/company_settings_sections.h"
#include "local_backend/handler_modules.h"
#include "local_backend/handler_registry.h"
#include "local_backend/record_store.h"

#include <QRegularExpression>

namespace calvora::local_backend {

namespace {

// One record per company in this collection; the generic collection routes do not list it.
const QString kOnboardingSettings = QStringLiteral("settings_onboarding");

// The section as the client reads it: the stored keys without the record's own.
Json onboardingSection(const std::optional<Json>& stored) {
    Json section = Json::object();
    if (!stored || !stored->is_object())
        return section;
    for (auto it = stored->begin(); it != stored->end(); ++it) {
        if (it.key() == "id" || it.key() == "created_at" || it.key() == "updated_at" || it.key() == "company_id")
            continue;
        section[it.key()] = it.value();
    }
    return section;
}

void requireTextList(const Json& value, const char* key) {
    if (!value.is_array())
        throw BackendError::invalidField(QString::fromLatin1(key), QStringLiteral("Must be a list of texts."));
    for (const Json& item : value) {
        if (!item.is_string() || item.get<std::string>().empty()) {
            throw BackendError::invalidField(QString::fromLatin1(key), QStringLiteral("Must be a list of texts."));
        }
    }
}

BackendReply onboardingSettingsShow(RouteContext& context) {
    const qint64 companyId = settingsSectionCompanyId(context, false);
    const std::optional<qint64> id = settingsSectionRecordId(context, kOnboardingSettings, companyId);
    std::optional<Json> stored;
    if (id)
        stored = context.services.records->find(kOnboardingSettings, companyId, *id);
    return BackendReply::record(onboardingSection(stored));
}

BackendReply onboardingSettingsUpdate(RouteContext& context) {
    const qint64 companyId = settingsSectionCompanyId(context, true);
    const Json body = context.request.bodyObject();
    Json changes = Json::object();
    if (const auto it = body.find("feature_interests"); it != body.end()) {
        requireTextList(*it, "feature_interests");
        changes["feature_interests"] = *it;
    }
    if (const auto it = body.find("setup_checklist_dismissed"); it != body.end()) {
        if (!it->is_boolean()) {
            throw BackendError::invalidField(QStringLiteral("setup_checklist_dismissed"),
                                             QStringLiteral("Must be true or false."));
        }
        changes["setup_checklist_dismissed"] = *it;
    }
    if (const auto it = body.find("setup_checklist_dismissed_items"); it != body.end()) {
        requireTextList(*it, "setup_checklist_dismissed_items");
        changes["setup_checklist_dismissed_items"] = *it;
    }
    const std::optional<qint64> id = settingsSectionRecordId(context, kOnboardingSettings, companyId);
    std::optional<Json> stored;
    if (id) {
        stored = context.services.records->update(kOnboardingSettings, companyId, *id, changes);
    } else {
        stored = context.services.records->insert(kOnboardingSettings, companyId, changes);
    }
    return BackendReply::record(onboardingSection(stored));
}

// A file stored beside the database; "folder" names where the client files it (letters,
// digits, "_" and "-" only, as it becomes part of the stored path's name).
BackendReply storageUpload(RouteContext& context) {
    const Json body = context.request.body.is_object() ? context.request.body : Json::object();
    QString folder = QStringLiteral("uploads");
    if (const auto it = body.find("folder"); it != body.end() && it->is_string()) {
        folder = QString::fromStdString(it->get<std::string>());
    }
    static const QRegularExpression safeFolder(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    if (!safeFolder.match(folder).hasMatch()) {
        throw BackendError::invalidField(QStringLiteral("folder"), QStringLiteral("The folder name is not valid."));
    }
    for (const UploadedFile& file : context.request.files) {
        if (file.fieldName != QLatin1String("file"))
            continue;
        if (file.content.isEmpty())
            throw BackendError::invalidField(QStringLiteral("file"), QStringLiteral("The file is empty."));
        const Json info = context.storeUpload(file);
        const QString url = QString::fromStdString(info["url"].get<std::string>());
        const QString path = folder + u'/' + url.section(u'/', -1);
        return BackendReply::record(Json{{"url", info["url"]}, {"path", path.toStdString()}});
    }
    throw BackendError::invalidField(QStringLiteral("file"), QStringLiteral("A file is required."));
}

}  // namespace

void registerOnboardingHandlers(HandlerRegistry& registry) {
    const QString section = QStringLiteral("/companies/{companyId}/settings/onboarding");
    registry.add(HttpMethod::Get, section, Access::SignedIn, onboardingSettingsShow);
    registry.add(HttpMethod::Put, section, Access::SignedIn, onboardingSettingsUpdate);
    registry.add(HttpMethod::Post, QStringLiteral("/storage/upload"), Access::SignedIn, storageUpload);
}

}  // namespace calvora::local_backend
