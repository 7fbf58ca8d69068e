// The look of the visible shell against committed reference images. Set
// CALVORA_UPDATE_REFERENCE_IMAGES=1 to write the images anew after an intended change.

#include "gallery/shell_gallery_scenes.h"

#include "core/theme/app_theme.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>

namespace calvora::shell_gallery {
inline void PrintTo(const Scene& scene, std::ostream* os) {
    *os << scene.name.toStdString();
}
}  // namespace calvora::shell_gallery

namespace calvora {
namespace {

// A pixel differs when a channel moves by more than this; the image differs when more than
// kMaxDifferentShare of its pixels do (font hinting and antialiasing vary a little).
constexpr int kShellChannelTolerance = 40;
constexpr double kShellMaxDifferentShare = 0.01;

QString shellReferenceDirectory()
{
    return QDir(qEnvironmentVariable("CALVORA_SOURCE_DIR"))
        .filePath(QStringLiteral("tests/presentation/common/scaffold/reference"));
}

double shellDifferentShare(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 1.0;
    qint64 different = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = ra[x];
            const QRgb q = rb[x];
            if (std::abs(qRed(p) - qRed(q)) > kShellChannelTolerance || std::abs(qGreen(p) - qGreen(q)) > kShellChannelTolerance ||
                std::abs(qBlue(p) - qBlue(q)) > kShellChannelTolerance || std::abs(qAlpha(p) - qAlpha(q)) > kShellChannelTolerance)
                ++different;
        }
    }
    return double(different) / double(qint64(a.width()) * a.height());
}

class ShellReferenceImages : public ::testing::TestWithParam<shell_gallery::Scene> {};

TEST_P(ShellReferenceImages, LooksAsRecorded)
{
    const shell_gallery::Scene scene = GetParam();
    const bool update = qEnvironmentVariable("CALVORA_UPDATE_REFERENCE_IMAGES") == QStringLiteral("1");
    const QDir dir(shellReferenceDirectory());
    for (const auto& [suffix, theme] : {std::pair{QStringLiteral("light"), AppTheme::lightTheme()},
                                        std::pair{QStringLiteral("dark"), AppTheme::darkTheme()}}) {
        const QString name = scene.name + QLatin1Char('_') + suffix + QStringLiteral(".png");
        SCOPED_TRACE(name.toStdString());
        const QImage actual = shell_gallery::renderScene(scene, theme);
        ASSERT_EQ(actual.size(), scene.size);
        if (update) {
            QDir().mkpath(dir.path());
            ASSERT_TRUE(actual.save(dir.filePath(name)));
            continue;
        }
        const QImage expected = QImage(dir.filePath(name)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(expected.isNull()) << "missing reference image " << name.toStdString();
        const double share = shellDifferentShare(actual, expected);
        if (share > kShellMaxDifferentShare) {
            const QString failed =
                QDir(qEnvironmentVariable("CALVORA_BINARY_DIR")).filePath(QStringLiteral("failed-") + name);
            actual.save(failed);
            ADD_FAILURE() << name.toStdString() << ": " << share * 100 << " % of the pixels differ; see "
                          << failed.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ShellReferenceImages, ::testing::ValuesIn(shell_gallery::scenes().toVector()),
                         [](const ::testing::TestParamInfo<shell_gallery::Scene>& info) {
                             return info.param.name.toStdString();
                         });

}  // namespace
}  // namespace calvora
