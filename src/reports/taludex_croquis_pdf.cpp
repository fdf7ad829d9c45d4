/*
 * Turns the sketches of a project into A4 pages, one per sketch, and lists the sketches whose page
 * goes without its picture. desenhar hands each sketch to pagina, which works down the sheet:
 * header band, title, picture box, legend, footer. The band decides where the title starts, while
 * legend and footer are measured up from the bottom edge, so the picture box takes whatever height
 * is left between them. avisos looks at the same files without needing a canvas, so a change in
 * how pagina treats a file has to be matched there.
 */
#include "reports/taludex_croquis_pdf.h"

#include <QFileInfo>

#include <filesystem>
#include <system_error>

#include "core/taludex_config.h"
#include "core/taludex_identidade.h"
#include "core/taludex_nomes.h"
#include "pdf/taludex_caber.h"
#include "pdf/taludex_canvas.h"
#include "reports/taludex_blocos.h"
#include "reports/taludex_capa_pdf.h"
#include "reports/taludex_sintetico.h"

namespace taludex::croquis {

namespace {

using pdf::Align;
using pdf::Canvas;
using pdf::Font;

constexpr double PW = pdf::A4_WIDTH;
constexpr double PH = pdf::A4_HEIGHT;
constexpr double M = 36;
constexpr double CW = PW - 2 * M;
constexpr double RODAPE = 34;     // the page's own footer line
// With the footer at 34 the picture box ends at 34 + 96 = 130. The legend baselines then fall at
// 114 and 101, the remark at 88, 75 and 62, and the footer rule at 44; a smaller value would push
// the remark into that rule.
constexpr double LEGENDA_H = 96;  // title, coordinates, scale and remark under the picture
constexpr double PASSO_LEGENDA = 13;

const pdf::TextStyle TITULO = pdf::text_style(Font::HelveticaBold, 12, config::COLOR_TEXT);
const pdf::TextStyle ROTULO = pdf::text_style(Font::HelveticaBold, 8.5, config::COLOR_MUTED);
const pdf::TextStyle VALOR = pdf::text_style(Font::Helvetica, 9, config::COLOR_TEXT);
const pdf::TextStyle NOTA = pdf::text_style(Font::Helvetica, 7, config::COLOR_MUTED);
const pdf::TextStyle AUSENTE = pdf::text_style(Font::Helvetica, 10, config::COLOR_MUTED);

// Breaks and tabs become spaces, so a value typed over several lines stays on one baseline. A
// value of blanks alone comes out empty, which the callers take as not filled in.
QString uma_linha(const QString& s) {
    return QString(s).replace('\n', ' ').replace('\r', ' ').replace('\t', ' ').trimmed();
}

// With the error_code overload a path that cannot be queried counts as absent instead of throwing.
// A folder is not a regular file and gives false too.
bool existe(const QString& caminho) {
    std::error_code ec;
    return !caminho.isEmpty() && std::filesystem::is_regular_file(config::text_path(caminho), ec);
}

double cabecalho(Canvas& c, const models::Projeto& p) {
    capa::CapaConfig cab = identidade::capa_efetiva({}, p.empresa);
    const models::Contrato& k = p.contrato;
    cab.cabecalho_linha1 = QStringLiteral("Croqui de localização das sondagens");
    const QString obra = uma_linha(k.obra).isEmpty() ? uma_linha(k.referencia) : uma_linha(k.obra);
    cab.cabecalho_linha2 = obra.isEmpty() ? QString() : QStringLiteral("Obra: ") + obra;
    cab.cabecalho_linha3 =
        uma_linha(k.cliente).isEmpty() ? QString() : QStringLiteral("Cliente: ") + uma_linha(k.cliente);
    const double y = capa::gerar_cabecalho_pdf(cab, c, PH - M, CW, M);
    return y == PH - M ? y - 10 : y;
}

void pagina(Canvas& c, const models::Projeto& p, const models::CroquiProjeto& k, int n, int total) {
    const double topo = cabecalho(c, p);
    const double base_titulo = topo - 14;
    const QString titulo =
        uma_linha(k.titulo).isEmpty() ? QStringLiteral("Croqui %1").arg(n) : uma_linha(k.titulo);
    caber::escrever(c, M, base_titulo, CW, titulo, TITULO, Align::Left);

    // The picture fills the room left between the title and the legend:
    // largest size that fits, aspect kept, never cropped, turned upright.
    const double caixa_topo = base_titulo - 10;
    const double caixa_fundo = RODAPE + LEGENDA_H;
    c.set_stroke_color(config::COLOR_BORDER);
    c.set_line_width(0.8);
    c.rect(M, caixa_fundo, CW, caixa_topo - caixa_fundo);
    // A blank path skips the drawing call. What decides on the replacement text is the result of
    // drawing, not whether the file exists.
    const bool desenhou = !k.arquivo.trimmed().isEmpty() &&
                          c.draw_image(k.arquivo, M + 4, caixa_fundo + 4, CW - 8,
                                       caixa_topo - caixa_fundo - 8, true, pdf::Anchor::C, true);
    if (!desenhou) {
        // A file that is there is no picture: saying it is missing would send
        // the user looking for it.
        const QString arquivo = k.arquivo.trimmed();
        const QString texto =
            existe(arquivo) ? NAO_E_IMAGEM + QFileInfo(config::text_path(arquivo)).fileName() : SEM_IMAGEM;
        caber::escrever(c, PW / 2, (caixa_topo + caixa_fundo) / 2, CW - 16, texto, AUSENTE, Align::Centre);
    }

    const std::pair<QString, QString> linhas[] = {
        {QStringLiteral("Coordenadas de referência:"), uma_linha(k.coordenadas_referencia)},
        {QStringLiteral("Escala:"), uma_linha(k.escala)},
    };
    blocos::EstiloCampo e{ROTULO, VALOR};
    double y = caixa_fundo - 16;
    // Both rows are drawn even when empty, with a dash, so the remark below starts at the same
    // height on each page.
    for (const auto& [rotulo, valor] : linhas) {
        blocos::campo(c, M, y, rotulo, M + 128, CW - 128, valor.isEmpty() ? QStringLiteral("—") : valor, e);
        y -= PASSO_LEGENDA;
    }
    const QString obs = k.observacao.trimmed();
    if (!obs.isEmpty()) {
        c.draw_text(M, y, QStringLiteral("Observação:"), ROTULO);
        // One width per line, for the three lines the legend has room for. The text is only
        // trimmed, not flattened, so its line breaks reach distribuir.
        const QStringList l = caber::distribuir(obs, VALOR.font, VALOR.size, {CW - 128, CW - 128, CW - 128});
        for (qsizetype i = 0; i < l.size(); ++i)
            c.draw_text(M + 128, y - PASSO_LEGENDA * double(i), l[i], VALOR);
    }

    c.set_stroke_color(config::COLOR_BORDER);
    c.set_line_width(0.6);
    c.line(M, RODAPE + 10, PW - M, RODAPE + 10);
    caber::escrever(c, M, RODAPE, CW * 0.6, uma_linha(p.empresa.nome), NOTA, Align::Left);
    c.draw_text(PW - M, RODAPE, blocos::numero_pagina(c, n, total), NOTA, Align::Right);
    c.show_page();
}

}  // namespace

// Borrows the work's part of the name from the synthetic report and swaps the prefix:
// "Relatorio_Sintetico_X.pdf" becomes "Croquis_X.pdf". A name without that prefix is kept whole
// after "Croquis_".
QString nome_arquivo(const models::Contrato& contrato) {
    static const QString prefixo = QStringLiteral("Relatorio_Sintetico_");
    QString nome = sintetico::nome_arquivo(contrato);
    if (nome.startsWith(prefixo)) nome = nome.mid(prefixo.size());
    return nomes::componente_seguro(QStringLiteral("Croquis_") + nome);
}

QStringList avisos(const models::Projeto& projeto) {
    QStringList r;
    for (std::size_t i = 0; i < projeto.croquis.size(); ++i) {
        const models::CroquiProjeto& k = projeto.croquis[i];
        const QString arquivo = k.arquivo.trimmed();
        const bool ha = existe(arquivo);
        // Reading the image's size tells a picture from another kind of file without drawing it.
        // Numbers count from 1 over all sketches, so they match the page numbers even when earlier
        // sketches are fine.
        if (ha && Canvas::image_size(arquivo)) continue;
        const QString titulo = uma_linha(k.titulo);
        QString a = QStringLiteral("Croqui ") + QString::number(i + 1);
        if (!titulo.isEmpty()) a += QStringLiteral(" (") + titulo + QLatin1Char(')');
        a += arquivo.isEmpty() ? QStringLiteral(": sem arquivo de imagem/planta")
             : ha              ? QStringLiteral(": o arquivo não é uma imagem — ") + arquivo
                               : QStringLiteral(": arquivo não encontrado — ") + arquivo;
        r << a + QStringLiteral("; sua página fica sem a planta.");
    }
    return r;
}

void CroquisPDF::desenhar(Canvas& c) const {
    const int total = int(projeto_.croquis.size());
    for (int i = 0; i < total; ++i) pagina(c, projeto_, projeto_.croquis[std::size_t(i)], i + 1, total);
}

QString CroquisPDF::nome_arquivo() const {
    return croquis::nome_arquivo(projeto_.contrato);
}

std::optional<documento::Documento::Metadados> CroquisPDF::metadados() const {
    const auto& k = projeto_.contrato;
    const QString obra = k.obra.trimmed().isEmpty() ? k.referencia : k.obra;
    return Metadados{QStringLiteral("Croquis de localização - ") + obra, projeto_.empresa.nome};
}

}  // namespace taludex::croquis
