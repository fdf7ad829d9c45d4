/*
 * Edits the work's pile settings and shows the estimated capacity for each tip depth. A change in
 * a widget runs _editado, which stores the settings in the project, and then _recalcular, which
 * reads them back from there and feeds the table, the chart and the summary line. refresh goes the
 * other way, from project to widgets, with carregando_ set so that loading is not taken for
 * editing. The chart calculates no capacity; it draws the last result handed to mostrar.
 */
#include "ui/taludex_page_estacas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "core/taludex_config.h"
#include "geotech/taludex_intervalos.h"
#include "reports/taludex_estacas_pdf.h"
#include "ui/taludex_estilo.h"
#include "ui/taludex_formulario.h"
#include "ui/taludex_publicacao.h"
#include "ui/taludex_tabela.h"

namespace taludex::ui {

namespace {

const QString CIRCULAR = QStringLiteral("Circular (diâmetro)");
const QString POR_AREA = QStringLiteral("Área e perímetro");
const QString TRACO = QStringLiteral("—");

// campo picks which figure of the result to show; a method without a result for the tip shows a
// dash.
QString kn(const std::optional<estacas::Resultado>& r, double estacas::Resultado::*campo) {
    return r ? config::num_br((*r).*campo, 1) : TRACO;
}

}  // namespace

// --- chart -------------------------------------------------------------------

GraficoEstacas::GraficoEstacas(QWidget* pai) : QWidget(pai) {
    setMinimumSize(220, 280);
}

// The calculation is copied but the borehole is only pointed to, and painting can happen at any
// later moment: the borehole must stay alive until the next call replaces the pointer.
void GraficoEstacas::mostrar(const models::Furo* furo, const estacas::Calculo& calculo) {
    furo_ = furo;
    calculo_ = calculo;
    update();
}

void GraficoEstacas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(config::COLOR_CARD));
    // Leaving here also protects the scale: without tips prof would stay 0, and y divides by it.
    if (!furo_ || calculo_.pontas.empty()) {
        p.setPen(QColor(config::COLOR_MUTED));
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Sem pontas a estimar\n(ao menos três ensaios)"));
        return;
    }
    // The depth scale ends one metre below the deepest tip, so tips from 3 to 12 m give 13. carga
    // starts at 1 to keep x from dividing by zero when no method gives a load.
    double prof = 0, carga = 1;
    for (const auto& ponta : calculo_.pontas) {
        prof = std::max(prof, ponta.profundidade + 1);
        for (const auto& r : {ponta.aoki_velloso, ponta.decourt_quaresma})
            if (r) carga = std::max(carga, r->padm);
    }
    // Room is left for the depth labels and the caption below. At the minimum 220 by 280, solo
    // ends at x 52, and area runs from 66 to 210 across and from 18 to 250 down.
    const QRectF solo(34, 18, 18, height() - 48);
    const QRectF area(solo.right() + 14, 18, width() - solo.right() - 24, height() - 48);
    auto y = [&](double d) { return area.top() + d / prof * area.height(); };
    auto x = [&](double q) { return area.left() + q / carga * area.width(); };
    // Layers are cut to the scale: with prof 13, one from 10 to 15 m fills 10 to 13, and one from
    // 14 to 16 m collapses to nothing and is skipped.
    for (const auto& cam : intervalos::camadas(*furo_, prof)) {
        const double a = std::clamp(cam.topo, 0.0, prof), b = std::clamp(cam.base, 0.0, prof);
        if (b > a) p.fillRect(QRectF(solo.left(), y(a), solo.width(), y(b) - y(a)), QColor(cam.padrao.cor));
    }
    p.setPen(QPen(QColor(config::COLOR_BORDER), 1));
    p.drawRect(solo);
    p.drawRect(area);
    p.setPen(QColor(config::COLOR_MUTED));
    QFont f = font();
    f.setPointSizeF(7.5);
    p.setFont(f);
    // Wider steps keep the labels apart: with prof 13 they come every 2 m, from 0 to 12.
    const int passo = prof > 25 ? 5 : (prof > 10 ? 2 : 1);
    for (int d = 0; d <= int(prof); d += passo)
        p.drawText(QRectF(0, y(d) - 6, solo.left() - 4, 12), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(d));
    p.drawText(QRectF(area.left(), area.bottom() + 2, area.width(), 14), Qt::AlignCenter,
               QStringLiteral("Padm (kN) até %1").arg(config::num_br(carga, 0)));
    for (const bool av : {true, false}) {
        QPainterPath linha;
        bool primeiro = true;
        for (const auto& ponta : calculo_.pontas) {
            const auto& r = av ? ponta.aoki_velloso : ponta.decourt_quaresma;
            // A tip without a result is left out, so the line runs straight between its
            // neighbours; primeiro makes the path start at the first tip that has one.
            if (!r) continue;
            const QPointF q(x(r->padm), y(ponta.profundidade));
            if (primeiro)
                linha.moveTo(q);
            else
                linha.lineTo(q);
            primeiro = false;
        }
        // The legend below repeats these colours by hand, so both places have to change together.
        QPen pen(QColor(av ? config::BRAND_DEEP_BLUE : QStringLiteral("#C2410C")), 1.6);
        if (!av) pen.setStyle(Qt::DashLine);
        p.setPen(pen);
        p.drawPath(linha);
    }
    p.setPen(QColor(config::BRAND_DEEP_BLUE));
    p.drawText(QPointF(area.left() + 6, area.top() + 12), QStringLiteral("— Aoki–Velloso"));
    p.setPen(QColor(QStringLiteral("#C2410C")));
    p.drawText(QPointF(area.left() + 6, area.top() + 24), QStringLiteral("-- Décourt–Quaresma"));
}

