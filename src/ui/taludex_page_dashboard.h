#pragma once
// The "Painel" page: the figures of the work, the conformity index of every
// borehole and the list of boreholes. Recomputed when the data change, not
// when the page is shown. A work without boreholes also shows where to begin.
#include "taludex_estilo.h"
#include "taludex_pagina.h"

class QFrame;
class QTableWidget;

namespace taludex::ui {

class PaginaDashboard : public Pagina {
    Q_OBJECT

public:
    explicit PaginaDashboard(Janela& j);

    void refresh_geral() override { _refresh_dashboard(); }

    // The four figures and both tables, from scratch.
    void _refresh_dashboard();

    MetricCard* m_sondagens = nullptr;
    MetricCard* m_prof_total = nullptr;
    MetricCard* m_prof_max = nullptr;
    MetricCard* m_valor = nullptr;
    QTableWidget* conf_table = nullptr;
    QTableWidget* dash_table = nullptr;
    // Shown while the work has no borehole: where to begin.
    QFrame* inicio_card = nullptr;

signals:
    // "Abrir obra de exemplo": the window opens it as a new work.
    void pediu_exemplo();

private:
    QFrame* _inicio();
};

}  // namespace taludex::ui
