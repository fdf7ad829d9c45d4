#pragma once
// One line of text made to fit its box: reduced down to a minimum size, then
// cut with "…" (never splitting a character).
#include <QString>
#include <QStringList>

#include "pdf/taludex_canvas.h"

namespace taludex::caber {

struct Ajuste {
    QString texto;   // as drawn
    double tamanho;  // as drawn
};

inline const QString RETICENCIAS = QStringLiteral("…");

// The text when it fits `largura`; else as many of its first characters as
// fit with `marca` ("…", or " …" set apart). With `ja_cortado` the text is a
// shortened one and always ends with the mark.
QString elidir(const QString& texto, pdf::Font f, double tamanho, double largura, bool ja_cortado = false,
               const QString& marca = RETICENCIAS);

// The text wrapped into lines of `largura` (a word wider than that is cut
// into pieces); when more than `max_linhas` lines are needed, the last line
// kept ends with `marca`. No lines for max_linhas < 1.
QStringList linhas(const QString& texto, pdf::Font f, double tamanho, double largura, int max_linhas,
                   const QString& marca = RETICENCIAS);

// Reduced step by step down to `minimo`, then cut.
Ajuste ajustar(const QString& texto, pdf::Font f, double tamanho, double largura, double minimo);

// Draws the fitted line at x (left end, centre or right end by `a`) in the
// canvas's fill colour; returns the width drawn.
double escrever(pdf::Canvas& c, double x, double y, double largura, const QString& texto, pdf::Font f,
                double tamanho, pdf::Align a, double minimo = 0);

}  // namespace taludex::caber
