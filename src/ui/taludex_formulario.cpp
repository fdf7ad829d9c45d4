#include "ui/taludex_formulario.h"
#include "ui/taludex_expressoes_campo.h"

#include <QCalendarWidget>
#include <QScreen>
#include <QDate>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QToolButton>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "core/taludex_config.h"
#include "core/taludex_dinheiro.h"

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
    // A refused key would vanish unseen ("1e9" left as "19"), in a money box
    // as in any other: its reason stays beside the box while the user goes on
    // typing after it.
    // It goes with the user's first edit once back in the box; the box
    // putting its value back after a refused number is no edit.
    _texto_visto = lineEdit()->text();
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t == _texto_visto || _aviso.isEmpty() || !_saiu_desde_aviso) return;
        _avisar({});
    });
    connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString& t) { _texto_visto = t; });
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

void CampoNumero::como_dinheiro() {
    _dinheiro = true;
}

void CampoNumero::focusOutEvent(QFocusEvent* e) {
    QDoubleSpinBox::focusOutEvent(e);  // reads what was typed, and may refuse it
    _saiu_desde_aviso = true;
}

void CampoNumero::_avisar(const QString& motivo) const {
    if (!motivo.isEmpty()) _saiu_desde_aviso = false;
    if (motivo == _aviso) return;
    _aviso = motivo;
    // On the box, by its kind: a sheet on the line inside would take the
    // application's padding of free-standing lines and push the text out.
    const_cast<CampoNumero*>(this)->setStyleSheet(
        motivo.isEmpty() ? QString()
                         : QStringLiteral("QDoubleSpinBox{background:#FFF4D6; border:1px solid #F4B63F;}"));
    lineEdit()->setToolTip(motivo);
    if (!motivo.isEmpty() && isVisible())
        QToolTip::showText(mapToGlobal(QPoint(0, height())), motivo, lineEdit());
}

QValidator::State CampoNumero::validate(QString& texto, int& pos) const {
    if (_pode_vazio && texto.trimmed().isEmpty()) return QValidator::Acceptable;
    if (_dinheiro) {
        const QString t = texto.trimmed();
        if (t.isEmpty() || t == QStringLiteral("-")) return QValidator::Intermediate;
        QString erro;
        int casas = 0;
        const auto v = dinheiro::ler(t, &erro, &casas);
        if (!v) {
            _avisar(erro);
            return QValidator::Invalid;
        }
        // Digits beyond the box's decimals are refused, as after a comma.
        if (casas > decimals()) return QValidator::Invalid;
        if (*v > maximum()) return QValidator::Invalid;
        return *v < minimum() ? QValidator::Intermediate : QValidator::Acceptable;
    }
    texto = com_virgula(texto, locale());
    const QValidator::State estado = QDoubleSpinBox::validate(texto, pos);
    if (estado == QValidator::Invalid) _avisar(_motivo_recusa(texto));
    return estado;
}

QString CampoNumero::_motivo_recusa(const QString& texto) const {
    const QLocale& loc = locale();
    const QString t = texto.trimmed();
    for (const QChar ch : t)
        if (!ch.isDigit() && ch != loc.decimalPoint() && ch != loc.groupSeparator() &&
            ch != QLatin1Char('.') && ch != QLatin1Char('-') && ch != QLatin1Char('+'))
            return QStringLiteral("“%1” não é aceito: digite só algarismos, com vírgula para os decimais.")
                .arg(ch.isHighSurrogate() ? t.mid(t.indexOf(ch), 2) : QString(ch));
    if (t.contains(QLatin1Char('-')) && minimum() >= 0)
        return QStringLiteral("Este campo não aceita valor negativo.");
    bool ok = false;
    const double v = loc.toDouble(t, &ok);
    if (ok && v > maximum())
        return QStringLiteral("O maior valor aceito aqui é %1.").arg(textFromValue(maximum()));
    if (ok && v < minimum())
        return QStringLiteral("O menor valor aceito aqui é %1.").arg(textFromValue(minimum()));
    const qsizetype virgula = t.indexOf(loc.decimalPoint());
    if (virgula >= 0 && t.size() - virgula - 1 > decimals())
        return decimals() == 0 ? QStringLiteral("Este campo aceita só números inteiros.")
                               : QStringLiteral("Este campo guarda %1 casa(s) decimal(is).").arg(decimals());
    return QStringLiteral("“%1” não é um número que este campo aceite.").arg(t);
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
    if (_dinheiro) return dinheiro::ler(texto).value_or(value());
    const QString t = com_virgula(texto.trimmed(), locale());
    bool ok = false;
    const double v = locale().toDouble(t, &ok);
    return ok ? v : QDoubleSpinBox::valueFromText(t);
}

