#include "platform/views/windows_update_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

#include "presentation/common/routing/app_shell_texts.h"
#include "core/state/provider_container.h"
#include "core/theme/app_spacing.h"
#include "core/theme/radius_scale_theme.h"
#include "core/theme/theme_application.h"
#include "core/theme/theme_scope.h"
#include "platform/windows_update_service.h"
#include "l10n/app_localizations.h"
#include "presentation/common/icons/app_icons.h"
#include "presentation/common/overlay/route_awaiter.h"
#include "presentation/common/views/view_kit.h"

namespace calvora {

struct WindowsUpdateDialog::Parts {
    AlertDialogOptions frame;
    QLabel* titleText = nullptr;
    IconView* titleIcon = nullptr;
    QLabel* version = nullptr;
    QLabel* notesHeading = nullptr;
    QLabel* notes = nullptr;
    QScrollArea* notesBox = nullptr;
    QLabel* size = nullptr;
    QProgressBar* progressBar = nullptr;
    QLabel* progressText = nullptr;
    QLabel* errorText = nullptr;
    QPushButton* later = nullptr;
    QPushButton* download = nullptr;
    QPushButton* install = nullptr;
};

UpdateDialogService UpdateDialogService::of(ProviderContainer& container) {
    ProviderContainer* owner = &container;
    UpdateDialogService service;
    service.download = [owner](UpdateInfo info, Progress progress) -> QCoro::Task<std::optional<QString>> {
        WindowsUpdateService& updates = owner->notifier(windowsUpdateServiceProvider);
        QCoro::Task<std::optional<QString>> download = updates.downloadUpdate(std::move(info), std::move(progress));
        std::optional<QString> file = co_await std::move(download);
        co_return file;
    };
    service.install = [owner](QString file) -> QCoro::Task<bool> {
        WindowsUpdateService& updates = owner->notifier(windowsUpdateServiceProvider);
        QCoro::Task<bool> install = updates.installUpdate(std::move(file));
        const bool ok = co_await std::move(install);
        co_return ok;
    };
    return service;
}

int WindowsUpdateDialog::contentWidthFor(double windowWidth) {
    return windowWidth >= 600 ? 520 : 400;
}

WindowsUpdateDialog::Parts WindowsUpdateDialog::makeParts(const UpdateInfo& info, QWidget* context) {
    Parts parts;
    const AppShellTexts texts(AppLocalizations::of(context));
    auto* title = new QWidget;
    auto* titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(int(AppSpacing::md));
    parts.titleIcon = new IconView(AppIcon::systemUpdate, 28, QColor(), title);
    titleRow->addWidget(parts.titleIcon);
    parts.titleText = new QLabel(texts.updateAvailable(), title);
    titleRow->addWidget(parts.titleText, 1);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(AppSpacing::sm));
    parts.version = new QLabel(texts.updateVersionAvailable(info.tagName), content);
    parts.version->setWordWrap(true);
    column->addWidget(parts.version);
    if (info.body) {
        column->addSpacing(int(AppSpacing::sm));
        parts.notesHeading = new QLabel(texts.releaseNotes(), content);
        column->addWidget(parts.notesHeading);
        parts.notesBox = new QScrollArea(content);
        parts.notesBox->setObjectName(QStringLiteral("releaseNotesBox"));
        parts.notesBox->setWidgetResizable(true);
        parts.notesBox->setMaximumHeight(150);
        parts.notesBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        parts.notes = new QLabel(*info.body);
        parts.notes->setTextFormat(Qt::PlainText);
        parts.notes->setWordWrap(true);
        parts.notes->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        parts.notes->setMargin(int(AppSpacing::md));
        parts.notesBox->setWidget(parts.notes);
        column->addWidget(parts.notesBox);
    }
    if (info.size) {
        parts.size = new QLabel(texts.downloadSize(info.fileSizeFormatted()), content);
        column->addWidget(parts.size);
    }
    parts.progressBar = new QProgressBar(content);
    parts.progressBar->setRange(0, 1000);
    parts.progressBar->setTextVisible(false);
    parts.progressBar->setFixedHeight(6);
    column->addWidget(parts.progressBar);
    parts.progressText = new QLabel(content);
    column->addWidget(parts.progressText);
    parts.errorText = new QLabel(content);
    parts.errorText->setWordWrap(true);
    column->addWidget(parts.errorText);

    const AppLocalizations& catalogue = texts.localizations();
    parts.later = makeButton(ButtonKind::text, catalogue.later());
    parts.later->setObjectName(QStringLiteral("updateLater"));
    parts.download = makeButton(ButtonKind::filled, texts.downloadAndInstall());
    parts.download->setObjectName(QStringLiteral("updateDownload"));
    parts.install = makeButton(ButtonKind::filled, texts.install());
    parts.install->setObjectName(QStringLiteral("updateInstall"));

    const QWidget* top = context ? context->window() : nullptr;
    parts.frame.titleView = title;
    parts.frame.content = content;
    parts.frame.contentWidth = contentWidthFor(top ? top->width() : 0);
    parts.frame.actions = {parts.later, parts.download, parts.install};
    return parts;
}

WindowsUpdateDialog::WindowsUpdateDialog(UpdateInfo info, UpdateDialogService service, QWidget* parent)
    : WindowsUpdateDialog(info, std::move(service), makeParts(info, parent), parent) {
}

