#pragma once

// Scenes of the visible shell for the gallery program and the reference-image test: the
// main router over the app's route table with the page frame installed, inside the chrome
// every page stands in, with a fixed session and fixed feature values.

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

namespace calvora {
struct AppThemeData;
}

namespace calvora::shell_gallery {

struct Scene {
    QString name;
    QSize size;
};

QList<Scene> scenes();

// The scene drawn under `theme` (the theme is made the program's for the time).
QImage renderScene(const Scene& scene, const AppThemeData& theme);

}  // namespace calvora::shell_gallery
