/*
 * Follows a project record to disk and back: salvar_projeto writes a Projeto as JSON and returns
 * the path, and carregar_projeto gives an optional that is empty when the file is absent or cannot
 * be read as a project. The exact bytes are held against stored fixtures, and further cases settle
 * how missing or mistyped members read and what happens to an unreadable file at the next save.
 * The remaining tests look at values derived from the records, such as names, totals, coordinates
 * and depths, with or without a file in between. Except for the default-path case, a test that
 * saves does so inside its own TempDir.
 */
#include <gtest/gtest.h>

#include "core/taludex_arquivo.h"
#include "core/taludex_config.h"
#include "core/taludex_models.h"
#include "support/test_support.h"

using namespace taludex::models;
namespace fs = std::filesystem;
using taludex::test::fixture;
using taludex::test::read_file;
using taludex::test::TempDir;
using taludex::test::write_file;

namespace {

// The filled-in record shared by the layout, round-trip and replacement tests. Its values are tied
// to projeto_um_furo.json, which is compared byte for byte, so a change here needs the same change
// in that fixture. The accented texts make the encoding part of that comparison.
Projeto projeto_um_furo() {
    Projeto p;
    p.empresa.nome = QString::fromUtf8("Sondagens São Paulo");
    Furo f;
    f.numero = "7";
    f.cota_boca = 1002.5;
    f.na_inicial = 3.2;
    f.rascunho = true;
    AmostraCampo a;
    a.n_amostra = "01";
    a.profundidade = 1.0;
    a.perfuracao = "TC";
    a.g1 = 2;
    a.g2 = 3;
    a.p3_cm = 10;
    a.pm = true;
    f.amostras.push_back(a);
    Camada c;
    c.classificacao = QString::fromUtf8("Argila siltosa, média(o), vermelha.");
    f.camadas.push_back(c);
    FotoFuro foto;
    foto.titulo = "Caixa 1";
    foto.anotacoes.push_back({0.25, 0.5, "1,00 m"});
    f.fotos.push_back(foto);
    p.furos.push_back(f);
    ItemMedicao it;
    it.descricao = "Sondagem SPT";
    it.medido = 12.5;
    it.valor_unitario = 80;
    p.medicao.itens.push_back(it);
    return p;
}

}  // namespace

// Comparing whole contents makes member order, spacing and number format count, where comparing
// parsed values would let them change unnoticed. Both a default record and one with filled lists
// are held to it.
TEST(ProjetoArquivo, LayoutIsByteForByteTheExpectedFile) {
    TempDir t;
    EXPECT_EQ(read_file(salvar_projeto(Projeto{}, t / "novo.json")),
              read_file(fixture("core", "projeto_novo.json")));
    EXPECT_EQ(read_file(salvar_projeto(projeto_um_furo(), t / "um.json")),
              read_file(fixture("core", "projeto_um_furo.json")));
}

TEST(ProjetoArquivo, RoundTripGivesEqualRecords) {
    TempDir t;
    // Both records go to the same path, so the second turn also replaces the file written by the
    // first.
    for (const Projeto& p : {Projeto{}, projeto_um_furo()}) {
        auto caminho = salvar_projeto(p, t / "p.json");
        auto lido = carregar_projeto(caminho);
        // An ASSERT and not an EXPECT, because dereferencing an empty optional on the next line
        // would be undefined.
        ASSERT_TRUE(lido.has_value());
        EXPECT_EQ(*lido, p);
    }
}

// Without a path, save and load have to agree on the location the configuration gives. The load
// relies on the save just before it to have put a file there.
TEST(ProjetoArquivo, DefaultPathIsTheProjectFile) {
    auto caminho = salvar_projeto(Projeto{});
    EXPECT_EQ(caminho, taludex::config::PROJECT_FILE());
    EXPECT_TRUE(carregar_projeto().has_value());
}

TEST(ProjetoLeitura, ToleratesUnknownMissingAndWrongTypes) {
    auto p = carregar_projeto(fixture("core", "projeto_tipos_errados.json"));
    ASSERT_TRUE(p.has_value());
    ASSERT_EQ(p->furos.size(), 1u);
    const Furo& f = p->furos[0];
    EXPECT_EQ(f.numero, "12");
    // The name is derived, not read: the number 12 is padded to three digits behind the type.
    EXPECT_EQ(f.nome(), "SP-012");
    EXPECT_EQ(f.cota_boca, 12.5);
    EXPECT_EQ(f.altura_queda_cm, 80);
    EXPECT_EQ(f.na_inicial, 3.5);
    EXPECT_TRUE(f.rascunho);
    // A missing member and an unreadable one fall back differently: this one takes the record's
    // default of 65, while g3 below becomes 0.
    EXPECT_EQ(f.peso_pp_kgf, 65);  // missing: default
    ASSERT_EQ(f.amostras.size(), 1u);
    const AmostraCampo& a = f.amostras[0];
    EXPECT_EQ(a.profundidade, 2.0);
    EXPECT_EQ(a.g1, 4);
    EXPECT_EQ(a.g2, 5);
    EXPECT_EQ(a.g3, 0);  // unreadable text reads as safe_float would: 0, still a value
    EXPECT_EQ(a.perfuracao, "7");
    EXPECT_EQ(p->medicao.numero, "01");
    EXPECT_EQ(p->contrato, Contrato{});
}

