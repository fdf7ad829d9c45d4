#pragma once
// The photo report of one borehole ("Laudo Fotográfico"): a header band on
// every page and, three to a page, one framed block per photo with its title,
// type, depth, date, remark and picture.
#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>
#include <vector>

#include "core/taludex_models.h"
#include "pdf/taludex_canvas.h"
#include "reports/taludex_documento.h"

namespace taludex::laudo {

// --- page geometry (PDF points, origin at the lower-left corner) ----------
inline constexpr double PW = pdf::A4_WIDTH;
inline constexpr double PH = pdf::A4_HEIGHT;
inline constexpr double M = 32;
inline constexpr double CW = PW - 2 * M;
inline constexpr double TOPO_BLOCOS = PH - M - 76;  // top of the first block of a page
inline constexpr double PASSO = 188;                // from one block to the next
inline constexpr double Y_MINIMO = 210;             // a block starting lower goes to a new page
// The picture's box, from the block's top y.
inline constexpr double FOTO_DX = 10, FOTO_DY = 165, FOTO_W = 210, FOTO_H = 110;

// Said when a borehole has no photo to report.
inline const QString SEM_FOTOS = QStringLiteral("Não há fotos cadastradas para este furo.");

// The picture to show or print: the annotated one while its file exists,
// else the photo's own file.
QString _img_for(const models::FotoFuro& foto);

// The pictures the report of `furo` draws, in order, for
// Canvas::prepare_images.
std::vector<pdf::ImageRequest> imagens(const models::Furo& furo);

// "Laudo_Fotografico_" + the borehole's name + ".pdf", made safe as one
// file-name component (a "/" in the number cannot make a sub-folder).
QString nome_arquivo(const models::Furo& furo);

class LaudoPDF : public documento::Documento {
public:
    LaudoPDF(const models::Furo& furo, const models::Empresa& empresa, const models::Contrato& contrato);

    // Draws every page on `c`, ending each.
    void desenhar(pdf::Canvas& c) const override;
    QString nome_arquivo() const override;

private:
    void _header(pdf::Canvas& c) const;
    void _foto(pdf::Canvas& c, int numero, const models::FotoFuro& foto, double y) const;
    void _observacao(pdf::Canvas& c, const QString& obs, double y) const;

    const models::Furo& furo_;
    const models::Empresa& empresa_;
    const models::Contrato& contrato_;
};

// Writes the photo report of `furo` and returns the path written. Without
// `saida` the file goes to config::REPORTS_DIR() under nome_arquivo(furo).
// Throws std::runtime_error with SEM_FOTOS when the borehole has no photo,
// io::ErroGravacao (or another std::exception) with a Portuguese message when
// the file cannot be written.
std::filesystem::path gerar_laudo(const models::Furo& furo, const models::Empresa& empresa,
                                  const models::Contrato& contrato,
                                  const std::optional<std::filesystem::path>& saida = std::nullopt);

}  // namespace taludex::laudo
