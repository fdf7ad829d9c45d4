#include "pdf/taludex_caber.h"

#include "core/taludex_config.h"
#include "pdf/taludex_canvas_text.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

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

// A number and its unit ("5,45 m") wrap as one word: the blank between them
// is made non-breaking while the lines are made, and given back as a blank in
// the lines returned, so that they are drawn and measured as before.
const QChar INSEPARAVEL(0x00A0);
QStringList soltas(QStringList linhas) {
    for (QString& l : linhas) l.replace(INSEPARAVEL, QLatin1Char(' '));
    return linhas;
}

// The advances of a text's characters added up from its start, in the font's
// units (1/1000 em): the width of any piece is one subtraction and the
// longest piece that fits is a binary search, so fitting a text costs time in
// proportion to its length instead of measuring every prefix again. Advances
// add up exactly as Canvas::string_width() measures (no kerning), and a width
// is turned into points by the same expression, so every comparison here
// gives what measuring the piece would.
class Medida {
public:
    Medida(const QString& s, Font f, double tamanho)
        : s_(s), tamanho_(tamanho), soma_(size_t(s.size()) + 1, 0) {
        const auto& w = pdf::text::widths(f);
        const auto latina = [](char16_t u) { return (u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u <= 0xFF); };
        long total = 0;
        if (std::all_of(s.begin(), s.end(), [&](QChar c) { return latina(c.unicode()); })) {
            for (qsizetype i = 0; i < s.size(); ++i) soma_[size_t(i) + 1] = total += w[s.at(i).unicode()];
            return;
        }
        // Anything else is measured grapheme cluster by cluster (a letter
        // with its accents, an emoji with its skin tone or joined parts, a
        // line break CR LF), as the canvas draws it; no piece ends inside one.
        dentro_.assign(size_t(s.size()) + 1, false);
        QTextBoundaryFinder grafemas(QTextBoundaryFinder::Grapheme, s);
        qsizetype i = 0;
        for (qsizetype fim = grafemas.toNextBoundary(); fim > 0; i = fim, fim = grafemas.toNextBoundary()) {
            const char16_t u = s.at(i).unicode();
            const long a = fim - i == 1 && latina(u)
                               ? w[u]
                               : std::lround(Canvas::string_width(s.mid(i, fim - i), f, 1000));
            for (qsizetype k = i + 1; k < fim; ++k) {
                soma_[size_t(k)] = total;
                dentro_[size_t(k)] = true;
            }
            total += a;
            soma_[size_t(fim)] = total;
        }
    }

    qsizetype size() const { return s_.size(); }
    double pontos(long u) const { return double(u) * tamanho_ / 1000.0; }
    long entre(qsizetype de, qsizetype ate) const { return soma_[size_t(ate)] - soma_[size_t(de)]; }
    double largura(qsizetype de, qsizetype ate) const { return pontos(entre(de, ate)); }

    // The end of the longest piece from `de` (up to `ate`) that fits
    // `largura`, never inside a character; `de` itself when not even its
    // first character fits.
    // `extra` units (a mark to follow) count with the piece.
    qsizetype cabe(qsizetype de, qsizetype ate, double largura, long extra = 0) const {
        const auto b = soma_.begin();
        const auto fim = std::partition_point(
            b + de, b + ate + 1, [&](long v) { return pontos(v - soma_[size_t(de)] + extra) <= largura; });
        qsizetype j = qsizetype(fim - b) - 1;
        while (j > de && dentro(j)) --j;
        return std::max(j, de);
    }

    // cabe(), but at least one character, so that a line always moves on.
    qsizetype cabe_um(qsizetype de, qsizetype ate, double largura) const {
        qsizetype j = cabe(de, ate, largura);
        if (j == de && de < ate)
            for (++j; j < ate && dentro(j);) ++j;
        return j;
    }

private:
    bool dentro(qsizetype j) const { return !dentro_.empty() && dentro_[size_t(j)]; }

    const QString& s_;
    double tamanho_;
    std::vector<long> soma_;
    std::vector<bool> dentro_;  // positions inside a cluster; empty for Latin letters only
};

// Width in the font's units of a whole text, as Canvas::string_width adds it.
long unidades_de(const QString& s, Font f) {
    return std::lround(Canvas::string_width(s, f, 1000));
}

double em_pontos(long u, double tamanho) {
    return double(u) * tamanho / 1000.0;
}

