/*
 * Builds the dialog that edits one soil layer and turns its fields back into a layer. The top
 * depth selects a field sample, the sample's N gives a resistance label, and that label, through
 * the form's change signal, recomposes the free text. The constructor loads the stored layer
 * before it connects these signals, so loading does not rewrite the text, and runs the N lookup
 * last, once the chain is in place. The last composed text and the flag for the dialog's own
 * choices decide whether a new composition may replace what the text box holds.
 */
#include "ui/taludex_camada_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "core/taludex_config.h"
#include "geotech/taludex_calc.h"
#include "geotech/taludex_classificacao.h"
#include "ui/taludex_classificacao_widget.h"
#include "ui/taludex_formulario.h"
#include "ui/taludex_expressoes_campo.h"

namespace taludex::ui {

namespace cl = taludex::classificacao;

static const QString INFERIR = QStringLiteral("(inferir automaticamente)");

// The layer is only read here, to fill the widgets. The borehole is kept as a plain pointer and
// read again whenever the top changes, so it must outlive the dialog.
CamadaDialog::CamadaDialog(const models::Camada& c, const models::Furo* furo, QWidget* pai)
    : QDialog(pai), _furo(furo) {
    setWindowTitle(QStringLiteral("Camada Geológica — Classificação NBR"));
    setMinimumWidth(620);
    auto* lay = new QVBoxLayout(this);

    // The top depth comes first, above both tabs: a layer classified only on
    // the first tab must not land at 0,00 m unseen.
    sp_topo = CampoNumero::limitado(0, 9999, 2, c.profundidade_topo);
    auto* topo = new QFormLayout;
    topo->addRow(QStringLiteral("Prof. do topo (m):"), sp_topo);
    ed_unidade = new QLineEdit(c.unidade);
    ed_unidade->setPlaceholderText(QStringLiteral("a família geológica (ex.: Aterro, Solo residual maduro)"));
    ed_unidade->setToolTip(
        QStringLiteral("Unidade estratigráfica: o perfil geotécnico liga as camadas de mesma unidade "
                       "entre sondagens vizinhas."));
    // A line edit starts with its cursor at the end, which would scroll a long name so that only
    // its tail shows.
    ed_unidade->setCursorPosition(0);
    topo->addRow(QStringLiteral("Unidade estratigráfica:"), ed_unidade);
    lay->addLayout(topo);

    tabs = new QTabWidget;
    classificacao = new ClassificacaoWidget;
    tabs->addTab(classificacao, QStringLiteral("🔬 Classificação assistida (7 campos)"));

    auto* livre = new QWidget;
    auto* form = new QFormLayout(livre);
    form->setSpacing(10);
    txt_livre = new QPlainTextEdit;
    oferecer_expressoes(txt_livre);
    txt_livre->setMinimumHeight(90);
    txt_livre->setPlainText(c.classificacao);
    cb_familia = new QComboBox;
    // Readable names; the stored key travels with each.
    cb_familia->addItem(INFERIR, QString());
    for (const char* chave : {"aterro", "areia", "silte", "argila", "pedregulho", "conchas", "rocha"}) {
        const QString k = QString::fromLatin1(chave);
        // The caption is the key with a capital first letter: "aterro" is shown as "Aterro" while
        // "aterro" stays in the item data.
        cb_familia->addItem(k.left(1).toUpper() + k.mid(1), k);
    }
    if (!c.familia.isEmpty()) {
        // A family from elsewhere (an older file) is offered as it is, so that
        // confirming the dialog does not drop it.
        if (cb_familia->findData(c.familia) < 0) cb_familia->addItem(c.familia, c.familia);
        cb_familia->setCurrentIndex(cb_familia->findData(c.familia));
    }
    form->addRow(QStringLiteral("Classificação (texto livre):"), txt_livre);
    form->addRow(QStringLiteral("Família geológica:"), cb_familia);
    tabs->addTab(livre, QStringLiteral("✏ Texto livre"));
    lay->addWidget(tabs);

    auto* linha_n = new QHBoxLayout;
    linha_n->addWidget(new QLabel(QStringLiteral("N-SPT (golpes):")));
    sp_nspt = new QSpinBox;
    // The minimum, -1, stands for "no N" and is displayed as a dash; 0 remains a real blow count.
    sp_nspt->setRange(-1, 999);
    sp_nspt->setSpecialValueText(QStringLiteral("—"));
    sp_nspt->setFixedWidth(80);
    // Needed because the spin box starts at 0, which lies inside the range and would read as a
    // measured N.
    sp_nspt->setValue(-1);
    linha_n->addWidget(sp_nspt);
    chk_auto = new QCheckBox(QStringLiteral("Preencher resistência automaticamente"));
    chk_auto->setChecked(true);
    linha_n->addWidget(chk_auto);
    lbl_hint = new QLabel;
    lbl_hint->setObjectName(QStringLiteral("PageSub"));
    linha_n->addWidget(lbl_hint);
    linha_n->addStretch();
    lay->addLayout(linha_n);

    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Qt's own word for the button is English when no translation is installed.
    botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    lay->addWidget(botoes);

    // The stored choices first; only then does the free text follow the form.
    if (!c.fracao1.isEmpty()) {
        // The fractions go first: the form refills its dependent lists when the soil changes, and
        // a list that is not editable can only select an entry it already holds.
        const std::pair<QComboBox*, QString> escolhas[] = {
            {classificacao->cb_f1, c.fracao1},      {classificacao->cb_f2, c.fracao2},
            {classificacao->cb_c1, c.comp1},        {classificacao->cb_c2, c.comp2},
            {classificacao->cb_res, c.resistencia}, {classificacao->cb_cor, c.cor},
            {classificacao->cb_gen, c.genese},
        };
        for (const auto& [cb, texto] : escolhas) cb->setCurrentText(texto);
    }
    // Taken before the signal is connected, so a stored text that differs from this composition
    // counts as written by hand from the start.
    _ultimo_composto = classificacao->texto();
    connect(classificacao, &ClassificacaoWidget::descricao_changed, this,
            [this](const QString& t) { _descricao_composta(t); });

    connect(sp_nspt, &QSpinBox::valueChanged, this, [this](int n) { _nspt_para_resistencia(n); });
    // A soil that switches the resistance between compactness and consistency
    // empties it; the N found is proposed again in the new list.
    for (QComboBox* cb : {classificacao->cb_f1, classificacao->cb_f2})
        connect(cb, &QComboBox::currentTextChanged, this, [this] {
            if (classificacao->cb_res->currentText().isEmpty()) _nspt_para_resistencia(sp_nspt->value());
        });
    connect(sp_topo, &QDoubleSpinBox::valueChanged, this, [this](double d) { _buscar_nspt_da_planilha(d); });
    // The initial top was set before its signal was connected, so the first lookup has to be
    // called directly.
    if (_furo) _buscar_nspt_da_planilha(sp_topo->value());
}

void CamadaDialog::_descricao_composta(const QString& texto) {
    // A resistance the dialog picks on its own (on opening, or when the top
    // moves) must not wipe out a description written by hand: it recomposes the
    // text only while that text is still the form's own (or empty). A choice
    // the user makes in the form always recomposes it.
    const QString atual = txt_livre->toPlainText().trimmed();
    // Both sides are trimmed because para_camada stores the text trimmed; outer blanks alone do
    // not make it a handwritten one.
    if (_automatico && !atual.isEmpty() && atual != _ultimo_composto.trimmed()) return;
    txt_livre->setPlainText(texto);
    // Updated only when the text was really replaced. After the early return above, the old value
    // stays and the handwritten text keeps being recognised.
    _ultimo_composto = texto;
}

// Picks the deepest sample at or above the top, in whatever order the samples are listed. With
// samples at 1.00, 2.00 and 3.00 m, a top of 2.50 m takes the one at 2.00 m.
void CamadaDialog::_buscar_nspt_da_planilha(double d) {
    if (!_furo || _furo->amostras.empty()) return;
    const auto& amostras = _furo->amostras;
    const models::AmostraCampo* escolhida = nullptr;
    double melhor = 0.0;
    for (const auto& a : amostras) {
        const double p = config::safe_float(a.profundidade);
        // The small margin lets a sample at the same depth match despite floating-point rounding.
        // The strict comparison keeps the first of two samples at equal depth.
        if (p <= d + 0.000001 && (!escolhida || p > melhor)) {
            escolhida = &a;
            melhor = p;
        }
    }
    // With every sample below the top, the first in the list is used: a top of 0.50 m with samples
    // from 1.00 m down takes the first one listed.
    if (!escolhida) escolhida = &amostras.front();
    const auto n = calc::n_spt(*escolhida);
    if (!n) {
        lbl_hint->setText(QStringLiteral("(sem golpes nessa profundidade)"));
        return;
    }
    const QString num = escolhida->n_amostra.isEmpty() ? QStringLiteral("?") : escolhida->n_amostra;
    lbl_hint->setText(QStringLiteral("amostra ") + num + QStringLiteral(" · ") +
                      config::num_br(escolhida->profundidade) + QStringLiteral(" m"));
    // An N different from the one shown fires valueChanged, which proposes the resistance; setting
    // the same N again fires nothing.
    sp_nspt->setValue(std::min(*n, 999));
}

void CamadaDialog::_nspt_para_resistencia(int n) {
    // Stops at the "no N" value and when the user has switched the automatic filling off.
    if (n < 0 || !chk_auto->isChecked()) return;
    const QString label = cl::resistencia_por_nspt(double(n), classificacao->cb_f1->currentText(),
                                                   classificacao->cb_f2->currentText());
    if (label.isEmpty()) return;
    // A label absent from the current list leaves the resistance as it was.
    if (int i = classificacao->cb_res->findText(label); i >= 0) {
        // The signals run inside setCurrentIndex, so the flag must surround exactly that call for
        // _descricao_composta to see it. It is also set when the N was typed by the user.
        _automatico = true;
        classificacao->cb_res->setCurrentIndex(i);
        _automatico = false;
    }
}

void CamadaDialog::sugerir_unidades(const QStringList& unidades) {
    // The line edit is the parent, so calling this again replaces the earlier completer and
    // deletes it.
    auto* completar = new QCompleter(unidades, ed_unidade);
    completar->setCaseSensitivity(Qt::CaseInsensitive);
    // Matches inside the name as well: typing "resid" offers "Solo residual maduro".
    completar->setFilterMode(Qt::MatchContains);
    ed_unidade->setCompleter(completar);
}

// The N itself is not stored; only the resistance chosen from it reaches the layer.
models::Camada CamadaDialog::para_camada() const {
    models::Camada c;
    c.profundidade_topo = sp_topo->value();
    // Trims and also reduces inner runs of blanks to one, so "Solo  residual " and "Solo residual"
    // become the same unit.
    c.unidade = ed_unidade->text().simplified();
    c.classificacao = txt_livre->toPlainText().trimmed();
    // Empty for the "infer" entry, whose item data is an empty string.
    c.familia = cb_familia->currentData().toString();
    c.fracao1 = classificacao->cb_f1->currentText();
    c.fracao2 = classificacao->cb_f2->currentText();
    c.comp1 = classificacao->cb_c1->currentText();
    c.comp2 = classificacao->cb_c2->currentText();
    c.resistencia = classificacao->cb_res->currentText();
    c.cor = classificacao->cb_cor->currentText();
    c.genese = classificacao->cb_gen->currentText();
    return c;
}

}  // namespace taludex::ui
