/*
 * Brings a file the user chose into a destination folder and answers with the path to store, or
 * with a Portuguese message when that fails. copiar resolves the source, makes sure the folder
 * exists, then walks the candidate names from nome_numerado until one is free or already holds the
 * same content. mesmo_conteudo decides the reuse and copiar_com_datas does the writing. Errors
 * travel as std::error_code until falha turns them into text; nothing is kept between calls.
 */
#include "core/taludex_copias.h"

#include <fstream>
#include <system_error>

#include "core/taludex_arquivo.h"
#include "core/taludex_config.h"
#include "core/taludex_nomes.h"

namespace taludex::copias {

using config::path_text;
using config::text_path;

namespace {

Copia falha(const QString& o_que, const std::error_code& ec) {
    return {false, {}, o_que + QStringLiteral(" (") + io::motivo(ec) + QStringLiteral(").")};
}

// Sizes are compared first, so files of different length are told apart without reading them. Then
// both are read in 64 KiB blocks to the end; a read that stops for another reason leaves eof unset
// and counts as different, so the caller moves on to another name.
bool mesmo_conteudo(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (!fs::is_regular_file(b, ec)) return false;
    const auto ta = fs::file_size(a, ec);
    if (ec) return false;
    const auto tb = fs::file_size(b, ec);
    if (ec || ta != tb) return false;
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    if (!fa || !fb) return false;
    std::vector<char> ba(1 << 16), bb(1 << 16);
    while (fa && fb) {
        fa.read(ba.data(), std::streamsize(ba.size()));
        fb.read(bb.data(), std::streamsize(bb.size()));
        if (fa.gcount() != fb.gcount() || !std::equal(ba.begin(), ba.begin() + fa.gcount(), bb.begin()))
            return false;
    }
    return fa.eof() && fb.eof();
}

// The k-th name of a copy: the name itself, then "nome_2.ext" or "nome (2).ext".
fs::path nome_numerado(const fs::path& nome, int k, Destino::Numeracao numeracao) {
    if (k == 1) return nome;
    const QString n = QString::number(k);
    const QString marca = numeracao == Destino::Numeracao::Sublinhado
                              ? QLatin1Char('_') + n
                              : QStringLiteral(" (") + n + QLatin1Char(')');
    return text_path(path_text(nome.stem()) + marca + path_text(nome.extension()));
}

// Copies through a working name, so that a failed copy never leaves half a
// picture under the name a record would store.
std::error_code copiar_com_datas(const fs::path& origem, const fs::path& destino) {
    // The working name sits in the destination folder, so the rename stays within one directory.
    // The times are set before it, so a failure there also ends in the removal below.
    fs::path temp = destino;
    temp += ".parcial";
    std::error_code ec;
    fs::copy_file(origem, temp, fs::copy_options::overwrite_existing, ec);
    if (!ec) {
        const auto quando = fs::last_write_time(origem, ec);
        if (!ec) fs::last_write_time(temp, quando, ec);
    }
    if (!ec) fs::rename(temp, destino, ec);
    if (ec) {
        // A separate code keeps the first error for the caller.
        std::error_code ignorado;
        fs::remove(temp, ignorado);
    }
    return ec;
}

}  // namespace

Copia copiar(const QString& caminho, const Destino& destino) {
    if (caminho.isEmpty()) return {true, caminho, {}};
    std::error_code ec;
    const fs::path origem = fs::absolute(text_path(caminho), ec);
    if (ec || !fs::is_regular_file(origem, ec)) return {true, caminho, {}};

    const fs::path& pasta = destino.pasta;
    const QString em =
        QStringLiteral("a pasta de ") + destino.nome_pasta + QLatin1Char(' ') + path_text(pasta);
    fs::create_directories(pasta, ec);
    if (ec || !fs::is_directory(pasta, ec))
        return falha(QStringLiteral("Não foi possível criar ") + em,
                     ec ? ec : std::make_error_code(std::errc::not_a_directory));
    if (fs::equivalent(origem.parent_path(), pasta, ec)) return {true, caminho, {}};

    const QString nome = path_text(origem.filename());
    // The prefix joins before the name is made safe; the number is added after.
    const fs::path seguro = text_path(nomes::componente_seguro(destino.prefixo + nome));
    for (int k = 1; k < 10000; ++k) {
        const fs::path alvo = pasta / nome_numerado(seguro, k, destino.numeracao);
        if (!fs::exists(alvo, ec)) {
            // When the file system cannot answer, no further name is tried and the message after
            // the loop is returned.
            if (ec) break;
            if (const std::error_code e = copiar_com_datas(origem, alvo))
                return falha(
                    QStringLiteral("Não foi possível copiar \"") + nome + QStringLiteral("\" para ") + em, e);
            return {true, path_text(alvo), {}};
        }
        // Chosen again: the copy already there serves.
        if (fs::equivalent(origem, alvo, ec) || mesmo_conteudo(origem, alvo))
            return {true, path_text(alvo), {}};
    }
    return {false,
            {},
            QStringLiteral("Não foi possível escolher um nome livre para \"") + nome +
                QStringLiteral("\" n") + em + QLatin1Char('.')};
}

}  // namespace taludex::copias
