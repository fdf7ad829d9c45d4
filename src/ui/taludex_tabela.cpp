/*
 * Builds and fills the widgets the record pages share: a read-only table, a borehole selector, and
 * the page and card frames. Table rows carry texts only, so a row is known by its position and the
 * caller maps it back to a record; EditorLista does so with linha_selecionada and refills through
 * preencher_tabela. The selector takes its entries and its current index from the window, so a
 * position in it is a borehole index.
 */
#include "ui/taludex_tabela.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace taludex::ui {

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
    return t;
}

void preencher_tabela(QTableWidget* t, const std::vector<QStringList>& linhas) {
    t->clearSelection();
    // Going through zero rows deletes the old cells; otherwise a row with fewer texts than columns
    // would keep leftovers.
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
    // Clearing the selection leaves the current cell in place, so a valid index alone does not
    // mean a picked row.
    if (!i.isValid() || !t->selectionModel()->isSelected(i)) return -1;
    return (i.row() >= 0 && i.row() < n) ? i.row() : -1;
}

void selecionar_linha(QTableWidget* t, int linha) {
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
    // Blocked until the function returns: clear, the first addItem (which picks index 0 by itself)
    // and setCurrentIndex could each emit a change.
    const QSignalBlocker b(cb);
    cb->clear();
    for (const auto& f : janela.projeto().furos) cb->addItem(f.nome());
    cb->setCurrentIndex(janela.furo_atual() ? janela.furo_atual_idx() : -1);
}

EsqueletoPagina esqueleto_pagina(Janela& janela, const QString& titulo, const QString& subtitulo,
                                 QWidget* pagina) {
    EsqueletoPagina e;
    e.pagina = pagina ? pagina : new QWidget;
    e.lay = new QVBoxLayout(e.pagina);
    e.lay->setContentsMargins(28, 24, 28, 24);
    e.lay->addLayout(janela._ph(titulo, subtitulo));
    return e;
}

QFrame* card_registros(Janela& janela, QVBoxLayout*& coluna) {
    QFrame* card = janela._card();
    coluna = new QVBoxLayout(card);
    coluna->setContentsMargins(18, 16, 18, 16);
    return card;
}

}  // namespace taludex::ui
