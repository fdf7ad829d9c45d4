#include "core/taludex_caminhos.h"

#include <system_error>

#include "core/taludex_config.h"

namespace taludex::caminhos {

namespace {

// A Windows path keeps its meaning on any system: a drive ("C:/", or "C:"
// alone, relative to that drive's folder) or a root ("\\server", "\foo").
bool absoluto(const QString& c) {
    if (c.startsWith(QLatin1Char('/')) || c.startsWith(QLatin1Char('\\'))) return true;
    if (c.size() >= 2 && c[1] == QLatin1Char(':') && c[0].isLetter() && c[0].unicode() < 128) return true;
    return config::text_path(c).is_absolute();
}

}  // namespace

QString resolver(const QString& guardado, const fs::path& pasta) {
    if (guardado.trimmed().isEmpty() || absoluto(guardado)) return guardado;
    QString relativo = guardado;
    relativo.replace(QLatin1Char('\\'), QLatin1Char('/'));
    std::error_code ec;
    fs::path base = fs::absolute(pasta, ec);
    if (ec) base = pasta;
    return config::path_text((base / config::text_path(relativo)).lexically_normal());
}

}  // namespace taludex::caminhos
