#pragma once
// The documents the program writes, each registered once. The command line
// takes from here its commands, their usage lines and options, and the window
// its buttons. A new document is its class and one entry in the list of
// documentos() in taludex_registro.cpp, for instance:
//
//   {.comando = "sintetico",
//    .ajuda = {"grava o relatório sintético da obra"},
//    .le = PROJETO,
//    .falha = "Falha ao gerar o relatório sintético:",
//    .criar = [](const Dados& d) { return fazer<sintetico::RelatorioSintetico>(*d.projeto); },
//    .recusa = sem_sondagens("o relatório sintético"),
//    .botoes = {{Lugar::Sondagens, "📑 Relatório Sintético"}},
//    .feito = feito("Relatório sintético gerado")},
//
// The command line then takes `taludex sintetico [--projeto ARQ] [--saida ARQ]`
// (the options follow from `le`), and the boreholes page shows the button: a
// page shows the buttons of its Lugar with ui::botoes_documentos.
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/taludex_capa.h"
#include "core/taludex_mista.h"
#include "core/taludex_models.h"
#include "reports/taludex_documento.h"

namespace taludex::registro {

// What a document reads (flags, combined with |). The command line loads it
// from the files named by --projeto, --mistos and --config, or from the data
// folder, and finds the record named on the line; the window hands in what it
// holds.
enum Le : unsigned {
    PROJETO = 1u << 0,            // the project
    PROJETO_SE_HOUVER = 1u << 1,  // the project, when there is one (a file named on the line must be)
    FURO = 1u << 2,               // one borehole of the project, named on the line (FURO)
    MISTOS = 1u << 3,             // the mixed boreholes
    MISTO = 1u << 4,              // one mixed borehole, named on the line (NOME)
    CAPA = 1u << 5,               // the cover settings
    // A section of the project named on the line (NOME), which may be left
    // out when the document's options say what to draw instead.
    SECAO = 1u << 6,
};

// What a document is drawn from: what its entry reads; the rest is null.
struct Dados {
    const models::Projeto* projeto = nullptr;  // null when PROJETO_SE_HOUVER found none
    const models::Furo* furo = nullptr;
    const std::vector<mista::FuroMisto>* mistos = nullptr;
    const mista::FuroMisto* misto = nullptr;
    const capa::CapaConfig* capa = nullptr;
    std::map<QString, QString> opcoes = {};  // each option of the entry, given or by default
    // Told of each step of a long document, as relatorio::Fontes says.
    std::function<void(int feitas, int total, const QString& etapa)> progresso = {};
    const models::Secao* secao = nullptr;  // null when SECAO was not named
};

// An option of the document's own, taking one of a few values.
struct Opcao {
    QString nome;         // "--modo"
    QString valor;        // its value's name in the list of options: "MODO"
    QStringList valores;  // the values it takes
    QString padrao;       // the value when the option is not given (empty: none)
    QString ajuda;        // its line in the list of options
    QString rotulo;       // names a wrong value: "Modo inválido: 'x'. Use limpo ou tecnico."
    // An option with no list of values takes any value this accepts (all
    // when unset); "<rotulo> inválido: 'x'." otherwise.
    std::function<bool(const QString&)> aceita = {};
};

// Why the document cannot be written from what it was given.
struct Recusa {
    QString linha;  // the command line's message (exit status 1)
    QString aviso;  // the window's notice
    bool erro = true;
    bool uso = false;  // on the command line a usage error (exit status 2, with the usage)
};

// Where the window offers the document and how its button looks.
enum class Lugar { BarraSuperior, Sondagens, Fotos, Mista, Estacas, Croqui, Perfil };
enum class Estilo { Principal, Discreto, Pequeno };
struct Botao {
    Lugar lugar;
    QString rotulo;
    Estilo estilo = Estilo::Pequeno;
    QString dica = {};                       // its tooltip
    std::map<QString, QString> opcoes = {};  // the values it gives the document's options
};

// What the window says once the file is written: its status line and the
// notice shown with the file's full path.
struct Feito {
    QString status, aviso;
};

// The document of every borehole at once: `--todos [--pasta DIR]`.
struct Todos {
    QStringList ajuda;      // what the command does, for the usage text
    QString sem_sondagens;  // said for a project without boreholes
};

struct Registro {
    QString comando;                 // the command's name, "boletim"
    QStringList ajuda;               // what the command does, for the usage text
    unsigned le = PROJETO;           // Le flags
    std::vector<Opcao> opcoes = {};  // options of its own
    QString falha;                   // starts the message of a failed writing
    std::function<std::unique_ptr<documento::Documento>(const Dados&)> criar;
    // Nothing when the document can be written.
    std::function<std::optional<Recusa>(const Dados&)> recusa = {};
    std::vector<Botao> botoes = {};
    // What the window says of the file written.
    std::function<Feito(const Dados&, const QString& arquivo, const QString& caminho)> feito = {};
    QString progresso = {};  // the title of the window's progress bar, for a long document
    std::optional<Todos> todos = {};
    // With --json the command prints this in place of writing the document.
    std::function<std::string(const Dados&)> json = {};
    // What the user should know of a document that is written all the same
    // (on standard error for the command line, in the window's notice).
    std::function<QStringList(const Dados&)> avisos = {};
};

// The options of the pile estimate ("--tipo", "--diametro" or "--area" and
// "--perimetro") for a work's stored settings; the overrides and the deepest
// tip come from the project the document reads.
std::map<QString, QString> opcoes_estacas(const models::ConfigEstacas& c);

// Every document, in the order of the usage text.
const std::vector<Registro>& documentos();
// The document of the command `comando`; null when none.
const Registro* achar(const QString& comando);

// --- for the entries -----------------------------------------------------

template <class D, class... A>
std::unique_ptr<documento::Documento> fazer(A&&... a) {
    return std::make_unique<D>(std::forward<A>(a)...);
}
// "<o_que> — <file name>" on the status line, "<o_que>." in the notice.
Feito feito_padrao(const QString& o_que, const QString& arquivo);
std::function<Feito(const Dados&, const QString&, const QString&)> feito(const QString& o_que);
// Refuses a project without boreholes, naming `documento` ("o relatório sintético").
std::function<std::optional<Recusa>(const Dados&)> sem_sondagens(const QString& documento);

}  // namespace taludex::registro
