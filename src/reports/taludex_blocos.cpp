/*
 * Draws the blocks the reports share on a canvas whose y grows upwards, so each block goes down
 * the page by subtracting from a top or a baseline. In the table, tabela() draws the title and
 * head row, asks quebra_antes() before each row, and closes the page's column rules before it
 * calls the caller's page opener. paginas_tabela() walks the same rows with the same helpers but
 * draws nothing, so the two must change together or the count goes wrong. The signature, the band
 * and the frame draw their lines and fills first, then their texts, each held to a width.
 */
#include "reports/taludex_blocos.h"

#include <algorithm>

#include "pdf/taludex_caber.h"
#include "pdf/taludex_pdf_util.h"

namespace taludex::blocos {

using pdf::Align;
using pdf::Canvas;

// `x` is a running left edge: widths 50, 80 and 30 from x = 40 give columns at 40, 90 and 170. An
// alignment list may be shorter than the widths; each missing entry becomes Left.
std::vector<Coluna> colunas(double x, const std::vector<double>& larguras, const std::vector<Align>& titulos,
                            const std::vector<Align>& celulas) {
    std::vector<Coluna> v;
    v.reserve(larguras.size());
    for (size_t i = 0; i < larguras.size(); ++i) {
        v.push_back({x, larguras[i], i < titulos.size() ? titulos[i] : Align::Left,
                     i < celulas.size() ? celulas[i] : Align::Left});
        x += larguras[i];
    }
    return v;
}

namespace {

void linha_titulos(Canvas& c, const Tabela& t, double base) {
    // Fill before frame: the other way round, the fill would cover the inner half of the frame's
    // line.
    c.set_fill_color(t.fundo_cabeca);
    c.rect(t.x, base, t.largura, t.linha, false, true);
    c.set_stroke_color(t.borda_cabeca);
    c.set_line_width(0.8);
    c.rect(t.x, base, t.largura, t.linha, true, false);
    for (size_t i = 0; i < t.colunas.size(); ++i) {
        const Coluna& col = t.colunas[i];
        // value() gives an empty text when there are fewer titles than columns, so a short head
        // row stays in range.
        caber::celula(c, col.x, col.w, base + 5, t.titulos.value(int(i)), t.estilo_cabeca, col.titulo,
                      RECUO_CELULA);
    }
}

void linha_dados(Canvas& c, const Tabela& t, const Celulas& celulas, double base, size_t indice) {
    const double altura = altura_linha(t, celulas);
    // `indice` counts rows over the whole table, so the stripes go on alternating across a page
    // break.
    if (indice % 2 == 0) {
        c.set_fill_color(t.zebra);
        c.rect(t.x, base, t.largura, altura, false, true);
    }
    c.set_stroke_color(t.borda);
    c.set_line_width(0.4);
    c.rect(t.x, base, t.largura, altura, true, false);
    // Baseline of the first line, placed so that the last line of the tallest cell lands 5 above
    // the row's bottom. With linha 16, passo 9 and three lines the height is 34, and the baselines
    // are base + 23, + 14 and + 5.
    const double primeira = base + altura - (t.linha - 5);
    for (size_t i = 0; i < t.colunas.size() && i < celulas.size(); ++i) {
        const Coluna& col = t.colunas[i];
        for (int k = 0; k < celulas[i].size(); ++k)
            caber::celula(c, col.x, col.w, primeira - t.passo * k, celulas[i][k], t.estilo_celula, col.celula,
                          RECUO_CELULA);
    }
}

void separadores(Canvas& c, const Tabela& t, double de, double ate) {
    c.set_stroke_color(t.borda);
    c.set_line_width(0.4);
    // Starts at 1 because the left edge is already drawn by the frames of the rows.
    for (size_t i = 1; i < t.colunas.size(); ++i) c.line(t.colunas[i].x, de, t.colunas[i].x, ate);
}

}  // namespace

double altura_linha(const Tabela& t, const Celulas& celulas) {
    // Starting at 1 keeps a row with no cells, or with empty ones, one line high.
    qsizetype n = 1;
    for (const auto& l : celulas) n = std::max(n, l.size());
    return t.linha + t.passo * double(n - 1);
}

namespace {

// The top of a table's head row under its title's baseline.
double topo_cabeca(double base_titulo) {
    return base_titulo - 6;
}

// Whether row i goes to a new page when the rows above end at `fundo`.
bool quebra_antes(const Tabela& t, const std::vector<Celulas>& linhas, size_t i, double fundo, double piso,
                  double reserva) {
    // Only the last row carries `reserva`. With fundo 100, piso 80 and a 16 high row, the row
    // stays (84); as the last row with reserva 10 it moves (74). Ending exactly on `piso` still
    // fits.
    const double precisa = altura_linha(t, linhas[i]) + (i + 1 == linhas.size() ? reserva : 0);
    return fundo - precisa < piso;
}

}  // namespace

int paginas_tabela(const Tabela& t, const std::vector<Celulas>& linhas, double y, double piso, double reserva,
                   double y_continuacao) {
    int paginas = 1;
    double fundo = topo_cabeca(y) - t.linha;
    for (size_t i = 0; i < linhas.size(); ++i) {
        if (quebra_antes(t, linhas, i, fundo, piso, reserva)) {
            ++paginas;
            fundo = topo_cabeca(y_continuacao) - t.linha;
        }
        fundo -= altura_linha(t, linhas[i]);
    }
    return paginas;
}

double tabela(Canvas& c, const Tabela& t, const std::vector<Celulas>& linhas, double y, double piso,
              double reserva, const std::function<double()>& nova_pagina) {
    // Draws the title and head row of a page and returns the head row's top, which separadores()
    // needs later as the upper end of its rules.
    auto abrir = [&](double base_titulo, bool continuacao) {
        c.draw_text(t.x, base_titulo, continuacao ? t.titulo + QStringLiteral(" (continuação)") : t.titulo,
                    t.estilo_titulo);
        const double topo = topo_cabeca(base_titulo);
        linha_titulos(c, t, topo - t.linha);
        return topo;
    };
    double topo = abrir(y, false);
    double fundo = topo - t.linha;
    for (size_t i = 0; i < linhas.size(); ++i) {
        const double altura = altura_linha(t, linhas[i]);
        if (quebra_antes(t, linhas, i, fundo, piso, reserva)) {
            // The rules go in before nova_pagina(), since after that call drawing continues on the
            // new page; drawn after the rows, they are not hidden by the zebra fills.
            separadores(c, t, fundo, topo);
            topo = abrir(nova_pagina(), true);
            fundo = topo - t.linha;
        }
        fundo -= altura;
        linha_dados(c, t, linhas[i], fundo, i);
    }
    separadores(c, t, fundo, topo);
    return fundo;
}

QString rotulo_folha(const Canvas& c) {
    return c.part_of_whole() ? QStringLiteral("Folha") : QStringLiteral("Página");
}

QString folha(const Canvas&, int pagina, int total) {
    return QStringLiteral("%1/%2").arg(pagina).arg(total);
}

QString numero_pagina(const Canvas& c, int pagina, int total) {
    if (c.part_of_whole()) return QStringLiteral("Folha %1/%2").arg(pagina).arg(total);
    return QStringLiteral("Página %1 de %2").arg(pagina).arg(total);
}

void assinatura(Canvas& c, double x, double y, double largura, const Assinatura& a) {
    c.set_stroke_color(a.cor_linha);
    c.set_line_width(a.espessura);
    c.line(x, y, x + largura, y);
    // A path of blanks counts as no picture. The picture's box starts 1 above the line.
    if (!a.imagem.trimmed().isEmpty())
        c.draw_image(a.imagem, x, y + 1, largura, a.altura_imagem, true, pdf::Anchor::S, true);
    const double meio = x + largura / 2;
    caber::escrever(c, meio, y - a.nome_abaixo, largura, a.nome, a.estilo_nome, Align::Centre, a.minimo_nome);
    caber::escrever(c, meio, y - a.papel_abaixo, largura, a.papel, a.estilo_papel, Align::Centre,
                    a.minimo_papel);
}

void campo(Canvas& c, double x, double base, const QString& rotulo, double x_valor, double largura_valor,
           const QString& valor, const EstiloCampo& e) {
    c.draw_text(x, base, rotulo, e.rotulo);
    caber::escrever(c, x_valor, base, largura_valor, valor, e.valor, Align::Left, e.minimo_valor);
}

double faixa(Canvas& c, double x, double topo, double largura, const Faixa& f, const QString& nome,
             const QStringList& linhas, const std::function<double()>& logo) {
    const double fundo = topo - f.altura;
    c.set_fill_color(f.cor);
    c.rect(x, fundo, largura, f.altura, false, true);
    c.set_fill_color(f.cor_filete);
    c.rect(x, fundo - f.filete, largura, f.filete, false, true);

    // Called after the band is filled, so that the logo lies on top of it. Without a callback the
    // texts may use the whole width from x.
    const double inicio = logo ? logo() : x;
    const double direita = x + largura - f.recuo;
    const double livre = direita - inicio;
    if (!nome.isEmpty())
        caber::escrever(c, direita, topo - f.base_nome, livre, nome, f.estilo_nome, Align::Right,
                        f.minimo_nome);
    QStringList cheias;
    for (const QString& l : linhas)
        if (!l.isEmpty()) cheias << l;
    const double primeira = topo - f.base_linhas;
    const double piso = fundo + f.folga;
    // The step shrinks only when the lines would pass `piso`. With the default sizes there are 27
    // points from first to last baseline: three lines keep the step of 10 (27 / 2 = 13.5), four
    // close up to 9. The size check also avoids dividing by zero for a single line.
    const double passo =
        cheias.size() > 1 ? std::min(f.passo, (primeira - piso) / double(cheias.size() - 1)) : f.passo;
    for (qsizetype i = 0; i < cheias.size(); ++i)
        caber::escrever(c, direita, primeira - passo * double(i), livre, cheias[i], f.estilo_linha,
                        Align::Right, f.minimo_linha);
    return fundo - f.filete;
}

void moldura(Canvas& c, double x, double fundo, double largura, const Moldura& m, const TextosMoldura& t) {
    c.set_stroke_color(m.cor);
    c.set_line_width(1.1);
    c.rect(x, fundo, largura, m.altura, true, false);

    // draw_image()'s result counts, not just the path: if it returns false, the texts below start
    // at x + 8 instead of leaving the mark's room.
    const bool logo = !t.logo.isEmpty() &&
                      c.draw_image(t.logo, x + 8, fundo + 8, m.marca, m.marca, true, pdf::Anchor::C, true);

    const double direita = x + largura;
    const double caixa = direita - m.largura_caixa;
    c.set_stroke_color(m.cor);
    c.set_line_width(0.8);
    c.line(caixa, fundo, caixa, fundo + m.altura);
    c.line(caixa, fundo + m.altura / 2, direita, fundo + m.altura / 2);
    const auto texto = [&](double tx, double base, double w, const QString& s, const pdf::TextStyle& e,
                           Align a, double minimo) {
        if (!s.isEmpty()) caber::escrever(c, tx, fundo + base, w, s, e, a, minimo);
    };
    const double meio = caixa + m.largura_caixa / 2;
    texto(meio, m.base_referencia, m.largura_caixa - 8, t.referencia, m.estilo_referencia, Align::Centre,
          m.minimo_referencia);
    texto(meio, m.base_caixa, m.largura_caixa - 8, t.caixa, m.estilo_caixa, Align::Centre, m.minimo_caixa);

    const double tx = logo ? x + 8 + m.marca + 6 : x + 8;
    const double w = caixa - 6 - tx;
    texto(tx, m.base_nome, w, t.nome, m.estilo_nome, Align::Left, m.minimo_nome);
    texto(tx, m.base_titulo, w, t.titulo, m.estilo_titulo, Align::Left, m.minimo_titulo);
    texto(tx, m.base_contato, w, t.contato, m.estilo_contato, Align::Left, m.minimo_contato);
}

}  // namespace taludex::blocos