// A line made of one word wider than `largura`, cut into pieces whose letters'
// widths add up to no more than the limit (at least one letter a piece).
void partir_por_letras(const QString& linha, Font f, double tamanho, double largura, QStringList& r) {
    const Medida m(linha, f, tamanho);
    for (qsizetype i = 0; i < linha.size();) {
        const qsizetype j = m.cabe_um(i, linha.size(), largura);
        r << linha.mid(i, j - i);
        i = j;
    }
    if (linha.isEmpty()) r << QString();
}

// Lines built greedily from words while they fit, words joined by one blank.
// A word wider than the limit stands alone on its line.
class Linha {
public:
    Linha(Font f, double tamanho, double largura)
        : f_(f), tamanho_(tamanho), largura_(largura), branco_(unidades_de(QStringLiteral(" "), f)) {}
    // Adds the word to the line when it fits, else closes the line into `r`
    // and starts the next with the word.
    void junta(const QString& palavra, QStringList& r) {
        const long w = unidades_de(palavra, f_);
        if (!atual_.isEmpty() && em_pontos(u_ + branco_ + w, tamanho_) <= largura_) {
            atual_ += ' ';
            atual_ += palavra;
            u_ += branco_ + w;
            return;
        }
        if (atual_.isEmpty() && em_pontos(w, tamanho_) <= largura_) {
            atual_ = palavra;
            u_ = w;
            return;
        }
        if (!atual_.isEmpty()) r << atual_;
        atual_ = palavra;
        u_ = w;
    }
    // Closes the line into `r` when it holds anything.
    void fecha(QStringList& r) {
        if (!atual_.isEmpty()) r << atual_;
        atual_.clear();
        u_ = 0;
    }

private:
    Font f_;
    double tamanho_, largura_;
    long branco_;
    QString atual_;
    long u_ = 0;
};

}  // namespace

// --- lines -------------------------------------------------------------------

static QStringList _quebrar(const QString& texto, Font f, double tamanho, double largura) {
    QStringList lines;
    Linha linha(f, tamanho, largura);
    for (const QString& word : texto.split(brancos(), Qt::SkipEmptyParts)) linha.junta(word, lines);
    linha.fecha(lines);
    if (lines.isEmpty()) lines << QString();
    return lines;
}

static QStringList _palavras(const QString& texto, Font f, double tamanho, double largura) {
    QStringList words;
    for (const QString& word : texto.split(brancos(), Qt::SkipEmptyParts)) {
        if (em_pontos(unidades_de(word, f), tamanho) <= largura) {
            words << word;
            continue;
        }
        partir_por_letras(word, f, tamanho, largura, words);
    }
    return words;
}

QStringList quebrar_partindo(const QString& texto, Font f, double tamanho, double largura) {
    // The pieces are joined with blanks and wrapped again, so the tail of a cut word can share its
    // line with the next word.
    return quebrar(palavras(texto, f, tamanho, largura).join(' '), f, tamanho, largura);
}

