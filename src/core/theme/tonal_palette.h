#pragma once

#include "core/theme/hct.h"

namespace calvora::material {

// All tones of one hue at one chroma (each tone as close to that chroma as the gamut allows).
class TonalPalette {
public:
    static TonalPalette of(double hue, double chroma);
    static TonalPalette fromHct(const Hct& hct);

    double hue() const { return m_hue; }
    double chroma() const { return m_chroma; }

    Argb tone(double tone) const;
    Hct getHct(double tone) const;

private:
    TonalPalette(double hue, double chroma) : m_hue(hue), m_chroma(chroma) {}

    double m_hue;
    double m_chroma;
};

}  // namespace calvora::material
