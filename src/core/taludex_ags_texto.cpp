/*
 * Turns AGS4 bytes into groups and groups back into bytes. Reading checks the size, decodes the
 * whole text, then splits it into lines, each cut into fields and judged against the group
 * currently open. The first broken rule throws ErroAgs, so a caller never gets a partly read file.
 * Writing goes row by row, and each value is reduced to permitted characters before it is quoted.
 */
#include "taludex_ags_texto.h"

#include <QStringDecoder>

#include <array>
#include <set>

namespace taludex::ags {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80-0x9F.
constexpr std::array<char16_t, 32> CP1252_80 = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Maps each byte to one character, so this fallback cannot fail. Byte 0x93 takes entry 0x13 (19)
// of the table, U+201C; the five bytes without a character become U+FFFD.
QString de_cp1252(const QByteArray& b) {
    QString s;
    s.reserve(b.size());
    for (char ch : b) {
        // char may be signed; without the cast, bytes from 0x80 up would be negative and miss the
        // range test.
        auto u = static_cast<unsigned char>(ch);
        s.append(u >= 0x80 && u < 0xA0 ? QChar(CP1252_80[u - 0x80]) : QChar(u));
    }
    return s;
}

// The text goes in last, so a percent sign it took from the file is not read as a placeholder.
QString msg_linha(int linha, const QString& texto) {
    return QStringLiteral("Arquivo AGS4 inválido na linha %1: %2").arg(linha).arg(texto);
}

// The fields of one line; every field in double quotes, separated by commas.
QStringList campos(const QString& linha, int n) {
    // Returns at least one field or throws, which lets ler take the first without a check. For
    // example, "DATA","a""b" gives DATA and a"b.
    QStringList r;
    const qsizetype t = linha.size();
    qsizetype i = 0;
    while (true) {
        // Blanks around the separator are tolerated, as many programs write them.
        while (i < t && (linha[i] == u' ' || linha[i] == u'\t')) ++i;
        if (i >= t || linha[i] != u'"')
            throw ErroAgs(
                msg_linha(n,
                          QStringLiteral("todo campo deve estar entre aspas duplas (coluna %1).").arg(i + 1)),
                n);
        ++i;
        QString campo;
        bool fechado = false;
        while (i < t) {
            if (linha[i] == u'"') {
                // A doubled quote must be tested before the closing one, or the field would end at
                // its first inner quote.
                if (i + 1 < t && linha[i + 1] == u'"') {
                    campo.append(u'"');
                    i += 2;
                    continue;
                }
                fechado = true;
                ++i;
                break;
            }
            campo.append(linha[i++]);
        }
        // ler has already cut the text at line feeds, so a break inside a field shows up here as a
        // missing quote.
        if (!fechado)
            throw ErroAgs(msg_linha(n, QStringLiteral("aspas não fechadas (uma quebra de linha dentro de um "
                                                      "campo não é permitida).")),
                          n);
        r.append(campo);
        while (i < t && (linha[i] == u' ' || linha[i] == u'\t')) ++i;
        if (i >= t) break;
        if (linha[i] != u',')
            throw ErroAgs(msg_linha(n, QStringLiteral("esperava uma vírgula depois do campo %1 (coluna %2).")
                                           .arg(r.size())
                                           .arg(i + 1)),
                          n);
        // After a comma the loop demands another quoted field, so a trailing comma is an error and
        // not an empty last field.
        ++i;
    }
    return r;
}

// Maps a single UTF-16 unit to ASCII text, which may be longer than the character it replaces.
struct Substituicao {
    char16_t de;
    const char* para;
};

constexpr Substituicao SUBSTITUICOES[] = {
    {0x2010, "-"},     {0x2011, "-"},    {0x2012, "-"},      {0x2013, "-"},    {0x2014, "-"},
    {0x2015, "-"},     {0x2212, "-"},    {0x2026, "..."},    {0x2018, "'"},    {0x2019, "'"},
    {0x201A, "'"},     {0x201B, "'"},    {0x201C, "\""},     {0x201D, "\""},   {0x201E, "\""},
    {0x2032, "'"},     {0x2033, "\""},   {0x2265, ">="},     {0x2264, "<="},   {0x2260, "<>"},
    {0x2248, "~"},     {0x2022, "*"},    {0x2122, "TM"},     {0x20AC, "EUR"},  {0x2192, "->"},
    {0x2190, "<-"},    {0x25BD, "NA"},   {0x2207, "NA"},     {0x2713, "v"},    {0x2714, "v"},
    {0x2200, "A"},     {0x0152, "OE"},   {0x0153, "oe"},     {0x0160, "S"},    {0x0161, "s"},
    {0x017D, "Z"},     {0x017E, "z"},    {0x0178, "Y"},      {0x0192, "f"},    {0x02C6, "^"},
    {0x02DC, "~"},     {0x2030, "o/oo"}, {0x2039, "<"},      {0x203A, ">"},    {0x2020, "+"},
    {0x2021, "++"},    {0x03B1, "alfa"}, {0x03B2, "beta"},   {0x03B3, "gama"}, {0x03B4, "delta"},
    {0x03B5, "eps"},   {0x03B8, "teta"}, {0x03BB, "lambda"}, {0x03BC, "mi"},   {0x03BD, "ni"},
    {0x03C0, "pi"},    {0x03C1, "rho"},  {0x03C3, "sigma"},  {0x03C4, "tau"},  {0x03C6, "fi"},
    {0x03D5, "fi"},    {0x03C8, "psi"},  {0x03C9, "omega"},  {0x0393, "Gama"}, {0x0394, "Delta"},
    {0x03A3, "Sigma"}, {0x03A6, "Fi"},   {0x03A9, "Omega"},
};

// Quotes are doubled after the substitution, because that step can itself produce them: U+201C
// becomes a straight quote, then two. In the reverse order it would close the field early.
void anexar(QByteArray& out, const QString& campo) {
    out.append('"');
    out.append(texto_permitido(campo).replace(u'"', QStringLiteral("\"\"")).toUtf8());
    out.append('"');
}

// The row kind is written as it stands, without escaping, so it must be plain ASCII without
// quotes.
void linha(QByteArray& out, const char* tipo, const QStringList& campos_) {
    out.append('"');
    out.append(tipo);
    out.append('"');
    for (const auto& c : campos_) {
        out.append(',');
        anexar(out, c);
    }
    out.append("\r\n");
}

}  // namespace

