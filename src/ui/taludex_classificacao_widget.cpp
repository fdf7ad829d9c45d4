/*
 * Runs the soil form as a chain: a change in a drop-down enters _on_change, which refills the
 * three lists that depend on the soil, then has the sentence composed, shown in the preview and
 * emitted. The options and the wording come from taludex::classificacao; the code here keeps the
 * selections in step with them. texto() reads the drop-downs, not the preview.
 */
#include "ui/taludex_classificacao_widget.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPlainTextEdit>
#include <QPushButton>

#include "geotech/taludex_classificacao.h"
#include "ui/taludex_estilo.h"

namespace taludex::ui {

namespace cl = taludex::classificacao;

namespace {

QComboBox* combo(const QStringList& itens, bool editavel, QWidget* pai) {
    auto* cb = new QComboBox(pai);
    cb->setEditable(editavel);
    cb->addItems(itens);
    return cb;
}

// Refills a list and selects the previous choice again when it still exists;
// otherwise the first (empty) entry stays selected.
void recarregar(QComboBox* cb, const QStringList& itens) {
    const QString anterior = cb->currentText();
    // Clearing loses the selection, hence the copy taken first. The change signals this raises are
    // stopped by _rebuilding, which the caller must have set.
    cb->clear();
    cb->addItems(itens);
    const int i = cb->findText(anterior);
    if (i >= 0) cb->setCurrentIndex(i);
}

}  // namespace

ClassificacaoWidget::ClassificacaoWidget(QWidget* parent) : QWidget(parent) {
    auto* form = new QFormLayout(this);
    form->setVerticalSpacing(8);

    cb_f1 = combo(cl::FRACOES_1, false, this);
    // The second fraction and first complement depend on the first fraction, so they hold one
    // empty entry until a change refills them.
    cb_f2 = combo({QString()}, false, this);
    cb_c1 = combo({QString()}, false, this);
    cb_c2 = combo(cl::COMPLEMENTOS_2, true, this);
    cb_res = combo(cl::COMPACIDADE, false, this);
    cb_cor = combo(cl::CORES, true, this);
    cb_gen = combo(cl::GENESES, false, this);

    form->addRow(QStringLiteral("1ª Fração *:"), cb_f1);
    form->addRow(QStringLiteral("2ª Fração:"), cb_f2);
    form->addRow(QStringLiteral("1º Complemento:"), cb_c1);
    form->addRow(QStringLiteral("2º Complemento:"), cb_c2);
    form->addRow(QStringLiteral("Resistência *:"), cb_res);
    form->addRow(QStringLiteral("Cor *:"), cb_cor);
    form->addRow(QStringLiteral("Gênese:"), cb_gen);

    preview = new QPlainTextEdit(this);
    preview->setReadOnly(true);
    preview->setMaximumHeight(60);
    // A widget's own sheet wins over the application's, so the preview keeps this tint even inside
    // a dialog, where text boxes are given the card colour.
    preview->setStyleSheet(QStringLiteral("background:#f0faf9; border-radius:6px; color:#102033;"));
    form->addRow(QStringLiteral("Prévia:"), preview);

    btn_atualizar = _sbtn(QStringLiteral("↺ Atualizar prévia"), this);
    form->addRow(QString(), btn_atualizar);

    // Connected only now, so that filling the lists above composes nothing and
    // a fresh form has emitted nothing.
    connect(btn_atualizar, &QPushButton::clicked, this, [this] { _atualizar_previa(); });
    for (QComboBox* cb : {cb_f1, cb_f2, cb_c1, cb_c2, cb_res, cb_cor, cb_gen})
        connect(cb, &QComboBox::currentTextChanged, this, [this] { _on_change(); });
}

// The resistance is blanked only in the sentence; cb_res keeps its selection, which shows up once
// a first fraction is chosen, provided the refilled list still has it.
QString ClassificacaoWidget::texto() const {
    // A resistance means nothing before the soil it qualifies is chosen
    // (it may already be set from N).
    const bool sem_solo = cb_f1->currentText().isEmpty();
    return cl::gerar_descricao({
        .fracao1 = cb_f1->currentText(),
        .fracao2 = cb_f2->currentText(),
        .comp1 = cb_c1->currentText(),
        .comp2 = cb_c2->currentText(),
        .resistencia = sem_solo ? QString() : cb_res->currentText(),
        .cor = cb_cor->currentText(),
        .genese = cb_gen->currentText(),
    });
}

void ClassificacaoWidget::set_texto_livre(const QString& texto) {
    preview->setPlainText(texto);
}

// One choice by the user gives one descricao_changed: signals from the refills return at the
// guard, and the sentence is composed after the flag is cleared.
void ClassificacaoWidget::_on_change() {
    if (_rebuilding) return;
    _rebuilding = true;
    const QString f1 = cb_f1->currentText();
    recarregar(cb_f2, cl::opcoes_fracao2(f1));
    recarregar(cb_c1, cl::opcoes_complemento1(f1));
    // Must come after the refill of cb_f2: if the old second fraction is gone, the resistance list
    // has to follow the entry now selected there.
    recarregar(cb_res, cl::opcoes_resistencia(f1, cb_f2->currentText()));
    _rebuilding = false;
    _atualizar_previa();
}

// The button comes straight here, so it emits again even with no choice changed, and replaces a
// text put in by set_texto_livre.
void ClassificacaoWidget::_atualizar_previa() {
    const QString t = texto();
    preview->setPlainText(t);
    emit descricao_changed(t);
}

}  // namespace taludex::ui
