/*
 * Checks how a set of boreholes becomes a drawn cross-section, from grouping layers into units to
 * the polygons between neighbouring columns. The helpers build small boreholes and a section
 * naming them, and most tests pass these through secao::montar, which gives either a profile or a
 * refusal. In a profile, the joins and polygons are kept per pair of neighbouring columns and
 * refer to units by their index in a column. The engineer's overrides refer instead to borehole
 * names and layer indexes, so several tests follow how one numbering turns into the other.
 * Expected coordinates are station in x and elevation in y, worked out by hand from depths below
 * the collar.
 */
#include "geotech/taludex_secao.h"
#include "geotech/taludex_utm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

using namespace taludex;
using secao::Juncao;

namespace {

// A layer cut down to what decides its unit. With unidade left empty the unit's key comes from
// familia; a typed unidade takes precedence over it.
struct Cam {
    double topo;
    const char* familia;
    const char* unidade = "";
};

// Elevations in the expected values are cota minus a depth, and the last layer ends at fim, which
// becomes the borehole's final depth. A numero of "1" gives the name SP-001, which is how the
// sections and overrides below refer to it.
models::Furo furo(const char* numero, double e, double n, double cota, double fim, std::vector<Cam> cams) {
    models::Furo f;
    f.numero = numero;
    f.coord_e = e;
    f.coord_n = n;
    f.cota_boca = cota;
    f.limite_sondagem = fim;
    for (const auto& c : cams) {
        models::Camada k;
        k.profundidade_topo = c.topo;
        k.familia = c.familia;
        // The family key doubles as the description, so the text and the forced family agree and
        // neither pulls the unit elsewhere.
        k.classificacao = c.familia;
        k.unidade = c.unidade;
        f.camadas.push_back(k);
    }
    return f;
}

// The order of fs is the order of the section: it sets the path of a polyline, and its first and
// last boreholes set the axis of a straight line.
models::Secao secao_de(const std::vector<models::Furo>& fs, const char* projecao = "poligonal") {
    models::Secao s;
    for (const auto& f : fs) s.furos << f.nome();
    s.projecao = projecao;
    return s;
}

// A refusal is recorded with its message but does not stop the test, because a fatal gtest
// assertion cannot be used in a function that returns a value. The caller then gets an empty
// profile.
secao::Perfil perfil(const std::vector<models::Furo>& fs, const models::Secao& s) {
    models::Projeto p;
    p.furos = fs;
    auto r = secao::montar(p, s);
    EXPECT_TRUE(r.perfil) << (r.recusa ? r.recusa->mensagem.toStdString() : "");
    return r.perfil ? *r.perfil : secao::Perfil{};
}

// The polygons of one unit between the columns of pair `par`.
std::vector<secao::Poligono> da_unidade(const secao::Perfil& p, const QString& chave, int par) {
    // Pairs are numbered by their left column, so par 0 lies between the first and second columns.
    // A unit may give no polygon or several, hence the size checks before the callers index the
    // result.
    std::vector<secao::Poligono> r;
    for (const auto& g : p.poligonos)
        if (g.chave == chave && g.coluna == par) r.push_back(g);
    return r;
}

}  // namespace

