#pragma once
// The text of an AGS4 file: groups of quoted comma-separated rows ("GROUP",
// "HEADING", "UNIT", "TYPE", "DATA"), CR LF line ends, a blank line between
// groups. Knows nothing of boreholes: it reads and writes groups of fields.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace taludex::ags {

// One group as it stands in the file.
struct Grupo {
    QString nome;
    QStringList cabecalhos;  // HEADING row without its first field
    QStringList unidades;    // UNIT row, one per heading
    QStringList tipos;       // TYPE row, one per heading
    std::vector<QStringList> dados;
    int linha = 0;                  // line of the GROUP row (1-based; 0 when built in memory)
    std::vector<int> linhas_dados;  // line of each DATA row, when read from a file

    // Position of heading `h`, or -1.
    int coluna(const QString& h) const;
    // Field `h` of data row `i`; empty when the group has no such heading.
    QString valor(size_t i, const QString& h) const;
    // Line of data row `i` for messages (0 when unknown).
    int linha_dado(size_t i) const;
};

struct Arquivo {
    std::vector<Grupo> grupos;
    const Grupo* grupo(const QString& nome) const;
};

// A file that is not AGS4 text; the message is Portuguese and names the line.
struct ErroAgs : std::runtime_error {
    int linha;
    ErroAgs(const QString& mensagem, int linha_ = 0);
    QString mensagem() const { return QString::fromStdString(what()); }
};

// The largest file read: well past any campaign, small enough to refuse junk
// before it fills the memory.
inline constexpr qint64 TAMANHO_MAXIMO = 256LL * 1024 * 1024;

// UTF-8 when the bytes are valid UTF-8 (a byte-order mark is dropped), else
// Windows-1252.
QString decodificar(const QByteArray& bytes);

// Reads the groups of an AGS4 text. Throws ErroAgs for wrong quoting, a row of
// an unknown kind, a field count that differs from its HEADING, a group or
// heading given twice, rows outside a group, or a text past TAMANHO_MAXIMO.
Arquivo ler(const QByteArray& bytes);

// A field as the standard allows it: characters above U+00FF written in ASCII
// ("—" as "-", "…" as "...", curly quotes as straight ones, "≥" as ">=", Greek
// letters by name), line breaks as blanks. Portuguese accents stay.
QString texto_permitido(const QString& s);

// The whole file: UTF-8 without byte-order mark, every field quoted (quotes
// doubled), CR LF after every line, a blank line between groups. Fields go
// through texto_permitido.
QByteArray escrever(const Arquivo& a);

}  // namespace taludex::ags