WindowsUpdateDialog::WindowsUpdateDialog(UpdateInfo info, UpdateDialogService service, Parts parts, QWidget* parent)
    : AlertDialogFrame(parts.frame, parent), info_(std::move(info)), service_(std::move(service)) {
    setObjectName(QStringLiteral("windowsUpdateDialog"));
    version_ = parts.version;
    notes_ = parts.notes;
    size_ = parts.size;
    progressBar_ = parts.progressBar;
    progressText_ = parts.progressText;
    errorText_ = parts.errorText;
    later_ = parts.later;
    download_ = parts.download;
    install_ = parts.install;
    title_ = parts.titleText;
    titleIcon_ = parts.titleIcon;
    notesHeading_ = parts.notesHeading;
    notesBox_ = parts.notesBox;
    connect(later_, &QPushButton::clicked, this, &WindowsUpdateDialog::closeDialog);
    connect(download_, &QPushButton::clicked, this, [this] { downloadAndInstall(); });
    connect(install_, &QPushButton::clicked, this, [this] { install(); });
    render();
}

void WindowsUpdateDialog::restyle(const AppThemeData& theme) {
    AlertDialogFrame::restyle(theme);
    const QColor muted = onSurfaceVariantOf(theme);
    titleIcon_->setColor(theme.colorScheme.primary);
    styleText(title_, theme, TextRole::headlineSmall);
    styleText(version_, theme, TextRole::bodyLarge);
    if (notes_) {
        styleText(notesHeading_, theme, TextRole::titleSmall, std::nullopt, FontWeight::w600);
        styleText(notes_, theme, TextRole::bodyMedium);
        notesBox_->setStyleSheet(
            QStringLiteral("#releaseNotesBox { background: %1; border: none; border-radius: %2px; }")
                .arg(styleSheetColor(SchemeRoles::highSurface(theme.colorScheme)))
                .arg(int(scaledRadius(this, 8.0))));
    }
    if (size_) {
        styleText(size_, theme, TextRole::bodySmall, muted);
    }
    styleText(progressText_, theme, TextRole::bodySmall, muted);
    styleText(errorText_, theme, TextRole::bodySmall, theme.colorScheme.error);
    styleButton(later_, theme, ButtonKind::text);
    styleButton(download_, theme, ButtonKind::filled, AppIcon::download);
    styleButton(install_, theme, ButtonKind::filled);
    install_->setIcon(appIcon(AppIcon::installDesktop, buttonForeground(theme, ButtonKind::filled), 18));
}

void WindowsUpdateDialog::render() {
    const AppShellTexts texts(AppLocalizations::of(this));
    progressBar_->setVisible(downloading_);
    progressText_->setVisible(downloading_);
    progressBar_->setValue(int(std::lround(progress_ * 1000)));
    progressText_->setText(texts.downloadingUpdate(int(std::lround(progress_ * 100))));
    errorText_->setVisible(bool(error_));
    errorText_->setText(error_.value_or(QString()));
    later_->setVisible(!downloading_);
    download_->setVisible(!downloading_);
    install_->setVisible(!downloading_ && file_.has_value());
}

void WindowsUpdateDialog::closeDialog() {
    if (OverlayRoute* route = OverlayRoute::enclosing(this)) {
        route->close();
    }
}

QCoro::Task<> WindowsUpdateDialog::downloadAndInstall() {
    if (downloading_ || !service_.download) {
        co_return;
    }
    downloading_ = true;
    error_.reset();
    progress_ = 0;
    render();
    QPointer<WindowsUpdateDialog> self(this);
    UpdateDialogService::Progress onProgress = [self](qint64 received, qint64 total) {
        if (self && total > 0) {
            self->progress_ = std::clamp(double(received) / double(total), 0.0, 1.0);
            self->render();
        }
    };
    std::optional<QString> file;
    try {
        QCoro::Task<std::optional<QString>> download = service_.download(info_, std::move(onProgress));
        file = co_await std::move(download);
    } catch (const std::exception&) {
        file.reset();
    }
    if (!self) {
        co_return;
    }
    downloading_ = false;
    if (!file) {
        error_ = AppShellTexts(AppLocalizations::of(this)).downloadFailed();
        render();
        co_return;
    }
    file_ = file;
    render();
    co_await install();
}

QCoro::Task<> WindowsUpdateDialog::install() {
    if (!file_ || !service_.install) {
        co_return;
    }
    QPointer<WindowsUpdateDialog> self(this);
    const QString file = *file_;
    bool ok = false;
    try {
        QCoro::Task<bool> installing = service_.install(file);
        ok = co_await std::move(installing);
    } catch (const std::exception&) {
        ok = false;
    }
    if (!self) {
        co_return;
    }
    if (ok) {
        // The installer's folder is open on the desktop; the offer is done.
        closeDialog();
        co_return;
    }
    error_ = AppShellTexts(AppLocalizations::of(this)).installFailed();
    render();
}

QCoro::Task<> WindowsUpdateDialog::show(QWidget* context, UpdateInfo info, UpdateDialogService service) {
    auto* dialog = new WindowsUpdateDialog(std::move(info), std::move(service), context);
    dialog->setParent(nullptr);
    DialogRoute* route = DialogRoute::open(context, dialog);
    if (!route) {
        co_return;
    }
    RouteFinished finished(route);
    co_await finished;
}

QCoro::Task<> WindowsUpdateDialog::show(QWidget* context, UpdateInfo info, ProviderContainer& container) {
    QCoro::Task<> shown = show(context, std::move(info), UpdateDialogService::of(container));
    co_await std::move(shown);
}

}  // namespace calvora
