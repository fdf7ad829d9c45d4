// taludex sintetico [--projeto ARQ] [--saida ARQ]
#include <gtest/gtest.h>

#include <QProcess>

#include "cli/taludex_cli.h"
#include "core/taludex_config.h"
#include "core/taludex_models.h"
#include "support/cli_support.h"
#include "support/test_support.h"

using namespace taludex;
namespace fs = std::filesystem;

namespace {

const fs::path EXEMPLO = fs::path(TALUDEX_EXAMPLES) / "obra-exemplo.json";

using test::executar;
using test::Resultado;

TEST(ComandoSintetico, GravaNoCaminhoPedido) {
    test::TempDir dir;
    const fs::path saida = dir / "s.pdf";
    const Resultado r =
        executar({"sintetico", "--projeto", config::path_text(EXEMPLO), "--saida", config::path_text(saida)});
    ASSERT_EQ(r.codigo, 0) << r.err;
    EXPECT_EQ(r.out, saida.string() + "\n");
    EXPECT_TRUE(r.err.empty());
    const auto info = test::read_pdf(saida);
    ASSERT_TRUE(info.ok);
    ASSERT_GE(info.pages.size(), 1u);
    const auto& t = info.pages[0].all_text;
    for (const char* trecho :
         {"Relatório Sintético de Sondagens", "Geosolo Sondagens e Fundações Ltda.", "0007/26",
          "Quadro-resumo das sondagens", "SP-001", "SP-002", "SP-003", "Página 1"})
        EXPECT_NE(t.find(trecho), std::string::npos) << trecho;
}

TEST(ComandoSintetico, SemSaidaVaiParaAPastaDeRelatorios) {
    const Resultado r = executar({"sintetico", "--projeto", config::path_text(EXEMPLO)});
    ASSERT_EQ(r.codigo, 0) << r.err;
    const fs::path esperado = config::REPORTS_DIR() / "Relatorio_Sintetico_0007-26.pdf";
    EXPECT_EQ(r.out, esperado.string() + "\n");
    EXPECT_TRUE(fs::is_regular_file(esperado));
    fs::remove(esperado);
}

TEST(ComandoSintetico, ProjetoSemSondagensNaoGravaNada) {
    test::TempDir dir;
    const fs::path proj = models::salvar_projeto({}, dir / "vazio.json");
    const fs::path saida = dir / "s.pdf";
    for (const bool com_saida : {true, false}) {
        SCOPED_TRACE(com_saida);
        QStringList args{"sintetico", "--projeto", config::path_text(proj)};
        if (com_saida) args << "--saida" << config::path_text(saida);
        const Resultado r = executar(args);
        EXPECT_EQ(r.codigo, 1);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_NE(r.err.find("O projeto não tem sondagens"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(saida));
        EXPECT_FALSE(fs::exists(config::REPORTS_DIR() / "Relatorio_Sintetico_obra.pdf"));
    }
}

TEST(ComandoSintetico, Erros) {
    test::TempDir dir;
    test::write_file(dir / "arquivo", "x");
    const struct {
        const char* nome;
        QStringList args;
        int codigo;
        const char* trecho;
    } casos[] = {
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
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const Resultado r = executar(c.args);
        EXPECT_EQ(r.codigo, c.codigo);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_NE(r.err.find(c.trecho), std::string::npos) << r.err;
    }
}

TEST(ComandoSintetico, ConstaNaAjuda) {
    const Resultado r = executar({"sintetico", "--help"});
    EXPECT_EQ(r.codigo, 0);
    EXPECT_NE(r.out.find("taludex sintetico [--projeto ARQ] [--saida ARQ]"), std::string::npos) << r.out;
    EXPECT_EQ(r.out, executar({"--help"}).out);
}

TEST(ComandoSintetico, OProgramaImprimeOCaminhoGravado) {
    test::TempDir dir;
    const fs::path saida = dir / "s.pdf";
    QProcess proc;
    proc.start(TALUDEX_BINARY,
               {"sintetico", "--projeto", config::path_text(EXEMPLO), "--saida", config::path_text(saida)});
    ASSERT_TRUE(proc.waitForFinished(60000));
    EXPECT_EQ(proc.exitCode(), 0) << proc.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(proc.readAllStandardOutput()).trimmed(), config::path_text(saida));
    EXPECT_TRUE(test::read_pdf(saida).ok);
}

}  // namespace
