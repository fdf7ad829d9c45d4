#pragma once
// The mixed-borehole page: the mixed boreholes kept in the data
// folder, their rotary runs, the annotated core-box photo and the two logs.
// Every change is written to furos_mistos.json at once.
#include <QString>

#include <optional>
#include <vector>

#include "core/taludex_mista.h"
#include "reports/taludex_registro.h"
#include "ui/taludex_pagina.h"

class QLabel;
class QTableWidget;
class QTabWidget;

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
    // The selected mixed borehole for its log; nothing, once told, without one.
    std::optional<registro::Dados> _misto_selecionado();
    void _add_manobra();
    void _edit_manobra();
    void _del_manobra();

    // Writes the list; a failure is told with its reason and the change stays
    // in memory, so that the next successful write stores it. True when written.
    bool _salvar_mistos();
    void _preencher_furos();
    void _preencher_manobras();

    std::vector<mista::FuroMisto> _furos_mistos;
    int _furo_misto_atual_idx = -1;
    bool carregado = false;
    QTabWidget* mista_tabs = nullptr;
    QTableWidget* mista_furo_table = nullptr;
    QTableWidget* mista_man_table = nullptr;
    QLabel* mista_sel_label = nullptr;

private:
    int linha_furo() const;
    mista::FuroMisto* furo_atual_misto();
};

}  // namespace taludex::ui
