// Shows the shared dialogs and states in the light and the dark theme, or, with
// --out DIR, writes each as DIR/<name>_<light|dark>.png.

#include "gallery_views.h"

#include "core/theme/theme_application.h"
#include "l10n/localization_scope.h"
#include "presentation/common/dialogs/confirmation_dialog.h"
#include "presentation/common/dialogs/snack_bar_helper.h"
#include "presentation/common/states/empty_state.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace calvora;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    LocalizationScope scope(Locale(QStringLiteral("en"), QStringLiteral("US")));
    const QStringList args = app.arguments();
    const int outAt = int(args.indexOf(QStringLiteral("--out")));
    if (outAt >= 0 && outAt + 1 < args.size()) {
        const QDir out(args[outAt + 1]);
        QDir().mkpath(out.path());
        for (const gallery::GalleryView& view : gallery::galleryViews()) {
            gallery::renderGalleryView(view, AppTheme::lightTheme())
                .save(out.filePath(view.name + QStringLiteral("_light.png")));
            gallery::renderGalleryView(view, AppTheme::darkTheme())
                .save(out.filePath(view.name + QStringLiteral("_dark.png")));
        }
        // A whole window with a confirmation open over a screen and a message under it.
        for (const auto& [suffix, theme] : {std::pair{QStringLiteral("light"), AppTheme::lightTheme()},
                                            std::pair{QStringLiteral("dark"), AppTheme::darkTheme()}}) {
            applyTheme(theme);
            QWidget window;
            window.resize(900, 600);
            window.setAutoFillBackground(true);
            auto* layout = new QVBoxLayout(&window);
            auto* screen = EmptyState::notifications();
            layout->addWidget(screen);
            window.show();
            SnackBarHelper::showSuccess(screen, QStringLiteral("Quote sent"));
            ConfirmationDialog::open(screen, ConfirmationDialog::deleteOptions(screen, QStringLiteral("Delete client?"),
                                                                               QStringLiteral("Their projects stay.")));
            app.processEvents();
            app.processEvents();
            window.grab().save(out.filePath(QStringLiteral("window_confirmation_") + suffix + QStringLiteral(".png")));
        }
        return 0;
    }
    QScrollArea scroll;
    auto* canvas = new QWidget;
    auto* rows = new QVBoxLayout(canvas);
    for (const gallery::GalleryView& view : gallery::galleryViews()) {
        auto* row = new QHBoxLayout;
        for (const AppThemeData& theme : {AppTheme::lightTheme(), AppTheme::darkTheme()}) {
            auto* label = new QLabel;
            label->setPixmap(QPixmap::fromImage(gallery::renderGalleryView(view, theme)));
            row->addWidget(label);
        }
        rows->addLayout(row);
    }
    scroll.setWidget(canvas);
    scroll.resize(1200, 900);
    scroll.show();
    return app.exec();
}
