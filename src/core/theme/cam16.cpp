#include "core/theme/cam16.h"

#include <cmath>

namespace calvora::material {

namespace {

const Mat3 kXyzToCam16Rgb = {{
    {0.401288, 0.650173, -0.051461},
    {-0.250268, 1.204414, 0.045854},
    {-0.002079, 0.048952, 0.953127},
}};

const Mat3 kCam16RgbToXyz = {{
    {1.86206786, -1.01125463, 0.14918677},
    {0.38752654, 0.62144744, -0.00897398},
    {-0.01584150, -0.03412294, 1.04996444},
}};

}  // namespace

ViewingConditions ViewingConditions::make(const Vec3& whitePoint, double adaptingLuminance, double backgroundLstar,
                                          double surround, bool discountingIlluminant) {
    // A background of L* 0 would make the induction factors infinite.
    backgroundLstar = std::max(0.1, backgroundLstar);
    const Vec3 rgbW = matrixMultiply(whitePoint, kXyzToCam16Rgb);
    const double f = 0.8 + surround / 10.0;
    const double c = f >= 0.9 ? lerp(0.59, 0.69, (f - 0.9) * 10.0) : lerp(0.525, 0.59, (f - 0.8) * 10.0);
    double d = discountingIlluminant ? 1.0 : f * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0));
    d = clampDouble(0.0, 1.0, d);
    const double nc = f;
    const Vec3 rgbD = {d * (100.0 / rgbW[0]) + 1.0 - d, d * (100.0 / rgbW[1]) + 1.0 - d,
                       d * (100.0 / rgbW[2]) + 1.0 - d};
    const double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
    const double k4 = k * k * k * k;
    const double k4F = 1.0 - k4;
    const double fl = k4 * adaptingLuminance + 0.1 * k4F * k4F * std::cbrt(5.0 * adaptingLuminance);
    const double n = yFromLstar(backgroundLstar) / whitePoint[1];
    const double z = 1.48 + std::sqrt(n);
    const double nbb = 0.725 / std::pow(n, 0.2);
    const double ncb = nbb;
    Vec3 rgbA{};
    for (int i = 0; i < 3; ++i) {
        const double factor = std::pow(fl * rgbD[i] * rgbW[i] / 100.0, 0.42);
        rgbA[i] = 400.0 * factor / (factor + 27.13);
    }
    const double aw = (2.0 * rgbA[0] + rgbA[1] + 0.05 * rgbA[2]) * nbb;

    ViewingConditions result;
    result.n = n;
    result.aw = aw;
    result.nbb = nbb;
    result.ncb = ncb;
    result.c = c;
    result.nc = nc;
    result.rgbD = rgbD;
    result.fl = fl;
    result.fLRoot = std::pow(fl, 0.25);
    result.z = z;
    return result;
}

const ViewingConditions& ViewingConditions::standard() {
    static const ViewingConditions conditions =
        make(whitePointD65(), (200.0 / kPi) * yFromLstar(50.0) / 100.0, 50.0, 2.0, false);
    return conditions;
}

Cam16::Cam16(double hue, double chroma, double j, double q, double m, double s, double jstar, double astar,
             double bstar)
    : m_hue(hue), m_chroma(chroma), m_j(j), m_q(q), m_m(m), m_s(s), m_jstar(jstar), m_astar(astar), m_bstar(bstar) {
}

Cam16 Cam16::fromInt(Argb argb) {
    return fromIntInViewingConditions(argb, ViewingConditions::standard());
}

