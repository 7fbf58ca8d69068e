#include "core/utils/material_category_mapper.h"

#include <QHash>

namespace calvora {

namespace {

const QHash<QString, QString>& materialCategoryTable() {
    static const QHash<QString, QString> table = {
        {QStringLiteral("quartz"), QStringLiteral("quartz")},
        {QStringLiteral("granite"), QStringLiteral("granite")},
        {QStringLiteral("natural stone"), QStringLiteral("granite")},
        {QStringLiteral("marble"), QStringLiteral("marble")},
        {QStringLiteral("quartzite"), QStringLiteral("quartzite")},
        {QStringLiteral("porcelain"), QStringLiteral("porcelain")},
        {QStringLiteral("solidsurface"), QStringLiteral("solid_surface")},
        {QStringLiteral("solid surface"), QStringLiteral("solid_surface")},
        {QStringLiteral("ultracompact"), QStringLiteral("ultra_compact")},
        {QStringLiteral("ultra compact"), QStringLiteral("ultra_compact")},
        {QStringLiteral("soapstone"), QStringLiteral("soapstone")},
        {QStringLiteral("limestone"), QStringLiteral("limestone")},
        {QStringLiteral("travertine"), QStringLiteral("travertine")},
        {QStringLiteral("slate"), QStringLiteral("slate")},
        {QStringLiteral("onyx"), QStringLiteral("onyx")},
        {QStringLiteral("other"), QStringLiteral("other")},
    };
    return table;
}

}  // namespace

bool isKnownMaterialCategoryTypeName(const QString& typeName) {
    return materialCategoryTable().contains(typeName.trimmed().toLower());
}

QString materialCategoryValueForTypeName(const QString& typeName) {
    return materialCategoryTable().value(typeName.trimmed().toLower(), QStringLiteral("other"));
}

}  // namespace calvora
