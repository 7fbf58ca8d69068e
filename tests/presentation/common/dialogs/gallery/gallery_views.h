#pragma once

#include "core/theme/app_theme.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace calvora::gallery {

// One shared view as the gallery and the reference images show it.
struct GalleryView {
    QString name;
    QSize size;
    std::function<QWidget*()> build;
    // Shown at its own height at the top (dialogs) instead of filling the page.
    bool atTop = false;
};

// The shared views, each at a fixed size.
const std::vector<GalleryView>& galleryViews();

// The view rendered offscreen under a theme (a localisation scope must exist).
QImage renderGalleryView(const GalleryView& view, const AppThemeData& theme);

}  // namespace calvora::gallery
