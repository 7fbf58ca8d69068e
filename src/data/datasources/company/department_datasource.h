#pragma once

// The company's departments (groups of members with a colour, the activity types they
// handle, their roles and their time-clock rules) and the company's roles for the
// department form. Every call runs through BaseDataSource::apiCall.
#include "core/json/json.h"
#include "core/network/api_client.h"
#include "core/network/backend_http_client.h"
#include "core/state/providers.h"
#include "data/datasources/base_data_source.h"
#include "data/models/company/department.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace calvora {

// A department as the form sends it. On create, a list left empty (none) is not sent and
// the two clock rules are sent as null when not given; an update sends every key but
// "description" always.
struct DepartmentInput {
    QString name;
    QString color;
    std::optional<QString> description{};
    std::optional<QList<QString>> activityTypes{};
    std::optional<QList<QString>> memberIds{};
    std::optional<QList<QString>> roleIds{};
    std::optional<bool> requireClockPhoto{};
    std::optional<bool> requireClockJustification{};
    std::optional<bool> showInFilters{};
};

class DepartmentDatasource : public BaseDataSource {
public:
    explicit DepartmentDatasource(std::shared_ptr<ApiClient> api);

    // GET "/departments": the reply's "data" list.
    QCoro::Task<QList<Department>> getDepartments() const;
    // GET "/companies/{id}/roles": the reply's "data" list, each as a JSON object.
    QCoro::Task<QList<Json>> getCompanyRoles(QString companyId) const;
    QCoro::Task<Department> createDepartment(DepartmentInput department) const;
    QCoro::Task<Department> updateDepartment(QString departmentId, DepartmentInput department) const;
    QCoro::Task<> deleteDepartment(QString departmentId) const;

    static Json createBody(const DepartmentInput& department);
    static Json updateBody(const DepartmentInput& department);

private:
    template <typename T = void>
    using Request = std::function<QCoro::Task<T>()>;

    std::shared_ptr<ApiClient> api_;
};

inline const Provider<std::shared_ptr<DepartmentDatasource>> departmentDatasourceProvider{
    "departmentDatasourceProvider",
    [](Ref ref) { return std::make_shared<DepartmentDatasource>(ref.watch(apiClientProvider)); }};

}  // namespace calvora
