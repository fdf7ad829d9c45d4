#include "taludex_arquivo.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <iterator>
#include <map>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include "taludex_config.h"

namespace taludex::io {

using config::path_text;

std::optional<std::string> ler_arquivo(const fs::path& p) {
    QFile f(path_text(p));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray b;
    if (!f.isSequential()) {
        if (std::uintmax_t(f.size()) > MAX_BYTES_LEITURA) return std::nullopt;
        b = f.readAll();
    } else {
        // A device or a pipe tells no size: read it in pieces up to the limit.
        while (std::uintmax_t(b.size()) <= MAX_BYTES_LEITURA) {
            const QByteArray pedaco = f.read(1 << 20);
            if (pedaco.isEmpty()) break;
            b += pedaco;
        }
    }
    if (f.error() != QFileDevice::NoError || std::uintmax_t(b.size()) > MAX_BYTES_LEITURA)
        return std::nullopt;
    return b.toStdString();
}

namespace {

bool aninhado_demais(const std::string& texto) {
    int nivel = 0;
    bool em_texto = false, escape = false;
    for (char c : texto) {
        if (em_texto) {
            if (escape)
                escape = false;
            else if (c == '\\')
                escape = true;
            else if (c == '"')
                em_texto = false;
            continue;
        }
        if (c == '"')
            em_texto = true;
        else if (c == '[' || c == '{') {
            if (++nivel > PROFUNDIDADE_MAXIMA) return true;
        } else if (c == ']' || c == '}')
            --nivel;
    }
    return false;
}

}  // namespace

std::optional<json> parse_json(const std::string& texto) {
    // No JSON text holds a NUL byte; the parser would take the first one for
    // the end of the text and accept a damaged file (zeros after the value).
    if (texto.find('\0') != std::string::npos) return std::nullopt;
    if (aninhado_demais(texto)) return std::nullopt;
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

namespace {

// The system's own words for the last failure, when Qt has none.
QString motivo(const QFileDevice& f) {
    const QString s = f.errorString();
    if (f.error() != QFileDevice::NoError && !s.isEmpty() && s != QLatin1String("Unknown error")) return s;
    return errno ? QString::fromLocal8Bit(std::strerror(errno))
                 : QStringLiteral("erro desconhecido do sistema");
}

}  // namespace

namespace {

fs::path& pasta_protegida() {
    static fs::path p;
    return p;
}

// Whether `p` lies inside `pasta` (both made absolute and normal).
bool dentro_de(const fs::path& p, const fs::path& pasta) {
    std::error_code ec;
    const fs::path a = fs::weakly_canonical(fs::absolute(p, ec), ec);
    const fs::path b = fs::weakly_canonical(fs::absolute(pasta, ec), ec);
    auto [fim_b, fim_a] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
    return fim_b == b.end() || (std::next(fim_b) == b.end() && fim_b->empty());
}

}  // namespace

void somente_leitura(const fs::path& pasta) {
    pasta_protegida() = pasta;
}

void gravar_atomico(const fs::path& p, const std::string& bytes) {
    const QString nome = path_text(p);
    std::error_code ec;
    if (!pasta_protegida().empty() && dentro_de(p, pasta_protegida()))
        throw ErroGravacao(
            QStringLiteral("Não foi possível gravar %1: esta janela abriu os dados somente para "
                           "leitura, porque outra janela do Taludex está aberta com eles.")
                .arg(nome)
                .toStdString(),
            "dados abertos somente para leitura");
    // Only a regular file is ever replaced: a folder, a device or a pipe of
    // that name is left as it is.
    const fs::file_status st = fs::status(p, ec);
    if (!ec && fs::exists(st) && !fs::is_regular_file(st))
        throw ErroGravacao(QStringLiteral("Não foi possível gravar %1: o caminho não é um arquivo comum "
                                          "(é uma pasta, um dispositivo ou um canal).")
                               .arg(nome)
                               .toStdString(),
                           "o caminho não é um arquivo comum (é uma pasta, um dispositivo ou um canal)");
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    QSaveFile f(nome);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly))
        throw ErroGravacao(
            QStringLiteral("Não foi possível gravar %1: %2").arg(nome, motivo(f)).toStdString(),
            motivo(f).toStdString());
    // The write buffer is flushed and checked here: a full disk must fail
    // before the old file is replaced, not be lost inside commit().
    const bool escrito = f.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size()) && f.flush();
    if (!escrito) {
        const QString m = motivo(f);
        f.cancelWriting();
        throw ErroGravacao(QStringLiteral("Não foi possível gravar %1: %2").arg(nome, m).toStdString(),
                           m.toStdString());
    }
    if (!f.commit())
        throw ErroGravacao(
            QStringLiteral("Não foi possível gravar %1: %2").arg(nome, motivo(f)).toStdString(),
            motivo(f).toStdString());
#ifndef _WIN32
    // The rename itself reaches the disk with its folder.
    const fs::path pasta = p.has_parent_path() ? p.parent_path() : fs::path(".");
    if (const int d = ::open(pasta.c_str(), O_RDONLY | O_DIRECTORY); d >= 0) {
        ::fsync(d);
        ::close(d);
    }
#endif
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

namespace {

// Asks the system to put the file's data on disk now.
bool sincronizar(QFile& f) {
#ifdef _WIN32
    return _commit(f.handle()) == 0;
#else
    return ::fsync(f.handle()) == 0;
#endif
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
    // The copy is made whole and on disk before anything may replace the
    // original; a copy that fails half-way is removed.
    bool copiada = false;
    {
        QFile origem(path_text(p));
        QFile destino(path_text(copia));
        if (origem.open(QIODevice::ReadOnly) && destino.open(QIODevice::NewOnly | QIODevice::WriteOnly)) {
            copiada = true;
            while (copiada && !origem.atEnd()) {
                const QByteArray bloco = origem.read(1 << 20);
                copiada = origem.error() == QFileDevice::NoError && destino.write(bloco) == bloco.size();
            }
            copiada = copiada && destino.flush() && sincronizar(destino);
            destino.close();
            copiada = copiada && destino.error() == QFileDevice::NoError;
        }
    }
    if (!copiada) fs::remove(copia, ec);
    if (!copiada)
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
