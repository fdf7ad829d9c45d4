// The photo report of one borehole, "Laudo Fotográfico".
#include "reports/taludex_laudo.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

#include "core/taludex_arquivo.h"
#include "core/taludex_config.h"
#include "core/taludex_nomes.h"
#include "pdf/taludex_caber.h"

namespace taludex::laudo {

namespace {

using namespace taludex::config;
using pdf::Align;
using pdf::Canvas;
using pdf::Font;

const QString TRACO = QStringLiteral("—");

// The text styles of the report.
const pdf::TextStyle REFERENCIA = pdf::text_style(Font::Helvetica, 7, COLOR_MUTED);
const pdf::TextStyle EMPRESA = pdf::text_style(Font::HelveticaBold, 15, BRAND_DEEP_BLUE);
const pdf::TextStyle TITULO = pdf::text_style(Font::HelveticaBold, 10, COLOR_TEXT);
const pdf::TextStyle TITULO_FOTO = pdf::text_style(Font::HelveticaBold, 9, COLOR_TEXT);
const pdf::TextStyle DADOS_FOTO = pdf::text_style(Font::Helvetica, 8, COLOR_TEXT);
const pdf::TextStyle NOTA = pdf::text_style(Font::Helvetica, 7, COLOR_MUTED);

constexpr double LARGURA_TEXTO = CW - 20;  // title, info and remark lines across the block
// The remark goes on beside the picture, in the block's right part.
constexpr double X_AO_LADO = M + FOTO_DX + FOTO_W + 12;
constexpr double LARGURA_AO_LADO = PW - M - 10 - X_AO_LADO;
constexpr double ENTRELINHA_OBS = 9;
constexpr double DY_OBS = 48;          // first remark line, across the block
constexpr double DY_OBS_AO_LADO = 62;  // first line beside the picture
constexpr double DY_OBS_ULTIMA = 170;  // no remark line below this, inside the frame
constexpr int LINHAS_AO_LADO = int((DY_OBS_ULTIMA - DY_OBS_AO_LADO) / ENTRELINHA_OBS) + 1;

// Titles, types and dates are drawn on one line.
QString uma_linha(const QString& s) {
    QString t = s;
    for (QChar& ch : t)
        if (ch == '\n' || ch == '\r' || ch == '\t') ch = ' ';
    return t;
}

}  // namespace

QString _img_for(const models::FotoFuro& foto) {
    if (!foto.arquivo_anotado.isEmpty() && !io::nao_comum(config::text_path(foto.arquivo_anotado)))
        return foto.arquivo_anotado;
    return foto.arquivo;
}

QString nome_arquivo(const models::Furo& furo) {
    return nomes::componente_seguro(QStringLiteral("Laudo_Fotografico_") + furo.nome() +
                                    QStringLiteral(".pdf"));
}

// --- the document ------------------------------------------------------------

LaudoPDF::LaudoPDF(const models::Furo& furo, const models::Empresa& empresa, const models::Contrato& contrato)
    : furo_(furo), empresa_(empresa), contrato_(contrato) {}

QString LaudoPDF::nome_arquivo() const {
    return laudo::nome_arquivo(furo_);
}

std::vector<pdf::ImageRequest> imagens(const models::Furo& furo) {
    std::vector<pdf::ImageRequest> r;
    for (const auto& foto : furo.fotos) {
        const QString imagem = _img_for(foto);
        if (!imagem.isEmpty() && QFileInfo::exists(imagem))
            r.push_back({imagem, FOTO_W, FOTO_H, true, true, true});
    }
    return r;
}

void LaudoPDF::desenhar(Canvas& c) const {
    c.prepare_images(imagens(furo_));
    _header(c);
    double y = TOPO_BLOCOS;
    int numero = 0;
    for (const auto& foto : furo_.fotos) {
        if (y < Y_MINIMO) {
            c.show_page();
            _header(c);
            y = TOPO_BLOCOS;
        }
        _foto(c, ++numero, foto, y);
        y -= PASSO;
    }
    c.show_page();
}

void LaudoPDF::_header(Canvas& c) const {
    c.set_stroke_color(COLOR_TEXT);
    c.set_line_width(1);
    c.rect(M, PH - M - 54, CW, 54);

    // The reference keeps its place at the right; the company's name takes
    // what is left of the line and is reduced, then cut, to stay clear of it.
    const double ref_w = caber::escrever(c, PW - M - 12, PH - M - 22, CW / 3, uma_linha(contrato_.referencia),
                                         REFERENCIA, Align::Right);
    caber::escrever(c, M + 12, PH - M - 22, CW - 24 - (ref_w > 0 ? ref_w + 12 : 0), uma_linha(empresa_.nome),
                    EMPRESA, Align::Left, 10);
    caber::escrever(c, M + 12, PH - M - 40, CW - 24, QStringLiteral("Laudo Fotográfico — ") + furo_.nome(),
                    TITULO, Align::Left);
}

void LaudoPDF::_foto(Canvas& c, int numero, const models::FotoFuro& foto, double y) const {
    c.set_stroke_color(COLOR_BORDER);
    c.set_line_width(1);
    c.rect(M, y - 178, CW, 170);

    const QString titulo = foto.titulo.trimmed().isEmpty() ? foto.tipo : foto.titulo;
    caber::escrever(c, M + 10, y - 20, LARGURA_TEXTO,
                    QStringLiteral("Foto %1: ").arg(numero) + uma_linha(titulo), TITULO_FOTO, Align::Left);
    const QString data = foto.data.trimmed().isEmpty() ? TRACO : foto.data;
    caber::escrever(c, M + 10, y - 34, LARGURA_TEXTO,
                    QStringLiteral("Tipo: ") + uma_linha(foto.tipo) + QStringLiteral("   Prof.: ") +
                        metros_br(foto.profundidade_m) + QStringLiteral("   Data: ") + uma_linha(data),
                    DADOS_FOTO, Align::Left);
    _observacao(c, foto.observacao, y);

    const QString imagem = _img_for(foto);
    if (imagem.isEmpty() || !QFileInfo::exists(imagem)) return;
    // A photo, also when it is a PNG (the annotated picture): embedded as
    // JPEG, so that a report of annotated core boxes stays small.
    if (!c.draw_photo(imagem, M + FOTO_DX, y - FOTO_DY, FOTO_W, FOTO_H, true, pdf::Anchor::C)) {
        c.draw_text(M + 10, y - 100, QStringLiteral("Imagem indisponível"), NOTA);
    }
}

// The first line across the block, the rest beside the picture, all inside
// the frame; a remark longer than that room ends with "…".
void LaudoPDF::_observacao(Canvas& c, const QString& obs, double y) const {
    std::vector<double> larguras{LARGURA_TEXTO};
    larguras.insert(larguras.end(), LINHAS_AO_LADO, LARGURA_AO_LADO);
    const QStringList linhas = caber::distribuir(obs, NOTA.font, NOTA.size, larguras);
    if (linhas.isEmpty()) return;
    c.draw_text(M + 10, y - DY_OBS, linhas.front(), NOTA);
    for (qsizetype k = 1; k < linhas.size(); ++k)
        c.draw_string(X_AO_LADO, y - DY_OBS_AO_LADO - double(k - 1) * ENTRELINHA_OBS, linhas[k]);
}

std::filesystem::path gerar_laudo(const models::Furo& furo, const models::Empresa& empresa,
                                  const models::Contrato& contrato,
                                  const std::optional<std::filesystem::path>& saida) {
    if (furo.fotos.empty()) throw std::runtime_error(SEM_FOTOS.toStdString());
    return documento::gravar(LaudoPDF(furo, empresa, contrato), saida);
}

}  // namespace taludex::laudo
