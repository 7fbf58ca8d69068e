#include "reference_images.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace calvora::image_testing {

double differentPixelShare(const QImage& a, const QImage& b, int channelTolerance) {
    if (a.size() != b.size())
        return 1.0;
    if (a.isNull())
        return 0.0;
    // Pixels are compared as stored; only images not held in 32 bits are converted.
    const QImage first = a.depth() == 32 ? a : a.convertToFormat(QImage::Format_ARGB32);
    const QImage second = b.depth() == 32 ? b : b.convertToFormat(QImage::Format_ARGB32);
    qint64 different = 0;
    for (int y = 0; y < first.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(first.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(second.constScanLine(y));
        for (int x = 0; x < first.width(); ++x) {
            const QRgb p = ra[x];
            const QRgb q = rb[x];
            if (std::abs(qRed(p) - qRed(q)) > channelTolerance || std::abs(qGreen(p) - qGreen(q)) > channelTolerance ||
                std::abs(qBlue(p) - qBlue(q)) > channelTolerance || std::abs(qAlpha(p) - qAlpha(q)) > channelTolerance)
                ++different;
        }
    }
    return double(different) / double(qint64(first.width()) * first.height());
}

bool updatingReferenceImages() {
    return qEnvironmentVariable("CALVORA_UPDATE_REFERENCE_IMAGES") == QStringLiteral("1");
}

void expectLooksAsRecorded(const QImage& actual, const QDir& directory, const QString& name) {
    if (updatingReferenceImages()) {
        QDir().mkpath(directory.path());
        ASSERT_TRUE(actual.save(directory.filePath(name))) << directory.filePath(name).toStdString();
        return;
    }
    const QImage expected = QImage(directory.filePath(name)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(expected.isNull()) << "missing reference image " << name.toStdString();
    const double share = differentPixelShare(actual, expected);
    if (share > kReferenceMaxDifferentShare) {
        const QString failed =
            QDir(qEnvironmentVariable("CALVORA_BINARY_DIR")).filePath(QStringLiteral("failed-") + name);
        actual.save(failed);
        ADD_FAILURE() << name.toStdString() << ": " << share * 100 << " % of the pixels differ; see "
                      << failed.toStdString();
    }
}

}  // namespace calvora::image_testing
