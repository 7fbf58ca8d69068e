#pragma once

// Comparing rendered views with committed reference images. Font hinting and antialiasing
// vary a little between machines, so a pixel counts as different only when a channel moves
// by more than kReferenceChannelTolerance, and an image only when more than
// kReferenceMaxDifferentShare of its pixels do.
//
//   ASSERT_NO_FATAL_FAILURE(expectLooksAsRecorded(image, referenceDir, "card_light.png"));
//
// With CALVORA_UPDATE_REFERENCE_IMAGES=1 the images are written anew instead (after an
// intended change of look).

#include <QDir>
#include <QImage>
#include <QString>

namespace calvora::image_testing {

inline constexpr int kReferenceChannelTolerance = 40;
inline constexpr double kReferenceMaxDifferentShare = 0.01;

// The share (0 to 1) of pixels whose channels differ by more than `channelTolerance`;
// 1 when the sizes differ. Pixels are compared as stored (32-bit images).
double differentPixelShare(const QImage& a, const QImage& b, int channelTolerance = kReferenceChannelTolerance);

// Whether reference images are to be written rather than compared.
bool updatingReferenceImages();

// Compares `actual` with the image `name` in `directory` (a test failure when more than
// kReferenceMaxDifferentShare of its pixels differ; the image is then saved as
// "failed-<name>" in CALVORA_BINARY_DIR), or writes it there while updating. A missing
// reference image or a failed write is a fatal failure.
void expectLooksAsRecorded(const QImage& actual, const QDir& directory, const QString& name);

}  // namespace calvora::image_testing
