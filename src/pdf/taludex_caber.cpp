/*
 * Fits text to a width by measuring it with Canvas::string_width, the same measure that drawing
 * uses. The wrapping functions build a line word by word and start a new one when the next word
 * would overflow; they differ in what counts as a break and in what happens to a word that is too
 * wide. Where lines run out, the last one goes through elidir(). escrever() joins the one-line
 * steps: it shrinks, cuts, sets the font and draws.
 */
#include "pdf/taludex_caber.h"

#include <QRegularExpression>

#include <algorithm>

namespace taludex::caber {

using pdf::Canvas;
using pdf::Font;

namespace {

// Kept in a static so that the pattern is compiled once and not at every wrapped text.
const QRegularExpression& brancos() {
    static const QRegularExpression r(QStringLiteral("\\s+"));
    return r;
}

// The two-character break comes first in the pattern; otherwise a CR LF would match as two breaks
// and give an extra empty paragraph.
const QRegularExpression& quebras() {
    static const QRegularExpression r(QStringLiteral("\r\n|\r|\n"));
    return r;
}

// UTF-16 units of the character that starts at `i`.
qsizetype unidades(const QString& s, qsizetype i) {
    return (s.at(i).isHighSurrogate() && i + 1 < s.size()) ? 2 : 1;
}

// How many UTF-16 units of the start of `palavra` fit `largura`: at least one
// character, so that a line always moves on, and never half of one.
qsizetype prefixo_que_cabe(const QString& palavra, Font f, double tamanho, double largura) {
    qsizetype n = 0;
    while (n < palavra.size()) {
        const qsizetype passo = unidades(palavra, n);
        // The whole prefix is measured again at each step, and n > 0 lets the first character
        // through whatever its width.
        if (n > 0 && Canvas::string_width(palavra.left(n + passo), f, tamanho) > largura) break;
        n += passo;
    }
    return n;
}

// A line made of one word wider than `largura`, cut into pieces whose letters'
// widths add up to no more than the limit (at least one letter a piece).
void partir_por_letras(const QString& linha, Font f, double tamanho, double largura, QStringList& r) {
    QString peca;
    double w = 0;
    for (qsizetype i = 0; i < linha.size();) {
        const qsizetype n = unidades(linha, i);
        const QString ch = linha.mid(i, n);
        const double wc = Canvas::string_width(ch, f, tamanho);
        // The check for an empty piece keeps a letter wider than the limit from adding an empty
        // line before it.
        if (!peca.isEmpty() && w + wc > largura) {
            r << peca;
            peca.clear();
            w = 0;
        }
        peca += ch;
        w += wc;
        i += n;
    }
    r << peca;
}

}  // namespace

// --- lines -------------------------------------------------------------------

QStringList quebrar(const QString& texto, Font f, double tamanho, double largura) {
    QStringList lines;
    QString cur;
    for (const QString& word : texto.split(brancos(), Qt::SkipEmptyParts)) {
        const QString candidate = cur.isEmpty() ? word : cur + ' ' + word;
        if (Canvas::string_width(candidate, f, tamanho) <= largura) {
            cur = candidate;
            continue;
        }
        // When the first word is already too wide, cur is empty and nothing is added; the word
        // becomes cur and stays on its own line, since a following word cannot fit beside it.
        if (!cur.isEmpty()) lines << cur;
        cur = word;
    }
    if (!cur.isEmpty()) lines << cur;
    if (lines.isEmpty()) lines << QString();
    return lines;
}

// Unlike partir_por_letras(), this measures the joined piece with its next letter, not the sum of
// single letters. A blank text gives an empty list.
QStringList palavras(const QString& texto, Font f, double tamanho, double largura) {
    const auto width = [&](const QString& t) { return Canvas::string_width(t, f, tamanho); };
    QStringList words;
    for (const QString& word : texto.split(brancos(), Qt::SkipEmptyParts)) {
        if (width(word) <= largura) {
            words << word;
            continue;
        }
        QString piece;
        for (qsizetype i = 0; i < word.size();) {
            const qsizetype n = unidades(word, i);
            const QString letter = word.mid(i, n);
            if (!piece.isEmpty() && width(piece + letter) > largura) {
                words << piece;
                piece.clear();
            }
            piece += letter;
            i += n;
        }
        if (!piece.isEmpty()) words << piece;
    }
    return words;
}

QStringList quebrar_partindo(const QString& texto, Font f, double tamanho, double largura) {
    // The pieces are joined with blanks and wrapped again, so the tail of a cut word can share its
    // line with the next word.
    return quebrar(palavras(texto, f, tamanho, largura).join(' '), f, tamanho, largura);
}

QStringList quebrar_paragrafos(const QString& texto, Font f, double tamanho, double largura) {
    QStringList lines;
    for (const QString& paragraph : texto.split(quebras())) {
        QString cur;
        for (const QString& word : paragraph.split(' ')) {
            // Splitting at single blanks yields empty words for a run of blanks; trimming the
            // candidate absorbs them, so runs shrink to one blank and leading ones vanish.
            const QString candidate = (cur + ' ' + word).trimmed();
            if (Canvas::string_width(candidate, f, tamanho) <= largura) {
                cur = candidate;
                continue;
            }
            if (!cur.isEmpty()) lines << cur;
            cur = word;
        }
        lines << cur;
    }
    if (lines.isEmpty()) lines << QString();
    return lines;
}

QStringList quebrar_paragrafos_partindo(const QString& texto, Font f, double tamanho, double largura) {
    QStringList r;
    // Tabs are replaced first because quebrar_paragrafos() breaks only at blanks and would take
    // two words joined by a tab for one.
    for (const QString& linha : quebrar_paragrafos(QString(texto).replace('\t', ' '), f, tamanho, largura)) {
        // Only a line of one word can be wider than the limit.
        if (Canvas::string_width(linha, f, tamanho) <= largura)
            r << linha;
        else
            partir_por_letras(linha, f, tamanho, largura, r);
    }
    if (r.isEmpty()) r << QString();
    return r;
}

QStringList distribuir(const QString& texto, Font f, double tamanho, const std::vector<double>& larguras) {
    if (larguras.empty() || texto.trimmed().isEmpty()) return {};
    const auto largura = [&](qsizetype linha) {
        return larguras[size_t(std::min<qsizetype>(linha, qsizetype(larguras.size()) - 1))];
    };

    // Every line the text needs, the last width serving the lines past the list.
    QStringList linhas;
    for (const QString& paragrafo : texto.trimmed().split(quebras())) {
        QString atual;
        for (QString palavra : paragrafo.split(brancos(), Qt::SkipEmptyParts)) {
            const QString candidata = atual.isEmpty() ? palavra : atual + ' ' + palavra;
            // linhas.size() is the index of the line being built, so adding a line moves the
            // measure on to the next width.
            if (Canvas::string_width(candidata, f, tamanho) <= largura(linhas.size())) {
                atual = candidata;
                continue;
            }
            if (!atual.isEmpty()) linhas << atual;
            // Each piece fills one line and the rest is tried against the following width. What
            // finally fits stays in atual, so that the next word can join it.
            while (Canvas::string_width(palavra, f, tamanho) > largura(linhas.size())) {
                const qsizetype n = prefixo_que_cabe(palavra, f, tamanho, largura(linhas.size()));
                if (n >= palavra.size()) break;  // one character wider than the line
                linhas << palavra.left(n);
                palavra = palavra.mid(n);
            }
            atual = palavra;
        }
        linhas << atual;
        // One line too many is enough to know that the text must be cut, so later paragraphs are
        // not wrapped.
        if (linhas.size() > qsizetype(larguras.size())) break;
    }

    if (linhas.size() <= qsizetype(larguras.size())) return linhas;
    linhas.resize(qsizetype(larguras.size()));
    // The dropped lines leave no trace in the last one kept, which may itself fit; the true
    // argument forces the mark all the same.
    linhas.back() = elidir(linhas.back(), f, tamanho, larguras.back(), true);
    return linhas;
}

QStringList linhas(const QString& texto, Font f, double tamanho, double largura, int max_linhas,
                   const QString& marca) {
    if (max_linhas < 1) return {};
    QStringList l = quebrar_partindo(texto, f, tamanho, largura);
    if (l.size() > max_linhas) {
        l = l.mid(0, max_linhas);
        // The kept line may be short enough to fit, so it is passed as already cut to make sure
        // that it gets the mark.
        l.back() = elidir(l.back(), f, tamanho, largura, true, marca);
    }
    return l;
}

// --- one line ----------------------------------------------------------------

QString elidir(const QString& texto, Font f, double tamanho, double largura, bool ja_cortado,
               const QString& marca) {
    if (!ja_cortado && Canvas::string_width(texto, f, tamanho) <= largura) return texto;
    QString s = texto;
    // A text that already ends with an ellipsis loses it first, so that the mark is not doubled.
    if (ja_cortado && s.endsWith(RETICENCIAS)) s.chop(1);
    // Characters go from the end until text and mark fit together. Trimming inside the measure
    // keeps a blank from standing before the mark, and a surrogate pair is removed whole.
    while (!s.isEmpty() && Canvas::string_width(s.trimmed() + marca, f, tamanho) > largura)
        s.chop(s.size() > 1 && s.back().isLowSurrogate() ? 2 : 1);
    // Still too wide here means that s is empty and the mark alone does not fit.
    if (Canvas::string_width(s.trimmed() + marca, f, tamanho) > largura) return {};
    return s.trimmed() + marca;
}

// limite decides whether to cut and n how much to keep, so the two may differ: with 80 and 77, a
// text of 80 units is kept whole and one of 81 becomes 77 units and the mark.
QString cortar_caracteres(const QString& texto, qsizetype limite, qsizetype n) {
    if (texto.size() <= limite) return texto;
    qsizetype k = n;
    if (k > 0 && texto.at(k - 1).isHighSurrogate()) --k;
    return texto.left(k) + RETICENCIAS;
}

Ajuste ajustar(const QString& texto, Font f, double tamanho, double largura, double minimo) {
    // The size falls by 0.25 at a time and the last step lands on the minimum: from 7.5 with a
    // minimum of 7.1 the sizes tried are 7.5, 7.25 and 7.1.
    double t = tamanho;
    while (t > minimo && Canvas::string_width(texto, f, t) > largura) t = std::max(minimo, t - 0.25);
    return {elidir(texto, f, t, largura), t};
}

double reduzido(const QString& texto, Font f, double tamanho, double largura) {
    const double w = Canvas::string_width(texto, f, tamanho);
    // A text without width returns here too, which keeps the division below from dividing by zero.
    if (w <= largura || w <= 0) return tamanho;
    // Width grows in proportion to size: a text 200 wide at size 10 in a box of 150 gets 7.5.
    return tamanho * largura / w;
}

double escrever(Canvas& c, double x, double y, double largura, const QString& texto, Font f, double tamanho,
                pdf::Align a, double minimo) {
    // Without a minimum the starting size is its own floor, so the shrinking loop does not run and
    // the text can only be cut.
    const Ajuste aj = ajustar(texto, f, tamanho, largura, minimo > 0 ? minimo : tamanho);
    // The font and fitted size stay set on the canvas after the call.
    c.set_font(f, aj.tamanho);
    c.draw_text(x, y, aj.texto, a);
    return Canvas::string_width(aj.texto, f, aj.tamanho);
}

double escrever(Canvas& c, double x, double y, double largura, const QString& texto,
                const pdf::TextStyle& estilo, pdf::Align a, double minimo) {
    c.set_fill_color(estilo.color);
    return escrever(c, x, y, largura, texto, estilo.font, estilo.size, a, minimo);
}

}  // namespace taludex::caber
