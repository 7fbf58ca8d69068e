#include "gallery_views.h"

#include "core/theme/theme_application.h"
#include "presentation/common/controls/camera_capture.h"
#include "presentation/common/controls/file_list_item.h"
#include "presentation/common/controls/filter_chip_group.h"
#include "presentation/common/controls/social_sign_in_button.h"
#include "presentation/common/dialogs/app_bottom_sheet.h"
#include "presentation/common/dialogs/confirmation_dialog.h"
#include "presentation/common/dialogs/dialog_header.h"
#include "presentation/common/dialogs/info_banner.h"
#include "presentation/common/dialogs/info_card.h"
#include "presentation/common/dialogs/qr_code_dialog.h"
#include "presentation/common/dialogs/snack_bar_helper.h"
#include "presentation/common/states/app_loader.h"
#include "presentation/common/states/empty_state.h"
#include "presentation/common/states/error_state.h"
#include "presentation/common/states/quotes_empty_state.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace calvora::gallery {

namespace {

QWidget* column(std::initializer_list<QWidget*> children, int spacing = 12) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(spacing);
    for (QWidget* child : children)
        layout->addWidget(child);
    layout->addStretch(1);
    return box;
}

QWidget* snackBars() {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(10);
    const std::vector<std::pair<SnackBarKind, QString>> kinds = {
        {SnackBarKind::error, QStringLiteral("Could not save the quote")},
        {SnackBarKind::success, QStringLiteral("Quote sent to the client")},
        {SnackBarKind::warning, QStringLiteral("Prices changed since the last save")},
        {SnackBarKind::info, QStringLiteral("Drawing opened read-only")},
        {SnackBarKind::plain, QStringLiteral("3 items archived")},
    };
    for (const auto& [kind, text] : kinds) {
        SnackBarOptions options;
        if (kind == SnackBarKind::success)
            options.action = SnackBarAction{QStringLiteral("Undo"), [] {}};
        layout->addWidget(new SnackBar(kind, text, options, box));
    }
    return box;
}

}  // namespace

