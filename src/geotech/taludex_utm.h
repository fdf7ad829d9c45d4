#pragma once
// Latitude and longitude to the UTM grid (WGS84, which SIRGAS2000 matches to
// well under a millimetre of grid), so that boreholes located in degrees
// stand at their true distances on a section beside those located in metres.
#include <QString>

#include <optional>

#include "core/taludex_numeros.h"

namespace taludex::utm {

// A UTM zone: its number (1-60) and hemisphere.
struct Fuso {
    int numero = 23;
    bool sul = true;
    bool operator==(const Fuso&) const = default;
    QString texto() const;  // "23S"
};

// The zone a position falls in (by its longitude, and its latitude's sign).
Fuso fuso_de(const numeros::GrausLatLong& p);

// "23S", "23 s", "fuso 23S" as users type a zone; nothing for another text.
std::optional<Fuso> ler_fuso(const QString& texto);

// Easting and northing of the position on zone `fuso`'s grid, in metres
// (the southern hemisphere's false northing when the zone is south; a point
// a little outside its zone is projected on it all the same).
numeros::CoordenadasEN para_utm(const numeros::GrausLatLong& p, const Fuso& fuso);

}  // namespace taludex::utm
