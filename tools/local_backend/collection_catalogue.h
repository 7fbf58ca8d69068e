#pragma once

// The collection paths that the generic handlers serve: plain resources of the client's
// endpoint catalogue. A name outside these tables never reaches the store.
#include <QString>

#include <vector>

namespace calvora::local_backend {

// A resource below a parent record, e.g. "/projects/{id}/phases". Its records live in the
// child collection ("phases") with the parent's id under parentKey ("project_id"), so the
// flat path "/phases/{id}" reaches the same record. Below "/companies/{id}" the parent is
// the caller's company itself and parentKey is empty.
struct NestedCollection {
    QString parent;
    QString child;
    QString parentKey;
};

const std::vector<QString>& topLevelCollections();
const std::vector<NestedCollection>& nestedCollections();

// Collection names from outside must match this before anything else looks at them.
bool isValidCollectionName(const QString& name);
// Field names used in filters and sorting ("client_id", "createdAt").
bool isValidFieldName(const QString& name);

}  // namespace calvora::local_backend