ErroAgs::ErroAgs(const QString& mensagem, int linha_)
    : std::runtime_error(mensagem.toStdString()), linha(linha_) {}

int Grupo::coluna(const QString& h) const {
    return static_cast<int>(cabecalhos.indexOf(h));
}

// A row index past the end or a row shorter than the headings also gives an empty string, so
// callers cannot tell a missing field from an empty one.
QString Grupo::valor(size_t i, const QString& h) const {
    const int c = coluna(h);
    if (c < 0 || i >= dados.size() || c >= dados[i].size()) return {};
    return dados[i][c];
}

// linhas_dados runs parallel to dados only for groups that were read; groups built in memory may
// leave it empty.
int Grupo::linha_dado(size_t i) const {
    return i < linhas_dados.size() ? linhas_dados[i] : 0;
}

// The pointer leads into the vector, so adding groups can invalidate it.
const Grupo* Arquivo::grupo(const QString& nome) const {
    for (const auto& g : grupos)
        if (g.nome == nome) return &g;
    return nullptr;
}

QString decodificar(const QByteArray& bytes) {
    QByteArray b = bytes;
    if (b.startsWith("\xEF\xBB\xBF")) b.remove(0, 3);
    // Stateless makes a sequence cut off at the end of the bytes count as an error instead of
    // waiting for more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The call only prepares the conversion; storing it in a QString runs it. hasError() therefore
    // has meaning only after this line.
    QString s = utf8(b);
    if (!utf8.hasError()) return s;
    return de_cp1252(b);
}

