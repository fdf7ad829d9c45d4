/*
 * Runs tables of typed texts through the number readers: decimals, metres, whole numbers, eastings
 * and northings, and latitude with longitude. A reader answers with an optional, and an empty one
 * means the text was refused as a whole, not read in part or guessed. The last test covers
 * motivo_sem_coordenadas, which puts into words why a text gave no coordinates and stays empty
 * when there is nothing to report.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/taludex_numeros.h"

using namespace taludex::numeros;

namespace {

// Shared by the tables for decimals, measures and single coordinates. An empty esperado means the
// reader has to refuse the text.
struct CasoDecimal {
    const char* texto;
    std::optional<double> esperado;
};

TEST(Numeros, DecimalsAndMeasuresAsTyped) {
    // With a comma as the decimal mark, points group thousands, so 1.000,00 is 1000, while the
    // point in 12.5 marks the decimals. The words inf and nan, which the C library would accept as
    // numbers, are refused, and so is 1e400, which is beyond the range of a double.
    const CasoDecimal decimais[] = {
        {"12,5", 12.5},        {" 12.5 ", 12.5},           {"-0,25", -0.25},
        {"1.000,00", 1000.0},  {"1.234.567,8", 1234567.8}, {"7", 7.0},
        {"", std::nullopt},    {"abc", std::nullopt},      {"1,2,3", std::nullopt},
        {"inf", std::nullopt}, {"nan", std::nullopt},      {"1e400", std::nullopt},
    };
    for (const auto& c : decimais) EXPECT_EQ(ler_decimal(QString::fromUtf8(c.texto)), c.esperado) << c.texto;

    // The unit may be missing, in capitals or joined to the number, but nothing else may stand
    // around it: the phrase is refused even though it contains 3 m.
    const CasoDecimal medidas[] = {
        {"20,45 m", 20.45},
        {"7.45", 7.45},
        {"3M", 3.0},
        {" 1.052,30 m ", 1052.3},
        {"m", std::nullopt},
        {"", std::nullopt},
        {"cerca de 3 m", std::nullopt},
        {"-2,5m", -2.5},
    };
    for (const auto& c : medidas) EXPECT_EQ(ler_metros(QString::fromUtf8(c.texto)), c.esperado) << c.texto;
}

TEST(Numeros, WholeNumbers) {
    // A fraction is refused, not cut down to 1, and 99999999999 is beyond a 32-bit int and must
    // not wrap round to some other number.
    const std::pair<const char*, std::optional<int>> casos[] = {
        {"12", 12},         {" -3 ", -3},          {"+4", 4},
        {"", std::nullopt}, {"1,5", std::nullopt}, {"99999999999", std::nullopt},
    };
    for (const auto& [t, v] : casos) EXPECT_EQ(ler_inteiro(QString::fromUtf8(t)), v) << t;
}

TEST(Numeros, OneCoordinateValue) {
    const CasoDecimal casos[] = {
        {"179.842,15", 179842.15},
        {"8.247.615,30", 8247615.30},
        {"179842,15", 179842.15},
        {"8247615.30", 8247615.30},
        {"179.842", 179842.0},
        {"8.247.615", 8247615.0},
        {" 179842.15 m ", 179842.15},
        {"-125,5", -125.5},
        {"", std::nullopt},
        {"179.84,15", std::nullopt},
        {"8.247.615.30", std::nullopt},
        {"E 179842", std::nullopt},
        {"1.2.3", std::nullopt},
    };
    for (const auto& c : casos) EXPECT_EQ(ler_coordenada(QString::fromUtf8(c.texto)), c.esperado) << c.texto;
}

TEST(Numeros, EastingAndNorthingOfAFreeText) {
    struct Caso {
        const char* texto;
        std::optional<CoordenadasEN> esperado;
    };
    // The letters decide which value is which, not their order, and they may stand before or after
    // the number. The zone in the UTM line is passed over. A second E value leaves the choice open
    // and one badly grouped number spoils the pair, so both texts give nothing.
    const Caso casos[] = {
        {"E 179.842,15 / N 8.247.615,30", CoordenadasEN{179842.15, 8247615.30}},
        {"N 8.247.615,30 / E 179.842,15", CoordenadasEN{179842.15, 8247615.30}},
        {"E: 179842.15; N: 8247615.3", CoordenadasEN{179842.15, 8247615.3}},
        {"E=179842 N=8247615", CoordenadasEN{179842.0, 8247615.0}},
        {"UTM 23S  E 179.842,15 m  N 8.247.615,30 m", CoordenadasEN{179842.15, 8247615.30}},
        {"179842,15 mE / 8247615,30 mN", CoordenadasEN{179842.15, 8247615.30}},
        {"179.842,15 E  8.247.615,30 N", CoordenadasEN{179842.15, 8247615.30}},
        {"Este 179.842,15, Norte 8.247.615,30", CoordenadasEN{179842.15, 8247615.30}},
        {"Leste 179.842,15 — Norte 8.247.615,30", CoordenadasEN{179842.15, 8247615.30}},
        // Not the usual form, or not both values: nothing is guessed.
        {"", std::nullopt},
        {"ver croqui", std::nullopt},
        {"179.842,15 / 8.247.615,30", std::nullopt},
        {"E 179.842,15", std::nullopt},
        {"E 179.842,15 / E 179.900,00 / N 8.247.615,30", std::nullopt},
        {"-15.7801, -47.9292", std::nullopt},
        {"E 179.84,15 / N 8.247.615,30", std::nullopt},
        {"Rua E, 12 - Quadra N", std::nullopt},
    };
    for (const auto& c : casos) EXPECT_EQ(ler_coordenadas(QString::fromUtf8(c.texto)), c.esperado) << c.texto;
}

}  // namespace

TEST(Numeros, LatitudeAndLongitudeAsUsersWriteThem) {
    using taludex::numeros::GrausLatLong;
    using taludex::numeros::ler_lat_long;
    // Minutes count 1/60 and seconds 1/3600 of a degree: 15 + 0.766667 + 0.013444 is about
    // 15.780111, negative for south. The divisors are written as doubles because 46 / 60 in
    // integers would be 0.
    const double dms_lat = -(15 + 46 / 60.0 + 48.4 / 3600.0), dms_lon = -(47 + 55 / 60.0 + 45.1 / 3600.0);
    struct Caso {
        const char* texto;
        std::optional<GrausLatLong> esperado;
    };
    // S, W and O make an angle negative, N and L leave it positive. One text may use the comma
    // both as decimal mark and as separator. Bare pairs need enough decimals to pass for a
    // position: four are accepted, two are not. Latitude ends at 90 degrees and longitude at 180.
    const std::vector<Caso> casos = {
        {"-15.7801, -47.9292", GrausLatLong{-15.7801, -47.9292}},
        {"-15,7801; -47,9292", GrausLatLong{-15.7801, -47.9292}},
        {"-15,7801, -47,9292", GrausLatLong{-15.7801, -47.9292}},
        {"−15.7801 −47.9292", GrausLatLong{-15.7801, -47.9292}},  // the typographic minus
        {"15.7801° S 47.9292° W", GrausLatLong{-15.7801, -47.9292}},
        {"47,9292° O / 15,7801° S", GrausLatLong{-15.7801, -47.9292}},  // letters name the axes
        {"Lat -15,7801 Long -47,9292", GrausLatLong{-15.7801, -47.9292}},
        {"Longitude: -47.9292  Latitude: -15.7801", GrausLatLong{-15.7801, -47.9292}},
        {"15°46'48,4\"S 47°55'45,1\"O", GrausLatLong{dms_lat, dms_lon}},
        {"S 15º 46′ 48.4″  W 47º 55′ 45.1″", GrausLatLong{dms_lat, dms_lon}},
        {"40°25'0\"N 3°42'14\"W", GrausLatLong{40 + 25 / 60.0, -(3 + 42 / 60.0 + 14 / 3600.0)}},
        {"Coordenadas geográficas: 3,7319 S; 38,5267 W", GrausLatLong{-3.7319, -38.5267}},
        {"15 S 47 W", GrausLatLong{-15, -47}},  // whole degrees with their letters
        {"45.5° L 10.25° N", GrausLatLong{10.25, 45.5}},
        // What is not a position.
        {"", std::nullopt},
        {"E 179.842,15 / N 8.247.615,30", std::nullopt},
        {"Quadra 104, Lote 8", std::nullopt},
        {"-15.78, -47.93", std::nullopt},  // unmarked with two decimals: any pair of numbers
        {"-15.7801", std::nullopt},        // one angle
        {"-15.7801, -47.9292, 3.1415", std::nullopt},
        {"-95.7801, -47.9292", std::nullopt},  // latitude beyond the pole
        {"15.7801° S 187.9292° W", std::nullopt},
        {"15.7801° S 47.9292° S", std::nullopt},    // two latitudes
        {"15°75'00\"S 47°55'45\"W", std::nullopt},  // 75 minutes
        {"-15.7801° N 47.9292° W", std::nullopt},   // minus and north at once
        {"Lat 47,9292 W Long 15,7801 S", std::nullopt},
        {"-15.7801, -47.9292 (furo 3)", std::nullopt},  // another number in the text
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const auto r = ler_lat_long(QString::fromUtf8(c.texto));
        // Once both sides agree on having a value, testing r alone is enough before the two are
        // dereferenced.
        ASSERT_EQ(r.has_value(), c.esperado.has_value());
        if (!r) continue;
        // The divisions by 60 and 3600 round, so equality would be too strict; 1e-9 degrees is
        // about a tenth of a millimetre on the ground.
        EXPECT_NEAR(r->lat, c.esperado->lat, 1e-9);
        EXPECT_NEAR(r->lon, c.esperado->lon, 1e-9);
    }
}

TEST(Numeros, WhyCoordinatesCouldNotBeRead) {
    using taludex::numeros::motivo_sem_coordenadas;
    struct Caso {
        const char* texto;
        const char* motivo;  // a part of it; empty: nothing to say
    };
    // Only a fragment is compared, which leaves the rest of the wording free. E 1 E 2 has to
    // mention the repeated value although N is missing as well.
    const std::vector<Caso> casos = {
        {"", ""},
        {"E 179.842,15 / N 8.247.615,30", ""},
        {"-15.7801, -47.9292", ""},
        {"E 179.842,15", "falta o valor N"},
        {"N 8.247.615,30", "falta o valor E"},
        {"E 1 E 2", "mais de um valor E"},
        {"N 1 / N 2", "mais de um valor N"},
        {"E 179.842,15 N 8.24.615", "não é um número"},
        {"perto da portaria", "não há valores E e N nem latitude e longitude"},
    };
    for (const auto& c : casos) {
        const QString m = motivo_sem_coordenadas(QString::fromUtf8(c.texto));
        // Every text contains the empty text, so the contains check below could not fail here;
        // silence needs a check of its own.
        if (*c.motivo == 0)
            EXPECT_TRUE(m.isEmpty()) << c.texto << ": " << m.toStdString();
        else
            EXPECT_TRUE(m.contains(QString::fromUtf8(c.motivo))) << c.texto << ": " << m.toStdString();
    }
}