static QStringList _quebrar_paragrafos(const QString& texto, Font f, double tamanho, double largura) {
    QStringList lines;
    const long branco = unidades_de(QStringLiteral(" "), f);
    for (const QString& paragraph : texto.split(quebras())) {
        // The line so far is kept trimmed; a word that opens a line keeps its
        // own edges, as it was typed, until a blank joins the next one.
        QString cur;
        long cur_u = 0;
        for (const QString& word : paragraph.split(' ')) {
            const QString candidate = cur.isEmpty() ? word.trimmed() : (cur + ' ' + word).trimmed();
            const long w = cur.isEmpty() || cur.size() != cur.trimmed().size()
                               ? unidades_de(candidate, f)
                               : cur_u + (candidate.size() > cur.size()
                                              ? branco + unidades_de(candidate.mid(cur.size() + 1), f)
                                              : 0);
            if (em_pontos(w, tamanho) <= largura) {
                cur = candidate;
                cur_u = w;
                continue;
            }
            if (!cur.isEmpty()) lines << cur;
            cur = word;
            cur_u = unidades_de(word, f);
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

static QStringList _distribuir(const QString& texto, Font f, double tamanho,
                               const std::vector<double>& larguras) {
    if (larguras.empty() || texto.trimmed().isEmpty()) return {};
    const auto largura = [&](qsizetype linha) {
        return larguras[size_t(std::min<qsizetype>(linha, qsizetype(larguras.size()) - 1))];
    };
    const long branco = unidades_de(QStringLiteral(" "), f);

    // Every line the text needs, the last width serving the lines past the list.
    QStringList linhas;
    for (const QString& paragrafo : texto.trimmed().split(quebras())) {
        QString atual;
        long atual_u = 0;
        for (const QString& palavra : paragrafo.split(brancos(), Qt::SkipEmptyParts)) {
            const long w = unidades_de(palavra, f);
            const long junto = atual.isEmpty() ? w : atual_u + branco + w;
            if (em_pontos(junto, tamanho) <= largura(linhas.size())) {
                if (!atual.isEmpty()) atual += ' ';
                atual += palavra;
                atual_u = junto;
                continue;
            }
            if (!atual.isEmpty()) linhas << atual;
            const Medida m(palavra, f, tamanho);
            qsizetype de = 0;
            while (m.largura(de, m.size()) > largura(linhas.size())) {
                const qsizetype n = m.cabe_um(de, m.size(), largura(linhas.size()));
                if (n >= m.size()) break;  // one character wider than the line
                linhas << palavra.mid(de, n - de);
                de = n;
            }
            atual = palavra.mid(de);
            atual_u = m.entre(de, m.size());
        }
        linhas << atual;
        if (linhas.size() > qsizetype(larguras.size())) break;
    }

    if (linhas.size() <= qsizetype(larguras.size())) return linhas;
    linhas.resize(qsizetype(larguras.size()));
    linhas.back() = elidir(linhas.back(), f, tamanho, larguras.back(), true);
    return linhas;
}

QStringList quebrar(const QString& texto, Font f, double tamanho, double largura) {
    return soltas(_quebrar(config::unidades_juntas(texto), f, tamanho, largura));
}

QStringList palavras(const QString& texto, Font f, double tamanho, double largura) {
    return soltas(_palavras(config::unidades_juntas(texto), f, tamanho, largura));
}

QStringList quebrar_paragrafos(const QString& texto, Font f, double tamanho, double largura) {
    return soltas(_quebrar_paragrafos(config::unidades_juntas(texto), f, tamanho, largura));
}

QStringList distribuir(const QString& texto, Font f, double tamanho, const std::vector<double>& larguras) {
    return soltas(_distribuir(config::unidades_juntas(texto), f, tamanho, larguras));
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
    QString s = texto;
    if (ja_cortado && s.endsWith(RETICENCIAS)) s.chop(1);
    const Medida m(s, f, tamanho);
    if (!ja_cortado && m.largura(0, m.size()) <= largura) return texto;
    // The longest start of the text that fits with the mark, blanks trimmed
    // from both of its ends.
    const long mu = unidades_de(marca, f);
    qsizetype de = 0;
    while (de < s.size() && s.at(de).isSpace()) ++de;
    if (m.pontos(mu) > largura) return {};
    qsizetype ate = m.cabe(de, s.size(), largura, mu);
    while (ate > de && s.at(ate - 1).isSpace()) --ate;
    return s.mid(de, ate - de) + marca;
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
    const long u = unidades_de(texto, f);
    double t = tamanho;
    while (t > minimo && em_pontos(u, t) > largura) t = std::max(minimo, t - 0.25);
    return {elidir(texto, f, t, largura), t};
}

double reduzido(const QString& texto, Font f, double tamanho, double largura) {
    const double w = Canvas::string_width(texto, f, tamanho);
    // A text without width returns here too, which keeps the division below from dividing by zero.
    if (w <= largura || w <= 0) return tamanho;
    // Width grows in proportion to size: a text 200 wide at size 10 in a box of 150 gets 7.5.
    return tamanho * largura / w;
}

Ajuste ajustar_celula(const QString& texto, Font f, double tamanho, double largura) {
    return ajustar(texto, f, tamanho, largura - 2 * FOLGA, tamanho * REDUCAO_MINIMA);
}

AjusteLinhas em_linhas(const QString& texto, Font f, double tamanho, double largura, int max_linhas) {
    const double minimo = tamanho * REDUCAO_MINIMA;
    for (double t = tamanho;; t = std::max(minimo, t - 0.25)) {
        QStringList l = quebrar_partindo(texto, f, t, largura);
        if (l.size() <= max_linhas || t <= minimo) {
            if (l.size() > max_linhas) l = linhas(texto, f, t, largura, max_linhas);
            return {l, t};
        }
    }
}

double celula(Canvas& c, double x, double largura, double y, const QString& texto,
              const pdf::TextStyle& estilo, pdf::Align a, double recuo) {
    const Ajuste aj = ajustar_celula(texto, estilo.font, estilo.size, largura);
    const double w = Canvas::string_width(aj.texto, estilo.font, aj.tamanho);
    // The usual inset when the text leaves room for it, else as much as it leaves.
    const double dentro = std::clamp(largura - w - FOLGA, FOLGA, std::max(FOLGA, recuo));
    const double ancora = a == pdf::Align::Left    ? x + dentro
                          : a == pdf::Align::Right ? x + largura - dentro
                                                   : x + largura / 2;
    c.set_fill_color(estilo.color);
    c.set_font(estilo.font, aj.tamanho);
    c.draw_text(ancora, y, aj.texto, a);
    return w;
}

double escrever(Canvas& c, double x, double y, double largura, const QString& texto, Font f, double tamanho,
                pdf::Align a, double minimo) {
    const Ajuste aj = ajustar(texto, f, tamanho, largura, minimo > 0 ? minimo : tamanho * REDUCAO_MINIMA);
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

// --- labels beside a vertical scale -------------------------------------------

namespace taludex::caber {

std::vector<double> afastar(const std::vector<double>& desejado, const std::vector<double>& alturas,
                            double topo, double base) {
    // Going down from the top, block i starts at s_i = topo - y_i and needs
    // s_{i+1} >= s_i + h_i. With u_i = s_i - (heights above it) this is
    // u non-decreasing: the nearest placement is the isotonic regression of
    // the wanted u (pooled adjacent violators), kept within the column.
    const size_t n = desejado.size();
    std::vector<double> acima(n, 0.0);
    double total = 0;
    for (size_t i = 0; i < n; ++i) {
        acima[i] = total;
        total += alturas[i];
    }
    struct Grupo {
        double soma;
        int n;
        double media() const { return soma / n; }
    };
    std::vector<Grupo> grupos;
    for (size_t i = 0; i < n; ++i) {
        grupos.push_back({(topo - desejado[i]) - acima[i], 1});
        while (grupos.size() > 1 && grupos[grupos.size() - 2].media() > grupos.back().media()) {
            grupos[grupos.size() - 2].soma += grupos.back().soma;
            grupos[grupos.size() - 2].n += grupos.back().n;
            grupos.pop_back();
        }
    }
    const double limite = std::max(0.0, (topo - base) - total);
    std::vector<double> y;
    y.reserve(n);
    for (const Grupo& g : grupos) {
        const double u = std::clamp(g.media(), 0.0, limite);
        for (int k = 0; k < g.n; ++k) y.push_back(topo - (u + acima[y.size()]));
    }
    return y;
}

namespace {

// The spans of the column between the reserved ones, top first.
std::vector<std::pair<double, double>> livres(const ColunaRotulos& c) {
    auto reservados = c.reservados;
    std::sort(reservados.begin(), reservados.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::pair<double, double>> r;
    double topo = c.topo;
    for (const auto& [alto, baixo] : reservados) {
        if (alto < topo) r.emplace_back(topo, std::max(alto, c.base));
        topo = std::min(topo, baixo - c.folga);
    }
    if (topo > c.base) r.emplace_back(topo, c.base);
    if (r.empty()) r.emplace_back(c.topo, c.base);
    return r;
}

// The labels of one free span, as groups: a group of one label shows its
// lines, a group of several is one note for all of them.
void colocar_no_vao(const std::vector<Rotulo>& rotulos, const std::vector<int>& ids, double topo, double base,
                    const ColunaRotulos& c, std::vector<Lugar>& r) {
    if (ids.empty()) return;
    std::vector<std::vector<int>> grupos;
    for (int i : ids) grupos.push_back({i});
    int max_linhas = std::max(1, c.max_linhas);
    const auto linhas = [&](const std::vector<int>& g) {
        return g.size() > 1 ? 1 : std::clamp(rotulos[size_t(g[0])].linhas, 1, max_linhas);
    };
    const auto total = [&] {
        double t = 0;
        for (const auto& g : grupos) t += linhas(g) * c.passo + c.folga;
        return t;
    };
    const auto espessura = [&](const std::vector<int>& g) {
        double e = 0;
        for (int i : g) e += rotulos[size_t(i)].espessura;
        return e;
    };
    const double sala = topo - base;
    const auto lugares = [&] {
        std::vector<double> desejado, alturas;
        for (const auto& g : grupos) {
            desejado.push_back(std::min(topo, rotulos[size_t(g[0])].y));
            alturas.push_back(linhas(g) * c.passo + c.folga);
        }
        return afastar(desejado, alturas, topo, base);
    };
    const auto cabe = [&] {
        if (total() > sala) return false;
        const std::vector<double> ys = lugares();
        for (size_t k = 0; k < grupos.size(); ++k)
            if (std::abs(ys[k] - rotulos[size_t(grupos[k][0])].y) > c.max_desvio) return false;
        return true;
    };
    // First fewer lines for the longest labels...
    while (!cabe() && max_linhas > 1) --max_linhas;
    // ...then a run of neighbours thinner than a line becomes one note, the
    // longest run first, until there is room...
    const auto delgado = [&](const std::vector<int>& g) {
        return g.size() == 1 && rotulos[size_t(g[0])].espessura < c.passo;
    };
    while (!cabe()) {
        size_t inicio = 0, melhor = 0, maior = 0;
        for (size_t k = 0; k <= grupos.size(); ++k) {
            if (k < grupos.size() && delgado(grupos[k])) continue;
            if (k - inicio > maior) {
                maior = k - inicio;
                melhor = inicio;
            }
            inicio = k + 1;
        }
        if (maior < 2) break;
        for (size_t m = 1; m < maior; ++m) grupos[melhor].push_back(grupos[melhor + m][0]);
        grupos.erase(grupos.begin() + std::ptrdiff_t(melhor) + 1,
                     grupos.begin() + std::ptrdiff_t(melhor + maior));
    }
    // ...and, while there is still no room, the two neighbours that take the
    // least of the scale together.
    while (!cabe() && grupos.size() > 1) {
        size_t melhor = 0;
        for (size_t k = 1; k + 1 < grupos.size(); ++k)
            if (espessura(grupos[k]) + espessura(grupos[k + 1]) <
                espessura(grupos[melhor]) + espessura(grupos[melhor + 1]))
                melhor = k;
        grupos[melhor].insert(grupos[melhor].end(), grupos[melhor + 1].begin(), grupos[melhor + 1].end());
        grupos.erase(grupos.begin() + std::ptrdiff_t(melhor) + 1);
    }

    const std::vector<double> ys = lugares();
    for (size_t k = 0; k < grupos.size(); ++k) {
        const auto& g = grupos[k];
        Lugar& l = r[size_t(g[0])];
        l.y = ys[k];
        l.linhas = linhas(g);
        l.guia = std::abs(ys[k] - rotulos[size_t(g[0])].y) > 0.5;
        if (g.size() > 1) {
            l.nota = true;
            l.na_nota = g;
        } else {
            l.cortado = l.linhas < rotulos[size_t(g[0])].linhas;
        }
        for (size_t m = 1; m < g.size(); ++m) r[size_t(g[m])].y = ys[k];
    }
}

}  // namespace

bool regua_inteira(const std::vector<Lugar>& lugares, size_t i, double y, double passo) {
    if (lugares[i].linhas <= 0 || lugares[i].nota) return false;
    return std::none_of(lugares.begin(), lugares.end(), [&](const Lugar& l) {
        return l.linhas > 0 && y < l.y + 0.5 && y > l.y - passo * l.linhas;
    });
}

std::vector<Lugar> colocar(const std::vector<Rotulo>& rotulos, const ColunaRotulos& coluna) {
    std::vector<Lugar> r(rotulos.size());
    const auto vaos = livres(coluna);
    std::vector<std::vector<int>> por_vao(vaos.size());
    for (size_t i = 0; i < rotulos.size(); ++i) {
        // The span that holds the label's depth, else the nearest one.
        const double y = rotulos[i].y;
        size_t melhor = 0;
        double distancia = 1e300;
        for (size_t k = 0; k < vaos.size(); ++k) {
            const double d = y > vaos[k].first    ? y - vaos[k].first
                             : y < vaos[k].second ? vaos[k].second - y
                                                  : 0;
            if (d < distancia) {
                distancia = d;
                melhor = k;
            }
        }
        por_vao[melhor].push_back(int(i));
    }
    for (size_t k = 0; k < vaos.size(); ++k)
        colocar_no_vao(rotulos, por_vao[k], vaos[k].first, vaos[k].second, coluna, r);
    return r;
}

std::vector<int> nas_notas(const std::vector<Lugar>& lugares) {
    std::vector<int> v;
    for (const Lugar& l : lugares)
        if (l.nota && l.linhas > 0) v.insert(v.end(), l.na_nota.begin(), l.na_nota.end());
    return v;
}

}  // namespace taludex::caber
