// taludex medicao [--projeto ARQ] [--saida ARQ]
#include <gtest/gtest.h>

#include "core/taludex_config.h"
#include "core/taludex_models.h"
#include "support/cli_support.h"
#include "support/test_support.h"

using namespace taludex;
namespace fs = std::filesystem;

namespace {

using test::executar;
using test::EXEMPLO;
using test::Resultado;

// Runs the medicao command and reads the PDF back to check the measurement report. The tests use
// the example project as it stands, except for one that loads it, changes two dates and saves the
// copy in its own folder. Standard output must hold the path of the report, while warnings go to
// standard error and do not change the exit code of 0.
TEST(ComandoMedicao, GravaNoCaminhoPedido) {
    test::TempDir dir;
    const fs::path saida = dir / "m.pdf";
    const Resultado r =
        executar({"medicao", "--projeto", config::path_text(EXEMPLO), "--saida", config::path_text(saida)});
    ASSERT_EQ(r.codigo, 0) << r.err;
    EXPECT_EQ(r.out, saida.string() + "\n");
    const auto info = test::read_pdf(saida);
    ASSERT_TRUE(info.ok);
    ASSERT_EQ(info.pages.size(), 1u);
    const auto& t = info.pages[0].all_text;
    for (const char* trecho : {"Construtora Alvorada S.A.", "0007/26", "Dados para Pagamento",
                               "Vencimento: 05/02/2026", "R$ 6.378,25"})
        EXPECT_NE(t.find(trecho), std::string::npos) << trecho;
}

TEST(ComandoMedicao, SemSaidaVaiParaAPastaDeRelatorios) {
    // The contract reference 0007/26 appears in the file name as 0007-26, since a slash would
    // split the name into a folder and a file.
    const auto info = test::conferir_saida_padrao({"medicao", "--projeto", config::path_text(EXEMPLO)},
                                                  "Medicao_01_0007-26.pdf");
    EXPECT_EQ(info.pages.size(), 1u);
}

// A date kept as typed but no day of the calendar: written as typed, and
// standard error names the field.
TEST(ComandoMedicao, DataQueNaoEDiaEAvisada) {
    test::TempDir dir;
    auto p = models::carregar_projeto(EXEMPLO);
    ASSERT_TRUE(p.has_value());
    // This date is a real day and must bring no warning; the due date below is not, as February
    // has no 31st. The exact comparison of standard error checks both at once.
    p->medicao.data = QStringLiteral("12/01/2026");
    p->medicao.data_vencimento = QStringLiteral("31/02/2026");
    const fs::path proj = models::salvar_projeto(*p, dir / "projeto.json");
    const fs::path saida = dir / "m.pdf";
    const Resultado r =
        executar({"medicao", "--projeto", config::path_text(proj), "--saida", config::path_text(saida)});
    ASSERT_EQ(r.codigo, 0) << r.err;
    EXPECT_EQ(r.err,
              "Aviso: Vencimento: “31/02/2026” não é uma data válida (dd/mm/aaaa); sai no documento como foi "
              "digitado.\n");
    const auto info = test::read_pdf(saida);
    ASSERT_TRUE(info.ok);
    // The due date is printed as typed, not dropped or moved to a day in March.
    EXPECT_NE(info.pages[0].all_text.find("Vencimento: 31/02/2026"), std::string::npos);
}

TEST(ComandoMedicao, Erros) {
    test::TempDir dir;
    // A plain file used as a folder in the output path below, so that writing the report has to
    // fail.
    test::write_file(dir / "arquivo", "x");
    // The command takes no borehole name, so an extra argument is a usage error and ends with 2; a
    // missing project or an output that cannot be written ends with 1.
    test::conferir_erros({
        {"projeto ausente", {"medicao", "--projeto", config::path_text(dir / "nao.json")}, 1, ""},
        {"saida impossivel",
         {"medicao", "--projeto", config::path_text(EXEMPLO), "--saida",
          config::path_text(dir / "arquivo" / "m.pdf")},
         1,
         "medição"},
        {"argumento a mais", {"medicao", "SP-001", "--projeto", config::path_text(EXEMPLO)}, 2, ""},
    });
}

}  // namespace
