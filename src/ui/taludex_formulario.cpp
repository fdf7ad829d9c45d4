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

CampoNumero* CampoNumero::limitado(double minimo, double maximo, int casas, double valor) {
    const double v = std::isfinite(valor) ? std::clamp(valor, minimo, maximo) : 0.0;
    return new CampoNumero(minimo, maximo, casas, v);
}

void CampoNumero::permitir_vazio(std::optional<double> valor) {
    _pode_vazio = true;
    connect(lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& t) { _vazio = t.trimmed().isEmpty(); });
    // A value set from outside (or reached by typing) fills an empty box.
    connect(this, &QDoubleSpinBox::valueChanged, this, [this] {
        if (!_vazio) return;
        _vazio = false;
        if (lineEdit()->text().trimmed().isEmpty()) lineEdit()->setText(textFromValue(value()));
    });
    if (valor && std::isfinite(*valor)) {
        _vazio = false;
        setValue(*valor);
    } else {
        _vazio = true;
        lineEdit()->clear();
    }
}

std::optional<double> CampoNumero::valor() const {
    if (_vazio) return std::nullopt;
    return value();
}

QValidator::State CampoNumero::validate(QString& texto, int& pos) const {
    if (_pode_vazio && texto.trimmed().isEmpty()) return QValidator::Acceptable;
    texto = com_virgula(texto, locale());
    return QDoubleSpinBox::validate(texto, pos);
}

QString CampoNumero::textFromValue(double valor) const {
    if (_vazio) return QString();
    return QDoubleSpinBox::textFromValue(valor);
}

void CampoNumero::stepBy(int passos) {
    // The arrows start an empty box from its current value.
    if (_vazio) {
        _vazio = false;
        lineEdit()->setText(textFromValue(value()));
    }
    QDoubleSpinBox::stepBy(passos);
}

double CampoNumero::valueFromText(const QString& texto) const {
    if (_pode_vazio && texto.trimmed().isEmpty()) return value();
    const QString t = com_virgula(texto.trimmed(), locale());
    bool ok = false;
    const double v = locale().toDouble(t, &ok);
    return ok ? v : QDoubleSpinBox::valueFromText(t);
}

void CampoNumero::fixup(QString& texto) const {
    // A number with more decimals than the box keeps ("1.234" read as one
    // point two three four) is rounded and shown, not dropped for the old value.
    bool ok = false;
    const double v = locale().toDouble(com_virgula(texto.trimmed(), locale()), &ok);
    if (ok && v >= minimum() && v <= maximum()) {
        texto = textFromValue(v);
        return;
    }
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