// --- page --------------------------------------------------------------------

PaginaEstacas::PaginaEstacas(Janela& j) : Pagina(j) {
    auto e = esqueleto_pagina(
        janela, QStringLiteral("Estacas"),
        QStringLiteral("Capacidade de carga estimada pelo SPT: Aoki–Velloso e Décourt–Quaresma"), this);
    est_cb_furo = seletor_furo(130);
    cb_tipo = new QComboBox;
    for (const auto& t : estacas::tipos())
        cb_tipo->addItem(QString::fromUtf8(t.nome), QString::fromLatin1(t.codigo));
    cb_tipo->setFixedWidth(190);
    cb_secao = new QComboBox;
    // The order matters: index 0 is read as circular throughout the page, and the texts are not
    // compared.
    cb_secao->addItems({CIRCULAR, POR_AREA});
    cb_secao->setFixedWidth(170);
    sp_diametro = new CampoNumero(0.05, 5.0, 2, 0.40);
    sp_area = new CampoNumero(0.0001, 10.0, 4, 0.01);
    sp_perimetro = new CampoNumero(0.01, 20.0, 3, 0.5);
    sp_comprimento = new CampoNumero(0.0, 500.0, 2, 0.0);
    sp_comprimento->setSpecialValueText(QStringLiteral("todas"));
    for (CampoNumero* sp : {sp_diametro, sp_area, sp_perimetro, sp_comprimento}) sp->setFixedWidth(96);
    chk_relatorio = new QCheckBox(QStringLiteral("Incluir no relatório completo"));
    // Two rows: what the pile is, then its measures; the document at the right.
    auto* linha1 = linha_de_campos({{QStringLiteral("Furo:"), est_cb_furo},
                                    {QStringLiteral("Estaca:"), cb_tipo},
                                    {QStringLiteral("Seção:"), cb_secao}});
    // The borehole and the settings are read when this is called, not when the page is built.
    // Without a borehole it says so and returns the empty optional.
    const auto botoes =
        botoes_documentos(janela, registro::Lugar::Estacas, [this](const registro::Registro&) {
            std::optional<registro::Dados> d;
            const models::Furo* f = janela.furo_atual();
            if (!f) {
                janela._toast(QStringLiteral("Nenhuma sondagem selecionada."), true);
                return d;
            }
            d = registro::Dados{};
            d->furo = f;
            d->opcoes = registro::opcoes_estacas(janela.projeto().estacas);
            return d;
        });
    for (QPushButton* b : botoes) linha1->addWidget(b);
    e.lay->addLayout(linha1);
    e.lay->addLayout(linha_de_campos({{QStringLiteral("Ø (m):"), sp_diametro},
                                      {QStringLiteral("A (m²):"), sp_area},
                                      {QStringLiteral("U (m):"), sp_perimetro},
                                      {QStringLiteral("Ponta até (m):"), sp_comprimento},
                                      {QString(), chk_relatorio}}));

    QVBoxLayout* cl = nullptr;
    QFrame* card = card_registros(janela, cl);
    resumo = new QLabel;
    resumo->setObjectName(QStringLiteral("PageSub"));
    resumo->setWordWrap(true);
    cl->addWidget(resumo);
    auto* corpo = new QHBoxLayout;
    tabela = tabela_registros({QStringLiteral("Ponta"), QStringLiteral("N"), QStringLiteral("Solo da ponta"),
                               QStringLiteral("AV Rp"), QStringLiteral("AV Rl"), QStringLiteral("AV Padm"),
                               QStringLiteral("DQ Rp"), QStringLiteral("DQ Rl"), QStringLiteral("DQ Padm")});
    tabela->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Has to follow the call above, which sets the mode of every column and would undo this
    // exception.
    tabela->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    tabela->horizontalHeader()->setMinimumSectionSize(44);
    corpo->addWidget(tabela, 3);
    grafico = new GraficoEstacas;
    corpo->addWidget(grafico, 1);
    cl->addLayout(corpo, 1);
    e.lay->addWidget(card, 1);

    connect(est_cb_furo, &QComboBox::currentIndexChanged, this, [this](int i) {
        // refresh reloads the selector, which can move its index; acting on that would change the
        // current borehole in the middle of loading.
        if (carregando_) return;
        if (i >= 0 && i < int(janela.projeto().furos.size())) janela.set_furo_atual(i);
        _recalcular();
    });
    // Connected after the widgets have their defaults: filling the combos already moves their
    // index, and _editado would write those defaults over the work's settings.
    for (QComboBox* cb : {cb_tipo, cb_secao})
        connect(cb, &QComboBox::currentIndexChanged, this, [this] { _editado(); });
    for (CampoNumero* sp : {sp_diametro, sp_area, sp_perimetro, sp_comprimento})
        connect(sp, &QDoubleSpinBox::valueChanged, this, [this] { _editado(); });
    connect(chk_relatorio, &QCheckBox::toggled, this, [this] { _editado(); });
}

