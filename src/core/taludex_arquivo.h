#pragma once
// Reading and writing the program's own files without ever losing one.
#include <QString>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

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

// Far more than any of our files holds: a bigger input (or an endless one,
// such as a device) is not read.
inline constexpr std::uintmax_t MAX_BYTES_LEITURA = 64ull * 1024 * 1024;

// The whole file, or nothing when it is missing, cannot be read, or holds
// more than MAX_BYTES_LEITURA bytes.
std::optional<std::string> ler_arquivo(const fs::path& p);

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

// Writes to a temporary file in the same folder, flushes, then renames it over
// the target: a crash or a full disk leaves the old file intact. The parent
// folder is created. Only a regular file (or nothing) is replaced. Throws
// ErroGravacao with the system's reason.
void gravar_atomico(const fs::path& p, const std::string& bytes);

// When `p` exists but `legivel` refuses its content, copies it aside as
// "<name>.ilegivel-YYYYMMDD-HHMMSS" in the same folder and returns that path.
std::optional<fs::path> preservar_ilegivel(const fs::path& p,
                                           const std::function<bool(const std::string&)>& legivel);

// Remembers that `p`, as it is on disk now, was read or written whole and
// valid by this process, so the next write need not read it again to know it
// is safe to replace.
void marcar_legivel(const fs::path& p);

// preservar_ilegivel, then gravar_atomico of json_texto(j).
void gravar_json(const fs::path& p, const json& j, const std::function<bool(const std::string&)>& legivel);

}  // namespace taludex::io
