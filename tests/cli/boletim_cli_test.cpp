// taludex boletim FURO [--projeto ARQ] [--saida ARQ]
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "core/taludex_arquivo.h"

#include "cli/taludex_cli.h"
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

// The page counts are part of the check: SP-001 must fill two pages, the other two boreholes one
// each. Standard output must hold the path and a line end, nothing else.
TEST(ComandoBoletim, GravaOsFurosDoExemploNoCaminhoPedido) {
    test::TempDir dir;
    const struct {
        const char* furo;
        size_t paginas;
    } casos[] = {{"SP-001", 2}, {"SP-002", 1}, {"SP-003", 1}};
    for (const auto& c : casos) {
        const fs::path saida = dir / (std::string(c.furo) + ".pdf");
        const Resultado r = executar({"boletim", c.furo, "--projeto", config::path_text(EXEMPLO), "--saida",
                                      config::path_text(saida)});
        EXPECT_EQ(r.codigo, 0) << r.err;
        EXPECT_EQ(r.out, saida.string() + "\n");
        const auto info = test::read_pdf(saida);
        ASSERT_TRUE(info.ok) << c.furo;
        EXPECT_EQ(info.pages.size(), c.paginas) << c.furo;
    }
}

TEST(ComandoBoletim, SemSaidaVaiParaAPastaDeRelatorios) {
    const auto info = test::conferir_saida_padrao(
        {"boletim", "SP-002", "--projeto", config::path_text(EXEMPLO)}, "Boletim_SP-002_0007-26.pdf");
    EXPECT_EQ(info.pages.size(), 1u);
}

// Each row gives a label, the arguments, the exit code and a text expected in the error. A wrong
// request, such as an unknown or absent borehole, ends with 2; a file that cannot be read or
// written ends with 1.
TEST(ComandoBoletim, Erros) {
    test::TempDir dir;
    // A plain file that the last row uses as if it were a folder: arquivo/b.pdf cannot be created,
    // whatever permissions the test runs with.
    test::write_file(dir / "arquivo", "x");
    test::conferir_erros({
        {"furo desconhecido",
         {"boletim", "SP-404", "--projeto", config::path_text(EXEMPLO)},
         2,
         "SP-001, SP-002, SP-003"},
        {"sem furo", {"boletim", "--projeto", config::path_text(EXEMPLO)}, 2, ""},
        {"projeto ausente", {"boletim", "SP-001", "--projeto", config::path_text(dir / "nao.json")}, 1, ""},
        {"saida impossivel",
         {"boletim", "SP-001", "--projeto", config::path_text(EXEMPLO), "--saida",
          config::path_text(dir / "arquivo" / "b.pdf")},
         1,
         "boletim"},
    });
    EXPECT_FALSE(fs::exists(dir / "arquivo" / "b.pdf"));
}

}  // namespace

namespace {

// The steps share one project file and run in order: first a PDF that must be written, then
// outputs that must be refused, then inputs that must be refused.
TEST(ComandoBoletim, EntradasEPerigosasSaoRecusadasComMensagem) {
    test::TempDir dir;
    // "--" ends the options: a borehole whose name starts with "-".
    models::Projeto p;
    models::Furo f;
    f.tipo = "";
    f.numero = "-001";
    p.furos.push_back(f);
    const fs::path projeto = dir / "p.json";
    models::salvar_projeto(p, projeto);
    // Kept to show, after both refused writes, that the project file still has the same content.
    const std::string antes = test::read_file(projeto);
    {
        // The name comes from nome() and not from a literal, so the argument matches the stored
        // borehole however tipo and numero are joined.
        const Resultado r = executar({"boletim", "--projeto", config::path_text(projeto), "--saida",
                                      config::path_text(dir / "b.pdf"), "--", f.nome()});
        EXPECT_EQ(r.codigo, 0) << r.err;
        EXPECT_TRUE(fs::exists(dir / "b.pdf"));
    }
    // The output may not be the project it reads, also through a link.
    fs::create_symlink(projeto, dir / "link.json");
    // Both paths lead to the same file, but their texts differ; comparing the texts alone would
    // let link.json through and the PDF would replace the project.
    for (const fs::path& saida : {projeto, dir / "link.json"}) {
        const Resultado r = executar({"boletim", "--projeto", config::path_text(projeto), "--saida",
                                      config::path_text(saida), "--", f.nome()});
        EXPECT_EQ(r.codigo, 2) << saida;
        EXPECT_NE(r.err.find("mesmo arquivo lido"), std::string::npos) << r.err;
    }
    EXPECT_EQ(test::read_file(projeto), antes);
    // A pipe is never replaced by a PDF.
    const fs::path canal = dir / "canal";
    // Asserted because without the pipe the path would simply be free, and the command could
    // create an ordinary PDF there.
    ASSERT_EQ(mkfifo(canal.c_str(), 0600), 0);
    {
        const Resultado r = executar({"boletim", "--projeto", config::path_text(projeto), "--saida",
                                      config::path_text(canal), "--", f.nome()});
        // A target of the wrong kind counts as a failed write and gives 1, while naming the input
        // as output is wrong usage and gives 2.
        EXPECT_EQ(r.codigo, 1);
        EXPECT_NE(r.err.find("não é um arquivo comum"), std::string::npos) << r.err;
        EXPECT_TRUE(fs::is_fifo(canal));
    }
    // An endless or huge input is refused with a message, not an abort.
    for (const char* entrada : {"/dev/zero"}) {
        // Reading /dev/zero never reaches an end, so the refusal has to come from the kind of file
        // and not from its content or length.
        const Resultado r = executar({"boletim", "SP-001", "--projeto", entrada});
        EXPECT_EQ(r.codigo, 1);
        EXPECT_NE(r.err.find("não é um arquivo comum"), std::string::npos) << r.err;
    }
    test::write_file(dir / "grande.json", "{}");
    // Stretches the two-byte file to ten bytes over the reading limit. The added bytes read as
    // zeros, and where the file system supports sparse files they take almost no disk space.
    fs::resize_file(dir / "grande.json", io::MAX_BYTES_LEITURA + 10);
    const Resultado r = executar({"resumo", "--projeto", config::path_text(dir / "grande.json")});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_NE(r.err.find("MB"), std::string::npos) << r.err;
}

}  // namespace
