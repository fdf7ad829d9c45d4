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
#include "reports/taludex_blocos.h"
#include "reports/taludex_sintetico.h"

namespace taludex::laudo {

namespace {

using namespace taludex::config;
using pdf::Align;
using pdf::Canvas;
using pdf::Font;

const QString TRACO = QStringLiteral("—");

// The text styles of the report.
const pdf::TextStyle TITULO_FOTO = pdf::text_style(Font::HelveticaBold, 9, COLOR_TEXT);
const pdf::TextStyle DADOS_FOTO = pdf::text_style(Font::Helvetica, 8, COLOR_TEXT);
const pdf::TextStyle NOTA = pdf::text_style(Font::Helvetica, 7, COLOR_MUTED);
const pdf::TextStyle RODAPE = pdf::text_style(Font::Helvetica, 7, COLOR_MUTED);

constexpr int LINHAS_TITULO = 3;
constexpr double ENTRELINHA_DADOS = 11;
constexpr double ENTRELINHA_OBS = 9;
constexpr double FOLGA_LEGENDA = 12;  // between the picture and its caption
constexpr double FUNDO_TEXTO = 8;     // no caption line below the block's bottom plus this

// Titles, types and dates are drawn on one line.
QString uma_linha(const QString& s) {
    QString t = s;
    for (QChar& ch : t)
        if (ch == '\n' || ch == '\r' || ch == '\t') ch = ' ';
    return t;
}

// The width the picture takes in its box: the largest that fits, aspect
// kept; nothing when it cannot be read.
std::optional<double> largura_da_foto(const QString& imagem) {
    const auto px = Canvas::image_size(imagem);
    if (!px || px->isEmpty()) return std::nullopt;
    const double escala = std::min(FOTO_W / px->width(), FOTO_H / px->height());
    return px->width() * escala;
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

LaudoPDF::LaudoPDF(const models::Furo& furo, const models::Empresa& empresa, const models::Contrato& contrato,
                   QDate data)
    : furo_(furo), empresa_(empresa), contrato_(contrato), data_(data) {}

QString LaudoPDF::nome_arquivo() const {
    return laudo::nome_arquivo(furo_);
}

std::optional<documento::Documento::Metadados> LaudoPDF::metadados() const {
    return Metadados{QStringLiteral("Laudo Fotográfico - ") + furo_.nome(), empresa_.nome};
}

QStringList avisos(const models::Furo& furo) {
    QStringList r;
    for (size_t i = 0; i < furo.fotos.size(); ++i) {
        const models::FotoFuro& foto = furo.fotos[i];
        const QString imagem = _img_for(foto);
        if (!imagem.trimmed().isEmpty() && QFileInfo::exists(imagem)) continue;
        const QString titulo = uma_linha(foto.titulo).trimmed();
        const QString qual = QStringLiteral("Foto ") + QString::number(i + 1) + QStringLiteral(" (") +
                             (titulo.isEmpty() ? foto.tipo : titulo) + QStringLiteral("): ");
        r << qual +
                 (imagem.trimmed().isEmpty()
                      ? QStringLiteral("sem arquivo de imagem")
                      : QStringLiteral("arquivo de imagem não encontrado — ") + imagem) +
                 QStringLiteral("; o quadro da foto fica vazio no laudo.");
    }
    return r;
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
    const int n = int(furo_.fotos.size());
    const int paginas = std::max(1, (n + FOTOS_POR_PAGINA - 1) / FOTOS_POR_PAGINA);
    for (int pagina = 1; pagina <= paginas; ++pagina) {
        double y = _header(c);
        for (int k = 0; k < FOTOS_POR_PAGINA; ++k, y -= PASSO) {
            const int i = (pagina - 1) * FOTOS_POR_PAGINA + k;
            if (i >= n) break;
            _foto(c, i + 1, furo_.fotos[size_t(i)], y);
        }
        _rodape(c, pagina, paginas);
        c.show_page();
    }
}

double LaudoPDF::_header(Canvas& c) const {
    // The work and the client where the other documents name the company's
    // contact: a photo sent apart from the rest still says where it was taken.
    QStringList obra;
    if (!uma_linha(contrato_.obra).trimmed().isEmpty())
        obra << QStringLiteral("Obra: ") + uma_linha(contrato_.obra).trimmed();
    if (!uma_linha(contrato_.cliente).trimmed().isEmpty())
        obra << QStringLiteral("Cliente: ") + uma_linha(contrato_.cliente).trimmed();
    return sintetico::cabecalho(c, empresa_, contrato_, QStringLiteral("Laudo Fotográfico — ") + furo_.nome(),
                                data_, sintetico::cor_destaque(empresa_), obra.join(QStringLiteral("  ·  ")));
}

void LaudoPDF::_rodape(Canvas& c, int pagina, int paginas) const {
    c.draw_text(PW - M, BASE_RODAPE, blocos::numero_pagina(c, pagina, paginas), RODAPE, Align::Right);
    c.set_stroke_color(COLOR_BORDER);
    c.set_line_width(0.6);
    c.line(M, LINHA_RODAPE, PW - M, LINHA_RODAPE);
}

void LaudoPDF::_foto(Canvas& c, int numero, const models::FotoFuro& foto, double y) const {
    c.set_stroke_color(COLOR_BORDER);
    c.set_line_width(1);
    c.rect(M, y - ALTURA_BLOCO, CW, ALTURA_BLOCO);

    const double x = M + FOTO_DX, base = y - FOTO_DY - FOTO_H;
    double largura = FOTO_W;  // a missing picture leaves its whole box empty
    const QString imagem = _img_for(foto);
    if (!imagem.isEmpty() && QFileInfo::exists(imagem)) {
        // A photo, also when it is a PNG (the annotated picture): embedded as
        // JPEG, so that a report of annotated core boxes stays small.
        const auto w = largura_da_foto(imagem);
        if (w && c.draw_photo(imagem, x, base, FOTO_W, FOTO_H, true, pdf::Anchor::NW))
            largura = *w;
        else
            c.draw_text(x + FOTO_W / 2, base + FOTO_H / 2, QStringLiteral("Imagem indisponível"), NOTA,
                        Align::Centre);
    }
    _legenda(c, numero, foto, x + largura + FOLGA_LEGENDA, y);
}

// Beside the picture: the title over up to three lines, the type, depth and
// date one a line, then the remark down to the block's foot, ending with "…"
// when it is longer than that.
void LaudoPDF::_legenda(Canvas& c, int numero, const models::FotoFuro& foto, double x, double y) const {
    const double largura = PW - M - FOTO_DX - x;
    const double piso = y - ALTURA_BLOCO + FUNDO_TEXTO;
    const QString titulo = foto.titulo.trimmed().isEmpty() ? foto.tipo : foto.titulo;
    const auto t = caber::em_linhas(QStringLiteral("Foto %1: ").arg(numero) + uma_linha(titulo).trimmed(),
                                    TITULO_FOTO.font, TITULO_FOTO.size, largura, LINHAS_TITULO);
    double base = y - 18;
    const auto estilo_titulo = pdf::text_style(TITULO_FOTO.font, t.tamanho, COLOR_TEXT);
    for (const QString& l : t.linhas) {
        c.draw_text(x, base, l, estilo_titulo);
        base -= t.tamanho + 2;
    }
    base -= 4;
    const QString data = foto.data.trimmed().isEmpty() ? TRACO : uma_linha(foto.data).trimmed();
    for (const QString& l :
         {QStringLiteral("Tipo: ") + uma_linha(foto.tipo).trimmed(),
          QStringLiteral("Prof.: ") + metros_br(foto.profundidade_m), QStringLiteral("Data: ") + data}) {
        caber::escrever(c, x, base, largura, l, DADOS_FOTO, Align::Left);
        base -= ENTRELINHA_DADOS;
    }
    base -= 2;
    if (base < piso) return;
    const int cabem = int((base - piso) / ENTRELINHA_OBS) + 1;
    const QStringList obs =
        caber::distribuir(foto.observacao, NOTA.font, NOTA.size, std::vector<double>(size_t(cabem), largura));
    if (obs.isEmpty()) return;
    c.set_text_style(NOTA);
    for (const QString& l : obs) {
        c.draw_string(x, base, l);
        base -= ENTRELINHA_OBS;
    }
}

std::filesystem::path gerar_laudo(const models::Furo& furo, const models::Empresa& empresa,
                                  const models::Contrato& contrato,
                                  const std::optional<std::filesystem::path>& saida) {
    if (furo.fotos.empty()) throw std::runtime_error(SEM_FOTOS.toStdString());
    return documento::gravar(LaudoPDF(furo, empresa, contrato), saida);
}

}  // namespace taludex::laudo
