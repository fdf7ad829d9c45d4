/*
 * Fills forms from a record and reads them back as a new one; the record passed in is copied first
 * and never written. A constructor lays out its rows through the small helpers on top, and
 * para_item(), para_detalhe() or valores() collects the widgets afterwards. The item dialog is the
 * one with moving parts: a change of charging type runs _tipo_changed(), which shows or hides rows
 * and then calls _recalcular(). For "furo_mais_metro" that call also works the quantity and the
 * value out of linhas_, so those two fields become results rather than input.
 */
#include "ui/taludex_page_medicao_dialogos.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "core/taludex_config.h"
#include "core/taludex_dinheiro.h"
#include "ui/taludex_formulario.h"

namespace taludex::ui {

namespace {

// The numeric fields of all three dialogs come from here, the money ones through dinheiro_campo(),
// so a change to the 0 or the 2 passed on reaches each of them.
CampoNumero* numero(double maximo, double valor = 0) {
    return CampoNumero::limitado(0, maximo, 2, config::safe_float(valor));
}

// Decoded as UTF-8 because the labels carry accents, as in "Descrição"; a Latin-1 conversion would
// garble them.
QString rotulo(const char* texto) {
    return QString::fromUtf8(texto) + QLatin1Char(':');
}

// The form and the OK / Cancel buttons below it.
QFormLayout* montar(QDialog* d, const QString& titulo, int largura) {
    d->setWindowTitle(titulo);
    d->setMinimumWidth(largura);
    // Being built on the dialog, this becomes d->layout(), which botoes() appends to. montar()
    // therefore has to run before botoes(), while rows may still be added to the returned form at
    // any time.
    auto* lay = new QVBoxLayout(d);
    auto* form = new QFormLayout;
    form->setSpacing(10);
    lay->addLayout(form);
    return form;
}

// Goes to the bottom of the dialog's layout as it stands, so anything meant to sit above the
// buttons must be added before this call. The layout takes the box over as a child of the dialog.
void botoes(QDialog* d) {
    auto* bb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Qt's own word for the button is English when no translation is installed.
    bb->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    QObject::connect(bb, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(bb, &QDialogButtonBox::rejected, d, &QDialog::reject);
    d->layout()->addWidget(bb);
}

// Money boxes read "1.200" as twelve hundred reais.
CampoNumero* dinheiro_campo(double maximo, double valor = 0) {
    auto* c = numero(maximo, valor);
    c->como_dinheiro();
    return c;
}

}  // namespace

// --- item ---------------------------------------------------------------------

ItemMedicaoDialog::ItemMedicaoDialog(const models::ItemMedicao* item, QWidget* pai,
                                     std::vector<models::DetalheMedicao> linhas)
    : QDialog(pai), linhas_(std::move(linhas)) {
    // A null item becomes a default one here, so the lines below need no further test.
    const models::ItemMedicao it = item ? *item : models::ItemMedicao{};
    form_ = montar(this, QStringLiteral("Item de Medição"), 520);

    ed_descricao = new QLineEdit(it.descricao);
    cb_tipo = new QComboBox;
    // The list shows readable labels and keeps the stored key with each.
    for (int i = 0; i < TIPOS_COBRANCA.size(); ++i) cb_tipo->addItem(ROTULOS_COBRANCA[i], TIPOS_COBRANCA[i]);
    // A stored key that is not in the list gives -1, which max() turns into 0: the dialog then
    // opens on "metro", and para_item() returns that key.
    cb_tipo->setCurrentIndex(std::max(0, int(TIPOS_COBRANCA.indexOf(it.tipo_cobranca))));
    sp_medido = numero(999999, it.medido);
    cb_unidade = new QComboBox;
    cb_unidade->setEditable(true);
    cb_unidade->addItems(UNIDADES_MEDICAO);
    // A unit typed by hand earlier is shown as it was typed.
    cb_unidade->setCurrentText(it.unidade);
    sp_valor = dinheiro_campo(9999999, it.valor_unitario);
    sp_valor_furo = dinheiro_campo(9999999, it.valor_por_furo);
    sp_prof_base = numero(9999, it.prof_base_furo);
    sp_adicional = dinheiro_campo(9999999, it.valor_adicional_metro);
    lbl_nota = new QLabel(QStringLiteral("Valor por furo (até Prof. base) + adicional/metro acima"));
    lbl_nota->setStyleSheet(QStringLiteral("color:%1; font-size:11px;").arg(config::COLOR_MUTED));
    lbl_calculo = new QLabel;
    lbl_calculo->setWordWrap(true);

    form_->addRow(rotulo("Descrição"), ed_descricao);
    form_->addRow(rotulo("Tipo de cobrança"), cb_tipo);
    form_->addRow(rotulo("Quantidade medida"), sp_medido);
    form_->addRow(rotulo("Unidade"), cb_unidade);
    form_->addRow(rotulo("Valor unit. / Valor total (R$)"), sp_valor);
    form_->addRow(rotulo("Valor por furo (R$)"), sp_valor_furo);
    form_->addRow(rotulo("Prof. base inclusa (m)"), sp_prof_base);
    form_->addRow(rotulo("Adicional p/ metro (R$)"), sp_adicional);
    form_->addRow(QString(), lbl_nota);
    form_->addRow(QString(), lbl_calculo);
    botoes(this);

    // Connected after the fields are filled, so loading the stored values does not set off a
    // calculation for each of them.
    connect(cb_tipo, &QComboBox::currentIndexChanged, this, [this] { _tipo_changed(); });
    // sp_medido and sp_valor are left out on purpose of this list: _recalcular() writes to them,
    // and listening to them would make it call itself.
    for (CampoNumero* c : {sp_valor_furo, sp_prof_base, sp_adicional})
        connect(c, &QDoubleSpinBox::valueChanged, this, [this] { _recalcular(); });
    // Nothing has fired yet, so the first layout is asked for by hand. An item opened as
    // "furo_mais_metro" also gets its total worked afresh from linhas_.
    _tipo_changed();
}

// The total is boreholes × price per borehole plus metres above the base × price per metre: 3 ×
// 900,00 + 12,60 × 85,00 = 2.700,00 + 1.071,00 = 3.771,00. cobranca::furo_mais_metro() does the
// sum; this method passes it the fields and shows the outcome.
void ItemMedicaoDialog::_recalcular() {
    const bool composto = tipo() == QStringLiteral("furo_mais_metro");
    // Worked, not typed: Tab passes them by.
    for (CampoNumero* c : {sp_medido, sp_valor}) {
        // Set in both directions, so that leaving "furo_mais_metro" makes the two fields editable
        // again.
        c->setReadOnly(composto);
        c->setFocusPolicy(composto ? Qt::NoFocus : Qt::WheelFocus);
    }
    // The other types keep what the fields hold. After a switch from "furo_mais_metro" that is the
    // quantity 1 and the last total, as a starting point for typing.
    if (!composto) return;
    const auto r = cobranca::furo_mais_metro(sp_valor_furo->value(), sp_prof_base->value(),
                                             sp_adicional->value(), linhas_);
    sp_medido->setValue(1);
    if (!r.total) {
        lbl_calculo->setText(QStringLiteral("Valor grande demais para a medição."));
        return;
    }
    const double total = dinheiro::em_reais(*r.total);
    // A spin box cuts a value down to its maximum, so the limit must be raised first. 100
    // boreholes at 200.000,00 make 20.000.000,00, which would otherwise be shown as 9.999.999,00.
    if (total > sp_valor->maximum()) sp_valor->setMaximum(total);
    sp_valor->setValue(total);
    lbl_calculo->setText(
        QString::number(r.furos) + (r.furos == 1 ? QStringLiteral(" furo × ") : QStringLiteral(" furos × ")) +
        config::money_br(sp_valor_furo->value()) + QStringLiteral(" + ") + config::num_br(r.metros) +
        QStringLiteral(" m × ") + config::money_br(sp_adicional->value()) + QStringLiteral(" = ") +
        dinheiro::money_br(*r.total));
}

QString ItemMedicaoDialog::tipo() const {
    // Reads the stored key, not the label on screen, so rewording a label does not disturb the
    // comparisons with "furo_mais_metro".
    return cb_tipo->currentData().toString();
}

// An unknown key leaves the choice as it is. A different index makes the combo box signal the
// change, which runs _tipo_changed(); choosing the current one again does nothing.
void ItemMedicaoDialog::escolher_tipo(const QString& t) {
    if (const int i = cb_tipo->findData(t); i >= 0) cb_tipo->setCurrentIndex(i);
}

void ItemMedicaoDialog::_tipo_changed() {
    const bool extra = tipo() == QStringLiteral("furo_mais_metro");
    // setRowVisible() hides a field together with its label, where hiding the widget alone would
    // leave the label behind. The hidden fields keep their values.
    for (QWidget* w : {static_cast<QWidget*>(sp_valor_furo), static_cast<QWidget*>(sp_prof_base),
                       static_cast<QWidget*>(sp_adicional), static_cast<QWidget*>(lbl_nota),
                       static_cast<QWidget*>(lbl_calculo)})
        form_->setRowVisible(w, extra);
    _recalcular();
    // The dialog gives back the room of the rows it hid.
    layout()->activate();
    // activate() above makes the layout count the rows anew, so this height belongs to the rows
    // now visible. The width stays as the user left it.
    resize(width(), sizeHint().height());
}

// Starts from a blank item and sets these eight values; a field added to the model and not copied
// here would fall back to its default on editing. The per-borehole prices are returned for the
// other charging types too, although their rows are hidden.
models::ItemMedicao ItemMedicaoDialog::para_item() const {
    models::ItemMedicao it;
    it.descricao = ed_descricao->text();
    it.medido = sp_medido->value();
    it.unidade = cb_unidade->currentText();
    it.valor_unitario = sp_valor->value();
    it.tipo_cobranca = tipo();
    it.valor_por_furo = sp_valor_furo->value();
    it.prof_base_furo = sp_prof_base->value();
    it.valor_adicional_metro = sp_adicional->value();
    return it;
}

// --- calculation memory line --------------------------------------------------

DetalheMedicaoDialog::DetalheMedicaoDialog(const models::DetalheMedicao* detalhe, QWidget* pai)
    : QDialog(pai) {
    const models::DetalheMedicao d = detalhe ? *detalhe : models::DetalheMedicao{};
    auto* form = montar(this, QStringLiteral("Detalhe de Medição — Memória de Cálculo"), 520);
    ed_sondagem = new QLineEdit(d.sondagem);
    ed_termino = new QLineEdit(d.termino);
    sp_executado = numero(9999, d.executado);
    sp_medido = numero(9999, d.medido);
    ed_coordenadas = new QLineEdit(d.coordenadas);
    ed_observacao = new QLineEdit(d.observacao);
    form->addRow(rotulo("Sondagem"), ed_sondagem);
    form->addRow(rotulo("Término"), ed_termino);
    form->addRow(rotulo("Executado (m)"), sp_executado);
    form->addRow(rotulo("Medido (m)"), sp_medido);
    form->addRow(rotulo("Coordenadas"), ed_coordenadas);
    form->addRow(rotulo("Observação"), ed_observacao);
    botoes(this);
}

// The texts, the end date included, are returned as typed, without parsing. Executed and measured
// metres are separate entries: neither is derived from the other.
models::DetalheMedicao DetalheMedicaoDialog::para_detalhe() const {
    models::DetalheMedicao d;
    d.sondagem = ed_sondagem->text();
    d.termino = ed_termino->text();
    d.executado = sp_executado->value();
    d.medido = sp_medido->value();
    d.coordenadas = ed_coordenadas->text();
    d.observacao = ed_observacao->text();
    return d;
}

// --- pricing rule -------------------------------------------------------------

RegraMedicaoDialog::RegraMedicaoDialog(QWidget* pai) : QDialog(pai) {
    // Takes no earlier rule: the numeric fields start from 0 each time the dialog is built.
    auto* form = montar(this, QStringLiteral("Regra avançada de medição"), 560);
    valor_furo = dinheiro_campo(9999999);
    prof_base = numero(9999);
    valor_add = dinheiro_campo(9999999);
    taxa_agua = dinheiro_campo(9999999);
    avanco_cone_qtd = numero(999999);
    avanco_cone_vu = dinheiro_campo(9999999);
    mob = dinheiro_campo(9999999);
    form->addRow(rotulo("Valor por furo até a profundidade base (R$)"), valor_furo);
    form->addRow(rotulo("Profundidade base inclusa por furo (m)"), prof_base);
    form->addRow(rotulo("Metragem adicional acima da base (R$/m)"), valor_add);
    form->addRow(rotulo("Taxa de água (R$)"), taxa_agua);
    form->addRow(rotulo("Avanço por cone — quantidade"), avanco_cone_qtd);
    form->addRow(rotulo("Avanço por cone — valor unitário (R$)"), avanco_cone_vu);
    form->addRow(rotulo("Mobilização/desmobilização (R$)"), mob);
    auto* nota = new QLabel(QStringLiteral(
        "A regra usa a Memória de Cálculo. Se ela estiver vazia, o sistema usa os furos cadastrados."));
    nota->setObjectName(QStringLiteral("PageSub"));
    nota->setWordWrap(true);
    // Added to the outer layout and not to the form, so the note spans the full width between the
    // rows and the buttons.
    layout()->addWidget(nota);
    botoes(this);
}

RegraMedicao RegraMedicaoDialog::valores() const {
    // Filled by position: the order must follow the members of RegraMedicao. All seven are plain
    // numbers, so a swapped pair would compile and misprice without notice.
    return {valor_furo->value(),      prof_base->value(),      valor_add->value(), taxa_agua->value(),
            avanco_cone_qtd->value(), avanco_cone_vu->value(), mob->value()};
}

}  // namespace taludex::ui
