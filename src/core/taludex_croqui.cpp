/*
 * Turns the path a user picked into the path a project should store, copying the file into the
 * sketch folder when it lies elsewhere. _copy first settles the cases that need no copy, then
 * walks numbered names until one is free or already holds the same bytes, and leaves the writing
 * to copiar_com_datas. Filesystem calls take an error_code, so a folder or copy that cannot be
 * made comes back as a Copia with a Portuguese message instead of an exception.
 */
#include "core/taludex_croqui.h"

#include <fstream>
#include <system_error>

#include "core/taludex_config.h"

namespace taludex::croqui {

using config::path_text;
using config::text_path;

fs::path CROQUI_DIR() {
    return config::BASE_OUTPUT_DIR() / "croquis";
}

namespace {

// Why a file operation failed, in the user's words.
QString motivo(const std::error_code& ec) {
    if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted)
        return QStringLiteral("sem permissão de acesso");
    if (ec == std::errc::no_space_on_device) return QStringLiteral("disco cheio");
    if (ec == std::errc::read_only_file_system) return QStringLiteral("a pasta é somente leitura");
    if (ec == std::errc::no_such_file_or_directory) return QStringLiteral("arquivo ou pasta inexistente");
    if (ec == std::errc::not_a_directory) return QStringLiteral("o caminho da pasta passa por um arquivo");
    if (ec == std::errc::file_exists) return QStringLiteral("já existe um arquivo com esse nome");
    if (ec == std::errc::is_a_directory) return QStringLiteral("o destino é uma pasta");
    if (ec == std::errc::filename_too_long) return QStringLiteral("nome longo demais");
    return QStringLiteral("erro do sistema ") + QString::number(ec.value());
}

Copia falha(const QString& o_que, const std::error_code& ec) {
    return {false, {}, o_que + QStringLiteral(" (") + motivo(ec) + QStringLiteral(").")};
}

// Compares sizes first, so files of different length are never opened. Any error answers false,
// which makes _copy treat the file as different and try the next number.
bool mesmo_conteudo(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    const auto ta = fs::file_size(a, ec);
    if (ec) return false;
    const auto tb = fs::file_size(b, ec);
    if (ec || ta != tb) return false;
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    if (!fa || !fb) return false;
    char ba[1 << 16], bb[1 << 16];
    // The last read usually comes up short, and gcount still gives the bytes to compare. A file of
    // exactly 65536 bytes needs a second round that reads 0 bytes and sets eof.
    while (fa && fb) {
        fa.read(ba, sizeof ba);
        fb.read(bb, sizeof bb);
        if (fa.gcount() != fb.gcount() || std::char_traits<char>::compare(ba, bb, size_t(fa.gcount())) != 0)
            return false;
    }
    // A loop ended by a read error rather than by the end of both files does not count as equal.
    return fa.eof() && fb.eof();
}

// "planta.png", "planta (2).png", "planta (3).png"...
fs::path nome_numerado(const fs::path& nome, int k) {
    if (k == 1) return nome;
    return text_path(path_text(nome.stem()) + QStringLiteral(" (") + QString::number(k) + QLatin1Char(')') +
                     path_text(nome.extension()));
}

// Copies through a temporary name, so that a failed copy never leaves half a
// plan under the name the project would store.
std::error_code copiar_com_datas(const fs::path& origem, const fs::path& destino) {
    fs::path temp = destino;
    // Appends to the whole name, "planta.png.parcial", in the same folder, so the rename below
    // stays on one file system.
    temp += ".parcial";
    std::error_code ec;
    // Overwriting lets a temporary file left by an interrupted run be replaced.
    fs::copy_file(origem, temp, fs::copy_options::overwrite_existing, ec);
    if (!ec) {
        const auto quando = fs::last_write_time(origem, ec);
        if (!ec) fs::last_write_time(temp, quando, ec);
    }
    // Renaming comes last, once content and time are in place.
    if (!ec) fs::rename(temp, destino, ec);
    if (ec) {
        // A separate code keeps the cleanup from replacing the error that is returned.
        std::error_code ignorado;
        fs::remove(temp, ignorado);
    }
    return ec;
}

}  // namespace

Copia _copy(const QString& caminho, const fs::path& pasta) {
    if (caminho.isEmpty()) return {true, caminho, {}};
    std::error_code ec;
    const fs::path origem = fs::absolute(text_path(caminho), ec);
    if (ec || !fs::is_regular_file(origem, ec)) return {true, caminho, {}};

    fs::create_directories(pasta, ec);
    if (ec) return falha(QStringLiteral("Não foi possível criar a pasta de croquis ") + path_text(pasta), ec);
    // Compares the folders themselves, not their spelling, and needs both to exist, hence the
    // creation above.
    if (fs::equivalent(origem.parent_path(), pasta, ec)) return {true, caminho, {}};

    const QString nome = path_text(origem.filename());
    for (int k = 1; k < 10000; ++k) {
        const fs::path alvo = pasta / nome_numerado(origem.filename(), k);
        if (!fs::exists(alvo, ec)) {
            // exists also answers false when the check itself fails; such a name is not taken as
            // free.
            if (ec) break;
            if (const std::error_code e = copiar_com_datas(origem, alvo))
                return falha(QStringLiteral("Não foi possível copiar \"") + nome +
                                 QStringLiteral("\" para a pasta de croquis ") + path_text(pasta),
                             e);
            return {true, path_text(alvo), {}};
        }
        // Chosen again: the copy already there serves.
        if (fs::equivalent(origem, alvo, ec) || mesmo_conteudo(origem, alvo))
            return {true, path_text(alvo), {}};
    }
    return {false,
            {},
            QStringLiteral("Não foi possível escolher um nome livre para \"") + nome +
                QStringLiteral("\" na pasta de croquis ") + path_text(pasta) + QLatin1Char('.')};
}

}  // namespace taludex::croqui
