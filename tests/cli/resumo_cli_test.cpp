// taludex resumo [--projeto ARQ] [--json]
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "cli/taludex_cli.h"
#include "core/taludex_config.h"
#include "core/taludex_models.h"
#include "support/cli_support.h"
#include "support/test_support.h"

using namespace taludex;
namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

using test::executar;
using test::Resultado;

// The count N of a test is g2 + g3, so g1 can stay fixed at 1: amostra(7.0, 30, 25) gives N 55.
models::AmostraCampo amostra(double prof, int g2, int g3) {
    models::AmostraCampo a;
    a.profundidade = prof;
    a.g1 = 1;
    a.g2 = g2;
    a.g3 = g3;
    return a;
}

// SP-001 passes every criterion; SP-002 passes rows, water level (marked
// absent) and the stop criterion (N 55 makes it impenetrable): 3 of 8.
models::Projeto projeto() {
    models::Projeto p;
    // No number is set, so the default has to read SP-001 in the output; the second borehole sets
    // 2 and appears as SP-002.
    models::Furo a;
    // The limit, not the samples, gives the final depth expected here: the deepest test ends at
    // 3.45 m, yet the command must report 10.45.
    a.limite_sondagem = 10.45;
    a.amostras = {amostra(1.0, 3, 4), amostra(2.0, 5, 6), amostra(3.0, 7, 8)};
    models::Camada c1, c2;
    c1.classificacao = QStringLiteral("Argila siltosa.");
    c2.profundidade_topo = 2.0;
    c2.classificacao = QStringLiteral("Areia fina.");
    a.camadas = {c1, c2};
    a.na_inicial = 2.5;
    a.coordenadas = QStringLiteral("E 1 / N 2");
    a.cota_boca = 1012.3;
    a.observacao = QStringLiteral("Sem ocorrências.");

    models::Furo b;
    b.numero = QStringLiteral("2");
    // No limit is set, so the depth must come from the deepest test: 7.0 plus the 0.45 m a test
    // covers gives 7.45.
    b.amostras = {amostra(0.0, 2, 2), amostra(1.0, 4, 4), amostra(7.0, 30, 25)};
    // A default layer counts in n_camadas but carries no classification, so that criterion must
    // fail.
    b.camadas = {models::Camada{}};
    // The absent mark must win over the 3.0 below it: na is expected as null, while the water
    // level criterion still passes.
    b.na_ausente = true;
    b.na_inicial = 3.0;
    // Blanks alone must not count as an observation.
    b.observacao = QStringLiteral("   ");
    p.furos = {a, b};
    return p;
}

// Compared by index with criterios and with the ok lists further down, so all three must keep the
// same order.
const std::vector<std::string> ROTULOS = {
    "Amostras cadastradas",        "Classificação das camadas", "Coordenadas informadas",
    "Nível d'água definido",       "Cota da boca informada",    "Limite de sondagem definido",
    "Critério de paralisação NBR", "Observação de campo",
};

class Resumo : public ::testing::Test {
protected:
    void SetUp() override { arquivo = models::salvar_projeto(projeto(), dir / "projeto.json"); }
    test::TempDir dir;
    fs::path arquivo;
};

}  // namespace

TEST_F(Resumo, JsonPerBoreholeInProjectOrder) {
    const auto r = executar({"resumo", "--projeto", config::path_text(arquivo), "--json"});
    ASSERT_EQ(r.codigo, 0) << r.err;
    EXPECT_TRUE(r.err.empty());
    // ordered_json keeps members in the order they were read; the default nlohmann::json would
    // sort them by name and make the check of the key order useless.
    const json j = json::parse(r.out);
    ASSERT_TRUE(j.is_array());
    ASSERT_EQ(j.size(), 2u);

    const std::vector<std::string> membros = {
        "nome",    "profundidade_final", "n_amostras", "n_camadas", "impenetravel", "na", "score",
        "medalha", "criterios"};
    for (const auto& o : j) {
        std::vector<std::string> chaves;
        for (auto it = o.begin(); it != o.end(); ++it) chaves.push_back(it.key());
        EXPECT_EQ(chaves, membros);
    }

    struct Esperado {
        std::string nome;
        double prof;
        int amostras, camadas;
        bool impenetravel;
        json na;
        int score;
        std::string medalha;
        std::vector<bool> ok;
    };
    // The score is the share of criteria met, rounded to a whole number: 3 of 8 is 37.5 and gives
    // 38, 8 of 8 gives 100.
    const Esperado esperados[] = {
        {"SP-001",
         10.45,
         3,
         2,
         false,
         2.5,
         100,
         "🥇 Ouro",
         {true, true, true, true, true, true, true, true}},
        {"SP-002",
         7.45,  // where its deepest test ended
         3,
         1,
         true,
         nullptr,
         38,
         "🥉 Bronze",
         {true, false, false, true, false, false, true, false}},
    };
    for (size_t i = 0; i < 2; ++i) {
        const auto& e = esperados[i];
        const auto& o = j[i];
        SCOPED_TRACE(e.nome);
        EXPECT_EQ(o["nome"], e.nome);
        EXPECT_TRUE(o["profundidade_final"].is_number());
        EXPECT_DOUBLE_EQ(o["profundidade_final"].get<double>(), e.prof);
        // The type is checked apart because nlohmann compares numbers by value: 3.0 would equal 3
        // and pass the next line.
        EXPECT_TRUE(o["n_amostras"].is_number_integer());
        EXPECT_EQ(o["n_amostras"], e.amostras);
        EXPECT_EQ(o["n_camadas"], e.camadas);
        EXPECT_EQ(o["impenetravel"], e.impenetravel);
        EXPECT_EQ(o["na"], e.na);
        EXPECT_TRUE(o["score"].is_number_integer());
        EXPECT_EQ(o["score"], e.score);
        EXPECT_EQ(o["medalha"], e.medalha);
        ASSERT_EQ(o["criterios"].size(), ROTULOS.size());
        for (size_t k = 0; k < ROTULOS.size(); ++k) {
            EXPECT_EQ(o["criterios"][k], (json{{"label", ROTULOS[k]}, {"ok", bool(e.ok[k])}}));
        }
    }
    // UTF-8 as it is, not escaped.
    EXPECT_NE(r.out.find("🥇 Ouro"), std::string::npos);
    EXPECT_NE(r.out.find("Classificação"), std::string::npos);
    // The raw text is searched, since parsing turns escapes back into the same letters and would
    // hide them.
    EXPECT_EQ(r.out.find("\\u"), std::string::npos);
}

