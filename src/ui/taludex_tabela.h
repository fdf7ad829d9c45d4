#pragma once
// The kit of the record pages: a read-only list table, the borehole selector
// that shares the window's current borehole, the page skeleton (heading and a
// card), and the add / edit / remove actions over a list of records shown one
// per row, each record edited in its own dialog.
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "ui/taludex_interacao.h"
#include "ui/taludex_janela.h"

class QComboBox;
class QFrame;
class QHBoxLayout;
class QAbstractItemView;
class QTableWidget;
class QVBoxLayout;
class QWidget;

namespace taludex::ui {

// --- table ---------------------------------------------------------------

// A list table: these heads sharing the width, no row header, cells not
// editable, whole rows picked one at a time, alternating row colours.
QTableWidget* tabela_registros(const QStringList& colunas);

// Cells cut short ("…") show their whole text as a tooltip when pointed at; a
// tooltip a cell sets for itself (a warning) shows as it is.
void dicas_quando_cortado(QAbstractItemView* tabela);

// The table's rows replaced by these texts. Every cell carries its whole text
// as tooltip: the equal columns cut long texts short.
void preencher_tabela(QTableWidget* t, const std::vector<QStringList>& linhas);

// The row the user picked, when it is selected and still names one of the `n`
// entries shown; -1 otherwise.
int linha_selecionada(const QTableWidget* t, int n);

// Picks row `linha` (when there is one), as a click would.
void selecionar_linha(QTableWidget* t, int linha);

// --- borehole selector -----------------------------------------------------

// The borehole list of a record page (fixed width, 180 unless told).
QComboBox* seletor_furo(int largura = 180);

// Refills the list with the project's boreholes without emitting a change and
// shows the window's current borehole; nothing is shown chosen when there is
// none, so that picking any borehole, the first included, makes it current.
void recarregar_seletor_furo(QComboBox* cb, Janela& janela);

// --- page skeleton -----------------------------------------------------------

struct EsqueletoPagina {
    QWidget* pagina = nullptr;
    QVBoxLayout* lay = nullptr;  // the page's column (margins 28, 24, 28, 24)
};
// Built into `pagina` when given, else into a new widget.
EsqueletoPagina esqueleto_pagina(Janela& janela, const QString& titulo, const QString& subtitulo,
                                 QWidget* pagina = nullptr);

// A row of labelled fields, left to right: each label (none when empty)
// before its field, the rest of the width left free.
QHBoxLayout* linha_de_campos(std::initializer_list<std::pair<QString, QWidget*>> campos);

// A card (inner margins 18, 16, 18, 16) and its column.
QFrame* card_registros(Janela& janela, QVBoxLayout*& coluna);

// --- add / edit / remove ---------------------------------------------------

// The actions of a page over one list of records. The page says where the list
// is (nothing when there is none to work on, e.g. no current borehole), how a
// record reads in the table, and how its dialog runs; the actions keep to the
// rows the user picked and ask before removing.
//
// A list may be shown in an order of its own (`ordem`, e.g. by depth) while it
// is stored in another: every row is then mapped to the record it shows, so
// editing or removing a row always reaches that record.
template <class T>
class EditorLista {
public:
    using Lista = std::vector<T>;

    EditorLista(Janela& j, QTableWidget* t) : janela(j), tabela(t) {}

    std::function<Lista*()> lista;
    std::function<QStringList(const T&)> celulas;
    // Runs the record's dialog on `atual` (nothing for a new, empty record);
    // hands back the record to store, or nothing when cancelled or refused.
    std::function<std::optional<T>(const T* atual)> dialogo;
    QString pergunta_remover;  // the question asked before removing; none: removed at once
    QString aviso_sem_lista;   // the warning when there is no list to add to; none: nothing said
    // The shown order: for each row, the index in the list of the record it
    // shows. Unset: the list's own order.
    std::function<std::vector<size_t>(const Lista&)> ordem;
    // With a shown order: every add, edit and removal leaves the list stored
    // in the order it is shown.
    bool guarda_na_ordem = false;

    void redesenhar() const {
        std::vector<QStringList> linhas;
        if (const Lista* l = lista())
            for (size_t i : mostrada(*l)) linhas.push_back(celulas((*l)[i]));
        preencher_tabela(tabela, linhas);
    }