// Joins are {left index, right index} pairs that may not cross: going down one side must also go
// down the other. Forced joins are placed first and the common sequence fills the room they leave.
TEST(Secao, CorrelationJoinsTheLongestCommonSequenceInOrder) {
    struct Caso {
        const char* nome;
        // Unit keys of the left and right columns, from the top down.
        QStringList esq, dir;
        std::vector<Juncao> forcadas;
        // Indexes of layers held out of the matching on their own side, even when the other side
        // has the same key.
        std::vector<int> fora_esq, fora_dir;
        std::vector<Juncao> esperado;
    };
    // For {a, b} against {b, a}, joining both units would cross, so one survives: b, the right
    // side's first. Forcing {0, 1} joins a instead, and b then lies below the join on the left but
    // above it on the right, so it stays alone. Forcing b to x with {1, 0} leaves a with nothing
    // above the join to match, while c below still gives {2, 2}. Of two forced joins that cross,
    // the one listed first stays.
    const std::vector<Caso> casos = {
        {"same units", {"a", "b", "c"}, {"a", "b", "c"}, {}, {}, {}, {{0, 0}, {1, 1}, {2, 2}}},
        {"one missing on the right", {"a", "b", "c"}, {"a", "c"}, {}, {}, {}, {{0, 0}, {2, 1}}},
        {"one only on the right", {"a", "c"}, {"a", "x", "c"}, {}, {}, {}, {{0, 0}, {1, 2}}},
        {"crossing order keeps the earliest", {"a", "b"}, {"b", "a"}, {}, {}, {}, {{1, 0}}},
        {"nothing in common", {"a"}, {"b"}, {}, {}, {}, {}},
        {"empty side", {}, {"b"}, {}, {}, {}, {}},
        {"a forced join wins and the rest fits around it",
         {"a", "b"},
         {"b", "a"},
         {{0, 1}},
         {},
         {},
         {{0, 1}}},
        {"a forced join of other units",
         {"a", "b", "c"},
         {"x", "y", "c"},
         {{1, 0}},
         {},
         {},
         {{1, 0}, {2, 2}}},
        {"a crossing forced join is ignored", {"a", "b"}, {"a", "b"}, {{0, 1}, {1, 0}}, {}, {}, {{0, 1}}},
        {"a forced join out of range is ignored", {"a"}, {"a"}, {{3, 0}}, {}, {}, {{0, 0}}},
        {"a pinched layer joins nothing", {"a", "b", "c"}, {"a", "b", "c"}, {}, {1}, {}, {{0, 0}, {2, 2}}},
        {"a pinched layer on the right", {"a", "b"}, {"a", "b"}, {}, {}, {0}, {{1, 1}}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(secao::correlacionar(c.esq, c.dir, c.forcadas, c.fora_esq, c.fora_dir), c.esperado)
            << c.nome;
}

// Merging follows the unit's key and not the family: silt and sand typed as the same unit become
// one trecho, although their families differ.
TEST(Secao, ConsecutiveLayersOfOneUnitAreOneTrechoAndTheTypedUnitLeads) {
    auto f = furo("1", 0, 0, 100, 10,
                  {{0, "argila"}, {2, "argila"}, {4, "silte", "Saprolito"}, {6, "areia", "saprolito"}});
    const auto t = secao::trechos(f);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].chave, "argila");
    EXPECT_EQ(t[0].camadas, (std::vector<int>{0, 1}));
    // A merged trecho ends where its last layer ends: the clays run 0 to 2 and 2 to 4, so the base
    // is 4. The last trecho runs on to the final depth of 10.
    EXPECT_DOUBLE_EQ(t[0].base, 4.0);
    // The key ignores the case of the typed unit, which lets "Saprolito" and "saprolito" merge,
    // while the name shown keeps the spelling of the upper layer.
    EXPECT_EQ(t[1].chave, "saprolito");
    EXPECT_EQ(t[1].nome, "Saprolito");
    EXPECT_EQ(t[1].camadas, (std::vector<int>{2, 3}));
    EXPECT_DOUBLE_EQ(t[1].base, 10.0);
}

// A polyline adds up the distances between collars in the given order. A straight line runs from
// the first collar to the last, and the others are projected on it and sorted by station.
TEST(Secao, StationsAlongAPolylineOrAStraightLine) {
    struct Caso {
        const char* nome;
        std::vector<std::array<double, 2>> en;  // collars in the order given
        const char* projecao;
        // Offsets are signed, negative to the left of the line's direction. On a line heading
        // east, the collar 10 m north of it gets -10 and the one 5 m south gets 5.
        std::vector<double> estacoes, afastamentos;  // of the columns in their order along the section
        std::vector<QString> ordem;
    };
    // The polyline goes 50 m along a 30-40-50 triangle, then 40 m back south, giving 90. When the
    // first and last collars coincide there is no direction to project on, so the distances are
    // added as in a polyline: 5 and 5 give 10.
    const std::vector<Caso> casos = {
        {"polyline",
         {{0, 0}, {30, 40}, {30, 0}},
         "poligonal",
         {0, 50, 90},
         {0, 0, 0},
         {"SP-001", "SP-002", "SP-003"}},
        {"straight, one off the line",
         {{0, 0}, {50, 10}, {100, 0}},
         "reta",
         {0, 50, 100},
         {0, -10, 0},
         {"SP-001", "SP-002", "SP-003"}},
        {"straight, out of order along the line",
         {{0, 0}, {80, 0}, {40, -5}, {120, 0}},
         "reta",
         {0, 40, 80, 120},
         {0, 5, 0, 0},
         {"SP-001", "SP-003", "SP-002", "SP-004"}},
        {"straight, first and last at one point: a polyline",
         {{0, 0}, {3, 4}, {0, 0}},
         "reta",
         {0, 5, 10},
         {0, 0, 0},
         {"SP-001", "SP-002", "SP-003"}},
    };
    for (const auto& c : casos) {
        std::vector<models::Furo> fs;
        for (std::size_t i = 0; i < c.en.size(); ++i)
            fs.push_back(furo(QString::number(i + 1).toLatin1().constData(), c.en[i][0], c.en[i][1], 100, 5,
                              {{0, "argila"}}));
        const auto p = perfil(fs, secao_de(fs, c.projecao));
        ASSERT_EQ(p.colunas.size(), c.estacoes.size()) << c.nome;
        for (std::size_t i = 0; i < p.colunas.size(); ++i) {
            EXPECT_NEAR(p.colunas[i].estacao, c.estacoes[i], 1e-9) << c.nome << " " << i;
            EXPECT_NEAR(p.colunas[i].afastamento, c.afastamentos[i], 1e-9) << c.nome << " " << i;
            EXPECT_EQ(p.colunas[i].nome, c.ordem[i]) << c.nome << " " << i;
        }
        // The ground line has one point per column.
        EXPECT_EQ(p.terreno.size(), c.estacoes.size());
    }
}

