// taludex laudo FURO [--projeto ARQ] [--saida ARQ]
#include <gtest/gtest.h>

#include <QImage>

#include "cli/taludex_cli.h"
#include "core/taludex_config.h"
#include "core/taludex_models.h"
#include "reports/taludex_laudo.h"
#include "support/cli_support.h"
#include "support/test_support.h"

using namespace taludex;
namespace fs = std::filesystem;

namespace {

using test::executar;
using test::Resultado;

// SP-001 with `n` photos (the first `com_imagem` of them with a picture on
// disk; all by default), SP-002 without.
fs::path projeto_com_fotos(const test::TempDir& dir, int n, int com_imagem = 1000) {
    // One picture on disk serves for all the photos that have one; they are told apart by their
    // titles, "Caixa 1", "Caixa 2" and so on.
    QImage img(160, 120, QImage::Format_RGB32);
    img.fill(QColor("#7A5C3E"));
    EXPECT_TRUE(img.save(config::path_text(dir / "caixa.jpg"), "JPEG"));
    models::Projeto p;
    p.empresa.nome = QStringLiteral("Geosolo Sondagens");
    models::Furo f;
    for (int i = 1; i <= n; ++i) {
        models::FotoFuro foto;
        foto.titulo = QStringLiteral("Caixa %1").arg(i);
        // Photos past com_imagem keep an empty file name. With n = 3 and com_imagem = 1, photo 1
        // has its picture while 2 and 3 have none; the default of 1000 is above any n used here,
        // so no photo goes without.
        if (i <= com_imagem) foto.arquivo = config::path_text(dir / "caixa.jpg");
        f.fotos.push_back(foto);
    }
    p.furos.push_back(f);
    // The first borehole keeps its default number, which the tests address as SP-001. This one
    // needs a number of its own to be found as SP-002, and it has no photos, for the cases where
    // the command must refuse.
    models::Furo vazio;
    vazio.numero = QStringLiteral("002");
    p.furos.push_back(vazio);
    return models::salvar_projeto(p, dir / "projeto.json");
}

TEST(ComandoLaudo, GravaNoCaminhoPedido) {
    test::TempDir dir;
    const QString proj = config::path_text(projeto_com_fotos(dir, 4));
    // The test does not create the "saida" folder, so the command has to make it before it can
    // write the report.
    const fs::path saida = dir / "saida" / "laudo.pdf";
    const Resultado r = executar({"laudo", "SP-001", "--projeto", proj, "--saida", config::path_text(saida)});
    EXPECT_EQ(r.codigo, 0) << r.err;
    EXPECT_EQ(r.out, saida.string() + "\n");
    EXPECT_TRUE(r.err.empty());
    const auto info = test::read_pdf(saida);
    ASSERT_TRUE(info.ok);
    // Four photos take two pages, and the last one must be on the second. The count is asserted
    // first because both pages are indexed below.
    ASSERT_EQ(info.pages.size(), 2u);
    EXPECT_NE(info.pages[0].all_text.find("Laudo Fotográfico — SP-001"), std::string::npos);
    EXPECT_NE(info.pages[1].all_text.find("Foto 4: Caixa 4"), std::string::npos);
}

// A photo without its picture: the report is written all the same and
// standard error says which frame stays empty.
TEST(ComandoLaudo, FotoSemImagemEAvisada) {
    test::TempDir dir;
    const QString proj = config::path_text(projeto_com_fotos(dir, 3, 1));
    const fs::path saida = dir / "laudo.pdf";
    const Resultado r = executar({"laudo", "SP-001", "--projeto", proj, "--saida", config::path_text(saida)});
    EXPECT_EQ(r.codigo, 0) << r.err;
    EXPECT_EQ(r.out, saida.string() + "\n");
    // The whole of standard error is compared, so a warning about photo 1, which has its picture,
    // would fail the test too. The warnings stay out of standard output, which holds just the path
    // of the report.
    EXPECT_EQ(r.err,
              "Aviso: Foto 2 (Caixa 2): sem arquivo de imagem; o quadro da foto fica vazio no laudo.\n"
              "Aviso: Foto 3 (Caixa 3): sem arquivo de imagem; o quadro da foto fica vazio no laudo.\n");
    EXPECT_TRUE(test::read_pdf(saida).ok);
}

TEST(ComandoLaudo, SemSaidaVaiParaAPastaDeRelatorios) {
    test::TempDir dir;
    // With no --saida the file name is made from the borehole's name, and a single photo gives a
    // single page.
    const auto info = test::conferir_saida_padrao(
        {"laudo", "SP-001", "--projeto", config::path_text(projeto_com_fotos(dir, 1))},
        "Laudo_Fotografico_SP-001.pdf");
    EXPECT_EQ(info.pages.size(), 1u);
}

TEST(ComandoLaudo, Erros) {
    test::TempDir dir;
    const QString proj = config::path_text(projeto_com_fotos(dir, 2));
    // A plain file where a folder is needed: nothing can be created below it, which makes
    // "arquivo/l.pdf" an output path that must fail.
    test::write_file(dir / "arquivo", "x");
    const fs::path saida = dir / "l.pdf";
    // Exit code 2 is for a command line that names no borehole or one the project lacks. Exit code
    // 1 is for a sound command line that cannot be carried out: no photos, no project file, or an
    // output that cannot be written. The unknown borehole's message also lists the ones the
    // project has.
    test::conferir_erros(
        {
            {"furo desconhecido",
             {"laudo", "SP-404", "--projeto", proj, "--saida", config::path_text(saida)},
             2,
             "Furo 'SP-404' não encontrado no projeto. Furos do projeto: SP-001, SP-002\n"},
            {"sem furo", {"laudo", "--projeto", proj}, 2, "Informe o nome do furo (ex.: SP-001)."},
            {"furo sem fotos",
             {"laudo", "SP-002", "--projeto", proj, "--saida", config::path_text(saida)},
             1,
             "Não há fotos cadastradas para este furo.\n"},
            {"projeto ausente",
             {"laudo", "SP-001", "--projeto", config::path_text(dir / "nao.json")},
             1,
             "Arquivo de projeto não encontrado"},
            {"saida impossivel",
             {"laudo", "SP-001", "--projeto", proj, "--saida", config::path_text(dir / "arquivo" / "l.pdf")},
             1,
             "Falha ao gerar o laudo fotográfico: "},
        },
        test::Trecho::NoInicio);
    // A refused command must not leave a report behind, neither at the path asked for nor, for the
    // borehole without photos, under its default name in the reports folder.
    EXPECT_FALSE(fs::exists(saida));
    EXPECT_FALSE(fs::exists(dir / "arquivo" / "l.pdf"));
    EXPECT_FALSE(fs::exists(config::REPORTS_DIR() / "Laudo_Fotografico_SP-002.pdf"));
}

TEST(ComandoLaudo, NaAjuda) {
    test::conferir_ajuda(
        "laudo", {"taludex laudo FURO [--projeto ARQ] [--saida ARQ]", "laudo fotográfico do furo FURO"});
}

// Goes through executar_programa instead of executar, to check that the exit code and the split
// between the two output streams hold there too. Standard output must stay empty and standard
// error must be the message and a line end, with nothing added.
TEST(ComandoLaudo, OProgramaSemFotosSaiComUm) {
    test::TempDir dir;
    const QString proj = config::path_text(projeto_com_fotos(dir, 1));
    const Resultado r = test::executar_programa({"laudo", "SP-002", "--projeto", proj});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_EQ(QString::fromStdString(r.err), laudo::SEM_FOTOS + "\n");
}

}  // namespace