void CampoNumero::fixup(QString& texto) const {
    if (_dinheiro) {
        if (const auto v = dinheiro::ler(texto); v && *v >= minimum() && *v <= maximum())
            texto = textFromValue(*v);
        return;
    }
    // A number with more decimals than the box keeps ("1.234" read as one
    // point two three four) is rounded and shown, not dropped for the old value.
    bool ok = false;
    const double v = locale().toDouble(com_virgula(texto.trimmed(), locale()), &ok);
    if (ok && v >= minimum() && v <= maximum()) {
        texto = textFromValue(v);
        return;
    }
    // A number outside the range goes back to the value the box holds, and
    // says why: left to the spin box, "-3" came back as 3.
    if (ok) {
        _avisar(_motivo_recusa(texto));
        texto = textFromValue(value());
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

// --- date ------------------------------------------------------------------------

namespace {
const QString FORMATO_DATA = QStringLiteral("dd/MM/yyyy");
}

CampoData::CampoData(const QString& texto, QWidget* pai) : QWidget(pai) {
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(4);
    edit = new QLineEdit(texto);
    edit->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    btn_calendario = new QToolButton;
    btn_calendario->setText(QStringLiteral("📅"));
    btn_calendario->setToolTip(QStringLiteral("Escolher no calendário"));
    lay->addWidget(edit, 1);
    lay->addWidget(btn_calendario);
    connect(edit, &QLineEdit::textChanged, this, [this] { _marcar(); });
    connect(btn_calendario, &QToolButton::clicked, this, [this] { _abrir_calendario(); });
    _marcar();
}

void CampoData::mostrar(const QString& texto) {
    edit->setText(texto);
    edit->setCursorPosition(0);
}

QString CampoData::texto() const {
    return edit->text();
}

bool CampoData::valido() const {
    return config::data_br_valida(edit->text());
}

void CampoData::_marcar() {
    // Kept as typed, but the user sees it is not a date the calendar knows.
    if (valido()) {
        edit->setStyleSheet(QString());
        edit->setToolTip(QString());
    } else {
        edit->setStyleSheet(QStringLiteral("background:#FFF4D6; border:1px solid #F4B63F;"));
        edit->setToolTip(QStringLiteral("Data não reconhecida: use dd/mm/aaaa."));
    }
}

QPoint dentro_da_tela(const QRect& desejado, int y_acima, const QRect& livre) {
    QPoint p = desejado.topLeft();
    if (desejado.bottom() > livre.bottom() && y_acima >= livre.top()) p.setY(y_acima);
    p.setX(std::clamp(p.x(), livre.left(), std::max(livre.left(), livre.right() + 1 - desejado.width())));
    p.setY(std::clamp(p.y(), livre.top(), std::max(livre.top(), livre.bottom() + 1 - desejado.height())));
    return p;
}

void CampoData::_abrir_calendario() {
    if (calendario) calendario->close();
    calendario = new QCalendarWidget(this);
    calendario->setWindowFlags(Qt::Popup);
    calendario->setAttribute(Qt::WA_DeleteOnClose);
    calendario->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QDate atual = QDate::fromString(edit->text().trimmed(), FORMATO_DATA);
    calendario->setSelectedDate(atual.isValid() ? atual : QDate::currentDate());
    auto escolher = [this](QDate d) {
        const QString t = d.toString(FORMATO_DATA);
        edit->setText(t);
        emit edit->textEdited(t);
        calendario->close();
    };
    connect(calendario, &QCalendarWidget::clicked, this, escolher);
    connect(calendario, &QCalendarWidget::activated, this, escolher);
    // Under the button, its right edge on the button's (the field sits at a
    // form's right side), above it where the screen ends, always inside it.
    // Placed once shown, when its frame has its final size.
    calendario->show();
    const QSize tamanho = calendario->frameGeometry().size();
    const QPoint abaixo = btn_calendario->mapToGlobal(
        QPoint(btn_calendario->width() - tamanho.width(), btn_calendario->height()));
    const int acima = btn_calendario->mapToGlobal(QPoint(0, 0)).y() - tamanho.height();
    const QScreen* tela = btn_calendario->screen();
    calendario->move(tela ? dentro_da_tela(QRect(abaixo, tamanho), acima, tela->availableGeometry())
                          : abaixo);
    calendario->setFocus();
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
    oferecer_expressoes(e);
    return e;
}

}  // namespace taludex::ui