TEST(Secao, ThreeBoreholesWithTheSameUnitsAreJoinedLayerToLayer) {
    const std::vector<models::Furo> fs = {
        furo("1", 0, 0, 100, 10, {{0, "aterro"}, {2, "argila"}, {6, "areia"}}),
        furo("2", 20, 0, 98, 12, {{0, "aterro"}, {1, "argila"}, {7, "areia"}}),
        furo("3", 40, 0, 97, 9, {{0, "aterro"}, {3, "argila"}, {5, "areia"}}),
    };
    const auto p = perfil(fs, secao_de(fs));
    ASSERT_EQ(p.juncoes.size(), 2u);
    for (const auto& j : p.juncoes) EXPECT_EQ(j, (std::vector<Juncao>{{0, 0}, {1, 1}, {2, 2}}));
    // Three units joined across two pairs give six polygons, with no wedges.
    ASSERT_EQ(p.poligonos.size(), 6u);
    // The clay between the first two: from its top and base in one to those in the other.
    const auto argila = da_unidade(p, "argila", 0);
    ASSERT_EQ(argila.size(), 1u);
    // The points go round the polygon: left top, right top, right base, left base. With collars at
    // 100 and 98, the clay's depths of 2 to 6 and 1 to 7 become 98 to 94 and 97 to 91.
    EXPECT_EQ(argila[0].pontos, (std::vector<QPointF>{{0, 98}, {20, 97}, {20, 91}, {0, 94}}));
    EXPECT_FALSE(argila[0].nao_atingido);
    // The range spans the highest collar and the deepest end, which need not belong to one
    // borehole: the ends are at 90, 86 and 88, so the second borehole sets the minimum.
    EXPECT_DOUBLE_EQ(p.cota_max, 100.0);
    EXPECT_DOUBLE_EQ(p.cota_min, 86.0);
}

TEST(Secao, AUnitMissingInTheMiddleBoreholePinchesOutAtMidDistance) {
    const std::vector<models::Furo> fs = {
        furo("1", 0, 0, 100, 10, {{0, "aterro"}, {2, "argila"}, {6, "areia"}}),
        furo("2", 20, 0, 100, 10, {{0, "aterro"}, {4, "areia"}}),
        furo("3", 40, 0, 100, 10, {{0, "aterro"}, {2, "argila"}, {6, "areia"}}),
    };
    const auto p = perfil(fs, secao_de(fs));
    // Without clay the middle borehole's sand has index 1, so the sand join is {2, 1} on the left
    // pair and {1, 2} on the right pair, and the clay's index 1 is skipped.
    EXPECT_EQ(p.juncoes[0], (std::vector<Juncao>{{0, 0}, {2, 1}}));
    EXPECT_EQ(p.juncoes[1], (std::vector<Juncao>{{0, 0}, {1, 2}}));
    // The clay of the first narrows to one point halfway to the second,
    // between the fill's base and the sand's top there.
    const auto cunha = da_unidade(p, "argila", 0);
    ASSERT_EQ(cunha.size(), 1u);
    // The fill's base goes from 98 to 96 and the sand's top from 94 to 96, so halfway they stand
    // at 97 and 95. The tip takes their mean, 96, at station 10.
    const QPointF ponta(10, ((98 + 96) / 2.0 + (94 + 96) / 2.0) / 2);
    EXPECT_EQ(cunha[0].pontos, (std::vector<QPointF>{{0, 98}, ponta, {0, 94}}));
    // The fill above and the sand below pass through that point.
    const auto aterro = da_unidade(p, "aterro", 0);
    ASSERT_EQ(aterro.size(), 1u);
    // Sharing the tip as a vertex makes the neighbours close against the wedge, with neither a gap
    // nor an overlap around it.
    EXPECT_NE(std::find(aterro[0].pontos.begin(), aterro[0].pontos.end(), ponta), aterro[0].pontos.end());
    const auto areia = da_unidade(p, "areia", 0);
    ASSERT_EQ(areia.size(), 1u);
    EXPECT_NE(std::find(areia[0].pontos.begin(), areia[0].pontos.end(), ponta), areia[0].pontos.end());
    // On the other side the wedge comes from the right column.
    const auto outra = da_unidade(p, "argila", 1);
    ASSERT_EQ(outra.size(), 1u);
    // A wedge from the right column begins at its tip, station 30, and then goes to the column's
    // top at 40; the left one begins at its column.
    EXPECT_DOUBLE_EQ(outra[0].pontos[0].x(), 30.0);
    EXPECT_DOUBLE_EQ(outra[0].pontos[1].x(), 40.0);
}

