#pragma once
// The pieces of the mixed-borehole log shared by its drawing modules: the
// sheet's frame, its colours, the page flow, and the blocks each module draws.
// Internal to the writer; tests use it to check blocks one by one.
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <vector>

#include "core/taludex_capa.h"
#include "core/taludex_mista.h"
#include "core/taludex_models.h"
#include "pdf/taludex_canvas.h"

namespace taludex::mista {

// --- frame (PDF points, origin at the lower-left corner) -------------------
inline constexpr double PW = pdf::A4_WIDTH;
inline constexpr double PH = pdf::A4_HEIGHT;
inline constexpr double M = 26;
inline constexpr double CW = PW - 2 * M;          // 543.2756
inline constexpr double TOPO_CONT = PH - M - 30;  // 785.8898
// A continuation page's compact header (company, borehole, page count)
// stands in this much at the top of the room above TOPO_CONT.
inline constexpr double CABECALHO_CONT = 16;

inline const QString COR_TEXTO = QStringLiteral("#102033");
inline const QString COR_APAGADA = QStringLiteral("#5E7080");
inline const QString COR_PERIGO = QStringLiteral("#D64045");
inline const QString COR_ALERTA = QStringLiteral("#F4B63F");
inline const QString COR_TEAL = QStringLiteral("#0AAE9C");
inline const QString COR_BORDA = QStringLiteral("#CDE8EA");
inline const QString COR_BORDA_SUAVE = QStringLiteral("#E3F1F0");
inline const QString COR_BRANCO = QStringLiteral("#FFFFFF");
inline const QString TRACO = QStringLiteral("—");
// What the rotary log's table says under its head when there is no run.
inline const QString SEM_MANOBRAS = QStringLiteral("Sem manobras rotativas registradas.");

// The two colours a log takes from the cover settings, and the fixed ones.
struct Cores {
    QString primaria = capa::COR_PRIMARIA_PADRAO;
    QString secundaria = capa::COR_SECUNDARIA_PADRAO;
    QString texto = COR_TEXTO;
    QString apagada = COR_APAGADA;

