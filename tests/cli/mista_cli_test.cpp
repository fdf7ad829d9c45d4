// taludex mista NOME [--modo limpo|tecnico] [--projeto ARQ] [--mistos ARQ] [--config ARQ] [--saida ARQ]
#include <gtest/gtest.h>

#include "cli/taludex_cli.h"
#include "core/taludex_capa.h"
#include "core/taludex_config.h"
#include "core/taludex_mista.h"
#include "support/cli_support.h"
#include "support/test_support.h"

using namespace taludex;
namespace fs = std::filesystem;

namespace {

// Runs the mista command on mixed boreholes and checks the logs it writes as PDF, its messages and
// its exit codes. Most tests start from a file made by mistos, which takes the example's borehole,
// points its pictures at the examples folder and adds two awkward boreholes; the command reads
// that file through --mistos, and tem then looks for text in the pages. Some tests also use the
// shared data and reports folders, and those remove the files they made there, since other tests
// rely on not finding them.
const fs::path EXEMPLOS = fs::path(TALUDEX_EXAMPLES);
// Built from EXEMPLOS, so it must stay below it: constants at this level are initialised in the
// order they are written.
const fs::path PROJETO = EXEMPLOS / "obra-exemplo.json";

using test::executar;
using test::Resultado;

QString txt(const fs::path& p) {
    return config::path_text(p);
}

// The example's mixed boreholes with their pictures found wherever the test
// runs, plus hostile ones.
fs::path mistos(const test::TempDir& dir) {
    auto furos = mista::_load_mistos(EXEMPLOS / "furos_mistos.json");
    // The example must hold exactly one borehole, SM-01; the list of known names checked in the
    // error test depends on it.
    EXPECT_EQ(furos.size(), 1u);
    for (auto& f : furos) {
        f.imagem_caixa = txt(EXEMPLOS / "caixa_SM-01.png");
        f.imagem_original = txt(EXEMPLOS / "caixa_SM-01_foto.jpg");
    }
    mista::FuroMisto solto;
    // The slash and the colon cannot go into a file name as they are, and "../" would lead out of
    // the reports folder. Its two runs are left at their default values, so it also stands for a
    // borehole with nothing filled in.
    solto.nome = "../SM 02: solto";
    solto.manobras.resize(2);
    furos.push_back(solto);
    mista::FuroMisto fundo;
    fundo.nome = "SM-03";
    fundo.manobras.resize(1);
    fundo.manobras[0].prof_fim = 25000;  // a depth typed without its comma
    furos.push_back(fundo);
    const fs::path arquivo = dir / "mistos.json";
    mista::_save_mistos(furos, arquivo);
    return arquivo;
}

bool tem(const test::PdfInfo& info, const std::string& trecho) {
    // The text must be found whole on a single page; a phrase split between two pages counts as
    // absent.
    for (const auto& p : info.pages)
        if (p.all_text.find(trecho) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(ComandoMista, BothModesOfTheExampleWithItsSptPartAndPhoto) {
    test::TempDir dir;
    const fs::path arq = mistos(dir);
    // The clean log has 2 pages and no graphic profile; the technical one has 4 and includes it.
    // The last case gives no --modo and expects the technical figures, which fixes the default.
    const struct {
        QStringList modo;
        size_t paginas;
        bool perfil;
    } casos[] = {{{"--modo", "limpo"}, 2, false}, {{"--modo", "tecnico"}, 4, true}, {{}, 4, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modo.join(' ').toStdString());
        const fs::path saida = dir / "b.pdf";
        const Resultado r = executar(QStringList{"mista", "SM-01", "--projeto", txt(PROJETO), "--mistos",
                                                 txt(arq), "--saida", txt(saida)} +
                                     c.modo);
        ASSERT_EQ(r.codigo, 0) << r.err;
        EXPECT_EQ(r.out, saida.string() + "\n");
        EXPECT_TRUE(r.err.empty()) << r.err;
        const auto info = test::read_pdf(saida);
        ASSERT_TRUE(info.ok);
        EXPECT_EQ(info.pages.size(), c.paginas);
        EXPECT_TRUE(tem(info, "TRECHO DE SOLO"));
        EXPECT_TRUE(tem(info, "Furo SPT: SP-003"));
        EXPECT_TRUE(tem(info, "REGISTRO FOTOGRÁFICO DA CAIXA DE TESTEMUNHOS"));
        // Compared with the flag rather than just expected, so the clean log fails if the profile
        // appears in it.
        EXPECT_EQ(tem(info, "PERFIL GRÁFICO DA SONDAGEM"), c.perfil);
        // The cases share one output path. Removing the file keeps a later case from passing on
        // the PDF of the one before.
        fs::remove(saida);
    }
}

TEST(ComandoMista, DefaultOutputNameAndNoProjectMeansNoSptPart) {
    test::TempDir dir;
    const fs::path arq = mistos(dir);
    // The test's data folder has no project file: allowed, the log has no SPT part.
    ASSERT_FALSE(fs::exists(config::PROJECT_FILE()));
    // In the third name the slash and the colon each become a dash while dots and spaces stay, so
    // "../SM 02: solto" gives "..-SM 02- solto" and the file remains inside the reports folder.
    const struct {
        const char* nome;
        QStringList modo;
        const char* arquivo;
    } casos[] = {
        {"SM-01", {}, "Boletim_Misto_SM-01_Tecnico.pdf"},
        {"SM-01", {"--modo", "limpo"}, "Boletim_Misto_SM-01_Limpo.pdf"},
        {"../SM 02: solto", {}, "Boletim_Misto_..-SM 02- solto_Tecnico.pdf"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        const Resultado r = executar(QStringList{"mista", c.nome, "--mistos", txt(arq)} + c.modo);
        ASSERT_EQ(r.codigo, 0) << r.err;
        const fs::path esperado = config::REPORTS_DIR() / c.arquivo;
        EXPECT_EQ(r.out, esperado.string() + "\n");
        const auto info = test::read_pdf(esperado);
        ASSERT_TRUE(info.ok);
        // Without a project there is nothing to take the soil section from, so it is left out, but
        // the log is still written with the rest, down to the signature.
        EXPECT_FALSE(tem(info, "TRECHO DE SOLO"));
        EXPECT_TRUE(tem(info, "Responsável Técnico"));
        fs::remove(esperado);
    }
}

TEST(ComandoMista, DefaultMixedBoreholesAndCoverSettingsFromTheDataFolder) {
    test::TempDir dir;
    mista::FuroMisto fm;
    fm.nome = "SM-77";
    // Saved with no path, so it goes to the default file in the data folder, where the command
    // looks when --mistos is not given. The cover settings below are saved the same way.
    mista::_save_mistos({fm});
    capa::CapaConfig conf;
    conf.empresa = "Empresa da Configuração";
    capa::salvar(conf);
    const fs::path saida = dir / "m.pdf";
    const Resultado r = executar({"mista", "SM-77", "--saida", txt(saida)});
    // Both files are removed before the exit code is asserted. A failed ASSERT leaves the test at
    // once, and files left in the data folder would then be picked up by other tests.
    fs::remove(mista::MISTA_FILE());
    fs::remove(capa::CAPA_FILE());
    ASSERT_EQ(r.codigo, 0) << r.err;
    EXPECT_TRUE(tem(test::read_pdf(saida), "Empresa da Configuração"));

    // A --config file given on the line wins.
    capa::CapaConfig outra;
    outra.empresa = "Outra Empresa";
    const fs::path arq_conf = dir / "capa.json";
    capa::salvar(outra, arq_conf);
    const fs::path arq = mistos(dir);
    ASSERT_EQ(
        executar({"mista", "SM-01", "--mistos", txt(arq), "--config", txt(arq_conf), "--saida", txt(saida)})
            .codigo,
        0);
    EXPECT_TRUE(tem(test::read_pdf(saida), "Outra Empresa"));
}

TEST(ComandoMista, Erros) {
    test::TempDir dir;
    const fs::path arq = mistos(dir);
    // JSON cut off in the middle of an object, so the file exists but cannot be parsed. It must be
    // refused by name, as the missing one is.
    test::write_file(dir / "danificado.json", "[{\"nome\": \"SM-01\",");
    test::write_file(dir / "arquivo", "x");
    const QString m = txt(arq);
    // Exit code 2 covers the command line itself: an unknown borehole, a wrong mode or no name.
    // Exit code 1 covers files and data. A project file may be absent when it is the default one,
    // but not when --projeto names it.
    test::conferir_erros({
        {"furo desconhecido", {"mista", "SM-404", "--mistos", m}, 2, "SM-01, ../SM 02: solto, SM-03"},
        {"modo inválido", {"mista", "SM-01", "--mistos", m, "--modo", "completo"}, 2, "completo"},
        {"sem nome", {"mista", "--mistos", m}, 2, ""},
        {"mistos ausente", {"mista", "SM-01", "--mistos", txt(dir / "nao.json")}, 1, "nao.json"},
        {"mistos danificado",
         {"mista", "SM-01", "--mistos", txt(dir / "danificado.json")},
         1,
         "danificado.json"},
        {"projeto informado ausente",
         {"mista", "SM-01", "--mistos", m, "--projeto", txt(dir / "nao.json")},
         1,
         "projeto"},
        {"configuração informada ausente",
         {"mista", "SM-01", "--mistos", m, "--config", txt(dir / "nao.json")},
         1,
         "nao.json"},
        {"profundidade absurda",
         {"mista", "SM-03", "--mistos", m, "--saida", txt(dir / "x.pdf")},
         1,
         "manobra 1"},
        {"saída impossível",
         {"mista", "SM-01", "--mistos", m, "--saida", txt(dir / "arquivo" / "b.pdf")},
         1,
         "boletim misto"},
    });
    // The run that ends at 25000 m is refused before anything is written, so the output path stays
    // empty.
    EXPECT_FALSE(fs::exists(dir / "x.pdf"));
}

TEST(ComandoMista, InTheHelpAndRunAsAProgram) {
    const Resultado ajuda = executar({"--help"});
    EXPECT_NE(ajuda.out.find("taludex mista NOME [--modo limpo|tecnico]"), std::string::npos);
    EXPECT_NE(ajuda.out.find("--mistos ARQ"), std::string::npos);

    test::TempDir dir;
    const fs::path arq = mistos(dir);
    const fs::path saida = dir / "b.pdf";
    // The same clean log as in the test of both modes, now through executar_programa, so it must
    // again have 2 pages and print the path alone.
    const Resultado r = test::executar_programa({"mista", "SM-01", "--modo", "limpo", "--projeto",
                                                 txt(PROJETO), "--mistos", txt(arq), "--saida", txt(saida)});
    EXPECT_EQ(r.codigo, 0) << r.err;
    EXPECT_EQ(r.out, saida.string() + "\n");
    EXPECT_EQ(test::read_pdf(saida).pages.size(), 2u);
}

// A link to an SPT borehole the work does not have: the log is written, says
// so where the soil section would stand, and the command warns on stderr.
TEST(ComandoMista, BrokenSptLinkIsToldInTheLogAndOnStandardError) {
    test::TempDir dir;
    auto furos = mista::_load_mistos(EXEMPLOS / "furos_mistos.json");
    ASSERT_FALSE(furos.empty());
    furos.resize(1);
    // The project has no SP-099, so the link is broken while the rest of the borehole stays as in
    // the example.
    furos[0].furo_spt_nome = "SP-099";
    const fs::path arq = dir / "mistos.json";
    mista::_save_mistos(furos, arq);
    const fs::path saida = dir / "m.pdf";
    const Resultado r = executar(QStringList{"mista", furos[0].nome, "--projeto", txt(PROJETO), "--mistos",
                                             txt(arq), "--saida", txt(saida)});
    EXPECT_EQ(r.codigo, 0) << r.err;
    EXPECT_NE(r.err.find("Aviso: Furo SPT vinculado SP-099 não encontrado no projeto"), std::string::npos)
        << r.err;
    const auto info = test::read_pdf(saida);
    ASSERT_TRUE(info.ok);
    EXPECT_TRUE(tem(info, "Furo SPT vinculado SP-099 não encontrado no projeto"));

    // The example's own link works and warns of nothing.
    const Resultado ok =
        executar(QStringList{"mista", "SM-01", "--projeto", txt(PROJETO), "--mistos",
                             txt(EXEMPLOS / "furos_mistos.json"), "--saida", txt(dir / "ok.pdf")});
    EXPECT_EQ(ok.codigo, 0) << ok.err;
    // Looks just for the link's warning, so another warning on standard error would not fail this
    // check.
    EXPECT_EQ(ok.err.find("vinculado"), std::string::npos) << ok.err;
}
