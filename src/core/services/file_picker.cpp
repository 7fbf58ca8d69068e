#include "core/services/file_picker.h"

#include "core/services/dialog_awaiter.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

namespace calvora {

namespace {

class DesktopFileDialogs final : public FileDialogPlatform {
public:
    QCoro::Task<std::optional<QList<PlatformFile>>> pickFiles(FilePickRequest request) override {
        QPointer<QFileDialog> dialog = new QFileDialog(QApplication::activeWindow());
        configureOpenDialog(*dialog, request);
        dialog->open();
        DialogFinished finished(dialog.data());
        const std::optional<int> result = co_await finished;
        if (!dialog) {
            co_return std::nullopt;
        }
        const QStringList chosen = dialog->selectedFiles();
        dialog->deleteLater();
        if (result != QDialog::Accepted || chosen.isEmpty()) {
            co_return std::nullopt;
        }
        QList<PlatformFile> files;
        for (const QString& path : chosen) {
            const QFileInfo info(path);
            files.append(
                PlatformFile{path, info.fileName(), info.size(), std::nullopt, QUrl::fromLocalFile(path).toString()});
        }
        co_return files;
    }

    QCoro::Task<std::optional<QString>> saveFile(QString suggestedName) override {
        QPointer<QFileDialog> dialog = new QFileDialog(QApplication::activeWindow());
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->selectFile(suggestedName);
        dialog->open();
        DialogFinished finished(dialog.data());
        const std::optional<int> result = co_await finished;
        if (!dialog) {
            co_return std::nullopt;
        }
        const QStringList chosen = dialog->selectedFiles();
        dialog->deleteLater();
        if (result != QDialog::Accepted || chosen.isEmpty()) {
            co_return std::nullopt;
        }
        co_return chosen.first();
    }
};

QStringList cleanExtensions(const QStringList& extensions) {
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_+-]+$"));
    QStringList result;
    for (QString extension : extensions) {
        extension = extension.trimmed();
        while (extension.startsWith(QLatin1Char('.'))) {
            extension.remove(0, 1);
        }
        if (allowed.match(extension).hasMatch() && !result.contains(extension.toLower())) {
            result << extension.toLower();
        }
    }
    return result;
}

QString suggestedFileName(const QString& name) {
    QString cleaned = name;
    cleaned.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    return cleaned;
}

}  // namespace

std::shared_ptr<FileDialogPlatform> desktopFileDialogs() {
    return std::make_shared<DesktopFileDialogs>();
}

QStringList extensionsForPickType(FilePickType type) {
    static const QStringList images{"bmp", "gif", "heic", "heif", "jpeg", "jpg", "png", "tif", "tiff", "webp"};
    static const QStringList videos{"avi", "flv", "m4v", "mkv", "mov", "mp4", "mpeg", "mpg", "webm", "wmv"};
    static const QStringList audio{"aac", "flac", "m4a", "mp3", "oga", "ogg", "opus", "wav", "wma"};
    switch (type) {
        case FilePickType::Image:
            return images;
        case FilePickType::Video:
            return videos;
        case FilePickType::Audio:
            return audio;
        case FilePickType::Media:
            return images + videos;
        case FilePickType::Any:
        case FilePickType::Custom:
            break;
    }
    return {QStringLiteral("*")};
}

QStringList fileDialogNameFilters(const FilePickRequest& request) {
    QStringList extensions = cleanExtensions(request.allowedExtensions);
    if (extensions.isEmpty()) {
        extensions = extensionsForPickType(request.type);
    }
    if (extensions == QStringList{QStringLiteral("*")}) {
        return {};
    }
    QStringList patterns;
    for (const QString& extension : extensions) {
        patterns << QStringLiteral("*.") + extension;
    }
    return {patterns.join(QLatin1Char(' '))};
}

void configureOpenDialog(QFileDialog& dialog, const FilePickRequest& request) {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.allowMultiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    const QStringList filters = fileDialogNameFilters(request);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
    }
}

QByteArray readWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw FileAccessError(QStringLiteral("Could not read %1: %2").arg(path, file.errorString()));
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw FileAccessError(QStringLiteral("Could not read %1: %2").arg(path, file.errorString()));
    }
    return bytes;
}

void writeWholeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw FileAccessError(QStringLiteral("Could not write %1: %2").arg(path, file.errorString()));
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw FileAccessError(QStringLiteral("Could not write %1: %2").arg(path, reason));
    }
}

QCoro::Task<std::optional<FilePickerResult>> pickFilesWithBytes(bool allowMultiple, QStringList allowedExtensions,
                                                                FilePickType type, FileDialogPlatform* platform) {
    const std::shared_ptr<FileDialogPlatform> fallback = platform ? nullptr : desktopFileDialogs();
    FileDialogPlatform& dialogs = platform ? *platform : *fallback;
    FilePickRequest request{type, allowedExtensions, allowMultiple};
    auto picking = dialogs.pickFiles(request);
    std::optional<QList<PlatformFile>> chosen = co_await picking;
    if (!chosen) {
        co_return std::nullopt;
    }
    FilePickerResult result;
    for (PlatformFile file : *chosen) {
        if (!file.bytes && !file.path.isEmpty()) {
            file.bytes = readWholeFile(file.path);
        }
        result.files.append(std::move(file));
    }
    co_return result;
}

QCoro::Task<bool> FileDownloadHelper::deliverBytes(QByteArray bytes, QString suggestedName,
                                                   std::optional<QString> shareText, std::optional<QString> subject,
                                                   FileDialogPlatform* platform) {
    Q_UNUSED(shareText);
    Q_UNUSED(subject);
    const std::shared_ptr<FileDialogPlatform> fallback = platform ? nullptr : desktopFileDialogs();
    FileDialogPlatform& dialogs = platform ? *platform : *fallback;
    const QString suggestion = suggestedFileName(suggestedName);
    auto asking = dialogs.saveFile(suggestion);
    const std::optional<QString> path = co_await asking;
    if (!path || path->isEmpty()) {
        co_return false;
    }
    writeWholeFile(*path, bytes);
    co_return true;
}

}  // namespace calvora
