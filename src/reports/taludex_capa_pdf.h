#pragma once
// The company's own documents drawn from its cover settings: the one-page
// cover and the header band that other writers put on their pages.
#include <QDate>
#include <QString>

#include <filesystem>

#include "core/taludex_capa.h"
#include "core/taludex_models.h"
#include "reports/taludex_documento.h"

namespace taludex::pdf {
class Canvas;
}

namespace taludex::capa {

// Cover margin; the header band starts at this x unless told otherwise.
inline constexpr double M_CAPA = 24 * 2.835;  // 68.04

// The colour text when it is a hex colour ("#RRGGBB" or "#RGB", blanks around
// it ignored), otherwise `padrao`: a hand-edited settings file or company
// record never stops a report.
QString cor_valida(const QString& texto, const QString& padrao);

// The work the cover is for: its block (work, client, place, date of issue)
// is drawn when `contrato` is given.
struct ObraCapa {
    const models::Contrato* contrato = nullptr;
    QDate data = QDate::currentDate();
    // The empty box "[Logo da empresa]" where there is no logo: the settings
    // being edited show where it goes; a firm's document leaves the room to
    // its name instead.
    bool marcar_sem_logo = true;
};

// Draws the cover page on `c` (one page, ended), from settings already made
// whole (identidade::capa_efetiva).
void desenhar_capa(const CapaConfig& conf, pdf::Canvas& c, const ObraCapa& obra = {});

// The cover as a document, "Capa.pdf" by default, titled with the report's
// title and signed by the company. With a company, the cover's empty company
// fields and (unless the cover has colours of its own) its colours come from
// it. Holds references to what it is given.
class CapaPDF : public documento::Documento {
public:
    explicit CapaPDF(const CapaConfig& conf, const models::Empresa* empresa = nullptr, ObraCapa obra = {})
        : conf_(conf), empresa_(empresa), obra_(obra) {}
    void desenhar(pdf::Canvas& c) const override;
    QString nome_arquivo() const override;
    std::optional<Metadados> metadados() const override;

private:
    CapaConfig efetiva() const;
    const CapaConfig& conf_;
    const models::Empresa* empresa_;
    ObraCapa obra_;
};

// Writes the one-page cover to `saida` (atomically, overwriting it) and
// returns it. Throws io::ErroGravacao with a Portuguese message when the file
// cannot be written.
std::filesystem::path gerar_capa_pdf(const CapaConfig& conf, const std::filesystem::path& saida);

// The header band on a page the caller is drawing: a band in the primary
// colour `largura` wide from x = `x` down from `y_top`, the logo at its left,
// the company name and the non-empty header lines right-aligned. Returns the
// y at which the caller's content may begin (y_top − 66). When the logo path,
// the company and header line 1 are all empty nothing is drawn and `y_top` is
// returned.
double gerar_cabecalho_pdf(const CapaConfig& conf, pdf::Canvas& c, double y_top, double largura,
                           double x = M_CAPA);

}  // namespace taludex::capa