Arquivo ler(const QByteArray& bytes) {
    // Checked before decoding, which needs further memory for the UTF-16 text. A file of exactly
    // the limit passes.
    if (bytes.size() > TAMANHO_MAXIMO)
        throw ErroAgs(QStringLiteral("Arquivo AGS4 grande demais (%1 MB; o limite é %2 MB).")
                          .arg(bytes.size() / (1024 * 1024))
                          .arg(TAMANHO_MAXIMO / (1024 * 1024)));
    const QString texto = decodificar(bytes);
    Arquivo a;
    // Points at the last element of a.grupos, or is null between groups. Growing the vector may
    // move its elements, so it is set again right after each push_back.
    Grupo* atual = nullptr;
    std::set<QString> nomes;
    int n = 0;
    qsizetype inicio = 0;
    const qsizetype t = texto.size();
    // A text ending in a line feed yields one more empty line, where inicio equals t. fim equals t
    // only when no line feed is left, which is what ends the loop.
    while (inicio <= t) {
        qsizetype fim = texto.indexOf(u'\n', inicio);
        if (fim < 0) fim = t;
        QString l = texto.mid(inicio, fim - inicio);
        inicio = fim + 1;
        ++n;
        if (l.endsWith(u'\r')) l.chop(1);
        if (l.trimmed().isEmpty()) {
            // A blank line closes the group, so a DATA row after it is refused until another GROUP
            // row comes.
            atual = nullptr;
            if (fim == t) break;
            continue;
        }
        QStringList c = campos(l, n);
        // From here c holds only the values, so its size compares directly with the headings.
        const QString tipo = c.takeFirst();
        if (tipo == QLatin1String("GROUP")) {
            if (c.size() != 1 || c[0].trimmed().isEmpty())
                throw ErroAgs(msg_linha(n, QStringLiteral("a linha GROUP deve ter só o nome do grupo.")), n);
            if (!nomes.insert(c[0]).second)
                throw ErroAgs(msg_linha(n, QStringLiteral("o grupo %1 aparece mais de uma vez.").arg(c[0])),
                              n);
            a.grupos.push_back(Grupo{});
            atual = &a.grupos.back();
            atual->nome = c[0];
            atual->linha = n;
            continue;
        }
        if (!atual)
            throw ErroAgs(msg_linha(n, QStringLiteral("linha \"%1\" fora de um grupo (falta a linha GROUP).")
                                           .arg(tipo.left(20))),
                          n);
        if (tipo == QLatin1String("HEADING")) {
            if (!atual->cabecalhos.isEmpty())
                throw ErroAgs(
                    msg_linha(n, QStringLiteral("o grupo %1 tem duas linhas HEADING.").arg(atual->nome)), n);
            // An empty heading list means "no HEADING row yet" to the checks around this one, so a
            // row without names cannot be accepted.
            if (c.isEmpty())
                throw ErroAgs(msg_linha(n, QStringLiteral("a linha HEADING não tem campos.")), n);
            std::set<QString> vistos;
            for (const auto& h : c)
                if (!vistos.insert(h).second)
                    throw ErroAgs(
                        msg_linha(
                            n,
                            QStringLiteral("o campo %1 aparece duas vezes no grupo %2.").arg(h, atual->nome)),
                        n);
            atual->cabecalhos = c;
            continue;
        }
        if (atual->cabecalhos.isEmpty())
            throw ErroAgs(
                msg_linha(n, QStringLiteral("a linha \"%1\" do grupo %2 vem antes da linha HEADING.")
                                 .arg(tipo.left(20), atual->nome)),
                n);
        // Holds for UNIT, TYPE and DATA alike: three headings and a row of two values throw. valor
        // can thus match columns by position.
        if (c.size() != atual->cabecalhos.size())
            throw ErroAgs(msg_linha(n, QStringLiteral("%1 campos onde o grupo %2 tem %3.")
                                           .arg(c.size())
                                           .arg(atual->nome)
                                           .arg(atual->cabecalhos.size())),
                          n);
        if (tipo == QLatin1String("UNIT"))
            atual->unidades = c;
        else if (tipo == QLatin1String("TYPE"))
            atual->tipos = c;
        else if (tipo == QLatin1String("DATA")) {
            // The row and its line number are added together, which keeps both vectors in step.
            atual->dados.push_back(std::move(c));
            atual->linhas_dados.push_back(n);
        } else
            throw ErroAgs(
                msg_linha(n, QStringLiteral("tipo de linha desconhecido \"%1\" (esperava GROUP, HEADING, "
                                            "UNIT, TYPE ou DATA).")
                                 .arg(tipo.left(20))),
                n);
        if (fim == t) break;
    }
    if (a.grupos.empty()) throw ErroAgs(QStringLiteral("O arquivo não tem nenhum grupo AGS4."));
    return a;
}

QString texto_permitido(const QString& s) {
    QString r;
    r.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar ch = s[i];
        const char16_t u = ch.unicode();
        // Each character is replaced separately, so CR LF becomes two blanks.
        if (u == u'\r' || u == u'\n' || u == u'\t') {
            r.append(u' ');
            continue;
        }
        if (u <= 0xFF) {
            r.append(ch);
            continue;
        }
        const char* sub = nullptr;
        for (const auto& x : SUBSTITUICOES)
            if (x.de == u) sub = x.para;
        if (sub) {
            r.append(QLatin1String(sub));
            continue;
        }
        // A letter with a mark that Latin-1 lacks keeps its base letter.
        const QString d = QString(ch).normalized(QString::NormalizationForm_KD);
        // Decomposition puts the base letter first: U+0101 splits into a plain "a" and its mark,
        // and only the "a" is kept. Characters without an ASCII letter or digit in front fall
        // through to the question mark.
        if (!d.isEmpty() && d[0].unicode() < 0x80 && d[0].isLetterOrNumber()) {
            r.append(d[0]);
            continue;
        }
        if (ch.isHighSurrogate() && i + 1 < s.size()) ++i;  // an emoji: one stand-in
        r.append(u'?');
    }
    return r;
}

// Row widths are not checked here. Units, types and each data row need as many entries as there
// are headings, or ler will refuse the result.
QByteArray escrever(const Arquivo& a) {
    QByteArray out;
    bool primeiro = true;
    for (const auto& g : a.grupos) {
        // Written before each group but the first, so the file neither starts nor ends with a
        // blank line.
        if (!primeiro) out.append("\r\n");
        primeiro = false;
        linha(out, "GROUP", {g.nome});
        linha(out, "HEADING", g.cabecalhos);
        linha(out, "UNIT", g.unidades);
        linha(out, "TYPE", g.tipos);
        for (const auto& d : g.dados) linha(out, "DATA", d);
    }
    return out;
}

}  // namespace taludex::ags
