#pragma once
// The borehole log ("Boletim de Sondagem"): the signed sheet of one borehole.
// One technical sheet per page: header, identification block, column heads,
// the technical grid of the page's depth range, footer and the side band.
#include <QString>

#include <array>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "core/taludex_models.h"
#include "pdf/taludex_canvas.h"
#include "reports/taludex_documento.h"

namespace taludex::boletim {

// --- sheet geometry (PDF points, origin at the lower-left corner) ---------
inline constexpr double PAGE_W = pdf::A4_WIDTH;
inline constexpr double PAGE_H = pdf::A4_HEIGHT;
inline constexpr double M = 26;
inline constexpr double CW = PAGE_W - 2 * M;
inline constexpr double HEADER_H = 60;
inline constexpr double IDBLOCK_H = 88;
inline constexpr double COLHEAD_H = 34;
inline constexpr double FOOTER_H = 64;
inline constexpr double MIN_PX_POR_METRO = 21;
inline constexpr double _PERFIL_W = 26;
inline constexpr double BODY_TOP = PAGE_H - M - HEADER_H - IDBLOCK_H - COLHEAD_H;
inline constexpr double BODY_BOTTOM = M + FOOTER_H;
inline constexpr double BODY_H = BODY_TOP - BODY_BOTTOM;

// The columns of the grid, left to right.
enum class Coluna { na, rev, s1, s2, s3, g12, g23, comp, cons, cota, graf, qa, prof, classif };
inline constexpr int N_COLUNAS = 14;

// How the drawn depth (final depth + 3 m) is spread over pages: the same whole
// number of metres on every page, at about MIN_PX_POR_METRO or more.
struct PlanoPaginas {
    int paginas = 1;
    int metros_por_pagina = 3;
    bool operator==(const PlanoPaginas&) const = default;
};
// Deeper than this is taken for a typing mistake (a depth in centimetres, a
// missing comma): the log would run to thousands of pages.
inline constexpr double PROFUNDIDADE_MAXIMA = 1000;
// Throws std::runtime_error, with a message for the user, when the final depth
// is beyond PROFUNDIDADE_MAXIMA (or not a number).
PlanoPaginas plano_paginas(double profundidade_final);

// The vertical scale a page of `metros_por_pagina` really has, rounded to a
// whole number: "1:68" for 13 m over the body's height.
QString escala_impressa(int metros_por_pagina);

// "Boletim_<borehole>_<reference with / as ->.pdf", made safe as a file name
// (no character of it can lead out of the reports folder).
QString nome_arquivo(const models::Furo& furo, const models::Contrato& contrato);

// Allowable pressure estimate of the qa column, kgf/cm², "—" without N.
QString _capacidade_carga(std::optional<int> n, const QString& familia);

class BoletimPDF : public documento::Documento {
public:
    BoletimPDF(const models::Furo& furo, const models::Contrato& contrato, const models::Empresa& empresa,
               const models::ResponsavelTecnico& rt);

    // Writes the whole document to `path` (atomically) and returns it.
    std::filesystem::path gerar(const std::filesystem::path& path) const;
    // Draws every page of the document on `c`, ending each page.
    void desenhar(pdf::Canvas& c) const override;
    QString nome_arquivo() const override;
    std::optional<Metadados> metadados() const override;

    // Left x and width of a column.
    std::pair<double, double> _cx(Coluna col) const;

    // A layer whose text has no room on its sheet: the profile marks it with
    // the note "camadas delgadas: ver tabela", and the table of the thin
    // layers, on the sheets after the profile, lists it.
    struct CamadaDelgada {
        double topo = 0, base = 0;  // m
        QString descricao;
        bool operator==(const CamadaDelgada&) const = default;
    };
    // Those layers of the whole log, top down, each once.
    std::vector<CamadaDelgada> camadas_delgadas() const;

private:
    struct Pagina;
    struct Classificacao;

    void _page(pdf::Canvas& c, double d0, double d1, int pagina, int paginas, double top,
               double bottom) const;
    void _header(pdf::Canvas& c, int pagina, int paginas) const;
    bool _logo(pdf::Canvas& c, double x, double y, double s) const;
    void _idblock(pdf::Canvas& c) const;
    void _colheads(pdf::Canvas& c, double y) const;
    void _footer(pdf::Canvas& c) const;
    void _side_norma(pdf::Canvas& c) const;

    void _body(pdf::Canvas& c, double d0, double d1, double top, double bottom) const;
    // The profile strip and its layer-top labels; returns the labels' boxes,
    // which the grid lines drawn later leave free.
    std::vector<QRectF> _draw_perfil(pdf::Canvas& c, const Pagina& pg) const;
    // Adds the boxes of its own labels to `rotulos` before its grid is drawn.
    void _draw_grafico(pdf::Canvas& c, const Pagina& pg, std::vector<QRectF>& rotulos) const;
    void _draw_impenetravel(pdf::Canvas& c, const Pagina& pg) const;
    void _draw_escala(pdf::Canvas& c, const Pagina& pg, const std::vector<QRectF>& rotulos) const;
    void _draw_revestimento(pdf::Canvas& c, const Pagina& pg) const;
    void _draw_nivel_agua(pdf::Canvas& c, const Pagina& pg) const;
    void _draw_rotulos_na(pdf::Canvas& c, const Pagina& pg) const;
    void _draw_amostra(pdf::Canvas& c, const models::AmostraCampo& a, double y) const;
    // Where the layer texts of a page go.
    Classificacao _colocar_classif(const Pagina& pg) const;
    void _draw_classif(pdf::Canvas& c, const Pagina& pg) const;
    // The sheets the thin layers' table takes (none without such layers),
    // and those sheets drawn, numbered from `primeira` of `folhas`.
    int _n_folhas_delgadas(const std::vector<CamadaDelgada>& delgadas) const;
    void _folhas_delgadas(pdf::Canvas& c, const std::vector<CamadaDelgada>& delgadas, int primeira,
                          int folhas) const;

    const models::Furo& furo_;
    const models::Contrato& contrato_;
    const models::Empresa& empresa_;
    const models::ResponsavelTecnico& rt_;
    std::array<std::pair<double, double>, N_COLUNAS> cols_;
};

// Writes the log of `furo` as an A4 PDF. Without `saida` the file goes to
// config::REPORTS_DIR() under nome_arquivo(furo, contrato). Returns the path
// written. Throws io::ErroGravacao (or a std::exception with a Portuguese
// message) when the file cannot be written.
std::filesystem::path gerar_boletim(const models::Furo& furo, const models::Contrato& contrato,
                                    const models::Empresa& empresa, const models::ResponsavelTecnico& rt,
                                    const std::optional<std::filesystem::path>& saida = std::nullopt);

}  // namespace taludex::boletim
