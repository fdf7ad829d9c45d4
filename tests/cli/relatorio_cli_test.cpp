// taludex relatorio [--projeto ARQ] [--mistos ARQ] [--config ARQ] [--saida ARQ]
#include <gtest/gtest.h>

#include "cli/taludex_cli.h"
#include "core/taludex_capa.h"
#include "core/taludex_config.h"
#include "core/taludex_mista.h"
#include "core/taludex_models.h"
#include "support/cli_support.h"
#include "support/test_support.h"

using namespace taludex;
namespace fs = std::filesystem;

namespace {

using test::executar;
using test::EXEMPLO;
using test::Resultado;

// Looks at one page at a time, so a text split between two pages is not found.
bool tem(const test::PdfInfo& info, const std::string& trecho) {
    for (const auto& pg : info.pages)
        if (pg.all_text.find(trecho) != std::string::npos) return true;
    return false;
}

// The data folder's mixed boreholes and cover settings, put back as they were.
struct DadosDaPasta {
    // Overwrites both stored files, which relatorio reads when the line has no --mistos or
    // --config.
    DadosDaPasta(const std::vector<mista::FuroMisto>& mistos, const QString& empresa_capa) {
        mista::_save_mistos(mistos);
        capa::CapaConfig conf;
        conf.empresa = empresa_capa;
        capa::salvar(conf);
    }
    // Both files are deleted, whatever they held before the constructor ran; earlier contents are
    // not restored. As a destructor it also runs when an ASSERT leaves the test early.
    ~DadosDaPasta() {
        fs::remove(mista::MISTA_FILE());
        fs::remove(capa::CAPA_FILE());
    }
};

// The least a mixed borehole needs for these tests. An empty `spt` means it is linked to no SPT
// borehole, and so to no work.
mista::FuroMisto misto(const QString& nome, const QString& spt) {
    mista::FuroMisto fm;
    fm.nome = nome;
    fm.furo_spt_nome = spt;
    return fm;
}

TEST(ComandoRelatorio, GravaTodasAsPartesNoCaminhoPedido) {
    test::TempDir dir;
    // The object needs a name. An unnamed temporary would be destroyed at the end of this
    // statement, and the files would be gone before the command ran. SM-41 is linked to a borehole
    // of the example; SM-99 is linked to none and must stay out of the report.
    const DadosDaPasta dados({misto("SM-41", "SP-001"), misto("SM-99", "")}, "Capa da Configuração");
    const fs::path saida = dir / "completo.pdf";
    const Resultado r =
        executar({"relatorio", "--projeto", config::path_text(EXEMPLO), "--saida", config::path_text(saida)});
    ASSERT_EQ(r.codigo, 0) << r.err;
    EXPECT_EQ(r.out, saida.string() + "\n");
    // Leaving SM-99 out is normal and gives no warning.
    EXPECT_TRUE(r.err.empty()) << r.err;
    const auto info = test::read_pdf(saida);
    ASSERT_TRUE(info.ok);
    // The cover first, the contents, then the synthetic report, the logs and the mixed log of the work only.
    ASSERT_GE(info.pages.size(), 6u);
    EXPECT_NE(info.pages[0].all_text.find("Capa da Configuração"), std::string::npos)
        << info.pages[0].all_text;
    EXPECT_NE(info.pages[1].all_text.find("Sumário"), std::string::npos);
    EXPECT_NE(info.pages[2].all_text.find("Relatório Sintético de Sondagens"), std::string::npos);
    // The order of the first three pages is fixed by index above; the logs can take any number of
    // pages, so they are searched for in the whole document.
    for (const char* trecho : {"SP-001", "SP-002", "SP-003", "SM-41"})
        EXPECT_TRUE(tem(info, trecho)) << trecho;
    EXPECT_FALSE(tem(info, "SM-99"));
    EXPECT_EQ(info.author, "Geosolo Sondagens e Fundações Ltda.");
}

TEST(ComandoRelatorio, SemSaidaVaiParaAPastaDeRelatorios) {
    // With no --saida the file name is the program's choice, so the helper is told which one to
    // expect and hands back the PDF it read.
    const auto info = test::conferir_saida_padrao({"relatorio", "--projeto", config::path_text(EXEMPLO)},
                                                  "Relatorio_Completo_0007-26.pdf");
    EXPECT_TRUE(tem(info, "SP-003"));
}

TEST(ComandoRelatorio, ProjetoSemSondagensNaoGravaNada) {
    test::conferir_sem_sondagens("relatorio", "Relatorio_Completo_obra.pdf");
}

TEST(ComandoRelatorio, Erros) {
    test::TempDir dir;
    // This one file serves two rows. As the parent in arquivo/r.pdf it makes the output
    // impossible, since a regular file cannot hold another. As both project and output it must
    // give code 2: "x" is no project, so that error shows that the paths are compared before the
    // file is read.
    test::write_file(dir / "arquivo", "x");
    test::conferir_erros({
        {"projeto ausente",
         {"relatorio", "--projeto", config::path_text(dir / "nao.json")},
         1,
         "Arquivo de projeto não encontrado"},
        {"saida impossivel",
         {"relatorio", "--projeto", config::path_text(EXEMPLO), "--saida",
          config::path_text(dir / "arquivo" / "r.pdf")},
         1,
         "Falha ao gerar o relatório completo: "},
        {"saida sobre o projeto",
         {"relatorio", "--projeto", config::path_text(dir / "arquivo"), "--saida",
          config::path_text(dir / "arquivo")},
         2,
         "O arquivo de saída é o mesmo arquivo lido"},
        {"argumento a mais", {"relatorio", "SP-001"}, 2, "Argumento inesperado: SP-001"},
        {"opcao de outro comando",
         {"relatorio", "--modo", "limpo"},
         2,
         "Opção desconhecida para 'relatorio': --modo"},
    });
}

TEST(ComandoRelatorio, ArquivoDeMistosIlegivelNaoGravaNada) {
    test::TempDir dir;
    // The data folder may not exist yet, and the broken file is written straight into it.
    config::ensure_dirs();
    test::write_file(mista::MISTA_FILE(), "{ isto não é json");
    const fs::path saida = dir / "r.pdf";
    const Resultado r =
        executar({"relatorio", "--projeto", config::path_text(EXEMPLO), "--saida", config::path_text(saida)});
    // Removed before the checks, since this test has no fixture to do it and a broken file left
    // here would make later relatorio runs fail.
    fs::remove(mista::MISTA_FILE());
    EXPECT_EQ(r.codigo, 1);
    EXPECT_NE(r.err.find("Não foi possível ler o arquivo de furos mistos"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(saida));
}

TEST(ComandoRelatorio, ConstaNaAjuda) {
    test::conferir_ajuda("relatorio",
                         {"taludex relatorio [--projeto ARQ] [--mistos ARQ] [--config ARQ] [--saida ARQ]"});
}

// A work whose files lie outside the data folder: its mixed boreholes and
// cover settings named on the line, not the data folder's.
TEST(ComandoRelatorio, LeOsFurosMistosEACapaInformados) {
    test::TempDir dir;
    // These are decoys. SM-DA-PASTA is linked to SP-001, which the work does have, so it would
    // appear if the data folder were read; its absence therefore proves that --mistos took its
    // place. The cover works the same way.
    const DadosDaPasta dados({misto("SM-DA-PASTA", "SP-001")}, "Capa da Pasta");
    const fs::path mistos = dir / "mistos.json";
    test::write_file(mistos, mista::mistos_to_json({misto("SM-77", "SP-002")}).dump(2));
    capa::CapaConfig conf;
    conf.empresa = "Capa Informada";
    // With a second argument salvar writes to that path and returns it, leaving the stored cover
    // of the data folder as the line above set it.
    const fs::path arq_capa = capa::salvar(conf, dir / "capa.json");
    const fs::path saida = dir / "r.pdf";
    const Resultado r =
        executar({"relatorio", "--projeto", config::path_text(EXEMPLO), "--mistos", config::path_text(mistos),
                  "--config", config::path_text(arq_capa), "--saida", config::path_text(saida)});
    ASSERT_EQ(r.codigo, 0) << r.err;
    const auto info = test::read_pdf(saida);
    ASSERT_TRUE(info.ok);
    EXPECT_NE(info.pages[0].all_text.find("Capa Informada"), std::string::npos) << info.pages[0].all_text;
    EXPECT_TRUE(tem(info, "SM-77"));
    EXPECT_FALSE(tem(info, "SM-DA-PASTA"));
    EXPECT_FALSE(tem(info, "Capa da Pasta"));
}

// A mixed borehole whose SPT borehole the work no longer has is in the report
// all the same, and the command says so.
TEST(ComandoRelatorio, FuroMistoDeVinculoQuebradoEntraEAvisa) {
    test::TempDir dir;
    const fs::path mistos = dir / "mistos.json";
    test::write_file(mistos,
                     mista::mistos_to_json({misto("SM-77", "SP-002"), misto("SM-78", "SP-404")}).dump(2));
    const fs::path saida = dir / "r.pdf";
    const Resultado r = executar({"relatorio", "--projeto", config::path_text(EXEMPLO), "--mistos",
                                  config::path_text(mistos), "--saida", config::path_text(saida)});
    ASSERT_EQ(r.codigo, 0) << r.err;
    // Compared whole, not searched: there must be one warning, for SM-78, and none for SM-77. The
    // exit code stays 0.
    EXPECT_EQ(r.err, "Aviso: SM-78: Furo SPT vinculado SP-404 não encontrado no projeto\n");
    const auto info = test::read_pdf(saida);
    ASSERT_TRUE(info.ok);
    EXPECT_TRUE(tem(info, "SM-77"));
    EXPECT_TRUE(tem(info, "Furo SPT vinculado SP-404 não encontrado no projeto"));
}

TEST(ComandoRelatorio, FurosMistosOuCapaInformadosQueNaoSeLeem) {
    test::TempDir dir;
    test::write_file(dir / "quebrado.json", "{ isto não é json");
    const QString proj = config::path_text(EXEMPLO), saida = config::path_text(dir / "r.pdf");
    // Builds a line with one option under test and everything else good. Every row made this way
    // writes to r.pdf, so the single check at the end covers them all.
    const auto com = [&](const char* opcao, const fs::path& arq) {
        return QStringList{"relatorio", "--projeto", proj, opcao, config::path_text(arq), "--saida", saida};
    };
    test::conferir_erros({
        {"mistos ausente", com("--mistos", dir / "nao.json"), 1, "Arquivo de furos mistos não encontrado"},
        {"mistos ilegivel", com("--mistos", dir / "quebrado.json"), 1,
         "Não foi possível ler o arquivo de furos mistos"},
        {"capa ausente", com("--config", dir / "nao.json"), 1,
         "Arquivo de configuração da capa não encontrado"},
        {"capa ilegivel", com("--config", dir / "quebrado.json"), 1,
         "Não foi possível ler a configuração da capa"},
        {"saida sobre os mistos",
         {"relatorio", "--projeto", proj, "--mistos", config::path_text(dir / "quebrado.json"), "--saida",
          config::path_text(dir / "quebrado.json")},
         2,
         "O arquivo de saída é o mesmo arquivo lido"},
    });
    // The last row has its own output, the broken file itself. It expects code 2 and not a reading
    // error, so there too the paths are compared before the contents.
    EXPECT_FALSE(fs::exists(dir / "r.pdf"));
}

TEST(ComandoBoletimTodos, GravaOBoletimDeCadaFuroNaPastaPedida) {
    test::TempDir dir;
    const fs::path pasta = dir / "boletins" / "obra";  // made when missing
    const Resultado r = executar(
        {"boletim", "--todos", "--projeto", config::path_text(EXEMPLO), "--pasta", config::path_text(pasta)});
    ASSERT_EQ(r.codigo, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    // Built in borehole order and compared whole, so the output must list one path per line, in
    // the project's order, with nothing else.
    std::string esperado;
    for (const char* f : {"SP-001", "SP-002", "SP-003"}) {
        const fs::path arq = pasta / (std::string("Boletim_") + f + "_0007-26.pdf");
        esperado += arq.string() + "\n";
        const auto info = test::read_pdf(arq);
        ASSERT_TRUE(info.ok) << arq;
        EXPECT_TRUE(tem(info, f));
    }
    EXPECT_EQ(r.out, esperado);
}

TEST(ComandoBoletimTodos, UmBoletimNaoGravadoNaoImpedeOsOutros) {
    test::TempDir dir;
    // A folder where SP-002's log would go: that one file cannot be written.
    fs::create_directories(dir / "Boletim_SP-002_0007-26.pdf");
    const Resultado r = executar({"boletim", "--todos", "--projeto", config::path_text(EXEMPLO), "--pasta",
                                  config::path_text(dir.path())});
    // One failed log is enough for code 1, although the others are written and their paths
    // printed. The output goes from SP-001 to SP-003, so the run carries on after the failure.
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.out, (dir / "Boletim_SP-001_0007-26.pdf").string() + "\n" +
                         (dir / "Boletim_SP-003_0007-26.pdf").string() + "\n");
    EXPECT_NE(r.err.find("Falha ao gerar o boletim de SP-002: "), std::string::npos) << r.err;
    EXPECT_TRUE(test::read_pdf(dir / "Boletim_SP-001_0007-26.pdf").ok);
    EXPECT_TRUE(test::read_pdf(dir / "Boletim_SP-003_0007-26.pdf").ok);
}

TEST(ComandoBoletimTodos, SemPastaVaiParaAPastaDeRelatorios) {
    const Resultado r = executar({"boletim", "--todos", "--projeto", config::path_text(EXEMPLO)});
    ASSERT_EQ(r.codigo, 0) << r.err;
    const fs::path primeiro = config::REPORTS_DIR() / "Boletim_SP-001_0007-26.pdf";
    // Only the first line is compared here; the loop below looks for the three files on disk.
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), primeiro.string());
    for (const char* f : {"SP-001", "SP-002", "SP-003"}) {
        const fs::path arq = config::REPORTS_DIR() / (std::string("Boletim_") + f + "_0007-26.pdf");
        EXPECT_TRUE(fs::is_regular_file(arq)) << arq;
        // The reports folder is shared and outlives the test, so a log left in it could satisfy a
        // later run that wrote nothing.
        fs::remove(arq);
    }
}

TEST(ComandoBoletimTodos, ErrosDeUsoEProjetoVazio) {
    test::TempDir dir;
    // A default project has no boreholes, so it is a valid file with nothing to print: code 1, as
    // a failure of the data and not of the usage.
    const fs::path vazio = models::salvar_projeto({}, dir / "vazio.json");
    // The rows with code 2 name no project and give bare relative paths such as x.pdf and d. They
    // are refused while the options are checked, before anything is written to the working folder.
    test::conferir_erros({
        {"sem sondagens",
         {"boletim", "--todos", "--projeto", config::path_text(vazio)},
         1,
         "O projeto não tem sondagens"},
        {"furo e todos", {"boletim", "SP-001", "--todos"}, 2, "Argumento inesperado: SP-001"},
        {"todos com saida",
         {"boletim", "--todos", "--saida", "x.pdf"},
         2,
         "use --pasta DIR em vez de --saida"},
        {"pasta sem todos", {"boletim", "SP-001", "--pasta", "d"}, 2, "A opção --pasta só vale com --todos."},
    });
    const Resultado ajuda = executar({"--help"});
    EXPECT_NE(ajuda.out.find("taludex boletim --todos [--projeto ARQ] [--pasta DIR]"), std::string::npos);
}

}  // namespace
