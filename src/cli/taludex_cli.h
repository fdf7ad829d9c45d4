#pragma once
// The command line of the taludex binary: the same project files, folders and
// report writers as the window, without any widget or display. Its commands
// are `resumo` and one for each document of the registry
// (reports/taludex_registro.h), which gives their usage lines and options;
// `taludex --help` lists them.
#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>

#include "core/taludex_mista.h"
#include "core/taludex_models.h"
#include "reports/taludex_registro.h"

namespace taludex::cli {

// Exit status of every subcommand.
inline constexpr int SAIDA_OK = 0;
inline constexpr int SAIDA_FALHA = 1;  // project missing or unreadable, output not written
inline constexpr int SAIDA_USO = 2;    // wrong usage, unknown borehole

// Runs the command line; `args` excludes the program name. Messages go to
// `err`, results to `out`, both UTF-8.
int executar(const QStringList& args, std::ostream& out, std::ostream& err);

// The usage text printed by --help and after a usage error.
QString uso();

// --- inside the command line ---------------------------------------------

// A command line read: the command, its plain arguments, options and flags.
struct Pedido {
    QString comando;
    QStringList posicionais;
    std::map<QString, QString> opcoes;
    std::set<QString> flags;
    bool ajuda = false;
};

// The path an option names, when it was given.
std::optional<std::filesystem::path> opcao_caminho(const Pedido& p, const QString& nome);

// On the command line a missing or unreadable project is an error: an empty
// project would silently hide a wrong path.
std::optional<models::Projeto> carregar(const std::filesystem::path& arquivo, std::ostream& err);

// Writes the document `doc` from what the request names: loads what it reads,
// finds the record named on the line, writes one file or, with --todos, the
// document of every borehole. Returns the exit status.
int documento(const registro::Registro& doc, const Pedido& p, std::ostream& out, std::ostream& err);

// The mixed boreholes of the file named (the data folder's by default); a file
// named on the line must be there; an unreadable one is an error, said on
// `err`. Entries left out are reported on `err`.
std::optional<mista::LeituraMistos> carregar_mistos(const std::optional<std::filesystem::path>& dado,
                                                    std::ostream& err);

// taludex ags: the work's boreholes as an AGS4 file.
int ags(const Pedido& p, std::ostream& out, std::ostream& err);
// taludex importar-ags ARQ: the boreholes of an AGS4 file into the project file.
int importar_ags(const Pedido& p, std::ostream& out, std::ostream& err);

// Per borehole, its depth, counts, situation and conformity.
int resumo(const models::Projeto& projeto, bool json, std::ostream& out, std::ostream& err);

// Writes one document: its path on `out` and success, or `falha` with the
// writer's reason on `err` and failure. Every subcommand writes through here.
int gravar_documento(const std::function<std::filesystem::path()>& escrever, const QString& falha,
                     std::ostream& out, std::ostream& err);

// Whether a file named for reading is a regular file; otherwise says why on
// `err`, naming it: "<ausente> não encontrado: <path>" when there is nothing,
// else "Não foi possível ler <o_que> <path> (<reason>)." (a pipe or a device
// is never opened: reading one could wait for ever).
bool conferir_entrada(const std::filesystem::path& arquivo, const QString& o_que, const QString& ausente,
                      std::ostream& err);

// Writes a QString to a stream as UTF-8.
std::ostream& operator<<(std::ostream& os, const QString& s);

}  // namespace taludex::cli
