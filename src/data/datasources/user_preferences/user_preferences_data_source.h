#pragma once

// The signed-in user's own preferences on the server ("/me/preferences/..."). They follow
// the user from one machine to the next, whatever company is chosen. Every call runs
// through BaseDataSource::apiCall, so transport failures come as the error family.
#include "core/network/api_client.h"
#include "core/network/backend_http_client.h"
#include "core/state/providers.h"
#include "data/datasources/base_data_source.h"
#include "data/datasources/user_preferences/workspace_tab_preference.h"

#include <QList>
#include <QString>

#include <memory>

namespace calvora {

class UserPreferencesDataSource : public BaseDataSource {
public:
    static inline const QString kWorkspaceTabsPath = QStringLiteral("/me/preferences/workspace-tabs");

    explicit UserPreferencesDataSource(std::shared_ptr<ApiClient> api);

    // GET: the stored tab list in order (see storedWorkspaceTabsFromJson), read from the
    // reply's "data" object when the reply has "success", else from the reply itself; no
    // "tabs" is an empty list. A reply that is not an object is a JsonReadError.
    QCoro::Task<QList<StoredWorkspaceTab>> getWorkspaceTabs() const;
    // PUT {"tabs": [{"route", "label" or null}, ...]} in list order; the reply is not read.
    QCoro::Task<> updateWorkspaceTabs(QList<StoredWorkspaceTab> tabs) const;

private:
    std::shared_ptr<ApiClient> api_;
};

inline const Provider<std::shared_ptr<UserPreferencesDataSource>> userPreferencesDataSourceProvider{
    "userPreferencesDataSourceProvider",
    [](Ref ref) { return std::make_shared<UserPreferencesDataSource>(ref.watch(apiClientProvider)); }};

}  // namespace calvora
