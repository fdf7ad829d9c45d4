#pragma once
// The boreholes page: the boreholes of the work, created, duplicated,
// edited and removed here, and the reports of a borehole or of the work.
#include <QString>

#include "core/taludex_models.h"
#include "ui/taludex_pagina.h"

class QTableWidget;

namespace taludex::ui {

// The first free number from the count + 1 on, at least 3 digits, that no
// borehole of any kind already carries.
QString proximo_numero_furo(const std::vector<models::Furo>& furos);

class PaginaSondagens : public Pagina {
    Q_OBJECT

public:
    explicit PaginaSondagens(Janela& j);

    void refresh() override { _refresh_sondagens(); }
    void refresh_geral() override { _refresh_sondagens(); }

    void _refresh_sondagens();
    // The table's current row when it names a borehole, otherwise 0.
    int _furo_selecionado_idx() const;
    void _nova_sondagem();
    void _duplicar_sondagem();
    void _editar_sondagem();
    void _remover_sondagem();
    void _selecionar_furo_da_tabela();
    void _abrir_furo_planilha(int linha, int coluna);

    QTableWidget* sond_table = nullptr;
};

}  // namespace taludex::ui
