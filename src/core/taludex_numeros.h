#pragma once
// Numbers as users type them into forms and free texts: whole numbers,
// decimals with a comma or a point, measures with their unit, and the E/N
// coordinates written the Brazilian way ("E 179.842,15 / N 8.247.615,30").
// Reading only; what a document or file shows is formatted by config.
#include <QString>

#include <optional>

namespace taludex::numeros {

// A whole integer as typed (sign allowed, blanks around ignored); nothing when
// the text is not one or does not fit an int.
std::optional<int> ler_inteiro(const QString& texto);

// A finite decimal number, a comma read as the decimal point; a number with
// thousands points before its decimal comma ("1.000,00") reads too.
std::optional<double> ler_decimal(const QString& texto);

// A depth, length or elevation typed in a form: a decimal number, optionally
// followed by "m" ("20,45 m", "7.45"); nothing for an empty or other text.
std::optional<double> ler_metros(const QString& texto);

// Easting and northing in metres.
struct CoordenadasEN {
    double e = 0.0;
    double n = 0.0;
    bool operator==(const CoordenadasEN&) const = default;
};

// One easting or northing value, alone in its text and in metres ("179.842,15",
// "8247615.30", "179.842"): a comma is the decimal sign and every point
// before it separates thousands; without a comma, points between groups of
// three digits separate thousands and a single other point is the decimal
// sign. Blanks around it and a trailing "m" are allowed.
std::optional<double> ler_coordenada(const QString& texto);

// The easting and northing of a free text that labels each value with E or N,
// before it ("E 179.842,15 / N 8.247.615,30", "N: 8247615.3; E: 179842.15")
// or after it ("179842,15 mE  8247615,30 mN"), each value read as by
// ler_coordenada. Nothing unless the text gives exactly one of each.
std::optional<CoordenadasEN> ler_coordenadas(const QString& texto);

// Latitude and longitude in decimal degrees (south and west negative).
struct GrausLatLong {
    double lat = 0.0;
    double lon = 0.0;
    bool operator==(const GrausLatLong&) const = default;
};

// The latitude and longitude of a free text as users write them: decimal
// degrees ("-15,7801; -47,9292", "15.7801° S 47.9292° W") or degrees,
// minutes and seconds ("15°46'48,4\"S 47°55'45,1\"O"), a hemisphere letter
// before or after each (N/S; E, L, W or O), or the labels "Lat"/"Latitude"
// and "Long"/"Longitude"; without label the latitude comes first. Signs or
// letters give the hemisphere. Unmarked decimals (no degree sign, letter or
// label) need three decimals each, so that no other pair of numbers passes
// for a position. Nothing unless the text gives exactly two angles in range
// and no other number.
std::optional<GrausLatLong> ler_lat_long(const QString& texto);

// Why ler_coordenadas and ler_lat_long read nothing from a text that is not
// blank, for the user ("falta o valor N"...); empty when one of them reads it
// or the text is blank.
QString motivo_sem_coordenadas(const QString& texto);

}  // namespace taludex::numeros
