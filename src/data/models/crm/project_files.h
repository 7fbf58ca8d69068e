#pragma once

// Stored files of a project (or of a client, account, supplier, activity or piece) in their
// tree of folders.
#include "core/json/record.h"
#include "data/models/company/record_rules.h"
#include "data/models/company/user.h"
#include "data/models/crm/project_enums.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

struct ProjectFile {
    QString id;
    std::optional<QString> projectId;
    std::optional<QString> accountId;
    std::optional<QString> clientId;
    std::optional<QString> folderId;
    std::optional<QString> uploadedBy;  // the uploader's user id
    Boxed<User> uploader;
    QString name;
    QString originalName;
    QString url;
    std::optional<QString> mimeType;
    std::optional<qint64> size;  // bytes
    std::optional<QString> humanSize;
    std::optional<QString> extension;
    ProjectFileType fileType = ProjectFileType::other;
    std::optional<qint64> width;  // pixels
    std::optional<qint64> height;
    std::optional<QString> thumbnailUrl;
    bool isImage = false;
    bool isPreviewable = false;
    bool has3dModel = false;
    std::optional<QString> viewer3dUrl;
    std::optional<QString> notes;
    SharedJson metadata;
    std::optional<QString> category;
    bool clientVisible = false;  // the client sees the file in the portal
    std::optional<DateTime> expiresAt;
    qint64 order = 0;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;

    CALVORA_RECORD_FUNCTIONS(ProjectFile);
    static constexpr std::string_view recordName = "ProjectFile";
    static constexpr auto fields() {
        using R = ProjectFile;
        return std::tuple{
            field("id", &R::id).required(),
            field("project_id", &R::projectId),
            field("account_id", &R::accountId, nullableIdFromJson),
            field("client_id", &R::clientId, nullableIdFromJson),
            field("folder_id", &R::folderId, nullableIdFromJson),
            field("uploaded_by", &R::uploadedBy, nullableIdFromJson),
            field("uploader", &R::uploader),
            field("name", &R::name).required(),
            field("original_name", &R::originalName).required(),
            field("url", &R::url).required(),
            field("mime_type", &R::mimeType),
            field("size", &R::size),
            field("human_size", &R::humanSize),
            field("extension", &R::extension),
            field("file_type", &R::fileType),
            field("width", &R::width),
            field("height", &R::height),
            field("thumbnail_url", &R::thumbnailUrl),
            field("is_image", &R::isImage),
            field("is_previewable", &R::isPreviewable),
            field("has_3d_model", &R::has3dModel),
            field("viewer_3d_url", &R::viewer3dUrl),
            field("notes", &R::notes),
            field("metadata", &R::metadata, objectJson),
            field("category", &R::category),
            field("client_visible", &R::clientVisible),
            field("expires_at", &R::expiresAt),
            field("order", &R::order),
            field("created_at", &R::createdAt),
            field("updated_at", &R::updatedAt),
        };
    }
};

struct ProjectFolder {
    QString id;
    std::optional<QString> projectId;
    std::optional<QString> accountId;
    std::optional<QString> clientId;
    std::optional<QString> parentId;
    QString name;
    std::optional<QString> color;
    qint64 order = 0;
    std::optional<QString> path;
    bool clientVisible = false;
    QList<ProjectFolder> children;  // nested to any depth
    QList<ProjectFile> files;
    std::optional<qint64> filesCount;
    std::optional<qint64> totalFilesCount;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;

    CALVORA_RECORD_FUNCTIONS(ProjectFolder);
    static constexpr std::string_view recordName = "ProjectFolder";
    static constexpr auto fields() {
        using R = ProjectFolder;
        return std::tuple{
            field("id", &R::id).required(),
            field("project_id", &R::projectId),
            field("account_id", &R::accountId, nullableIdFromJson),
            field("client_id", &R::clientId, nullableIdFromJson),
            field("parent_id", &R::parentId, nullableIdFromJson),
            field("name", &R::name).required(),
            field("color", &R::color),
            field("order", &R::order),
            field("path", &R::path),
            field("client_visible", &R::clientVisible),
            field("children", &R::children),
            field("files", &R::files),
            field("files_count", &R::filesCount),
            field("total_files_count", &R::totalFilesCount),
            field("created_at", &R::createdAt),
            field("updated_at", &R::updatedAt),
        };
    }
};

// One owner's files: the top-level folders (each with its subtree), the files outside every
// folder, and two totals.
struct ProjectFilesResponse {
    QList<ProjectFolder> folders;
    QList<ProjectFile> files;
    qint64 totalFiles = 0;
    qint64 totalFolders = 0;

    CALVORA_RECORD_FUNCTIONS(ProjectFilesResponse);
    static constexpr std::string_view recordName = "ProjectFilesResponse";
    static constexpr auto fields() {
        using R = ProjectFilesResponse;
        return std::tuple{
            field("folders", &R::folders),
            field("files", &R::files),
            field("total_files", &R::totalFiles),
            field("total_folders", &R::totalFolders),
        };
    }
};

}  // namespace calvora