// The deciding comparison is the shorter borehole's end against the depth of the unit's top in the
// deeper one, 5 m. An end at 4 m says nothing of the sand, while an end at 8 m shows it is absent
// there.
TEST(Secao, BelowAShorterBoreholeAUnitContinuesWhenNotReachedAndPinchesOutWhenAbsent) {
    struct Caso {
        const char* nome;
        double fim_curto;
        bool nao_atingido;
    };
    // The sand's top lies 5 m down the deeper borehole; the shorter one
    // ended above it (not reached) or went past it without finding it.
    for (const auto& c :
         std::vector<Caso>{{"ended above: not reached", 4, true}, {"went past it: absent", 8, false}}) {
        // Both orders are tried, since the deeper borehole may be on either side and the polygon
        // must mirror.
        for (const bool curto_a_direita : {true, false}) {
            auto fundo = furo("1", 0, 0, 100, 15, {{0, "argila"}, {5, "areia"}});
            auto curto = furo("2", 20, 0, 100, c.fim_curto, {{0, "argila"}});
            std::vector<models::Furo> fs =
                curto_a_direita ? std::vector{fundo, curto} : std::vector{curto, fundo};
            const auto p = perfil(fs, secao_de(fs));
            const auto areia = da_unidade(p, "areia", 0);
            ASSERT_EQ(areia.size(), 1u) << c.nome;
            EXPECT_EQ(areia[0].nao_atingido, c.nao_atingido) << c.nome;
            const double xc = curto_a_direita ? 20.0 : 0.0;
            // The search starts beyond the opposite extreme, so the first point replaces it
            // whichever way the furthest reach is measured.
            double ate = curto_a_direita ? -1e9 : 1e9;
            for (const auto& q : areia[0].pontos)
                ate = curto_a_direita ? std::max(ate, q.x()) : std::min(ate, q.x());
            if (c.nao_atingido) {
                // It reaches the shorter column, from its end down to the sand's base.
                EXPECT_DOUBLE_EQ(ate, xc) << c.nome;
                // At the shorter column the sand starts at the borehole's end, 100 - 4 = 96.
                EXPECT_NE(
                    std::find(areia[0].pontos.begin(), areia[0].pontos.end(), QPointF(xc, 100 - c.fim_curto)),
                    areia[0].pontos.end())
                    << c.nome;
                // The base of 85 comes from the deeper borehole, 100 - 15, because the shorter one
                // gives no base for the sand.
                EXPECT_NE(std::find(areia[0].pontos.begin(), areia[0].pontos.end(), QPointF(xc, 85)),
                          areia[0].pontos.end())
                    << c.nome;
            } else {
                // An absent unit stops at mid-distance, 10 of 20 m, as a triangle: two points on
                // the deeper column and the tip.
                EXPECT_DOUBLE_EQ(ate, 10.0) << c.nome;
                EXPECT_EQ(areia[0].pontos.size(), 3u) << c.nome;
            }
        }
    }
}

// The two columns hold the same units in swapped order, so just one of the two natural joins can
// stand, and an override visibly changes which.
TEST(Secao, TheEngineersOverridesWin) {
    const std::vector<models::Furo> fs = {
        furo("1", 0, 0, 100, 10, {{0, "argila"}, {4, "silte"}}),
        furo("2", 20, 0, 100, 10, {{0, "silte"}, {4, "argila"}}),
    };
    struct Caso {
        const char* nome;
        std::vector<models::LigacaoSecao> ligacoes;
        std::vector<Juncao> esperado;
    };
    // A link gives a borehole and layer for each end, in either order, and -1 in place of a layer
    // means a pinch-out towards that borehole. Holding out the left silt frees the clay join {0,
    // 1}. Holding out the right clay as well leaves clay against silt, with nothing in common.
    // Links that match no layer of the pair fall back to the automatic {1, 0}.
    const std::vector<Caso> casos = {
        {"none: the silt joins", {}, {{1, 0}}},
        {"clay joined to clay", {{"SP-001", 0, "SP-002", 1}}, {{0, 1}}},
        {"given from the right column", {{"SP-002", 1, "SP-001", 0}}, {{0, 1}}},
        {"clay joined to silt", {{"SP-001", 0, "SP-002", 0}}, {{0, 0}}},
        {"the silt pinches out here: the clay joins", {{"SP-001", 1, "SP-002", -1}}, {{0, 1}}},
        {"both pinch out", {{"SP-001", 1, "SP-002", -1}, {"SP-002", 1, "SP-001", -1}}, {}},
        {"of other boreholes: ignored", {{"SP-001", 0, "SP-009", 1}}, {{1, 0}}},
        {"a layer the borehole lacks: ignored", {{"SP-001", 7, "SP-002", 1}}, {{1, 0}}},
    };
    for (const auto& c : casos) {
        auto s = secao_de(fs);
        s.ligacoes = c.ligacoes;
        EXPECT_EQ(perfil(fs, s).juncoes[0], c.esperado) << c.nome;
    }
}

