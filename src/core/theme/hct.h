#pragma once

#include "core/theme/color_utils.h"

namespace calvora::material {

// Hue and chroma of CAM16 with the tone (L*) of CIE Lab: the colour space in which the
// seed-colour schemes pick their tones, so that equal tone differences give equal contrast.
class Hct {
public:
    static Hct fromInt(Argb argb);
    // The colour nearest to the asked hue, chroma and tone that sRGB can show: the tone is
    // kept, the hue is kept as closely as the gamut allows and the chroma is lowered until
    // the colour fits.
    static Hct from(double hue, double chroma, double tone);

    double hue() const { return m_hue; }
    double chroma() const { return m_chroma; }
    double tone() const { return m_tone; }
    Argb toInt() const { return m_argb; }

private:
    explicit Hct(Argb argb);

    double m_hue = 0;
    double m_chroma = 0;
    double m_tone = 0;
    Argb m_argb = 0;
};

// Finds the sRGB colour of an HCT triple.
namespace HctSolver {
Argb solveToInt(double hueDegrees, double chroma, double lstar);
}

}  // namespace calvora::material
