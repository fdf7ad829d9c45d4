/*
 * Finds the UTM zone of a latitude and longitude, reads and writes zone names, and projects
 * positions onto a zone's grid in metres. The projection takes the zone as an argument instead of
 * deriving it from the point, so positions on either side of a zone boundary can share one grid.
 * Angles enter in degrees and become radians only inside the projection.
 */
#include "geotech/taludex_utm.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>

namespace taludex::utm {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double A = 6378137.0;            // WGS84 semi-major axis, m
constexpr double F = 1.0 / 298.257223563;  // WGS84 flattening
constexpr double K0 = 0.9996;              // scale on the central meridian
constexpr double E0 = 500000.0;            // false easting
constexpr double N0_SUL = 10000000.0;      // false northing south of the equator

double rad(double graus) {
    return graus * PI / 180.0;
}

}  // namespace

QString Fuso::texto() const {
    return QString::number(numero) + (sul ? QLatin1Char('S') : QLatin1Char('N'));
}

Fuso fuso_de(const numeros::GrausLatLong& p) {
    // Longitude -45 gives floor(135 / 6) + 1 = 23; a boundary belongs to the zone east of it, so
    // -42 gives 24.
    int z = int(std::floor((p.lon + 180.0) / 6.0)) + 1;
    z = std::clamp(z, 1, 60);  // 180° east closes zone 60
    return {z, p.lat < 0};
}

std::optional<Fuso> ler_fuso(const QString& texto) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*(?:fuso|zona|utm)?\\s*(\\d{1,2})\\s*([NnSs])\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(texto);
    if (!m.hasMatch()) return std::nullopt;
    const int z = m.captured(1).toInt();
    // The pattern admits any one or two digits, so "0S" and "61S" are turned away here.
    if (z < 1 || z > 60) return std::nullopt;
    return Fuso{z, m.captured(2).toUpper() == QLatin1String("S")};
}

// Krüger's series in the third flattening, to its fourth power: sub-millimetre
// within a zone and well beyond it.
numeros::CoordenadasEN para_utm(const numeros::GrausLatLong& p, const Fuso& fuso) {
    const double n = F / (2.0 - F);
    const double n2 = n * n, n3 = n2 * n, n4 = n3 * n;
    const double raio = A / (1.0 + n) * (1.0 + n2 / 4.0 + n4 / 64.0);
    const std::array<double, 4> alfa = {
        n / 2.0 - 2.0 * n2 / 3.0 + 5.0 * n3 / 16.0 + 41.0 * n4 / 180.0,
        13.0 * n2 / 48.0 - 3.0 * n3 / 5.0 + 557.0 * n4 / 1440.0,
        61.0 * n3 / 240.0 - 103.0 * n4 / 140.0,
        49561.0 * n4 / 161280.0,
    };
    // Central meridian of the zone in degrees: zone 23 gives -183 + 138 = -45.
    const double meridiano = -183.0 + 6.0 * fuso.numero;
    const double phi = rad(p.lat), dl = rad(p.lon - meridiano);
    // Equals the ellipsoid's first eccentricity, written in terms of n.
    const double c = 2.0 * std::sqrt(n) / (1.0 + n);
    // Tangent of the conformal latitude, which lets the next two lines use spherical formulas.
    const double t = std::sinh(std::atanh(std::sin(phi)) - c * std::atanh(c * std::sin(phi)));
    const double xi1 = std::atan2(t, std::cos(dl));
    const double eta1 = std::atanh(std::sin(dl) / std::sqrt(1.0 + t * t));
    double xi = xi1, eta = eta1;
    for (int j = 1; j <= 4; ++j) {
        // Each term reads the uncorrected xi1 and eta1; feeding back the running sums would change
        // the series.
        xi += alfa[j - 1] * std::sin(2.0 * j * xi1) * std::cosh(2.0 * j * eta1);
        eta += alfa[j - 1] * std::cos(2.0 * j * xi1) * std::sinh(2.0 * j * eta1);
    }
    return {E0 + K0 * raio * eta, (fuso.sul ? N0_SUL : 0.0) + K0 * raio * xi};
}

}  // namespace taludex::utm
