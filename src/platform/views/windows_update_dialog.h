#pragma once

// On this desktop: offers a newer release and hands the verified installer's folder over.

// The offer of a newer desktop release: which version, what is new, how large it is, and
// "Later" or "Download & Install". The download runs with a progress bar; the verified
// installer is then handed to the desktop (its folder opens) and the dialog closes. A
// failed download or hand-over says so and lets the user try again.
//
//   co_await WindowsUpdateDialog::show(this, info, container);

#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "core/update/update_info.h"
#include "presentation/common/dialogs/alert_dialog.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;

namespace calvora {

class ProviderContainer;
class IconView;

// What the dialog asks of the update service (the program's WindowsUpdateService).
struct UpdateDialogService {
    // (bytes received, total bytes or 0)
    using Progress = std::function<void(qint64 received, qint64 total)>;
    std::function<QCoro::Task<std::optional<QString>>(UpdateInfo info, Progress progress)> download;
    std::function<QCoro::Task<bool>(QString file)> install;

    // The service of windowsUpdateServiceProvider in `container`.
    static UpdateDialogService of(ProviderContainer& container);
};

class WindowsUpdateDialog : public AlertDialogFrame {
    Q_OBJECT
public:
    WindowsUpdateDialog(UpdateInfo info, UpdateDialogService service, QWidget* parent = nullptr);

    // Opens the dialog (a click outside closes it; a running download then goes on without
    // it) and completes when it is closed.
    static QCoro::Task<> show(QWidget* context, UpdateInfo info, UpdateDialogService service);
    static QCoro::Task<> show(QWidget* context, UpdateInfo info, ProviderContainer& container);

    bool isDownloading() const { return downloading_; }
    double progress() const { return progress_; }
    std::optional<QString> error() const { return error_; }
    std::optional<QString> downloadedFile() const { return file_; }

    QLabel* versionLabel() const { return version_; }
    // Null when the release has no notes / no size.
    QLabel* notesLabel() const { return notes_; }
    QLabel* sizeLabel() const { return size_; }
    QProgressBar* progressBar() const { return progressBar_; }
    QLabel* progressLabel() const { return progressText_; }
    QLabel* errorLabel() const { return errorText_; }
    QPushButton* laterButton() const { return later_; }
    QPushButton* downloadButton() const { return download_; }
    QPushButton* installButton() const { return install_; }

    QCoro::Task<> downloadAndInstall();
    QCoro::Task<> install();

    // The content's width for a window `windowWidth` wide.
    static int contentWidthFor(double windowWidth);

protected:
    void restyle(const AppThemeData& theme) override;

private:
    struct Parts;
    WindowsUpdateDialog(UpdateInfo info, UpdateDialogService service, Parts parts, QWidget* parent);
    static Parts makeParts(const UpdateInfo& info, QWidget* context);
    void render();
    void closeDialog();

    UpdateInfo info_;
    UpdateDialogService service_;
    bool downloading_ = false;
    double progress_ = 0;
    std::optional<QString> error_;
    std::optional<QString> file_;
    QLabel* title_ = nullptr;
    IconView* titleIcon_ = nullptr;
    QLabel* notesHeading_ = nullptr;
    QScrollArea* notesBox_ = nullptr;
    QLabel* version_ = nullptr;
    QLabel* notes_ = nullptr;
    QLabel* size_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QLabel* progressText_ = nullptr;
    QLabel* errorText_ = nullptr;
    QPushButton* later_ = nullptr;
    QPushButton* download_ = nullptr;
    QPushButton* install_ = nullptr;
};

}  // namespace calvora