Cam16 Cam16::fromIntInViewingConditions(Argb argb, const ViewingConditions& vc) {
    const Vec3 xyz = xyzFromArgb(argb);
    const Vec3 rgbC = matrixMultiply(xyz, kXyzToCam16Rgb);

    Vec3 rgbA{};
    for (int i = 0; i < 3; ++i) {
        const double discounted = vc.rgbD[i] * rgbC[i];
        const double adapted = std::pow(vc.fl * std::abs(discounted) / 100.0, 0.42);
        rgbA[i] = signum(discounted) * 400.0 * adapted / (adapted + 27.13);
    }
    const double rA = rgbA[0];
    const double gA = rgbA[1];
    const double bA = rgbA[2];

    // Redness-greenness and yellowness-blueness.
    const double a = (11.0 * rA + -12.0 * gA + bA) / 11.0;
    const double b = (rA + gA - 2.0 * bA) / 9.0;
    const double u = (20.0 * rA + 20.0 * gA + 21.0 * bA) / 20.0;
    const double p2 = (40.0 * rA + 20.0 * gA + bA) / 20.0;

    const double atanDegrees = std::atan2(b, a) * 180.0 / kPi;
    const double hue = atanDegrees < 0 ? atanDegrees + 360.0 : atanDegrees >= 360 ? atanDegrees - 360.0 : atanDegrees;
    const double hueRadians = hue * kPi / 180.0;

    const double ac = p2 * vc.nbb;
    const double j = 100.0 * std::pow(ac / vc.aw, vc.c * vc.z);
    const double q = 4.0 / vc.c * std::sqrt(j / 100.0) * (vc.aw + 4.0) * vc.fLRoot;

    const double huePrime = hue < 20.14 ? hue + 360.0 : hue;
    const double eHue = 0.25 * (std::cos(huePrime * kPi / 180.0 + 2.0) + 3.8);
    const double p1 = 50000.0 / 13.0 * eHue * vc.nc * vc.ncb;
    const double t = p1 * std::sqrt(a * a + b * b) / (u + 0.305);
    const double alpha = std::pow(1.64 - std::pow(0.29, vc.n), 0.73) * std::pow(t, 0.9);
    const double c = alpha * std::sqrt(j / 100.0);
    const double m = c * vc.fLRoot;
    const double s = 50.0 * std::sqrt(alpha * vc.c / (vc.aw + 4.0));

    const double jstar = (1.0 + 100.0 * 0.007) * j / (1.0 + 0.007 * j);
    const double mstar = 1.0 / 0.0228 * std::log(1.0 + 0.0228 * m);
    const double astar = mstar * std::cos(hueRadians);
    const double bstar = mstar * std::sin(hueRadians);
    return Cam16(hue, c, j, q, m, s, jstar, astar, bstar);
}

Cam16 Cam16::fromJch(double j, double c, double h) {
    return fromJchInViewingConditions(j, c, h, ViewingConditions::standard());
}

Cam16 Cam16::fromJchInViewingConditions(double j, double c, double h, const ViewingConditions& vc) {
    const double q = 4.0 / vc.c * std::sqrt(j / 100.0) * (vc.aw + 4.0) * vc.fLRoot;
    const double m = c * vc.fLRoot;
    const double alpha = c / std::sqrt(j / 100.0);
    const double s = 50.0 * std::sqrt(alpha * vc.c / (vc.aw + 4.0));
    const double hueRadians = h * kPi / 180.0;
    const double jstar = (1.0 + 100.0 * 0.007) * j / (1.0 + 0.007 * j);
    const double mstar = 1.0 / 0.0228 * std::log(1.0 + 0.0228 * m);
    const double astar = mstar * std::cos(hueRadians);
    const double bstar = mstar * std::sin(hueRadians);
    return Cam16(h, c, j, q, m, s, jstar, astar, bstar);
}

double Cam16::distance(const Cam16& other) const {
    const double dJ = m_jstar - other.m_jstar;
    const double dA = m_astar - other.m_astar;
    const double dB = m_bstar - other.m_bstar;
    const double dEPrime = std::sqrt(dJ * dJ + dA * dA + dB * dB);
    return 1.41 * std::pow(dEPrime, 0.63);
}

Argb Cam16::toInt() const {
    return viewed(ViewingConditions::standard());
}

Argb Cam16::viewed(const ViewingConditions& vc) const {
    const double alpha = (m_chroma == 0.0 || m_j == 0.0) ? 0.0 : m_chroma / std::sqrt(m_j / 100.0);
    const double t = std::pow(alpha / std::pow(1.64 - std::pow(0.29, vc.n), 0.73), 1.0 / 0.9);
    const double hRad = m_hue * kPi / 180.0;

    const double eHue = 0.25 * (std::cos(hRad + 2.0) + 3.8);
    const double ac = vc.aw * std::pow(m_j / 100.0, 1.0 / vc.c / vc.z);
    const double p1 = eHue * (50000.0 / 13.0) * vc.nc * vc.ncb;
    const double p2 = ac / vc.nbb;

    const double hSin = std::sin(hRad);
    const double hCos = std::cos(hRad);

    const double gamma = 23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11.0 * t * hCos + 108.0 * t * hSin);
    const double a = gamma * hCos;
    const double b = gamma * hSin;
    const Vec3 rgbA = {
        (460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0,
        (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0,
        (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0,
    };

    Vec3 rgbF{};
    for (int i = 0; i < 3; ++i) {
        const double base = std::max(0.0, 27.13 * std::abs(rgbA[i]) / (400.0 - std::abs(rgbA[i])));
        const double adapted = signum(rgbA[i]) * (100.0 / vc.fl) * std::pow(base, 1.0 / 0.42);
        rgbF[i] = adapted / vc.rgbD[i];
    }
    const Vec3 xyz = matrixMultiply(rgbF, kCam16RgbToXyz);
    return argbFromXyz(xyz[0], xyz[1], xyz[2]);
}

}  // namespace calvora::material
