// taludex estacas FURO --tipo T (--diametro D | --area A --perimetro P) [--projeto ARQ] [--saida ARQ]
// [--json]
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/cli_support.h"
#include "support/test_support.h"

using namespace taludex;
namespace fs = std::filesystem;
using test::executar;

namespace {

// The sand of the engine's hand-computed table: N 5, 8, 10, 12, 15 at 1..5 m;
// 6 m in rock (no tip there).
fs::path projeto(const test::TempDir& dir) {
    models::Projeto p;
    p.contrato.referencia = QStringLiteral("0099/26");
    models::Furo f;
    // Two layers: sand from 0 m and rock from 6 m. A layer gives just its top, so the sand runs
    // down to where the rock begins.
    for (const auto& [topo, texto] :
         {std::pair{0.0, "Areia fina, pouco compacta, amarela."}, std::pair{6.0, "Rocha sã (gnaisse)."}}) {
        models::Camada c;
        c.profundidade_topo = topo;
        c.classificacao = QString::fromUtf8(texto);
        f.camadas.push_back(c);
    }
    // One N per metre from 1 m down; the sixth value, 40, falls at 6 m, where the rock starts.
    const int n[] = {5, 8, 10, 12, 15, 40};
    for (int i = 0; i < 6; ++i) {
        models::AmostraCampo a;
        a.profundidade = 1.0 + i;
        a.g1 = 1;
        // N is the sum of the last two increments, so it is split between g2 and g3. Integer
        // division leaves the odd blow to g3: N 5 gives 2 and 3, N 15 gives 7 and 8. The first
        // increment, g1, does not count towards N.
        a.g2 = n[i] / 2;
        a.g3 = n[i] - n[i] / 2;
        f.amostras.push_back(a);
    }
    p.furos.push_back(f);
    return models::salvar_projeto(p, dir / "p.json");
}

}  // namespace

