#include "data/datasources/company/department_datasource.h"

#include "core/constants/api_constants.h"
#include "core/errors/app_exception.h"
#include "core/json/record.h"

#include <utility>

namespace calvora {

namespace {

Json departmentTexts(const std::optional<QList<QString>>& values) {
    Json list = Json::array();
    for (const QString& value : values.value_or(QList<QString>())) {
        list.push_back(value.toStdString());
    }
    return list;
}

Json optionalFlag(const std::optional<bool>& value) {
    return value ? Json(*value) : Json();
}

// The reply's "data", which must be of the kind asked for.
const Json& departmentReplyData(const Json& body, bool list) {
    if (body.is_object()) {
        const auto data = body.find("data");
        if (data != body.end() && (list ? data->is_array() : data->is_object())) {
            return *data;
        }
    }
    throw AppException(list ? QStringLiteral("Invalid departments response format")
                            : QStringLiteral("Invalid department response format"));
}

}  // namespace

DepartmentDatasource::DepartmentDatasource(std::shared_ptr<ApiClient> api) : api_(std::move(api)) {
}

Json DepartmentDatasource::createBody(const DepartmentInput& department) {
    Json body = Json::object();
    body["name"] = department.name.toStdString();
    if (department.description) {
        body["description"] = department.description->toStdString();
    }
    body["color"] = department.color.toStdString();
    if (department.activityTypes) {
        body["activity_types"] = departmentTexts(department.activityTypes);
    }
    if (department.memberIds) {
        body["member_ids"] = departmentTexts(department.memberIds);
    }
    if (department.roleIds) {
        body["role_ids"] = departmentTexts(department.roleIds);
    }
    body["require_clock_photo"] = optionalFlag(department.requireClockPhoto);
    body["require_clock_justification"] = optionalFlag(department.requireClockJustification);
    if (department.showInFilters) {
        body["show_in_filters"] = *department.showInFilters;
    }
    return body;
}

Json DepartmentDatasource::updateBody(const DepartmentInput& department) {
    Json body = Json::object();
    body["name"] = department.name.toStdString();
    if (department.description) {
        body["description"] = department.description->toStdString();
    }
    body["color"] = department.color.toStdString();
    body["activity_types"] = departmentTexts(department.activityTypes);
    body["member_ids"] = departmentTexts(department.memberIds);
    body["role_ids"] = departmentTexts(department.roleIds);
    body["require_clock_photo"] = optionalFlag(department.requireClockPhoto);
    body["require_clock_justification"] = optionalFlag(department.requireClockJustification);
    body["show_in_filters"] = optionalFlag(department.showInFilters);
    return body;
}

QCoro::Task<QList<Department>> DepartmentDatasource::getDepartments() const {
    return apiCall(Request<QList<Department>>([this]() -> QCoro::Task<QList<Department>> {
        QCoro::Task<Response> reading = api_->get(QStringLiteral("/departments"));
        const Response reply = co_await reading;
        QList<Department> departments;
        for (const Json& item : departmentReplyData(reply.data, true)) {
            departments.append(readRecord<Department>(item));
        }
        co_return departments;
    }));
}

QCoro::Task<QList<Json>> DepartmentDatasource::getCompanyRoles(QString companyId) const {
    return apiCall(Request<QList<Json>>([this, companyId]() -> QCoro::Task<QList<Json>> {
        QCoro::Task<Response> reading = api_->get(ApiConstants::companyRoles(companyId));
        const Response reply = co_await reading;
        QList<Json> roles;
        for (const Json& item : departmentReplyData(reply.data, true)) {
            if (!item.is_object()) {
                throw AppException(QStringLiteral("Invalid roles response format"));
            }
            roles.append(item);
        }
        co_return roles;
    }));
}

QCoro::Task<Department> DepartmentDatasource::createDepartment(DepartmentInput department) const {
    return apiCall(Request<Department>([this, department]() -> QCoro::Task<Department> {
        QCoro::Task<Response> posting = api_->post(QStringLiteral("/departments"), createBody(department));
        const Response reply = co_await posting;
        co_return readRecord<Department>(departmentReplyData(reply.data, false));
    }));
}

QCoro::Task<Department> DepartmentDatasource::updateDepartment(QString departmentId, DepartmentInput department) const {
    return apiCall(Request<Department>([this, departmentId, department]() -> QCoro::Task<Department> {
        QCoro::Task<Response> writing = api_->put(ApiConstants::departmentById(departmentId), updateBody(department));
        const Response reply = co_await writing;
        co_return readRecord<Department>(departmentReplyData(reply.data, false));
    }));
}

QCoro::Task<> DepartmentDatasource::deleteDepartment(QString departmentId) const {
    return apiCall(Request<>([this, departmentId]() -> QCoro::Task<> {
        QCoro::Task<Response> removing = api_->deleteResource(ApiConstants::departmentById(departmentId));
        co_await removing;
    }));
}

}  // namespace calvora
