// AGS4 exchange: the example work out and back in, the format rules of every
// exported file (and a checker shown to catch each of them), a file written in
// the style of another program, and hostile files.
#include <gtest/gtest.h>

#include <functional>

#include "core/taludex_ags_dicionario.h"
#include "core/taludex_ags_texto.h"
#include "geotech/taludex_ags.h"
#include "geotech/taludex_ags_formato.h"
#include "geotech/taludex_calc.h"
#include "support/ags_verificador.h"
#include "support/test_support.h"

using namespace taludex;
using ags::Arquivo;
using ags::ErroAgs;

namespace {

struct Obra {
    models::Projeto projeto;
    std::vector<mista::FuroMisto> mistos;
};

// The two parts come from two files. A project that fails to load is recorded as a failure and
// left empty, so the tests that index furos rely on the file holding its three boreholes.
Obra exemplo() {
    Obra o;
    auto p = models::carregar_projeto(std::filesystem::path(TALUDEX_EXAMPLES) / "obra-exemplo.json");
    EXPECT_TRUE(p.has_value());
    if (p) o.projeto = *p;
    o.mistos = mista::ler_mistos(std::filesystem::path(TALUDEX_EXAMPLES) / "furos_mistos.json").furos;
    return o;
}

// Runs the whole way out, from work to AGS4 bytes, and lets ErroAgs pass through to the caller.
// The fixed date keeps the date fields the same on every run; the test of the checker looks for
// the TRAN row by that date.
QByteArray exportar(const Obra& o, const QString& fuso = QStringLiteral("23S")) {
    ags::OpcoesExportacao op;
    op.data = QDate(2026, 2, 1);
    op.fuso_utm = fuso;
    return ags::escrever(ags::exportar(o.projeto, o.mistos, op));
}

// Returns a reference into a, so the Arquivo must outlive it: pass a named variable and not a
// temporary. A missing group is recorded as a failure and answered with a shared empty group. Use
// a.grupo directly where absence is the expected result.
const ags::Grupo& grupo(const Arquivo& a, const char* nome) {
    const ags::Grupo* g = a.grupo(QString::fromLatin1(nome));
    EXPECT_NE(g, nullptr) << nome;
    static const ags::Grupo vazio;
    return g ? *g : vazio;
}

// A partial drive, a refusal in the seating drive, a PH test and no water.
models::Furo furo_dificil() {
    models::Furo f;
    f.tipo = QStringLiteral("SP");
    f.numero = QStringLiteral("9");
    f.observacao = QStringLiteral("Obs. com “aspas”, travessão — e γ");
    f.na_ausente = true;
    models::AmostraCampo a;
    a.n_amostra = QStringLiteral("01");
    a.profundidade = 1.0;
    // Seating drive of 3 blows over 15 cm, then 30 blows that went only 8 cm. With g3 unset the
    // test has no third segment.
    a.g1 = 3;
    a.g2 = 30;
    a.p1_cm = 15;
    a.p2_cm = 8;
    f.amostras.push_back(a);
    models::AmostraCampo b;
    b.n_amostra = QStringLiteral("02");
    b.profundidade = 2.0;
    b.frac_golpes = 30;
    b.frac_cm = 10;
    f.amostras.push_back(b);
    models::AmostraCampo c;
    c.n_amostra = QStringLiteral("03");
    c.profundidade = 0.5;
    c.perfuracao = QStringLiteral("TC");
    c.ph = true;
    // Put in front, so that the vector runs 0.5, 1.0, 2.0 m. The export test reads the ISPT rows
    // in this order: row 1 is the 30/8 drive and row 2 the 30/10 refusal.
    f.amostras.insert(f.amostras.begin(), c);
    models::Camada k;
    k.classificacao = QStringLiteral("Argila siltosa, mole");
    f.camadas.push_back(k);
    return f;
}

}  // namespace

TEST(AgsExportacao, ExemploPassaEmTodasAsRegrasDoFormato) {
    const QByteArray bytes = exportar(exemplo());
    const QStringList erros = test::verificar_ags(bytes);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.contains("\"Edifício Residencial Parque das Águas\"")) << "accents stay in UTF-8";
    EXPECT_FALSE(bytes.contains("—")) << "characters above U+00FF are written in ASCII";
}

