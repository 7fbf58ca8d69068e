#pragma once

// Logos and photos for PDF documents, whatever their format.
#include <QByteArray>
#include <QImage>
#include <QRectF>

#include <QCoroTask>

class QPainter;

namespace calvora {

// An image ready for a document: the encoded file as it came (a JPEG, or bytes that could
// not be decoded), or straight (not premultiplied) 8-bit RGBA pixels.
class PdfImage {
public:
    enum class Kind { Memory, Raw };

    static PdfImage memory(QByteArray encoded);
    // `pixels` holds width * height * 4 bytes, row after row.
    static PdfImage raw(int width, int height, QByteArray pixels);

    Kind kind() const { return kind_; }
    // The encoded bytes (Memory) or the pixels (Raw).
    const QByteArray& bytes() const { return bytes_; }
    // The size of a raw image; 0 for a memory image.
    int width() const { return width_; }
    int height() const { return height_; }

    // The image to draw: the pixels, or the encoded bytes decoded now; null when they
    // cannot be decoded.
    QImage toImage() const;

private:
    Kind kind_ = Kind::Memory;
    QByteArray bytes_;
    int width_ = 0;
    int height_ = 0;
};

// True for a JPEG file: more than 3 bytes beginning 0xFF 0xD8 0xFF.
bool isJpegData(const QByteArray& bytes);

// A JPEG stays as it is; anything else is decoded (first frame) to RGBA pixels. Bytes that
// do not decode are kept as they came, with a line in the debug log. Never fails.
QCoro::Task<PdfImage> pdfImageFromBytes(QByteArray bytes);

// Draws `image` into `target`: raw pixels without loss, a JPEG as a JPEG. An image that
// cannot be decoded draws nothing; false then.
bool drawPdfImage(QPainter& painter, const QRectF& target, const PdfImage& image);

}  // namespace calvora
