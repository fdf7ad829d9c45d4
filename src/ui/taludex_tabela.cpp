/*
 * Builds the pieces pages share: record tables, the borehole selector and the layouts of page, row
 * and card. preencher_tabela gives each cell its own text as tooltip, and the delegate installed
 * by tabela_registros shows it only where the column cuts the text. Selection works on row
 * numbers, so rows must stand in the order of the caller's records.
 */
#include "ui/taludex_tabela.h"

#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace taludex::ui {

namespace {

class DelegadoDica : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Other events and cells with a tooltip of their own go to the base class; otherwise the text
    // is measured against its box. With 100 pixels of room, a text 120 wide gets a tip and one 80
    // wide does not.
    bool helpEvent(QHelpEvent* e, QAbstractItemView* vista, const QStyleOptionViewItem& opcao,
                   const QModelIndex& indice) override {
        if (!e || e->type() != QEvent::ToolTip || !indice.isValid())
            return QStyledItemDelegate::helpEvent(e, vista, opcao, indice);
        const QString texto = indice.data(Qt::DisplayRole).toString();
        const QString dica = indice.data(Qt::ToolTipRole).toString();
        // A tooltip of the cell's own, not just its text again.
        if (!dica.isEmpty() && dica != texto) return QStyledItemDelegate::helpEvent(e, vista, opcao, indice);
        QStyleOptionViewItem opt = opcao;
        initStyleOption(&opt, indice);
        const QStyle* estilo = vista ? vista->style() : QApplication::style();
        const QRect caixa = estilo->subElementRect(QStyle::SE_ItemViewItemText, &opt, vista);
        if (!texto.isEmpty() && opt.fontMetrics.horizontalAdvance(texto) > caixa.width()) {
            QToolTip::showText(e->globalPos(), texto, vista);
        } else {
            QToolTip::hideText();
            e->ignore();
        }
        return true;
    }
};

}  // namespace

void dicas_quando_cortado(QAbstractItemView* tabela) {
    // Parented to the table because setItemDelegate does not take ownership.
    tabela->setItemDelegate(new DelegadoDica(tabela));
}

QTableWidget* tabela_registros(const QStringList& colunas) {
    auto* t = new QTableWidget(0, int(colunas.size()));
    t->setHorizontalHeaderLabels(colunas);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    t->verticalHeader()->setVisible(false);
    t->setAlternatingRowColors(true);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setWordWrap(false);
    dicas_quando_cortado(t);
    return t;
}

void preencher_tabela(QTableWidget* t, const std::vector<QStringList>& linhas) {
    t->clearSelection();
    // Dropping all rows deletes the old items, so a row with fewer texts than columns leaves empty
    // cells, not old ones.
    t->setRowCount(0);
    t->setRowCount(int(linhas.size()));
    for (int r = 0; r < int(linhas.size()); ++r) {
        const QStringList& textos = linhas[size_t(r)];
        for (int c = 0; c < textos.size() && c < t->columnCount(); ++c) {
            auto* celula = new QTableWidgetItem(textos[c]);
            celula->setToolTip(textos[c]);
            t->setItem(r, c, celula);
        }
    }
}

int linha_selecionada(const QTableWidget* t, int n) {
    if (!t) return -1;
    const QModelIndex i = t->currentIndex();
    // The current cell can outlive its selection, as after clearSelection, so both are required.
    // The bound n then rejects rows without a record: with n = 3, row 3 gives -1.
    if (!i.isValid() || !t->selectionModel()->isSelected(i)) return -1;
    return (i.row() >= 0 && i.row() < n) ? i.row() : -1;
}

void selecionar_linha(QTableWidget* t, int linha) {
    // Out of range is ignored, so the -1 of linha_selecionada can be passed back.
    if (linha < 0 || linha >= t->rowCount()) return;
    t->setCurrentCell(linha, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QComboBox* seletor_furo(int largura) {
    auto* cb = new QComboBox;
    cb->setFixedWidth(largura);
    return cb;
}

void recarregar_seletor_furo(QComboBox* cb, Janela& janela) {
    if (!cb) return;
    // Keeps the refill from reaching slots as if the user had chosen a borehole.
    const QSignalBlocker b(cb);
    cb->clear();
    for (const auto& f : janela.projeto().furos) cb->addItem(f.nome());
    // Items follow the order of furos, so the borehole's index serves as the selector's; -1 leaves
    // nothing chosen.
    cb->setCurrentIndex(janela.furo_atual() ? janela.furo_atual_idx() : -1);
}

EsqueletoPagina esqueleto_pagina(Janela& janela, const QString& titulo, const QString& subtitulo,
                                 QWidget* pagina) {
    EsqueletoPagina e;
    e.pagina = pagina ? pagina : new QWidget;
    // Installs itself on the page, so a page passed in must not have a layout yet.
    e.lay = new QVBoxLayout(e.pagina);
    e.lay->setContentsMargins(28, 24, 28, 24);
    e.lay->addLayout(janela._ph(titulo, subtitulo));
    return e;
}

QHBoxLayout* linha_de_campos(std::initializer_list<std::pair<QString, QWidget*>> campos) {
    auto* h = new QHBoxLayout;
    h->setSpacing(8);
    for (const auto& [rotulo, w] : campos) {
        if (!rotulo.isEmpty()) h->addWidget(new QLabel(rotulo));
        h->addWidget(w);
        h->addSpacing(6);
    }
    // Takes the spare width, so the fields stay together at the start of the row.
    h->addStretch();
    return h;
}

// coluna is an output: it receives the card's layout, which the card owns.
QFrame* card_registros(Janela& janela, QVBoxLayout*& coluna) {
    QFrame* card = janela._card();
    coluna = new QVBoxLayout(card);
    coluna->setContentsMargins(18, 16, 18, 16);
    return card;
}

}  // namespace taludex::ui
