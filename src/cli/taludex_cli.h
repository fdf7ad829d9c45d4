#pragma once
// The command line of the taludex binary: the same project files, folders and
// report writers as the window, without any widget or display.
//
//   taludex --version | --help
//   taludex resumo  [--projeto ARQ] [--json]
//   taludex boletim FURO [--projeto ARQ] [--saida ARQ]
//   taludex boletim --todos [--projeto ARQ] [--pasta DIR]
//   taludex medicao [--projeto ARQ] [--saida ARQ]
//   taludex sintetico [--projeto ARQ] [--saida ARQ]
//   taludex relatorio [--projeto ARQ] [--saida ARQ]
//   taludex capa [--config ARQ] [--saida ARQ]
//   taludex laudo FURO [--projeto ARQ] [--saida ARQ]
//   taludex mista NOME [--modo limpo|tecnico] [--projeto ARQ] [--mistos ARQ] [--config ARQ] [--saida ARQ]
#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>

#include "core/taludex_mista.h"
#include "core/taludex_models.h"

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

// The subcommands, each given what the shared part has already parsed and
// loaded. They return the exit status.
int resumo(const models::Projeto& projeto, bool json, std::ostream& out, std::ostream& err);
int boletim(const models::Projeto& projeto, const models::Furo& furo,
            const std::optional<std::filesystem::path>& saida, std::ostream& out, std::ostream& err);
int medicao(const models::Projeto& projeto, const std::optional<std::filesystem::path>& saida,
            std::ostream& out, std::ostream& err);
// A project without boreholes is an error: nothing is written.
int sintetico(const models::Projeto& projeto, const std::optional<std::filesystem::path>& saida,
              std::ostream& out, std::ostream& err);
// Every borehole's log under its usual name in `pasta` (default: the reports
// folder), one path a line. A log that cannot be written is reported and the
// others are still written; the status is then a failure. A project without
// boreholes writes nothing.
int boletim_todos(const models::Projeto& projeto, const std::optional<std::filesystem::path>& pasta,
                  std::ostream& out, std::ostream& err);
// The complete report (cover and mixed boreholes from the data folder). A
// project without boreholes, or an unreadable mixed-borehole file, is an
// error: nothing is written.
int relatorio(const models::Projeto& projeto, const std::optional<std::filesystem::path>& saida,
              std::ostream& out, std::ostream& err);
// `arquivo_config` names a settings file that must exist and be readable; without it
// the data folder's settings are read as the window reads them.
int capa(const std::optional<std::filesystem::path>& arquivo_config,
         const std::optional<std::filesystem::path>& saida, std::ostream& out, std::ostream& err);
int laudo(const models::Projeto& projeto, const models::Furo& furo,
          const std::optional<std::filesystem::path>& saida, std::ostream& out, std::ostream& err);

// The mixed-borehole log. Options not given take the data folder's files; a
// missing default project means no SPT part, while a file named on the line
// must be there and readable.
struct PedidoMista {
    QString nome;
    QString modo;  // "limpo" or "tecnico"
    std::optional<std::filesystem::path> projeto, mistos, config, saida;
};
int mista(const PedidoMista& pedido, std::ostream& out, std::ostream& err);

// The mixed boreholes of `arquivo`; nothing, with the reason on `err`, when
// the file cannot be read. Entries skipped inside it are reported on `err`.
std::optional<mista::LeituraMistos> ler_mistos(const std::filesystem::path& arquivo, std::ostream& err);

// Writes one document: its path on `out` and success, or `falha` with the
// writer's reason on `err` and failure. Every subcommand writes through here.
int gravar_documento(const std::function<std::filesystem::path()>& escrever, const QString& falha,
                     std::ostream& out, std::ostream& err);

// Writes a QString to a stream as UTF-8.
std::ostream& operator<<(std::ostream& os, const QString& s);

}  // namespace taludex::cli
