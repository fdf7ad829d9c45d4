// taludex ags [--projeto ARQ] [--mistos ARQ] [--fuso FUSO] [--saida ARQ] [--com-arquivos]
// taludex importar-ags ARQ [--projeto ARQ] [--mistos ARQ]
#include <gtest/gtest.h>

#include "core/taludex_ags_texto.h"
#include "core/taludex_mista.h"
#include "support/ags_verificador.h"
#include "support/cli_support.h"
#include "support/test_support.h"

using namespace taludex;
namespace fs = std::filesystem;
using test::executar;

namespace {

// Runs the AGS export and import commands through executar and checks the exit code, the printed
// text and what lands on disk. exportar writes the example project and its mixed boreholes to a
// path the test picks; the bytes then go to verificar_ags or back through ags::ler, and the import
// test feeds such an export into new project files. The tests work in a TempDir, except the one
// that leaves --saida out and so writes to the reports folder.
const fs::path MISTOS = fs::path(TALUDEX_EXAMPLES) / "furos_mistos.json";

QString txt(const fs::path& p) {
    return config::path_text(p);
}

test::Resultado exportar(const fs::path& saida, QStringList extra = {}) {
    QStringList args{"ags",    "--projeto", txt(test::EXEMPLO), "--mistos", txt(MISTOS),
                     "--fuso", "23S",       "--saida",          txt(saida)};
    return executar(args + extra);
}

}  // namespace

TEST(AgsCli, ExportaOExemploNumArquivoValido) {
    test::TempDir dir;
    const auto r = exportar(dir / "obra.ags");
    ASSERT_EQ(r.codigo, 0) << r.err;
    // Compared whole, so one extra line on standard output would fail: a script can take the
    // output as the path.
    EXPECT_EQ(r.out, (dir / "obra.ags").string() + "\n");
    const std::string bytes = test::read_file(dir / "obra.ags");
    const QStringList erros = test::verificar_ags(QByteArray::fromStdString(bytes));
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    // The quotes and comma are part of the search, so the two values must be neighbouring fields
    // of one row.
    EXPECT_NE(bytes.find("\"SP-003\",\"W+RC\""), std::string::npos);
}

TEST(AgsCli, SemSaidaVaiParaAPastaDeRelatoriosComAReferencia) {
    const auto r =
        executar({"ags", "--projeto", txt(test::EXEMPLO), "--mistos", txt(MISTOS), "--fuso", "23S"});
    ASSERT_EQ(r.codigo, 0) << r.err;
    // The example's reference is 0007/26; a slash would split the path, so the file name carries a
    // hyphen instead.
    const fs::path esperado = config::REPORTS_DIR() / "0007-26.ags";
    EXPECT_EQ(r.out, esperado.string() + "\n");
    EXPECT_TRUE(fs::is_regular_file(esperado));
    // This folder outlives the test; a file left here could satisfy the existence check of a later
    // run.
    fs::remove(esperado);
}

TEST(AgsCli, ComArquivosGravaOsBoletinsListadosEmFile) {
    test::TempDir dir;
    const auto r = exportar(dir / "obra.ags", {"--com-arquivos"});
    ASSERT_EQ(r.codigo, 0) << r.err;
    const auto a = ags::ler(QByteArray::fromStdString(test::read_file(dir / "obra.ags")));
    const ags::Grupo* file = a.grupo("FILE");
    ASSERT_NE(file, nullptr);
    // Stops here on a wrong count, since the loop below would pass without checking anything on an
    // empty group.
    ASSERT_EQ(file->dados.size(), 3u);
    for (size_t i = 0; i < file->dados.size(); ++i) {
        // FILE_NAME is resolved against the folder of the .ags file, not the current one.
        const fs::path anexo = dir.path() / config::text_path(file->valor(i, "FILE_NAME"));
        EXPECT_TRUE(fs::is_regular_file(anexo)) << anexo;
        EXPECT_EQ(test::read_pdf(anexo).pages.empty(), false) << anexo;
    }
    EXPECT_TRUE(test::verificar_ags(QByteArray::fromStdString(test::read_file(dir / "obra.ags"))).isEmpty());
}

TEST(AgsCli, ImportaNumProjetoNovoERecusaNomesRepetidos) {
    test::TempDir dir;
    ASSERT_EQ(exportar(dir / "obra.ags").codigo, 0);
    const fs::path proj = dir / "novo.json", mistos = dir / "mistos.json";
    const QStringList args{"importar-ags", txt(dir / "obra.ags"), "--projeto", txt(proj), "--mistos",
                           txt(mistos)};
    const auto r = executar(args);
    ASSERT_EQ(r.codigo, 0) << r.err;
    EXPECT_NE(r.out.find("Importados: 3 furo(s)"), std::string::npos) << r.out;
    const auto p = models::carregar_projeto(proj);
    ASSERT_TRUE(p.has_value());
    ASSERT_EQ(p->furos.size(), 3u);
    EXPECT_EQ(p->contrato.referencia, "0007/26");
    EXPECT_EQ(mista::ler_mistos(mistos).furos.size(), 1u);

    // The same file again: every name is taken; nothing changes.
    const std::string antes = test::read_file(proj);
    const auto de_novo = executar(args);
    EXPECT_EQ(de_novo.codigo, 1);
    EXPECT_NE(de_novo.err.find("SP-001, SP-002, SP-003"), std::string::npos) << de_novo.err;
    // Compared byte for byte, so even a rewrite with the same boreholes in another layout would
    // fail.
    EXPECT_EQ(test::read_file(proj), antes);
}

TEST(AgsCli, ErrosDizemPorqueENadaEGravado) {
    test::TempDir dir;
    // One heading but two values in the DATA row, which is the third line: hence the "linha 3"
    // expected below.
    test::write_file(dir / "ruim.ags",
                     "\"GROUP\",\"LOCA\"\r\n\"HEADING\",\"LOCA_ID\"\r\n\"DATA\",\"A\",\"B\"\r\n");
    fs::create_directory(dir / "pasta.ags");
    const QString proj = txt(dir / "p.json");
    test::conferir_erros({
        {"broken file", {"importar-ags", txt(dir / "ruim.ags"), "--projeto", proj}, 1, "linha 3"},
        {"missing file", {"importar-ags", txt(dir / "nada.ags"), "--projeto", proj}, 1, "não encontrado"},
        {"a folder",
         {"importar-ags", txt(dir / "pasta.ags"), "--projeto", proj},
         1,
         "não é um arquivo comum"},
        {"no file named", {"importar-ags", "--projeto", proj}, 2, "Informe o arquivo a importar."},
        {"bad zone", {"ags", "--projeto", txt(test::EXEMPLO), "--fuso", "99X"}, 2, "Fuso UTM inválido"},
        {"unknown option", {"ags", "--projeto", txt(test::EXEMPLO), "--todos"}, 2, "Opção desconhecida"},
    });
    // The four import cases share p.json as their target, so this one check covers them all.
    EXPECT_FALSE(fs::exists(dir / "p.json"));
}
