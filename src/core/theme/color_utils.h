#pragma once

#include <QtGlobal>

#include <array>
#include <cstdint>

// Colour arithmetic of the seed-colour schemes: sRGB transfer functions, CIE XYZ and L*,
// and the small numeric helpers the colour appearance model shares.
namespace calvora::material {

using Argb = std::uint32_t;
using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

constexpr double kPi = 3.14159265358979323846;

int alphaFromArgb(Argb argb);
int redFromArgb(Argb argb);
int greenFromArgb(Argb argb);
int blueFromArgb(Argb argb);
Argb argbFromRgb(int red, int green, int blue);

// sRGB component 0…255 to linear light 0…100, and back (rounded and clamped to 0…255).
double linearized(int rgbComponent);
int delinearized(double linearComponent);
// Linear light 0…100 to the unrounded sRGB component 0…255.
double trueDelinearized(double linearComponent);

Argb argbFromLinrgb(const Vec3& linrgb);
Vec3 xyzFromArgb(Argb argb);
Argb argbFromXyz(double x, double y, double z);

// CIE L* (0…100) from relative luminance Y (0…100), and back.
double lstarFromY(double y);
double yFromLstar(double lstar);
double lstarFromArgb(Argb argb);
Argb argbFromLstar(double lstar);

// The standard white point, D65, as XYZ with Y = 100.
Vec3 whitePointD65();

int signum(double value);
double lerp(double start, double stop, double amount);
double clampDouble(double min, double max, double value);
int clampInt(int min, int max, int value);
double sanitizeDegrees(double degrees);
double differenceDegrees(double a, double b);
Vec3 matrixMultiply(const Vec3& row, const Mat3& matrix);

}  // namespace calvora::material
