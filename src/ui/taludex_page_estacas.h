#pragma once
// The pile estimate page: for the current borehole and the work's pile
// (type, section, deepest tip), the capacity by tip depth by both methods,
// as a table and as a chart beside the soil column, recomputed as the user
// types; the settings are the work's own and are saved with it.
#include <QWidget>

#include "geotech/taludex_estacas.h"
#include "ui/taludex_pagina.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QTableWidget;

namespace taludex::ui {

class CampoNumero;

// Allowable load against tip depth for both methods, beside the soil column.
class GraficoEstacas : public QWidget {
public:
    explicit GraficoEstacas(QWidget* pai = nullptr);
    void mostrar(const models::Furo* furo, const estacas::Calculo& calculo);
    QSize sizeHint() const override { return {320, 420}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const models::Furo* furo_ = nullptr;
    estacas::Calculo calculo_;
};

class PaginaEstacas : public Pagina {
    Q_OBJECT

public:
    explicit PaginaEstacas(Janela& j);

    void refresh() override;
    void refresh_geral() override { refresh(); }

    // The settings on screen into the work, then the estimate redrawn.
    void _editado();
    void _recalcular();

    QComboBox* est_cb_furo = nullptr;
    QComboBox* cb_tipo = nullptr;
    QComboBox* cb_secao = nullptr;  // "Circular (diâmetro)" / "Área e perímetro"
    CampoNumero* sp_diametro = nullptr;
    CampoNumero* sp_area = nullptr;
    CampoNumero* sp_perimetro = nullptr;
    CampoNumero* sp_comprimento = nullptr;
    QCheckBox* chk_relatorio = nullptr;
    QTableWidget* tabela = nullptr;
    GraficoEstacas* grafico = nullptr;
    QLabel* resumo = nullptr;

private:
    bool carregando_ = false;
};

}  // namespace taludex::ui
