#include "data/datasources/user_preferences/user_preferences_data_source.h"

#include <functional>
#include <utility>

namespace calvora {

UserPreferencesDataSource::UserPreferencesDataSource(std::shared_ptr<ApiClient> api) : api_(std::move(api)) {
}

QCoro::Task<QList<StoredWorkspaceTab>> UserPreferencesDataSource::getWorkspaceTabs() const {
    using Reading = std::function<QCoro::Task<QList<StoredWorkspaceTab>>()>;
    return apiCall(Reading([this]() -> QCoro::Task<QList<StoredWorkspaceTab>> {
        QCoro::Task<Response> reading = api_->get(kWorkspaceTabsPath);
        const Response reply = co_await reading;
        co_return storedWorkspaceTabsFromJson(objectPayload(reply.data, std::nullopt));
    }));
}

QCoro::Task<> UserPreferencesDataSource::updateWorkspaceTabs(QList<StoredWorkspaceTab> tabs) const {
    using Writing = std::function<QCoro::Task<>()>;
    return apiCall(Writing([this, tabs = std::move(tabs)]() -> QCoro::Task<> {
        const Json body = storedWorkspaceTabsToJson(tabs);
        QCoro::Task<Response> writing = api_->put(kWorkspaceTabsPath, body);
        co_await writing;
    }));
}

}  // namespace calvora
