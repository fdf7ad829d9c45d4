#pragma once
// The command line run in process or as the program, with what it prints kept
// for the checks, and the checks every document command shares.
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "cli/taludex_cli.h"
#include "core/taludex_config.h"
#include "core/taludex_models.h"
#include "support/test_support.h"

namespace taludex::test {

// The example work the command tests read.
inline const std::filesystem::path EXEMPLO = std::filesystem::path(TALUDEX_EXAMPLES) / "obra-exemplo.json";

struct Resultado {
    int codigo;
    std::string out, err;
};

inline Resultado executar(const QStringList& args) {
    std::ostringstream out, err;
    const int codigo = cli::executar(args, out, err);
    return {codigo, out.str(), err.str()};
}

// The program itself, as a shell runs it (-1 when it crashed or did not end
// within `segundos`).
inline Resultado executar_programa(const QStringList& args,
                                   const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                                   int segundos = 60) {
    QProcess proc;
    proc.setProcessEnvironment(env);
    proc.start(QStringLiteral(TALUDEX_BINARY), args);
    if (!proc.waitForFinished(segundos * 1000)) {
        proc.kill();
        proc.waitForFinished();
        return {-1, "", "o programa não terminou em " + std::to_string(segundos) + " s"};
    }
    const int codigo = proc.exitStatus() == QProcess::NormalExit ? proc.exitCode() : -1;
    return {codigo, proc.readAllStandardOutput().toStdString(), proc.readAllStandardError().toStdString()};
}

// A command that fails: its exit code, nothing on standard output and a
// message on standard error holding `trecho` (or starting with it).
struct CasoDeErro {
    const char* nome;
    QStringList args;
    int codigo;
    std::string trecho;
};
enum class Trecho { Contido, NoInicio };

inline void conferir_erros(const std::vector<CasoDeErro>& casos, Trecho onde = Trecho::Contido) {
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const Resultado r = executar(c.args);
        EXPECT_EQ(r.codigo, c.codigo);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_FALSE(r.err.empty());
        if (onde == Trecho::NoInicio)
            EXPECT_EQ(r.err.rfind(c.trecho, 0), 0u) << r.err;
        else
            EXPECT_NE(r.err.find(c.trecho), std::string::npos) << r.err;
    }
}

// Without --saida the document goes to the reports folder under `nome` and
// its path is printed; hands back what the file holds, then removes it.
inline PdfInfo conferir_saida_padrao(const QStringList& args, const std::string& nome) {
    const Resultado r = executar(args);
    EXPECT_EQ(r.codigo, 0) << r.err;
    const std::filesystem::path esperado = config::REPORTS_DIR() / nome;
    EXPECT_EQ(r.out, esperado.string() + "\n");
    EXPECT_TRUE(std::filesystem::is_regular_file(esperado)) << esperado;
    PdfInfo info = read_pdf(esperado);
    std::filesystem::remove(esperado);
    return info;
}

// "<comando> --help" prints the whole help, and it holds every one of `trechos`.
inline void conferir_ajuda(const QString& comando, std::initializer_list<const char*> trechos) {
    const Resultado r = executar({comando, QStringLiteral("--help")});
    EXPECT_EQ(r.codigo, 0);
    for (const char* t : trechos) EXPECT_NE(r.out.find(t), std::string::npos) << t << "\n" << r.out;
    EXPECT_EQ(r.out, executar({QStringLiteral("--help")}).out);
}

// A report of the whole work over a project without boreholes: exit 1 with
// the reason, nothing written, with or without --saida.
inline void conferir_sem_sondagens(const QString& comando, const std::string& nome_padrao) {
    TempDir dir;
    const std::filesystem::path proj = models::salvar_projeto({}, dir / "vazio.json");
    const std::filesystem::path saida = dir / "s.pdf";
    for (const bool com_saida : {true, false}) {
        SCOPED_TRACE(com_saida);
        QStringList args{comando, QStringLiteral("--projeto"), config::path_text(proj)};
        if (com_saida) args << QStringLiteral("--saida") << config::path_text(saida);
        const Resultado r = executar(args);
        EXPECT_EQ(r.codigo, 1);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_NE(r.err.find("O projeto não tem sondagens"), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(saida));
        EXPECT_FALSE(std::filesystem::exists(config::REPORTS_DIR() / nome_padrao));
    }
}

}  // namespace taludex::test
