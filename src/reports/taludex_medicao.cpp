// The billing measurement PDF, "Medição de Serviço de Sondagem".
#include "reports/taludex_medicao.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "core/taludex_chave_pix.h"
#include "core/taludex_config.h"
#include "core/taludex_dinheiro.h"
#include "core/taludex_nomes.h"
#include "pdf/taludex_canvas.h"
#include "pdf/taludex_pdf_util.h"
#include "pdf/taludex_qr.h"
#include "reports/taludex_blocos.h"
#include "pdf/taludex_caber.h"

namespace taludex::medicao {

namespace {

using pdf::Align;
using pdf::Canvas;
using pdf::Font;

const QString ZEBRA = QStringLiteral("#F6FBFB");
const QString BRANCO = QStringLiteral("#FFFFFF");
const QString TRACO = QStringLiteral("—");

// A line kept inside its box by the shared rule: reduced, then cut.
void escreve(Canvas& c, double x, double y, double largura, const QString& s, const pdf::TextStyle& e,
             Align a = Align::Left) {
    caber::escrever(c, x, y, largura, s, e, a);
}

// The text styles of the document.
const pdf::TextStyle REFERENCIA = pdf::text_style(Font::HelveticaBold, 12, config::BRAND_DEEP_BLUE);
const pdf::TextStyle NUMERO = pdf::text_style(Font::HelveticaBold, 11, config::COLOR_TEXT);
const pdf::TextStyle EMPRESA = pdf::text_style(Font::HelveticaBold, 15, config::BRAND_DEEP_BLUE);
const pdf::TextStyle TITULO = pdf::text_style(Font::HelveticaBold, 11, config::COLOR_TEXT);
const pdf::TextStyle DATA_E_CONTATO = pdf::text_style(Font::Helvetica, 7, config::COLOR_MUTED);
const pdf::TextStyle TOTAL = pdf::text_style(Font::HelveticaBold, 8.5, BRANCO);
const pdf::TextStyle EXTENSO = pdf::text_style(Font::HelveticaBold, 8, config::COLOR_TEXT);
const pdf::TextStyle OBSERVACAO = pdf::text_style(Font::HelveticaOblique, 7.2, config::COLOR_MUTED);
const pdf::TextStyle VENCIMENTO = pdf::text_style(Font::HelveticaBold, 7.6, config::COLOR_DANGER);
const pdf::TextStyle DATA_ASSINATURA = pdf::text_style(Font::Helvetica, 8, config::COLOR_TEXT);
const pdf::TextStyle TITULO_PAGAMENTO = pdf::text_style(Font::HelveticaBold, 7.4, config::BRAND_DEEP_BLUE);
const pdf::TextStyle PAGAMENTO = pdf::text_style(Font::Helvetica, 7.0, config::COLOR_TEXT);
const pdf::TextStyle LEGENDA_QR = pdf::text_style(Font::Helvetica, 5.6, config::COLOR_MUTED);
const pdf::TextStyle RODAPE = pdf::text_style(Font::Helvetica, 7, config::COLOR_MUTED);
const pdf::TextStyle SEM_LINHAS = pdf::text_style(Font::Helvetica, 7.2, config::COLOR_MUTED);

// Extra lines of a wrapped cell sit this much lower each.
constexpr double PASSO_LINHA = 9.0;
// The same for the lines of the remark.
constexpr double PASSO_OBS = 9.0;

const double TAM_COMPOSICAO = 7.6;
const double TAM_MEMORIA = 7.2;

// The look of both tables; only the head row's size differs.
blocos::Tabela tabela(const QString& titulo, const QStringList& titulos, std::vector<blocos::Coluna> cols,
                      double tam_cabeca, double tam_celula) {
    blocos::Tabela t;
    t.titulo = titulo;
    t.titulos = titulos;
    t.colunas = std::move(cols);
    t.x = M;
    t.largura = CW;
    t.linha = LINHA;
    t.passo = PASSO_LINHA;
    t.estilo_titulo = pdf::text_style(Font::HelveticaBold, 9, config::BRAND_DEEP_BLUE);
    t.estilo_cabeca = pdf::text_style(Font::HelveticaBold, tam_cabeca, config::COLOR_TEXT);
    t.estilo_celula = pdf::text_style(Font::Helvetica, tam_celula, config::COLOR_TEXT);
    t.fundo_cabeca = config::COLOR_BG_ALT;
    t.borda_cabeca = config::COLOR_TEXT;
    t.zebra = ZEBRA;
    t.borda = config::COLOR_BORDER;
    return t;
}

const blocos::Tabela& tabela_composicao() {
    static const blocos::Tabela t =
        tabela(QStringLiteral("COMPOSIÇÃO DA MEDIÇÃO"),
               {QStringLiteral("Nº"), QStringLiteral("Descrição"), QStringLiteral("Medido"),
                QStringLiteral("Unidade"), QStringLiteral("Valor (R$)"), QStringLiteral("Total (R$)")},
               blocos::colunas(
                   M, {26, CW - 286, 60, 52, 70, 78},
                   {Align::Left, Align::Left, Align::Right, Align::Centre, Align::Right, Align::Right},
                   {Align::Centre, Align::Left, Align::Right, Align::Centre, Align::Right, Align::Right}),
               7.4, TAM_COMPOSICAO);
    return t;
}

const blocos::Tabela& tabela_memoria() {
    static const blocos::Tabela t =
        tabela(QStringLiteral("DETALHE DA MEDIÇÃO — MEMÓRIA DE CÁLCULO"),
               {QStringLiteral("Sondagem"), QStringLiteral("Término"), QStringLiteral("Executado (m)"),
                QStringLiteral("Medido (m)"), QStringLiteral("Coordenadas"), QStringLiteral("Observação")},
               blocos::colunas(M, {70, 70, 80, 75, 130, CW - 425}), TAM_MEMORIA, TAM_MEMORIA);
    return t;
}

// A memory cell that its column cannot hold whole, even reduced, keeps at
// most 40 characters and "…"; the table then fits it like any cell
// (reduced, then cut), since 40 characters are far wider than most columns.
// The full text stays on the billing page.
QString cabe_na_coluna(const QString& s, const blocos::Coluna& col) {
    if (caber::ajustar_celula(s, Font::Helvetica, TAM_MEMORIA, col.w).texto == s) return s;
    const QString curto = primeiros_caracteres(s, 40);
    return curto.size() < s.size() ? curto + caber::RETICENCIAS : s;
}

// Even the longest description has to fit on one page with the header, the
// table head and the total bar; beyond that it is cut and marked with " …".
// A word wider than the column (a long code or address typed without blanks)
// is broken into pieces that fit, so it cannot run over the quantity and the
// values beside it.
constexpr int MAX_LINHAS_DESCRICAO = 60;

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

void MedicaoPDF::gerar(const std::filesystem::path& caminho) const {
    documento::gravar(*this, caminho);
}

QString MedicaoPDF::nome_arquivo() const {
    return medicao::nome_arquivo(med_, contrato_);
}

std::optional<documento::Documento::Metadados> MedicaoPDF::metadados() const {
    return Metadados{QStringLiteral("Medição de Serviço de Sondagem Nº ") + med_.numero +
                         QStringLiteral(" - ") + contrato_.referencia,
                     empresa_.nome};
}

dinheiro::Centavos MedicaoPDF::_total() const {
    // A figure its words cannot name is never printed: the document is
    // refused before anything is drawn.
    for (size_t i = 0; i < med_.itens.size(); ++i)
        if (const auto c = med_.itens[i].centavos(); !c || !dinheiro::cabe(*c))
            throw std::runtime_error(
                (QStringLiteral("O item %1 da medição passa de ").arg(i + 1) +
                 dinheiro::money_br(dinheiro::MAXIMO) +
                 QStringLiteral(
                     ", o maior valor que se escreve por extenso. Corrija a quantidade ou o valor."))
                    .toStdString());
    const auto total = med_.total_centavos();
    if (!total || !dinheiro::cabe(*total))
        throw std::runtime_error(
            (dinheiro::mensagem_maximo() + QStringLiteral(" Corrija os itens da medição.")).toStdString());
    return *total;
}

void MedicaoPDF::desenhar(Canvas& c) const {
    _total();
    double y = _header(c);
    const int primeira = c.page_count();
    y = _composicao(c, y - 14);
    y = _memoria(c, y - 18);
    _extenso_e_assinatura(c, y - 16);
    _paginas(c, primeira);
}

// A page of a long billing that goes apart from the others still says where
// it belongs: "Página 2 de 3" under the bottom margin, clear of the content.
void MedicaoPDF::_paginas(Canvas& c, int primeira) const {
    const int total = c.page_count() - primeira + 1;
    if (total < 2) return;
    c.show_page();
    for (int k = 1; k <= total; ++k) {
        c.reopen_page(primeira + k - 1);
        c.draw_text(M + CW, M - 14, blocos::numero_pagina(c, k, total), RODAPE, Align::Right);
        c.show_page();
    }
}

double MedicaoPDF::_espaco(Canvas& c, double y, double altura) const {
    if (y - altura >= M) return y;
    c.show_page();
    return _header(c);
}

double MedicaoPDF::_header(Canvas& c) const {
    const double H = H_CABECALHO;
    const double y0 = PH - M - H;

    blocos::Moldura m;
    m.altura = H;
    m.marca = H - 16;
    m.cor = config::COLOR_TEXT;
    m.base_referencia = H - 18;
    m.base_nome = H - 20;
    m.base_titulo = H - 36;
    m.estilo_referencia = REFERENCIA;
    m.estilo_caixa = NUMERO;
    m.estilo_nome = EMPRESA;
    m.estilo_titulo = TITULO;
    m.estilo_contato = DATA_E_CONTATO;
    blocos::moldura(c, M, y0, CW, m,
                    {contrato_.referencia, QStringLiteral("Nº ") + med_.numero, empresa_.nome,
                     QStringLiteral("Medição de Serviço de Sondagem"),
                     QStringLiteral("Data: ") + med_.data + QStringLiteral("   ·   ") + empresa_.contato,
                     empresa_.logo_path});

    const double iy = y0 - 30;
    c.set_stroke_color(config::COLOR_TEXT);
    c.set_line_width(0.8);
    c.rect(M, iy, CW, 30, true, false);
    const struct {
        const char* rotulo;
        const QString& valor;
        double base;
    } campos[] = {{"Cliente:", contrato_.cliente, iy + 4 + 2 * PASSO_LINHA},
                  {"Obra:", contrato_.obra, iy + 4 + PASSO_LINHA},
                  {"Local:", contrato_.local, iy + 4}};
    const blocos::EstiloCampo estilo{pdf::text_style(Font::Helvetica, 7, config::COLOR_MUTED),
                                     pdf::text_style(Font::HelveticaBold, 7.4, config::COLOR_TEXT)};
    for (const auto& f : campos)
        blocos::campo(c, M + 6, f.base, QString::fromUtf8(f.rotulo), M + 44, CW - 44 - 6, ou_traco(f.valor),
                      estilo);
    return iy;
}

double MedicaoPDF::_composicao(Canvas& c, double y) const {
    const auto& t = tabela_composicao();
    const auto& itens = med_.itens;

    // A long description wraps inside its column and the row grows, so it
    // never runs over the quantity and the values beside it.
    std::vector<blocos::Celulas> linhas;
    linhas.reserve(itens.size());
    for (size_t i = 0; i < itens.size(); ++i) {
        const auto& it = itens[i];
        linhas.push_back({{QString::number(i + 1).rightJustified(2, '0')},
                          caber::linhas(it.descricao, Font::Helvetica, TAM_COMPOSICAO, t.colunas[1].w - 8,
                                        MAX_LINHAS_DESCRICAO, QStringLiteral(" …")),
                          {config::num_br(it.medido)},
                          {it.unidade},
                          {config::num_br(it.valor_unitario)},
                          {dinheiro::num_br(it.centavos().value_or(0))}});
    }

    // The title, the head row, the first item and the total bar start together.
    const double inicio = 6 + LINHA + (linhas.empty() ? 0 : blocos::altura_linha(t, linhas.front())) + LINHA;
    if (y - inicio < M) y = _espaco(c, y, inicio) - 14;

    // The last row keeps the total bar with it.
    double fundo = blocos::tabela(c, t, linhas, y, M, LINHA, [&] {
        c.show_page();
        return _header(c) - 14;
    });

    fundo -= LINHA;
    c.set_fill_color(config::COLOR_PRIMARY);
    c.rect(M, fundo, CW, LINHA, false, true);
    c.draw_text(M + CW - 6, fundo + 5, QStringLiteral("TOTAL:  ") + dinheiro::money_br(_total()), TOTAL,
                Align::Right);
    return fundo;
}

double MedicaoPDF::_memoria(Canvas& c, double y) const {
    const auto& t = tabela_memoria();
    const auto& detalhes = med_.detalhes;

    const double inicio = 6 + 2 * LINHA;
    if (y - inicio < M) y = _espaco(c, y, inicio) - 18;

    std::vector<blocos::Celulas> linhas;
    linhas.reserve(detalhes.size());
    for (const auto& d : detalhes) {
        const QString brutos[] = {
            d.sondagem,    d.termino,   config::num_br(d.executado), config::num_br(d.medido),
            d.coordenadas, d.observacao};
        blocos::Celulas celulas;
        for (size_t k = 0; k < t.colunas.size(); ++k)
            celulas.push_back({cabe_na_coluna(brutos[k], t.colunas[k])});
        linhas.push_back(std::move(celulas));
    }
    const double fundo = blocos::tabela(c, t, linhas, y, M, 0, [&] {
        c.show_page();
        return _header(c) - 14;
    });
    if (!detalhes.empty()) return fundo;
    // A head over nothing would read as rows lost: the table says it is empty.
    c.draw_text(M + 4, fundo - LINHA + 5, SEM_DETALHES, SEM_LINHAS);
    return fundo - LINHA;
}

void MedicaoPDF::_extenso_e_assinatura(Canvas& c, double y) const {
    const dinheiro::Centavos total = _total();
    const QString frase = QStringLiteral("Medição no valor total de ") + dinheiro::money_br(total) +
                          QStringLiteral(" (") + extenso_centavos(total) + QStringLiteral(").");
    const QStringList linhas = caber::quebrar(frase, EXTENSO.font, EXTENSO.size, CW);
    // The whole remark is printed, wrapped over as many lines as it takes; a
    // remark typed over several lines (in the file) is one paragraph.
    QString texto_obs = med_.observacao;
    texto_obs.replace('\r', ' ').replace('\n', ' ');
    const QStringList obs = preenchido(texto_obs)
                                ? caber::quebrar_partindo(QStringLiteral("Obs.: ") + texto_obs.trimmed(),
                                                          OBSERVACAO.font, OBSERVACAO.size, CW)
                                : QStringList{};
    const bool pagamento = preenchido(empresa_.banco) || preenchido(empresa_.chave_pix);

    // Amount, payment data and signature belong together: if they do not fit
    // under the tables they all move to a new page. Only a remark too long
    // for a page of its own runs on over the next pages, line by line.
    const double altura_obs = obs.isEmpty() ? 0 : 14 + PASSO_OBS * (obs.size() - 1);
    const double altura_fim = (med_.data_vencimento.isEmpty() ? 0 : 14) + 8 + (pagamento ? 80 : 0) + 23;
    const double altura = 11.0 * linhas.size() + 8 + altura_obs + altura_fim;
    if (y - altura < M) {
        c.show_page();
        y = _header(c) - 16;
    }

    for (int i = 0; i < linhas.size(); ++i) c.draw_text(M, y - 11.0 * i, linhas[i], EXTENSO);
    y -= 11.0 * linhas.size() + 8;

    for (int i = 0; i < obs.size(); ++i) {
        if (y - 10 < M) {
            c.show_page();
            y = _header(c) - 16;
        }
        c.draw_text(M, y - 10, obs[i], OBSERVACAO);
        y -= i + 1 < obs.size() ? PASSO_OBS : 14;
    }
    if (y - altura_fim < M) {
        c.show_page();
        y = _header(c) - 16;
    }
    if (!med_.data_vencimento.isEmpty()) {
        c.draw_text(M, y - 10, QStringLiteral("Vencimento: ") + med_.data_vencimento, VENCIMENTO);
        y -= 14;
    }
    y -= 8;

    if (pagamento) {
        _pagamento(c, y);
        y -= 80;
    }

    blocos::Assinatura a;
    a.nome = rt_.nome;
    a.papel = rt_.profissao + QStringLiteral(" · ") + rt_.registro;
    a.cor_linha = config::COLOR_TEXT;
    a.espessura = 0.7;
    a.estilo_nome = pdf::text_style(Font::HelveticaBold, 8, config::COLOR_TEXT);
    a.estilo_papel = pdf::text_style(Font::Helvetica, 7, config::COLOR_MUTED);
    a.nome_abaixo = 11;
    a.papel_abaixo = 20;
    a.imagem = rt_.assinatura_path;
    blocos::assinatura(c, M, y, 230, a);
    c.draw_text(M + 270, y - 11, QStringLiteral("Data: ____/____/________"), DATA_ASSINATURA);
}

void MedicaoPDF::_pagamento(Canvas& c, double y) const {
    c.set_fill_color_rgb(0.04, 0.31, 0.64, 0.07);
    c.rect(M, y - 68, CW, 66, false, true);
    c.set_stroke_color(config::BRAND_DEEP_BLUE);
    c.set_line_width(0.8);
    c.rect(M, y - 68, CW, 66, true, false);

    c.draw_text(M + 6, y - 12, QStringLiteral("Dados para Pagamento"), TITULO_PAGAMENTO);

    QStringList linhas;
    if (preenchido(empresa_.banco))
        linhas << QStringLiteral("Banco: ") + empresa_.banco + QStringLiteral("   Agência: ") +
                      empresa_.agencia + QStringLiteral("   Conta: ") + empresa_.conta;
    if (preenchido(empresa_.titular_pix)) linhas << QStringLiteral("Titular: ") + empresa_.titular_pix;
    if (preenchido(empresa_.chave_pix)) linhas << QStringLiteral("Chave PIX: ") + empresa_.chave_pix;
    for (int i = 0; i < linhas.size(); ++i)
        escreve(c, M + 6, y - 26 - 10.0 * i, CW - 6 - 80, linhas[i], PAGAMENTO);

    // A credit (a negative total) is nothing to pay: no code a client could
    // pay by mistake. A zero total keeps the code without an amount.
    const dinheiro::Centavos total = _total();
    if (!preenchido(empresa_.chave_pix) || total < 0) return;
    const auto payload = payload_pix(empresa_.chave_pix, dinheiro::em_reais(total),
                                     nome_recebedor_pix(empresa_.titular_pix, empresa_.nome),
                                     empresa_.tipo_chave_pix, empresa_.cidade);
    // A key too long for the code gets no code at all: a wrong one would be
    // worse than none, and the key line above still shows it.
    // The code's 68-point box reaches above the payment box and down into its
    // caption; the symbol and its quiet zone are fitted into the part of the
    // box between the two, so neither the frame nor the caption touches the
    // modules a camera has to see.
    const double base = y - 66 + 4.6, topo = y - 2.4, lado = topo - base;
    if (!payload || !qr::desenhar_qr(c, payload->toUtf8(), M + CW - 74 + (68 - lado) / 2, base, lado)) return;
    c.draw_text(M + CW - 42, y - 66, QStringLiteral("QR Code PIX"), LEGENDA_QR, Align::Centre);
}

namespace {

// The billing keeps its dates as typed (an older file may hold any text):
// one that is no day of the calendar is printed all the same, and said.
QStringList avisos_datas(const models::Medicao& med) {
    QStringList r;
    const std::pair<QString, const QString*> datas[] = {{QStringLiteral("Data"), &med.data},
                                                        {QStringLiteral("Vencimento"), &med.data_vencimento}};
    for (const auto& [campo, texto] : datas)
        if (!config::data_br_valida(*texto))
            r << campo + QStringLiteral(": “") + texto->trimmed() +
                     QStringLiteral(
                         "” não é uma data válida (dd/mm/aaaa); sai no documento como foi digitado.");
    return r;
}

QStringList avisos_pix(const models::Medicao& med, const models::Empresa& empresa) {
    if (!preenchido(empresa.chave_pix)) return {};
    const auto total = med.total_centavos();
    if (!total || !dinheiro::cabe(*total) || *total < 0) return {};
    if (payload_pix(empresa.chave_pix, dinheiro::em_reais(*total),
                    nome_recebedor_pix(empresa.titular_pix, empresa.nome), empresa.tipo_chave_pix,
                    empresa.cidade))
        return {};
    QString erro;
    if (!chave_pix::normalizar(empresa.chave_pix, empresa.tipo_chave_pix, &erro))
        return {QStringLiteral("Sem QR Code PIX: a chave PIX não vale para o seu tipo") +
                (erro.isEmpty() ? QString() : QStringLiteral(" (") + erro + QLatin1Char(')')) +
                QStringLiteral("; o bloco de pagamento mostra só a chave como foi digitada.")};
    return {QStringLiteral("Sem QR Code PIX: o total de ") + config::money_br(dinheiro::em_reais(*total)) +
            QStringLiteral(" passa do maior valor que o código comporta (R$ 9.999.999.999,99); o bloco de "
                           "pagamento mostra só a chave.")};
}

}  // namespace

QStringList avisos(const models::Medicao& med, const models::Empresa& empresa) {
    return avisos_datas(med) + avisos_pix(med, empresa);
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
    return documento::gravar(MedicaoPDF(med, contrato, empresa, rt), saida);
}

}  // namespace taludex::medicao
