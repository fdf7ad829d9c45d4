/*
 * Checks the mixed-borehole records: the figures worked out from their runs, the grade lists, the
 * numbers read from typed texts and the JSON file that keeps them. A FuroMisto holds
 * ManobraRotativa runs; sintese totals the runs, while _save_mistos and ler_mistos or _load_mistos
 * carry a list of boreholes to disk and back. Reading drops bad entries one by one and counts them
 * in ignorados, and legivel turns false when the text gives no list at all. A save over a file
 * that was not fully readable first keeps a copy of it. A recovery or RQD that was not measured is
 * an empty optional, distinct from a measured zero.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "core/taludex_arquivo.h"
#include "core/taludex_config.h"
#include "core/taludex_mista.h"
#include "support/test_support.h"

using namespace taludex::mista;
namespace fs = std::filesystem;
using taludex::models::Anotacao;
using taludex::test::fixture;
using taludex::test::read_file;
using taludex::test::TempDir;
using taludex::test::write_file;

namespace {

// The layout test compares this list byte for byte with mistos_layout.json, so a value changed
// here must be changed there too. The first record carries accents, a line break, a run and a box
// annotation; the second stays at its defaults and so fixes how an untouched borehole is written.
std::vector<FuroMisto> lista_exemplo() {
    FuroMisto a;
    a.nome = QString::fromUtf8("SM-Ação 01");
    a.prof_inicio_rot = 8.0;
    a.furo_spt_nome = "SP-001";
    a.observacoes = "Linha 1\nLinha 2";
    ManobraRotativa m;
    m.prof_ini = 8.0;
    m.prof_fim = 10.0;
    m.trecho_perf = 2.0;
    m.testem_recup = 1.45;
    m.rqd = 35;
    m.grau_alt = GRAUS_ALT[1];
    m.litologia = "Gnaisse cinza, pouco fraturado";
    a.manobras.push_back(m);
    a.anotacoes_caixa.push_back(Anotacao{0.5, 0.25, "8,00"});
    return {a, FuroMisto{}};
}

// Only the ".ilegivel-" part of the name is matched, as the rest may vary. The folder is listed in
// no set order, so callers check that there is one copy before they open it.
std::vector<fs::path> copias_ilegiveis(const fs::path& pasta) {
    std::vector<fs::path> r;
    for (const auto& e : fs::directory_iterator(pasta))
        if (e.path().filename().string().find(".ilegivel-") != std::string::npos) r.push_back(e.path());
    return r;
}

}  // namespace

TEST(MistaRecuperacao, RoundsHalfToEvenAndGuardsNothingDrilled) {
    struct Caso {
        double perf, recup;
        int esperado;
    };
    // A half goes to the even whole: 1.45 of 2.00 is 72.5 % and gives 72, while 0.15 of 2.00 is
    // 7.5 % and gives 8. Recovery above 100 % is kept, so 1.60 of 1.50 gives 107. The last
    // quotient is beyond a double's range and is held at the largest int, because converting such
    // a value to int is undefined.
    const Caso casos[] = {
        {2.00, 1.45, 72}, {2.00, 0.15, 8},  {0.0, 1.2, 0}, {-1.0, 1.0, 0},  {1.50, 1.60, 107},
        {2.00, 1.25, 62}, {2.00, 1.27, 64}, {1.0, 0.0, 0}, {2.0, 2.0, 100}, {1e-300, 1e300, 2147483647},
    };
    for (const auto& c : casos) {
        // For a drilled length of zero or less the free function answers 0, while the method
        // checked below answers with no value.
        EXPECT_EQ(pr_pct(c.perf, c.recup), c.esperado) << c.perf << " / " << c.recup;
        ManobraRotativa m;
        m.trecho_perf = c.perf;
        m.testem_recup = c.recup;
        // A run that drilled nothing has no recovery to show.
        EXPECT_EQ(m.pr_pct(), c.perf > 0 ? std::optional<int>(c.esperado) : std::nullopt);
        m.testem_recup.reset();
        EXPECT_EQ(m.pr_pct(), std::nullopt) << "not measured";
    }
}

// Missing is not zero: a run that did not measure its recovery or its RQD
// stays out of that figure; a measured 0 counts.
TEST(MistaSintese, ValuesNotMeasuredStayOutOfTheTotalsAndMeans) {
    const auto run = [](double perf, std::optional<double> recup, std::optional<int> rqd) {
        ManobraRotativa m;
        m.trecho_perf = perf;
        m.testem_recup = recup;
        m.rqd = rqd;
        return m;
    };
    struct Caso {
        const char* nome;
        std::vector<ManobraRotativa> runs;
        double perfurado;
        int com_recuperacao;
        std::optional<double> recuperado;
        std::optional<int> recuperacao;
        int com_rqd;
        std::optional<int> rqd_medio;
    };
    // Recovery is divided only by the length of the runs that measured it: in "uma sem
    // recuperação" that is 0.5 over 1, or 50 %, though 3 were drilled. The mean RQD counts each
    // measured run once, whatever its length: 60 over 2 m and 40 over 1 m give 50, not 53. Means
    // round like recoveries, so 62 and 63 give 62. A run that drilled nothing still counts as
    // measured, but with no drilled length at all there is no percentage.
    const Caso casos[] = {
        {"sem manobras", {}, 0, 0, std::nullopt, std::nullopt, 0, std::nullopt},
        {"todas medidas", {run(2, 1.45, 60), run(1, 1, 40)}, 3, 2, 2.45, 82, 2, 50},
        {"RQD zero medido", {run(1.5, 1.5, 0), run(1.5, 0.75, 90)}, 3, 2, 2.25, 75, 2, 45},
        {"uma sem RQD", {run(1.5, 1.5, std::nullopt), run(1.5, 1.5, 30)}, 3, 2, 3.0, 100, 1, 30},
        {"uma sem recuperação", {run(2, std::nullopt, 50), run(1, 0.5, 50)}, 3, 1, 0.5, 50, 2, 50},
        {"nada perfurado", {run(0, 0, 10), run(1, 0.9, 20)}, 1, 2, 0.9, 90, 2, 15},
        {"só nada perfurado", {run(0, 0, 10)}, 0, 1, 0.0, std::nullopt, 1, 10},
        {"nada medido",
         {run(1.5, std::nullopt, std::nullopt)},
         1.5,
         0,
         std::nullopt,
         std::nullopt,
         0,
         std::nullopt},
        {"média no meio", {run(1, 1, 62), run(1, 1, 63)}, 2, 2, 2.0, 100, 2, 62},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const SinteseRotativa s = sintese(c.runs);
        EXPECT_EQ(s.manobras, int(c.runs.size()));
        EXPECT_DOUBLE_EQ(s.perfurado, c.perfurado);
        EXPECT_EQ(s.com_recuperacao, c.com_recuperacao);
        // Both must agree on having a value before either is dereferenced. The lengths are sums of
        // decimals such as 1.45 + 1, so they are compared with a tolerance for the last bits,
        // which needs plain doubles and not optionals.
        ASSERT_EQ(s.recuperado.has_value(), c.recuperado.has_value());
        if (c.recuperado) {
            EXPECT_DOUBLE_EQ(*s.recuperado, *c.recuperado);
        }
        EXPECT_EQ(s.recuperacao, c.recuperacao);
        EXPECT_EQ(s.com_rqd, c.com_rqd);
        EXPECT_EQ(s.rqd_medio, c.rqd_medio);
    }
    // The dash stands for no value only; a measured zero is shown as a figure.
    EXPECT_EQ(pct_ou_traco(std::nullopt), QString::fromUtf8("—"));
    EXPECT_EQ(pct_ou_traco(0), "0%");
}

// Stored as null when not measured; an older file's 0 stays a measured 0 and
// a run written before these values could be missing reads as it did.
TEST(MistaArquivo, ValuesNotMeasuredAreNullAndOlderZerosStayZero) {
    FuroMisto f;
    f.nome = "SM-01";
    ManobraRotativa sem;
    // A default run already has a recovered length of 1.5, so it must be cleared to count as not
    // measured. The RQD needs no such step, as it starts out empty.
    sem.testem_recup.reset();
    ManobraRotativa zero;
    zero.testem_recup = 0.0;
    zero.rqd = 0;
    f.manobras = {sem, zero};
    const auto j = to_dict(f);
    EXPECT_TRUE(j["manobras"][0]["testem_recup"].is_null());
    EXPECT_TRUE(j["manobras"][0]["rqd"].is_null());
    EXPECT_EQ(j["manobras"][1]["testem_recup"], 0.0);
    EXPECT_EQ(j["manobras"][1]["rqd"], 0);
    const auto lidos = mistos_de_json(mistos_to_json({f}));
    ASSERT_EQ(lidos.furos.size(), 1u);
    EXPECT_EQ(lidos.furos[0], f);

    // The three runs differ only in how a value is missing. Null clears the field, while an absent
    // key leaves the field's default, so the second run has no recovered length and the third has
    // 1.5. For the RQD both come to the same, its default being empty.
    const auto antigo = mistos_de_texto(R"([{"nome": "SM-02", "manobras": [
        {"trecho_perf": 1.5, "testem_recup": 0.0, "rqd": 0},
        {"trecho_perf": 1.5, "testem_recup": null, "rqd": null},
        {"trecho_perf": 1.5}]}])");
    ASSERT_EQ(antigo.furos.size(), 1u);
    const auto& m = antigo.furos[0].manobras;
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].testem_recup, 0.0);
    EXPECT_EQ(m[0].rqd, 0);
    EXPECT_EQ(m[0].pr_pct(), 0);
    EXPECT_EQ(m[1].testem_recup, std::nullopt);
    EXPECT_EQ(m[1].rqd, std::nullopt);
    EXPECT_EQ(m[2].testem_recup, 1.5) << "the recovered length's default, as before";
    EXPECT_EQ(m[2].rqd, std::nullopt) << "an absent RQD was never measured";
}

TEST(MistaRecuperacao, PercentagesOnTheHalf) {
    // 62.5 % goes down to the even 62, 7.5 % up to the even 8.
    EXPECT_EQ(pr_pct(100.0, 62.5), 62);
    EXPECT_EQ(pr_pct(100.0, 7.5), 8);
    // The half goes up here because 64 is the even neighbour, where 62.5 went down.
    EXPECT_EQ(pr_pct(100.0, 63.5), 64);
}

TEST(MistaListas, CodesAndColours) {
    // codigo takes the first characters of the text, two unless a count is given; a count of three
    // keeps the space after A5.
    EXPECT_EQ(codigo(GRAUS_ALT[4], 3), "A5 ");
    EXPECT_EQ(codigo(GRAUS_COERENCIA[2]), "C3");
    EXPECT_EQ(codigo(CLASSES_PERMEAB[2]), "H2");
    EXPECT_EQ(GRAUS_ALT.size(), 5);
    EXPECT_EQ(DIAMETROS.size(), 7);
    EXPECT_EQ(CLASSES_PERMEAB.front(), QString::fromUtf8("—"));
    // The values sit at the ends of the four bands: up to 24, 25 to 49, 50 to 74, and 75 upwards.
    // A limit moved by one, or a < turned into <=, fails on one of the pairs 24/25, 49/50 or
    // 74/75.
    const std::pair<int, QString> cores[] = {{0, "#D64045"},  {24, "#D64045"}, {25, "#F4B63F"},
                                             {49, "#F4B63F"}, {50, "#0AAE9C"}, {74, "#0AAE9C"},
                                             {75, "#0B4EA2"}, {100, "#0B4EA2"}};
    for (const auto& [rqd, cor] : cores) EXPECT_EQ(cor_rqd(rqd), cor) << rqd;
    // A colour passed in wins over the band; 80 alone would give #0B4EA2.
    EXPECT_EQ(cor_rqd(80, "#123456"), "#123456");
}

// A grade is named by the code its stored text starts with; every entry of a
// list names its own grade and is the text that grade is stored as.
TEST(MistaListas, GradesFromTheStoredTexts) {
    // The enumerators count from 0 in the order of the lists, so reordering one without the other
    // breaks the cast. CLASSES_PERMEAB starts with the dash for no class, which puts each class
    // one place later: class 0 is the text at index 1.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(grau_alteracao(GRAUS_ALT[i]), GrauAlteracao(i)) << i;
        EXPECT_EQ(texto(GrauAlteracao(i)), GRAUS_ALT[i]);
        EXPECT_EQ(grau_coerencia(GRAUS_COERENCIA[i]), GrauCoerencia(i)) << i;
        EXPECT_EQ(texto(GrauCoerencia(i)), GRAUS_COERENCIA[i]);
        EXPECT_EQ(grau_fraturamento(GRAUS_FRATURAMENTO[i]), GrauFraturamento(i)) << i;
        EXPECT_EQ(texto(GrauFraturamento(i)), GRAUS_FRATURAMENTO[i]);
        EXPECT_EQ(classe_permeabilidade(CLASSES_PERMEAB[i + 1]), ClassePermeabilidade(i)) << i;
        EXPECT_EQ(texto(ClassePermeabilidade(i)), CLASSES_PERMEAB[i + 1]);
    }
    EXPECT_EQ(grau_alteracao("A4"), GrauAlteracao::A4);
    EXPECT_EQ(grau_alteracao(QString::fromUtf8("A2 — texto de outra versão")), GrauAlteracao::A2);
    // An empty text, a code from another list and a lower-case code all give no grade, not a
    // default one.
    EXPECT_FALSE(grau_alteracao(""));
    EXPECT_FALSE(grau_alteracao("C1 — Rocha consistente"));
    EXPECT_FALSE(grau_alteracao("a1"));
    EXPECT_FALSE(classe_permeabilidade(QString::fromUtf8("—")));
    ManobraRotativa m;
    EXPECT_EQ(m.alteracao(), GrauAlteracao::A3);
    EXPECT_EQ(m.grau_coerencia(), GrauCoerencia::C3);
    EXPECT_EQ(m.grau_fraturamento(), GrauFraturamento::F3);
    EXPECT_FALSE(m.permeabilidade());
    // Index 5 is H5, not H6, because of the dash at index 0.
    m.permeab_classe = CLASSES_PERMEAB[5];
    EXPECT_EQ(m.permeabilidade(), ClassePermeabilidade::H5);
}

// The collar, casing and rock depths stay texts in the file (as typed); the
// numbers are what those texts give.
TEST(MistaListas, NumbersOfTheTexts) {
    FuroMisto fm;
    EXPECT_FALSE(fm.cota_boca_m());
    EXPECT_FALSE(fm.coord_e_m());
    // With a comma present, the dot groups thousands and the comma marks decimals, so "1.052,30"
    // is 1052.3. With no comma the dot is the decimal point, so "7.45" stays 7.45. A unit after
    // the number, as in "3,5 m", is passed over.
    fm.cota_boca = "1.052,30";
    fm.revestimento = "3,5 m";
    fm.prof_camada_rochosa = "7.45";
    fm.coord_e = "179.880,44";
    fm.coord_n = "8247598.12";
    EXPECT_EQ(fm.cota_boca_m(), 1052.3);
    EXPECT_EQ(fm.revestimento_m(), 3.5);
    EXPECT_EQ(fm.prof_camada_rochosa_m(), 7.45);
    EXPECT_EQ(fm.coord_e_m(), 179880.44);
    EXPECT_EQ(fm.coord_n_m(), 8247598.12);
    // Words give no number, and not 0, which would read as rock at the surface.
    fm.prof_camada_rochosa = QString::fromUtf8("não atingida");
    EXPECT_FALSE(fm.prof_camada_rochosa_m());
}

TEST(MistaArquivo, LayoutIsByteForByteTheExpectedFile) {
    TempDir t;
    _save_mistos(lista_exemplo(), t / "m.json");
    // Comparing bytes and not parsed values also fixes the key order, the indentation and the way
    // numbers are written.
    EXPECT_EQ(read_file(t / "m.json"), read_file(fixture("core", "mistos_layout.json")));
    _save_mistos({}, t / "vazio.json");
    EXPECT_EQ(read_file(t / "vazio.json"), "[]");
}

TEST(MistaArquivo, RoundTripGivesEqualRecords) {
    TempDir t;
    _save_mistos(lista_exemplo(), t / "m.json");
    EXPECT_EQ(_load_mistos(t / "m.json"), lista_exemplo());
}

TEST(MistaArquivo, DefaultPathIsInTheDataFolder) {
    EXPECT_EQ(MISTA_FILE(), taludex::config::DATA_DIR() / "furos_mistos.json");
    _save_mistos(lista_exemplo());
    EXPECT_EQ(_load_mistos(), lista_exemplo());
    // With the file gone, loading gives an empty list and no error.
    fs::remove(MISTA_FILE());
    EXPECT_TRUE(_load_mistos().empty());
}

TEST(MistaLeitura, OldFileTakesTheDefaultsOfNewerFields) {
    const auto r = ler_mistos(fixture("core", "mistos_antigo.json"));
    ASSERT_TRUE(r.legivel);
    // Fields the old file lacks are filled with defaults and do not count as ignored; only dropped
    // entries do.
    EXPECT_EQ(r.ignorados, 0);
    ASSERT_EQ(r.furos.size(), 1u);
    const FuroMisto& f = r.furos[0];
    EXPECT_EQ(f.operador, QString::fromUtf8("João"));
    EXPECT_EQ(f.dir_incl, "Vertical");
    EXPECT_TRUE(f.anotacoes_caixa.empty());
    ASSERT_EQ(f.manobras.size(), 1u);
    EXPECT_EQ(f.manobras[0].coerencia, GRAUS_COERENCIA[2]);
    EXPECT_EQ(f.manobras[0].permeab_classe, QString::fromUtf8("—"));
    EXPECT_EQ(f.manobras[0].pr_pct(), 80);
}

TEST(MistaLeitura, UnknownKeysAndBadEntriesDropOnlyThemselves) {
    const auto r = ler_mistos(fixture("core", "mistos_chave_desconhecida.json"));
    ASSERT_TRUE(r.legivel);
    // Each loss stays at its own level: a bad run or annotation goes alone and its borehole is
    // kept.
    EXPECT_EQ(r.ignorados, 3);  // one borehole, one run, one annotation
    ASSERT_EQ(r.furos.size(), 2u);
    EXPECT_EQ(r.furos[0].nome, "SM-01");
    EXPECT_DOUBLE_EQ(r.furos[0].prof_inicio_rot, 4.0);
    const FuroMisto& b = r.furos[1];
    EXPECT_DOUBLE_EQ(b.prof_inicio_rot, 6.5);  // "6,5" as typed by hand
    ASSERT_EQ(b.manobras.size(), 2u);
    EXPECT_DOUBLE_EQ(b.manobras[0].prof_ini, 6.5);
    EXPECT_DOUBLE_EQ(b.manobras[0].trecho_perf, 1.5);
    EXPECT_DOUBLE_EQ(b.manobras[0].testem_recup.value_or(-1), 1.2);
    EXPECT_EQ(b.manobras[0].rqd, 55);
    // Worked out from the values just read: 1.2 of 1.5 is 80 %.
    EXPECT_EQ(b.manobras[0].pr_pct(), 80);
    EXPECT_EQ(b.manobras[1].rqd, 90);
    ASSERT_EQ(b.anotacoes_caixa.size(), 2u);
    EXPECT_EQ(b.anotacoes_caixa[0], (Anotacao{0.25, 0.5, "6,50"}));
    EXPECT_EQ(b.anotacoes_caixa[1].texto, "7.4");
    EXPECT_FALSE(r.aviso().isEmpty());
}

TEST(MistaLeitura, DamagedFileIsUnreadableAndKeptAsideBeforeTheNextSave) {
    TempDir t;
    const auto arq = t / "furos_mistos.json";
    const std::string danificado = read_file(fixture("core", "mistos_danificado.json"));
    write_file(arq, danificado);
    const auto r = ler_mistos(arq);
    // existe and legivel are separate so that a damaged file is not taken for a missing one,
    // though both give an empty list.
    EXPECT_TRUE(r.existe);
    EXPECT_FALSE(r.legivel);
    EXPECT_TRUE(r.furos.empty());
    EXPECT_TRUE(r.aviso().contains(QString::fromUtf8("não pôde ser lido")));

    // The copy has to be made before the file is replaced, since the old bytes are gone after
    // that; the copy is compared with them whole.
    _save_mistos(lista_exemplo(), arq);
    const auto copias = copias_ilegiveis(t.path());
    ASSERT_EQ(copias.size(), 1u);
    EXPECT_EQ(read_file(copias[0]), danificado);
    EXPECT_EQ(_load_mistos(arq), lista_exemplo());

    // The file is ours now: saving again makes no second copy.
    _save_mistos({}, arq);
    EXPECT_EQ(copias_ilegiveis(t.path()).size(), 1u);
}

TEST(MistaLeitura, PartlyReadFileIsAlsoKeptAside) {
    TempDir t;
    const auto arq = t / "furos_mistos.json";
    const std::string original = read_file(fixture("core", "mistos_chave_desconhecida.json"));
    write_file(arq, original);
    auto lista = _load_mistos(arq);
    ASSERT_EQ(lista.size(), 2u);
    // The list in memory lacks the three entries that were dropped on reading, so without the copy
    // this save would lose them for good.
    _save_mistos(lista, arq);
    const auto copias = copias_ilegiveis(t.path());
    ASSERT_EQ(copias.size(), 1u);
    EXPECT_EQ(read_file(copias[0]), original);
}

TEST(MistaLeitura, NotAnArrayOrNotJsonIsUnreadable) {
    // Valid JSON of another kind, text that is not JSON, no text at all and an array cut short are
    // all refused. An empty file is thus not an empty list, which is written as [].
    for (const std::string conteudo : {"{}", "\"x\"", "nao json", "", "[1, 2"}) {
        const auto r = mistos_de_texto(conteudo);
        EXPECT_FALSE(r.legivel) << conteudo;
        EXPECT_TRUE(r.furos.empty());
    }
    EXPECT_TRUE(mistos_de_texto("[]").legivel);
    EXPECT_TRUE(mistos_de_texto("[]").aviso().isEmpty());
}

TEST(MistaArquivo, FailedWriteReachesTheCaller) {
    TempDir t;
    // A folder where the file should be: the write cannot replace it.
    fs::create_directories(t / "furos_mistos.json");
    try {
        // The save reports failure by throwing, so reaching the line after it means that the
        // failure was lost.
        _save_mistos(lista_exemplo(), t / "furos_mistos.json");
        FAIL() << "no error";
    } catch (const taludex::io::ErroGravacao& e) {
        EXPECT_NE(std::string(e.what()).find("furos_mistos.json"), std::string::npos) << e.what();
    }
}

TEST(MistaVinculo, FindsTheLinkedSptBoreholeByName) {
    std::vector<taludex::models::Furo> furos(3);
    // Number 2 gives the name SP-002, so two boreholes share it and the first in the list is the
    // one found. The addresses are compared because furo_spt returns a pointer into the caller's
    // vector, which stays valid only while that vector is not resized or destroyed.
    furos[0].numero = "1";
    furos[1].numero = "2";
    furos[2].numero = "2";
    furos[2].descricao = "segundo com o mesmo nome";
    FuroMisto fm;
    EXPECT_EQ(furo_spt(fm, furos), nullptr);
    fm.furo_spt_nome = "SP-002";
    EXPECT_EQ(furo_spt(fm, furos), &furos[1]);
    fm.furo_spt_nome = "SP-009";
    EXPECT_EQ(furo_spt(fm, furos), nullptr);
}

TEST(MistaNomes, CoreBoxPictureNameIsSafe) {
    FuroMisto fm;
    // A borehole with no name still gets a usable file name, with "furo" in place of the name.
    EXPECT_EQ(nome_caixa_png(fm), "caixa_furo.png");
    fm.nome = "SM-01";
    EXPECT_EQ(nome_caixa_png(fm), "caixa_SM-01.png");
    // The name has to stay a single path component: with its slashes kept, "../a/b:c" would lead
    // into other folders.
    fm.nome = "../a/b:c";
    const QString n = nome_caixa_png(fm);
    EXPECT_FALSE(n.contains('/'));
    EXPECT_FALSE(n.contains(':'));
    EXPECT_TRUE(n.startsWith("caixa_"));
    EXPECT_TRUE(n.endsWith(".png"));
}
