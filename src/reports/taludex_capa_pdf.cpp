// The cover page and the header band of the company's settings.
#include "reports/taludex_capa_pdf.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <system_error>

#include "core/taludex_config.h"
#include "core/taludex_identidade.h"
#include "pdf/taludex_canvas.h"
#include "pdf/taludex_pdf_util.h"
#include "pdf/taludex_caber.h"
#include "reports/taludex_blocos.h"

namespace taludex::capa {

namespace {

using pdf::Anchor;
using pdf::Canvas;
using pdf::Font;

constexpr double PW = pdf::A4_WIDTH;
constexpr double PH = pdf::A4_HEIGHT;
constexpr double M = M_CAPA;
constexpr double CW = PW - 2 * M;  // 459.1956

constexpr double BARRA_H = 38 * 2.835;  // 107.73
constexpr double BARRA_Y = PH - BARRA_H;
constexpr double FAIXA_H = 6;
constexpr double LOGO_Y = BARRA_Y + 3 * 2.835;         // 742.6648
constexpr double LOGO_W = 65 * 2.835;                  // 184.275
constexpr double LOGO_H = BARRA_H - 6 * 2.835;         // 90.72
constexpr double REGUA_Y = 0.52 * PH;                  // 437.7827
constexpr double IMG_GAP = 4 * 2.835;                  // 11.34
constexpr double IMG_H = 35 * 2.835;                   // 99.225
constexpr double IMG_Y = REGUA_Y - 8 * 2.835 - IMG_H;  // 315.8777
constexpr double RODAPE_H = 16 * 2.835;                // 45.36
constexpr double RODAPE_FAIXA = 5;
constexpr double OBS_PASSO = 13;
constexpr int OBS_MAX_LINHAS = 8;
// The title's lines rise into the empty band under the top bar: room for four
// before a title is cut; the subtitle goes down towards the rule and keeps two.
constexpr int LINHAS_TITULO = 4;
constexpr int LINHAS_SUBTITULO = 2;

const QString TEXTO = QStringLiteral("#102033");
const QString APAGADO = QStringLiteral("#5E7080");
const QString BRANCO = QStringLiteral("#FFFFFF");

// The text styles of the cover and of the header band (the title takes the
// cover's own colour).
const pdf::TextStyle LOGO_AUSENTE = pdf::text_style(Font::Helvetica, 10, BRANCO);
const pdf::TextStyle EMPRESA = pdf::text_style(Font::HelveticaBold, 15, BRANCO);
const pdf::TextStyle DADOS_EMPRESA = pdf::text_style(Font::Helvetica, 9, BRANCO, 0.9);
const pdf::TextStyle SUBTITULO = pdf::text_style(Font::Helvetica, 13, APAGADO);
const pdf::TextStyle OBSERVACOES = pdf::text_style(Font::Helvetica, 9, TEXTO);
const pdf::TextStyle RODAPE = pdf::text_style(Font::Helvetica, 8, BRANCO);
const pdf::TextStyle EMPRESA_CABECALHO = pdf::text_style(Font::HelveticaBold, 9, BRANCO);
const pdf::TextStyle LINHA_CABECALHO = pdf::text_style(Font::Helvetica, 7.5, BRANCO, 0.88);
const pdf::TextStyle ROTULO_OBRA = pdf::text_style(Font::HelveticaBold, 9, APAGADO);
const pdf::TextStyle VALOR_OBRA = pdf::text_style(Font::Helvetica, 11, TEXTO);

// The work's block sits under the pictures; the free text follows it.
constexpr double OBRA_TOPO = IMG_Y - 26;
constexpr double OBRA_PASSO = 18;
constexpr double OBRA_ROTULO_W = 62;

bool existe(const QString& caminho) {
    std::error_code ec;
    return !caminho.isEmpty() && std::filesystem::is_regular_file(config::text_path(caminho), ec);
}

// A text typed on one line field that holds line breaks prints on one line.
QString uma_linha(const QString& s) {
    static const QRegularExpression quebras(QStringLiteral("[\\r\\n\\t]+"));
    return QString(s).replace(quebras, QStringLiteral(" ")).trimmed();
}

// --- cover steps -------------------------------------------------------------

// The bar across the top: the logo (or its empty box) at the left, the
// company's name and data at the right. With all seven data lines filled
// they close up so that the last stays on the bar instead of running white
// across the secondary strip.
void _barra_superior(Canvas& c, const CapaConfig& conf, const QString& primaria, const QString& secundaria,
                     bool marcar_sem_logo) {
    blocos::Faixa f;
    f.cor = primaria;
    f.cor_filete = secundaria;
    f.altura = BARRA_H;
    f.filete = FAIXA_H;
    f.recuo = M;
    f.base_nome = 24.0975;
    f.base_linhas = 38.2725;
    f.passo = 12;
    f.estilo_nome = EMPRESA;
    f.estilo_linha = DADOS_EMPRESA;
    f.minimo_nome = blocos::NOME_MINIMO;
    const auto logo = [&] {
        if (existe(conf.logo_path)) {
            // A picture that cannot be read leaves the box empty on the
            // settings being edited; a firm's cover gives its room to the name.
            if (c.draw_image(conf.logo_path, M, LOGO_Y, LOGO_W, LOGO_H, true, Anchor::W, true) ||
                marcar_sem_logo)
                return M + LOGO_W + 10;
            return M;
        }
        if (!marcar_sem_logo) {
            return M;
        } else {
            c.set_fill_color(BRANCO, 0.18);
            c.round_rect(M, LOGO_Y, LOGO_W, LOGO_H, 10, false, true);
            c.draw_text(M + LOGO_W / 2, LOGO_Y + LOGO_H / 2, QStringLiteral("[Logo da empresa]"),
                        LOGO_AUSENTE, pdf::Align::Centre);
        }
        // Long texts shrink, then are cut, never reaching the logo's box.
        return M + LOGO_W + 10;
    };
    const QString nome = uma_linha(conf.empresa);
    QStringList linhas;
    for (const QString* campo : {&conf.subtitulo, &conf.cnpj, &conf.endereco, &conf.cidade_uf, &conf.telefone,
                                 &conf.email, &conf.site})
        linhas << uma_linha(*campo);
    blocos::faixa(c, 0, PH, PW, f, nome.isEmpty() ? QStringLiteral("Nome da Empresa") : nome, linhas, logo);
}

void _titulo(Canvas& c, const CapaConfig& conf, const QString& primaria, const QString& secundaria) {
    c.set_stroke_color(secundaria);
    c.set_line_width(1.5);
    c.line(M, REGUA_Y, PW - M, REGUA_Y);

    // A long title or subtitle takes more lines before it shrinks or is
    // cut: the title's lines rise from its baseline into the free space
    // under the top bar, the subtitle's go down towards the rule.
    const QString titulo = uma_linha(conf.titulo_rel);
    const pdf::TextStyle estilo_titulo = pdf::text_style(Font::HelveticaBold, 24, primaria);
    const caber::AjusteLinhas t = caber::em_linhas(titulo.isEmpty() ? TITULO_PADRAO : titulo,
                                                   estilo_titulo.font, estilo_titulo.size, CW, LINHAS_TITULO);
    c.set_text_style({estilo_titulo.font, t.tamanho, estilo_titulo.color});
    for (qsizetype i = 0; i < t.linhas.size(); ++i)
        c.draw_text(PW / 2, REGUA_Y + 62.37 + t.tamanho * 1.15 * double(t.linhas.size() - 1 - i), t.linhas[i],
                    pdf::Align::Centre);
    const QString sub = uma_linha(conf.subtitulo_rel);
    if (sub.isEmpty()) return;
    const caber::AjusteLinhas s = caber::em_linhas(sub, SUBTITULO.font, SUBTITULO.size, CW, LINHAS_SUBTITULO);
    c.set_text_style({SUBTITULO.font, s.tamanho, SUBTITULO.color});
    for (qsizetype i = 0; i < s.linhas.size(); ++i)
        c.draw_text(PW / 2, REGUA_Y + 39.69 - s.tamanho * 1.15 * double(i), s.linhas[i], pdf::Align::Centre);
}

// Work, client, place and date of issue, each on its line; an empty one
// leaves no gap. Returns the baseline below which the free text may begin.
double _obra(Canvas& c, const ObraCapa& obra) {
    if (!obra.contrato) return IMG_Y - 24;
    const models::Contrato& k = *obra.contrato;
    QString lugar = uma_linha(k.local);
    const QString municipio = uma_linha(k.municipio), uf = uma_linha(k.uf);
    const QString cidade = municipio.isEmpty() ? QString()
                           : uf.isEmpty()      ? municipio
                                               : municipio + " - " + uf;
    if (!cidade.isEmpty() && !lugar.contains(municipio))
        lugar = lugar.isEmpty() ? cidade : lugar + QStringLiteral(", ") + cidade;
    const QString obra_texto = uma_linha(k.obra).isEmpty() ? uma_linha(k.referencia) : uma_linha(k.obra);
    const std::pair<QString, QString> linhas[] = {
        {QStringLiteral("OBRA"), obra_texto},
        {QStringLiteral("CLIENTE"), uma_linha(k.cliente)},
        {QStringLiteral("LOCAL"), lugar},
        {QStringLiteral("DATA"),
         obra.data.isValid() ? obra.data.toString(QStringLiteral("dd/MM/yyyy")) : QString()},
    };
    blocos::EstiloCampo e{ROTULO_OBRA, VALOR_OBRA};
    double y = OBRA_TOPO;
    for (const auto& [rotulo, valor] : linhas) {
        if (valor.isEmpty()) continue;
        blocos::campo(c, M, y, rotulo, M + OBRA_ROTULO_W, CW - OBRA_ROTULO_W, valor, e);
        y -= OBRA_PASSO;
    }
    return y - 8;
}

void _imagens(Canvas& c, const CapaConfig& conf) {
    QStringList existentes;
    for (const QString& p : conf.imagens_extra)
        if (existe(p)) existentes << p;
    const int n = int(std::min<qsizetype>(existentes.size(), 3));
    if (n == 0) return;
    const double w = (CW - IMG_GAP * (n - 1)) / n;
    std::vector<pdf::ImageRequest> pedidos;
    for (int i = 0; i < n; ++i) pedidos.push_back({existentes[i], w, IMG_H, true, true, false});
    c.prepare_images(pedidos);
    for (int i = 0; i < n; ++i)
        c.draw_image(existentes[i], M + i * (w + IMG_GAP), IMG_Y, w, IMG_H, true, Anchor::C, true);
}

// The free text sits between the pictures and the bottom bar: its first
// eight lines (as typed), each wrapped to the page's width; what does not fit
// above the bar ends with "…" instead of running under it.
void _observacoes(Canvas& c, const CapaConfig& conf, double topo) {
    static const QRegularExpression quebras(QStringLiteral("\r\n|\r|\n"));
    if (conf.observacoes.trimmed().isEmpty()) return;
    QStringList paragrafos = conf.observacoes.split(quebras);
    while (!paragrafos.isEmpty() && paragrafos.back().trimmed().isEmpty()) paragrafos.removeLast();
    const bool cortado_no_texto = paragrafos.size() > OBS_MAX_LINHAS;
    paragrafos = paragrafos.mid(0, OBS_MAX_LINHAS);

    const Font f = OBSERVACOES.font;
    const double tam = OBSERVACOES.size;
    QStringList linhas;
    for (const QString& p : paragrafos) {
        const QString t = QString(p).replace('\t', ' ');
        // A word wider than the page (a long link) is cut rather than run off it.
        for (const QString& l : caber::quebrar(t, f, tam, CW)) linhas << caber::elidir(l, f, tam, CW);
    }
    const double piso = RODAPE_H + RODAPE_FAIXA + 10;
    const int cabem = int((topo - piso) / OBS_PASSO) + 1;
    bool cortar = cortado_no_texto;
    if (linhas.size() > cabem) {
        linhas = linhas.mid(0, cabem);
        cortar = true;
    }
    if (cortar && !linhas.isEmpty()) {
        QString& u = linhas.back();
        u = caber::elidir(u + QStringLiteral(" …"), f, tam, CW);
    }
    for (int i = 0; i < linhas.size(); ++i) c.draw_text(M, topo - OBS_PASSO * i, linhas[i], OBSERVACOES);
}

void _rodape(Canvas& c, const CapaConfig& conf, const QString& primaria, const QString& secundaria) {
    c.set_fill_color(primaria);
    c.rect(0, 0, PW, RODAPE_H, false, true);
    c.set_fill_color(secundaria);
    c.rect(0, RODAPE_H, PW, RODAPE_FAIXA, false, true);

    static const QRegularExpression pontas(QStringLiteral("^[\\s·]+|[\\s·]+$"));
    QString contato = uma_linha(conf.telefone) + QStringLiteral("  ·  ") + uma_linha(conf.email);
    contato.remove(pontas);
    double direita = 0;
    if (!contato.isEmpty())
        direita = caber::escrever(c, PW - M, 18.4275, CW * 0.55, contato, RODAPE, pdf::Align::Right, 8);
    const QString nome = uma_linha(conf.empresa);
    if (!nome.isEmpty())
        caber::escrever(c, M, 18.4275, CW - direita - (direita > 0 ? 12 : 0), nome, RODAPE, pdf::Align::Left,
                        8);
}

}  // namespace

QString cor_valida(const QString& texto, const QString& padrao) {
    static const QRegularExpression hex(QStringLiteral("^#([0-9A-Fa-f]{3}|[0-9A-Fa-f]{6})$"));
    const QString t = texto.trimmed();
    return hex.match(t).hasMatch() ? t : padrao;
}

void desenhar_capa(const CapaConfig& conf, Canvas& c, const ObraCapa& obra) {
    const QString primaria = cor_valida(conf.cor_primaria, COR_PRIMARIA_PADRAO);
    const QString secundaria = cor_valida(conf.cor_secundaria, COR_SECUNDARIA_PADRAO);
    _barra_superior(c, conf, primaria, secundaria, obra.marcar_sem_logo);
    _titulo(c, conf, primaria, secundaria);
    _imagens(c, conf);
    _observacoes(c, conf, _obra(c, obra));
    _rodape(c, conf, primaria, secundaria);
    c.show_page();
}

CapaConfig CapaPDF::efetiva() const {
    return empresa_ ? identidade::capa_efetiva(conf_, *empresa_) : conf_;
}

void CapaPDF::desenhar(Canvas& c) const {
    ObraCapa obra = obra_;
    if (empresa_) obra.marcar_sem_logo = false;
    desenhar_capa(efetiva(), c, obra);
}

QString CapaPDF::nome_arquivo() const {
    return QStringLiteral("Capa.pdf");
}

std::optional<documento::Documento::Metadados> CapaPDF::metadados() const {
    return Metadados{conf_.titulo_rel, efetiva().empresa};
}

std::filesystem::path gerar_capa_pdf(const CapaConfig& conf, const std::filesystem::path& saida) {
    return documento::gravar_em(CapaPDF(conf), saida);
}

double gerar_cabecalho_pdf(const CapaConfig& conf, Canvas& c, double y_top, double largura, double x) {
    if (conf.logo_path.isEmpty() && conf.empresa.isEmpty() && conf.cabecalho_linha1.isEmpty()) return y_top;
    blocos::Faixa f;
    f.cor = cor_valida(conf.cor_primaria, COR_PRIMARIA_PADRAO);
    f.cor_filete = cor_valida(conf.cor_secundaria, COR_SECUNDARIA_PADRAO);
    f.estilo_nome = EMPRESA_CABECALHO;
    f.estilo_linha = LINHA_CABECALHO;
    // A very wide logo keeps to the left part of the band, clear of the texts.
    const auto logo = [&] {
        if (existe(conf.logo_path))
            if (auto px = Canvas::image_size(conf.logo_path); px && !px->isEmpty()) {
                const double w = std::min(48.0 * px->width() / px->height(), largura * 0.45);
                if (c.draw_image(conf.logo_path, x + 6, y_top - 53, w, 48, true, Anchor::W, true))
                    return x + 6 + w + 10;
            }
        return x + 6;
    };
    const pdf::SavedState guarda(c);
    return blocos::faixa(c, x, y_top, largura, f, uma_linha(conf.empresa),
                         {uma_linha(conf.cabecalho_linha1), uma_linha(conf.cabecalho_linha2),
                          uma_linha(conf.cabecalho_linha3)},
                         logo) -
           6;
}

}  // namespace taludex::capa
