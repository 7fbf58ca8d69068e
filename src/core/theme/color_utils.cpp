#include "core/theme/color_utils.h"

#include <algorithm>
#include <cmath>

namespace calvora::material {

namespace {

const Mat3 kSrgbToXyz = {{
    {0.41233895, 0.35762064, 0.18051042},
    {0.2126, 0.7152, 0.0722},
    {0.01932141, 0.11916382, 0.95034478},
}};

const Mat3 kXyzToSrgb = {{
    {3.2413774792388685, -1.5376652402851851, -0.49885366846268053},
    {-0.9691452513005321, 1.8758853451067872, 0.04156585616912061},
    {0.05562093689691305, -0.20395524564742123, 1.0571799111220335},
}};

double labF(double t) {
    constexpr double e = 216.0 / 24389.0;
    constexpr double kappa = 24389.0 / 27.0;
    return t > e ? std::cbrt(t) : (kappa * t + 16.0) / 116.0;
}

double labInvf(double ft) {
    constexpr double e = 216.0 / 24389.0;
    constexpr double kappa = 24389.0 / 27.0;
    const double ft3 = ft * ft * ft;
    return ft3 > e ? ft3 : (116.0 * ft - 16.0) / kappa;
}

}  // namespace

int alphaFromArgb(Argb argb) {
    return int((argb >> 24) & 0xFF);
}
int redFromArgb(Argb argb) {
    return int((argb >> 16) & 0xFF);
}
int greenFromArgb(Argb argb) {
    return int((argb >> 8) & 0xFF);
}
int blueFromArgb(Argb argb) {
    return int(argb & 0xFF);
}

Argb argbFromRgb(int red, int green, int blue) {
    return 0xFF000000u | (Argb(red & 0xFF) << 16) | (Argb(green & 0xFF) << 8) | Argb(blue & 0xFF);
}

double linearized(int rgbComponent) {
    const double normalized = rgbComponent / 255.0;
    if (normalized <= 0.040449936)
        return normalized / 12.92 * 100.0;
    return std::pow((normalized + 0.055) / 1.055, 2.4) * 100.0;
}

double trueDelinearized(double linearComponent) {
    const double normalized = linearComponent / 100.0;
    const double delinearizedValue =
        normalized <= 0.0031308 ? normalized * 12.92 : 1.055 * std::pow(normalized, 1.0 / 2.4) - 0.055;
    return delinearizedValue * 255.0;
}

int delinearized(double linearComponent) {
    return clampInt(0, 255, int(std::round(trueDelinearized(linearComponent))));
}

Argb argbFromLinrgb(const Vec3& linrgb) {
    return argbFromRgb(delinearized(linrgb[0]), delinearized(linrgb[1]), delinearized(linrgb[2]));
}

Vec3 xyzFromArgb(Argb argb) {
    const Vec3 linear = {linearized(redFromArgb(argb)), linearized(greenFromArgb(argb)),
                         linearized(blueFromArgb(argb))};
    return matrixMultiply(linear, kSrgbToXyz);
}

Argb argbFromXyz(double x, double y, double z) {
    return argbFromLinrgb(matrixMultiply({x, y, z}, kXyzToSrgb));
}

double lstarFromY(double y) {
    return labF(y / 100.0) * 116.0 - 16.0;
}

double yFromLstar(double lstar) {
    return 100.0 * labInvf((lstar + 16.0) / 116.0);
}

double lstarFromArgb(Argb argb) {
    return lstarFromY(xyzFromArgb(argb)[1]);
}

Argb argbFromLstar(double lstar) {
    const int component = delinearized(yFromLstar(lstar));
    return argbFromRgb(component, component, component);
}

Vec3 whitePointD65() {
    return {95.047, 100.0, 108.883};
}

int signum(double value) {
    if (value < 0)
        return -1;
    if (value == 0)
        return 0;
    return 1;
}

double lerp(double start, double stop, double amount) {
    return (1.0 - amount) * start + amount * stop;
}

double clampDouble(double min, double max, double value) {
    return std::clamp(value, min, max);
}

int clampInt(int min, int max, int value) {
    return std::clamp(value, min, max);
}

double sanitizeDegrees(double degrees) {
    degrees = std::fmod(degrees, 360.0);
    if (degrees < 0)
        degrees += 360.0;
    return degrees;
}

double differenceDegrees(double a, double b) {
    return 180.0 - std::abs(std::abs(a - b) - 180.0);
}

Vec3 matrixMultiply(const Vec3& row, const Mat3& matrix) {
    return {
        row[0] * matrix[0][0] + row[1] * matrix[0][1] + row[2] * matrix[0][2],
        row[0] * matrix[1][0] + row[1] * matrix[1][1] + row[2] * matrix[1][2],
        row[0] * matrix[2][0] + row[1] * matrix[2][1] + row[2] * matrix[2][2],
    };
}

}  // namespace calvora::material
