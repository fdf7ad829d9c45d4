#pragma once
// Building blocks the documents share: a table that goes on over new pages
// with its head row repeated, a signature line, a labelled field, the
// coloured header band with the company. Each block
// draws in the styles it is given, so every document keeps its own look.
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "pdf/taludex_canvas.h"

namespace taludex::blocos {

// --- table with continuation ------------------------------------------------

struct Coluna {
    double x, w;
    pdf::Align titulo, celula;  // alignment of the head row's text and of the cells'
};

// A cell's text keeps this far from its column's rules while it has room.
inline constexpr double RECUO_CELULA = 4;

// Columns side by side from `x`, of these widths, each aligned alike in the
// head row and in the cells unless given.
std::vector<Coluna> colunas(double x, const std::vector<double>& larguras,
                            const std::vector<pdf::Align>& titulos = {},
                            const std::vector<pdf::Align>& celulas = {});

using Celulas = std::vector<QStringList>;  // the lines of each cell of a row

struct Tabela {
    QString titulo;       // above the table; "(continuação)" is added on later pages
    QStringList titulos;  // the head row, one a column
    std::vector<Coluna> colunas;
    double x = 0, largura = 0;  // of the frame
    double linha = 16;          // height of a one-line row
    double passo = 9;           // each further line of a cell sits this much lower
    pdf::TextStyle estilo_titulo;
    pdf::TextStyle estilo_cabeca;  // the head row's texts
    pdf::TextStyle estilo_celula;
    QString fundo_cabeca, borda_cabeca;  // head row's fill and frame (0.8 pt)
    QString zebra, borda;                // fill of every other row from the first, rows' frames (0.4 pt)
};

// Height of a row whose cells hold these lines.
double altura_linha(const Tabela& t, const Celulas& celulas);

// Draws the table whose title stands on the baseline `y`, row after row; a
// row that would cross `piso` (with `reserva` more for the last row, which
// keeps what follows the table with it) goes to a new page, opened by
// `nova_pagina`, which returns the title's baseline there. Returns the bottom
// of the last row (of the head row, without rows).
double tabela(pdf::Canvas& c, const Tabela& t, const std::vector<Celulas>& linhas, double y, double piso,
              double reserva, const std::function<double()>& nova_pagina);

// The pages tabela() takes for these rows when every page after the first
// gives the title's baseline `y_continuacao` (1 for a table that fits).
int paginas_tabela(const Tabela& t, const std::vector<Celulas>& linhas, double y, double piso, double reserva,
                   double y_continuacao);

// --- page count --------------------------------------------------------------------

// A document alone counts its pages ("Página 1 de 2", a box "Página 1/2");
// drawn as a part of the complete report, whose footer counts the pages, it
// counts its sheets ("Folha 1/2"), so that no page shows two "Página".
QString rotulo_folha(const pdf::Canvas& c);                          // "Página" or "Folha"
QString folha(const pdf::Canvas& c, int pagina, int total);          // the box's "1/2"
QString numero_pagina(const pdf::Canvas& c, int pagina, int total);  // the footer's whole text

// --- signature -----------------------------------------------------------------

struct Assinatura {
    QString nome;
    QString papel;  // profession and registry, or the role ("Aprovado por")
    QString cor_linha;
    double espessura = 0.7;
    pdf::TextStyle estilo_nome, estilo_papel;
    double nome_abaixo = 11, papel_abaixo = 20;  // baselines under the line
    double minimo_nome = 0, minimo_papel = 0;    // sizes the texts may shrink to (0: the shared rule)
    QString imagem = {};                         // the signer's signature picture, when there is one
    double altura_imagem = 28;                   // the room it takes above the line
};

// The line from (x, y) `largura` long, the name and the role centred under it,
// each kept inside the line's length; the signature picture, when given and
// readable, stands upright on the line, fitted to its length and the room
// above it.
void assinatura(pdf::Canvas& c, double x, double y, double largura, const Assinatura& a);

// --- labelled field --------------------------------------------------------------

struct EstiloCampo {
    pdf::TextStyle rotulo, valor;
    double minimo_valor = 0;  // size the value may shrink to before being cut (0: the shared rule)
};

// The label at x and the value from `x_valor` on the same baseline, the value
// kept within `largura_valor`.
void campo(pdf::Canvas& c, double x, double base, const QString& rotulo, double x_valor, double largura_valor,
           const QString& valor, const EstiloCampo& e);

// --- header band -------------------------------------------------------------------

struct Faixa {
    QString cor, cor_filete;  // the band's fill and the strip's under it
    double altura = 58, filete = 2;
    double recuo = 6;                         // the texts end this far from the band's right edge
    double base_nome = 15, base_linhas = 27;  // baselines below the band's top
    double passo = 10;  // between lines, closed up so that the last stays `folga` above the band's bottom
    double folga = 4;
    pdf::TextStyle estilo_nome, estilo_linha;
    double minimo_nome = 0, minimo_linha = 0;  // sizes the texts may shrink to (0: the shared rule)
};

// The band from x, `largura` wide, its top at `topo`, and the strip under it;
// then `logo` draws at the band's left and returns the x where the texts may
// begin. The name and the non-empty lines go right-aligned between that x and
// the right edge, shrinking and then cut to stay there. Returns the strip's
// bottom.
double faixa(pdf::Canvas& c, double x, double topo, double largura, const Faixa& f, const QString& nome,
             const QStringList& linhas, const std::function<double()>& logo);

// --- framed header with a reference box -------------------------------------------

// The contract's reference names the work on every sheet: in a header's box
// it shrinks down to this size before any of it is cut.
inline constexpr double REFERENCIA_MINIMA = 6;
// The company's name signs every document: in a header it shrinks down to
// this size (from the 14 or 15 points it is set in) before it is cut.
inline constexpr double NOME_MINIMO = 8;

struct Moldura {
    double altura = 58;
    double largura_caixa = 90;  // the box at the right, split in two across
    double marca = 40;          // side of the brand mark at the left; the texts start after it
    QString cor;                // frame (1.1 pt) and the box's lines (0.8 pt)
    // Baselines above the frame's bottom.
    double base_referencia = 40, base_caixa = 8, base_nome = 38, base_titulo = 22, base_contato = 6;
    pdf::TextStyle estilo_referencia, estilo_caixa, estilo_nome, estilo_titulo, estilo_contato;
    // Sizes each text may shrink to before being cut (0: the shared rule).
    double minimo_referencia = REFERENCIA_MINIMA, minimo_caixa = 0, minimo_nome = NOME_MINIMO,
           minimo_titulo = 0, minimo_contato = 0;
};

struct TextosMoldura {
    QString referencia, caixa;      // upper and lower half of the box, centred
    QString nome, titulo, contato;  // left-aligned beside the mark, clear of the box
    QString logo = {};              // the company's logo in the mark's square; none: the texts take its room
};

// The frame from (x, fundo), `largura` wide, the company's logo, the box and
// the texts; an empty text is left out.
void moldura(pdf::Canvas& c, double x, double fundo, double largura, const Moldura& m,
             const TextosMoldura& t);

}  // namespace taludex::blocos
