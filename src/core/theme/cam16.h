#pragma once

#include "core/theme/color_utils.h"

// The CAM16 colour appearance model under the viewing conditions of an sRGB display:
// the hue and chroma of the seed-colour schemes come from here.
namespace calvora::material {

// The environment a colour is seen in, with the model's values derived from it.
struct ViewingConditions {
    double n = 0;
    double aw = 0;
    double nbb = 0;
    double ncb = 0;
    double c = 0;
    double nc = 0;
    Vec3 rgbD{};
    double fl = 0;
    double fLRoot = 0;
    double z = 0;

    // An average-surround environment: white point, adapting luminance (cd/m²), the L*
    // of the background, surround 0 (dark) … 2 (average).
    static ViewingConditions make(const Vec3& whitePoint, double adaptingLuminance, double backgroundLstar,
                                  double surround, bool discountingIlluminant);
    // sRGB: D65, 200/π · Y(L* 50) / 100 cd/m², background L* 50, average surround.
    static const ViewingConditions& standard();
};

class Cam16 {
public:
    static Cam16 fromInt(Argb argb);
    static Cam16 fromIntInViewingConditions(Argb argb, const ViewingConditions& conditions);
    static Cam16 fromJch(double j, double c, double h);
    static Cam16 fromJchInViewingConditions(double j, double c, double h, const ViewingConditions& conditions);

    double hue() const { return m_hue; }
    double chroma() const { return m_chroma; }
    double j() const { return m_j; }
    double q() const { return m_q; }
    double m() const { return m_m; }
    double s() const { return m_s; }
    double jstar() const { return m_jstar; }
    double astar() const { return m_astar; }
    double bstar() const { return m_bstar; }

    // Distance in the uniform CAM16-UCS space.
    double distance(const Cam16& other) const;

    Argb toInt() const;
    Argb viewed(const ViewingConditions& conditions) const;

private:
    Cam16(double hue, double chroma, double j, double q, double m, double s, double jstar, double astar, double bstar);

    double m_hue;
    double m_chroma;
    double m_j;
    double m_q;
    double m_m;
    double m_s;
    double m_jstar;
    double m_astar;
    double m_bstar;
};

}  // namespace calvora::material