// Calls projeto_from_dict directly, with no file involved. Defaults apply at each depth tried: a
// whole absent member (responsavel), a list left out (fotos), one field of a sample, and a layer
// given as an empty object, which has to equal Camada{}.
TEST(ProjetoLeitura, MissingMembersTakeDefaults) {
    auto j = nlohmann::ordered_json::parse(R"({"furos": [{"tipo": "ST", "numero": "007",
        "camadas": [{}], "amostras": [{"profundidade": 1.0}]}]})");
    Projeto p = projeto_from_dict(j);
    ASSERT_EQ(p.furos.size(), 1u);
    EXPECT_EQ(p.furos[0].nome(), "ST-007");
    EXPECT_EQ(p.furos[0].amostras[0].perfuracao, "CA");
    EXPECT_TRUE(p.furos[0].fotos.empty());
    EXPECT_EQ(p.furos[0].camadas[0], Camada{});
    EXPECT_EQ(p.responsavel.profissao, "Engenheiro Civil");
}

// Loading keeps just the members the records know, so a load followed by a save takes the others
// out of the file. The check says something only as long as the fixture contains both names
// searched for.
TEST(ProjetoLeitura, UnknownMembersAreDroppedAtTheNextSave) {
    TempDir t;
    auto p = carregar_projeto(fixture("core", "projeto_tipos_errados.json"));
    ASSERT_TRUE(p.has_value());
    std::string escrito = read_file(salvar_projeto(*p, t / "p.json"));
    EXPECT_EQ(escrito.find("versao_antiga"), std::string::npos);
    EXPECT_EQ(escrito.find("campo_antigo"), std::string::npos);
}

// A file that does not exist and one that is damaged give the same empty optional, without an
// exception, so a caller cannot tell the two apart from this result alone.
TEST(ProjetoLeitura, UnreadableFilesReadAsAbsent) {
    TempDir t;
    write_file(t / "quebrado.json", "{\"empresa\": {");
    write_file(t / "vazio.json", "");
    for (fs::path p : {t / "inexistente.json", t / "quebrado.json", t / "vazio.json",
                       fixture("core", "projeto_lista.json"), fixture("core", "projeto_empresa_nula.json"),
                       fixture("core", "projeto_latin1.json")})
        EXPECT_FALSE(carregar_projeto(p).has_value()) << p;
}

TEST(ProjetoLeitura, NonAsciiIsWrittenAsIs) {
    TempDir t;
    Projeto p;
    p.contrato.municipio = QString::fromUtf8("São Paulo");
    Camada c;
    c.resistencia = QString::fromUtf8("Média(o)");
    Furo f;
    f.camadas.push_back(c);
    p.furos.push_back(f);
    std::string texto = read_file(salvar_projeto(p, t / "p.json"));
    EXPECT_NE(texto.find("\"São Paulo\""), std::string::npos);
    EXPECT_NE(texto.find("\"Média(o)\""), std::string::npos);
    // A backslash followed by u would mean some letter was escaped, in whichever member it stood.
    EXPECT_EQ(texto.find("\\u"), std::string::npos);
}

// A file we cannot read is kept: the save copies it aside before replacing it.
TEST(ProjetoArquivo, UnreadableFileIsCopiedAsideBeforeBeingReplaced) {
    // Cut-off JSON, a list at the top level, a null in place of a borehole, and bytes that are not
    // valid UTF-8. The second and third are valid JSON, so what decides is whether the text loads
    // as a project, not whether it parses.
    for (const char* conteudo : {"{\"empresa\": {", "[1,2]", "{\"furos\": [null]}", "\xff\xfe{}"}) {
        TempDir t;
        const fs::path alvo = t / "projeto.json";
        write_file(alvo, conteudo);
        ASSERT_FALSE(carregar_projeto(alvo).has_value());
        salvar_projeto(projeto_um_furo(), alvo);
        std::vector<fs::path> copias;
        // The copy is named after the original, followed by .ilegivel- and an ending the test
        // leaves open, hence the search by prefix: rfind with position 0 can match only at the
        // start.
        for (auto& e : fs::directory_iterator(t.path()))
            if (e.path().filename().string().rfind("projeto.json.ilegivel-", 0) == 0)
                copias.push_back(e.path());
        ASSERT_EQ(copias.size(), 1u) << conteudo;
        EXPECT_EQ(read_file(copias[0]), conteudo);
        // Comparing the optional with a Projeto also demands that it holds a value.
        EXPECT_EQ(carregar_projeto(alvo), projeto_um_furo());
    }
}

