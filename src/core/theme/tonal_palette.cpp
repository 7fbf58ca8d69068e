#include "core/theme/tonal_palette.h"

namespace calvora::material {

TonalPalette TonalPalette::of(double hue, double chroma) {
    return TonalPalette(hue, chroma);
}

TonalPalette TonalPalette::fromHct(const Hct& hct) {
    return TonalPalette(hct.hue(), hct.chroma());
}

Argb TonalPalette::tone(double tone) const {
    return HctSolver::solveToInt(m_hue, m_chroma, tone);
}

Hct TonalPalette::getHct(double tone) const {
    return Hct::from(m_hue, m_chroma, tone);
}

}  // namespace calvora::material
