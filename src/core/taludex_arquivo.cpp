/*
 * Reads and writes files through a layer of checks, so that damaged content is kept aside before a
 * replacement is written and a write that fails leaves the old file in place. Reading goes from
 * nao_comum to plataforma::ler_comum, which is held to a size limit, and ler_guardado then puts
 * the text to the caller's `legivel` test. gravar_json runs the writing side in a fixed order:
 * preservar_ilegivel, gravar_atomico, marcar_legivel. Three function-local statics hold the state
 * shared between calls: the protected folder, the simulated failure and the stamps of files known
 * to be readable. Failures reach callers as an empty optional with a reason, or as ErroGravacao or
 * ErroLeitura.
 */
#include "taludex_arquivo.h"

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <iterator>
#include <map>

#include "taludex_config.h"
#include "taludex_plataforma.h"

namespace taludex::io {

using config::path_text;

// The codes are compared with portable std::errc conditions, so a native Windows code that maps to
// one of them gets the same text as its POSIX counterpart. A code with no match falls through to
// the last line, which gives its number and the system's own message.
QString motivo(const std::error_code& ec) {
    using std::errc;
    // A zero code reaches here when a step failed without giving a reason; without this line the
    // user would be told of a system error number 0.
    if (!ec) return QStringLiteral("erro desconhecido do sistema");
    if (ec == errc::permission_denied || ec == errc::operation_not_permitted)
        return QStringLiteral("sem permissão de acesso");
    if (ec == errc::no_space_on_device) return QStringLiteral("não há espaço livre no disco");
    if (ec == errc::io_error) return QStringLiteral("erro de leitura ou gravação no disco");
    if (ec == errc::read_only_file_system) return QStringLiteral("o disco ou a pasta é somente leitura");
    if (ec == errc::no_such_file_or_directory) return QStringLiteral("arquivo ou pasta inexistente");
    if (ec == errc::not_a_directory) return QStringLiteral("o caminho da pasta passa por um arquivo");
    if (ec == errc::file_exists) return QStringLiteral("já existe um arquivo com esse nome");
    if (ec == errc::is_a_directory) return QStringLiteral("o caminho é uma pasta");
    if (ec == errc::filename_too_long) return QStringLiteral("nome longo demais");
    if (ec == errc::file_too_large) return QStringLiteral("arquivo grande demais para o disco");
    if (ec == errc::device_or_resource_busy || ec == errc::text_file_busy)
        return QStringLiteral("o arquivo está em uso por outro programa");
    if (ec == errc::too_many_symbolic_link_levels) return QStringLiteral("atalhos (links) em círculo");
    if (ec == errc::too_many_files_open || ec == errc::too_many_files_open_in_system)
        return QStringLiteral("arquivos abertos demais no sistema");
    if (ec == errc::not_enough_memory) return QStringLiteral("memória insuficiente");
    if (ec == errc::cross_device_link) return QStringLiteral("origem e destino em discos diferentes");
#ifdef EDQUOT
    // std::errc has no name for an exhausted quota, so the raw errno value is compared, and the
    // category is checked first because the same number means something else in another category.
    if (ec.category() == std::generic_category() && ec.value() == EDQUOT)
        return QStringLiteral("a cota de disco do usuário acabou");
#endif
    return QStringLiteral("erro do sistema %1 (%2)")
        .arg(ec.value())
        .arg(QString::fromLocal8Bit(ec.message().c_str()));
}

std::optional<QString> nao_comum(const fs::path& p) {
    std::error_code ec;
    // status() follows links, so a link to a regular file passes as regular and a link to a folder
    // is reported as a folder.
    const fs::file_status st = fs::status(p, ec);
    switch (st.type()) {
        case fs::file_type::regular:
            return std::nullopt;
        case fs::file_type::not_found: {
            // A dangling link and a missing file both come out as not_found above; asking again
            // without following the link tells them apart.
            std::error_code e2;
            if (fs::is_symlink(fs::symlink_status(p, e2)))
                return QStringLiteral("é um atalho (link) para um arquivo que não existe");
            return QStringLiteral("o arquivo não existe");
        }
        case fs::file_type::directory:
            return QStringLiteral("não é um arquivo: é uma pasta");
        case fs::file_type::block:
        case fs::file_type::character:
            return QStringLiteral("não é um arquivo comum: é um dispositivo");
        case fs::file_type::fifo:
            return QStringLiteral("não é um arquivo comum: é um canal (pipe)");
        case fs::file_type::socket:
            return QStringLiteral("não é um arquivo comum: é um soquete");
        default:
            // A status that could not be read at all, for instance for lack of permission, lands
            // here with `ec` set, and its reason is more useful than the general text.
            return ec ? motivo(ec) : QStringLiteral("não é um arquivo comum");
    }
}

std::optional<std::string> ler_arquivo(const fs::path& p, QString* razao) {
    // Gives each failure one way out: the reason is stored if the caller asked for it, and the
    // result is empty.
    const auto dizer = [razao](const QString& m) -> std::optional<std::string> {
        if (razao) *razao = m;
        return std::nullopt;
    };
    // Tested before opening (a device is never opened) and again on the open
    // handle, so nothing swapped in between is waited on.
    if (auto m = nao_comum(p)) return dizer(*m);
    plataforma::Leitura r = plataforma::ler_comum(p, MAX_BYTES_LEITURA);
    // The path is examined again just for the wording. If it names a regular file once more by
    // then, nao_comum returns nothing and the general text is used.
    if (r.nao_comum) return dizer(nao_comum(p).value_or(QStringLiteral("não é um arquivo comum")));
    if (r.grande_demais)
        return dizer(QStringLiteral("tem mais de %1 MB, muito mais que qualquer arquivo do programa")
                         .arg(MAX_BYTES_LEITURA / (1024 * 1024)));
    if (r.erro) return dizer(motivo(r.erro));
    return std::move(r.bytes);
}

namespace {

// Counts open brackets in one pass without recursion, so the depth of the text costs no stack
// here. 64 levels pass and the 65th opening bracket returns true. Mismatched brackets are left for
// the parser to refuse.
bool aninhado_demais(const std::string& texto) {
    int nivel = 0;
    // Brackets inside a string are not structure. In "a\"[" the backslash sets `escape`, the quote
    // after it is skipped instead of closing the string, and the [ is not counted.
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
    // Must come before json::parse, which would otherwise build the nested value that the limit is
    // there to refuse.
    if (aninhado_demais(texto)) return std::nullopt;
    // With exceptions off, a syntax error comes back as a discarded value, which the next line
    // turns into an empty result.
    json j = json::parse(texto, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

std::string json_texto(const json& j) {
    // The `replace` handler writes U+FFFD in place of bytes that are not UTF-8; the default
    // handler would throw in the middle of a save.
    std::string s = j.dump(2, ' ', false, json::error_handler_t::replace);
#ifdef _WIN32
    std::string crlf;
    crlf.reserve(s.size() + s.size() / 16);
    for (char c : s) {
        // dump() escapes line breaks inside strings as \n, so each raw '\n' met here belongs to
        // the layout and the stored texts do not change.
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    return crlf;
#else
    return s;
#endif
}

namespace {

// An empty path means that no folder is protected; gravar_atomico tests for that before it calls
// dentro_de.
fs::path& pasta_protegida() {
    static fs::path p;
    return p;
}

// Whether `p` lies inside `pasta` (both made absolute and normal).
bool dentro_de(const fs::path& p, const fs::path& pasta) {
    std::error_code ec;
    // weakly_canonical resolves links in the part of the path that exists and keeps the rest, so a
    // file not yet created can be tested too.
    const fs::path a = fs::weakly_canonical(fs::absolute(p, ec), ec);
    const fs::path b = fs::weakly_canonical(fs::absolute(pasta, ec), ec);
    // Compares whole path components, not characters: /dados2/x is not inside /dados. The folder
    // itself counts as inside. A trailing slash gives `b` a last, empty component, which the
    // return line accepts as the one left unmatched.
    auto [fim_b, fim_a] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
    return fim_b == b.end() || (std::next(fim_b) == b.end() && fim_b->empty());
}

}  // namespace

void somente_leitura(const fs::path& pasta) {
    pasta_protegida() = pasta;
}

namespace {

// An empty function stands for the real behaviour: gravar_atomico tests it before calling it.
std::function<std::error_code(const fs::path&)>& falha_simulada() {
    static std::function<std::error_code(const fs::path&)> f;
    return f;
}

[[noreturn]] void falhar(const fs::path& p, const QString& razao) {
    // The first text is the whole sentence for the user; the second is the bare reason, kept in
    // `motivo` for callers that word their own message.
    throw ErroGravacao(
        QStringLiteral("Não foi possível gravar %1: %2.").arg(path_text(p), razao).toStdString(),
        razao.toStdString());
}

// A link is written through to the file it names, as an editor would.
fs::path alvo_real(const fs::path& p) {
    std::error_code ec;
    // Renaming over a link would replace the link itself and leave the file it names untouched, so
    // the write has to go to the resolved path.
    if (!fs::is_symlink(fs::symlink_status(p, ec))) return p;
    const fs::path real = fs::canonical(p, ec);
    if (ec) falhar(p, QStringLiteral("é um atalho (link) para um arquivo que não existe"));
    return real;
}

// Temporary files of a crashed write of the same target.
void remover_sobras(const fs::path& alvo) {
    const auto prefixo = prefixo_temporario(alvo).filename().native();
    std::error_code ec;
    const fs::path pasta = alvo.has_parent_path() ? alvo.parent_path() : fs::path(".");
    // Names are collected first and removed after the loop, because the standard does not say
    // whether an open directory iterator notices entries deleted under it.
    std::vector<fs::path> sobras;
    for (fs::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) {
        const auto nome = it->path().filename().native();
        // The exact length keeps another target's files out. For "a" the prefix is
        // ".taludex-tmp-a."; a temporary file of "a.b" also starts with it but has 8 characters
        // after it, not 6.
        if (nome.size() == prefixo.size() + 6 && nome.compare(0, prefixo.size(), prefixo) == 0)
            sobras.push_back(it->path());
    }
    for (const fs::path& s : sobras) fs::remove(s, ec);
}

}  // namespace

fs::path prefixo_temporario(const fs::path& alvo) {
    // Short enough that the whole temporary name fits every file system.
    constexpr std::size_t MAX_NOME = 200;
    auto nome = alvo.filename().native();
    if (nome.size() > MAX_NOME) {
        // The name costs at most 13 units for ".taludex-tmp-", 200 for the target, 1 for the dot
        // and 6 for the suffix, 220 in all. Outside Windows the cut moves back while the first
        // dropped byte continues a character: with a two-byte letter at positions 199 and 200, `n`
        // becomes 199 and the whole letter goes.
        std::size_t n = MAX_NOME;
#ifndef _WIN32
        while (n > 0 && (static_cast<unsigned char>(nome[n]) & 0xC0) == 0x80) --n;  // whole UTF-8 characters
#endif
        nome.resize(n);
    }
    fs::path prefixo = alvo.has_parent_path() ? alvo.parent_path() : fs::path();
    return prefixo / (fs::path(".taludex-tmp-").native() + nome + fs::path(".").native());
}

void simular_sincronizacao(std::function<std::error_code(const fs::path& alvo)> falha) {
    falha_simulada() = std::move(falha);
}

void gravar_atomico(const fs::path& pedido, const std::string& bytes) {
    // Tested before anything touches the disk, so a refused write creates no folder and removes no
    // leftover.
    if (!pasta_protegida().empty() && dentro_de(pedido, pasta_protegida()))
        throw ErroGravacao(
            QStringLiteral("Não foi possível gravar %1: esta janela abriu os dados somente para "
                           "leitura, porque outra janela do Taludex está aberta com eles.")
                .arg(path_text(pedido))
                .toStdString(),
            "dados abertos somente para leitura");
    // From here on the work is done on the resolved path, which puts the temporary file beside the
    // real file, where a rename can reach it without crossing disks. Error messages still name
    // `pedido`, the path the caller gave.
    const fs::path p = alvo_real(pedido);
    std::error_code ec;
    // Only a regular file is ever replaced: a folder, a device or a pipe of
    // that name is left as it is.
    const fs::file_status st = fs::status(p, ec);
    if (!ec && fs::exists(st) && !fs::is_regular_file(st))
        falhar(pedido, QStringLiteral("o caminho não é um arquivo comum (é uma pasta, um dispositivo ou "
                                      "um canal)"));
    // A failure here is not tested, because creating the temporary file in the missing folder then
    // fails and reports the reason.
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    // Has to run before this write creates its own temporary file, whose name matches the same
    // pattern.
    remover_sobras(p);

    plataforma::Escrita f;
    fs::path temp;
    const fs::path prefixo = prefixo_temporario(p);
    static constexpr char letras[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int tentativa = 0;; ++tentativa) {
        std::string sufixo(6, 'x');
        // sizeof counts the closing NUL, so 63 - 1 = 62 and the index runs from 0 to 61, never
        // reaching the NUL.
        for (char& c : sufixo) c = letras[QRandomGenerator::global()->bounded(int(sizeof letras) - 1)];
        temp = prefixo;
        temp += sufixo;
        ec.clear();
        if (f.criar(temp, ec)) break;
        // Only a name already taken is worth another draw; any other error ends the write at once.
        // Attempts 0 to 20 may be repeated, so the 22nd clash in a row gives up.
        if (ec != std::errc::file_exists || tentativa > 20) falhar(pedido, motivo(ec));
    }
    // A file already there keeps its permissions.
    if (fs::exists(st)) fs::permissions(temp, st.permissions(), ec);
    // Failing to copy the permissions does not stop the write, and its code must not be taken for
    // the reason of a later failure.
    ec.clear();
    // Every step is checked: the old file is replaced only by data known to
    // be on disk (a failed flush would otherwise surface as a damaged file
    // after the next power cut).
    bool ok = f.escrever(bytes.data(), bytes.size(), ec) && f.sincronizar(ec);
    // Placed after the real flush and before the rename, so a simulated failure goes through the
    // same clean-up as a real one.
    if (ok && falha_simulada()) {
        ec = falha_simulada()(p);
        ok = !ec;
    }
    std::error_code ec_fechar;
    // fechar stands first in the expression so that the file is closed even when an earlier step
    // failed; the rename or removal below then works on a closed file.
    ok = f.fechar(ec_fechar) && ok;
    // The first error is the one reported; the closing error is used only when nothing failed with
    // a code before it.
    if (!ec) ec = ec_fechar;
    if (ok) ok = plataforma::substituir(temp, p, ec);
    if (!ok) {
        // A separate code keeps a failed removal from overwriting the reason that falhar reports.
        std::error_code ignorado;
        fs::remove(temp, ignorado);
        falhar(pedido, motivo(ec));
    }
    // The rename itself reaches the disk with its folder.
    plataforma::sincronizar_pasta(p.has_parent_path() ? p.parent_path() : fs::path("."));
}

namespace {

// The folders whose files the program keeps, as they are on disk: the data
// folder with its pictures, and the picture folders of older versions, whose
// copies older files still name.
std::vector<fs::path> pastas_do_programa() {
    const fs::path& antigas = config::BASE_OUTPUT_DIR();
    // The hard-link search in arquivo_do_programa looks at a single level of each folder, so the
    // picture folders need their own entries even where they lie under another one.
    return {config::DATA_DIR(), config::FOTOS_DIR(), config::CROQUIS_DIR(),
            antigas / "fotos",  antigas / "croquis", antigas / "capa"};
}

fs::path normal(const fs::path& p) {
    std::error_code ec;
    fs::path a = fs::absolute(p, ec);
    fs::path c = fs::weakly_canonical(a, ec);
    // When links cannot be resolved, the absolute path is used, so the comparison still has a full
    // path to work on.
    return (ec ? a : c).lexically_normal();
}

}  // namespace

bool arquivo_do_programa(const fs::path& p) {
    const fs::path alvo = normal(p);
    std::error_code ec;
    for (const fs::path& pasta : pastas_do_programa()) {
        // The cheap test by location comes first; folders are searched for a hard link only when
        // the target exists and has more than one name.
        if (dentro_de(alvo, normal(pasta))) return true;
        // Another name of one of its files (a hard link elsewhere).
        if (fs::is_regular_file(alvo, ec) && fs::hard_link_count(alvo, ec) > 1)
            for (fs::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec))
                if (std::error_code e2; it->is_regular_file(e2) && fs::equivalent(it->path(), alvo, e2))
                    return true;
    }
    return false;
}

void recusar_arquivo_do_programa(const fs::path& saida) {
    if (!arquivo_do_programa(saida)) return;
    throw ErroGravacao(QStringLiteral("O arquivo de saída é um arquivo de dados do programa: %1. Escolha "
                                      "outro nome ou outra pasta para o documento.")
                           .arg(path_text(saida))
                           .toStdString(),
                       "arquivo de dados do programa");
}

namespace {

// Size and modification time together stand for a file's content, which lets preservar_ilegivel
// skip reading a file unchanged since it was marked.
struct Marca {
    std::uintmax_t tamanho;
    fs::file_time_type modificado;
    bool operator==(const Marca&) const = default;
};

std::optional<Marca> marca_de(const fs::path& p) {
    std::error_code e1, e2;
    auto t = fs::file_size(p, e1);
    auto m = fs::last_write_time(p, e2);
    // Half a stamp is no stamp: an empty result equals no stored Marca, so the file is read again.
    if (e1 || e2) return std::nullopt;
    return Marca{t, m};
}

// Single-threaded by design: every file operation runs on the GUI thread.
std::map<fs::path, Marca>& conhecidos() {
    // Keyed by the path as spelled. Two spellings of one file get separate entries, which costs an
    // extra read and nothing more.
    static std::map<fs::path, Marca> m;
    return m;
}

}  // namespace

void marcar_legivel(const fs::path& p) {
    if (auto m = marca_de(p)) conhecidos()[p] = *m;
}

namespace {

// A copy kept aside before with exactly these bytes, so that a file found
// damaged at every run is kept once.
std::optional<fs::path> copia_igual(const fs::path& p, const std::string& conteudo) {
    const auto prefixo = p.filename().native() + fs::path(".ilegivel-").native();
    std::error_code ec;
    const fs::path pasta = p.has_parent_path() ? p.parent_path() : fs::path(".");
    for (fs::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) {
        const auto nome = it->path().filename().native();
        if (nome.compare(0, prefixo.size(), prefixo) != 0) continue;
        std::error_code e2;
        // The size is compared first so that copies of another length are not read.
        if (fs::file_size(it->path(), e2) != conteudo.size() || e2) continue;
        // A copy that cannot be read gives an empty optional, which equals no text, so it is
        // passed over.
        if (ler_arquivo(it->path()) == conteudo) return it->path();
    }
    return std::nullopt;
}

// Copies the regular file `p` aside as "<name>.ilegivel-YYYYMMDD-HHMMSS",
// whole and on disk, or throws; a copy that fails half-way is removed.
fs::path copiar_de_lado(const fs::path& p, const std::optional<std::string>& conteudo) {
    // Without the content in memory there is nothing to compare, so a file that is too big or
    // unreadable gets a new copy each time.
    if (conteudo)
        if (auto igual = copia_igual(p, *conteudo)) return *igual;
    std::error_code ec;
    const QString carimbo = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
    fs::path copia = p;
    copia += ".ilegivel-" + carimbo.toStdString();
    // A second copy within the same second gets "-2" after the time stamp, the next one "-3", so
    // an existing copy keeps its name.
    for (int i = 2; fs::exists(copia, ec); ++i) {
        copia = p;
        copia += ".ilegivel-" + carimbo.toStdString() + "-" + std::to_string(i);
    }
    plataforma::Escrita destino;
    bool copiada = destino.criar(copia, ec);
    if (copiada && conteudo) {
        copiada = destino.escrever(conteudo->data(), conteudo->size(), ec);
    } else if (copiada) {
        // Too big to hold at once, or unreadable in part: copied in pieces.
        QFile origem(path_text(p));
        copiada = origem.open(QIODevice::ReadOnly);
        // Blocks are 1 MiB each. The read error is tested before the block is written, so a read
        // that breaks off counts as a failed copy and not as a shorter file.
        while (copiada && !origem.atEnd()) {
            const QByteArray bloco = origem.read(1 << 20);
            copiada = origem.error() == QFileDevice::NoError &&
                      destino.escrever(bloco.constData(), std::size_t(bloco.size()), ec);
        }
    }
    copiada = copiada && destino.sincronizar(ec);
    copiada = destino.fechar(ec) && copiada;
    // Throwing here stops gravar_json before it reaches gravar_atomico, so a file that could not
    // be kept aside is not replaced either.
    if (!copiada) {
        fs::remove(copia, ec);
        throw ErroGravacao(QStringLiteral("O arquivo %1 não pôde ser lido nem copiado para um lugar "
                                          "seguro; nada foi gravado sobre ele.")
                               .arg(path_text(p))
                               .toStdString());
    }
    return copia;
}

}  // namespace

std::optional<fs::path> preservar_ilegivel(const fs::path& p,
                                           const std::function<bool(const std::string&)>& legivel) {
    std::error_code ec;
    if (!fs::exists(p, ec) || ec) return std::nullopt;
    // Nothing but a regular file is ever replaced, nor read to be copied.
    if (nao_comum(p)) return std::nullopt;
    // A file whose size and time still match its mark was found readable earlier in this process,
    // so neither the read nor `legivel` is repeated.
    if (auto it = conhecidos().find(p); it != conhecidos().end() && marca_de(p) == it->second)
        return std::nullopt;
    auto conteudo = ler_arquivo(p);
    if (conteudo && legivel(*conteudo)) return std::nullopt;
    // Reached when the text was refused or could not be read; in the second case `conteudo` is
    // empty and the copy is made in pieces.
    return copiar_de_lado(p, conteudo);
}

void recusar_ilegivel(const fs::path& p, const QString& o_que, const QString& razao) {
    std::optional<fs::path> copia;
    QString onde;
    // For anything but a regular file no copy is tried: `onde` stays empty and the exception
    // carries no path.
    if (!nao_comum(p)) {
        try {
            copia = copiar_de_lado(p, ler_arquivo(p));
            onde = QStringLiteral(" Uma cópia dele foi guardada em %1.").arg(path_text(*copia));
        } catch (const ErroGravacao&) {
            // The failed copy is added to the message instead of replacing it, so the caller still
            // gets ErroLeitura with the original reason.
            onde = QStringLiteral(" Não foi possível guardar uma cópia dele.");
        }
    }
    throw ErroLeitura(QStringLiteral("Não foi possível ler o arquivo %1 %2: %3.%4")
                          .arg(o_que, path_text(p), razao, onde)
                          .toStdString(),
                      copia);
}

std::optional<std::string> ler_guardado(const fs::path& p, const QString& o_que,
                                        const std::function<bool(const std::string&)>& legivel) {
    std::error_code ec;
    // The link itself is examined, not its target: a dangling link counts as present and is
    // refused below, instead of passing for a file that was never saved.
    if (fs::symlink_status(p, ec).type() == fs::file_type::not_found) return std::nullopt;
    QString razao;
    auto texto = ler_arquivo(p, &razao);
    // recusar_ilegivel does not return, so `texto` holds a value on the lines after this one.
    if (!texto) recusar_ilegivel(p, o_que, razao);
    if (!legivel(*texto))
        recusar_ilegivel(p, o_que, QStringLiteral("o conteúdo está danificado ou incompleto"));
    return texto;
}

void gravar_json(const fs::path& p, const json& j, const std::function<bool(const std::string&)>& legivel) {
    // The order matters. The damaged file is copied before it is replaced, and an exception from
    // either step skips the mark. The mark comes last because the rename gives the path a new size
    // and time; one taken earlier would not match at the next save.
    preservar_ilegivel(p, legivel);
    gravar_atomico(p, json_texto(j));
    marcar_legivel(p);
}

}  // namespace taludex::io