TEST(Secao, EachPolygonNamesTheTrechoItContinues) {
    // Clay only in the first: a wedge of the left column; sand only in the
    // second: a wedge of the right one; the fill joined: the left's trecho.
    const std::vector<models::Furo> fs = {
        furo("1", 0, 0, 100, 10, {{0, "aterro"}, {2, "argila"}}),
        furo("2", 20, 0, 100, 10, {{0, "aterro"}, {3, "areia"}}),
    };
    const auto p = perfil(fs, secao_de(fs));
    struct Caso {
        const char* chave;
        int trecho;
        // Tells which column trecho indexes into. The clay and the sand both have index 1, so the
        // index alone would not tell them apart.
        bool da_direita;
    };
    for (const auto& c : std::vector<Caso>{{"aterro", 0, false}, {"argila", 1, false}, {"areia", 1, true}}) {
        const auto g = da_unidade(p, c.chave, 0);
        ASSERT_EQ(g.size(), 1u) << c.chave;
        EXPECT_EQ(g[0].trecho, c.trecho) << c.chave;
        EXPECT_EQ(g[0].da_direita, c.da_direita) << c.chave;
        const auto& col = p.colunas[c.da_direita ? 1 : 0];
        EXPECT_EQ(col.trechos[std::size_t(g[0].trecho)].chave, c.chave);
    }
}

// Overrides are stored by layer but edited by trecho. In the first borehole the silt is trecho 1
// and its first layer is 2, which separates the two numberings in the expected values.
TEST(Secao, AnOverrideReplacesWhatWasSaidOfEitherTrechoOfThePair) {
    const std::vector<models::Furo> fs = {
        furo("1", 0, 0, 100, 10, {{0, "argila"}, {3, "argila"}, {4, "silte"}}),  // layers 0-1 one trecho
        furo("2", 20, 0, 100, 10, {{0, "silte"}, {4, "argila"}}),
        furo("3", 40, 0, 100, 10, {{0, "silte"}}),
    };
    const auto p = perfil(fs, secao_de(fs));
    const auto &a = p.colunas[0], &b = p.colunas[1], &c = p.colunas[2];
    using L = std::vector<models::LigacaoSecao>;
    const models::LigacaoSecao outro_par{"SP-002", 0, "SP-003", 0};
    struct Caso {
        const char* nome;
        L antes;
        // Trecho indexes in columns a and b, with -1 for a side that has none; the lists around
        // them hold layer indexes.
        int esquerda, direita;
        L esperado;
    };
    // Setting a join drops the older links of the pair that touch either trecho, whichever end
    // they were written from: {"SP-002", 0, "SP-001", 0} goes because it names the right silt,
    // though its left end is the clay. Links of other pairs keep their place and the new one is
    // appended.
    const std::vector<Caso> casos = {
        {"a join named by each trecho's first layer", {}, 1, 0, {{"SP-001", 2, "SP-002", 0}}},
        {"replaces the left trecho's join", {{"SP-001", 2, "SP-002", 1}}, 1, 0, {{"SP-001", 2, "SP-002", 0}}},
        {"replaces the right trecho's join, however given",
         {{"SP-002", 0, "SP-001", 0}},
         1,
         0,
         {{"SP-001", 2, "SP-002", 0}}},
        {"a pinch-out of the left trecho",
         {{"SP-001", 0, "SP-002", 1}},
         0,
         -1,
         {{"SP-001", 0, "SP-002", -1}}},
        {"a pinch-out of the right trecho", {}, -1, 1, {{"SP-001", -1, "SP-002", 1}}},
        {"other pairs kept", {outro_par}, 0, 1, {outro_par, {"SP-001", 0, "SP-002", 1}}},
        {"nothing named: nothing added", {outro_par}, -1, -1, {outro_par}},
    };
    for (const auto& k : casos)
        EXPECT_EQ(secao::ajustar(k.antes, a, b, k.esquerda, k.direita), k.esperado) << k.nome;

    // Back to the automatic correlation for one trecho only.
    const L ligs = {{"SP-001", 0, "SP-002", 1}, {"SP-001", 2, "SP-002", -1}, outro_par};
    // The flag says whether the index belongs to the right column. Left trecho 0 and right trecho
    // 1 are the two ends of the first link, so both calls remove it; left trecho 1 starts at layer
    // 2 and removes the second. With columns b and c the link between those two goes instead.
    EXPECT_EQ(secao::desajustar(ligs, a, b, 0, false), (L{ligs[1], outro_par}));
    EXPECT_EQ(secao::desajustar(ligs, a, b, 1, true), (L{ligs[1], outro_par}));
    EXPECT_EQ(secao::desajustar(ligs, a, b, 1, false), (L{ligs[0], outro_par}));
    EXPECT_EQ(secao::desajustar(ligs, b, c, 0, false), (L{ligs[0], ligs[1]}));

    // The rock of rotary runs below a column has no layer to name it by, and a
    // trecho that is not there names nothing: the overrides stay as they were.
    secao::Coluna com_rocha = b;
    // A trecho without layers, placed below the column's final depth of 10 m. It is added to a
    // copy, so the profile's own column stays as it was for the checks that follow.
    com_rocha.trechos.push_back({10, 15, "rocha", "Rocha", "rocha", {}, {}});
    const int rocha = int(com_rocha.trechos.size()) - 1;
    const L ja = {{"SP-001", 0, "SP-002", 1}};
    EXPECT_EQ(secao::ajustar(ja, a, com_rocha, 0, rocha), ja);
    EXPECT_EQ(secao::ajustar(ja, a, com_rocha, -1, rocha), ja);
    EXPECT_EQ(secao::ajustar(ja, a, com_rocha, 9, -1), ja);

    // What ajustar stores, the engine draws.
    auto s = secao_de(fs);
    s.ligacoes = secao::ajustar({}, a, b, 0, 1);
    models::Projeto pr;
    pr.furos = fs;
    // The automatic result would be the silt join {1, 0}, so getting {0, 1} shows that the stored
    // layer indexes were read back as the intended trechos.
    EXPECT_EQ(secao::montar(pr, s).perfil->juncoes[0], (std::vector<Juncao>{{0, 1}}));
}

