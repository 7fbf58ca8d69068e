#pragma once

// The summary of every file a company keeps: its own assets and each project's files.
// Single files are opaque JSON objects carried unchanged.
#include "core/json/record.h"
#include "data/models/company/record_rules.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

struct CompanyProjectFiles {
    QString projectId;
    std::optional<QString> projectTitle;
    QList<SharedJson> files;
    qint64 totalSize = 0;

    CALVORA_RECORD_FUNCTIONS(CompanyProjectFiles);
    static constexpr std::string_view recordName = "CompanyProjectFiles";
    static constexpr auto fields() {
        using R = CompanyProjectFiles;
        return std::tuple{
            field("project_id", &R::projectId).required(),
            field("project_title", &R::projectTitle),
            field("files", &R::files, objectList),
            field("total_size", &R::totalSize),
        };
    }
};

struct CompanyFilesResponse {
    qint64 totalFiles = 0;
    qint64 totalSize = 0;
    QString humanSize = QStringLiteral("0 B");
    QList<CompanyProjectFiles> projects;
    qint64 projectFilesSize = 0;
    QString projectFilesHuman = QStringLiteral("0 B");
    QList<SharedJson> companyAssets;
    qint64 companyAssetsSize = 0;
    QString companyAssetsHuman = QStringLiteral("0 B");

    CALVORA_RECORD_FUNCTIONS(CompanyFilesResponse);
    static constexpr std::string_view recordName = "CompanyFilesResponse";
    static constexpr auto fields() {
        using R = CompanyFilesResponse;
        return std::tuple{
            field("total_files", &R::totalFiles),
            field("total_size", &R::totalSize),
            field("human_size", &R::humanSize),
            field("projects", &R::projects),
            field("project_files_size", &R::projectFilesSize),
            field("project_files_human", &R::projectFilesHuman),
            field("company_assets", &R::companyAssets, objectList),
            field("company_assets_size", &R::companyAssetsSize),
            field("company_assets_human", &R::companyAssetsHuman),
        };
    }
};

}  // namespace calvora
