// The look of the shared views against committed reference images. Set
// CALVORA_UPDATE_REFERENCE_IMAGES=1 to write the images anew after an intended change.

#include "gallery/gallery_views.h"

#include "core/theme/app_theme.h"
#include "l10n/localization_scope.h"
#include "support/reference_images.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace calvora {
namespace {

QString referenceDirectory() {
    return QDir(qEnvironmentVariable("CALVORA_SOURCE_DIR"))
        .filePath(QStringLiteral("tests/presentation/common/dialogs/reference"));
}

TEST(ReferenceImageTest, SharedViewsLookAsRecorded) {
    LocalizationScope scope(Locale(QStringLiteral("en"), QStringLiteral("US")));
    const QDir dir(referenceDirectory());
    for (const gallery::GalleryView& view : gallery::galleryViews()) {
        for (const auto& [suffix, theme] : {std::pair{QStringLiteral("light"), AppTheme::lightTheme()},
                                            std::pair{QStringLiteral("dark"), AppTheme::darkTheme()}}) {
            const QString name = view.name + QLatin1Char('_') + suffix + QStringLiteral(".png");
            SCOPED_TRACE(name.toStdString());
            const QImage actual = gallery::renderGalleryView(view, theme);
            ASSERT_EQ(actual.size(), view.size);
            ASSERT_NO_FATAL_FAILURE(image_testing::expectLooksAsRecorded(actual, dir, name));
        }
    }
}

}  // namespace
}  // namespace calvora
