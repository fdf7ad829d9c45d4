#pragma once
// The kit of the record pages: a read-only list table, the borehole selector
// that shares the window's current borehole, the page skeleton (heading and a
// card), and the add / edit / remove actions over a list of records shown one
// per row, each record edited in its own dialog.
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include "ui/taludex_interacao.h"
#include "ui/taludex_janela.h"

class QComboBox;
class QFrame;
class QHBoxLayout;
class QTableWidget;
class QVBoxLayout;
class QWidget;

namespace taludex::ui {

// --- table ---------------------------------------------------------------

// A list table: these heads sharing the width, no row header, cells not
// editable, whole rows picked one at a time, alternating row colours.
QTableWidget* tabela_registros(const QStringList& colunas);

// The table's rows replaced by these texts. Every cell carries its whole text
// as tooltip: the equal columns cut long texts short.
void preencher_tabela(QTableWidget* t, const std::vector<QStringList>& linhas);

// The row the user picked, when it is selected and still names one of the `n`
// entries shown; -1 otherwise.
int linha_selecionada(const QTableWidget* t, int n);

// Picks row `linha` (when there is one), as a click would.
void selecionar_linha(QTableWidget* t, int linha);

// --- borehole selector -----------------------------------------------------

// The borehole list of a record page (fixed width 180).
QComboBox* seletor_furo();

// Refills the list with the project's boreholes without emitting a change and
// shows the window's current borehole; nothing is shown chosen when there is
// none, so that picking any borehole, the first included, makes it current.
void recarregar_seletor_furo(QComboBox* cb, Janela& janela);

// --- page skeleton -----------------------------------------------------------

struct EsqueletoPagina {
    QWidget* pagina = nullptr;
    QVBoxLayout* lay = nullptr;  // the page's column (margins 28, 24, 28, 24)
};
EsqueletoPagina esqueleto_pagina(Janela& janela, const QString& titulo, const QString& subtitulo);

// A card (inner margins 18, 16, 18, 16) and its column.
QFrame* card_registros(Janela& janela, QVBoxLayout*& coluna);

// --- add / edit / remove ---------------------------------------------------

// The actions of a page over one list of records. The page says where the list
// is (nothing when there is none to work on, e.g. no current borehole), how a
// record reads in the table, and how its dialog runs; the actions keep to the
// rows the user picked and ask before removing.
template <class T>
class EditorLista {
public:
    using Lista = std::vector<T>;

    EditorLista(Janela& j, QTableWidget* t) : janela(j), tabela(t) {}

    std::function<Lista*()> lista;
    std::function<QStringList(const T&)> celulas;
    // Runs the record's dialog on `atual` (nothing for a new record); hands
    // back the record to store, or nothing when cancelled or refused.
    std::function<std::optional<T>(const T* atual)> dialogo;
    QString pergunta_remover;  // the question asked before removing; none: removed at once
    QString aviso_sem_lista;   // the warning when there is no list to add to

    void redesenhar() const {
        std::vector<QStringList> linhas;
        if (const Lista* l = lista())
            for (const T& r : *l) linhas.push_back(celulas(r));
        preencher_tabela(tabela, linhas);
    }

    // Row of the record added, -1 when nothing was added.
    int adicionar() {
        if (!lista()) {
            // Better said now than after the user filled in a dialog for nothing.
            janela._toast(aviso_sem_lista, true);
            return -1;
        }
        std::optional<T> novo = dialogo(nullptr);
        // The dialog may have changed what the list is; look it up again.
        Lista* l = lista();
        if (!novo || !l) return -1;
        l->push_back(std::move(*novo));
        janela.mudou(Mudanca::Edicao);
        return int(l->size()) - 1;
    }

    // Row of the record changed, -1 when nothing changed.
    int editar() {
        Lista* l = lista();
        const int r = l ? linha_selecionada(tabela, int(l->size())) : -1;
        if (r < 0) return -1;
        const T atual = (*l)[size_t(r)];
        std::optional<T> novo = dialogo(&atual);
        l = lista();
        if (!novo || !l || r >= int(l->size())) return -1;
        (*l)[size_t(r)] = std::move(*novo);
        janela.mudou(Mudanca::Edicao);
        return r;
    }

    bool remover() {
        Lista* l = lista();
        const int r = l ? linha_selecionada(tabela, int(l->size())) : -1;
        if (r < 0) return false;
        if (!pergunta_remover.isEmpty() &&
            !janela.interacao().pergunta(janela.widget(), QStringLiteral("Remover"), pergunta_remover))
            return false;
        l->erase(l->begin() + r);
        janela.mudou(Mudanca::Edicao);
        return true;
    }

private:
    Janela& janela;
    QTableWidget* tabela;
};

}  // namespace taludex::ui
