/*
 * Fits text to a width by measuring it with the canvas's font metrics. A drawn line is shrunk
 * first and cut second, so characters are lost only once the minimum size is reached. Wrapped text
 * keeps its size, and only its last kept line can take the mark.
 */
#include "reports/taludex_caber.h"

#include <algorithm>

#include "pdf/taludex_pdf_util.h"

namespace taludex::caber {

using pdf::Canvas;

QString elidir(const QString& texto, pdf::Font f, double tamanho, double largura, bool ja_cortado,
               const QString& marca) {
    if (!ja_cortado && Canvas::string_width(texto, f, tamanho) <= largura) return texto;
    QString s = texto;
    // Drops an ellipsis already at the end, so that the mark does not follow another.
    if (ja_cortado && s.endsWith(RETICENCIAS)) s.chop(1);
    while (!s.isEmpty() && Canvas::string_width(s.trimmed() + marca, f, tamanho) > largura)
        s.chop(s.size() > 1 && s.back().isLowSurrogate() ? 2 : 1);
    // True only when s has run empty and the mark alone is too wide; the result is then empty.
    if (Canvas::string_width(s.trimmed() + marca, f, tamanho) > largura) return {};
    return s.trimmed() + marca;
}

QStringList linhas(const QString& texto, pdf::Font f, double tamanho, double largura, int max_linhas,
                   const QString& marca) {
    if (max_linhas < 1) return {};
    QStringList l = pdf::wrap_split(texto, f, tamanho, largura);
    if (l.size() > max_linhas) {
        l = l.mid(0, max_linhas);
        l.back() = elidir(l.back(), f, tamanho, largura, true, marca);
    }
    return l;
}

Ajuste ajustar(const QString& texto, pdf::Font f, double tamanho, double largura, double minimo) {
    // From 8.1 with a minimum of 8, the step to 7.85 is raised to 8 and the loop ends.
    double t = tamanho;
    while (t > minimo && Canvas::string_width(texto, f, t) > largura) t = std::max(minimo, t - 0.25);
    return {elidir(texto, f, t, largura), t};
}

double escrever(Canvas& c, double x, double y, double largura, const QString& texto, pdf::Font f,
                double tamanho, pdf::Align a, double minimo) {
    const Ajuste aj = ajustar(texto, f, tamanho, largura, minimo > 0 ? minimo : tamanho);
    c.set_font(f, aj.tamanho);
    c.draw_text(x, y, aj.texto, a);
    return Canvas::string_width(aj.texto, f, aj.tamanho);
}

}  // namespace taludex::caber
