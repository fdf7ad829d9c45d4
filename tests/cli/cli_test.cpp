// The command line contract shared by every subcommand: usage, version, help,
// project loading and exit codes, in process and through the real binary.
#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

#include <sstream>

#include "cli/taludex_cli.h"
#include "core/taludex_config.h"
#include "core/taludex_models.h"
#include "support/cli_support.h"
#include "support/test_support.h"

using namespace taludex;
namespace fs = std::filesystem;

namespace {

using test::executar;
using test::Resultado;

// Checks the rules the subcommands share: 0 for success, 1 when a file is missing or unreadable, 2
// for wrong usage, with errors on standard error and standard output left empty. The Cli tests
// call the commands through executar; the Binario tests start the program itself with an
// environment of its own. The document test walks registro::documentos(), so a newly registered
// document is tested without being added here, while the usage and project error cases are tables
// of arguments and expected messages. uso() gives the text that help and usage errors are compared
// with.
std::string uso() {
    return cli::uso().toStdString();
}

// A project file with one borehole named SP-001.
fs::path projeto_simples(const test::TempDir& dir) {
    models::Projeto p;
    // A default borehole record reads as SP-001, so no number has to be set.
    p.furos.push_back({});
    return models::salvar_projeto(p, dir / "projeto.json");
}

}  // namespace

TEST(Cli, VersionAndHelp) {
    auto r = executar({"--version"});
    EXPECT_EQ(r.codigo, 0);
    EXPECT_EQ(r.out, "Taludex v1.0.1\n");
    EXPECT_TRUE(r.err.empty());

    // --help after a subcommand prints the same general text; there is no help per command.
    for (const QStringList& args : {QStringList{"--help"}, QStringList{"resumo", "--help"}}) {
        r = executar(args);
        EXPECT_EQ(r.codigo, 0);
        EXPECT_EQ(r.out, uso());
        EXPECT_TRUE(r.err.empty());
    }
    for (const char* trecho : {"resumo", "boletim FURO", "medicao", "--projeto ARQ", "--saida ARQ", "--json"})
        EXPECT_NE(uso().find(trecho), std::string::npos) << trecho;
}

// Each document's command takes the options of what its document reads, and
// refuses the others: a file it names must be there.
TEST(Cli, EveryDocumentTakesTheOptionsOfWhatItReads) {
    test::TempDir dir;
    const QString nao = config::path_text(dir / "nao.json");
    // le is a mask of registro flags: a document that has one of these bits must accept opcao, and
    // must report ausente when the named file is not there.
    struct Fonte {
        unsigned le;
        const char* opcao;
        const char* ausente;
    };
    // The loop below refers to entries 1 and 2 by position, so keep the order. A row may join two
    // flags, such as MISTOS and MISTO, because either one makes the document take the option.
    const Fonte fontes[] = {
        {registro::CAPA, "--config", "Arquivo de configuração da capa não encontrado: "},
        {registro::MISTOS | registro::MISTO, "--mistos", "Arquivo de furos mistos não encontrado: "},
        {registro::PROJETO | registro::PROJETO_SE_HOUVER, "--projeto", "Arquivo de projeto não encontrado: "},
    };
    // With an empty registry the loop would check nothing and still pass.
    ASSERT_FALSE(registro::documentos().empty());
    for (const registro::Registro& doc : registro::documentos()) {
        EXPECT_NE(uso().find("taludex " + doc.comando.toStdString() + " "), std::string::npos)
            << doc.comando.toStdString();
        for (const Fonte& f : fontes) {
            SCOPED_TRACE(doc.comando.toStdString() + " " + f.opcao);
            // The other files it reads are there.
            QStringList args{doc.comando};
            // Positional arguments come first, because a missing borehole name is an error of its
            // own that would hide the one under test.
            if (doc.le & registro::FURO) args << "SP-001";
            if (doc.le & registro::MISTO) args << "SM-01";
            if (doc.le & registro::SECAO)
                args << "--furos"
                     << "SP-001,SP-002";
            // Supplies the example project unless --projeto is the option being tested: giving it
            // twice would end in the repeated option error. Without it, a missing default project
            // could be reported in place of the file named here.
            if (f.le != fontes[2].le && (doc.le & fontes[2].le))
                args << "--projeto" << config::path_text(test::EXEMPLO);
            if (f.le != fontes[1].le && (doc.le & fontes[1].le))
                args << "--mistos" << config::path_text(test::EXEMPLO.parent_path() / "furos_mistos.json");
            const Resultado r = executar(args + QStringList{f.opcao, nao});
            // For capa, --config with a missing file is accepted as an option and fails with 1,
            // while --mistos is refused with 2 before the file matters.
            if (doc.le & f.le) {
                EXPECT_EQ(r.codigo, 1);
                EXPECT_NE(r.err.find(std::string(f.ausente) + nao.toStdString()), std::string::npos) << r.err;
            } else {
                EXPECT_EQ(r.codigo, 2);
                // rfind with position 0 can match at the start alone, so this asks that the error
                // begin with the message.
                EXPECT_EQ(
                    r.err.rfind("Opção desconhecida para '" + doc.comando.toStdString() + "': " + f.opcao, 0),
                    0u)
                    << r.err;
            }
        }
    }
}

