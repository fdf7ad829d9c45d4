#include "geotech/taludex_intervalos.h"

#include <gtest/gtest.h>

#include "geotech/taludex_calc.h"

namespace {

using namespace taludex;
using config::Hachura;
using models::Camada;
using models::Furo;

Camada camada(double topo, const char* texto, const char* familia = "") {
    Camada c;
    c.profundidade_topo = topo;
    c.classificacao = QString::fromUtf8(texto);
    c.familia = QString::fromUtf8(familia);
    return c;
}

// Layers typed out of order, two with the same top, one below the end: the
// intervals go down from the top, each to the next top, the last to the end.
TEST(Intervalos, FromTheTopDownEachToTheNextTop) {
    Furo f;
    f.limite_sondagem = 10.0;
    f.camadas = {camada(3.0, "Argila siltosa, média(o), vermelha."),
                 camada(0.0, "Aterro de entulho com areia"), camada(3.0, "Areia fina siltosa, fofa, cinza."),
                 camada(12.0, "Rocha alterada mole (saprolito)"),
                 camada(6.5, "Argila arenosa, rija(o)", "rocha")};
    struct Esperado {
        size_t indice;  // in f.camadas
        double topo, base;
        const char* familia;
        Hachura hachura;
        const char* principal;
        bool argiloso;
        double espessura;
    };
    const Esperado esperados[] = {
        {1, 0.0, 3.0, "aterro", Hachura::Preenchida, "aterro", false, 3.0},
        {0, 3.0, 3.0, "argila", Hachura::Linhas, "argila", true, 0.0},
        {2, 3.0, 6.5, "areia", Hachura::Pontos, "areia", false, 3.5},
        // A forced family decides the pattern; the soil stays the text's.
        {4, 6.5, 12.0, "rocha", Hachura::Rocha, "argila", false, 5.5},
        // Below the final depth: it keeps its top and has no thickness.
        {3, 12.0, 10.0, "rocha", Hachura::Rocha, "rocha", false, 0.0},
    };
    const auto v = intervalos::camadas(f);
    ASSERT_EQ(v.size(), std::size(esperados));
    for (size_t i = 0; i < v.size(); ++i) {
        const auto& e = esperados[i];
        const auto& iv = v[i];
        SCOPED_TRACE(iv.descricao.toStdString());
        EXPECT_EQ(iv.camada, &f.camadas[e.indice]);
        EXPECT_EQ(iv.descricao, f.camadas[e.indice].classificacao);
        EXPECT_DOUBLE_EQ(iv.topo, e.topo);
        EXPECT_DOUBLE_EQ(iv.base, e.base);
        EXPECT_EQ(iv.familia, e.familia);
        EXPECT_EQ(iv.padrao.hachura(), e.hachura);
        EXPECT_EQ(iv.padrao.cor, calc::padrao_geologico(e.familia).cor);
        EXPECT_EQ(iv.solos.principal, e.principal);
        EXPECT_EQ(iv.argiloso, e.argiloso);
        EXPECT_DOUBLE_EQ(iv.espessura(), e.espessura);
    }
    EXPECT_EQ(v[2].solos.secundario, "silte");
}

// The end of the last layer: the final depth by default (where the deepest
// sample's test ended, without a limit), or the depth the caller gives, as the mixed
// log does with its rotary start.
TEST(Intervalos, TheLastEndsAtTheFinalDepthOrTheGivenEnd) {
    Furo f;
    f.camadas = {camada(0.0, "Silte argiloso"), camada(2.0, "Areia média")};
    EXPECT_DOUBLE_EQ(intervalos::camadas(f).back().base, 0.0);  // no sample, no limit
    models::AmostraCampo a;
    a.profundidade = 7.0;
    f.amostras = {a};
    EXPECT_DOUBLE_EQ(intervalos::camadas(f).back().base, 7.45);
    EXPECT_DOUBLE_EQ(intervalos::camadas(f, 5.25).back().base, 5.25);
    EXPECT_DOUBLE_EQ(intervalos::camadas(f, 5.25).front().base, 2.0);
    EXPECT_TRUE(intervalos::camadas(Furo{}).empty());
}

// A layer with no description takes its soils and family from its stored
// fractions; an unknown forced family keeps its key and draws the generic one.
TEST(Intervalos, FractionsAndUnknownFamilies) {
    Furo f;
    f.limite_sondagem = 4.0;
    Camada so_fracoes;
    so_fracoes.fracao1 = "Argila";
    so_fracoes.fracao2 = "arenosa";
    f.camadas = {so_fracoes, camada(1.0, "Areia fina", "familia-nova")};
    const auto v = intervalos::camadas(f);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].familia, "argila");
    EXPECT_EQ(v[0].solos.principal, "argila");
    EXPECT_TRUE(v[0].argiloso);
    EXPECT_EQ(v[1].familia, "familia-nova");
    EXPECT_EQ(v[1].padrao.label, calc::padrao_geologico("generico").label);
}

}  // namespace
