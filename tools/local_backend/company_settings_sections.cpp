#include "local_backend/company_settings_sections.h"

#include "local_backend/account_store.h"
#include "local_backend/backend_database.h"

#include <QSqlQuery>

namespace calvora::local_backend {

qint64 settingsSectionCompanyId(RouteContext& context, bool changing) {
    const qint64 companyId = context.idParam(QStringLiteral("companyId"));
    const auto role = context.services.accounts->roleIn(context.caller.userId, companyId);
    if (!role)
        throw BackendError::notFound();
    if (changing && *role != QLatin1String("owner") && *role != QLatin1String("admin")) {
        throw BackendError::forbidden(
            QStringLiteral("Only the owner or an administrator may change the company's settings."),
            QStringLiteral("permission_denied"));
    }
    return companyId;
}

std::optional<qint64> settingsSectionRecordId(RouteContext& context, const QString& collection, qint64 companyId) {
    QSqlQuery row = context.services.db->exec(
        QStringLiteral("SELECT id FROM records WHERE collection = ? AND company_id = ? ORDER BY id LIMIT 1"),
        {collection, companyId});
    if (!row.next())
        return std::nullopt;
    return row.value(0).toLongLong();
}

}  // namespace calvora::local_backend