    // The record on the row the user picked; nothing when no row is picked.
    const T* selecionado() const {
        const Lista* l = lista();
        if (!l) return nullptr;
        const std::vector<size_t> o = mostrada(*l);
        const int r = linha_selecionada(tabela, int(o.size()));
        return r < 0 ? nullptr : &(*l)[o[size_t(r)]];
    }

    // Runs the dialog for a new record, on `modelo` when given (a record to
    // start from). Row of the record added, -1 when nothing was added.
    int adicionar(const T* modelo = nullptr) {
        if (!lista()) {
            // Better said now than after the user filled in a dialog for nothing.
            if (!aviso_sem_lista.isEmpty()) janela._toast(aviso_sem_lista, true);
            return -1;
        }
        std::optional<T> novo = dialogo(modelo);
        // The dialog may have changed what the list is; look it up again.
        Lista* l = lista();
        if (!novo || !l) return -1;
        l->push_back(std::move(*novo));
        const size_t i = guardar(*l, l->size() - 1);
        janela.mudou(Mudanca::Edicao);
        return linha_de(*l, i);
    }

    // Row of the record changed, -1 when nothing changed.
    int editar() {
        Lista* l = lista();
        if (!l) return -1;
        const std::vector<size_t> o = mostrada(*l);
        const int r = linha_selecionada(tabela, int(o.size()));
        if (r < 0) return -1;
        size_t i = o[size_t(r)];
        const T atual = (*l)[i];
        std::optional<T> novo = dialogo(&atual);
        l = lista();
        if (!novo || !l || l->size() != o.size()) return -1;
        if (guarda_na_ordem && ordem) {
            // Stored as it was shown, so that the changed record keeps its
            // place among records of the same rank.
            *l = na_ordem(std::move(*l), o);
            i = size_t(r);
        }
        (*l)[i] = std::move(*novo);
        i = guardar(*l, i);
        janela.mudou(Mudanca::Edicao);
        return linha_de(*l, i);
    }

    bool remover() {
        Lista* l = lista();
        if (!l) return false;
        const std::vector<size_t> o = mostrada(*l);
        const int r = linha_selecionada(tabela, int(o.size()));
        if (r < 0) return false;
        if (!pergunta_remover.isEmpty() &&
            !janela.interacao().pergunta(janela.widget(), QStringLiteral("Remover"), pergunta_remover))
            return false;
        // The question may have let the list change; remove only what was asked about.
        l = lista();
        if (!l || l->size() != o.size()) return false;
        l->erase(l->begin() + std::ptrdiff_t(o[size_t(r)]));
        guardar(*l, 0);
        janela.mudou(Mudanca::Edicao);
        return true;
    }

private:
    Janela& janela;
    QTableWidget* tabela;

    // The shown order, checked: an order that does not name every record once
    // is not trusted and the list's own order is shown.
    std::vector<size_t> mostrada(const Lista& l) const {
        std::vector<size_t> o;
        if (ordem) o = ordem(l);
        std::vector<bool> visto(l.size(), false);
        bool valida = o.size() == l.size();
        for (size_t k = 0; valida && k < o.size(); ++k) {
            valida = o[k] < l.size() && !visto[o[k]];
            if (valida) visto[o[k]] = true;
        }
        if (!valida) {
            o.resize(l.size());
            for (size_t k = 0; k < o.size(); ++k) o[k] = k;
        }
        return o;
    }

    int linha_de(const Lista& l, size_t i) const {
        const std::vector<size_t> o = mostrada(l);
        for (size_t r = 0; r < o.size(); ++r)
            if (o[r] == i) return int(r);
        return -1;
    }

    static Lista na_ordem(Lista l, const std::vector<size_t>& o) {
        Lista r;
        r.reserve(l.size());
        for (size_t i : o) r.push_back(std::move(l[i]));
        return r;
    }

    // Stores the list in its shown order when it is kept so; hands back where
    // the record at `i` now is.
    size_t guardar(Lista& l, size_t i) const {
        if (!guarda_na_ordem || !ordem) return i;
        const std::vector<size_t> o = mostrada(l);
        size_t novo = i;
        for (size_t r = 0; r < o.size(); ++r)
            if (o[r] == i) novo = r;
        l = na_ordem(std::move(l), o);
        return novo;
    }
};

}  // namespace taludex::ui
