#pragma once
// The record dialogs' common shape: a titled form of labelled rows over OK /
// Cancelar; the number field that reads Brazilian input; the fixed lists that
// still show a stored value of their own.
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

class QCalendarWidget;
class QFormLayout;
class QToolButton;
class QLayout;
class QLineEdit;
class QPlainTextEdit;

namespace taludex::ui {

class FormularioDialog : public QDialog {
public:
    FormularioDialog(const QString& titulo, int largura_minima, QWidget* pai = nullptr);

    // The row's label followed by a colon.
    void linha(const QString& rotulo, QWidget* campo);
    void linha(const QString& rotulo, QLayout* campo);

    QFormLayout* form = nullptr;
};

// A number in a Brazilian box: decimal comma shown and read; a point typed as
// the decimal mark (the habit of other programs) is taken as the comma and
// shown as one, so nothing typed is read as something else unseen. A stored
// value outside the range widens it rather than being cut to fit.
class CampoNumero : public QDoubleSpinBox {
public:
    CampoNumero(double minimo, double maximo, int casas, double valor, QWidget* pai = nullptr);

    // A stored value outside [minimo, maximo] brought into it, as a plain
    // spin box does, for the boxes whose range is a rule of the record.
    static CampoNumero* limitado(double minimo, double maximo, int casas, double valor);

    // The box may be left empty, meaning "no value" (nothing measured yet):
    // it starts empty when `valor` has none, and is emptied by erasing its text.
    void permitir_vazio(std::optional<double> valor);
    // The value, or nothing while the box is empty.
    std::optional<double> valor() const;
    bool vazio() const { return _vazio; }

    // A money box: typed the Brazilian way (dinheiro::ler), so "1.200" is
    // twelve hundred reais; a text that mixes the habits ("1,200.50") is
    // refused and the reason shown beside the box.
    void como_dinheiro();
    bool dinheiro() const { return _dinheiro; }
    // Why the last text typed was refused; empty once a text is read.
    QString aviso() const { return _aviso; }

    QValidator::State validate(QString& texto, int& pos) const override;
    double valueFromText(const QString& texto) const override;
    QString textFromValue(double valor) const override;
    void fixup(QString& texto) const override;
    void stepBy(int passos) override;

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    void _avisar(const QString& motivo) const;
    // Why a text typed into a plain number box was refused.
    QString _motivo_recusa(const QString& texto) const;
    bool _pode_vazio = false;
    bool _vazio = false;
    bool _dinheiro = false;
    mutable QString _aviso;
    QString _texto_visto;                    // the box's text before its last change
    mutable bool _saiu_desde_aviso = false;  // the user left the box since its reason was given
};

// A fixed list of choices showing `atual`. A stored value the list does not
// offer (an older or automatic one) is added at the end and shown, so that
// pressing OK keeps it; an empty value shows `padrao`.
QComboBox* lista_fixa(const QStringList& opcoes, const QString& atual, const QString& padrao);

// A date kept as the "dd/mm/yyyy" text the records use: typed freely (a text
// that is no such date is kept as typed and marked), or picked on a calendar
// from the button beside it. Every change by the user comes as the line's
// textEdited.
class CampoData : public QWidget {
public:
    explicit CampoData(const QString& texto = {}, QWidget* pai = nullptr);

    // Shows a stored text without counting as an edit.
    void mostrar(const QString& texto);
    QString texto() const;
    // The text is empty or a real day written dd/mm/yyyy.
    bool valido() const;

    QLineEdit* edit = nullptr;
    QToolButton* btn_calendario = nullptr;
    // The open calendar, while it is shown (it deletes itself on close).
    QPointer<QCalendarWidget> calendario;

private:
    void _abrir_calendario();
    void _marcar();
};

// Where a popup of `desejado`'s size opens: at `desejado`, or at `y_acima`
// (above its anchor) when it would pass the screen's bottom, and moved inside
// `livre`, the screen's free area, whatever it started from.
QPoint dentro_da_tela(const QRect& desejado, int y_acima, const QRect& livre);

QLineEdit* campo_texto(const QString& texto);
QPlainTextEdit* campo_texto_longo(const QString& texto, int altura_minima);

}  // namespace taludex::ui