TEST(AgsExportacao, GruposEValoresDoExemplo) {
    // The values are read back from the written bytes and not from the structure ags::exportar
    // builds, so the checks below cover escrever and ler too.
    const Arquivo a = ags::ler(exportar(exemplo()));
    QStringList nomes;
    for (const auto& g : a.grupos) nomes << g.nome;
    EXPECT_EQ(nomes.mid(0, 5), (QStringList{"PROJ", "TRAN", "ABBR", "TYPE", "UNIT"}));
    for (const char* g : {"LOCA", "HDPH", "GEOL", "ISPT", "SAMP", "CORE", "WSTG"})
        EXPECT_TRUE(nomes.contains(QString::fromLatin1(g))) << g;

    const auto& tran = grupo(a, "TRAN");
    EXPECT_EQ(tran.valor(0, "TRAN_AGS"), "4.1.1");
    EXPECT_EQ(tran.valor(0, "TRAN_RCON"), "+");
    EXPECT_EQ(grupo(a, "PROJ").valor(0, "PROJ_ID"), "0007/26");

    const auto& loca = grupo(a, "LOCA");
    ASSERT_EQ(loca.dados.size(), 3u) << "the mixed borehole shares the row of its SPT borehole";
    EXPECT_EQ(loca.valor(0, "LOCA_ID"), "SP-001");
    EXPECT_EQ(loca.valor(0, "LOCA_TYPE"), "W");
    EXPECT_EQ(loca.valor(0, "LOCA_NATE"), "179842.15");
    EXPECT_EQ(loca.valor(0, "LOCA_NATN"), "8247615.30");
    EXPECT_EQ(loca.valor(0, "LOCA_GREF"), "SIRGAS2000-UTM23S");
    EXPECT_EQ(loca.valor(0, "LOCA_GL"), "1052.30");
    EXPECT_EQ(loca.valor(0, "LOCA_STAR"), "2026-01-12");
    // Row 2 is SP-003, the SPT borehole that SM-01 is tied to: its type joins both methods and its
    // remark names the mixed borehole.
    EXPECT_EQ(loca.valor(2, "LOCA_TYPE"), "W+RC");
    EXPECT_TRUE(loca.valor(2, "LOCA_REM").contains("Furo misto: SM-01"));

    // SP-001 at 20 m: 24/28/31 blows, three whole segments.
    const auto& ispt = grupo(a, "ISPT");
    // The row is looked up by borehole and depth, as its index depends on how many tests come
    // before it. If none matches, i ends at the row count and the ASSERT stops the test before i
    // is used.
    size_t i = 0;
    while (i < ispt.dados.size() &&
           !(ispt.valor(i, "LOCA_ID") == "SP-001" && ispt.valor(i, "ISPT_TOP") == "20.00"))
        ++i;
    ASSERT_LT(i, ispt.dados.size());
    // The three 15 cm segments sit in slots 1, 3 and 5. The 24 seating blows stay out of N: MAIN
    // and NVAL are 28 + 31 = 59. Penetration is in millimetres, 3 x 150 = 450.
    EXPECT_EQ(ispt.valor(i, "ISPT_SEAT"), "24");
    EXPECT_EQ(ispt.valor(i, "ISPT_INC1"), "24");
    EXPECT_EQ(ispt.valor(i, "ISPT_INC3"), "28");
    EXPECT_EQ(ispt.valor(i, "ISPT_INC5"), "31");
    EXPECT_EQ(ispt.valor(i, "ISPT_PEN3"), "150");
    EXPECT_EQ(ispt.valor(i, "ISPT_MAIN"), "59");
    EXPECT_EQ(ispt.valor(i, "ISPT_NVAL"), "59");
    EXPECT_EQ(ispt.valor(i, "ISPT_NPEN"), "450");
    EXPECT_EQ(ispt.valor(i, "ISPT_METH"), "ABNT NBR 6484:2020");
}

TEST(AgsExportacao, PenetracoesParciaisETextoForaDoLatin1) {
    Obra o;
    o.projeto.furos.push_back(furo_dificil());
    const QByteArray bytes = exportar(o);
    EXPECT_TRUE(test::verificar_ags(bytes).isEmpty()) << test::verificar_ags(bytes).join(u'\n').toStdString();
    const Arquivo a = ags::ler(bytes);
    const auto& ispt = grupo(a, "ISPT");
    ASSERT_EQ(ispt.dados.size(), 3u);
    // 3/15 then 30 blows for 8 cm.
    EXPECT_EQ(ispt.valor(1, "ISPT_PEN3"), "80");
    // The 8 cm of the model become 80 mm here, and NPEN adds the full seating segment: 150 + 80 =
    // 230.
    EXPECT_EQ(ispt.valor(1, "ISPT_REP"), "30/80mm");
    EXPECT_EQ(ispt.valor(1, "ISPT_NPEN"), "230");
    // A refusal in the seating drive: 30 blows for 10 cm in the first slot.
    EXPECT_EQ(ispt.valor(2, "ISPT_INC1"), "30");
    EXPECT_EQ(ispt.valor(2, "ISPT_PEN1"), "100");
    EXPECT_EQ(ispt.valor(2, "ISPT_REP"), "30/100mm");
    const auto& loca = grupo(a, "LOCA");
    // Curly quotes become straight, the long dash a hyphen and the Greek letter its name, while ã
    // stays as it is. With no WSTG group written, the absence of water is told in the remark,
    // after a bar.
    EXPECT_EQ(loca.valor(0, "LOCA_REM"), "Obs. com \"aspas\", travessão - e gama | N.A. não encontrado");
    // Asked of the Arquivo itself, because the grupo helper counts a missing group as a failure.
    EXPECT_EQ(a.grupo("WSTG"), nullptr);
    // Hand auger down to the first test's drive, wash boring below it.
    const auto& hdph = grupo(a, "HDPH");
    ASSERT_EQ(hdph.dados.size(), 2u);
    EXPECT_EQ(hdph.valor(0, "HDPH_TYPE"), "HA");
    // The first test starts at 0.50 m and its drive is 45 cm long, so the hand auger reaches 0.50
    // + 0.45 = 0.95 m.
    EXPECT_EQ(hdph.valor(0, "HDPH_BASE"), "0.95");
    EXPECT_EQ(hdph.valor(1, "HDPH_TYPE"), "W");
}

