#pragma once
// The mixed-borehole page: the mixed boreholes of the open work, their rotary
// runs, the annotated core-box photo and the two logs. Changes are saved with
// the project.
#include <QString>

#include <optional>
#include <vector>

#include "core/taludex_mista.h"
#include "reports/taludex_registro.h"
#include "ui/taludex_anotada.h"
#include "ui/taludex_pagina.h"

class QLabel;
class QTableWidget;
class QTabWidget;
class QUndoStack;

namespace taludex::ui {

class PaginaMista : public Pagina {
    Q_OBJECT

public:
    explicit PaginaMista(Janela& j);

    void refresh() override;

    void _on_furo_select(int row);
    void _add_furo();
    void _edit_furo();
    void _del_furo();
    void _anotar_caixa();
    void _gravar_caixa(const anotada::Pedido& pedido, const QString& nome, const QString& original);
    // The selected mixed borehole for its log; nothing, once told, without one.
    std::optional<registro::Dados> _misto_selecionado();
    void _add_manobra();
    void _edit_manobra();
    void _del_manobra();

    // The list changed: it is saved with the project.
    void _mudou();
    void _preencher_furos();
    void _preencher_manobras();

    // The open work's mixed boreholes.
    std::vector<mista::FuroMisto>& _furos_mistos;
    int _furo_misto_atual_idx = -1;
    bool carregado = false;
    QTabWidget* mista_tabs = nullptr;
    QTableWidget* mista_furo_table = nullptr;
    QTableWidget* mista_man_table = nullptr;
    QLabel* mista_sel_label = nullptr;
    // The removals made since the page was shown, undone with Ctrl+Z.
    QUndoStack* historico = nullptr;

private:
    int linha_furo() const;
    // Records a change of the list from `antes`.
    void _empilhar(const QString& texto, std::vector<mista::FuroMisto> antes);
    mista::FuroMisto* furo_atual_misto();
};

}  // namespace taludex::ui