void PaginaEstacas::refresh() {
    // The setters below emit the same signals as the user's edits. Without the flag the first
    // change would run _editado and store half-loaded widgets in the settings that c refers to and
    // the next lines still read.
    carregando_ = true;
    recarregar_seletor_furo(est_cb_furo, janela);
    const auto& c = janela.projeto().estacas;
    if (int i = cb_tipo->findData(c.tipo); i >= 0) cb_tipo->setCurrentIndex(i);
    // A positive diameter marks the stored section as circular. Measures stored as 0 belong to the
    // kind not in use, and their fields keep what they showed.
    const bool circular = c.diametro > 0;
    cb_secao->setCurrentIndex(circular ? 0 : 1);
    if (circular) sp_diametro->setValue(c.diametro);
    if (c.area > 0) sp_area->setValue(c.area);
    if (c.perimetro > 0) sp_perimetro->setValue(c.perimetro);
    sp_comprimento->setValue(c.comprimento_maximo);
    chk_relatorio->setChecked(c.no_relatorio);
    carregando_ = false;
    _recalcular();
}

void PaginaEstacas::_editado() {
    if (carregando_) return;
    // Edits a copy, so that the project is touched and the change announced only if something
    // differs.
    models::ConfigEstacas c = janela.projeto().estacas;
    c.tipo = cb_tipo->currentData().toString();
    const bool circular = cb_secao->currentIndex() == 0;
    // The zeros record the kind of section: a circle of 0.40 m is stored as 0.40, 0 and 0, while
    // area 0.01 with perimeter 0.5 gets diameter 0, which refresh reads back as index 1.
    c.diametro = circular ? sp_diametro->value() : 0.0;
    c.area = circular ? 0.0 : sp_area->value();
    c.perimetro = circular ? 0.0 : sp_perimetro->value();
    c.comprimento_maximo = sp_comprimento->value();
    c.no_relatorio = chk_relatorio->isChecked();
    if (c != janela.projeto().estacas) {
        janela.projeto().estacas = c;
        janela.mudou(Mudanca::Edicao);
    }
    _recalcular();
}

