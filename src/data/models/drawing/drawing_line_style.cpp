#include "data/models/drawing/drawing_line_style.h"

#include "data/models/drawing/drawing_record_io.h"

namespace calvora {

CALVORA_DEFINE_RECORD_JSON(DrawingLineStyle)

quint32 DrawingLineStyle::colorValue() const {
    constexpr quint32 kFallbackGrey = 0xFF9E9E9Eu;
    QString hex = color;
    const qsizetype hash = hex.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        hex.remove(hash, 1);
    if (hex.size() == 6)
        hex.prepend(QLatin1String("FF"));
    if (hex.size() != 8)
        return kFallbackGrey;
    // Styles come from the company's own settings; a text that is not hexadecimal after all
    // takes the same grey.
    bool ok = false;
    const quint32 value = hex.toUInt(&ok, 16);
    return ok ? value : kFallbackGrey;
}

std::optional<QList<double>> DrawingLineStyle::dashPattern() const {
    switch (linePattern) {
        case LinePattern::solid:
            return std::nullopt;
        case LinePattern::dashed:
            return QList<double>{8.0, 4.0};
        case LinePattern::dotted:
            return QList<double>{2.0, 3.0};
        case LinePattern::dashDot:
            return QList<double>{8.0, 3.0, 2.0, 3.0};
    }
    return std::nullopt;
}

CALVORA_DEFINE_RECORD_FUNCTIONS(DrawingLineStyle)

}  // namespace calvora
