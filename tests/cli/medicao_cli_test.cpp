// taludex medicao [--projeto ARQ] [--saida ARQ]
#include <gtest/gtest.h>

#include <QProcess>

#include <sstream>

#include "cli/taludex_cli.h"
#include "core/taludex_config.h"
#include "support/cli_support.h"
#include "support/test_support.h"

using namespace taludex;
namespace fs = std::filesystem;

namespace {

const fs::path EXEMPLO = fs::path(TALUDEX_EXAMPLES) / "obra-exemplo.json";

using test::executar;
using test::Resultado;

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
    const Resultado r = executar({"medicao", "--projeto", config::path_text(EXEMPLO)});
    ASSERT_EQ(r.codigo, 0) << r.err;
    const fs::path esperado = config::REPORTS_DIR() / "Medicao_01_0007-26.pdf";
    EXPECT_EQ(r.out, esperado.string() + "\n");
    EXPECT_TRUE(fs::is_regular_file(esperado));
    fs::remove(esperado);
}

TEST(ComandoMedicao, Erros) {
    test::TempDir dir;
    test::write_file(dir / "arquivo", "x");
    const struct {
        const char* nome;
        QStringList args;
        int codigo;
        const char* trecho;
    } casos[] = {
        {"projeto ausente", {"medicao", "--projeto", config::path_text(dir / "nao.json")}, 1, ""},
        {"saida impossivel",
         {"medicao", "--projeto", config::path_text(EXEMPLO), "--saida",
          config::path_text(dir / "arquivo" / "m.pdf")},
         1,
         "medição"},
        {"argumento a mais", {"medicao", "SP-001", "--projeto", config::path_text(EXEMPLO)}, 2, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const Resultado r = executar(c.args);
        EXPECT_EQ(r.codigo, c.codigo);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_NE(r.err.find(c.trecho), std::string::npos) << r.err;
        EXPECT_FALSE(r.err.empty());
    }
}

TEST(ComandoMedicao, OProgramaImprimeOCaminhoGravado) {
    test::TempDir dir;
    const fs::path saida = dir / "m.pdf";
    QProcess proc;
    proc.start(TALUDEX_BINARY,
               {"medicao", "--projeto", config::path_text(EXEMPLO), "--saida", config::path_text(saida)});
    ASSERT_TRUE(proc.waitForFinished(60000));
    EXPECT_EQ(proc.exitCode(), 0) << proc.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(proc.readAllStandardOutput()).trimmed(), config::path_text(saida));
    EXPECT_TRUE(test::read_pdf(saida).ok);
}

}  // namespace
