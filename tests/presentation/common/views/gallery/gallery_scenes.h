#pragma once

// Scenes of the shared display views for the gallery program and the reference-image
// tests: each builds its views on the glass background at a fixed size.

#include "core/theme/app_theme.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

namespace calvora::gallery {

struct Scene {
    QString name;
    QSize size;
    std::function<QWidget*()> build;
};

QList<Scene> allScenes();
// The scene of a name (an empty scene when unknown).
Scene sceneNamed(const QString& name);

// The scene under a theme (applied to the whole program), laid out at its size and
// painted offscreen.
QImage renderScene(const Scene& scene, const AppThemeData& theme);

}  // namespace calvora::gallery