TEST(EstacasCli, JsonPorProfundidadeDaPonta) {
    test::TempDir dir;
    const auto r = executar({"estacas", "SP-001", "--tipo", "franki", "--diametro", "0.40", "--projeto",
                             config::path_text(projeto(dir)), "--json"});
    ASSERT_EQ(r.codigo, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    ASSERT_TRUE(j.is_array());
    // The size is asserted before the rows are indexed below; j[0] is the 3 m tip and j[3] the 6 m
    // one. The samples at 1 and 2 m get no row.
    ASSERT_EQ(j.size(), 4u);  // tips at 3, 4, 5 and 6 m
    EXPECT_EQ(j[0]["profundidade"], 3.0);
    EXPECT_NEAR(j[0]["aoki_velloso"]["rp"].get<double>(), 502.654825, 1e-3);
    EXPECT_NEAR(j[0]["aoki_velloso"]["rl"].get<double>(), 45.741589, 1e-3);
    // The allowable load is half the sum of tip and shaft resistance: (502.654825 + 45.741589) / 2
    // = 274.198207. A change in either part therefore shows up here as well.
    EXPECT_NEAR(j[0]["aoki_velloso"]["padm"].get<double>(), 274.198207, 1e-3);
    EXPECT_NEAR(j[0]["decourt_quaresma"]["padm"].get<double>(), 177.218047, 1e-3);
    // The tip in rock keeps its row, with its depth and a null for both methods, so a reader of
    // the JSON must test for null before taking a load from it.
    EXPECT_EQ(j[3]["profundidade"], 6.0);
    EXPECT_TRUE(j[3]["aoki_velloso"].is_null()) << "the 6 m tip stands in rock";
    EXPECT_TRUE(j[3]["decourt_quaresma"].is_null());
    // A decimal comma in the diameter reads as the point does.
    const auto virgula = executar({"estacas", "SP-001", "--tipo", "franki", "--diametro", "0,40", "--projeto",
                                   config::path_text(dir / "p.json"), "--json"});
    // The second run reads the p.json that projeto saved for the first one, so the two command
    // lines differ just in how the diameter is written and the outputs must match to the last
    // character.
    EXPECT_EQ(virgula.out, r.out);
}

TEST(EstacasCli, PdfComTabelaFontesENota) {
    test::TempDir dir;
    const fs::path saida = dir / "e.pdf";
    const auto r = executar({"estacas", "SP-001", "--tipo", "franki", "--diametro", "0.4", "--projeto",
                             config::path_text(projeto(dir)), "--saida", config::path_text(saida)});
    ASSERT_EQ(r.codigo, 0) << r.err;
    const auto pdf = test::read_pdf(saida);
    ASSERT_TRUE(pdf.ok);
    std::string tudo;
    // The pages are joined because the test asks that the texts be somewhere in the report, not on
    // a given page.
    for (const auto& p : pdf.pages) tudo += p.all_text;
    // The figures are those of the JSON test for the 3 m tip, rounded to one decimal and written
    // with a comma: 274.198 becomes 274,2, 177.218 becomes 177,2 and 502.655 becomes 502,7. The 6
    // m tip shows as "sem ponta: rocha" where the JSON has null.
    for (const char* t :
         {"Estimativa de Capacidade de Carga", "Aoki e Velloso (1975)", "Cintra e Aoki (2010)",
          "Décourt e Quaresma (1978)", "Décourt (1996)", "ABNT NBR 6122:2019", "não substitui o projeto de",
          "274,2", "177,2", "502,7", "sem ponta: rocha", "sem correção de energia"})
        EXPECT_NE(tudo.find(t), std::string::npos) << t;
    EXPECT_EQ(pdf.title, "Estimativa de Capacidade de Carga — Estacas - SP-001");
}

TEST(EstacasCli, ErrosDeUso) {
    test::TempDir dir;
    const QString p = config::path_text(projeto(dir));
    // A row holds a label, the command line, the exit code and a text expected in the error. All
    // of these are usage errors and end with 2. The section must be given in exactly one way, as a
    // diameter or as an area together with a perimeter, so none, half a pair and both at once get
    // the same message.
    test::conferir_erros({
        {"unknown borehole",
         {"estacas", "SP-404", "--tipo", "raiz", "--diametro", "0.3", "--projeto", p},
         2,
         "SP-404"},
        {"unknown type",
         {"estacas", "SP-001", "--tipo", "strauss", "--diametro", "0.3", "--projeto", p},
         2,
         "Tipo de estaca inválido: 'strauss'"},
        {"no type",
         {"estacas", "SP-001", "--diametro", "0.3", "--projeto", p},
         2,
         "Informe o tipo de estaca"},
        {"zero diameter",
         {"estacas", "SP-001", "--tipo", "raiz", "--diametro", "0", "--projeto", p},
         2,
         "Diâmetro inválido"},
        {"negative diameter",
         {"estacas", "SP-001", "--tipo", "raiz", "--diametro", "-0.3", "--projeto", p},
         2,
         "Diâmetro inválido"},
        {"no section",
         {"estacas", "SP-001", "--tipo", "raiz", "--projeto", p},
         2,
         "Informe a seção da estaca"},
        {"area without perimeter",
         {"estacas", "SP-001", "--tipo", "metalica", "--area", "0.01", "--projeto", p},
         2,
         "Informe a seção da estaca"},
        {"both sections",
         {"estacas", "SP-001", "--tipo", "metalica", "--diametro", "0.3", "--area", "0.01", "--perimetro",
          "0.5", "--projeto", p},
         2,
         "Informe a seção da estaca"},
    });
    // The accepted counterpart of the refused sections above: area and perimeter together, with no
    // diameter, are enough for a steel pile.
    const auto perfil = executar({"estacas", "SP-001", "--tipo", "metalica", "--area", "0.0120",
                                  "--perimetro", "0.90", "--projeto", p, "--json"});
    EXPECT_EQ(perfil.codigo, 0) << perfil.err;
    test::conferir_ajuda("estacas", {"taludex estacas FURO", "--diametro D", "--json"});
}