TEST(Secao, ASectionThatCannotBeDrawnIsRefusedNamingTheBoreholes) {
    auto sem_coord = furo("2", 0, 0, 100, 5, {{0, "argila"}});
    sem_coord.coord_e.reset();
    // A collar elevation of 0.0 counts as not given, so this borehole is refused when real
    // elevations are needed.
    auto sem_cota = furo("3", 10, 0, 0.0, 5, {{0, "argila"}});
    models::Projeto p;
    p.furos = {furo("1", 0, 0, 100, 5, {{0, "argila"}}), sem_coord, sem_cota};
    struct Caso {
        const char* nome;
        QStringList furos;
        bool uniforme;
        QStringList faltam;  // empty: drawn
    };
    const std::vector<Caso> casos = {
        {"unknown borehole", {"SP-001", "SP-404"}, false, {"SP-404"}},
        {"one borehole", {"SP-001"}, false, {}},
        {"missing coordinates and elevation", {"SP-001", "SP-002", "SP-003"}, false, {"SP-002", "SP-003"}},
        {"evenly spaced draws them", {"SP-001", "SP-002", "SP-003"}, true, {}},
    };
    for (const auto& c : casos) {
        models::Secao s;
        s.furos = c.furos;
        s.espacamento_uniforme = c.uniforme;
        const auto r = secao::montar(p, s);
        // A single borehole is refused too, but with an empty list, since no particular borehole
        // is to blame. An empty faltam therefore means drawn just when at least two are named.
        const bool desenha = c.faltam.isEmpty() && c.furos.size() >= 2;
        EXPECT_EQ(bool(r.perfil), desenha) << c.nome;
        EXPECT_EQ(bool(r.recusa), !desenha) << c.nome;
        if (r.recusa) {
            EXPECT_EQ(r.recusa->furos, c.faltam) << c.nome;
            for (const auto& n : c.faltam) EXPECT_TRUE(r.recusa->mensagem.contains(n)) << c.nome;
        }
        if (r.perfil) {
            for (std::size_t i = 0; i < r.perfil->colunas.size(); ++i) {
                // Even spacing uses neither coordinates nor elevations: columns stand at multiples
                // of the fixed step and the collars are level at 0, even for the borehole that has
                // an elevation of 100.
                EXPECT_DOUBLE_EQ(r.perfil->colunas[i].estacao, double(i) * secao::ESPACO_UNIFORME);
                EXPECT_DOUBLE_EQ(r.perfil->colunas[i].cota, 0.0);
            }
        }
    }
}

