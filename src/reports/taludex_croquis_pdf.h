#pragma once
// The location sketches of a work as a document: each sketch on a page of its
// own under the company's header band, the picture or plan at the largest
// size that fits, upright and whole, with its title, reference coordinates,
// scale and remark under it.
#include <QString>
#include <QStringList>

#include "core/taludex_models.h"
#include "reports/taludex_documento.h"

namespace taludex::croquis {

// Said when the work has no sketch.
inline const QString SEM_CROQUIS = QStringLiteral(
    "O projeto não tem croquis: cadastre ao menos um croqui de localização para gerar o documento.");
// In the picture's place when no file is named or none is there.
inline const QString SEM_IMAGEM = QStringLiteral("Imagem/planta não encontrada");
// In its place, before the file's name, when the file is there but is no
// picture the document can draw (a plan in PDF, a damaged file).
inline const QString NAO_E_IMAGEM = QStringLiteral("Planta não desenhada: o arquivo não é uma imagem — ");

// What the user should know of the document written all the same: one line
// per sketch whose page goes without its picture, and why.
QStringList avisos(const models::Projeto& projeto);

// "Croquis_" + the work's reference made safe ("obra" when nothing is left) + ".pdf".
QString nome_arquivo(const models::Contrato& contrato);

class CroquisPDF : public documento::Documento {
public:
    explicit CroquisPDF(const models::Projeto& projeto) : projeto_(projeto) {}
    // One page for each sketch, each ended. Draws nothing for a work without
    // sketches.
    void desenhar(pdf::Canvas& c) const override;
    QString nome_arquivo() const override;
    std::optional<Metadados> metadados() const override;

private:
    const models::Projeto& projeto_;
};

}  // namespace taludex::croquis