    // Text in one of these colours.
    pdf::TextStyle em_primaria(pdf::Font f, double tamanho) const {
        return pdf::text_style(f, tamanho, primaria);
    }
    pdf::TextStyle em_texto(pdf::Font f, double tamanho) const { return pdf::text_style(f, tamanho, texto); }
    pdf::TextStyle em_apagada(pdf::Font f, double tamanho) const {
        return pdf::text_style(f, tamanho, apagada);
    }
    // The log's recurring styles: a section's title, a block's title, a
    // legend's key and what it means.
    pdf::TextStyle titulo_secao() const { return em_primaria(pdf::Font::HelveticaBold, 10); }
    pdf::TextStyle titulo_bloco() const { return em_primaria(pdf::Font::HelveticaBold, 7.5); }
    pdf::TextStyle chave() const { return em_primaria(pdf::Font::HelveticaBold, 6.2); }
    pdf::TextStyle significado() const { return em_texto(pdf::Font::Helvetica, 6.2); }
};
// Primary and secondary from the settings; an empty or malformed colour takes
// the default.
Cores cores_de(const capa::CapaConfig& conf);
// The company's colours, as every other document of the firm wears them.
Cores cores_da_empresa(const models::Empresa& e);

// Where the drawing stands: the canvas and the y the next block starts at.
// `nova_pagina` ends the page and goes on at the top of a continuation page.
struct Folha {
    pdf::Canvas& c;
    double y = PH - M;
    int pagina = 1;
    void nova_pagina() {
        c.show_page();
        y = TOPO_CONT;
        ++pagina;
    }
};

// --- small shared helpers ----------------------------------------------------
pdf::Color _hc(const QString& hex);
// One line of a field typed on one line: breaks and tabs as blanks.
QString uma_linha(const QString& s);
// A number written the Brazilian way (decimal comma) with `casas` decimals;
// depths and lengths take two.
QString num(double v, int casas);
// Run colour in the profile by alteration grade ("#B4A88C" for any other).
QString _rock_cor(const QString& grau_alt);

// The hatched band of the profile and its legend.
void _hatch_rect_m(pdf::Canvas& c, double x, double y, double w, double h, const QString& cor,
                   const QString& padrao);

// Lays out a table row of `n_linhas` text lines that may be taller than what
// is left of the page: a row that fits on a fresh page moves there whole; one
// taller than a page is split, each piece drawn by `desenhar(primeira, inicio,
// quantas, topo, altura)` and the page turned in between by `quebrar` (which
// redraws the table's head when it has one). `altura(n)` is the height of a
// row of n lines, `piso` the lowest y a row may reach.
void colocar_linha(Folha& f, int n_linhas, double piso, const std::function<double(int)>& altura,
                   const std::function<void()>& quebrar,
                   const std::function<void(bool, int, int, double, double)>& desenhar);

// Where a table's rows go over pages: the rows that open a new page, in
// order; row 0 among them means the table moves whole, with what stands over
// its head, to a new page. `alturas` are the rows' heights; the rooms are
// those under the head down to the table's floor: `aqui` on this page,
// `no_inicio` when the table starts a fresh page, `seguinte` under the head
// repeated on a continuation page. The head keeps three rows with it (all,
// when the table has fewer) unless it already stands at the top of a page,
// and the last page of a split table takes up to three rows from the page
// before when that one keeps three. Empty when some row is taller than a
// page: such a table breaks where its rows stop fitting.
inline constexpr std::size_t LINHAS_JUNTAS = 3;
std::vector<std::size_t> quebras_tabela(const std::vector<double>& alturas, double aqui, double no_inicio,
                                        double seguinte);
// Whether row `i` opens a new page in `quebras`.
bool quebra_em(const std::vector<std::size_t>& quebras, std::size_t i);

// --- blocks (each returns the y below it) ------------------------------------
double _logo_header(pdf::Canvas& c, const models::Empresa& empresa, const capa::CapaConfig& conf, double y0,
                    double largura_pagina, const Cores& cores);
void _draw_taludex_logo(pdf::Canvas& c, double x, double y, double s = 38);
double _draw_titulo(pdf::Canvas& c, double y, bool tecnico, const Cores& cores);
double _draw_ident(pdf::Canvas& c, const models::Contrato& contrato, const FuroMisto& fm,
                   const models::Furo* spt, double y, const Cores& cores);
double _draw_spt_section(Folha& f, const models::Furo& spt, double corte, const Cores& cores);
double _draw_log_rotativo(Folha& f, const FuroMisto& fm, const Cores& cores);
double _draw_legendas(Folha& f, const Cores& cores);
double _draw_caracterizacao(Folha& f, const FuroMisto& fm, const Cores& cores);
double _draw_legendas_tecnicas(Folha& f, const Cores& cores);
double _draw_sintese(Folha& f, const FuroMisto& fm, const Cores& cores);
double _draw_caixa(Folha& f, const FuroMisto& fm, const Cores& cores);
double _draw_observacoes(Folha& f, const FuroMisto& fm, const Cores& cores);
void _draw_assinaturas(Folha& f, const FuroMisto& fm, const models::ResponsavelTecnico* rt,
                       const Cores& cores);
void _draw_rodape(pdf::Canvas& c, const models::Empresa& empresa, const Cores& cores);
// The log's page count, drawn over its pages `primeira` to the last begun
// once they are all drawn: beside the title on the first page (its baseline
// `base_titulo`), in a compact header naming the company and the borehole on
// the others.
void _draw_paginas(pdf::Canvas& c, int primeira, double base_titulo, const models::Empresa& empresa,
                   const FuroMisto& fm, const Cores& cores);

// The graphic profile on the current (blank) page; does not end it.
void _draw_perfil_grafico(pdf::Canvas& c, const FuroMisto& fm, const models::Furo* spt, const Cores& cores);

// --- the profile's arithmetic, apart for its tests ---------------------------
inline constexpr double PERFIL_TOPO = PH - M - CABECALHO_CONT - 44 - 14;  // 741.8898
inline constexpr double PERFIL_BASE = M + 78;                             // 104
inline constexpr double PERFIL_H = PERFIL_TOPO - PERFIL_BASE;

// Deepest depth the profile shows: runs, rotary start, 1 m, and the SPT
// borehole's final depth.
double profundidade_perfil(const FuroMisto& fm, const models::Furo* spt);
// Ruler step in metres: 1 up to 24 m, then 2, and wider steps (5, 10, 20,
// 50, ...) when the marks would come closer than a label's height.
double passo_regua(double profundidade);

// Text blocks of the description column placed so that none overlaps the
// next, each as near its wanted place as the others allow. `desejado` are the
// wanted tops (y of the depth, non-increasing order is not required but the
// blocks are kept in the given order going down), `alturas` their heights;
// the result stays within [base, topo] when the blocks fit at all.
std::vector<double> afastar_blocos(const std::vector<double>& desejado, const std::vector<double>& alturas,
                                   double topo, double base);

}  // namespace taludex::mista