TEST(AgsExportacao, RecusaOQueOFormatoNaoComporta) {
    struct Caso {
        const char* nome;
        std::function<void(Obra&)> estragar;
        const char* trecho;
    };
    const std::vector<Caso> casos = {
        {"two boreholes of one name", [](Obra& o) { o.projeto.furos.push_back(o.projeto.furos[0]); },
         "Dois furos se chamam SP-001"},
        {"names differing in case only",
         [](Obra& o) {
             // The name becomes sp-001 beside SP-001, so the export has to compare names without
             // regard to case. The message quotes the later spelling.
             auto f = o.projeto.furos[0];
             f.tipo = QStringLiteral("sp");
             o.projeto.furos.push_back(f);
         },
         "Dois furos se chamam sp-001"},
        {"two tests at one depth",
         [](Obra& o) { o.projeto.furos[0].amostras.push_back(o.projeto.furos[0].amostras[0]); },
         "duas amostras na profundidade"},
    };
    for (const auto& c : casos) {
        Obra o = exemplo();
        c.estragar(o);
        try {
            exportar(o);
            ADD_FAILURE() << c.nome << ": exported";
        } catch (const ErroAgs& e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.trecho))) << c.nome << ": " << e.what();
        }
    }
    EXPECT_THROW(exportar(exemplo(), QString()), ErroAgs) << "coordinates need the UTM zone";
    // UTM zones run from 1 to 60, so 99S is refused although its form is right.
    EXPECT_THROW(exportar(exemplo(), QStringLiteral("99S")), ErroAgs);
}

// Case, spaces and a leading word are dropped, but the number must lie between 1 and 60 and the
// hemisphere letter must follow it. 0S, 61S, 23 and S23 thus give an empty text. No zero is added:
// Zona 7n becomes 7N.
TEST(AgsExportacao, FusoComoOUsuarioDigita) {
    const std::vector<std::pair<const char*, const char*>> casos = {
        {"23S", "23S"}, {"23s", "23S"}, {" 23 S ", "23S"}, {"fuso 24S", "24S"}, {"Zona 7n", "7N"},
        {"0S", ""},     {"61S", ""},    {"23", ""},        {"S23", ""},         {"", ""}};
    for (const auto& [entrada, saida] : casos)
        EXPECT_EQ(ags::normalizar_fuso(QString::fromUtf8(entrada)), QString::fromUtf8(saida)) << entrada;
}

