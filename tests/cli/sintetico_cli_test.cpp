// taludex sintetico [--projeto ARQ] [--saida ARQ]
#include <gtest/gtest.h>

#include "core/taludex_config.h"
#include "support/cli_support.h"
#include "support/test_support.h"

using namespace taludex;
namespace fs = std::filesystem;

namespace {

using test::executar;
using test::EXEMPLO;
using test::Resultado;

TEST(ComandoSintetico, GravaNoCaminhoPedido) {
    test::TempDir dir;
    const fs::path saida = dir / "s.pdf";
    // Stdout and stderr are checked apart below: the path belongs to the first, and a successful
    // run leaves the second empty.
    const Resultado r =
        executar({"sintetico", "--projeto", config::path_text(EXEMPLO), "--saida", config::path_text(saida)});
    ASSERT_EQ(r.codigo, 0) << r.err;
    EXPECT_EQ(r.out, saida.string() + "\n");
    EXPECT_TRUE(r.err.empty());
    const auto info = test::read_pdf(saida);
    ASSERT_TRUE(info.ok);
    // The number of pages is left open, but there must be one before pages[0] is read.
    ASSERT_GE(info.pages.size(), 1u);
    const auto& t = info.pages[0].all_text;
    // The texts are searched on the first page alone, so the heading, the summary table with its
    // three boreholes and the page number must stay together there.
    for (const char* trecho :
         {"Relatório Sintético de Sondagens", "Geosolo Sondagens e Fundações Ltda.", "0007/26",
          "Quadro-resumo das sondagens", "SP-001", "SP-002", "SP-003", "Página 1"})
        EXPECT_NE(t.find(trecho), std::string::npos) << trecho;
}

TEST(ComandoSintetico, SemSaidaVaiParaAPastaDeRelatorios) {
    // As in the other default names, the slash of work number 0007/26 is written as a hyphen.
    const auto info = test::conferir_saida_padrao({"sintetico", "--projeto", config::path_text(EXEMPLO)},
                                                  "Relatorio_Sintetico_0007-26.pdf");
    EXPECT_TRUE(info.ok);
}

TEST(ComandoSintetico, ProjetoSemSondagensNaoGravaNada) {
    test::conferir_sem_sondagens("sintetico", "Relatorio_Sintetico_obra.pdf");
}

TEST(ComandoSintetico, Erros) {
    test::TempDir dir;
    // This file serves two rows: as a project that exists but cannot be parsed, and as a parent
    // "folder" below which no PDF can be created.
    test::write_file(dir / "arquivo", "x");
    // A missing project and an unreadable one share code 1 but must be told apart by their
    // messages. The --config row uses an option that "mista" accepts, so it shows that options are
    // checked per command; c.json need not exist, because the option itself is refused with code
    // 2.
    test::conferir_erros({
        {"projeto ausente",
         {"sintetico", "--projeto", config::path_text(dir / "nao.json")},
         1,
         "Arquivo de projeto não encontrado"},
        {"projeto ilegivel",
         {"sintetico", "--projeto", config::path_text(dir / "arquivo")},
         1,
         "Não foi possível ler o projeto"},
        {"saida impossivel",
         {"sintetico", "--projeto", config::path_text(EXEMPLO), "--saida",
          config::path_text(dir / "arquivo" / "s.pdf")},
         1,
         "Falha ao gerar o relatório sintético: "},
        {"argumento a mais",
         {"sintetico", "SP-001", "--projeto", config::path_text(EXEMPLO)},
         2,
         "Argumento inesperado: SP-001"},
        {"opcao de outro comando",
         {"sintetico", "--config", "c.json"},
         2,
         "Opção desconhecida para 'sintetico': --config"},
    });
}

TEST(ComandoSintetico, ConstaNaAjuda) {
    // The usage line is compared as literal text, so adding an option to the command's help means
    // updating it here as well.
    test::conferir_ajuda("sintetico", {"taludex sintetico [--projeto ARQ] [--saida ARQ]"});
}

}  // namespace
