/*
 * Table-driven checks of the calculations that turn borehole records into blow sums, N, refusals,
 * soil classes, graph points, depths and a conformity score. Small builders load each row's
 * numbers into an AmostraCampo or a Furo, the calc functions run on it, and the results are
 * compared with the row's expected values. SCOPED_TRACE names the row in a failure message, since
 * one loop serves a whole table. The tests follow the data: sums and refusals first, then the
 * designation, series and depths built on them, and finally the score for a whole borehole. Each
 * test builds its own records, so they can run in any order.
 */
#include "geotech/taludex_calc.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>

namespace {

using namespace taludex;
using calc::Camada;
using calc::Furo;
using models::AmostraCampo;
using std::nullopt;
using std::optional;

// Blows are optional because a blank cell and a typed 0 give different results. The member order
// matters: the tables fill this by position, so {2, nullopt, nullopt, 7, 10} means 2 blows in the
// 1st segment plus a partial drive of 7 blows in 10 cm. Trailing members left out stay blank.
struct Golpes {
    optional<int> g1{}, g2{}, g3{}, frac_golpes{}, frac_cm{};
};

// Sets only the depth and the blows. The segment lengths p1_cm to p3_cm are left as a new
// AmostraCampo has them, so a test that needs a short or long segment assigns them afterwards.
AmostraCampo amostra(double prof, const Golpes& g) {
    AmostraCampo a;
    a.profundidade = prof;
    a.g1 = g.g1;
    a.g2 = g.g2;
    a.g3 = g.g3;
    a.frac_golpes = g.frac_golpes;
    a.frac_cm = g.frac_cm;
    return a;
}

// --- blow sums -------------------------------------------------------------

struct CasoSoma {
    const char* nome;
    Golpes g;
    // Expected 1st+2nd sum, 2nd+3rd sum and N. nullopt means that there is no result at all, which
    // differs from a result of 0.
    optional<int> s12, s23, n;
};

// A sum is absent only when both of its segments are blank; one typed value is enough, and a blank
// counts as nothing beside it. With only a 0 typed in the 2nd segment, both sums and N are 0
// rather than absent.
TEST(SomasDeGolpes, AusenteNaoEZeroDigitado) {
    // A partial drive shorter than 30 cm outranks the segments: 12 blows in 10 cm give N = 50 even
    // though the 2nd and 3rd add up to 0. From 30 cm on, the partial's own blows become N, so 2
    // blows in 45 cm give 2. In the last row INT_MAX + 1 would overflow a signed int, so the sum
    // has to stop at INT_MAX.
    const CasoSoma casos[] = {
        {"tudo ausente", {}, nullopt, nullopt, nullopt},
        {"so o 1o segmento", {2, nullopt, nullopt}, 2, nullopt, nullopt},
        // A partial drive below 30 cm is a refusal: N counts as 50.
        {"1o segmento e cravacao parcial", {2, nullopt, nullopt, 7, 10}, 2, nullopt, 50},
        {"zero digitado no 2o", {nullopt, 0, nullopt}, 0, 0, 0},
        {"tres segmentos", {3, 4, 5}, 7, 9, 9},
        {"so o 3o segmento", {nullopt, nullopt, 5}, nullopt, 5, 5},
        {"2o e 3o acima do limite", {nullopt, 30, 25}, 30, 55, 55},
        {"so cravacao parcial", {nullopt, nullopt, nullopt, 30, 10}, nullopt, nullopt, 50},
        {"parcial curta recusa mesmo com soma", {nullopt, 0, 0, 12, 10}, 0, 0, 50},
        {"parcial de 30 cm nao recusa", {nullopt, nullopt, nullopt, 30, 30}, nullopt, nullopt, 30},
        {"parcial longa nao recusa", {nullopt, nullopt, nullopt, 2, 45}, nullopt, nullopt, 2},
        {"zeros digitados nos tres", {0, 0, 0}, 0, 0, 0},
        {"soma enorme nao da a volta", {nullopt, INT_MAX, 1}, INT_MAX, INT_MAX, INT_MAX},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto a = amostra(1.0, c.g);
        EXPECT_EQ(calc::soma_12(a), c.s12);
        EXPECT_EQ(calc::soma_23(a), c.s23);
        EXPECT_EQ(calc::n_spt(a), c.n);
    }
}

// --- partial penetrations ------------------------------------------------------

// Segments and drives as the field sheet records them: the cell texts, the
// refusal, the N that the arithmetic uses and the metres driven.
TEST(PenetracoesParciais, TextosRecusaNEProfundidadeCravada) {
    struct Caso {
        const char* nome;
        Golpes g;
        // Centimetres driven in each segment. A blank here stands for the full 15 cm when the
        // segment was driven, which is why typing 15 gives the same texts and depth as leaving it
        // out.
        optional<int> p1, p2, p3;
        const char* s1;
        const char* s2;
        const char* s3;
        const char* g12;
        const char* g23;
        // The text for N keeps the real count and length in a refusal, such as "55/23", while the
        // numeric n below is replaced by 50. The two must not be derived from each other.
        const char* n_texto;
        bool recusa;
        optional<int> n;
        // Depth driven by the test in metres, measured from the sample's own depth.
        double metros;
    };
    // Row "3o parcial" traced: the 3rd segment stops at 8 cm, so it reads "25/8"; 2nd+3rd is 30+25
    // blows over 15+8 cm, "55/23"; the 1st+2nd sum covers its whole 30 cm and stays a plain "40".
    // The depth is 0.15+0.15+0.08 = 0.38 m. A short segment refuses only if it took blows: 0 blows
    // in 10 cm is no refusal, yet it still shortens the drive to 0.40 m.
    const Caso casos[] = {
        {"completo", {3, 4, 5}, {}, {}, {}, "3", "4", "5", "7", "9", "9", false, 9, 0.45},
        {"15 digitado e o padrao", {3, 4, 5}, 15, 15, 15, "3", "4", "5", "7", "9", "9", false, 9, 0.45},
        {"3o parcial", {10, 30, 25}, {}, {}, 8, "10", "30", "25/8", "40", "55/23", "55/23", true, 50, 0.38},
        {"2o parcial sem 3o",
         {12, 30, nullopt},
         {},
         10,
         {},
         "12",
         "30/10",
         "",
         "42/25",
         "30/10",
         "30/10",
         true,
         50,
         0.25},
        {"1o parcial sem os outros",
         {30, nullopt, nullopt},
         10,
         {},
         {},
         "30/10",
         "",
         "",
         "30/10",
         "",
         "30/10",
         true,
         50,
         0.10},
        {"cravacao parcial de 30 em 15 cm",
         {nullopt, nullopt, nullopt, 30, 15},
         {},
         {},
         {},
         "",
         "",
         "",
         "30/15",
         "30/15",
         "30/15",
         true,
         50,
         0.15},
        {"cravacao parcial longa",
         {nullopt, nullopt, nullopt, 2, 45},
         {},
         {},
         {},
         "",
         "",
         "",
         "2/45",
         "2/45",
         "2",
         false,
         2,
         0.45},
        {"penetracao maior que 15 nao recusa",
         {1, 1, 2},
         {},
         {},
         20,
         "1",
         "1",
         "2/20",
         "2",
         "3/35",
         "3",
         false,
         3,
         0.50},
        {"zero golpes com penetracao curta nao recusa",
         {0, 1, 1},
         10,
         {},
         {},
         "0/10",
         "1",
         "1",
         "1/25",
         "2",
         "2",
         false,
         2,
         0.40},
        // A blank 1st segment was driven all the same.
        {"N alto sem o 1o", {nullopt, 30, 25}, {}, {}, {}, "", "30", "25", "30", "55", "55", false, 55, 0.45},
        {"so o 1o", {2, nullopt, nullopt}, {}, {}, {}, "2", "", "", "2", "", "", false, nullopt, 0.15},
        {"sem golpes", {}, {}, {}, {}, "", "", "", "", "", "", false, nullopt, 0.45},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto a = amostra(1.0, c.g);
        // Assigned after the builder because it takes no segment lengths.
        a.p1_cm = c.p1;
        a.p2_cm = c.p2;
        a.p3_cm = c.p3;
        // The second argument is zero-based: 0 to 2 pick the 1st to 3rd segment here, while in
        // texto_soma below 0 is 1st+2nd and 1 is 2nd+3rd.
        EXPECT_EQ(calc::texto_segmento(a, 0), QString::fromUtf8(c.s1));
        EXPECT_EQ(calc::texto_segmento(a, 1), QString::fromUtf8(c.s2));
        EXPECT_EQ(calc::texto_segmento(a, 2), QString::fromUtf8(c.s3));
        EXPECT_EQ(calc::texto_soma(a, 0), QString::fromUtf8(c.g12));
        EXPECT_EQ(calc::texto_soma(a, 1), QString::fromUtf8(c.g23));
        EXPECT_EQ(calc::texto_n_spt(a), QString::fromUtf8(c.n_texto));
        EXPECT_EQ(calc::recusa(a), c.recusa);
        EXPECT_EQ(calc::n_spt(a), c.n);
        // Compared with a tolerance because sums of values such as 0.15 and 0.08 are not exact in
        // binary.
        EXPECT_NEAR(calc::penetracao_m(a), c.metros, 1e-9);
        Furo f;
        f.amostras = {a};
        // Impenetrable is wider than refusal. The row with 30 and 25 blows over full segments has
        // no refusal, but its N of 55 makes the borehole impenetrable all the same. A blank N
        // counts as 0.
        EXPECT_EQ(calc::detectar_impenetravel(f), c.recusa || c.n.value_or(0) >= 50);
    }
}

// A refusal takes the highest class of its table, clay or sand.
TEST(PenetracoesParciais, RecusaTemAClasseMaisAlta) {
    // The 30+25 blows stop at 23 cm, so N is 50. That lies above the last limit of both scales, 40
    // for sand and 30 for clay.
    auto a = amostra(1.0, {10, 30, 25});
    a.p3_cm = 8;
    EXPECT_EQ(calc::designacao(calc::n_spt(a), false), (calc::Designacao{"Muito compacta(o)", 5}));
    EXPECT_EQ(calc::designacao(calc::n_spt(a), true), (calc::Designacao{"Dura(o)", 6}));
}

// --- clayey test -------------------------------------------------------------

// The principal soil decides where the text names one; the older rule of the
// clay words and "arenos" before them stays for the texts that do not.
TEST(IsArgiloso, SoloPrincipalOuPalavrasDeArgila) {
    // The two rows with "ÉÉ" fix the window's unit. "Arenosa ÉÉ " is 11 characters, so "arenos"
    // falls inside the twelve and the text is not clayey; counted in UTF-8 bytes it would be 13
    // and the leading "A" would drop out. "Arenosa ÉÉÉÉ " is 13 characters, so the window starts
    // at "renosa", misses "arenos", and the text is clayey.
    const std::pair<QString, bool> casos[] = {
        {QStringLiteral("Argila siltosa"), true},
        // A clay stays a clay whatever its adjective.
        {QStringLiteral("Argila arenosa"), true},
        {QStringLiteral("Argila arenosa, mole, cinza."), true},
        {QStringLiteral("Silte argiloso"), true},
        {QStringLiteral("Silte arenoso argiloso"), false},
        // A clayey sand is a sand.
        {QStringLiteral("Areia argilosa"), false},
        {QStringLiteral("Areia fina siltosa, pouco compacta(o), amarela(o)."), false},
        {QStringLiteral(""), false},
        {QStringLiteral("Areia com argila arenosa"), false},
        // Upper case reads as lower case, accented letters included.
        {QStringLiteral("SILTE ARGILOSO"), true},
        {QStringLiteral("SILTE ARENOSO ARGILOSO"), false},
        // No soil noun: the twelve characters before the first "argilo".
        {QStringLiteral("Solo argiloso"), true},
        {QStringLiteral("Solo arenoso argiloso"), false},
        // The window counts characters, not bytes: "éé" are two of the twelve.
        {QStringLiteral("Arenosa ÉÉ argilosa"), false},
        {QStringLiteral("Arenosa ÉÉÉÉ argilosa"), true},
        // A plain silt keeps the older rule on the whole text.
        {QStringLiteral("Silte, cinza"), false},
        {QStringLiteral("Silte, cinza, com lentes de argila"), true},
    };
    for (const auto& [texto, esperado] : casos) {
        SCOPED_TRACE(texto.toStdString());
        EXPECT_EQ(calc::is_argiloso(texto), esperado);
    }
}

// --- designation ---------------------------------------------------------------

struct CasoDesignacao {
    optional<int> n;
    bool argiloso;
    const char* label;
    // Level 0 goes with an empty label and means no designation. Sand uses levels 1 to 5 and clay
    // 1 to 6, so a level has meaning only together with its scale.
    int nivel;
};

TEST(Designacao, LimitesDasDuasEscalas) {
    // The rows sit on both sides of each limit, so a changed comparison such as < for <= shows up:
    // in sand 4 is still "Fofa(o)" and 5 is the next class. An absent N, a negative one and
    // anything from 10000 up get no designation, while 9999 still gets the top class.
    const CasoDesignacao casos[] = {
        {nullopt, false, "", 0},
        {nullopt, true, "", 0},
        {-1, false, "", 0},
        {-1, true, "", 0},
        {0, false, "Fofa(o)", 1},
        {4, false, "Fofa(o)", 1},
        {5, false, "Pouco compacta(o)", 2},
        {8, false, "Pouco compacta(o)", 2},
        {9, false, "Medianamente compacta(o)", 3},
        {18, false, "Medianamente compacta(o)", 3},
        {19, false, "Compacta(o)", 4},
        {40, false, "Compacta(o)", 4},
        {41, false, "Muito compacta(o)", 5},
        {9999, false, "Muito compacta(o)", 5},
        {10000, false, "", 0},
        {0, true, "Muito mole", 1},
        {2, true, "Muito mole", 1},
        {3, true, "Mole", 2},
        {5, true, "Mole", 2},
        {6, true, "Média(o)", 3},
        {10, true, "Média(o)", 3},
        {11, true, "Rija(o)", 4},
        {19, true, "Rija(o)", 4},
        // The 2020 scale: "muito rija" from 20 to 30, "dura" above 30.
        {20, true, "Muito rija(o)", 5},
        {30, true, "Muito rija(o)", 5},
        {31, true, "Dura(o)", 6},
        {9999, true, "Dura(o)", 6},
        {10000, true, "", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message()
                     << "N=" << (c.n ? std::to_string(*c.n) : "-") << " argiloso=" << c.argiloso);
        const auto d = calc::designacao(c.n, c.argiloso);
        EXPECT_EQ(d.label, QString::fromUtf8(c.label));
        EXPECT_EQ(d.nivel, c.nivel);
        // nivel_designacao has to agree with the level inside designacao for the same input, so a
        // change to the limits must reach both.
        EXPECT_EQ(calc::nivel_designacao(c.n, c.argiloso), c.nivel);
    }
}

TEST(Designacao, ZeroDigitadoNoSegundoSegmentoDesigna) {
    // The typed 0 makes N equal 0, which is the lowest class; a blank N would give level 0 and no
    // label.
    const auto a = amostra(1.0, {nullopt, 0, nullopt});
    EXPECT_EQ(calc::designacao(calc::n_spt(a), false), (calc::Designacao{"Fofa(o)", 1}));
    EXPECT_EQ(calc::designacao(calc::n_spt(a), true), (calc::Designacao{"Muito mole", 1}));
}

// --- geology ---------------------------------------------------------------------

TEST(FamiliaGeologica, ForcadaPalavrasNaOrdemEGenerico) {
    struct Caso {
        QString texto, forcada, familia;
    };
    // The forced family wins over whatever the text says and is returned as typed, even when it is
    // not a family used elsewhere in the table, like "qualquer". Without one, a soil noun beats
    // genesis words wherever they stand: "SAPROLITO, com areia" is areia although the sand comes
    // second. Rock is the exception by position: "Rocha alterada com argila" stays rocha.
    const Caso casos[] = {
        {QStringLiteral("Areia fina"), QStringLiteral("rocha"), QStringLiteral("rocha")},
        {QStringLiteral("Areia fina"), QStringLiteral(""), QStringLiteral("areia")},
        {QStringLiteral(""), QStringLiteral("qualquer"), QStringLiteral("qualquer")},
        // Complements and adjectives never replace the principal soil.
        {QStringLiteral("Argila com fragmentos de conchas"), {}, QStringLiteral("argila")},
        {QStringLiteral("Silte argiloso"), {}, QStringLiteral("silte")},
        {QStringLiteral("Silte arenoso"), {}, QStringLiteral("silte")},
        {QStringLiteral("ATERRO com entulho"), {}, QStringLiteral("aterro")},
        {QStringLiteral("ARGILA ORGÂNICA"), {}, QStringLiteral("argila")},
        // Genesis words describe a soil, not a rock.
        {QStringLiteral("Solo residual jovem, argila"), {}, QStringLiteral("argila")},
        {QStringLiteral("Argila arenosa, vermelha, mole (solo residual maduro)"),
         {},
         QStringLiteral("argila")},
        {QStringLiteral("Silte argiloso, micáceo (solo de alteração de rocha)"), {}, QStringLiteral("silte")},
        {QStringLiteral("Silte arenoso, saprolito de ardósia"), {}, QStringLiteral("silte")},
        {QStringLiteral("Areia siltosa, residual"), {}, QStringLiteral("areia")},
        {QStringLiteral("SAPROLITO, com areia"), {}, QStringLiteral("areia")},
        // A rock named first stays rock.
        {QStringLiteral("Rocha alterada (saprolito)"), {}, QStringLiteral("rocha")},
        {QStringLiteral("Rocha alterada com argila"), {}, QStringLiteral("rocha")},
        {QStringLiteral("Impenetrável à percussão"), {}, QStringLiteral("rocha")},
        {QStringLiteral("Argila arenosa (solo residual)"), QStringLiteral("rocha"), QStringLiteral("rocha")},
        {QStringLiteral("Areia com MATACÃO"), {}, QStringLiteral("areia")},
        // Without a soil noun the family words still speak.
        {QStringLiteral("Entulho com MATACÃO"), {}, QStringLiteral("pedregulho")},
        {QStringLiteral("Material com conchas"), {}, QStringLiteral("conchas")},
        {QStringLiteral("Turfa preta"), {}, QStringLiteral("organico")},
        {QStringLiteral("material indefinido"), {}, QStringLiteral("generico")},
        {QStringLiteral(""), {}, QStringLiteral("generico")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        EXPECT_EQ(calc::familia_geologica(c.texto, c.forcada), c.familia);
    }
}

TEST(PadraoGeologico, CadaFamiliaESuaEntradaEDesconhecidaDaGenerico) {
    // Bound by reference so that &padrao is the address of the table's own entry. The check
    // compares addresses, not contents, so a lookup that returned a copy would fail.
    for (const auto& [chave, padrao] : config::GEO_PATTERNS) {
        SCOPED_TRACE(chave.toStdString());
        EXPECT_EQ(&calc::padrao_geologico(chave), &padrao);
    }
    const auto& generico = calc::padrao_geologico(QStringLiteral("generico"));
    EXPECT_EQ(generico.label, QStringLiteral("Solo"));
    // Keys must match exactly. "AREIA" falls back to the generic entry, unlike the soil texts,
    // which are read whatever their case; callers have to pass the key in lower case.
    for (const QString& k : {QStringLiteral("xisto"), QString(), QStringLiteral("AREIA")})
        EXPECT_EQ(&calc::padrao_geologico(k), &generico);
}

// --- graph series --------------------------------------------------------------

TEST(SeriesGrafico, OrdemDaFichaParcialELimiteDeCinquenta) {
    Furo f;
    // The depths are out of order on purpose, with 5.0 first: the series must keep the order of
    // the sheet. The sample at 4.0 has no blows and yields no point, and the one at 3.0 has only a
    // 1st segment, so it appears in c12 but not in c23.
    f.amostras = {
        amostra(5.0, {3, 4, 5}),
        amostra(1.0, {nullopt, nullopt, nullopt, 30, 10}),
        amostra(2.0, {nullopt, 30, 25}),
        amostra(3.0, {2, nullopt, nullopt}),
        amostra(4.0, {}),
        amostra(6.0, {3, nullopt, nullopt, 12, 8}),
        amostra(7.0, {10, 30, 25}),
    };
    // The last sample stops at 8 cm in its 3rd segment, so it ends at 7.0 + 0.38 = 7.38 m and is a
    // refusal, shown as "55/23".
    f.amostras.back().p3_cm = 8;
    const auto s = calc::series_grafico(f);
    // Each point at the depth its test reached; a refusal at the right end
    // (the 1st+2nd curve keeps its count when its 30 cm were driven whole).
    const std::vector<std::pair<double, int>> c12 = {{5.45, 7}, {1.10, 50}, {2.45, 30},
                                                     {3.15, 2}, {6.15, 50}, {7.38, 40}};
    // The sample at 2.0 has 30+25 = 55 blows and is drawn at 50, the limit of the graph. The one
    // at 6.0 ends at 6.15, the length of its 1st segment: the 8 cm of the partial drive are not
    // added to it.
    const std::vector<std::pair<double, int>> c23 = {
        {5.45, 9}, {1.10, 50}, {2.45, 50}, {6.15, 50}, {7.38, 50}};
    // ASSERT rather than EXPECT, because the loop below indexes three entries and must not run on
    // a shorter list.
    ASSERT_EQ(s.recusas.size(), 3u);
    const std::pair<double, const char*> recusas[] = {{1.10, "30/10"}, {6.15, "12/8"}, {7.38, "55/23"}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(s.recusas[i].profundidade, recusas[i].first);
        EXPECT_EQ(s.recusas[i].texto, QString::fromUtf8(recusas[i].second));
    }
    // The size check returns from this lambda only, so a wrong length in one series skips its
    // element loop and the other series is still compared. gtest requires a void function for
    // ASSERT macros, which this lambda is.
    auto confere = [](const auto& obtida, const auto& esperada) {
        ASSERT_EQ(obtida.size(), esperada.size());
        for (size_t i = 0; i < esperada.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_DOUBLE_EQ(obtida[i].first, esperada[i].first);
            EXPECT_EQ(obtida[i].second, esperada[i].second);
        }
    };
    {
        // The braces end this trace before the next series is checked, so a failure carries the
        // name of one curve only.
        SCOPED_TRACE("c12");
        confere(s.c12, c12);
    }
    {
        SCOPED_TRACE("c23");
        confere(s.c23, c23);
    }
}

TEST(SeriesGrafico, FuroSemAmostrasNaoTemPontos) {
    // A borehole without samples is valid input and gives empty series.
    const auto s = calc::series_grafico(Furo{});
    EXPECT_TRUE(s.c12.empty());
    EXPECT_TRUE(s.c23.empty());
}

// --- final depth and impenetrable ---------------------------------------------

// The final depth is the given limit, or where the deepest sample's test
// ended; the log draws down to the deeper of that and the samples.
TEST(ProfundidadeFinal, LimiteOuFimDoEnsaioMaisFundo) {
    struct Amostra {
        double prof;
        Golpes g;
        // Length of the 3rd segment in cm. The default lets most rows leave it out.
        optional<int> p3{};
    };
    struct Caso {
        const char* nome;
        double limite;
        std::vector<Amostra> amostras;
        // final_ is the official final depth; desenhada is how far the log is drawn. They differ
        // only when a sample's test ends below the given limit.
        double final_, desenhada;
        // How many samples lie below the limit. It stays 0 when no limit is given.
        int abaixo;
    };
    const Golpes completo{2, 3, 4};
    // In "limite definido vence" the limit of 12.5 is the final depth although the deepest test
    // ends at 20.45; the drawing still reaches 20.45 and one sample counts as below. Without a
    // limit the deepest sample decides, not the last in the list: out of order, 7.0 + 0.45 still
    // gives 7.45. A test that ends exactly on the limit is not below it, and a NaN limit acts like
    // 0, meaning none given.
    const Caso casos[] = {
        {"completo a 7 m termina a 7,45",
         0.0,
         {{0.0, completo}, {1.0, completo}, {7.0, completo}},
         7.45,
         7.45,
         0},
        {"fora de ordem", 0.0, {{7.0, completo}, {1.0, completo}, {3.5, completo}}, 7.45, 7.45, 0},
        {"recusa de 30 em 15 cm",
         0.0,
         {{21.0, completo}, {22.0, {nullopt, nullopt, nullopt, 30, 15}}},
         22.15,
         22.15,
         0},
        {"3o segmento parcial", 0.0, {{7.0, {10, 30, 25}, 8}}, 7.38, 7.38, 0},
        {"linha sem golpes conta o ensaio inteiro", 0.0, {{2.0, {}}}, 2.45, 2.45, 0},
        {"sem amostras", 0.0, {}, 0.0, 0.0, 0},
        {"limite definido vence", 12.5, {{0.0, completo}, {20.0, completo}}, 12.5, 20.45, 1},
        {"limite no fim do ensaio", 7.45, {{7.0, completo}}, 7.45, 7.45, 0},
        {"limite sem amostras", 6.0, {}, 6.0, 6.0, 0},
        {"limite ilegivel conta como zero", std::nan(""), {{2.0, {}}}, 2.45, 2.45, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Furo f;
        f.limite_sondagem = c.limite;
        for (const auto& a : c.amostras) {
            f.amostras.push_back(amostra(a.prof, a.g));
            f.amostras.back().p3_cm = a.p3;
        }
        EXPECT_NEAR(calc::profundidade_final(f), c.final_, 1e-9);
        EXPECT_NEAR(calc::profundidade_desenhada(f), c.desenhada, 1e-9);
        EXPECT_EQ(calc::amostras_abaixo_do_limite(f), c.abaixo);
        // Exact equality is intended: the summary must report the very same value, not one worked
        // out by another formula.
        EXPECT_EQ(calc::resumo_furo(f).profundidade_final, calc::profundidade_final(f));
    }
}

TEST(DetectarImpenetravel, NCinquentaOuParcialAbaixoDeTrintaCm) {
    struct Caso {
        const char* nome;
        Golpes g;
        bool esperado;
    };
    // The pairs 49 and 50 blows, and 29 and 30 cm, sit on each side of the two limits. A partial
    // drive refuses only with both blows and centimetres above 0, so a blank or a 0 in either one
    // is ignored. The last row is no short drive, but its 50 blows in 45 cm make N = 50, which is
    // enough. 60 blows in the 1st segment do not count, since N leaves that segment out.
    const Caso casos[] = {
        {"N 49", {nullopt, 24, 25}, false},
        {"N 50", {nullopt, 25, 25}, true},
        {"N 55", {nullopt, 30, 25}, true},
        {"1o segmento alto nao conta", {60, nullopt, nullopt}, false},
        {"parcial de 30 golpes em 10 cm", {nullopt, nullopt, nullopt, 30, 10}, true},
        {"parcial em 29 cm", {nullopt, nullopt, nullopt, 5, 29}, true},
        {"parcial em 30 cm nao e abaixo de 30", {nullopt, nullopt, nullopt, 30, 30}, false},
        {"parcial sem golpes", {nullopt, nullopt, nullopt, 0, 10}, false},
        {"parcial sem penetracao", {nullopt, nullopt, nullopt, 5, 0}, false},
        {"parcial com penetracao ausente", {nullopt, nullopt, nullopt, 5, nullopt}, false},
        {"penetracao sem golpes parciais", {nullopt, nullopt, nullopt, nullopt, 10}, false},
        {"N 50 pela parcial", {nullopt, nullopt, nullopt, 50, 45}, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Furo f;
        // The row under test stands between two soft samples, N = 7 and N = 2, so one hard sample
        // anywhere must be enough, not just the last.
        f.amostras = {amostra(1.0, {2, 3, 4}), amostra(2.0, c.g), amostra(3.0, {1, 1, 1})};
        EXPECT_EQ(calc::detectar_impenetravel(f), c.esperado);
    }
    EXPECT_FALSE(calc::detectar_impenetravel(Furo{}));
}

TEST(DetectarImpenetravel, NParcialDeTrintaEmTrintaCm) {
    // 30 blows over the full 30 cm are no refusal, so N is the real count and not 50.
    const auto a = amostra(1.0, {nullopt, nullopt, nullopt, 30, 30});
    EXPECT_EQ(calc::n_spt(a), 30);
}

// --- summary -------------------------------------------------------------------

TEST(ResumoFuro, ReuneNomeProfundidadeContagensENivelDagua) {
    Furo f;
    f.tipo = QStringLiteral("SM");
    f.numero = QStringLiteral("7");
    // The second sample has N = 30+25 = 55, which makes the borehole impenetrable. Its blank 1st
    // segment still counts as driven, so it ends at 4.0 + 0.45 = 4.45 m.
    f.amostras = {amostra(1.0, {2, 3, 4}), amostra(4.0, {nullopt, 30, 25})};
    f.camadas = {Camada{}, Camada{}, Camada{}};
    f.na_inicial = 2.5;

    auto r = calc::resumo_furo(f);
    EXPECT_EQ(r.nome, f.nome());
    EXPECT_DOUBLE_EQ(r.profundidade_final, 4.45);
    EXPECT_EQ(r.n_amostras, 2);
    EXPECT_EQ(r.n_camadas, 3);
    EXPECT_TRUE(r.impenetravel);
    EXPECT_EQ(r.na, optional<double>(2.5));

    // na_inicial still holds 2.5 here: the flag for absent water wins over a stored level, so a
    // stale value must not reach the summary.
    f.na_ausente = true;
    EXPECT_EQ(calc::resumo_furo(f).na, nullopt);
    f.na_ausente = false;
    f.na_inicial.reset();
    EXPECT_EQ(calc::resumo_furo(f).na, nullopt);
    // Removes the sample with N = 55; the remaining one has N = 7, so the result has to follow the
    // current samples.
    f.amostras.pop_back();
    EXPECT_FALSE(calc::resumo_furo(f).impenetravel);
}

// --- layer in force ---------------------------------------------------------------

Camada camada(double topo, const char* texto) {
    Camada c;
    c.profundidade_topo = topo;
    c.classificacao = QString::fromUtf8(texto);
    return c;
}

TEST(CamadaEm, TopoTolerancia) {
    Furo f;
    f.camadas = {camada(0.0, "A"), camada(3.0, "B")};
    struct Caso {
        double prof;
        int indice;  // -1: none
    };
    // A layer starts at its own top, with a small allowance for rounding: 0.0000005 m above the
    // top at 3.0 already gives the lower layer, while 0.000002 m above still gives the upper one.
    // The last layer has no bottom and holds at 50.0; above the first top there is none.
    const Caso casos[] = {
        {0.0, 0}, {1.5, 0},  {2.99999, 0}, {3.0 - 0.000002, 0}, {3.0 - 0.0000005, 1},
        {3.0, 1}, {50.0, 1}, {-0.5, -1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.prof);
        // The result points into f.camadas, so it is compared by address. Such a pointer is good
        // only until the vector is changed or destroyed.
        const Camada* esperado = c.indice < 0 ? nullptr : &f.camadas[c.indice];
        EXPECT_EQ(calc::camada_em(f, c.prof), esperado);
    }
}

TEST(CamadaEm, OrdenaPorTopoEEmpateFicaComAUltimaDaLista) {
    Furo f;
    f.camadas = {camada(4.0, "D"), camada(0.0, "A"), camada(2.0, "B"), camada(2.0, "C")};
    struct Caso {
        double prof;
        const char* texto;
    };
    // By top the layers run A, B, C, D. B and C share the top 2.0, and the later one in the list
    // wins, so 2.0 and 3.9 both give C.
    const Caso casos[] = {{1.0, "A"}, {2.0, "C"}, {3.9, "C"}, {4.0, "D"}, {9.0, "D"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.prof);
        const Camada* r = calc::camada_em(f, c.prof);
        // Stops the test before the null pointer would be read below.
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->classificacao, QString::fromUtf8(c.texto));
        // The two bounds prove that the pointer lies within the borehole's own vector and not in a
        // sorted copy made during the lookup.
        EXPECT_GE(r, f.camadas.data());
        EXPECT_LT(r, f.camadas.data() + f.camadas.size());
    }
}

TEST(CamadasOrdenadas, PorTopoComEmpatesNaOrdemDaLista) {
    // Both forms give the same order: by top, equal tops as listed, whatever the typed order.
    struct Caso {
        std::vector<double> topos;
        const char* esperado;
    };
    // Layers are lettered in typed order, so the expected string spells the sorted order. For tops
    // 4, 0, 2, 2 the letters are A, B, C, D and the result is "BCDA"; C stays before D because
    // their tops are equal, which needs a stable sort.
    const Caso casos[] = {
        {{}, ""},
        {{4.0, 0.0, 2.0, 2.0}, "BCDA"},
        {{1.0, 1.0, 1.0}, "ABC"},
        {{-1.0, 3.5, 0.0}, "ACB"},
    };
    for (const auto& c : casos) {
        Furo f;
        for (size_t i = 0; i < c.topos.size(); ++i)
            f.camadas.push_back(camada(c.topos[i], std::string(1, char('A' + i)).c_str()));
        SCOPED_TRACE(c.esperado);
        QString por_ponteiro;
        for (const Camada* k : calc::camadas_ordenadas(f)) {
            EXPECT_GE(k, f.camadas.data());
            por_ponteiro += k->classificacao;
        }
        EXPECT_EQ(por_ponteiro, QString::fromUtf8(c.esperado));
        // ordenar_camadas sorts in place, so it works on a copy and leaves the borehole as typed.
        auto copia = f.camadas;
        calc::ordenar_camadas(copia);
        QString no_lugar;
        for (const auto& k : copia) no_lugar += k.classificacao;
        EXPECT_EQ(no_lugar, QString::fromUtf8(c.esperado));
    }
}

TEST(CamadaEm, SemCamadasOuAcimaDaPrimeira) {
    Furo f;
    EXPECT_EQ(calc::camada_em(f, 1.0), nullptr);
    f.camadas = {camada(1.0, "A")};
    EXPECT_EQ(calc::camada_em(f, 0.5), nullptr);
    EXPECT_EQ(calc::camada_em(f, 1.0), &f.camadas[0]);
}

// --- conformity -----------------------------------------------------------------

// A borehole that passes exactly the criteria numbered (1..8) in `quais`.
// Criterion 6 cannot pass without 7; criterion 7 alone comes from one
// impenetrable row, which on its own is too few rows for criterion 1.
Furo furo_que_passa(const std::set<int>& quais) {
    // Starts from an untouched Furo, which must fail all eight criteria; the empty set with score
    // 0 checks this. Each line below then adds only what its own criterion needs.
    Furo f;
    // These samples have N = 2 and N = 4, low enough not to make the borehole impenetrable, which
    // would pass criterion 7 by accident. This assigns the whole vector, so it must come before
    // the push_back for criterion 7.
    if (quais.count(1)) f.amostras = {amostra(1.0, {1, 1, 1}), amostra(2.0, {1, 2, 2})};
    if (quais.count(2)) f.camadas = {camada(0.0, "Argila"), camada(2.0, "Areia")};
    if (quais.count(3)) f.coordenadas = QStringLiteral("-15.79, -47.88");
    // Declaring that no water was found counts as a defined water level; no depth is needed.
    if (quais.count(4)) f.na_ausente = true;
    if (quais.count(5)) f.cota_boca = 1050.2;
    // A positive limit also passes criterion 7, so the hard sample below is added only when there
    // is no limit.
    if (quais.count(6)) f.limite_sondagem = 10.0;
    if (quais.count(7) && !quais.count(6)) f.amostras.push_back(amostra(3.0, {nullopt, 30, 25}));
    if (quais.count(8)) f.observacao = QStringLiteral("Furo executado sem intercorrências.");
    return f;
}

TEST(IndiceConformidade, TodaPontuacaoAlcancavelComSuaMedalha) {
    struct Caso {
        std::set<int> quais;
        int score;
        const char* medalha;
        const char* cor;
    };
    // The scores fit eight equal shares of 12.5 with halves rounded to the even number: one
    // criterion gives 12.5 and 12, three give 37.5 and 38, five give 62.5 and 62, seven give 87.5
    // and 88. Rounding halves up would turn 12 into 13 and 62 into 63. Silver is reached at 75 but
    // not at 62, and gold at 100 but not at 88.
    const Caso casos[] = {
        {{}, 0, "🥉 Bronze", "#CD7F32"},
        {{8}, 12, "🥉 Bronze", "#CD7F32"},
        {{7}, 12, "🥉 Bronze", "#CD7F32"},
        {{3, 8}, 25, "🥉 Bronze", "#CD7F32"},
        {{6, 7}, 25, "🥉 Bronze", "#CD7F32"},
        {{3, 4, 8}, 38, "🥉 Bronze", "#CD7F32"},
        {{1, 3, 4, 8}, 50, "🥉 Bronze", "#CD7F32"},
        {{1, 2, 3, 4, 8}, 62, "🥉 Bronze", "#CD7F32"},
        {{1, 2, 3, 4, 5, 8}, 75, "🥈 Prata", "#708090"},
        {{1, 2, 3, 4, 5, 7, 8}, 88, "🥈 Prata", "#708090"},
        {{1, 2, 3, 4, 5, 6, 7, 8}, 100, "🥇 Ouro", "#B8860B"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << "score " << c.score << " with " << c.quais.size() << " criteria");
        const auto r = calc::indice_conformidade(furo_que_passa(c.quais));
        EXPECT_EQ(r.score, c.score);
        EXPECT_EQ(r.medalha, QString::fromUtf8(c.medalha));
        EXPECT_EQ(r.cor, QString::fromUtf8(c.cor));
        // Guards the loop, which reads both lists by the same index.
        ASSERT_EQ(r.criterios.size(), calc::CRITERIOS_CONF.size());
        for (size_t i = 0; i < r.criterios.size(); ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(r.criterios[i].label, calc::CRITERIOS_CONF[i].label);
            // Criteria are numbered from 1 in the sets and from 0 in the vector. Checking each
            // flag, not just the score, catches two errors that cancel out in the total.
            EXPECT_EQ(r.criterios[i].ok, c.quais.count(int(i) + 1) == 1);
        }
    }
}

TEST(IndiceConformidade, CriteriosNaOrdemComSeusRotulos) {
    // The order is part of the contract: the other conformity tests find a criterion by its
    // position, so moving one in CRITERIOS_CONF changes what their numbers mean.
    const char* rotulos[] = {"Amostras cadastradas",        "Classificação das camadas",
                             "Coordenadas informadas",      "Nível d'água definido",
                             "Cota da boca informada",      "Limite de sondagem definido",
                             "Critério de paralisação NBR", "Observação de campo"};
    ASSERT_EQ(calc::CRITERIOS_CONF.size(), std::size(rotulos));
    for (size_t i = 0; i < std::size(rotulos); ++i)
        EXPECT_EQ(calc::CRITERIOS_CONF[i].label, QString::fromUtf8(rotulos[i]));
}

TEST(IndiceConformidade, CasosDeFronteiraDeCadaCriterio) {
    struct Caso {
        const char* nome;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*preparar)(Furo&);
        int criterio;  // 1..8
        bool ok;
    };
    // A typed 0 for the water level and a negative elevation are real values and pass, while NaN,
    // text made only of blanks and a negative limit count as not given. One layer without a
    // classification fails criterion 2 even if the others have one. The negative limit is tried
    // against 6 and 7, since a valid limit would pass both.
    const Caso casos[] = {
        {"uma amostra so", [](Furo& f) { f.amostras = {amostra(1, {})}; }, 1, false},
        {"camada sem classificacao",
         [](Furo& f) {
             f.camadas = {camada(0, "Argila"), camada(1, "")};
         },
         2, false},
        {"coordenadas em branco", [](Furo& f) { f.coordenadas = QStringLiteral("  \t "); }, 3, false},
        {"NA inicial zero e um valor", [](Furo& f) { f.na_inicial = 0.0; }, 4, true},
        {"cota negativa conta", [](Furo& f) { f.cota_boca = -3.0; }, 5, true},
        {"cota ilegivel", [](Furo& f) { f.cota_boca = std::nan(""); }, 5, false},
        {"limite negativo", [](Furo& f) { f.limite_sondagem = -1.0; }, 6, false},
        {"limite negativo nao para", [](Furo& f) { f.limite_sondagem = -1.0; }, 7, false},
        {"observacao em branco", [](Furo& f) { f.observacao = QStringLiteral("   "); }, 8, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new borehole for each row, so that what one row sets cannot make another pass.
        Furo f;
        c.preparar(f);
        EXPECT_EQ(calc::indice_conformidade(f).criterios.at(c.criterio - 1).ok, c.ok);
    }
}

}  // namespace
