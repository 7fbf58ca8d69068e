// Generic list/create/show/update/delete for the plain collections of the catalogue,
// every record scoped to the caller's company.
#include "local_backend/collection_catalogue.h"
#include "local_backend/field_rules.h"
#include "local_backend/handler_modules.h"
#include "local_backend/handler_registry.h"
#include "local_backend/record_store.h"

namespace calvora::local_backend {

namespace {

// Where a request's records are: the collection, and for a nested path the parent's key.
struct CollectionScope {
    QString collection;
    QString parentKey;    // empty for top-level paths and below the company
    qint64 parentId = 0;  // set when parentKey is
};

CollectionScope topLevelScope(const QString& collection) {
    return {collection, QString(), 0};
}

CollectionScope nestedScope(RouteContext& context, const NestedCollection& nested) {
    const qint64 parentId = context.idParam(QStringLiteral("parentId"));
    if (nested.parentKey.isEmpty()) {
        // Below "/companies/{id}": only the caller's own company.
        if (parentId != context.caller.companyId)
            throw BackendError::notFound();
        return {nested.child, QString(), 0};
    }
    if (!context.services.records->find(nested.parent, context.caller.companyId, parentId)) {
        throw BackendError::notFound();
    }
    return {nested.child, nested.parentKey, parentId};
}

bool recordInScope(const Json& record, const CollectionScope& scope) {
    if (scope.parentKey.isEmpty())
        return true;
    const auto it = record.find(toStd(scope.parentKey));
    return it != record.end() && it->is_number_integer() && it->get<qint64>() == scope.parentId;
}

Json scopedRecord(RouteContext& context, const CollectionScope& scope) {
    const qint64 id = context.idParam(QStringLiteral("id"));
    auto record = context.services.records->find(scope.collection, context.caller.companyId, id);
    if (!record || !recordInScope(*record, scope))
        throw BackendError::notFound();
    return *record;
}

BackendReply collectionListRecords(RouteContext& context, const CollectionScope& scope) {
    RecordListQuery query = RecordListQuery::fromRequest(context.request);
    if (!scope.parentKey.isEmpty())
        query.filters.append({scope.parentKey, QString::number(scope.parentId)});
    const RecordPage page = context.services.records->list(scope.collection, context.caller.companyId, query);
    return BackendReply::jsonText(200, page.serialize());
}

BackendReply collectionCreateRecord(RouteContext& context, const CollectionScope& scope) {
    Json fields = withUploadedFiles(context, RecordStore::storableFields(context.request.bodyObject()));
    if (!scope.parentKey.isEmpty())
        fields[toStd(scope.parentKey)] = scope.parentId;
    return BackendReply::record(context.services.records->insert(scope.collection, context.caller.companyId, fields),
                                201);
}

BackendReply collectionShowRecord(RouteContext& context, const CollectionScope& scope) {
    return BackendReply::record(scopedRecord(context, scope));
}

BackendReply collectionUpdateRecord(RouteContext& context, const CollectionScope& scope) {
    const Json existing = scopedRecord(context, scope);
    Json changes = withUploadedFiles(context, RecordStore::storableFields(context.request.bodyObject()));
    if (!scope.parentKey.isEmpty())
        changes[toStd(scope.parentKey)] = scope.parentId;
    const auto updated = context.services.records->update(scope.collection, context.caller.companyId,
                                                          existing["id"].get<qint64>(), changes);
    if (!updated)
        throw BackendError::notFound();
    return BackendReply::record(*updated);
}

BackendReply collectionDeleteRecord(RouteContext& context, const CollectionScope& scope) {
    const Json existing = scopedRecord(context, scope);
    context.services.records->remove(scope.collection, context.caller.companyId, existing["id"].get<qint64>());
    return BackendReply::success(QStringLiteral("Deleted."));
}

using ScopedAction = BackendReply (*)(RouteContext&, const CollectionScope&);

void addCollectionRoutes(HandlerRegistry& registry, const QString& base,
                         const std::function<CollectionScope(RouteContext&)>& scope) {
    const auto bind = [scope](ScopedAction action) {
        return [scope, action](RouteContext& context) { return action(context, scope(context)); };
    };
    const QString item = base + QStringLiteral("/{id}");
    registry.add(HttpMethod::Get, base, Access::Company, bind(collectionListRecords));
    registry.add(HttpMethod::Post, base, Access::Company, bind(collectionCreateRecord));
    registry.add(HttpMethod::Get, item, Access::Company, bind(collectionShowRecord));
    registry.add(HttpMethod::Put, item, Access::Company, bind(collectionUpdateRecord));
    registry.add(HttpMethod::Patch, item, Access::Company, bind(collectionUpdateRecord));
    registry.add(HttpMethod::Delete, item, Access::Company, bind(collectionDeleteRecord));
}

}  // namespace

void registerCollectionHandlers(HandlerRegistry& registry) {
    for (const QString& collection : topLevelCollections()) {
        if (!isValidCollectionName(collection))
            continue;
        addCollectionRoutes(registry, QStringLiteral("/") + collection,
                            [collection](RouteContext&) { return topLevelScope(collection); });
    }
    for (const NestedCollection& nested : nestedCollections()) {
        if (!isValidCollectionName(nested.parent) || !isValidCollectionName(nested.child))
            continue;
        addCollectionRoutes(registry, QStringLiteral("/%1/{parentId}/%2").arg(nested.parent, nested.child),
                            [nested](RouteContext& context) { return nestedScope(context, nested); });
    }
}

}  // namespace calvora::local_backend