const std::vector<GalleryView>& galleryViews() {
    static const std::vector<GalleryView> views = {
        {QStringLiteral("confirmation_destructive"), QSize(520, 330),
         [] {
             ConfirmationDialogOptions options{.title = QStringLiteral("Delete quote Q-1042?"),
                                               .message = QStringLiteral("The quote and its versions are deleted."),
                                               .type = ConfirmationDialogType::destructive,
                                               .icon = AppIcon::deleteOutline,
                                               .details = QStringLiteral("Payments linked to it stay recorded.")};
             return new ConfirmationDialog(options, QStringLiteral("Delete"), QStringLiteral("Cancel"));
         },
         true},
        {QStringLiteral("confirmation_warning"), QSize(480, 240),
         [] {
             ConfirmationDialogOptions options{.title = QStringLiteral("Archive client?"),
                                               .message = QStringLiteral("Archived clients leave the lists."),
                                               .type = ConfirmationDialogType::warning,
                                               .icon = AppIcon::archiveOutlined};
             return new ConfirmationDialog(options, QStringLiteral("Archive"), QStringLiteral("Cancel"));
         },
         true},
        {QStringLiteral("dialog_headers"), QSize(520, 200),
         [] {
             return column({new DialogHeader({.title = QStringLiteral("Export drawing"),
                                              .icon = AppIcon::download,
                                              .subtitle = QStringLiteral("PDF, DXF or image"),
                                              .transparent = false}),
                            new DialogHeader({.title = QStringLiteral("Filters"),
                                              .subtitle = QStringLiteral("3 active"),
                                              .transparent = true})},
                           0);
         }},
        {QStringLiteral("info_banners"), QSize(520, 380),
         [] {
             return column(
                 {new InfoBanner({.message = QStringLiteral("The drawing is saved every few seconds."),
                                  .type = InfoBannerType::info}),
                  new InfoBanner({.message = QStringLiteral("Online payments aren't set up yet."),
                                  .title = QStringLiteral("Payments"),
                                  .type = InfoBannerType::warning,
                                  .action = new QPushButton(QStringLiteral("Set up"))}),
                  new InfoBanner(
                      {.message = QStringLiteral("The price list could not be read."), .type = InfoBannerType::error}),
                  new InfoBanner({.message = QStringLiteral("All slabs are placed."), .type = InfoBannerType::success}),
                  new InfoBanner({.message = QStringLiteral("Prices shown without tax."),
                                  .type = InfoBannerType::neutral,
                                  .asCard = true})});
         }},
        {QStringLiteral("info_cards"), QSize(460, 260),
         [] {
             return column({new InfoCard(QStringLiteral("Pieces are split at the seam line."), InfoCardType::info),
                            new InfoCard(QStringLiteral("The seam crosses a cutout."), InfoCardType::warning),
                            new InfoCard(QStringLiteral("Split done."), InfoCardType::success)});
         }},
        {QStringLiteral("empty_state"), QSize(480, 360),
         [] {
             return new EmptyState({.icon = AppIcon::inventory2Outlined,
                                    .title = QStringLiteral("No pieces found"),
                                    .message = QStringLiteral("Start by adding your first piece to the catalog"),
                                    .actionLabel = QStringLiteral("Add piece"),
                                    .onAction = [] {},
                                    .secondaryActionLabel = QStringLiteral("Import"),
                                    .onSecondaryAction = [] {}});
         }},
        {QStringLiteral("error_states"), QSize(640, 320),
         [] {
             auto* box = new QWidget;
             auto* layout = new QHBoxLayout(box);
             layout->addWidget(new ErrorState({.title = QStringLiteral("Could not load invoices"),
                                               .message = QStringLiteral("The server did not answer."),
                                               .onRetry = [] {}}));
             layout->addWidget(
                 new ErrorState({.title = QStringLiteral("Load failed"), .onRetry = [] {}, .compact = true}));
             return box;
         }},
        {QStringLiteral("loaders"), QSize(360, 160),
         [] {
             auto* box = new QWidget;
             auto* layout = new QHBoxLayout(box);
             layout->addWidget(new AppLoader(40), 0, Qt::AlignCenter);
             layout->addWidget(new AppLoader(60, QStringLiteral("Loading")), 0, Qt::AlignCenter);
             return box;
         }},
        {QStringLiteral("snack_bars"), QSize(520, 340), [] { return snackBars(); }},
        {QStringLiteral("qr_code_dialog"), QSize(360, 470),
         [] {
             return new QrCodeDialog({.data = QStringLiteral("calvora://pieces/8123"),
                                      .title = QStringLiteral("Calacatta slab #8123"),
                                      .subtitle = QStringLiteral("Scan to open the piece")});
         },
         true},
        {QStringLiteral("controls"), QSize(520, 330),
         [] {
             auto* chips = new FilterChipGroup({{QStringLiteral("slab"), QStringLiteral("Slab")},
                                                {QStringLiteral("remnant"), QStringLiteral("Remnant")},
                                                {QStringLiteral("sink"), QStringLiteral("Sink")}},
                                               QStringLiteral("remnant"), {}, QStringLiteral("All"));
             return column(
                 {new FileListItem(
                      Json{{"name", "kitchen-plan.pdf"}, {"mime_type", "application/pdf"}, {"human_size", "1.4 MB"}},
                      {}, {}),
                  new FileListItem(
                      Json{{"original_name", "site-photo.jpg"}, {"mime_type", "image/jpeg"}, {"human_size", "820 KB"}},
                      {}, {}),
                  chips, new SocialSignInButton(SocialProvider::google, QStringLiteral("Continue with Google"), {}),
                  new SocialSignInButton(SocialProvider::apple, QStringLiteral("Continue with Apple"), {})});
         }},
        {QStringLiteral("sheet_and_camera"), QSize(520, 300),
         [] {
             auto* box = new QWidget;
             auto* layout = new QHBoxLayout(box);
             auto* sheet = new QWidget;
             auto* sheetLayout = new QVBoxLayout(sheet);
             sheetLayout->addWidget(AppBottomSheet::dragHandle());
             sheetLayout->addWidget(new QLabel(QStringLiteral("Snooze for")));
             sheetLayout->addStretch(1);
             layout->addWidget(sheet);
             auto* notice = new QLabel(QStringLiteral("No camera is available on this computer."));
             notice->setWordWrap(true);
             notice->setStyleSheet(QStringLiteral("QLabel { color: white; }"));
             layout->addWidget(new CameraCaptureScaffold(notice, {}));
             return box;
         }},
    };
    return views;
}

QImage renderGalleryView(const GalleryView& view, const AppThemeData& theme) {
    // A page under the view: the theme's surface, so translucent glass reads as it would.
    // The program applies its theme to the whole application; so does the gallery.
    applyTheme(theme);
    QWidget page;
    applyTheme(&page, theme);
    page.setAttribute(Qt::WA_DontShowOnScreen);
    page.setAutoFillBackground(true);
    page.setFixedSize(view.size);
    auto* layout = new QVBoxLayout(&page);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* widget = view.build();
    widget->setParent(&page);
    if (view.atTop)
        layout->addWidget(widget, 0, Qt::AlignTop);
    else
        layout->addWidget(widget);
    page.show();
    QApplication::processEvents();
    page.layout()->activate();
    QApplication::processEvents();
    return page.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace calvora::gallery
