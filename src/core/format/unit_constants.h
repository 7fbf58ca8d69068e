#pragma once

namespace calvora::unit_factors {

// Fixed conversion factors of stored units to shown units; every conversion of
// the program uses exactly these values.
inline constexpr double kCentimetresPerInch = 2.54;
inline constexpr double kInchesPerCentimetre = 0.393701;
inline constexpr double kSquareMetresPerSquareFoot = 0.092903;
inline constexpr double kFeetPerMetre = 3.280839895013123;
inline constexpr double kSquareFeetPerSquareMetre = 10.7639;
inline constexpr double kMillimetresPerCentimetre = 10.0;

}  // namespace calvora::unit_factors
