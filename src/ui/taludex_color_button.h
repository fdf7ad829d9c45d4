#pragma once
// A push button that holds one colour as a hex text, shows it on its face and
// lets the user pick another through the colour dialog (never typed as hex).
#include <QPushButton>
#include <QString>

namespace taludex::ui {

class Interacao;

class ColorButton : public QPushButton {
    Q_OBJECT

public:
    explicit ColorButton(Interacao& interacao, const QString& inicial = QStringLiteral("#0B4EA2"),
                         QWidget* pai = nullptr);

    // The colour text: the initial one as given until a colour is chosen,
    // then "#" and six lower-case hexadecimal digits.
    QString cor() const { return cor_; }

    // Opens the colour dialog preset to the current colour; a confirmed valid
    // colour replaces it, cancelling changes nothing.
    void escolher();

signals:
    // A colour was chosen.
    void cor_mudou();

private:
    void _renovar();

    Interacao& interacao_;
    QString cor_;
};

}  // namespace taludex::ui
