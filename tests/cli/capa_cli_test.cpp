// taludex capa [--config ARQ] [--saida ARQ]
#include <gtest/gtest.h>

#include "cli/taludex_cli.h"
#include "core/taludex_capa.h"
#include "core/taludex_config.h"
#include "support/cli_support.h"
#include "support/test_support.h"

using namespace taludex;
namespace fs = std::filesystem;

namespace {

using test::executar;
using test::Resultado;

// Exercises the capa command with settings named by --config, with those of the data folder and
// with none at all, reading the resulting PDF back to see which settings reached the page.
// conf_exemplo supplies texts that differ from the defaults, so contem can tell the two apart. The
// default settings file and the default Capa.pdf are shared by the tests, which is why the fixture
// deletes both before and after a case. The cases must therefore not run at the same time against
// one data folder.
capa::CapaConfig conf_exemplo() {
    capa::CapaConfig c;
    c.empresa = QStringLiteral("Geotécnica Ômega Ltda.");
    c.titulo_rel = QStringLiteral("LAUDO DE SONDAGEM γ φ");
    c.telefone = QStringLiteral("(61) 3333-4455");
    return c;
}

// Looks at the first page alone, and checks for an empty page list before indexing it. An
// unreadable PDF also gives false, so a check that a text is absent needs a positive check beside
// it.
bool contem(const test::PdfInfo& info, const std::string& trecho) {
    return info.ok && !info.pages.empty() && info.pages[0].all_text.find(trecho) != std::string::npos;
}

// Each case starts without the data folder's settings and leaves none behind.
class ComandoCapa : public ::testing::Test {
protected:
    void SetUp() override { limpar(); }
    // Runs even when an ASSERT ends the test early, so a failed case does not hand its files to
    // the next.
    void TearDown() override { limpar(); }
    static void limpar() {
        // With an error code the removals do not throw; a file that is not there is the usual
        // case.
        std::error_code ec;
        fs::remove_all(capa::CAPA_FILE(), ec);
        fs::remove_all(config::REPORTS_DIR() / "Capa.pdf", ec);
    }
};

TEST_F(ComandoCapa, ConfiguracaoInformadaESaidaPedida) {
    test::TempDir dir;
    // salvar hands back the path it wrote, which goes straight into --config.
    const fs::path conf = capa::salvar(conf_exemplo(), dir / "minha_capa.json");
    const fs::path saida = dir / "c.pdf";
    const Resultado r =
        executar({"capa", "--config", config::path_text(conf), "--saida", config::path_text(saida)});
    ASSERT_EQ(r.codigo, 0) << r.err;
    EXPECT_EQ(r.out, saida.string() + "\n");
    EXPECT_TRUE(r.err.empty());
    const auto info = test::read_pdf(saida);
    ASSERT_EQ(info.pages.size(), 1u);
    for (const char* trecho : {"Geotécnica Ômega Ltda.", "(61) 3333-4455"})
        EXPECT_TRUE(contem(info, trecho)) << trecho;
    // SetUp removed any earlier Capa.pdf, so one found here would mean --saida had been written in
    // addition to the default place.
    EXPECT_FALSE(fs::exists(config::REPORTS_DIR() / "Capa.pdf"));
}

TEST_F(ComandoCapa, SemConfigLeAPastaDeDadosComoOPrograma) {
    const fs::path padrao = config::REPORTS_DIR() / "Capa.pdf";
    // No settings file: the defaults.
    Resultado r = executar({"capa"});
    ASSERT_EQ(r.codigo, 0) << r.err;
    EXPECT_EQ(r.out, padrao.string() + "\n");
    auto info = test::read_pdf(padrao);
    EXPECT_TRUE(contem(info, "Nome da Empresa"));
    EXPECT_TRUE(contem(info, "RELATÓRIO DE SONDAGEM"));

    // The data folder's settings.
    capa::salvar(conf_exemplo());
    // Writes over the same Capa.pdf as the first run, so the checks below have to read the file
    // again.
    r = executar({"capa"});
    ASSERT_EQ(r.codigo, 0) << r.err;
    info = test::read_pdf(padrao);
    // This positive check also proves the PDF was readable, which gives the absence check after it
    // its meaning.
    EXPECT_TRUE(contem(info, "Geotécnica Ômega Ltda."));
    EXPECT_FALSE(contem(info, "Nome da Empresa"));

    // A damaged settings file there makes no cover from defaults: the command
    // fails naming it, and the cover written before stays as it was.
    const std::string anterior = test::impressao(padrao);
    test::write_file(capa::CAPA_FILE(), "{ quebrado");
    r = executar({"capa"});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_NE(r.err.find("configuração da capa " + capa::CAPA_FILE().string()), std::string::npos) << r.err;
    EXPECT_EQ(test::impressao(padrao), anterior);
    EXPECT_EQ(test::read_file(capa::CAPA_FILE()), "{ quebrado");  // never rewritten by the command
    // Copies under this prefix sit beside the settings file, where limpar() does not reach them,
    // so they are cleared here.
    for (const auto& e : fs::directory_iterator(capa::CAPA_FILE().parent_path()))
        if (e.path().filename().string().rfind("capa_config.json.ilegivel-", 0) == 0) fs::remove(e.path());
}

TEST_F(ComandoCapa, Erros) {
    test::TempDir dir;
    test::write_file(dir / "quebrado.json", "{ isto não é json");
    test::write_file(dir / "lista.json", "[1, 2]");
    // Valid settings, so that the output case fails on its path alone: quebrado.json is a regular
    // file and cannot serve as the folder of c.pdf.
    const fs::path boa = capa::salvar(conf_exemplo(), dir / "boa.json");
    // Exit code 1 goes with files that cannot be read or written, 2 with a command line that is
    // itself wrong.
    test::conferir_erros(
        {
            {"config ausente",
             {"capa", "--config", config::path_text(dir / "nao.json")},
             1,
             "Arquivo de configuração da capa não encontrado: "},
            {"config ilegivel",
             {"capa", "--config", config::path_text(dir / "quebrado.json")},
             1,
             "Não foi possível ler a configuração da capa"},
            {"config lista",
             {"capa", "--config", config::path_text(dir / "lista.json")},
             1,
             "Não foi possível ler a configuração da capa"},
            {"config pasta",
             {"capa", "--config", config::path_text(dir.path())},
             1,
             "Não foi possível ler a configuração da capa"},
            {"saida impossivel",
             {"capa", "--config", config::path_text(boa), "--saida",
              config::path_text(dir / "quebrado.json" / "c.pdf")},
             1,
             "Falha ao gerar a capa: "},
            {"argumento a mais", {"capa", "x.json"}, 2, "Argumento inesperado: x.json"},
            {"opcao de outro comando",
             {"capa", "--mistos", "m.json"},
             2,
             "Opção desconhecida para 'capa': --mistos"},
            {"config sem valor", {"capa", "--config"}, 2, "A opção --config precisa de um valor."},
        },
        test::Trecho::NoInicio);
    // Several of these cases name no --saida, so a cover made in spite of the error would have
    // landed here.
    EXPECT_FALSE(fs::exists(config::REPORTS_DIR() / "Capa.pdf"));
}

TEST_F(ComandoCapa, ConstaNaAjuda) {
    test::conferir_ajuda("capa", {"taludex capa [--projeto ARQ] [--config ARQ] [--saida ARQ]",
                                  "--config ARQ    configuração da capa"});
}

}  // namespace