TEST(AgsIdaEVolta, ExemploVoltaIgualNumaObraVazia) {
    const Obra o = exemplo();
    // importar only gathers what the file holds; nothing reaches a work until aplicar puts it into
    // the project and the mixed boreholes passed to it.
    const ags::Importacao imp = ags::importar(ags::ler(exportar(o)));
    models::Projeto vazio;
    std::vector<mista::FuroMisto> mistos;
    ags::aplicar(imp, vazio, mistos);
    ASSERT_EQ(vazio.furos.size(), o.projeto.furos.size());
    EXPECT_EQ(vazio.contrato.referencia, o.projeto.contrato.referencia);
    EXPECT_EQ(vazio.contrato.obra, o.projeto.contrato.obra);
    for (size_t i = 0; i < o.projeto.furos.size(); ++i) {
        const auto& a = o.projeto.furos[i];
        const auto& b = vazio.furos[i];
        SCOPED_TRACE(a.nome().toStdString());
        EXPECT_EQ(b.nome(), a.nome());
        EXPECT_EQ(b.amostras, a.amostras);
        ASSERT_EQ(b.camadas.size(), a.camadas.size());
        for (size_t k = 0; k < a.camadas.size(); ++k) {
            EXPECT_DOUBLE_EQ(b.camadas[k].profundidade_topo, a.camadas[k].profundidade_topo);
            EXPECT_EQ(b.camadas[k].classificacao, a.camadas[k].classificacao);
            EXPECT_EQ(b.camadas[k].familia, a.camadas[k].familia);
        }
        EXPECT_EQ(b.na_inicial, a.na_inicial);
        EXPECT_EQ(b.na_estabilizado, a.na_estabilizado);
        EXPECT_EQ(b.na_final, a.na_final);
        EXPECT_EQ(b.na_ausente, a.na_ausente);
        EXPECT_EQ(b.coord_e, a.coord_e);
        EXPECT_EQ(b.coord_n, a.coord_n);
        EXPECT_DOUBLE_EQ(b.cota_boca, a.cota_boca);
        EXPECT_DOUBLE_EQ(b.revestimento, a.revestimento);
        EXPECT_DOUBLE_EQ(calc::profundidade_final(b), calc::profundidade_final(a));
        EXPECT_EQ(b.observacao, a.observacao);
        EXPECT_EQ(b.data_inicio, a.data_inicio);
    }
    ASSERT_EQ(mistos.size(), 1u);
    EXPECT_EQ(mistos[0].nome, "SM-01");
    // In the file SM-01 has no LOCA row of its own but shares that of SP-003, yet the import has
    // to give back both its name and its link.
    EXPECT_EQ(mistos[0].furo_spt_nome, "SP-003");
    ASSERT_EQ(mistos[0].manobras.size(), o.mistos[0].manobras.size());
    for (size_t k = 0; k < mistos[0].manobras.size(); ++k) {
        const auto& x = o.mistos[0].manobras[k];
        const auto& y = mistos[0].manobras[k];
        EXPECT_DOUBLE_EQ(y.prof_ini, x.prof_ini);
        EXPECT_DOUBLE_EQ(y.prof_fim, x.prof_fim);
        EXPECT_EQ(y.rqd, x.rqd);
        // Recovery is compared as a percentage because CORE_PREC holds the percentage and not the
        // recovered length.
        EXPECT_EQ(y.pr_pct(), x.pr_pct());
        EXPECT_EQ(y.diametro, x.diametro);
    }
}

// A run that did not measure its recovery or its RQD leaves the field empty
// and comes back unmeasured; a measured 0 comes back 0.
TEST(AgsIdaEVolta, ValoresNaoMedidosVoltamVaziosEZeroVoltaZero) {
    Obra o = exemplo();
    ASSERT_FALSE(o.mistos.empty());
    auto& runs = o.mistos[0].manobras;
    ASSERT_GE(runs.size(), 2u);
    // Run 0 stands for not measured and run 1 for measured as zero. The two must stay apart in the
    // file and come back apart.
    runs[0].testem_recup.reset();
    runs[0].rqd.reset();
    runs[1].testem_recup = 0.0;
    runs[1].rqd = 0;
    const auto arquivo = ags::ler(exportar(o));
    const ags::Grupo& core = grupo(arquivo, "CORE");
    ASSERT_GE(core.dados.size(), 2u);
    // Without these columns the empty values below would prove nothing, as no field would be there
    // to be empty.
    ASSERT_GE(core.coluna(QStringLiteral("CORE_PREC")), 0);
    ASSERT_GE(core.coluna(QStringLiteral("CORE_RQD")), 0);
    EXPECT_EQ(core.valor(0, QStringLiteral("CORE_PREC")), QString());
    EXPECT_EQ(core.valor(0, QStringLiteral("CORE_RQD")), QString());
    EXPECT_EQ(core.valor(1, QStringLiteral("CORE_PREC")), "0");
    EXPECT_EQ(core.valor(1, QStringLiteral("CORE_RQD")), "0");
    const ags::Importacao imp = ags::importar(arquivo);
    models::Projeto vazio;
    std::vector<mista::FuroMisto> mistos;
    ags::aplicar(imp, vazio, mistos);
    ASSERT_EQ(mistos.size(), 1u);
    const auto& y = mistos[0].manobras;
    ASSERT_EQ(y.size(), runs.size());
    EXPECT_EQ(y[0].testem_recup, std::nullopt);
    EXPECT_EQ(y[0].rqd, std::nullopt);
    EXPECT_EQ(y[1].pr_pct(), 0);
    EXPECT_EQ(y[1].rqd, 0);
}

