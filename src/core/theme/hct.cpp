#include "core/theme/hct.h"

#include "core/theme/cam16.h"

#include <cmath>

namespace calvora::material {

Hct::Hct(Argb argb) : m_argb(argb) {
    const Cam16 cam = Cam16::fromInt(argb);
    m_hue = cam.hue();
    m_chroma = cam.chroma();
    m_tone = lstarFromArgb(argb);
}

Hct Hct::fromInt(Argb argb) {
    return Hct(argb);
}

Hct Hct::from(double hue, double chroma, double tone) {
    return Hct(HctSolver::solveToInt(hue, chroma, tone));
}

namespace {

// Linear RGB to the CAM16 cone responses of the standard viewing conditions, with the
// degree of adaptation and the luminance factor folded in, and back.
const Mat3 kScaledDiscountFromLinrgb = {{
    {0.001200833568784504, 0.002389694492170889, 0.0002795742885861124},
    {0.0005891086651375999, 0.0029785502573438758, 0.0003270666104008398},
    {0.00010146692491640572, 0.0005364214359186694, 0.0032979401770712076},
}};

const Mat3 kLinrgbFromScaledDiscount = {{
    {1373.2198709594231, -1100.4251190754821, -7.278681089101213},
    {-271.815969077903, 559.6580465940733, -32.46047482791194},
    {1.9622899599665666, -57.173814538844006, 308.7233197812385},
}};

const Vec3 kYFromLinrgb = {0.2126, 0.7152, 0.0722};

// The linear-light values at which a rounded sRGB component steps from i to i + 1.
const std::array<double, 255>& criticalPlanes() {
    static const std::array<double, 255> planes = [] {
        std::array<double, 255> values{};
        for (int i = 0; i < 255; ++i) {
            const double normalized = (i + 0.5) / 255.0;
            values[std::size_t(i)] =
                100.0 * (normalized <= 0.040449936 ? normalized / 12.92 : std::pow((normalized + 0.055) / 1.055, 2.4));
        }
        return values;
    }();
    return planes;
}

double solverSanitizeRadians(double angle) {
    return std::fmod(angle + kPi * 8.0, kPi * 2.0);
}

double solverChromaticAdaptation(double component) {
    const double af = std::pow(std::abs(component), 0.42);
    return signum(component) * 400.0 * af / (af + 27.13);
}

double solverInverseChromaticAdaptation(double adapted) {
    const double adaptedAbs = std::abs(adapted);
    const double base = std::max(0.0, 27.13 * adaptedAbs / (400.0 - adaptedAbs));
    return signum(adapted) * std::pow(base, 1.0 / 0.42);
}

// The CAM16 hue, in radians, of a linear RGB colour.
double solverHueOf(const Vec3& linrgb) {
    const Vec3 scaledDiscount = matrixMultiply(linrgb, kScaledDiscountFromLinrgb);
    const double rA = solverChromaticAdaptation(scaledDiscount[0]);
    const double gA = solverChromaticAdaptation(scaledDiscount[1]);
    const double bA = solverChromaticAdaptation(scaledDiscount[2]);
    const double a = (11.0 * rA + -12.0 * gA + bA) / 11.0;
    const double b = (rA + gA - 2.0 * bA) / 9.0;
    return std::atan2(b, a);
}

bool solverAreInCyclicOrder(double a, double b, double c) {
    const double deltaAB = solverSanitizeRadians(b - a);
    const double deltaAC = solverSanitizeRadians(c - a);
    return deltaAB < deltaAC;
}

double solverIntercept(double source, double mid, double target) {
    return (mid - source) / (target - source);
}

Vec3 solverLerpPoint(const Vec3& source, double t, const Vec3& target) {
    return {source[0] + (target[0] - source[0]) * t, source[1] + (target[1] - source[1]) * t,
            source[2] + (target[2] - source[2]) * t};
}

Vec3 solverSetCoordinate(const Vec3& source, double coordinate, const Vec3& target, int axis) {
    const double t = solverIntercept(source[std::size_t(axis)], coordinate, target[std::size_t(axis)]);
    return solverLerpPoint(source, t, target);
}

bool solverIsBounded(double x) {
    return 0.0 <= x && x <= 100.0;
}

// The n-th of the twelve edges' intersections of the RGB cube with the plane of luminance y,
// or (-1, -1, -1) when that edge does not meet it.
Vec3 solverNthVertex(double y, int n) {
    const double kR = kYFromLinrgb[0];
    const double kG = kYFromLinrgb[1];
    const double kB = kYFromLinrgb[2];
    const double coordA = n % 4 <= 1 ? 0.0 : 100.0;
    const double coordB = n % 2 == 0 ? 0.0 : 100.0;
    if (n < 4) {
        const double g = coordA;
        const double b = coordB;
        const double r = (y - g * kG - b * kB) / kR;
        return solverIsBounded(r) ? Vec3{r, g, b} : Vec3{-1.0, -1.0, -1.0};
    }
    if (n < 8) {
        const double b = coordA;
        const double r = coordB;
        const double g = (y - r * kR - b * kB) / kG;
        return solverIsBounded(g) ? Vec3{r, g, b} : Vec3{-1.0, -1.0, -1.0};
    }
    const double r = coordA;
    const double g = coordB;
    const double b = (y - r * kR - g * kG) / kB;
    return solverIsBounded(b) ? Vec3{r, g, b} : Vec3{-1.0, -1.0, -1.0};
}

// The edge of the gamut polygon at luminance y that the target hue falls on.
std::array<Vec3, 2> solverBisectToSegment(double y, double targetHue) {
    Vec3 left = {-1.0, -1.0, -1.0};
    Vec3 right = left;
    double leftHue = 0.0;
    double rightHue = 0.0;
    bool initialized = false;
    bool uncut = true;
    for (int n = 0; n < 12; ++n) {
        const Vec3 mid = solverNthVertex(y, n);
        if (mid[0] < 0)
            continue;
        const double midHue = solverHueOf(mid);
        if (!initialized) {
            left = mid;
            right = mid;
            leftHue = midHue;
            rightHue = midHue;
            initialized = true;
            continue;
        }
        if (uncut || solverAreInCyclicOrder(leftHue, midHue, rightHue)) {
            uncut = false;
            if (solverAreInCyclicOrder(leftHue, targetHue, midHue)) {
                right = mid;
                rightHue = midHue;
            } else {
                left = mid;
                leftHue = midHue;
            }
        }
    }
    return {left, right};
}

Vec3 solverMidpoint(const Vec3& a, const Vec3& b) {
    return {(a[0] + b[0]) / 2.0, (a[1] + b[1]) / 2.0, (a[2] + b[2]) / 2.0};
}

int solverCriticalPlaneBelow(double x) {
    return int(std::floor(x - 0.5));
}
int solverCriticalPlaneAbove(double x) {
    return int(std::ceil(x - 0.5));
}

// The most chromatic colour of the target hue at luminance y, on the gamut's surface.
Vec3 solverBisectToLimit(double y, double targetHue) {
    const std::array<Vec3, 2> segment = solverBisectToSegment(y, targetHue);
    Vec3 left = segment[0];
    double leftHue = solverHueOf(left);
    Vec3 right = segment[1];
    const auto& planes = criticalPlanes();
    for (int axis = 0; axis < 3; ++axis) {
        const auto index = std::size_t(axis);
        if (left[index] == right[index])
            continue;
        int lPlane = -1;
        int rPlane = 255;
        if (left[index] < right[index]) {
            lPlane = solverCriticalPlaneBelow(trueDelinearized(left[index]));
            rPlane = solverCriticalPlaneAbove(trueDelinearized(right[index]));
        } else {
            lPlane = solverCriticalPlaneAbove(trueDelinearized(left[index]));
            rPlane = solverCriticalPlaneBelow(trueDelinearized(right[index]));
        }
        for (int i = 0; i < 8; ++i) {
            if (std::abs(rPlane - lPlane) <= 1)
                break;
            const int mPlane = int(std::floor((lPlane + rPlane) / 2.0));
            const double midPlaneCoordinate = planes[std::size_t(clampInt(0, 254, mPlane))];
            const Vec3 mid = solverSetCoordinate(left, midPlaneCoordinate, right, axis);
            const double midHue = solverHueOf(mid);
            if (solverAreInCyclicOrder(leftHue, targetHue, midHue)) {
                right = mid;
                rPlane = mPlane;
            } else {
                left = mid;
                leftHue = midHue;
                lPlane = mPlane;
            }
        }
    }
    return solverMidpoint(left, right);
}

// Solves for the lightness J that gives luminance y at the hue and chroma by Newton's
// method; 0 when the colour lies outside the gamut.
Argb solverFindResultByJ(double hueRadians, double chroma, double y) {
    // Initial estimate of J.
    double j = std::sqrt(y) * 11.0;
    const ViewingConditions& vc = ViewingConditions::standard();
    const double tInnerCoeff = 1.0 / std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
    const double eHue = 0.25 * (std::cos(hueRadians + 2.0) + 3.8);
    const double p1 = eHue * (50000.0 / 13.0) * vc.nc * vc.ncb;
    const double hSin = std::sin(hueRadians);
    const double hCos = std::cos(hueRadians);
    for (int iterationRound = 0; iterationRound < 5; ++iterationRound) {
        const double jNormalized = j / 100.0;
        const double alpha = (chroma == 0.0 || j == 0.0) ? 0.0 : chroma / std::sqrt(jNormalized);
        const double t = std::pow(alpha * tInnerCoeff, 1.0 / 0.9);
        const double ac = vc.aw * std::pow(jNormalized, 1.0 / vc.c / vc.z);
        const double p2 = ac / vc.nbb;
        const double gamma = 23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11.0 * t * hCos + 108.0 * t * hSin);
        const double a = gamma * hCos;
        const double b = gamma * hSin;
        const double rA = (460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0;
        const double gA = (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0;
        const double bA = (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0;
        const Vec3 scaled = {solverInverseChromaticAdaptation(rA), solverInverseChromaticAdaptation(gA),
                             solverInverseChromaticAdaptation(bA)};
        const Vec3 linrgb = matrixMultiply(scaled, kLinrgbFromScaledDiscount);
        if (linrgb[0] < 0 || linrgb[1] < 0 || linrgb[2] < 0)
            return 0;
        const double fnj = kYFromLinrgb[0] * linrgb[0] + kYFromLinrgb[1] * linrgb[1] + kYFromLinrgb[2] * linrgb[2];
        if (fnj <= 0)
            return 0;
        if (iterationRound == 4 || std::abs(fnj - y) < 0.002) {
            if (linrgb[0] > 100.01 || linrgb[1] > 100.01 || linrgb[2] > 100.01)
                return 0;
            return argbFromLinrgb(linrgb);
        }
        // fn(j) grows about as j², so 2·fn(j)/j stands in for its derivative.
        j = j - (fnj - y) * j / (2.0 * fnj);
    }
    return 0;
}

}  // namespace

Argb HctSolver::solveToInt(double hueDegrees, double chroma, double lstar) {
    if (chroma < 0.0001 || lstar < 0.0001 || lstar > 99.9999)
        return argbFromLstar(lstar);
    hueDegrees = sanitizeDegrees(hueDegrees);
    const double hueRadians = hueDegrees / 180.0 * kPi;
    const double y = yFromLstar(lstar);
    const Argb exactAnswer = solverFindResultByJ(hueRadians, chroma, y);
    if (exactAnswer != 0)
        return exactAnswer;
    return argbFromLinrgb(solverBisectToLimit(y, hueRadians));
}

}  // namespace calvora::material
