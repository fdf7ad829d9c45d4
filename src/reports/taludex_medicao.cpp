// The billing measurement PDF, "Medição de Serviço de Sondagem".
#include "reports/taludex_medicao.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <vector>

#include "core/taludex_config.h"
#include "core/taludex_nomes.h"
#include "pdf/taludex_canvas.h"
#include "pdf/taludex_pdf_util.h"
#include "pdf/taludex_qr.h"
#include "reports/taludex_caber.h"

namespace taludex::medicao {

namespace {

using pdf::Align;
using pdf::Canvas;
using pdf::Font;

constexpr double PW = pdf::A4_WIDTH;
constexpr double PH = pdf::A4_HEIGHT;
constexpr double M = 30.0;
constexpr double CW = PW - 2 * M;
constexpr double H_CABECALHO = 58.0;
constexpr double LINHA = 16.0;  // table row height

const QString ZEBRA = QStringLiteral("#F6FBFB");
const QString BRANCO = QStringLiteral("#FFFFFF");
const QString TRACO = QStringLiteral("—");

struct Coluna {
    double x, w;
    Align titulo, celula;
};

// One line kept inside its box: reduced down to 70 % of its size, then cut
// with "…".
void escreve(Canvas& c, double x, double y, double largura, const QString& s, Font f, double tamanho,
             Align a = Align::Left) {
    caber::escrever(c, x, y, largura, s, f, tamanho, a, tamanho * 0.7);
}

void texto(Canvas& c, double x, double y, const QString& s, Align a) {
    switch (a) {
        case Align::Left:
            c.draw_string(x, y, s);
            break;
        case Align::Centre:
            c.draw_centred_string(x, y, s);
            break;
        case Align::Right:
            c.draw_right_string(x, y, s);
            break;
    }
}

// The x where a text of the column starts, is centred or ends.
double ancora(const Coluna& col, Align a) {
    switch (a) {
        case Align::Left:
            return col.x + 4;
        case Align::Centre:
            return col.x + col.w / 2;
        case Align::Right:
            return col.x + col.w - 4;
    }
    return col.x + 4;
}

void linha_titulos(Canvas& c, const std::vector<Coluna>& cols, const QStringList& titulos, double base,
                   double tamanho) {
    c.set_fill_color(config::COLOR_BG_ALT);
    c.rect(M, base, CW, LINHA, false, true);
    c.set_stroke_color(config::COLOR_TEXT);
    c.set_line_width(0.8);
    c.rect(M, base, CW, LINHA, true, false);
    c.set_font(Font::HelveticaBold, tamanho);
    c.set_fill_color(config::COLOR_TEXT);
    for (size_t i = 0; i < cols.size(); ++i)
        texto(c, ancora(cols[i], cols[i].titulo), base + 5, titulos[int(i)], cols[i].titulo);
}

// Extra lines of a wrapped cell sit this much lower each.
constexpr double PASSO_LINHA = 9.0;

using Celulas = std::vector<QStringList>;  // the lines of each cell

double altura_linha(const Celulas& celulas) {
    qsizetype n = 1;
    for (const auto& l : celulas) n = std::max(n, l.size());
    return LINHA + PASSO_LINHA * double(n - 1);
}

void linha_dados(Canvas& c, const std::vector<Coluna>& cols, const Celulas& celulas, double base,
                 size_t indice, double tamanho) {
    const double altura = altura_linha(celulas);
    if (indice % 2 == 0) {
        c.set_fill_color(ZEBRA);
        c.rect(M, base, CW, altura, false, true);
    }
    c.set_stroke_color(config::COLOR_BORDER);
    c.set_line_width(0.4);
    c.rect(M, base, CW, altura, true, false);
    c.set_font(Font::Helvetica, tamanho);
    c.set_fill_color(config::COLOR_TEXT);
    const double primeira = base + altura - (LINHA - 5);
    for (size_t i = 0; i < cols.size(); ++i)
        for (int k = 0; k < celulas[i].size(); ++k)
            texto(c, ancora(cols[i], cols[i].celula), primeira - PASSO_LINHA * k, celulas[i][k],
                  cols[i].celula);
}

void separadores(Canvas& c, const std::vector<Coluna>& cols, double de, double ate) {
    c.set_stroke_color(config::COLOR_BORDER);
    c.set_line_width(0.4);
    for (size_t i = 1; i < cols.size(); ++i) c.line(cols[i].x, de, cols[i].x, ate);
}

void titulo_secao(Canvas& c, double y, const QString& titulo, bool continuacao) {
    c.set_font(Font::HelveticaBold, 9);
    c.set_fill_color(config::BRAND_DEEP_BLUE);
    c.draw_string(M, y, continuacao ? titulo + QStringLiteral(" (continuação)") : titulo);
}

const std::vector<Coluna>& colunas_composicao() {
    static const std::vector<Coluna> cols = [] {
        const double larguras[] = {26, CW - 286, 60, 52, 70, 78};
        const Align titulos[] = {Align::Left,   Align::Left,  Align::Right,
                                 Align::Centre, Align::Right, Align::Right};
        const Align celulas[] = {Align::Centre, Align::Left,  Align::Right,
                                 Align::Centre, Align::Right, Align::Right};
        std::vector<Coluna> v;
        double x = M;
        for (int i = 0; i < 6; ++i) {
            v.push_back({x, larguras[i], titulos[i], celulas[i]});
            x += larguras[i];
        }
        return v;
    }();
    return cols;
}

const std::vector<Coluna>& colunas_memoria() {
    static const std::vector<Coluna> cols = [] {
        const double larguras[] = {70, 70, 80, 75, 130, CW - 425};
        std::vector<Coluna> v;
        double x = M;
        for (double w : larguras) {
            v.push_back({x, w, Align::Left, Align::Left});
            x += w;
        }
        return v;
    }();
    return cols;
}

const double TAM_COMPOSICAO = 7.6;
const double TAM_MEMORIA = 7.2;

// A memory cell wider than its column is cut to at most 40 characters and
// "…"; the cut goes on until it fits, since 40 characters are far wider than
// most columns and would run over the next cells and off the page. The full
// text stays on the billing page.
QString cabe_na_coluna(const QString& s, const Coluna& col) {
    const double limite = col.w - 6;
    auto largura = [](const QString& t) { return Canvas::string_width(t, Font::Helvetica, TAM_MEMORIA); };
    if (largura(s) <= limite) return s;
    QString corte = primeiros_caracteres(s, 40);
    while (!corte.isEmpty() && largura(corte.trimmed() + QStringLiteral("…")) > limite)
        corte.chop(corte.size() > 1 && corte.back().isLowSurrogate() ? 2 : 1);
    return corte.trimmed() + QStringLiteral("…");
}

// Even the longest description has to fit on one page with the header, the
// table head and the total bar; beyond that it is cut and marked with "…".
constexpr int MAX_LINHAS_DESCRICAO = 60;

// A word wider than the column (a long code or address typed without
// blanks) is broken into pieces that fit, so it cannot run over the
// quantity and the values beside it.
QStringList descricao_quebrada(const QString& descricao, double largura) {
    QStringList l =
        pdf::wrap_split(descricao, Font::Helvetica, TAM_COMPOSICAO, largura);
    if (l.size() > MAX_LINHAS_DESCRICAO) {
        l = l.mid(0, MAX_LINHAS_DESCRICAO);
        QString& ultima = l.back();
        while (!ultima.isEmpty() &&
               Canvas::string_width(ultima + QStringLiteral(" …"), Font::Helvetica, TAM_COMPOSICAO) > largura)
            ultima.chop(ultima.size() > 1 && ultima.back().isLowSurrogate() ? 2 : 1);
        ultima += QStringLiteral(" …");
    }
    return l;
}

QString ou_traco(const QString& s) {
    return s.isEmpty() ? TRACO : s;
}

bool preenchido(const QString& s) {
    return !s.trimmed().isEmpty();
}

}  // namespace

MedicaoPDF::MedicaoPDF(const models::Medicao& med, const models::Contrato& contrato,
                       const models::Empresa& empresa, const models::ResponsavelTecnico& rt)
    : med_(med), contrato_(contrato), empresa_(empresa), rt_(rt) {}

void MedicaoPDF::gerar(const std::filesystem::path& caminho) {
    config::ensure_dirs();
    Canvas c;
    c.set_metadata(QStringLiteral("Medição de Serviço de Sondagem Nº ") + med_.numero + QStringLiteral(" - ") +
                       contrato_.referencia,
                   empresa_.nome);
    desenhar(c);
    c.save(caminho);  // atomic; creates the parent folder
}

void MedicaoPDF::desenhar(Canvas& c) {
    double y = _header(c);
    y = _composicao(c, y - 14);
    y = _memoria(c, y - 18);
    _extenso_e_assinatura(c, y - 16);
}

double MedicaoPDF::_espaco(Canvas& c, double y, double altura) {
    if (y - altura >= M) return y;
    c.show_page();
    return _header(c);
}

double MedicaoPDF::_header(Canvas& c) {
    const double H = H_CABECALHO;
    const double y0 = PH - M - H;

    c.set_stroke_color(config::COLOR_TEXT);
    c.set_line_width(1.1);
    c.rect(M, y0, CW, H, true, false);

    const double s = H - 16;
    pdf::draw_brand_mark(c, M + 8, y0 + 8, s, false);

    const double rb = M + CW - 90;
    c.set_stroke_color(config::COLOR_TEXT);
    c.set_line_width(0.8);
    c.line(rb, y0, rb, y0 + H);
    c.line(rb, y0 + H / 2, M + CW, y0 + H / 2);
    c.set_fill_color(config::BRAND_DEEP_BLUE);
    escreve(c, rb + 45, y0 + H - 18, 82, contrato_.referencia, Font::HelveticaBold, 12, Align::Centre);
    c.set_fill_color(config::COLOR_TEXT);
    escreve(c, rb + 45, y0 + 8, 82, QStringLiteral("Nº ") + med_.numero, Font::HelveticaBold, 11, Align::Centre);

    const double tx = M + 8 + s + 6;
    const double largura = rb - 6 - tx;
    c.set_fill_color(config::BRAND_DEEP_BLUE);
    escreve(c, tx, y0 + H - 20, largura, empresa_.nome, Font::HelveticaBold, 15);
    c.set_font(Font::HelveticaBold, 11);
    c.set_fill_color(config::COLOR_TEXT);
    c.draw_string(tx, y0 + H - 36, QStringLiteral("Medição de Serviço de Sondagem"));
    c.set_fill_color(config::COLOR_MUTED);
    escreve(c, tx, y0 + 6, largura, QStringLiteral("Data: ") + med_.data + QStringLiteral("   ·   ") + empresa_.contato,
            Font::Helvetica, 7);

    const double iy = y0 - 30;
    c.set_stroke_color(config::COLOR_TEXT);
    c.set_line_width(0.8);
    c.rect(M, iy, CW, 30, true, false);
    const struct {
        const char* rotulo;
        const QString& valor;
        double base;
    } campos[] = {{"Cliente:", contrato_.cliente, iy + 21},
                  {"Obra:", contrato_.obra, iy + 11},
                  {"Local:", contrato_.local, iy + 4}};
    for (const auto& f : campos) {
        c.set_font(Font::Helvetica, 7);
        c.set_fill_color(config::COLOR_MUTED);
        c.draw_string(M + 6, f.base, QString::fromUtf8(f.rotulo));
        c.set_fill_color(config::COLOR_TEXT);
        escreve(c, M + 44, f.base, CW - 44 - 6, ou_traco(f.valor), Font::HelveticaBold, 7.4);
    }
    return iy;
}

double MedicaoPDF::_composicao(Canvas& c, double y) {
    static const QString TITULO = QStringLiteral("COMPOSIÇÃO DA MEDIÇÃO");
    static const QStringList TITULOS = {QStringLiteral("Nº"),         QStringLiteral("Descrição"),
                                        QStringLiteral("Medido"),     QStringLiteral("Unidade"),
                                        QStringLiteral("Valor (R$)"), QStringLiteral("Total (R$)")};
    const auto& cols = colunas_composicao();
    const auto& itens = med_.itens;

    // A long description wraps inside its column and the row grows, so it
    // never runs over the quantity and the values beside it.
    std::vector<Celulas> linhas;
    linhas.reserve(itens.size());
    for (size_t i = 0; i < itens.size(); ++i) {
        const auto& it = itens[i];
        linhas.push_back({{QString::number(i + 1).rightJustified(2, '0')},
                          descricao_quebrada(it.descricao, cols[1].w - 8),
                          {config::num_br(it.medido)},
                          {it.unidade},
                          {config::num_br(it.valor_unitario)},
                          {config::num_br(it.total())}});
    }

    // The title, the head row, the first item and the total bar start together.
    const double inicio = 6 + LINHA + (linhas.empty() ? 0 : altura_linha(linhas.front())) + LINHA;
    if (y - inicio < M) y = _espaco(c, y, inicio) - 14;

    auto abrir_tabela = [&](double base_titulo, bool continuacao) {
        titulo_secao(c, base_titulo, TITULO, continuacao);
        const double topo = base_titulo - 6;
        linha_titulos(c, cols, TITULOS, topo - LINHA, 7.4);
        return topo;
    };
    double topo = abrir_tabela(y, false);
    double fundo = topo - LINHA;

    for (size_t i = 0; i < linhas.size(); ++i) {
        const double altura = altura_linha(linhas[i]);
        // The last row keeps the total bar with it.
        const double precisa = altura + (i + 1 == linhas.size() ? LINHA : 0);
        if (fundo - precisa < M) {
            separadores(c, cols, fundo, topo);
            c.show_page();
            topo = abrir_tabela(_header(c) - 14, true);
            fundo = topo - LINHA;
        }
        fundo -= altura;
        linha_dados(c, cols, linhas[i], fundo, i, TAM_COMPOSICAO);
    }
    separadores(c, cols, fundo, topo);

    fundo -= LINHA;
    c.set_fill_color(config::COLOR_PRIMARY);
    c.rect(M, fundo, CW, LINHA, false, true);
    c.set_font(Font::HelveticaBold, 8.5);
    c.set_fill_color(BRANCO);
    c.draw_right_string(M + CW - 6, fundo + 5, QStringLiteral("TOTAL:  ") + config::money_br(med_.total()));
    return fundo;
}

double MedicaoPDF::_memoria(Canvas& c, double y) {
    static const QString TITULO = QStringLiteral("DETALHE DA MEDIÇÃO — MEMÓRIA DE CÁLCULO");
    static const QStringList TITULOS = {QStringLiteral("Sondagem"),      QStringLiteral("Término"),
                                        QStringLiteral("Executado (m)"), QStringLiteral("Medido (m)"),
                                        QStringLiteral("Coordenadas"),   QStringLiteral("Observação")};
    const auto& cols = colunas_memoria();
    const auto& detalhes = med_.detalhes;

    const double inicio = 6 + LINHA + (detalhes.empty() ? 0 : LINHA);
    if (y - inicio < M) y = _espaco(c, y, inicio) - 18;

    auto abrir_tabela = [&](double base_titulo, bool continuacao) {
        titulo_secao(c, base_titulo, TITULO, continuacao);
        const double topo = base_titulo - 6;
        linha_titulos(c, cols, TITULOS, topo - LINHA, TAM_MEMORIA);
        return topo;
    };
    double topo = abrir_tabela(y, false);
    double fundo = topo - LINHA;

    for (size_t i = 0; i < detalhes.size(); ++i) {
        if (fundo - LINHA < M) {
            separadores(c, cols, fundo, topo);
            c.show_page();
            topo = abrir_tabela(_header(c) - 14, true);
            fundo = topo - LINHA;
        }
        const auto& d = detalhes[i];
        const QString brutos[] = {
            d.sondagem,    d.termino,   config::num_br(d.executado), config::num_br(d.medido),
            d.coordenadas, d.observacao};
        Celulas celulas;
        for (size_t k = 0; k < cols.size(); ++k) celulas.push_back({cabe_na_coluna(brutos[k], cols[k])});
        fundo -= LINHA;
        linha_dados(c, cols, celulas, fundo, i, TAM_MEMORIA);
    }
    separadores(c, cols, fundo, topo);
    return fundo;
}

void MedicaoPDF::_extenso_e_assinatura(Canvas& c, double y) {
    const double total = med_.total();
    const QString frase = QStringLiteral("Medição no valor total de ") + config::money_br(total) +
                          QStringLiteral(" (") + valor_por_extenso(total) + QStringLiteral(").");
    const QStringList linhas = pdf::wrap(frase, Font::HelveticaBold, 8, CW);
    // A remark typed over several lines still prints as one line.
    const QString obs = primeiros_caracteres(med_.observacao, 110).replace('\r', ' ').replace('\n', ' ');
    const bool pagamento = preenchido(empresa_.banco) || preenchido(empresa_.chave_pix);

    // Amount, payment data and signature belong together: if they do not fit
    // under the tables they all move to a new page.
    const double altura = 11.0 * linhas.size() + 8 + (obs.isEmpty() ? 0 : 14) +
                          (med_.data_vencimento.isEmpty() ? 0 : 14) + 8 + (pagamento ? 80 : 0) + 23;
    if (y - altura < M) {
        c.show_page();
        y = _header(c) - 16;
    }

    c.set_font(Font::HelveticaBold, 8);
    c.set_fill_color(config::COLOR_TEXT);
    for (int i = 0; i < linhas.size(); ++i) c.draw_string(M, y - 11.0 * i, linhas[i]);
    y -= 11.0 * linhas.size() + 8;

    if (!obs.isEmpty()) {
        c.set_font(Font::HelveticaOblique, 7.2);
        c.set_fill_color(config::COLOR_MUTED);
        c.draw_string(M, y - 10, QStringLiteral("Obs.: ") + obs);
        y -= 14;
    }
    if (!med_.data_vencimento.isEmpty()) {
        c.set_font(Font::HelveticaBold, 7.6);
        c.set_fill_color(config::COLOR_DANGER);
        c.draw_string(M, y - 10, QStringLiteral("Vencimento: ") + med_.data_vencimento);
        y -= 14;
    }
    y -= 8;

    if (pagamento) {
        _pagamento(c, y);
        y -= 80;
    }

    c.set_stroke_color(config::COLOR_TEXT);
    c.set_line_width(0.7);
    c.line(M, y, M + 230, y);
    c.set_fill_color(config::COLOR_TEXT);
    escreve(c, M + 115, y - 11, 230, rt_.nome, Font::HelveticaBold, 8, Align::Centre);
    c.set_fill_color(config::COLOR_MUTED);
    escreve(c, M + 115, y - 20, 230, rt_.profissao + QStringLiteral(" · ") + rt_.registro, Font::Helvetica, 7,
            Align::Centre);
    c.set_font(Font::Helvetica, 8);
    c.set_fill_color(config::COLOR_TEXT);
    c.draw_string(M + 270, y - 11, QStringLiteral("Data: ____/____/________"));
}

void MedicaoPDF::_pagamento(Canvas& c, double y) {
    c.set_fill_color_rgb(0.04, 0.31, 0.64, 0.07);
    c.rect(M, y - 68, CW, 66, false, true);
    c.set_stroke_color(config::BRAND_DEEP_BLUE);
    c.set_line_width(0.8);
    c.rect(M, y - 68, CW, 66, true, false);

    c.set_font(Font::HelveticaBold, 7.4);
    c.set_fill_color(config::BRAND_DEEP_BLUE);
    c.draw_string(M + 6, y - 12, QStringLiteral("Dados para Pagamento"));

    QStringList linhas;
    if (preenchido(empresa_.banco))
        linhas << QStringLiteral("Banco: ") + empresa_.banco + QStringLiteral("   Agência: ") +
                      empresa_.agencia + QStringLiteral("   Conta: ") + empresa_.conta;
    if (preenchido(empresa_.titular_pix)) linhas << QStringLiteral("Titular: ") + empresa_.titular_pix;
    if (preenchido(empresa_.chave_pix)) linhas << QStringLiteral("Chave PIX: ") + empresa_.chave_pix;
    c.set_fill_color(config::COLOR_TEXT);
    for (int i = 0; i < linhas.size(); ++i)
        escreve(c, M + 6, y - 26 - 10.0 * i, CW - 6 - 80, linhas[i], Font::Helvetica, 7.0);

    // A credit (a negative total) is nothing to pay: no code a client could
    // pay by mistake. A zero total keeps the code without an amount.
    if (!preenchido(empresa_.chave_pix) || std::round(med_.total() * 100) < 0) return;
    const auto payload = payload_pix(empresa_.chave_pix, med_.total(),
                                     nome_recebedor_pix(empresa_.titular_pix, empresa_.nome));
    // A key too long for the code gets no code at all: a wrong one would be
    // worse than none, and the key line above still shows it.
    // The code's 68-point box reaches above the payment box and down into its
    // caption; the symbol and its quiet zone are fitted into the part of the
    // box between the two, so neither the frame nor the caption touches the
    // modules a camera has to see.
    const double base = y - 66 + 4.6, topo = y - 2.4, lado = topo - base;
    if (!payload || !qr::desenhar_qr(c, payload->toUtf8(), M + CW - 74 + (68 - lado) / 2, base, lado)) return;
    c.set_font(Font::Helvetica, 5.6);
    c.set_fill_color(config::COLOR_MUTED);
    c.draw_centred_string(M + CW - 42, y - 66, QStringLiteral("QR Code PIX"));
}

QString nome_arquivo(const models::Medicao& med, const models::Contrato& contrato) {
    QString nome = QStringLiteral("Medicao_") + med.numero + QStringLiteral("_") + contrato.referencia +
                   QStringLiteral(".pdf");
    nome.replace('/', '-');
    return nomes::componente_seguro(nome);
}

std::filesystem::path gerar_medicao(const models::Medicao& med, const models::Contrato& contrato,
                                    const models::Empresa& empresa, const models::ResponsavelTecnico& rt,
                                    const std::optional<std::filesystem::path>& saida) {
    const std::filesystem::path caminho =
        saida ? *saida : config::REPORTS_DIR() / config::text_path(nome_arquivo(med, contrato));
    MedicaoPDF(med, contrato, empresa, rt).gerar(caminho);
    return caminho;
}

}  // namespace taludex::medicao