TEST(ProjetoArquivo, ReadableFileIsReplacedWithoutCopy) {
    TempDir t;
    salvar_projeto(Projeto{}, t / "p.json");
    salvar_projeto(projeto_um_furo(), t / "p.json");
    int n = 0;
    // Counts directory entries whatever their names, so a leftover under an unexpected name would
    // be noticed too.
    for ([[maybe_unused]] auto& e : fs::directory_iterator(t.path())) ++n;
    EXPECT_EQ(n, 1);  // no copy, no temporary left behind
}

// The parent of the target is a plain file, so no folder can exist there. The failure has to
// arrive as ErroGravacao, because a caller that ignored a returned status would believe the
// project was stored.
TEST(ProjetoArquivo, WriteFailureReachesTheCaller) {
    TempDir t;
    write_file(t / "arquivo", "x");  // a file where a folder is needed
    EXPECT_THROW(salvar_projeto(Projeto{}, t / "arquivo" / "projeto.json"), taludex::io::ErroGravacao);
}

TEST(Registros, DerivedValues) {
    struct Caso {
        const char *tipo, *numero, *nome;
    };
    // Zeros are added only to a number made up of digits, up to three: 7 becomes 007, while 0012
    // is already longer and stays. 12A, the empty text and the one with a leading blank pass
    // through as typed.
    const Caso casos[] = {{"SP", "7", "SP-007"}, {"SP", "12A", "SP-12A"}, {"ST", "0012", "ST-0012"},
                          {"SP", "", "SP-"},     {"ST", "007", "ST-007"}, {"SM", "12", "SM-012"},
                          {"SR", " 1", "SR- 1"}};
    for (const auto& c : casos) {
        Furo f;
        f.tipo = c.tipo;
        f.numero = c.numero;
        EXPECT_EQ(f.nome(), c.nome);
    }
    ItemMedicao i;
    i.medido = 12.5;
    i.valor_unitario = 80;
    i.tipo_cobranca = "furo";
    // Measured quantity times unit price, 12.5 x 80 = 1000, also with the charge type set to furo.
    EXPECT_EQ(i.total(), 1000.0);
    Medicao m;
    // A measurement without items sums to zero.
    EXPECT_EQ(m.total(), 0.0);
    m.itens = {i, i};
    EXPECT_EQ(m.total(), 2000.0);
}

// Numeric coordinates beside the free text: an older file has the text only
// and gets the numbers read from it; a file that gives a number keeps it; the
// text is written back as it was typed.
TEST(ProjetoCoordenadas, ReadFromTheTextUnlessTheFileGivesThem) {
    struct Caso {
        const char* nome;
        json furo;
        std::optional<double> e, n;
    };
    // One number in the file is enough to set the text aside: with coord_e alone, coord_n stays
    // empty although the text holds a northing, so the two sources are not mixed into one
    // position. Null counts as not given, which is why E 1 / N 2 is then read from the text.
    const Caso casos[] = {
        {"older file, usual form", {{"coordenadas", "E 179.842,15 / N 8.247.615,30"}}, 179842.15, 8247615.30},
        {"older file, other text", {{"coordenadas", "ver croqui"}}, std::nullopt, std::nullopt},
        {"older file, no text", json::object(), std::nullopt, std::nullopt},
        {"numbers win over the text",
         {{"coordenadas", "E 179.842,15 / N 8.247.615,30"}, {"coord_e", 180000.5}, {"coord_n", 8250000.25}},
         180000.5,
         8250000.25},
        {"numbers without a text", {{"coord_e", 1.5}, {"coord_n", 2.5}}, 1.5, 2.5},
        {"one number given",
         {{"coordenadas", "E 179.842,15 / N 8.247.615,30"}, {"coord_e", 3.0}},
         3.0,
         std::nullopt},
        {"written as null",
         {{"coordenadas", "E 1 / N 2"}, {"coord_e", nullptr}, {"coord_n", nullptr}},
         1.0,
         2.0},
        {"numbers as texts", {{"coord_e", "10.5"}, {"coord_n", "20"}}, 10.5, 20.0},
    };
    for (const auto& c : casos) {
        const Furo f = _furo_from_dict(c.furo);
        EXPECT_EQ(f.coord_e, c.e) << c.nome;
        EXPECT_EQ(f.coord_n, c.n) << c.nome;
        // Runs the same borehole again inside a project, so that both ways in apply the same rule.
        // json::array makes plain that a single borehole is still a list.
        const Projeto p = projeto_from_dict(json{{"furos", json::array({c.furo})}});
        ASSERT_EQ(p.furos.size(), 1u) << c.nome;
        EXPECT_EQ(p.furos[0].coord_e, c.e) << c.nome;
        EXPECT_EQ(p.furos[0].coord_n, c.n) << c.nome;
    }
}