// A mixed borehole linked to a column: below the SPT its rotary runs are one
// unit of rock with the rock the SPT ended in, and the column reaches their
// bottom, so nothing passes under it as "not reached".
TEST(Secao, AMixedBoreholesRunsContinueItsColumnAsRock) {
    // The neighbour's sand starts at 7 m, below B's SPT end of 6 m. Whether it passes under B as
    // not reached thus depends on the rotary runs carrying B's column beyond 7 m.
    const auto a = furo("1", 0, 0, 100, 12, {{0, "argila"}, {7, "areia"}});
    auto manobra = [](double de, double ate) {
        mista::ManobraRotativa m;
        m.prof_ini = de;
        m.prof_fim = ate;
        return m;
    };
    auto misto = [&](const char* spt, std::vector<mista::ManobraRotativa> ms) {
        mista::FuroMisto fm;
        fm.nome = "SM-01";
        fm.furo_spt_nome = spt;
        fm.prof_inicio_rot = 6;
        fm.manobras = std::move(ms);
        return fm;
    };
    struct Caso {
        const char* nome;
        std::vector<Cam> camadas_b;
        std::vector<mista::FuroMisto> mistos;
        bool com_rotativa;
        double profundidade;
        std::vector<std::array<double, 2>> trechos;  // top and base of B's units
        bool nao_atingido;
    };
    // With runs down to 10 m, the rock from 4 to 6 becomes a single unit from 4 to 10. Below clay
    // that fills the whole SPT, the runs form a new unit from 6 to 13.5. The link compares the
    // whole name, so "SP-001x" matches neither borehole, and a linked mixed borehole without runs
    // changes nothing.
    const std::vector<Caso> casos = {
        {"no mixed borehole", {{0, "argila"}, {4, "rocha"}}, {}, false, 6, {{0, 4}, {4, 6}}, true},
        {"runs joined to the rock the SPT ended in",
         {{0, "argila"}, {4, "rocha"}},
         {misto("SP-002", {manobra(6, 7.5), manobra(7.5, 10)})},
         true,
         10,
         {{0, 4}, {4, 10}},
         false},
        {"runs below soil: a rock unit of their own",
         {{0, "argila"}},
         {misto("SP-002", {manobra(6, 9), manobra(9, 13.5)})},
         true,
         13.5,
         {{0, 6}, {6, 13.5}},
         false},
        {"linked to another borehole",
         {{0, "argila"}, {4, "rocha"}},
         {misto("SP-001x", {manobra(6, 10)})},
         false,
         6,
         {{0, 4}, {4, 6}},
         true},
        {"no runs", {{0, "argila"}, {4, "rocha"}}, {misto("SP-002", {})}, false, 6, {{0, 4}, {4, 6}}, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        models::Projeto p;
        p.furos = {a, furo("2", 30, 0, 100, 6, k.camadas_b)};
        const auto r = secao::montar(p, secao_de(p.furos), k.mistos);
        ASSERT_TRUE(r.perfil);
        const auto& b = r.perfil->colunas[1];
        EXPECT_EQ(b.misto != nullptr, k.com_rotativa);
        // The SPT's own end stays at 6 m even when the runs deepen the column, so the two depths
        // remain distinct.
        EXPECT_DOUBLE_EQ(b.fim_spt, 6);
        EXPECT_DOUBLE_EQ(b.profundidade, k.profundidade);
        ASSERT_EQ(b.trechos.size(), k.trechos.size());
        for (std::size_t i = 0; i < k.trechos.size(); ++i) {
            EXPECT_DOUBLE_EQ(b.trechos[i].topo, k.trechos[i][0]) << i;
            EXPECT_DOUBLE_EQ(b.trechos[i].base, k.trechos[i][1]) << i;
        }
        EXPECT_EQ(b.trechos.back().chave, k.com_rotativa || k.trechos.size() == 2 ? "rocha" : "argila");
        // The neighbour ends at 100 - 12 = 88. The minimum drops lower just when the runs reach
        // 13.5 m, giving 86.5.
        EXPECT_DOUBLE_EQ(r.perfil->cota_min, std::min(88.0, 100 - k.profundidade));
        const bool sob = std::any_of(r.perfil->poligonos.begin(), r.perfil->poligonos.end(),
                                     [](const secao::Poligono& g) { return g.nao_atingido; });
        EXPECT_EQ(sob, k.nao_atingido);
    }
}

// Boreholes located in degrees stand on the UTM grid beside those in metres:
// on the work's zone when it names one, else on the first such borehole's.
TEST(Secao, BoreholesInLatitudeAndLongitudeStandOnTheGridOfTheWorksZone) {
    auto em_graus = [](const char* numero, const char* texto) {
        auto f = furo(numero, 0, 0, 100, 5, {{0, "argila"}});
        // Clearing both numeric coordinates leaves the text as the sole source of the position; a
        // stored 0, 0 would still be a position in metres.
        f.coord_e.reset();
        f.coord_n.reset();
        f.coordenadas = QString::fromUtf8(texto);
        return f;
    };
    // A point in Brasília, one 0,001° north of it and one 0,001° east of
    // that, in three ways of writing degrees; and a borehole in metres on
    // zone 23S, 50 m from the first.
    const auto a = em_graus("1", "15°47'24,4\"S 47°53'48,6\"W");
    const auto b = em_graus("2", "-15.789111, -47.896833");
    const auto c = em_graus("3", "Lat -15,789111 Long -47,895833");
    auto em_metros = furo("4", 0, 0, 100, 5, {{0, "argila"}});
    const auto torre =
        utm::para_utm({-(15 + 47 / 60.0 + 24.4 / 3600.0), -(47 + 53 / 60.0 + 48.6 / 3600.0)}, {23, true});
    // Offsets of 30 and 40 m make a distance of exactly 50 m on the grid, whatever the scale of
    // the projection.
    em_metros.coord_e = torre.e + 30;
    em_metros.coord_n = torre.n - 40;
    struct Caso {
        const char* nome;
        std::vector<models::Furo> furos;
        const char* fuso;
        std::vector<double> estacoes;  // m
    };
    auto dist = [](const numeros::CoordenadasEN& p, const numeros::CoordenadasEN& q) {
        return std::hypot(p.e - q.e, p.n - q.n);
    };
    const auto pa = *numeros::ler_lat_long(a.coordenadas), pb = *numeros::ler_lat_long(b.coordenadas),
               pc = *numeros::ler_lat_long(c.coordenadas);
    const utm::Fuso z23{23, true}, z22{22, true};
    const double ab = dist(utm::para_utm(pa, z23), utm::para_utm(pb, z23));
    const double bc = dist(utm::para_utm(pb, z23), utm::para_utm(pc, z23));
    // Coordinates in metres carry no zone, so in the third case the zone comes from the borehole
    // in degrees although it is second. Its longitude, just east of 48° W, falls in zone 23, so an
    // empty zone and "23S" give the same stations.
    const std::vector<Caso> casos = {
        {"all in degrees, zone of the first", {a, b, c}, "", {0, ab, ab + bc}},
        {"the work's zone", {a, b, c}, "23S", {0, ab, ab + bc}},
        {"metres beside degrees", {em_metros, a}, "", {0, 50}},
        {"metres first, degrees on the work's zone", {em_metros, a}, "23S", {0, 50}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        std::vector<const models::Furo*> fs;
        for (const auto& f : k.furos) fs.push_back(&f);
        const auto r = secao::montar(fs, secao_de(k.furos), {}, k.fuso);
        ASSERT_TRUE(r.perfil) << r.recusa->mensagem.toStdString();
        ASSERT_EQ(r.perfil->colunas.size(), k.estacoes.size());
        for (std::size_t i = 0; i < k.estacoes.size(); ++i)
            EXPECT_NEAR(r.perfil->colunas[i].estacao, k.estacoes[i], 0.01) << i;
    }
    // A 0,001° step north there is 110,656 m of meridian (its radius of
    // curvature at 15,79° S), times the grid's scale 310 km off the central
    // meridian, 0,9996 (1 + x² / 2R²) = 1,00079.
    EXPECT_NEAR(ab, 110.656 * 1.00079, 0.05);
    // On another zone's grid the same boreholes stand where that grid puts them.
    const std::vector<const models::Furo*> dois = {&a, &b};
    // Positions come back in the order of the boreholes, empty for one that cannot be placed,
    // hence the check before they are read.
    const auto pos = secao::posicoes(dois, "22S");
    ASSERT_TRUE(pos[0] && pos[1]);
    EXPECT_NEAR(pos[0]->e, utm::para_utm(pa, z22).e, 1e-6);
    EXPECT_GT(pos[0]->e, 800000);  // east of 22S's meridian
    // Text that gives no position is refused as "no coordinates".
    const auto sem = em_graus("5", "perto da guarita");
    const std::vector<const models::Furo*> com_sem = {&a, &sem};
    const auto r = secao::montar(com_sem, secao_de({a, sem}));
    ASSERT_TRUE(r.recusa);
    EXPECT_TRUE(r.recusa->mensagem.contains("sem coordenadas: SP-005")) << r.recusa->mensagem.toStdString();
}
