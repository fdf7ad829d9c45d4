#pragma once
// "Perfil Geotécnico": one section of the work drawn to scale on A3 (or A4)
// landscape sheets — the boreholes at their stations and collar elevations,
// the units interpreted between them, water levels, N-SPT, the legend and the
// title block with the company, the scales and the responsible's signature.
#include <QDate>
#include <QString>

#include <optional>

#include "core/taludex_models.h"
#include "geotech/taludex_secao.h"
#include "reports/taludex_documento.h"
#include "reports/taludex_secao_desenho.h"

namespace taludex::secao_pdf {

inline const QString TITULO = QStringLiteral("Perfil Geotécnico");
inline const QString NOTA = QStringLiteral(
    "Contatos entre sondagens interpretados; podem não representar as condições reais do subsolo.");
inline const QString SEM_COTAS =
    QStringLiteral("Colunas igualmente espaçadas, eixo de profundidade: sondagens sem coordenadas ou cotas.");

// "Perfil_<section>.pdf", safe as a file name.
QString nome_arquivo(const models::Secao& s);

// The sheet's width and height in points: A3 landscape, or A4 when asked.
std::pair<double, double> folha(const models::Secao& s);

// Why the section cannot be drawn on its sheet as laid out (l): a borehole
// deeper, or a fall from the highest collar to the deepest end greater, than
// the sheet's height holds at the vertical scale chosen, the coarsest
// standard one at most (coarser ones would crush the columns past reading).
// Names the boreholes and their depths; nothing when the section fits.
// Also refused (folhas_demais) when it runs over more sheets than
// secao_desenho::FOLHAS_MAXIMAS.
std::optional<secao::Recusa> nao_cabe(const secao::Perfil& p, const models::Secao& s,
                                      const secao_desenho::Layout& l);

// Why the section, as laid out, runs over more sheets than
// secao_desenho::FOLHAS_MAXIMAS: the sheets it would need, and the two
// adjacent boreholes farthest apart with their distance (a coordinate typed
// wrong), or when evenly spaced their number; nothing when few enough.
std::optional<secao::Recusa> folhas_demais(const secao::Perfil& p, const models::Secao& s,
                                           const secao_desenho::Layout& l);

// The legend's box and the title block's along the foot of a sheet this
// wide, page points.
QRectF caixa_legenda(double largura);
QRectF caixa_carimbo(double largura);

// The section made of the boreholes named on the command line: in that order,
// through their collars, at the default scales.
models::Secao secao_dos_furos(const QStringList& furos);

// Draws a section on a canvas page through the drawing's painter.
class PintorPDF : public secao_desenho::Pintor {
public:
    explicit PintorPDF(pdf::Canvas& c) : c_(c) {}
    void polilinha(const std::vector<QPointF>& pontos, const secao_desenho::Traco& t) override;
    void hachura(const std::vector<QPointF>& contorno, const config::PadraoGeologico& padrao,
                 double forca) override;
    void retangulo(const QRectF& r, const QString& cor_fundo, const secao_desenho::Traco& borda) override;
    void texto(QPointF base, const QString& t, double tamanho, bool negrito, pdf::Align alinhamento,
               const QString& cor) override;
    void recorte(const QRectF& r) override;
    void fim_recorte() override;

private:
    pdf::Canvas& c_;
};

class PerfilPDF : public documento::Documento {
public:
    // Throws std::runtime_error with the engine's refusal when the section
    // cannot be drawn (see secao::montar), or when it does not fit its sheet
    // (nao_cabe). The mixed boreholes linked to the
    // section's boreholes continue their columns with their rotary runs.
    PerfilPDF(const models::Projeto& projeto, models::Secao secao, QDate data = QDate::currentDate(),
              const std::vector<mista::FuroMisto>& mistos = {});
    // The columns point into the document's own mixed boreholes: moved, never copied.
    PerfilPDF(PerfilPDF&&) = default;
    PerfilPDF(const PerfilPDF&) = delete;
    void desenhar(pdf::Canvas& c) const override;
    QString nome_arquivo() const override;
    std::optional<Metadados> metadados() const override;
    const secao::Perfil& perfil() const { return perfil_; }
    const secao_desenho::Layout& layout() const { return layout_; }
    // The sheets of the drawing, then those of the legend when its box on
    // each sheet cannot list every unit legibly.
    int paginas() const { return int(layout_.folhas.size()) + folhas_de_legenda(); }
    int folhas_de_legenda() const;

private:
    void _legenda(pdf::Canvas& c) const;
    void _folha_de_legenda(pdf::Canvas& c, int indice) const;
    void _carimbo(pdf::Canvas& c, int numero) const;

    const models::Projeto& projeto_;
    models::Secao secao_;
    QDate data_;
    std::vector<mista::FuroMisto> mistos_;  // those of the section, which the columns point into
    secao::Perfil perfil_;
    secao_desenho::Layout layout_;
};

}  // namespace taludex::secao_pdf
