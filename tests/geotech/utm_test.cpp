// Latitude and longitude to UTM against values worked by hand with the
// classic power series of the transverse Mercator (meridian arc and the
// A, T, C terms, WGS84), an independent route to the same grid: they agree
// to well under a centimetre within a zone.
#include "geotech/taludex_utm.h"

#include <gtest/gtest.h>

#include <vector>

using namespace taludex;

// Projects each position onto a zone named by the case, not one derived from its longitude, so a
// fault in choosing zones cannot hide or cause a failure here.
TEST(Utm, PositionsFallOnTheGridOfTheirZoneInBothHemispheres) {
    struct Caso {
        const char* onde;
        double lat, lon;
        // Zone number, then true for the southern hemisphere.
        utm::Fuso fuso;
        double e, n;
    };
    // A zone's central meridian is 6 * zone - 183, so zone 23 gives -45 and easting 500000.
    // Southern northings count down from 10,000,000 at the equator, which is why Brasília,
    // 1,746,794.67 m south of it, expects 8253205.3295. Its last row uses zone 22, whose meridian
    // is -51: the point lies 3.07° east, just past the zone's 3° half-width, and must still
    // project.
    const std::vector<Caso> casos = {
        {"equator on the central meridian", 0, -45, {23, false}, 500000.0, 0.0},
        {"45° N on the central meridian: k0 times the meridian arc",
         45,
         3,
         {31, false},
         500000.0,
         4982950.4005},
        {"Brasília", -15.7801, -47.9292, {23, true}, 186142.5172, 8253205.3295},
        {"São Paulo", -23.5505, -46.6333, {23, true}, 333287.9151, 7394588.3186},
        {"Fortaleza, east of its meridian", -3.7319, -38.5267, {24, true}, 552556.1045, 9587492.9392},
        {"Madrid, north", 40.4168, -3.7038, {30, false}, 440290.4581, 4474257.3822},
        {"Brasília on the neighbouring zone's grid",
         -15.7801,
         -47.9292,
         {22, true},
         829041.8011,
         8252988.9176},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.onde);
        const auto r = utm::para_utm({c.lat, c.lon}, c.fuso);
        // Metres: 5 mm either way, wider than the rounding of the four-decimal expected values.
        EXPECT_NEAR(r.e, c.e, 0.005);
        EXPECT_NEAR(r.n, c.n, 0.005);
    }
}

TEST(Utm, ZoneOfAPositionAndAsTyped) {
    struct Caso {
        double lat, lon;
        const char* fuso;
    };
    // Zones count eastward from -180 in steps of 6°: -48 gives 132 / 6 + 1 = 23. Longitude 180
    // would give 61 by that sum, so it must stay in 60. Latitude 0 counts as north.
    for (const Caso& c : std::vector<Caso>{{-15.78, -47.93, "23S"},
                                           {-15.78, -48.0, "23S"},  // a zone's western edge opens it
                                           {-15.78, -48.0001, "22S"},
                                           {-3.73, -38.53, "24S"},
                                           {40.42, -3.70, "30N"},
                                           {0.0, 0.0, "31N"},
                                           {-1.0, 180.0, "60S"},
                                           {10.0, -180.0, "1N"}})
        EXPECT_EQ(utm::fuso_de({c.lat, c.lon}).texto(), c.fuso) << c.lat << " " << c.lon;
    struct Texto {
        const char* texto;
        std::optional<utm::Fuso> fuso;
    };
    // Case, outer blanks and a leading "fuso" or "UTM" are tolerated; a number outside 1 to 60 or
    // a missing hemisphere letter yields no zone, not a guess.
    for (const Texto& t : std::vector<Texto>{{"23S", utm::Fuso{23, true}},
                                             {" fuso 24 s ", utm::Fuso{24, true}},
                                             {"UTM 30N", utm::Fuso{30, false}},
                                             {"61S", std::nullopt},
                                             {"0N", std::nullopt},
                                             {"23", std::nullopt},
                                             {"", std::nullopt}})
        EXPECT_EQ(utm::ler_fuso(t.texto), t.fuso) << t.texto;
}
