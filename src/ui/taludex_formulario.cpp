#include "ui/taludex_formulario.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace taludex::ui {

FormularioDialog::FormularioDialog(const QString& titulo, int largura_minima, QWidget* pai) : QDialog(pai) {
    setWindowTitle(titulo);
    setMinimumWidth(largura_minima);
    auto* lay = new QVBoxLayout(this);
    form = new QFormLayout;
    form->setSpacing(10);
    // Long labels and fields wrap onto a second line rather than widen the dialog past the screen.
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    lay->addLayout(form);
    auto* bb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Qt's own word for the button is English when no translation is installed.
    bb->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    connect(bb, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(bb, &QDialogButtonBox::rejected, this, &QDialog::reject);
    lay->addWidget(bb);
}

void FormularioDialog::linha(const QString& rotulo, QWidget* campo) {
    form->addRow(rotulo + QLatin1Char(':'), campo);
}

void FormularioDialog::linha(const QString& rotulo, QLayout* campo) {
    form->addRow(rotulo + QLatin1Char(':'), campo);
}

// --- number box ------------------------------------------------------------

namespace {

// "1.5" -> "1,5": a lone point with no comma is the decimal mark typed the
// other way. A point beside a comma is left alone ("1.234,5").
QString com_virgula(QString texto, const QLocale& loc) {
    const QString virgula = loc.decimalPoint();
    if (!texto.contains(virgula) && texto.count(QLatin1Char('.')) == 1)
        texto.replace(QLatin1Char('.'), virgula);
    return texto;
}

}  // namespace

CampoNumero::CampoNumero(double minimo, double maximo, int casas, double valor, QWidget* pai)
    : QDoubleSpinBox(pai) {
    setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    setDecimals(casas);
    // A stored value beyond the usual range (read from an older file) widens
    // it: pressing OK on the dialog must not change a value the user never touched.
    if (std::isfinite(valor))
        setRange(std::min(minimo, valor), std::max(maximo, valor));
    else
        setRange(minimo, maximo);
    setValue(std::isfinite(valor) ? valor : 0.0);
    setKeyboardTracking(true);
}

QValidator::State CampoNumero::validate(QString& texto, int& pos) const {
    texto = com_virgula(texto, locale());
    return QDoubleSpinBox::validate(texto, pos);
}

double CampoNumero::valueFromText(const QString& texto) const {
    return QDoubleSpinBox::valueFromText(com_virgula(texto, locale()));
}

void CampoNumero::fixup(QString& texto) const {
    texto = com_virgula(texto, locale());
    QDoubleSpinBox::fixup(texto);
}

// --- lists and texts -----------------------------------------------------------

QComboBox* lista_fixa(const QStringList& opcoes, const QString& atual, const QString& padrao) {
    auto* cb = new QComboBox;
    cb->addItems(opcoes);
    const QString mostrar = atual.isEmpty() ? padrao : atual;
    int i = cb->findText(mostrar);
    if (i < 0) {
        cb->addItem(mostrar);
        i = cb->count() - 1;
    }
    cb->setCurrentIndex(i);
    return cb;
}

QLineEdit* campo_texto(const QString& texto) {
    auto* e = new QLineEdit(texto);
    // A long text is read from its start.
    e->setCursorPosition(0);
    return e;
}

QPlainTextEdit* campo_texto_longo(const QString& texto, int altura_minima) {
    auto* e = new QPlainTextEdit(texto);
    e->setMinimumHeight(altura_minima);
    e->setTabChangesFocus(true);
    return e;
}

}  // namespace taludex::ui
