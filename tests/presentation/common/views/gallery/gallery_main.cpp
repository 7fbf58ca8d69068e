// The gallery of the shared display views: every scene in the light and the dark theme.
//
//   common_views_gallery --out DIR     writes DIR/<scene>-light.png and DIR/<scene>-dark.png
//   common_views_gallery               shows the scenes in a window (needs a display)
#include "gallery_scenes.h"

#include "core/theme/theme_application.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>

#include <cstdio>

using namespace calvora;

int main(int argc, char** argv) {
    QString out;
    for (int i = 1; i + 1 < argc; ++i) {
        if (QString::fromLocal8Bit(argv[i]) == QLatin1String("--out"))
            out = QString::fromLocal8Bit(argv[i + 1]);
    }
    if (!out.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    applyTheme(AppTheme::lightTheme());
    const AppThemeData light = AppTheme::lightTheme();
    const AppThemeData dark = AppTheme::darkTheme();

    if (!out.isEmpty()) {
        QDir().mkpath(out);
        for (const gallery::Scene& scene : gallery::allScenes()) {
            for (auto [suffix, theme] : {std::pair{"light", &light}, std::pair{"dark", &dark}}) {
                const QString path =
                    QDir(out).filePath(scene.name + QLatin1Char('-') + QLatin1String(suffix) + QStringLiteral(".png"));
                if (!gallery::renderScene(scene, *theme).save(path)) {
                    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                    return 1;
                }
                std::printf("%s\n", qPrintable(path));
            }
        }
        return 0;
    }

    QScrollArea area;
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    int rowIndex = 0;
    for (const gallery::Scene& scene : gallery::allScenes()) {
        grid->addWidget(new QLabel(scene.name), rowIndex, 0);
        int columnIndex = 1;
        for (const AppThemeData* theme : {&light, &dark}) {
            auto* picture = new QLabel;
            picture->setPixmap(QPixmap::fromImage(gallery::renderScene(scene, *theme)));
            grid->addWidget(picture, rowIndex, columnIndex++);
        }
        ++rowIndex;
    }
    area.setWidget(page);
    area.resize(1600, 900);
    area.show();
    return app.exec();
}
