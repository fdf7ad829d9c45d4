#pragma once
// Text made to fit its box on a page: broken into lines of a width (each
// document keeps its own rule for where a line breaks), a word wider than the
// box cut into pieces, a line reduced down to a minimum size and then cut
// with "…". Nothing here ever splits a character (a surrogate pair stays
// whole).
#include <QString>
#include <QStringList>

#include <vector>

#include "pdf/taludex_canvas.h"

namespace taludex::caber {

inline const QString RETICENCIAS = QStringLiteral("…");

// --- lines -------------------------------------------------------------------

// The borehole log's rule: the text is split at any white space and lines are
// built greedily while they fit `largura` in the font. A word wider than the
// limit stands alone on its line, uncut. Always at least one line (one empty
// line for an empty text).
QStringList quebrar(const QString& texto, pdf::Font f, double tamanho, double largura);

// The words of the text (split at any white space), a word wider than
// `largura` cut into pieces that fit, never inside a character.
QStringList palavras(const QString& texto, pdf::Font f, double tamanho, double largura);

// quebrar() whose words wider than the limit are cut into pieces that fit, so
// that no line runs out of its column.
QStringList quebrar_partindo(const QString& texto, pdf::Font f, double tamanho, double largura);

// The paragraph rule: line breaks start paragraphs, each paragraph is wrapped
// greedily at single blanks and always ends its own line (an empty paragraph
// gives an empty line); a word wider than the limit stands alone, uncut. At
// least one line.
QStringList quebrar_paragrafos(const QString& texto, pdf::Font f, double tamanho, double largura);

// The mixed log's rule: quebrar_paragrafos() with tabs read as blanks, and a
// word wider than the line cut into pieces whose letters' widths add up to no
// more than `largura`.
QStringList quebrar_paragrafos_partindo(const QString& texto, pdf::Font f, double tamanho, double largura);

// A text laid over lines of the given widths, in order: broken at blanks, a
// line break starts a new line, a word longer than its line is split between
// characters (at least one character a line, so the text always moves on).
// When the lines run out, the last one ends with "…". No more lines than
// widths; none for a blank text.
QStringList distribuir(const QString& texto, pdf::Font f, double tamanho,
                       const std::vector<double>& larguras);

// The text wrapped into lines of `largura` (quebrar_partindo); when more than
// `max_linhas` lines are needed, the last line kept ends with `marca`. No
// lines for max_linhas < 1.
QStringList linhas(const QString& texto, pdf::Font f, double tamanho, double largura, int max_linhas,
                   const QString& marca = RETICENCIAS);

// --- one line ----------------------------------------------------------------

// The text when it fits `largura`; else as many of its first characters as
// fit with `marca` ("…", or " …" set apart); empty when not even the mark
// fits. With `ja_cortado` the text is a shortened one and always ends with
// the mark.
QString elidir(const QString& texto, pdf::Font f, double tamanho, double largura, bool ja_cortado = false,
               const QString& marca = RETICENCIAS);

// A cut by count: the text when it has at most `limite` characters (UTF-16
// units), else its first `n` and "…", never ending in half a character.
QString cortar_caracteres(const QString& texto, qsizetype limite, qsizetype n);

struct Ajuste {
    QString texto;   // as drawn
    double tamanho;  // as drawn
};

// Reduced step by step down to `minimo`, then cut.
Ajuste ajustar(const QString& texto, pdf::Font f, double tamanho, double largura, double minimo);

// The size at which the text fills `largura` exactly when it is wider than
// that at `tamanho` (no floor), else `tamanho`.
double reduzido(const QString& texto, pdf::Font f, double tamanho, double largura);

// --- the rule every cell and label follows ----------------------------------

// A text in a cell keeps this much room from each of the cell's edges.
inline constexpr double FOLGA = 1;
// The smallest share of its size a text is reduced to before it is cut.
inline constexpr double REDUCAO_MINIMA = 0.8;

// A line fitted to a cell `largura` wide: at its size when it fits the cell
// less FOLGA each side; else reduced, down to REDUCAO_MINIMA of its size;
// only then cut with "…".
Ajuste ajustar_celula(const QString& texto, pdf::Font f, double tamanho, double largura);

// Draws a line in the cell from x, `largura` wide, on the baseline y, fitted
// by ajustar_celula and aligned in it: its left end `recuo` from the left
// edge, centred, or its right end `recuo` from the right edge. A text that
// fits only closer to the edge than `recuo` moves towards it (down to FOLGA)
// before it is reduced. Returns the width drawn.
double celula(pdf::Canvas& c, double x, double largura, double y, const QString& texto,
              const pdf::TextStyle& estilo, pdf::Align a, double recuo = FOLGA);

// A text given up to `max_linhas` lines of `largura`: one line at its size
// when it fits; else wrapped (quebrar_partindo) at its size; when it needs
// more lines than that, reduced step by step down to REDUCAO_MINIMA of its
// size; only then is the last line kept cut with "…".
struct AjusteLinhas {
    QStringList linhas;
    double tamanho;
};
AjusteLinhas em_linhas(const QString& texto, pdf::Font f, double tamanho, double largura, int max_linhas);

// Draws the fitted line (ajustar) at x (left end, centre or right end by `a`)
// in the canvas's fill colour; returns the width drawn. Without `minimo` the
// line is reduced down to REDUCAO_MINIMA of its size before it is cut.
double escrever(pdf::Canvas& c, double x, double y, double largura, const QString& texto, pdf::Font f,
                double tamanho, pdf::Align a, double minimo = 0);
// The same in a style: its colour and face, fitted from its size.
double escrever(pdf::Canvas& c, double x, double y, double largura, const QString& texto,
                const pdf::TextStyle& estilo, pdf::Align a, double minimo = 0);

// --- labels beside a vertical scale ------------------------------------------
//
// Every document that writes labels beside a depth scale places them in one
// step: each label as near its depth as its neighbours allow, a label moved
// away from its depth joined to it by a thin leader, and, when the column has
// no room for all of them, labels shortened to fewer lines (the last ending
// with "…"), then runs of labels of layers thinner than a line merged into
// one note. Never ink over ink. Marks placed first (water level, casing,
// the end of the borehole) are reserved spans no label enters.

// Tops for blocks stacked down a column, in order (their wanted tops not
// rising), each as near its wanted top as the others allow (the least
// squared movement), none overlapping and all between `topo` and `base`
// while they fit. Heights include the gap kept under each block.
std::vector<double> afastar(const std::vector<double>& desejado, const std::vector<double>& alturas,
                            double topo, double base);

// One label: the y its top belongs at, how much of the scale its subject
// takes below that (a layer's thickness on the page) and how many lines it
// has.
struct Rotulo {
    double y = 0;
    double espessura = 0;
    int linhas = 1;
};

struct ColunaRotulos {
    double topo = 0, base = 0;  // the column's room
    double passo = 7.6;         // one line's height
    double folga = 1;           // kept clear under each label
    int max_linhas = 4;         // no label shows more
    // Spans (upper y, lower y) placed first: no label enters them.
    std::vector<std::pair<double, double>> reservados;
    // The farthest a label may stand from its place; beyond it labels are
    // shortened and merged as when room runs out.
    double max_desvio = 1e9;
};

struct Lugar {
    double y = 0;              // top where the label is drawn
    int linhas = 0;            // lines to draw; 0: it is part of a note drawn by another label
    bool cortado = false;      // fewer lines than it has: the last one drawn ends with "…"
    bool guia = false;         // away from its depth: a leader joins the two
    bool nota = false;         // it stands for a run of thin layers: draw NOTA_DELGADAS in one line
    std::vector<int> na_nota;  // with `nota`: the labels (indices) the note stands for, itself first
};

inline const QString NOTA_DELGADAS = QStringLiteral("camadas delgadas: ver tabela");

// Where each label goes, in the order given (sorted by y, top first).
std::vector<Lugar> colocar(const std::vector<Rotulo>& rotulos, const ColunaRotulos& coluna);

// The labels that notes stand for (each note's own label first), note after
// note: what a document lists for the reader the notes send to the table.
std::vector<int> nas_notas(const std::vector<Lugar>& lugares);

// Whether the line marking label i's depth (at y) may run across the whole
// column: the label is drawn on its own (not in a note) and no drawn label
// of lines `passo` high stands on y. Else a tick of it is drawn only.
bool regua_inteira(const std::vector<Lugar>& lugares, size_t i, double y, double passo);

}  // namespace taludex::caber