TEST(AgsIdaEVolta, PenetracoesParciaisVoltamIguais) {
    Obra o;
    o.projeto.furos.push_back(furo_dificil());
    o.projeto.furos[0].sistema_cravacao = QStringLiteral("mecanizado");
    o.projeto.furos[0].eficiencia_energia = 82.0;
    const auto imp = ags::importar(ags::ler(exportar(o)));
    ASSERT_EQ(imp.furos.size(), 1u);
    std::vector<models::AmostraCampo> esperado = o.projeto.furos[0].amostras;
    // The import is expected to give the tests by depth. furo_dificil is already in that order, so
    // the sort matters only if its tests are rearranged; being stable, it would keep the order of
    // equal depths.
    std::stable_sort(esperado.begin(), esperado.end(),
                     [](const auto& x, const auto& y) { return x.profundidade < y.profundidade; });
    EXPECT_EQ(imp.furos[0].amostras, esperado);
    EXPECT_TRUE(imp.furos[0].na_ausente);
    EXPECT_EQ(imp.furos[0].eficiencia_energia, 82.0) << "the energy ratio travels as ISPT_ERAT";
    EXPECT_EQ(imp.furos[0].sistema_cravacao, "mecanizado");
}

TEST(AgsImportacao, ArquivoDeOutroPrograma) {
    const std::string texto = test::read_file(test::fixture("geotech", "outro_programa.ags"));
    const auto imp = ags::importar(ags::ler(QByteArray::fromStdString(texto)));
    ASSERT_EQ(imp.furos.size(), 3u);
    // Names of other shapes, without a dash or with a letter after the number, must come out of
    // nome() unchanged, although Furo keeps type and number apart.
    EXPECT_EQ(imp.furos[0].nome(), "BH01");
    EXPECT_EQ(imp.furos[1].nome(), "WS-3");
    EXPECT_EQ(imp.furos[2].nome(), "CP-12A");
    const auto& bh = imp.furos[0];
    EXPECT_EQ(bh.datum, "OSGB36");
    EXPECT_EQ(bh.coord_e, 523145.5);
    EXPECT_DOUBLE_EQ(bh.cota_boca, 12.3);
    ASSERT_EQ(bh.camadas.size(), 2u);
    EXPECT_EQ(bh.camadas[1].classificacao, "Firm brown slightly sandy CLAY");
    ASSERT_EQ(bh.amostras.size(), 2u);
    // 75 mm increments added in pairs: 1+2 | 2+3 | 3+4.
    EXPECT_EQ(bh.amostras[0].g1, 3);
    EXPECT_EQ(bh.amostras[0].g2, 5);
    EXPECT_EQ(bh.amostras[0].g3, 7);
    EXPECT_EQ(calc::n_spt(bh.amostras[0]), 12);
    // 25 + 25 blows in the first 75 + 40 mm of the test drive.
    EXPECT_EQ(bh.amostras[1].g2, 50);
    // 75 + 40 = 115 mm is 11.5 cm, kept as 12 in whole centimetres. The drive stopped there, so no
    // third segment may appear.
    EXPECT_EQ(bh.amostras[1].p2_cm, 12);
    EXPECT_FALSE(bh.amostras[1].g3.has_value());
    EXPECT_EQ(bh.na_inicial, 4.2);
    EXPECT_EQ(bh.na_estabilizado, 3.9);
    // Only N given: kept as N over 30 cm.
    ASSERT_EQ(imp.furos[1].amostras.size(), 1u);
    EXPECT_EQ(calc::n_spt(imp.furos[1].amostras[0]), 18);
    // What the import has no place for must be reported: a whole group, MOND, and a single
    // heading, ISPT_HAM, are both listed.
    EXPECT_TRUE(imp.deixados.join(u'\n').contains("MOND")) << imp.resumo().toStdString();
    EXPECT_TRUE(imp.deixados.join(u'\n').contains("ISPT_HAM")) << imp.resumo().toStdString();
    EXPECT_TRUE(imp.resumo().contains("3 furo(s)"));
}

TEST(AgsImportacao, Windows1252QuandoNaoEUtf8) {
    // The byte E9 followed by a space is not valid UTF-8, so the reader must fall back to
    // Windows-1252, where E9 is é and 96 is an en dash. Latin-1 would make 96 a control character.
    QByteArray b =
        "\"GROUP\",\"LOCA\"\r\n\"HEADING\",\"LOCA_ID\",\"LOCA_REM\"\r\n\"UNIT\",\"\",\"\"\r\n"
        "\"TYPE\",\"ID\",\"X\"\r\n\"DATA\",\"SP-01\",\"Argila \xE9 \x96 ok\"\r\n";
    const auto imp = ags::importar(ags::ler(b));
    ASSERT_EQ(imp.furos.size(), 1u);
    EXPECT_EQ(imp.furos[0].observacao, QString::fromUtf8("Argila é – ok"));
}