TEST(ProjetoCoordenadas, TextKeptAsTypedAndNumbersWritten) {
    TempDir t;
    Projeto p;
    Furo f;
    // The two blanks and the remark in brackets have to survive in the text, yet must not disturb
    // the reading of the numbers.
    definir_coordenadas(f, "E 179.842,15 / N 8.247.615,30  (GPS de mão)");
    EXPECT_EQ(f.coord_e, 179842.15);
    EXPECT_EQ(f.coord_n, 8247615.30);
    p.furos.push_back(f);
    // Numbers set by hand with no text beside them: after a reload nothing could restore them if
    // they were not written themselves.
    Furo so_numeros;
    so_numeros.coord_e = 500000.0;
    so_numeros.coord_n = 7000000.0;
    p.furos.push_back(so_numeros);

    const json j = projeto_to_dict(p);
    EXPECT_EQ(j["furos"][0]["coordenadas"], "E 179.842,15 / N 8.247.615,30  (GPS de mão)");
    EXPECT_EQ(j["furos"][0]["coord_e"], 179842.15);
    EXPECT_EQ(j["furos"][1]["coord_n"], 7000000.0);
    const auto lido = carregar_projeto(salvar_projeto(p, t / "p.json"));
    ASSERT_TRUE(lido);
    EXPECT_EQ(*lido, p);

    // An edit of the text takes its numbers with it, also to none.
    definir_coordenadas(f, "perto do portão");
    EXPECT_EQ(f.coordenadas, "perto do portão");
    EXPECT_FALSE(f.coord_e);
    EXPECT_FALSE(f.coord_n);
}

TEST(Registros, StopCriterionDepthFromItsText) {
    // Comma or point may mark the decimals and the unit may be left out. A text that is no measure
    // gives no value instead of 0, which would pass for a real depth.
    const std::pair<const char*, std::optional<double>> casos[] = {
        {"20,45 m", 20.45}, {"7.45", 7.45}, {"", std::nullopt}, {"no topo da rocha", std::nullopt}};
    for (const auto& [texto, prof] : casos) {
        CriterioParada c;
        c.profundidade_m = QString::fromUtf8(texto);
        EXPECT_EQ(c.profundidade(), prof) << texto;
    }
    // The depth the program writes into a criterion it fills reads back.
    for (double d : {0.45, 20.45, 1234.5, -1.0}) {
        // metros_br and profundidade() have to undo each other exactly, also for a value above a
        // thousand and for a negative one.
        CriterioParada c;
        c.profundidade_m = taludex::config::metros_br(d);
        EXPECT_EQ(c.profundidade(), d) << c.profundidade_m.toStdString();
    }
}

// The driving system: files without it read as manual; a rig shows its
// energy ratio when it was measured.
TEST(SistemaDeCravacao, LidoDeArquivoAntigoETextoDoBoletim) {
    const auto antigo = taludex::models::_furo_from_dict(taludex::models::json::parse(R"({"numero": "1"})"));
    EXPECT_EQ(antigo.sistema_cravacao, "manual");
    EXPECT_EQ(antigo.eficiencia_energia, std::nullopt);
    struct Caso {
        const char* sistema;
        std::optional<double> er;
        const char* texto;
    };
    // The ratio appears only for a rig: manual with 80 stays plain manual. Case and outer blanks
    // are ignored, and an empty system counts as manual. 82 is shown without decimals, 82.5 with a
    // comma.
    const Caso casos[] = {
        {"manual", std::nullopt, "manual"},
        {"manual", 80.0, "manual"},
        {"mecanizado", std::nullopt, "mecanizado"},
        {"mecanizado", 82.0, "mecanizado (ER 82 %)"},
        {" MECANIZADO ", 82.5, "mecanizado (ER 82,5 %)"},
        {"", std::nullopt, "manual"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sistema);
        taludex::models::Furo f;
        f.sistema_cravacao = QString::fromUtf8(c.sistema);
        f.eficiencia_energia = c.er;
        EXPECT_EQ(taludex::models::texto_sistema(f), QString::fromUtf8(c.texto));
        // Only the displayed text is tidied. The stored field keeps its blanks and capitals, and
        // an empty one comes back empty, not as manual.
        const auto de_volta = taludex::models::_furo_from_dict(taludex::models::to_dict(f));
        EXPECT_EQ(de_volta.sistema_cravacao, f.sistema_cravacao);
        EXPECT_EQ(de_volta.eficiencia_energia, f.eficiencia_energia);
    }
}
