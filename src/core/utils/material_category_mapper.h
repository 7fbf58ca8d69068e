#pragma once

#include <QString>

namespace calvora {

// Whether a material type's name (trimmed, any case) is one of the catalogue categories.
bool isKnownMaterialCategoryTypeName(const QString& typeName);

// The category the backend stores for a brand created under a material type of this
// name; "other" for an empty or unknown name.
QString materialCategoryValueForTypeName(const QString& typeName);

}  // namespace calvora