TEST(AgsImportacao, ArquivosHostisDizemALinha) {
    const QByteArray base =
        "\"GROUP\",\"LOCA\"\r\n\"HEADING\",\"LOCA_ID\"\r\n\"UNIT\",\"\"\r\n\"TYPE\",\"ID\"\r\n"
        "\"DATA\",\"BH1\"\r\n\r\n";
    struct Caso {
        const char* nome;
        QByteArray texto;
        int linha;
        const char* trecho;
    };
    // Faults in the layout of the rows come first; the last three cases are well-formed rows whose
    // content is refused. 1e999 lies beyond the range of a double, and a depth of -3 gets the same
    // message although it is a number.
    const std::vector<Caso> casos = {
        {"unquoted field", base + "\"GROUP\",\"GEOL\"\r\n\"HEADING\",LOCA_ID\r\n", 8, "aspas"},
        {"unterminated quote", base + "\"GROUP\",\"GEOL\r\n", 7, "aspas não fechadas"},
        {"field count",
         base + "\"GROUP\",\"GEOL\"\r\n\"HEADING\",\"LOCA_ID\",\"GEOL_TOP\"\r\n\"DATA\",\"BH1\"\r\n", 9,
         "campos"},
        {"data before heading", base + "\"GROUP\",\"GEOL\"\r\n\"DATA\",\"BH1\"\r\n", 8,
         "antes da linha HEADING"},
        {"unknown row", base + "\"GROUP\",\"GEOL\"\r\n\"HEADING\",\"LOCA_ID\"\r\n\"XYZ\",\"1\"\r\n", 9,
         "tipo de linha desconhecido"},
        {"rows outside a group", "\"DATA\",\"BH1\"\r\n", 1, "fora de um grupo"},
        {"group twice", base + "\"GROUP\",\"LOCA\"\r\n", 7, "mais de uma vez"},
        {"heading twice", base + "\"GROUP\",\"GEOL\"\r\n\"HEADING\",\"LOCA_ID\",\"LOCA_ID\"\r\n", 8,
         "duas vezes"},
        {"child without parent",
         base + "\"GROUP\",\"GEOL\"\r\n\"HEADING\",\"LOCA_ID\",\"GEOL_TOP\"\r\n\"UNIT\",\"\",\"m\"\r\n"
                "\"TYPE\",\"ID\",\"2DP\"\r\n\"DATA\",\"BH9\",\"1.00\"\r\n",
         11, "não está no grupo LOCA"},
        {"depth not a number",
         base + "\"GROUP\",\"GEOL\"\r\n\"HEADING\",\"LOCA_ID\",\"GEOL_TOP\"\r\n\"UNIT\",\"\",\"m\"\r\n"
                "\"TYPE\",\"ID\",\"2DP\"\r\n\"DATA\",\"BH1\",\"1e999\"\r\n",
         11, "não é um número"},
        {"negative depth",
         base + "\"GROUP\",\"ISPT\"\r\n\"HEADING\",\"LOCA_ID\",\"ISPT_TOP\"\r\n\"UNIT\",\"\",\"m\"\r\n"
                "\"TYPE\",\"ID\",\"2DP\"\r\n\"DATA\",\"BH1\",\"-3\"\r\n",
         11, "não é um número"},
    };
    for (const auto& c : casos) {
        try {
            ags::importar(ags::ler(c.texto));
            ADD_FAILURE() << c.nome << ": imported";
        } catch (const ErroAgs& e) {
            EXPECT_EQ(e.linha, c.linha) << c.nome << ": " << e.what();
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.trecho))) << c.nome << ": " << e.what();
        }
    }
    EXPECT_THROW(ags::importar(ags::ler("\"GROUP\",\"PROJ\"\r\n\"HEADING\",\"PROJ_ID\"\r\n")), ErroAgs)
        << "no LOCA group: nothing to import";
    EXPECT_THROW(ags::ler(""), ErroAgs);
}

TEST(AgsImportacao, NomesJaUsadosNaObra) {
    const Obra o = exemplo();
    const auto imp = ags::importar(ags::ler(exportar(o)));
    // The work is checked against its own export, so all four names clash, the mixed borehole
    // included; against an empty work none do.
    EXPECT_EQ(ags::nomes_em_uso(o.projeto, o.mistos, imp),
              (QStringList{"SP-001", "SP-002", "SP-003", "SM-01"}));
    EXPECT_TRUE(ags::nomes_em_uso(models::Projeto{}, {}, imp).isEmpty());
}

