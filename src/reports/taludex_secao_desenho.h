#pragma once
// The cross-section's drawing: the scales that fit the sheet, the sheets the
// section runs over, and every line, hatch and text of one sheet's drawing
// area, told to a small painter. The PDF canvas and the window's preview each
// implement the painter, so both draw the same geometry.
#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

#include "core/taludex_config.h"
#include "core/taludex_mista.h"
#include "geotech/taludex_secao.h"
#include "pdf/taludex_canvas.h"

namespace taludex::secao_desenho {

// How a line is stroked.
struct Traco {
    QString cor = QStringLiteral("#000000");
    double espessura = 0.5;
    bool tracejado = false;
};

// Page points, origin at the lower left, y upwards.
class Pintor {
public:
    virtual ~Pintor() = default;
    virtual void polilinha(const std::vector<QPointF>& pontos, const Traco& t) = 0;
    // The polygon filled with the family's colour and marks; `forca` below 1
    // lightens them (the interpreted units).
    virtual void hachura(const std::vector<QPointF>& contorno, const config::PadraoGeologico& padrao,
                         double forca) = 0;
    virtual void retangulo(const QRectF& r, const QString& cor_fundo, const Traco& borda) = 0;
    virtual void texto(QPointF base, const QString& t, double tamanho, bool negrito, pdf::Align alinhamento,
                       const QString& cor = QStringLiteral("#000000")) = 0;
    // What follows is clipped to the rectangle until fim_recorte.
    virtual void recorte(const QRectF& r) = 0;
    virtual void fim_recorte() = 0;
    // The open triangle of a water level, its point on the level.
    void nivel_agua(QPointF ponta, double lado, const QString& cor);
    // Width of a text as the standard fonts draw it.
    static double largura(const QString& t, double tamanho, bool negrito);
};

// The standard scales tried in turn (denominators).
inline const std::vector<int> ESCALAS_V = {100, 200, 250, 500};
inline const std::vector<int> ESCALAS_H = {100, 200, 250, 500, 1000, 2000, 2500, 5000};

// "1:500" to 500; nothing for another text.
std::optional<int> denominador(const QString& escala);

// Points per metre at 1:denominador.
double pontos_por_metro(int denominador);

struct Folha {
    double de = 0.0, ate = 0.0;  // where it begins and ends along the drawing (Layout::desenhadas), m
    int numero = 1;
};

// Where the drawing of a section goes on a sheet and at what scales.
struct Layout {
    double largura = 0.0, altura = 0.0;  // the sheet
    QRectF area;                         // the drawing area, page points
    double recuo = 48.0;                 // stations begin this far inside the area
    int escala_h = 500, escala_v = 100;
    int escala_v_pedida = 100;  // the vertical scale asked for (escala_v when it fitted)
    double cota_topo = 0.0, cota_base = 0.0;
    std::vector<Folha> folhas;
    // Where each column is drawn along the section, m at the horizontal
    // scale: its station, or, where columns stand closer than their width,
    // a column's width and a little from the one before (the drawing
    // stretched between them). The sheets run along these.
    std::vector<double> desenhadas;
    // The x of a place along the drawing (a value of `desenhadas`, not a station).
    double x(const Folha& f, double estacao) const;
    double y(double cota) const;
    double exagero() const { return double(escala_h) / double(escala_v); }
    // The sheets the drawn length needs at the horizontal scale; `folhas`
    // holds them only when they are no more than FOLHAS_MAXIMAS (a typo in a
    // coordinate would otherwise ask for thousands of empty sheets).
    double folhas_precisas = 1.0;
};

// The most sheets one section runs over: past them it is refused
// (secao_pdf::nao_cabe), not drawn.
inline constexpr int FOLHAS_MAXIMAS = 20;

// Nothing is drawn closer than this to the sheet's edges.
inline constexpr double MARGEM = 20.0;
// The legend's and the title block's height, along the sheet's foot.
inline constexpr double BLOCO = 100.0;

// The sheet's drawing area: the sheet less its margins, the title block and
// the axes' labels.
QRectF area_de(double largura, double altura);

// The elevations drawn for what stands from `alta` down to `baixa`: a whole
// metre above it, below it room for an end mark, in whole metres.
double cota_topo_de(double alta);
double cota_base_de(double baixa);

// The scales and sheets of the section on a sheet of this size: the vertical
// scale asked for, or the next standard one under which the deepest column
// fits the area's height (the coarsest, 1:500, when none does: see
// secao_pdf::nao_cabe); the horizontal one asked for, or the largest
// standard one not above the vertical's exaggeration 1 under which the whole
// section fits one sheet (the smallest when none does); then as many sheets
// as the section's drawn length needs at that scale, none when that is more
// than FOLHAS_MAXIMAS.
Layout dispor(const secao::Perfil& p, const models::Secao& s, double largura, double altura);

// The width of a column, points.
inline constexpr double LARGURA_COLUNA = 14.0;

// Draws the drawing area of sheet `folha`: grid and elevation axes, distance
// axis, the units between the columns, the ground line, the columns with
// their N-SPT, end marks and water levels, and the match lines.
void desenhar(Pintor& pt, const secao::Perfil& p, const Layout& l, const Folha& folha);

// Each unit's outline as desenhar draws it on sheet `folha`, in page points:
// one for each polygon of p.poligonos, in its order (where a click falls).
std::vector<std::vector<QPointF>> contornos(const secao::Perfil& p, const Layout& l, const Folha& folha);

// The rock of a rotary run: the rock hatch in its alteration grade's colour,
// labelled "Rocha A3 (rotativa)".
config::PadraoGeologico padrao_rocha(const mista::ManobraRotativa& m);

// The units used, in order of first appearance (key, name, pattern), then
// the rock of the rotary runs, one per alteration grade.
struct ItemLegenda {
    QString chave, nome;
    config::PadraoGeologico padrao;
};
std::vector<ItemLegenda> legenda(const secao::Perfil& p);

// "Escalas: H 1:500 · V 1:100 · Exagero vertical 5×".
QString texto_escalas(const Layout& l);

}  // namespace taludex::secao_desenho
