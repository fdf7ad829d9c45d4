#pragma once
// The photo report of one borehole ("Laudo Fotográfico"): the work's framed
// header (company and logo, borehole, work, client, reference and date) and
// a page count on every page and, three to a page, one framed block per photo
// with its picture as large as the block allows and, beside it, its title,
// type, depth, date and remark.
#include <QDate>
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
inline constexpr double M = 34;  // the margin of the work's shared header
inline constexpr double CW = PW - 2 * M;
inline constexpr double TOPO_BLOCOS = PH - M - 66;  // top of a page's first block, under the header
inline constexpr int FOTOS_POR_PAGINA = 3;
inline constexpr double ALTURA_BLOCO = 224;
inline constexpr double PASSO = 234;  // from one block's top to the next
// The picture's box from the block's top left corner: the whole height of
// the block and all its width but the room the caption needs at least. The
// picture takes the largest size that fits it and stands at its top left,
// its caption right beside it.
inline constexpr double FOTO_DX = 8, FOTO_DY = 8;
inline constexpr double LEGENDA_MIN = 170;
inline constexpr double FOTO_H = ALTURA_BLOCO - 2 * FOTO_DY;
inline constexpr double FOTO_W = CW - 2 * FOTO_DX - 12 - LEGENDA_MIN;
// The page count's baseline and the rule over it.
inline constexpr double BASE_RODAPE = 20, LINHA_RODAPE = 30;

// Said when a borehole has no photo to report.
inline const QString SEM_FOTOS = QStringLiteral("Não há fotos cadastradas para este furo.");

// The picture to show or print: the annotated one while its file exists,
// else the photo's own file.
QString _img_for(const models::FotoFuro& foto);

// The pictures the report of `furo` draws, in order, for
// Canvas::prepare_images.
std::vector<pdf::ImageRequest> imagens(const models::Furo& furo);

// What the user should know of a report written all the same: one line per
// photo whose picture is missing (no file named, or none there), whose frame
// the report leaves empty ("Foto 2 (Caixa 1): arquivo de imagem não
// encontrado — …").
QStringList avisos(const models::Furo& furo);

// "Laudo_Fotografico_" + the borehole's name + ".pdf", made safe as one
// file-name component (a "/" in the number cannot make a sub-folder).
QString nome_arquivo(const models::Furo& furo);

class LaudoPDF : public documento::Documento {
public:
    // `data` is the date of issue the header shows.
    LaudoPDF(const models::Furo& furo, const models::Empresa& empresa, const models::Contrato& contrato,
             QDate data = QDate::currentDate());

    // Draws every page on `c`, ending each.
    void desenhar(pdf::Canvas& c) const override;
    QString nome_arquivo() const override;
    // "Laudo Fotográfico - " + the borehole's name, by the company.
    std::optional<Metadados> metadados() const override;

private:
    double _header(pdf::Canvas& c) const;
    void _rodape(pdf::Canvas& c, int pagina, int paginas) const;
    void _foto(pdf::Canvas& c, int numero, const models::FotoFuro& foto, double y) const;
    void _legenda(pdf::Canvas& c, int numero, const models::FotoFuro& foto, double x, double y) const;

    const models::Furo& furo_;
    const models::Empresa& empresa_;
    const models::Contrato& contrato_;
    QDate data_;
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