TEST_F(Resumo, TextTableWithBrazilianNumbers) {
    const auto r = executar({"resumo", "--projeto", config::path_text(arquivo)});
    ASSERT_EQ(r.codigo, 0) << r.err;
    std::istringstream linhas(r.out);
    std::string cabecalho, l1, l2, resto;
    std::getline(linhas, cabecalho);
    std::getline(linhas, l1);
    std::getline(linhas, l2);
    // A fourth read must fail: one heading, one row per borehole, nothing after.
    EXPECT_FALSE(std::getline(linhas, resto));
    for (const char* t : {"Furo", "Profundidade", "Amostras", "Camadas", "Situação", "Conformidade"})
        EXPECT_NE(cabecalho.find(t), std::string::npos) << t;
    struct Caso {
        const std::string& linha;
        std::vector<std::string> trechos;
    };
    // The blanks around the counts keep a 3 from matching inside another number, such as 38%.
    for (const auto& c : {Caso{l1, {"SP-001", "10,45 m", " 3 ", " 2 ", "Concluída", "100% 🥇 Ouro"}},
                          Caso{l2, {"SP-002", "7,45 m", " 3 ", " 1 ", "Impenetrável", "38% 🥉 Bronze"}}}) {
        size_t pos = 0;
        for (const auto& t : c.trechos) {
            const size_t achou = c.linha.find(t, pos);
            ASSERT_NE(achou, std::string::npos) << t << " in " << c.linha;
            // Each search begins after the last match. The blank that closes one count is used up,
            // so the next count needs a blank of its own before it.
            pos = achou + t.size();  // in column order
        }
    }
}

// Samples below a given limit stay counted, and the command says so on
// standard error for each borehole concerned, in both output forms.
TEST_F(Resumo, WarnsOfSamplesBelowTheLimit) {
    models::Projeto p = projeto();
    p.furos[0].limite_sondagem = 2.0;  // its tests reach 1.45, 2.45 and 3.45 m
    // Hides the fixture's arquivo, whose limit of 10.45 m is deeper than the three tests and would
    // give no warning.
    const auto arquivo = models::salvar_projeto(p, dir / "abaixo.json");
    for (const bool em_json : {false, true}) {
        SCOPED_TRACE(em_json);
        QStringList args = {"resumo", "--projeto", config::path_text(arquivo)};
        if (em_json) args << "--json";
        const auto r = executar(args);
        EXPECT_EQ(r.codigo, 0);
        // The whole stream is compared, so the warning must come once and SP-002, which has no
        // limit, must stay silent. Two of the three tests count, as 1.45 is still above 2.00.
        EXPECT_EQ(
            r.err,
            "Aviso: 2 amostra(s) do furo SP-001 abaixo do limite de sondagem (2,00 m); confira o limite "
            "ou a profundidade das amostras.\n");
        if (em_json) {
            EXPECT_EQ(json::parse(r.out)[0]["n_amostras"], 3);
        }
    }
    // boletim must warn too; only the start of the text is searched for, so other messages may
    // stand beside it.
    const auto r = executar({"boletim", "SP-001", "--projeto", config::path_text(arquivo), "--saida",
                             config::path_text(dir / "b.pdf")});
    EXPECT_EQ(r.codigo, 0);
    EXPECT_NE(r.err.find("Aviso: 2 amostra(s) do furo SP-001 abaixo do limite"), std::string::npos) << r.err;
}

TEST_F(Resumo, EmptyProject) {
    const auto vazio = models::salvar_projeto({}, dir / "vazio.json");
    auto r = executar({"resumo", "--projeto", config::path_text(vazio), "--json"});
    EXPECT_EQ(r.codigo, 0);
    // With no boreholes the JSON form is still an array, so its reader needs no special case; the
    // text form says it in a sentence.
    EXPECT_EQ(json::parse(r.out), json::array());
    r = executar({"resumo", "--projeto", config::path_text(vazio)});
    EXPECT_EQ(r.codigo, 0);
    EXPECT_EQ(r.out, "O projeto não tem sondagens.\n");
}