TEST(AgsTexto, CamposPermitidosEAspas) {
    // Substitution is per character: CR and LF each become a space, which gives two, and ≥ becomes
    // two characters. Signs up to U+00FF, such as ³ and °, stay. The emoji is two UTF-16 units but
    // gives a single question mark.
    const std::vector<std::pair<const char*, const char*>> casos = {
        {"Argila — mole…", "Argila - mole..."},
        {"“fina”", "\"fina\""},
        {"γ = 18 kN/m³; φ ≥ 30°", "gama = 18 kN/m³; fi >= 30°"},
        {"linha 1\r\nlinha 2", "linha 1  linha 2"},
        {"São João ção", "São João ção"},
        {"emoji 🙂!", "emoji ?!"},
    };
    for (const auto& [de, para] : casos)
        EXPECT_EQ(ags::texto_permitido(QString::fromUtf8(de)), QString::fromUtf8(para));
    Arquivo a;
    ags::Grupo g;
    g.nome = QStringLiteral("PROJ");
    g.cabecalhos = {QStringLiteral("PROJ_ID")};
    g.unidades = {QString()};
    g.tipos = {QStringLiteral("ID")};
    g.dados = {{QStringLiteral("Obra \"A\"")}};
    a.grupos.push_back(g);
    // escrever doubles a quote inside a field and ler has to undo it, so the value comes back with
    // single quotes around the A as it was given.
    const QByteArray b = ags::escrever(a);
    EXPECT_EQ(b,
              "\"GROUP\",\"PROJ\"\r\n\"HEADING\",\"PROJ_ID\"\r\n\"UNIT\",\"\"\r\n\"TYPE\",\"ID\"\r\n"
              "\"DATA\",\"Obra \"\"A\"\"\"\r\n");
    EXPECT_EQ(ags::ler(b).grupos[0].dados[0][0], "Obra \"A\"");
}

// Each rule of the format, broken once in an exported file: the checker names it.
TEST(AgsVerificador, ApontaCadaRegraQuebrada) {
    const QByteArray bom = exportar(exemplo());
    // The untouched file must have no errors, or a rule reported later could not be put down to
    // the change made.
    ASSERT_TRUE(test::verificar_ags(bom).isEmpty());
    using namespace test::regra_ags;
    struct Caso {
        const char* nome;
        std::function<QByteArray(QByteArray)> estragar;
        QString regra;
    };
    // Builds a function that replaces the first occurrence of de. If de is absent the bytes come
    // back unchanged, which the check after the mutation turns into a failure. The pointers are
    // captured by value and point to literals, so they stay valid.
    auto trocar = [](const char* de, const char* para) {
        return [=](QByteArray b) {
            const qsizetype i = b.indexOf(de);
            return i < 0 ? b : b.replace(i, qstrlen(de), para);
        };
    };
    // Two entries swap a text for itself because their change needs a whole row removed or
    // repeated, which the loop does by case name; renaming either means changing the loop too.
    const std::vector<Caso> casos = {
        {"LF without CR", trocar("\"PROJ\"\r\n", "\"PROJ\"\n"), CRLF},
        {"unquoted field", trocar("\"GROUP\",\"TRAN\"", "\"GROUP\",TRAN"), ASPAS},
        {"missing blank line", trocar("\r\n\r\n\"GROUP\",\"TRAN\"", "\r\n\"GROUP\",\"TRAN\""), LINHA},
        {"field count", trocar("\"DATA\",\"SP-001\",", "\"DATA\",\"SP-001\",\"\","), CAMPOS},
        {"heading order", trocar("\"LOCA_ID\",\"LOCA_TYPE\"", "\"LOCA_TYPE\",\"LOCA_ID\""), ORDEM},
        {"type", trocar("\"TYPE\",\"ID\",\"PA\"", "\"TYPE\",\"ID\",\"X\""), TIPO},
        {"value format", trocar("\"1052.30\"", "\"1052,3\""), VALOR},
        {"repeated key", trocar("\"SP-002\",\"W\"", "\"SP-001\",\"W\""), CHAVE},
        {"child without LOCA", trocar("\"DATA\",\"SP-003\",\"0.00\"", "\"DATA\",\"SP-999\",\"0.00\""), PAI},
        {"abbreviation not listed", trocar("\"ABBR_HDNG\"", "\"ABBR_HDNG\"") /* replaced below */, LISTAS},
        {"unit not listed", trocar("\"DATA\",\"m\",", "\"DATA\",\"zz\","), LISTAS},
        {"two TRAN rows", trocar("\"TRAN_ISNO\"", "\"TRAN_ISNO\"") /* replaced below */, UNICO},
        {"character above U+00FF", trocar("Parque das Águas", "Parque — Águas"), CARACTERES},
    };
    for (const auto& c : casos) {
        QByteArray ruim = c.estragar(bom);
        if (QByteArray(c.nome) == "abbreviation not listed") {
            const qsizetype i = ruim.indexOf("\"DATA\",\"LOCA_STAT\"");
            ASSERT_GE(i, 0);
            // The length runs from the start of the row through its CR LF, hence the + 2. Leaving
            // those bytes behind would make an empty line and disturb the layout as well.
            ruim.remove(i, ruim.indexOf("\r\n", i) + 2 - i);
        }
        if (QByteArray(c.nome) == "two TRAN rows") {
            // The date is the fixed one set in exportar; change it there and this search finds
            // nothing, which the ASSERT reports.
            const qsizetype i = ruim.indexOf("\"DATA\",\"1\",\"2026-02-01\"");
            ASSERT_GE(i, 0);
            const QByteArray linha = ruim.mid(i, ruim.indexOf("\r\n", i) + 2 - i);
            ruim.insert(i, linha);
        }
        ASSERT_TRUE(ruim != bom) << c.nome << ": the mutation found nothing to change";
        const QStringList erros = test::verificar_ags(ruim);
        // Other errors may come along, as one change can break more than one rule; it is enough
        // that one message starts with the expected rule.
        EXPECT_TRUE(
            std::any_of(erros.begin(), erros.end(), [&](const QString& e) { return e.startsWith(c.regra); }))
            << c.nome << ": " << erros.join(u'\n').toStdString();
    }
}

