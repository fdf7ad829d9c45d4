#include <gtest/gtest.h>

#include <optional>

#include "core/taludex_numeros.h"

using namespace taludex::numeros;

namespace {

struct CasoDecimal {
    const char* texto;
    std::optional<double> esperado;
};

TEST(Numeros, DecimalsAndMeasuresAsTyped) {
    const CasoDecimal decimais[] = {
        {"12,5", 12.5},        {" 12.5 ", 12.5},           {"-0,25", -0.25},
        {"1.000,00", 1000.0},  {"1.234.567,8", 1234567.8}, {"7", 7.0},
        {"", std::nullopt},    {"abc", std::nullopt},      {"1,2,3", std::nullopt},
        {"inf", std::nullopt}, {"nan", std::nullopt},      {"1e400", std::nullopt},
    };
    for (const auto& c : decimais) EXPECT_EQ(ler_decimal(QString::fromUtf8(c.texto)), c.esperado) << c.texto;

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
