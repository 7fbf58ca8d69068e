// The views whose look is fixed, against reference pictures. Regenerate the pictures with
// CALVORA_UPDATE_REFERENCE_IMAGES=1 after a deliberate change of the look.
#include "core/theme/theme_application.h"
#include "presentation/common/views/gallery/gallery_scenes.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>

namespace calvora {
namespace {

struct Difference {
    double differingShare = 0;  // pixels off by more than the per-channel tolerance
    int largest = 0;
};

Difference compareImages(const QImage& actual, const QImage& expected, int channelTolerance) {
    Difference d;
    int differing = 0;
    for (int y = 0; y < actual.height(); ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
        const QRgb* e = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        for (int x = 0; x < actual.width(); ++x) {
            const int delta = std::max({std::abs(qRed(a[x]) - qRed(e[x])), std::abs(qGreen(a[x]) - qGreen(e[x])),
                                        std::abs(qBlue(a[x]) - qBlue(e[x])), std::abs(qAlpha(a[x]) - qAlpha(e[x]))});
            d.largest = std::max(d.largest, delta);
            if (delta > channelTolerance)
                ++differing;
        }
    }
    d.differingShare = double(differing) / std::max(1, actual.width() * actual.height());
    return d;
}

class ReferenceImages : public ::testing::TestWithParam<const char*> {
protected:
    void TearDown() override { applyTheme(AppTheme::lightTheme()); }
};

TEST_P(ReferenceImages, MatchesInLightAndDark) {
    const QString name = QString::fromLatin1(GetParam());
    const gallery::Scene scene = gallery::sceneNamed(name);
    ASSERT_FALSE(scene.name.isEmpty()) << GetParam();
    const QDir dir(qEnvironmentVariable("CALVORA_SOURCE_DIR") +
                   QStringLiteral("/tests/presentation/common/views/reference"));
    const bool update = qEnvironmentVariableIsSet("CALVORA_UPDATE_REFERENCE_IMAGES");
    for (auto [mode, theme] : {std::pair{"light", AppTheme::lightTheme()}, std::pair{"dark", AppTheme::darkTheme()}}) {
        const QImage actual = gallery::renderScene(scene, theme);
        const QString file = dir.filePath(name + QLatin1Char('-') + QLatin1String(mode) + QStringLiteral(".png"));
        if (update) {
            QDir().mkpath(dir.path());
            ASSERT_TRUE(actual.save(file)) << file.toStdString();
            continue;
        }
        const QImage expected = QImage(file).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(expected.isNull()) << "no reference picture " << file.toStdString()
                                        << " (make it with CALVORA_UPDATE_REFERENCE_IMAGES=1)";
        ASSERT_EQ(actual.size(), expected.size()) << file.toStdString();
        const Difference d = compareImages(actual, expected, 24);
        EXPECT_LE(d.differingShare, 0.01) << file.toStdString() << ": " << d.differingShare * 100
                                          << "% of the pixels differ, the largest by " << d.largest;
    }
}

INSTANTIATE_TEST_SUITE_P(Views, ReferenceImages,
                         ::testing::Values("aurora", "glass", "dashed", "badges", "avatars", "unread", "cards", "table",
                                           "settings"),
                         [](const ::testing::TestParamInfo<const char*>& testCase) {
                             return std::string(testCase.param);
                         });

}  // namespace
}  // namespace calvora