// The tables carried into the program agree with the published dictionary.
TEST(AgsDicionario, TabelasIguaisAoDicionarioPublicado) {
    const std::filesystem::path dict =
        std::filesystem::path(TALUDEX_EXAMPLES) / "../../shared/ags/DICT_4_1_1.ags";
    if (!std::filesystem::exists(dict))
        GTEST_SKIP() << "the published dictionary is not beside the repository";
    const Arquivo a = ags::ler(QByteArray::fromStdString(test::read_file(dict)));
    const ags::Grupo& d = grupo(a, "DICT");
    size_t conferidos = 0;
    // Goes from the program's table to the dictionary and not back: a published heading that the
    // table lacks is not reported.
    for (const auto& c : ags::dicionario::cabecalhos()) {
        bool achou = false;
        // DICT also describes whole groups, so only HEADING rows count. Group and heading must
        // both match, since a heading such as LOCA_ID stands in several groups.
        for (size_t i = 0; i < d.dados.size() && !achou; ++i)
            if (d.valor(i, "DICT_TYPE") == "HEADING" && d.valor(i, "DICT_GRP") == QLatin1String(c.grupo) &&
                d.valor(i, "DICT_HDNG") == QLatin1String(c.nome)) {
                achou = true;
                EXPECT_EQ(d.valor(i, "DICT_STAT"), QLatin1String(c.status)) << c.nome;
                EXPECT_EQ(d.valor(i, "DICT_DTYP"), QLatin1String(c.tipo)) << c.nome;
                EXPECT_EQ(d.valor(i, "DICT_UNIT"), QString::fromUtf8(c.unidade)) << c.nome;
            }
        EXPECT_TRUE(achou) << c.grupo << " " << c.nome;
        ++conferidos;
    }
    // Guards against a table that came out empty or cut short, for which the loop would pass with
    // little or nothing compared.
    EXPECT_GT(conferidos, 200u);
}

TEST(AgsFormato, PelaCosturaDosFormatos) {
    test::TempDir dir;
    const Obra o = exemplo();
    ags::FormatoAgs f;
    EXPECT_TRUE(f.pode_ler(dir / "Obra.AGS"));
    EXPECT_FALSE(f.pode_ler(dir / "obra.json"));
    formato::Obra obra{o.projeto, o.mistos};
    EXPECT_FALSE(f.gravar(obra, dir / "x.ags")) << "coordinates without the work's UTM zone";
    EXPECT_TRUE(f.ultimo_erro().contains("fuso UTM"));
    EXPECT_FALSE(std::filesystem::exists(dir / "x.ags"));
    // The same object writes after having failed, and ultimo_erro must be empty again once the
    // following calls succeed.
    obra.projeto.contrato.fuso_utm = QStringLiteral("23S");
    ASSERT_TRUE(f.gravar(obra, dir / "x.ags")) << f.ultimo_erro().toStdString();
    const auto lido = f.ler(dir / "x.ags");
    ASSERT_TRUE(lido.obra.has_value()) << lido.erro.toStdString();
    EXPECT_EQ(lido.obra->projeto.furos.size(), 3u);
    EXPECT_EQ(lido.obra->mistos.size(), 1u);
    EXPECT_EQ(lido.obra->projeto.contrato.referencia, "0007/26");
    EXPECT_TRUE(f.ultimo_erro().isEmpty());
    std::filesystem::create_directory(dir / "pasta.ags");
    EXPECT_FALSE(f.ler(dir / "pasta.ags").obra.has_value());
    EXPECT_TRUE(f.ultimo_erro().contains("não é um arquivo comum"));
    EXPECT_FALSE(f.ler(dir / "nada.ags").obra.has_value());
}
