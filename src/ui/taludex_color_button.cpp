#include "taludex_color_button.h"

#include <QColor>

#include "taludex_interacao.h"

namespace taludex::ui {

ColorButton::ColorButton(Interacao& interacao, const QString& inicial, QWidget* pai)
    : QPushButton(pai), interacao_(interacao), cor_(inicial) {
    setFixedHeight(34);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QPushButton::clicked, this, [this] { escolher(); });
    _renovar();
}

void ColorButton::escolher() {
    const auto c = interacao_.cor(window(), QColor(cor_.trimmed()), QStringLiteral("Escolha a cor"));
    if (!c || !c->isValid()) return;
    cor_ = c->name(QColor::HexRgb);  // "#rrggbb", lower case
    _renovar();
    emit cor_mudou();
}

void ColorButton::_renovar() {
    setText(QStringLiteral("  ") + cor_.toUpper());
    // A text that is no colour (a hand-edited settings file) keeps its caption,
    // on a face in the default colour so that the white caption stays readable.
    const QColor face(cor_.trimmed());
    const QString fundo = face.isValid() ? cor_.trimmed() : QStringLiteral("#0B4EA2");
    setStyleSheet(
        QStringLiteral("QPushButton{background:") + fundo +
        QStringLiteral("; color:white; border:1px solid #CDE8EA; border-radius:6px; text-align:left; "
                       "padding-left:12px; font-weight:600;}QPushButton:hover{border:2px solid "
                       "#0AAE9C;}"));
}

}  // namespace taludex::ui
