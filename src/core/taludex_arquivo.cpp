#include "taludex_arquivo.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>

#include <map>

#include "taludex_config.h"

namespace taludex::io {

using config::path_text;

std::optional<std::string> ler_arquivo(const fs::path& p) {
    QFile f(path_text(p));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray b = f.readAll();
    if (f.error() != QFileDevice::NoError) return std::nullopt;
    return b.toStdString();
}

std::optional<json> parse_json(const std::string& texto) {
    json j = json::parse(texto, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

std::string json_texto(const json& j) {
    std::string s = j.dump(2, ' ', false, json::error_handler_t::replace);
#ifdef _WIN32
    std::string crlf;
    crlf.reserve(s.size() + s.size() / 16);
    for (char c : s) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    return crlf;
#else
    return s;
#endif
}

void gravar_atomico(const fs::path& p, const std::string& bytes) {
    const QString nome = path_text(p);
    std::error_code ec;
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    QSaveFile f(nome);
    if (!f.open(QIODevice::WriteOnly))
        throw ErroGravacao(
            QStringLiteral("Não foi possível gravar %1: %2").arg(nome, f.errorString()).toStdString());
    if (f.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !f.commit())
        throw ErroGravacao(
            QStringLiteral("Não foi possível gravar %1: %2").arg(nome, f.errorString()).toStdString());
}

namespace {

struct Marca {
    std::uintmax_t tamanho;
    fs::file_time_type modificado;
    bool operator==(const Marca&) const = default;
};

std::optional<Marca> marca_de(const fs::path& p) {
    std::error_code e1, e2;
    auto t = fs::file_size(p, e1);
    auto m = fs::last_write_time(p, e2);
    if (e1 || e2) return std::nullopt;
    return Marca{t, m};
}

// Single-threaded by design: every file operation runs on the GUI thread.
std::map<fs::path, Marca>& conhecidos() {
    static std::map<fs::path, Marca> m;
    return m;
}

}  // namespace

void marcar_legivel(const fs::path& p) {
    if (auto m = marca_de(p)) conhecidos()[p] = *m;
}

std::optional<fs::path> preservar_ilegivel(const fs::path& p,
                                           const std::function<bool(const std::string&)>& legivel) {
    std::error_code ec;
    if (!fs::exists(p, ec) || ec) return std::nullopt;
    if (auto it = conhecidos().find(p); it != conhecidos().end() && marca_de(p) == it->second)
        return std::nullopt;
    auto conteudo = ler_arquivo(p);
    if (conteudo && legivel(*conteudo)) return std::nullopt;
    const QString carimbo = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
    fs::path copia = p;
    copia += ".ilegivel-" + carimbo.toStdString();
    for (int i = 2; fs::exists(copia, ec); ++i) {
        copia = p;
        copia += ".ilegivel-" + carimbo.toStdString() + "-" + std::to_string(i);
    }
    fs::copy_file(p, copia, ec);
    if (ec)
        throw ErroGravacao(QStringLiteral("O arquivo %1 não pôde ser lido nem copiado para um lugar "
                                          "seguro; nada foi gravado sobre ele.")
                               .arg(path_text(p))
                               .toStdString());
    return copia;
}

void gravar_json(const fs::path& p, const json& j, const std::function<bool(const std::string&)>& legivel) {
    preservar_ilegivel(p, legivel);
    gravar_atomico(p, json_texto(j));
    marcar_legivel(p);
}

}  // namespace taludex::io
