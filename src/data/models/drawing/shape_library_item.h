#pragma once

// The company's library of reusable pieces: folders (a tree through parentId) and items,
// each carrying the saved pieces as one JSON object that these records never interpret.
#include "core/json/record.h"

#include <QString>

#include <optional>

namespace calvora {

struct ShapeLibraryFolder {
    QString id;
    QString companyId;
    std::optional<QString> parentId;  // none at the top level
    QString name;
    qint64 sortOrder = 0;
    qint64 itemsCount = 0;  // as the backend counts them
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;

    static ShapeLibraryFolder fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(ShapeLibraryFolder);
    static constexpr std::string_view recordName = "ShapeLibraryFolder";
    static constexpr auto fields() {
        using F = ShapeLibraryFolder;
        return std::tuple{
            field("id", &F::id).required(),     field("company_id", &F::companyId).required(),
            field("parent_id", &F::parentId),   field("name", &F::name).required(),
            field("sort_order", &F::sortOrder), field("items_count", &F::itemsCount),
            field("created_at", &F::createdAt), field("updated_at", &F::updatedAt),
        };
    }
};

// The creating user as the backend embeds it in an item.
struct ShapeLibraryItemCreator {
    qint64 id = 0;
    QString name;

    static ShapeLibraryItemCreator fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(ShapeLibraryItemCreator);
    static constexpr std::string_view recordName = "ShapeLibraryItemCreator";
    static constexpr auto fields() {
        return std::tuple{
            field("id", &ShapeLibraryItemCreator::id).required(),
            field("name", &ShapeLibraryItemCreator::name).required(),
        };
    }
};

struct ShapeLibraryItem {
    QString id;
    QString companyId;
    std::optional<QString> folderId;  // none outside any folder
    QString name;
    std::optional<QString> description;
    std::optional<QString> thumbnailUrl;
    SharedJson data;  // a JSON object, or null when absent
    std::optional<qint64> createdBy;
    qint64 sortOrder = 0;
    std::optional<ShapeLibraryItemCreator> creator;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;

    static ShapeLibraryItem fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(ShapeLibraryItem);
    static constexpr std::string_view recordName = "ShapeLibraryItem";
    static constexpr auto fields() {
        using I = ShapeLibraryItem;
        return std::tuple{
            field("id", &I::id).required(),        field("company_id", &I::companyId).required(),
            field("folder_id", &I::folderId),      field("name", &I::name).required(),
            field("description", &I::description), field("thumbnail_url", &I::thumbnailUrl),
            field("data", &I::data, strictObject), field("created_by", &I::createdBy),
            field("sort_order", &I::sortOrder),    field("creator", &I::creator),
            field("created_at", &I::createdAt),    field("updated_at", &I::updatedAt),
        };
    }
};

}  // namespace calvora
