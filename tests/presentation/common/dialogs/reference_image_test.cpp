// The look of the shared views against committed reference images. Set
// CALVORA_UPDATE_REFERENCE_IMAGES=1 to write the images anew after an intended change.

#include "gallery/gallery_views.h"

#include "core/theme/app_theme.h"
#include "l10n/localization_scope.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>

namespace calvora {
namespace {

// A pixel differs when a channel moves by more than this; the image differs when more than
// kMaxDifferentShare of its pixels do (font hinting and antialiasing vary a little).
constexpr int kChannelTolerance = 40;
constexpr double kMaxDifferentShare = 0.01;

QString referenceDirectory()
{
    return QDir(qEnvironmentVariable("CALVORA_SOURCE_DIR"))
        .filePath(QStringLiteral("tests/presentation/common/dialogs/reference"));
}

double differentShare(const QImage& a, const QImage& b)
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
            if (std::abs(qRed(p) - qRed(q)) > kChannelTolerance || std::abs(qGreen(p) - qGreen(q)) > kChannelTolerance ||
                std::abs(qBlue(p) - qBlue(q)) > kChannelTolerance || std::abs(qAlpha(p) - qAlpha(q)) > kChannelTolerance)
                ++different;
        }
    }
    return double(different) / double(qint64(a.width()) * a.height());
}

TEST(ReferenceImageTest, SharedViewsLookAsRecorded)
{
    LocalizationScope scope(Locale(QStringLiteral("en"), QStringLiteral("US")));
    const bool update = qEnvironmentVariable("CALVORA_UPDATE_REFERENCE_IMAGES") == QStringLiteral("1");
    const QDir dir(referenceDirectory());
    for (const gallery::GalleryView& view : gallery::galleryViews()) {
        for (const auto& [suffix, theme] : {std::pair{QStringLiteral("light"), AppTheme::lightTheme()},
                                            std::pair{QStringLiteral("dark"), AppTheme::darkTheme()}}) {
            const QString name = view.name + QLatin1Char('_') + suffix + QStringLiteral(".png");
            SCOPED_TRACE(name.toStdString());
            const QImage actual = gallery::renderGalleryView(view, theme);
            ASSERT_EQ(actual.size(), view.size);
            if (update) {
                QDir().mkpath(dir.path());
                ASSERT_TRUE(actual.save(dir.filePath(name)));
                continue;
            }
            const QImage expected = QImage(dir.filePath(name)).convertToFormat(QImage::Format_ARGB32);
            ASSERT_FALSE(expected.isNull()) << "missing reference image " << name.toStdString();
            const double share = differentShare(actual, expected);
            if (share > kMaxDifferentShare) {
                const QString failed = QDir(qEnvironmentVariable("CALVORA_BINARY_DIR")).filePath(QStringLiteral("failed-") + name);
                actual.save(failed);
                ADD_FAILURE() << name.toStdString() << ": " << share * 100 << " % of the pixels differ; see "
                              << failed.toStdString();
            }
        }
    }
}

}  // namespace
}  // namespace calvora
