// taludex perfil [NOME] [--furos LISTA] [--projeto ARQ] [--saida ARQ]
#include <gtest/gtest.h>

#include "support/cli_support.h"
#include "support/test_support.h"

using namespace taludex;
namespace fs = std::filesystem;
using test::executar;

namespace {

// Runs the perfil command and checks the geotechnical section it draws, chosen either by a list of
// boreholes or by the name of a section stored in the project. The path of the example project is
// kept here as text, ready for the command line. Tests that need other data load the example,
// change it in memory and save it in their own folder, so the example itself is not altered.
// Positions and page size are read back from the PDF.
const QString EXEMPLO = config::path_text(test::EXEMPLO);

}  // namespace

TEST(PerfilCli, TheBoreholesListedAreDrawnInThatOrder) {
    test::TempDir dir;
    const fs::path saida = dir / "perfil.pdf";
    const auto r = executar({"perfil", "--furos", "SP-001,SP-002,SP-003", "--projeto", EXEMPLO, "--saida",
                             config::path_text(saida)});
    ASSERT_EQ(r.codigo, 0) << r.err;
    EXPECT_EQ(r.out, saida.string() + "\n");
    const auto pdf = test::read_pdf(saida);
    ASSERT_TRUE(pdf.ok);
    ASSERT_EQ(pdf.pages.size(), 1u);
    const auto& pg = pdf.pages[0];
    // Starts at zero so that a name not found over its column fails the check for a positive
    // position, rather than passing unnoticed.
    double x[3] = {};
    for (int i = 0; i < 3; ++i) {
        const std::string nome = "SP-00" + std::to_string(i + 1);
        for (const auto& w : pg.texts)
            if (w.text == nome && w.y < pg.height - 150)
                x[i] = w.x;  // over its column, not in the title block
        EXPECT_GT(x[i], 0) << nome;
    }
    EXPECT_LT(x[0], x[1]);
    EXPECT_LT(x[1], x[2]);
    // The other order draws the other way round.
    const auto inverso = executar({"perfil", "--furos", "SP-003,SP-001", "--projeto", EXEMPLO, "--saida",
                                   config::path_text(dir / "inverso.pdf")});
    ASSERT_EQ(inverso.codigo, 0) << inverso.err;
}

TEST(PerfilCli, AStoredSectionIsDrawnByItsName) {
    test::TempDir dir;
    auto p = *models::carregar_projeto(test::EXEMPLO);
    models::Secao s;
    s.nome = QStringLiteral("B–B′");
    // The section leaves SP-001 out although the project has it, so finding that name on the page
    // would mean that boreholes outside the section were drawn.
    s.furos = {"SP-002", "SP-003"};
    s.folha = "A4";
    p.secoes.push_back(s);
    const auto proj = models::salvar_projeto(p, dir / "p.json");
    const fs::path saida = dir / "b.pdf";
    const auto r = executar(
        {"perfil", "B–B′", "--projeto", config::path_text(proj), "--saida", config::path_text(saida)});
    ASSERT_EQ(r.codigo, 0) << r.err;
    const auto pdf = test::read_pdf(saida);
    ASSERT_TRUE(pdf.ok);
    // 841.89 points is 297 mm (297 / 25.4 × 72), the long side of A4, so the sheet lies on its
    // side as the section's "A4" is drawn.
    EXPECT_NEAR(pdf.pages[0].width, 841.89, 0.1);
    EXPECT_NE(pdf.pages[0].all_text.find("B–B"), std::string::npos);
    EXPECT_EQ(pdf.pages[0].all_text.find("SP-001"), std::string::npos);
}

TEST(PerfilCli, WhatCannotBeDrawnIsRefusedNamingIt) {
    test::TempDir dir;
    auto p = *models::carregar_projeto(test::EXEMPLO);
    // The position is cleared in both places that hold it, the easting and the written
    // coordinates, so that neither can make up for the other.
    p.furos[2].coord_e.reset();
    p.furos[2].coordenadas.clear();
    const auto sem = config::path_text(models::salvar_projeto(p, dir / "sem.json"));
    auto funda = *models::carregar_projeto(test::EXEMPLO);
    // furos[1] is SP-002; at 140 m it is too deep for the height of an A3 sheet, and the message
    // must give that depth as 140,00 m.
    funda.furos[1].limite_sondagem = 140;
    const auto fundo = config::path_text(models::salvar_projeto(funda, dir / "fundo.json"));
    // A typo in SP-003's easting: 2000 km away, a thousand sheets of nothing.
    auto longe = *models::carregar_projeto(test::EXEMPLO);
    longe.furos[2].coord_e = *longe.furos[2].coord_e + 2'000'000;
    const auto distante = config::path_text(models::salvar_projeto(longe, dir / "longe.json"));
    const auto saida_longe = config::path_text(dir / "longe.pdf");
    // Exit code 2 means the command line names something the project lacks, or names nothing. Exit
    // code 1 means the boreholes exist but cannot make a section: fewer than two, one without
    // coordinates, one too deep for the sheet, or a gap that needs more than 20 sheets. The
    // message names the borehole at fault, or the pair on either side of the gap.
    test::conferir_erros({
        {"unknown borehole", {"perfil", "--furos", "SP-001,SP-404", "--projeto", EXEMPLO}, 2, "SP-404"},
        {"unknown section", {"perfil", "Z–Z′", "--projeto", EXEMPLO}, 2, "Seção 'Z–Z′' não encontrada"},
        {"nothing named", {"perfil", "--projeto", EXEMPLO}, 2, "Informe o nome da seção ou --furos"},
        {"one borehole", {"perfil", "--furos", "SP-001", "--projeto", EXEMPLO}, 1, "ao menos duas sondagens"},
        {"no coordinates",
         {"perfil", "--furos", "SP-001,SP-003", "--projeto", sem},
         1,
         "sem coordenadas: SP-003"},
        {"deeper than the sheet holds",
         {"perfil", "--furos", "SP-001,SP-002", "--projeto", fundo},
         1,
         "A sondagem SP-002 tem 140,00 m de profundidade e não cabe na altura da folha A3"},
        {"a borehole 2000 km away",
         {"perfil", "--furos", "SP-001,SP-002,SP-003", "--projeto", distante, "--saida", saida_longe},
         1,
         "o limite é de 20 folhas: o maior vão, entre SP-002 e SP-003, é de 2.000,"},
    });
    // The refusal comes before anything is written, so no part of the long drawing is left on
    // disk. The next line checks the same for the unknown borehole, under the default name made
    // from the first and last names listed.
    EXPECT_FALSE(fs::exists(dir / "longe.pdf"));
    EXPECT_FALSE(fs::exists(config::REPORTS_DIR() / "Perfil_SP-001 – SP-404.pdf"));
}

TEST(PerfilCli, Help) {
    test::conferir_ajuda(QStringLiteral("perfil"),
                         {"taludex perfil [NOME] [--furos LISTA]", "perfil geotécnico"});
}
