#pragma once
// Reading and writing the program's own files without ever losing one.
#include <QString>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

namespace taludex::io {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

// A file could not be written; what() is a Portuguese message for the user.
struct ErroGravacao : std::runtime_error {
    using std::runtime_error::runtime_error;
    ErroGravacao(const std::string& mensagem, std::string motivo_)
        : std::runtime_error(mensagem), motivo(std::move(motivo_)) {}
    std::string motivo;  // the system's own reason, when known
};

// A stored file of the program was there but could not be read; what() names
// the file and the reason, and says where a copy of it was kept.
struct ErroLeitura : std::runtime_error {
    using std::runtime_error::runtime_error;
    ErroLeitura(const std::string& mensagem, std::optional<fs::path> copia_)
        : std::runtime_error(mensagem), copia(std::move(copia_)) {}
    std::optional<fs::path> copia;  // the copy kept aside, when one was made
};

// Far more than any of our files holds: a bigger input is not read.
inline constexpr std::uintmax_t MAX_BYTES_LEITURA = 64ull * 1024 * 1024;

// The one test every reader makes before it opens a path: nothing when `p`
// is a regular file (links followed), else the reason in the user's words
// ("não é um arquivo comum: é um canal (pipe)"). A pipe, a device or a socket
// is never opened: reading one could wait for ever.
std::optional<QString> nao_comum(const fs::path& p);

// The whole file, or nothing when it is missing, is not a regular file (see
// nao_comum), cannot be read, or holds more than MAX_BYTES_LEITURA bytes;
// `motivo`, when given, then receives the reason.
std::optional<std::string> ler_arquivo(const fs::path& p, QString* motivo = nullptr);

// The system's reason for a failed file operation, in Portuguese.
QString motivo(const std::error_code& ec);

// Deeper than any of our records nest (a project is five levels deep): a text
// nested further is taken as unreadable before the parser builds it.
inline constexpr int PROFUNDIDADE_MAXIMA = 64;

// Parses JSON text; nothing when it is not valid JSON (or not UTF-8), or when
// it nests deeper than any of our files can.
std::optional<json> parse_json(const std::string& texto);

// The layout of our JSON files: indent 2, UTF-8 as is, platform line breaks.
std::string json_texto(const json& j);

// While another window of the program holds the data folder, this one only
// reads it: every write under `pasta` is refused (reports elsewhere are still
// written). An empty path lifts the rule.
void somente_leitura(const fs::path& pasta);

// Writes to a temporary file in the same folder (".taludex-tmp-<name>.XXXXXX"),
// puts its data on disk, then renames it over the target: a crash, a full disk
// or a failed flush leaves the old file intact and no temporary file behind;
// one left by a crash before is removed by the next write of the same target.
// The parent folder is created. Only a regular file (or nothing) is replaced;
// a link is followed to the file it names. Throws ErroGravacao with the
// system's reason.
void gravar_atomico(const fs::path& p, const std::string& bytes);

// The start of every temporary name of `alvo`'s writes, in its folder.
fs::path prefixo_temporario(const fs::path& alvo);

// For tests: called at the step that puts each written file's data on disk;
// a returned error fails that step as the disk would. Nothing restores the
// real behaviour.
void simular_sincronizacao(std::function<std::error_code(const fs::path& alvo)> falha);

// Whether `p`, however it is spelled (relative, "..", links, another hard
// link), is or would be one of the files the program keeps: anything in the
// data folder (its JSON files and their copies kept aside) or in the folders
// of the pictures it copies and draws.
bool arquivo_do_programa(const fs::path& p);

// Refuses a document's output that is one of the program's own files (see
// arquivo_do_programa): throws ErroGravacao naming it.
void recusar_arquivo_do_programa(const fs::path& saida);

// When `p` exists but `legivel` refuses its content, copies it aside as
// "<name>.ilegivel-YYYYMMDD-HHMMSS" in the same folder and returns that path.
std::optional<fs::path> preservar_ilegivel(const fs::path& p,
                                           const std::function<bool(const std::string&)>& legivel);

// Remembers that `p`, as it is on disk now, was read or written whole and
// valid by this process, so the next write need not read it again to know it
// is safe to replace.
void marcar_legivel(const fs::path& p);

// A stored file of the program (`o_que`: "de configuração da capa") that is
// there but cannot be read, for `motivo`: copied aside as preservar_ilegivel
// does (unless it is not a regular file, or the same bytes were kept aside
// already), then ErroLeitura is thrown naming the file, the reason and the
// copy. Never replaces the file.
[[noreturn]] void recusar_ilegivel(const fs::path& p, const QString& o_que, const QString& motivo);

// A stored file of the program read for use: nothing when there is none; its
// text when `legivel` takes it (marcar_legivel is the caller's, which knows
// whether it read all of it); otherwise recusar_ilegivel (copied aside,
// ErroLeitura thrown), so that nothing is built from defaults in its place.
std::optional<std::string> ler_guardado(const fs::path& p, const QString& o_que,
                                        const std::function<bool(const std::string&)>& legivel);

// preservar_ilegivel, then gravar_atomico of json_texto(j).
void gravar_json(const fs::path& p, const json& j, const std::function<bool(const std::string&)>& legivel);

}  // namespace taludex::io
