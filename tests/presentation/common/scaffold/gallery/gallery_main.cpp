// Shows the visible shell's scenes, or with --out DIR writes each as
// DIR/<scene>_<light|dark>.png.

#include "shell_gallery_scenes.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/theme/app_theme.h"
#include "l10n/localization_scope.h"

using namespace calvora;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    LocalizationScope scope(Locale(QStringLiteral("en"), QStringLiteral("US")));
    const QStringList args = app.arguments();
    const int outAt = int(args.indexOf(QStringLiteral("--out")));
    QList<std::pair<QString, QImage>> images;
    for (const shell_gallery::Scene& scene : shell_gallery::scenes()) {
        images.append(
            {scene.name + QStringLiteral("_light"), shell_gallery::renderScene(scene, AppTheme::lightTheme())});
        images.append({scene.name + QStringLiteral("_dark"), shell_gallery::renderScene(scene, AppTheme::darkTheme())});
    }
    if (outAt >= 0 && outAt + 1 < args.size()) {
        const QDir out(args[outAt + 1]);
        QDir().mkpath(out.path());
        for (const auto& [name, image] : images) {
            image.save(out.filePath(name + QStringLiteral(".png")));
        }
        return 0;
    }
    QScrollArea area;
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    for (const auto& [name, image] : images) {
        layout->addWidget(new QLabel(name));
        auto* picture = new QLabel;
        picture->setPixmap(QPixmap::fromImage(image));
        layout->addWidget(picture);
    }
    area.setWidget(column);
    area.resize(1320, 900);
    area.show();
    return app.exec();
}
