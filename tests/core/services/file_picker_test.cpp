#include "core/services/file_picker.h"

#include "core/async/run_task.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace calvora {
namespace {

// Answers the dialogs as the test says and records what they were asked.
class ScriptedDialogs final : public FileDialogPlatform {
public:
    std::optional<QList<PlatformFile>> chosenFiles;
    std::optional<QString> savePath;
    QList<FilePickRequest> pickRequests;
    QStringList suggestions;

    QCoro::Task<std::optional<QList<PlatformFile>>> pickFiles(FilePickRequest request) override {
        pickRequests << request;
        co_return chosenFiles;
    }
    QCoro::Task<std::optional<QString>> saveFile(QString suggestedName) override {
        suggestions << suggestedName;
        co_return savePath;
    }
};

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(FileDialogFilters, FollowTheExtensionsOrTheKind) {
    struct Case {
        const char* name;
        FilePickRequest request;
        QStringList filters;
    };
    const std::vector<Case> cases{
        {"any kind: no filter", {FilePickType::Any, {}, false}, {}},
        {"extensions win over the kind", {FilePickType::Image, {"pdf", ".DXF", " csv "}, false}, {"*.pdf *.dxf *.csv"}},
        {"extensions that would break the filter are dropped",
         {FilePickType::Custom, {"pdf)", "*", "a b", "x;y", "", "png"}, false},
         {"*.png"}},
        {"custom with nothing usable: everything", {FilePickType::Custom, {"*"}, false}, {}},
        {"duplicates once", {FilePickType::Custom, {"PDF", "pdf"}, false}, {"*.pdf"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fileDialogNameFilters(c.request), c.filters) << c.name;
    }
    const QString images = fileDialogNameFilters({FilePickType::Image, {}, false}).value(0);
    EXPECT_TRUE(images.contains(QStringLiteral("*.jpg")) && images.contains(QStringLiteral("*.png")));
    EXPECT_FALSE(images.contains(QStringLiteral("*.mp4")));
    const QString media = fileDialogNameFilters({FilePickType::Media, {}, false}).value(0);
    EXPECT_TRUE(media.contains(QStringLiteral("*.jpg")) && media.contains(QStringLiteral("*.mp4")));
}

TEST(FileDialogFilters, OpenDialogTakesModeAndFilters) {
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    configureOpenDialog(dialog, {FilePickType::Custom, {"pdf"}, true});
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFiles);
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog.nameFilters(), QStringList{QStringLiteral("*.pdf")});
    configureOpenDialog(dialog, {FilePickType::Any, {}, false});
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
}

TEST(PickFilesWithBytes, ReadsMissingBytesInOrderAndKeepsGivenOnes) {
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("a.pdf"));
    const QString second = dir.filePath(QStringLiteral("b.pdf"));
    writeFile(first, "first file");
    writeFile(second, "second");
    ScriptedDialogs dialogs;
    dialogs.chosenFiles = QList<PlatformFile>{
        {second, "b.pdf", 6, std::nullopt, "id-b"},
        {QString(), "memory.pdf", 3, QByteArray("mem"), "id-m"},
        {first, "a.pdf", 10, QByteArray("given"), "id-a"},
        {QString(), "nothing.pdf", 0, std::nullopt, "id-n"},
    };
    const auto result = runTask(pickFilesWithBytes(true, {"pdf"}, FilePickType::Custom, &dialogs));
    ASSERT_TRUE(result);
    ASSERT_EQ(result->files.size(), 4);
    EXPECT_EQ(result->files[0], (PlatformFile{second, "b.pdf", 6, QByteArray("second"), "id-b"}));
    EXPECT_EQ(result->files[1].bytes, QByteArray("mem"));
    EXPECT_EQ(result->files[2].bytes, QByteArray("given"));  // already had bytes: not read again
    EXPECT_EQ(result->files[3].bytes, std::nullopt);         // no path: kept as it is
    ASSERT_EQ(dialogs.pickRequests.size(), 1);
    EXPECT_TRUE(dialogs.pickRequests[0].allowMultiple);
    EXPECT_EQ(dialogs.pickRequests[0].allowedExtensions, QStringList{QStringLiteral("pdf")});
}

TEST(PickFilesWithBytes, CancelGivesNoneAndUnreadableFileReachesTheCaller) {
    ScriptedDialogs dialogs;
    EXPECT_EQ(runTask(pickFilesWithBytes(false, {}, FilePickType::Any, &dialogs)), std::nullopt);
    QTemporaryDir dir;
    dialogs.chosenFiles = QList<PlatformFile>{{dir.filePath(QStringLiteral("gone.pdf")), "gone.pdf", 1, {}, {}}};
    EXPECT_THROW(runTask(pickFilesWithBytes(false, {}, FilePickType::Any, &dialogs)), FileAccessError);
}

TEST(DeliverBytes, WritesReplacesOrReportsCancel) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("quote.pdf"));
    writeFile(target, "old content that is longer");
    ScriptedDialogs dialogs;
    dialogs.savePath = target;
    EXPECT_TRUE(
        runTask(FileDownloadHelper::deliverBytes("%PDF-new", "quote.pdf", std::nullopt, std::nullopt, &dialogs)));
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("%PDF-new"));

    dialogs.savePath.reset();
    EXPECT_FALSE(runTask(FileDownloadHelper::deliverBytes("x", "other.pdf", std::nullopt, std::nullopt, &dialogs)));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("other.pdf"))));
}

TEST(DeliverBytes, SuggestionStaysAFileNameAndWriteFailureThrows) {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    dialogs.savePath = dir.filePath(QStringLiteral("missing-folder/label.png"));
    EXPECT_THROW(
        runTask(FileDownloadHelper::deliverBytes("png", "label-A/12\\3.png", std::nullopt, std::nullopt, &dialogs)),
        FileAccessError);
    EXPECT_EQ(dialogs.suggestions, QStringList{QStringLiteral("label-A_12_3.png")});
}

}  // namespace
}  // namespace calvora
