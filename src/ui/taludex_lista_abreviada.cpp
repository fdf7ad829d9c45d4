/*
 * Paints the chosen text shortened with an ellipsis to fit the box, and keeps the full text
 * reachable through tooltips. The constructor ties changes of the selection and of the model's
 * rows to tooltip updates, while paintEvent asks texto_visivel for the shortened text at each
 * paint, so a new width needs no stored state.
 */
#include "ui/taludex_lista_abreviada.h"

#include <QAbstractItemModel>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace taludex::ui {

ListaAbreviada::ListaAbreviada(QWidget* pai) : QComboBox(pai) {
    // Its width comes from the layout, never from the longest entry.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
    connect(this, &QComboBox::currentIndexChanged, this, [this] { setToolTip(currentText()); });
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this] { _dicas(); });
    connect(model(), &QAbstractItemModel::dataChanged, this, [this] { _dicas(); });
    connect(model(), &QAbstractItemModel::rowsRemoved, this, [this] { _dicas(); });
    connect(model(), &QAbstractItemModel::modelReset, this, [this] { _dicas(); });
}

void ListaAbreviada::_dicas() {
    // Setting a tooltip makes the model emit dataChanged, which is connected to this very method;
    // without the blocker it would be entered again from inside its own loop.
    const QSignalBlocker bloqueio(model());
    for (int i = 0; i < count(); ++i) setItemData(i, itemText(i), Qt::ToolTipRole);
    setToolTip(currentText());
}

QString ListaAbreviada::texto_visivel() const {
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const QRect campo =
        style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    return fontMetrics().elidedText(currentText(), Qt::ElideRight, campo.width());
}

void ListaAbreviada::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    p.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    // Replaces the text in the style option alone: currentText() and the entry stay whole.
    opt.currentText = texto_visivel();
    p.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

}  // namespace taludex::ui