TEST(Cli, WrongUsageExitsTwoWithMessageAndUsageOnStandardError) {
    test::TempDir dir;
    // A project that loads, so the repeated option is the one thing wrong in the case that uses
    // it.
    const QString proj = config::path_text(projeto_simples(dir));
    struct Caso {
        QStringList args;
        const char* mensagem;
    };
    // "--projeto --json" shows that a following option is not swallowed as the value, and
    // "--version resumo" that --version is not accepted in front of a command.
    const Caso casos[] = {
        {{}, "Nenhum comando informado."},
        {{"abrir"}, "Comando desconhecido: abrir"},
        {{"--versao"}, "Opção desconhecida: --versao"},
        {{"resumo", "--xml"}, "Opção desconhecida para 'resumo': --xml"},
        {{"medicao", "--json"}, "Opção desconhecida para 'medicao': --json"},
        {{"resumo", "--projeto"}, "A opção --projeto precisa de um valor."},
        {{"resumo", "--projeto", "--json"}, "A opção --projeto precisa de um valor."},
        {{"resumo", "--projeto", proj, "--projeto", proj}, "Opção repetida: --projeto"},
        {{"resumo", "SP-001"}, "Argumento inesperado: SP-001"},
        {{"boletim"}, "Informe o nome do furo (ex.: SP-001)."},
        {{"boletim", "SP-001", "SP-002"}, "Argumento inesperado: SP-002"},
        {{"--version", "resumo"}, "Opção desconhecida: --version"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const auto r = executar(c.args);
        EXPECT_EQ(r.codigo, 2);
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(r.err.rfind(c.mensagem, 0), 0u) << r.err;
        // The complete usage text has to follow the message, not just its heading.
        EXPECT_NE(r.err.find(uso()), std::string::npos);
    }
}

TEST(Cli, AMissingOrUnreadableProjectIsAnError) {
    test::TempDir dir;
    test::write_file(dir / "quebrado.json", "{ isto não é json");
    test::write_file(dir / "lista.json", "[1, 2]");
    struct Caso {
        fs::path arquivo;
        const char* mensagem;
    };
    // The last entry is a folder: it exists, so the message is the one for unreadable projects and
    // not the one for missing files.
    const Caso casos[] = {
        {dir / "nao-existe.json", "Arquivo de projeto não encontrado: "},
        {dir / "quebrado.json", "Não foi possível ler o projeto"},
        {dir / "lista.json", "Não foi possível ler o projeto"},
        {dir.path(), "Não foi possível ler o projeto"},
    };
    // Both commands run on the four paths, eight runs in all, to show that loading fails alike
    // whichever command asks.
    for (const auto& c : casos)
        for (const char* cmd : {"resumo", "medicao"}) {
            SCOPED_TRACE(c.arquivo.string() + " " + cmd);
            const auto r = executar({cmd, "--projeto", config::path_text(c.arquivo)});
            EXPECT_EQ(r.codigo, 1);
            EXPECT_TRUE(r.out.empty());
            EXPECT_EQ(r.err.rfind(c.mensagem, 0), 0u) << r.err;
            EXPECT_NE(r.err.find(c.arquivo.string()), std::string::npos);
        }
}

TEST(Cli, AnUnknownBoreholeNamesTheOnesThereAre) {
    test::TempDir dir;
    models::Projeto p;
    p.furos.resize(2);
    // The first borehole keeps its default number and reads SP-001; "2" is padded to three digits
    // and reads SP-002. SP-009, asked for below, matches neither.
    p.furos[1].numero = "2";
    models::salvar_projeto(p, dir / "p.json");
    models::salvar_projeto({}, dir / "vazio.json");

    auto r = executar({"boletim", "SP-009", "--projeto", config::path_text(dir / "p.json")});
    EXPECT_EQ(r.codigo, 2);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find("SP-009"), std::string::npos);
    EXPECT_NE(r.err.find("SP-001, SP-002"), std::string::npos) << r.err;

    // With no names to offer, the error says the project is empty instead of printing a blank
    // list.
    r = executar({"boletim", "SP-001", "--projeto", config::path_text(dir / "vazio.json")});
    EXPECT_EQ(r.codigo, 2);
    EXPECT_NE(r.err.find("O projeto não tem sondagens."), std::string::npos) << r.err;
}

