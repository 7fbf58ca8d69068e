#include "data/repositories/settings/settings_repository.h"

#include "core/async/detach.h"
#include "core/errors/app_exception.h"
#include "core/json/record.h"

#include <exception>

namespace calvora {

namespace {

// The family's failure rule: an AppException passes; anything else is wrapped with the
// operation's prefix and the failure's own text, without a status.
[[noreturn]] void rethrowWithPrefix(const std::exception_ptr& failure, const char* prefix) {
    try {
        std::rethrow_exception(failure);
    } catch (const AppException&) {
        throw;
    } catch (const NetworkException& error) {
        throw AppException(QString::fromLatin1(prefix) + error.message());
    } catch (...) {
        throw AppException(QString::fromLatin1(prefix) + QString::fromStdString(describeError(failure)));
    }
}

// A reply's "data" as an object: absent (or null) gives {}, another kind is a failure.
Json objectData(const Json& body) {
    if (!body.is_object()) {
        throw std::runtime_error("the reply is not a JSON object");
    }
    const auto it = body.find("data");
    if (it == body.end() || it->is_null()) {
        return Json::object();
    }
    if (!it->is_object()) {
        throw std::runtime_error("the reply's data is not a JSON object");
    }
    return *it;
}

// A reply's "data" where a record is read: it must be an object.
Json recordData(const Json& body) {
    if (!body.is_object()) {
        throw std::runtime_error("the reply is not a JSON object");
    }
    const auto it = body.find("data");
    if (it == body.end() || !it->is_object()) {
        throw std::runtime_error("the reply's data is not a JSON object");
    }
    return *it;
}

bool isNotFound(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const NetworkException& error) {
        return error.statusCode() == 404;
    } catch (...) {
        return false;
    }
}

}  // namespace

SettingsRepository::SettingsRepository(std::shared_ptr<HttpClient> client) : client_(std::move(client)) {
}

QString SettingsRepository::sectionPath(const QString& companyId, const QString& section) {
    return QStringLiteral("/companies/") + companyId + QStringLiteral("/settings/") + section;
}

QCoro::Task<Json> SettingsRepository::getOnboardingSettings(QString companyId) const {
    std::exception_ptr failure;
    try {
        QCoro::Task<Response> reading = client_->get(sectionPath(companyId, QStringLiteral("onboarding")));
        const Response reply = co_await reading;
        Json data = objectData(reply.data);
        co_return data;
    } catch (...) {
        failure = std::current_exception();
    }
    rethrowWithPrefix(failure, "Failed to load onboarding settings: ");
}

QCoro::Task<> SettingsRepository::saveFeatureInterests(QString companyId, QStringList keys) const {
    std::exception_ptr failure;
    try {
        Json list = Json::array();
        for (const QString& key : keys) {
            list.push_back(key.toStdString());
        }
        RequestArgs args;
        args.data = RequestData(Json{{"feature_interests", std::move(list)}});
        QCoro::Task<Response> saving =
            client_->put(sectionPath(companyId, QStringLiteral("onboarding")), std::move(args));
        co_await saving;
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    rethrowWithPrefix(failure, "Failed to save feature interests: ");
}

QCoro::Task<> SettingsRepository::dismissSetupChecklist(QString companyId) const {
    std::exception_ptr failure;
    try {
        RequestArgs args;
        args.data = RequestData(Json{{"setup_checklist_dismissed", true}});
        QCoro::Task<Response> saving =
            client_->put(sectionPath(companyId, QStringLiteral("onboarding")), std::move(args));
        co_await saving;
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    rethrowWithPrefix(failure, "Failed to dismiss setup checklist: ");
}

Json SettingsRepository::repairJobWorkflowData(Json data) {
    static constexpr const char* mapKeys[] = {
        "checklist_templates",   "checklist_category_stages", "checklist_category_icons", "checklist_category_colors",
        "checklist_item_styles", "auto_schedule_rules",       "checklist_settings"};
    if (!data.is_object()) {
        return data;
    }
    for (const char* key : mapKeys) {
        const auto it = data.find(key);
        if (it != data.end() && it->is_array()) {
            *it = Json::object();
        }
    }
    return data;
}

QCoro::Task<JobWorkflowSettings> SettingsRepository::getJobWorkflowSettings(QString companyId) const {
    std::exception_ptr failure;
    try {
        QCoro::Task<Response> reading = client_->get(sectionPath(companyId, QStringLiteral("job-workflow")));
        const Response reply = co_await reading;
        const Json* data = nullptr;
        if (reply.data.is_object()) {
            if (const auto it = reply.data.find("data"); it != reply.data.end() && it->is_object()) {
                data = &*it;
            }
        }
        JobWorkflowSettings settings =
            data ? readRecord<JobWorkflowSettings>(repairJobWorkflowData(*data)) : JobWorkflowSettings::defaults();
        co_return settings;
    } catch (...) {
        failure = std::current_exception();
    }
    rethrowWithPrefix(failure, "Failed to load job workflow settings: ");
}

QCoro::Task<JobWorkflowSettings> SettingsRepository::updateJobWorkflowSettings(QString companyId,
                                                                               JobWorkflowSettings settings) const {
    std::exception_ptr failure;
    try {
        RequestArgs args;
        args.data = RequestData(writeRecord(settings));
        QCoro::Task<Response> saving =
            client_->put(sectionPath(companyId, QStringLiteral("job-workflow")), std::move(args));
        co_await saving;
        JobWorkflowSettings sent = settings;
        co_return sent;
    } catch (...) {
        failure = std::current_exception();
    }
    rethrowWithPrefix(failure, "Failed to update job workflow settings: ");
}

QCoro::Task<CrmWorkflowSettings> SettingsRepository::getCrmWorkflowSettings(QString companyId) const {
    std::exception_ptr failure;
    try {
        QCoro::Task<Response> reading = client_->get(sectionPath(companyId, QStringLiteral("crm-workflow")));
        const Response reply = co_await reading;
        CrmWorkflowSettings settings = readRecord<CrmWorkflowSettings>(recordData(reply.data));
        co_return settings;
    } catch (...) {
        failure = std::current_exception();
    }
    // The backend answers 404 for a company that never stored the section.
    if (isNotFound(failure)) {
        co_return CrmWorkflowSettings::defaults();
    }
    rethrowWithPrefix(failure, "Failed to load CRM workflow settings: ");
}

QCoro::Task<> SettingsRepository::updateCrmWorkflowSettings(QString companyId, CrmWorkflowSettings settings) const {
    std::exception_ptr failure;
    try {
        RequestArgs args;
        args.data = RequestData(writeRecord(settings));
        QCoro::Task<Response> saving =
            client_->put(sectionPath(companyId, QStringLiteral("crm-workflow")), std::move(args));
        co_await saving;
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    rethrowWithPrefix(failure, "Failed to update CRM workflow settings: ");
}

}  // namespace calvora
