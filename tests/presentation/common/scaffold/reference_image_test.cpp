// The look of the visible shell against committed reference images. Set
// CALVORA_UPDATE_REFERENCE_IMAGES=1 to write the images anew after an intended change.

#include "gallery/shell_gallery_scenes.h"

#include "core/theme/app_theme.h"
#include "support/reference_images.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace calvora::shell_gallery {
inline void PrintTo(const Scene& scene, std::ostream* os) {
    *os << scene.name.toStdString();
}
}  // namespace calvora::shell_gallery

namespace calvora {
namespace {

QString shellReferenceDirectory() {
    return QDir(qEnvironmentVariable("CALVORA_SOURCE_DIR"))
        .filePath(QStringLiteral("tests/presentation/common/scaffold/reference"));
}

class ShellReferenceImages : public ::testing::TestWithParam<shell_gallery::Scene> {};

TEST_P(ShellReferenceImages, LooksAsRecorded) {
    const shell_gallery::Scene scene = GetParam();
    const QDir dir(shellReferenceDirectory());
    for (const auto& [suffix, theme] : {std::pair{QStringLiteral("light"), AppTheme::lightTheme()},
                                        std::pair{QStringLiteral("dark"), AppTheme::darkTheme()}}) {
        const QString name = scene.name + QLatin1Char('_') + suffix + QStringLiteral(".png");
        SCOPED_TRACE(name.toStdString());
        const QImage actual = shell_gallery::renderScene(scene, theme);
        ASSERT_EQ(actual.size(), scene.size);
        ASSERT_NO_FATAL_FAILURE(image_testing::expectLooksAsRecorded(actual, dir, name));
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ShellReferenceImages, ::testing::ValuesIn(shell_gallery::scenes().toVector()),
                         [](const ::testing::TestParamInfo<shell_gallery::Scene>& testCase) {
                             return testCase.param.name.toStdString();
                         });

}  // namespace
}  // namespace calvora