// The real binary: no display, data folder from the environment as the window.
class Binario : public ::testing::Test {
protected:
    // Qt keeps references to argc and argv for as long as the application object lives, hence the
    // statics. The object is created once, since Qt allows a single instance, and stays until the
    // process ends.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char nome[] = "cli_test";
        static char* argv[] = {nome, nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    }

    // Both home variables point into the temporary folder, so the program cannot touch the user's
    // own data. The display variables are removed to prove the commands need no screen, and
    // QT_QPA_PLATFORM so that a platform preset on the test machine cannot hide such a need.
    Resultado rodar(const QStringList& args) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LOCALAPPDATA", config::path_text(dir.path() / "AppData"));
        env.insert("HOME", config::path_text(dir.path()));
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.remove("QT_QPA_PLATFORM");
        return test::executar_programa(args, env);
    }
    // Must follow the LOCALAPPDATA value set in rodar(), or the tests would save projects where
    // the program does not look.
    fs::path dados() const { return dir.path() / "AppData" / "Taludex" / "dados"; }

    // Google Test builds a new fixture object for each test, so the data folder starts empty every
    // time.
    test::TempDir dir;
};

TEST_F(Binario, VersionWithoutDisplay) {
    const auto r = rodar({"--version"});
    EXPECT_EQ(r.codigo, 0);
    EXPECT_EQ(r.out, "Taludex v1.0.1\n");
}

TEST_F(Binario, ReadsTheProjectOfTheDataFolderByDefault) {
    auto r = rodar({"resumo"});
    EXPECT_EQ(r.codigo, 1);
    // The first run is meant to fail: the path in its error shows where the program looks by
    // default, and the project is then saved at that very place.
    EXPECT_NE(r.err.find((dados() / "projeto.json").string()), std::string::npos) << r.err;

    models::Projeto p;
    p.furos.resize(1);
    models::salvar_projeto(p, dados() / "projeto.json");
    r = rodar({"resumo", "--json"});
    EXPECT_EQ(r.codigo, 0) << r.err;
    EXPECT_EQ(r.out.rfind("[", 0), 0u);
    EXPECT_NE(r.out.find("\"SP-001\""), std::string::npos);
}

TEST_F(Binario, UsageErrorExitsTwo) {
    const auto r = rodar({"resumo", "--nada"});
    EXPECT_EQ(r.codigo, 2);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find("Uso:"), std::string::npos);
}

// Each document command, run as the program, writes where it was told and
// prints that path alone.
TEST_F(Binario, EachDocumentCommandPrintsThePathItWrote) {
    const QString exemplo = config::path_text(test::EXEMPLO);
    // The first argument also names the output PDF, so keep it unique among the rows. The capa row
    // names no settings and its data folder is empty, so the expected title is the default one.
    const struct {
        QStringList args;
        const char* trecho;  // on the first page
    } casos[] = {
        {{"boletim", "SP-003", "--projeto", exemplo}, "SP-003"},
        {{"medicao", "--projeto", exemplo}, "Dados para Pagamento"},
        {{"sintetico", "--projeto", exemplo}, "Relatório Sintético de Sondagens"},
        {{"relatorio", "--projeto", exemplo}, "RELATÓRIO DE SONDAGEM"},
        {{"capa"}, "RELATÓRIO DE SONDAGEM"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const fs::path saida = dir / (c.args[0].toStdString() + ".pdf");
        const auto r = rodar(c.args + QStringList{"--saida", config::path_text(saida)});
        EXPECT_EQ(r.codigo, 0) << r.err;
        EXPECT_EQ(r.out, saida.string() + "\n");
        const auto info = test::read_pdf(saida);
        // Ends the test on an unreadable PDF, before the first page is indexed.
        ASSERT_TRUE(info.ok);
        EXPECT_NE(info.pages[0].all_text.find(c.trecho), std::string::npos) << info.pages[0].all_text;
    }
}