// Takes the pile from the project and not from the measure fields, so _editado has to store the
// settings before calling it.
void PaginaEstacas::_recalcular() {
    const bool circular = cb_secao->currentIndex() == 0;
    sp_diametro->setEnabled(circular);
    sp_area->setEnabled(!circular);
    sp_perimetro->setEnabled(!circular);
    const models::Furo* f = janela.furo_atual();
    const auto pedido = estacas_pdf::pedido_da_obra(janela.projeto());
    estacas::Calculo calculo;
    // Without a borehole or a section calculo stays empty, which clears the table and makes the
    // chart show its notice.
    if (f && pedido)
        calculo =
            estacas::calcular(*f, pedido->tipo, pedido->secao, pedido->ajustes, pedido->comprimento_maximo);
    tabela->setRowCount(int(calculo.pontas.size()));
    for (int r = 0; r < int(calculo.pontas.size()); ++r) {
        const auto& p = calculo.pontas[size_t(r)];
        // The order must match the headings given to tabela_registros in the constructor.
        const QString celulas[9] = {config::metros_br(p.profundidade),
                                    QString::number(p.n),
                                    p.solo,
                                    kn(p.aoki_velloso, &estacas::Resultado::rp),
                                    kn(p.aoki_velloso, &estacas::Resultado::rl),
                                    kn(p.aoki_velloso, &estacas::Resultado::padm),
                                    kn(p.decourt_quaresma, &estacas::Resultado::rp),
                                    kn(p.decourt_quaresma, &estacas::Resultado::rl),
                                    kn(p.decourt_quaresma, &estacas::Resultado::padm)};
        for (int k = 0; k < 9; ++k) {
            auto* item = new QTableWidgetItem(celulas[k]);
            item->setTextAlignment(k == 2 ? (Qt::AlignLeft | Qt::AlignVCenter)
                                          : (Qt::AlignRight | Qt::AlignVCenter));
            item->setToolTip(celulas[k]);
            tabela->setItem(r, k, item);
        }
    }
    grafico->mostrar(f, calculo);
    // The missing borehole is tested first because the later texts call f->nome().
    if (!f)
        resumo->setText(QStringLiteral("Selecione uma sondagem."));
    else if (!pedido)
        resumo->setText(QStringLiteral("Informe a seção da estaca."));
    else if (calculo.pontas.empty())
        resumo->setText(
            QStringLiteral("%1 tem menos de três ensaios: não há ponta a estimar.").arg(f->nome()));
    else
        resumo->setText(
            QStringLiteral("%1 · %2 · %3 ponta(s). Valores em kN; Padm de cada método. Estimativa "
                           "por métodos semiempíricos a partir do SPT; não substitui o projeto de "
                           "fundações (ABNT NBR 6122).")
                .arg(f->nome(), cb_tipo->currentText())
                .arg(calculo.pontas.size()));
}

}  // namespace taludex::ui
