#pragma once
// The field sheet: one row per SPT sample of the current borehole,
// typed column by column the way a driller's paper sheet is read.
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <functional>
#include <optional>

#include "core/taludex_models.h"
#include "core/taludex_planilha.h"
#include "ui/taludex_pagina.h"

class QComboBox;
class QLabel;
class QKeyEvent;
class QUndoStack;

namespace taludex::ui {

// --- cell texts ----------------------------------------------------------
// The columns of plan_table and the parsing of typed cells are the field
// sheet's own rules, in core.
using planilha::_COLS_GOLPES;
using planilha::aplicar_celula;
using planilha::ColunaPlanilha;
using enum planilha::ColunaPlanilha;

// What a cell shows for a sample, its N column computed by the SPT arithmetic.
QString texto_celula(const models::AmostraCampo& a, int coluna);

// Where Tab / Shift+Tab goes from (linha, coluna) in a sheet of n rows.
struct PassoTab {
    enum Acao { Padrao, Fica, Move, Acrescenta };
    Acao acao = Padrao;
    int linha = -1;
    int coluna = -1;
    bool operator==(const PassoTab&) const = default;
};
PassoTab destino_tab(int linha, int coluna, int n_linhas, bool voltar);

// --- the page ------------------------------------------------------------
class PaginaPlanilha;

// The sheet's table: Tab and Shift+Tab follow the page's column walk, both
// while moving between cells and while a cell is being edited.
class PlanTable : public QTableWidget {
public:
    PlanTable(PaginaPlanilha& pagina, QWidget* pai = nullptr);

    // The text of the cell being typed, stored as Enter would; false when no
    // cell is being edited.
    bool confirmar_edicao();
    // Whether a cell is being typed and its text is not the cell's yet.
    bool edicao_pendente() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    PaginaPlanilha& _pagina;
};

// The cell editor hands Shift+Tab back as a backward move, whichever way the
// platform delivers it, and is known while it is open.
class PlanDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao,
                          const QModelIndex& indice) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& indice) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& opcao,
                              const QModelIndex& indice) const override;
    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
    // The open editor, or nothing.
    QWidget* editor_aberto() const { return aberto_; }
    // Told at every key typed in the open editor.
    std::function<void()> ao_digitar;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    mutable QPointer<QWidget> aberto_;
};

class PaginaPlanilha : public Pagina {
    Q_OBJECT

public:
    explicit PaginaPlanilha(Janela& j);

    void refresh() override;        // shown: selector on the current borehole, then _load_planilha
    void refresh_geral() override;  // _refresh_furo_combo

    void _load_planilha();
    void _refresh_furo_combo();
    void _update_conformidade();
    void _trocar_furo(int idx);
    void _planilha_changed(int linha, int coluna);
    // Tab (voltar false) or Shift+Tab at the current cell; true when taken.
    bool _plan_key_press(bool voltar);
    bool _tab_consumido(bool voltar) const;
    void _add_amostra();
    void _del_amostra();
    void _limpar_planilha();
    void _marcar_ph();
    void _marcar_pm();
    void _salvar_planilha();
    // Ctrl+C: the selected cells as shown, tab-separated, to the clipboard.
    void _copiar();
    // Ctrl+V: the clipboard's block into the sheet from the current cell.
    void _colar();
    void _colar_texto(const QString& texto);
    // Delete / Backspace: the selected cells emptied, in one undo step (the
    // depth, which cannot be empty, and the computed cells stay).
    void _apagar_celulas();
    // Puts back the samples of borehole `furo` (index and name when the
    // change was made) when they are still `esperado`; false, touching
    // nothing, when the sheet changed by another way since.
    bool _restaurar(int furo, const QString& nome, const std::vector<models::AmostraCampo>& para,
                    const std::vector<models::AmostraCampo>& esperado);

    PlanTable* plan_table = nullptr;
    QComboBox* cb_furo = nullptr;
    QLabel* conf_score = nullptr;
    QLabel* conf_criterios = nullptr;
    // Every change to the current borehole's samples, undone with Ctrl+Z and
    // redone with Ctrl+Y / Ctrl+Shift+Z; emptied when another borehole is shown.
    QUndoStack* pilha = nullptr;

    // The first cell whose text could not be read, told for the user, with the
    // cell made current; nothing when every cell was read.
    std::optional<QString> _celula_ilegivel();
    std::optional<std::pair<int, int>> _celula_ilegivel_em() const;

protected:
    void hideEvent(QHideEvent* e) override;

private:
    int _linha_selecionada() const;
    void _marcar(bool ph);
    // Records a change of the current borehole's samples from `antes`.
    void _empilhar(const QString& nome, std::vector<models::AmostraCampo> antes);
    // Empties the history when the sheet shows another borehole than the one
    // it was recorded on.
    void _conferir_dono();
    int dono_ = -1;
    QString dono_nome_;
};

}  // namespace taludex::ui
