#pragma once
// The "Medição" page: the priced items and the calculation memory of the
// project's billing measurement, which the top bar prints as a PDF.
#include <memory>
#include <vector>

#include "core/taludex_models.h"
#include "geotech/taludex_cobranca.h"
#include "ui/taludex_pagina.h"
#include "ui/taludex_formulario.h"
#include "ui/taludex_page_medicao_dialogos.h"
#include "ui/taludex_tabela.h"

class QLabel;
class QLineEdit;
class QTableWidget;

namespace taludex::ui {

// The billing rules live with the records, below the widgets.
using cobranca::detalhes_dos_furos;
using cobranca::itens_da_regra;

class PaginaMedicao : public Pagina {
    Q_OBJECT

public:
    explicit PaginaMedicao(Janela& j);

    // Showing the page reloads nothing; the window's redraw does.
    void refresh_geral() override { _refresh_medicao(); }

    void _refresh_medicao();
    void _add_item_med();
    void _edit_item_med();
    void _del_item_med();
    void _gerar_itens_medicao_avancada();
    void _add_det_med();
    void _edit_det_med();
    void _del_det_med();
    void _auto_det_med();

    QTableWidget* med_table = nullptr;
    QTableWidget* det_table = nullptr;
    QLabel* lbl_total = nullptr;
    // The statement's own data, printed in its header and closing.
    QLineEdit* ed_med_numero = nullptr;
    CampoData* dt_med_data = nullptr;
    CampoData* dt_med_vencimento = nullptr;
    QLineEdit* ed_med_observacao = nullptr;

private:
    models::Medicao& med();
    std::unique_ptr<EditorLista<models::ItemMedicao>> ed_itens;
    std::unique_ptr<EditorLista<models::DetalheMedicao>> ed_detalhes;
    void _itens_mudaram();
    // Whether a measurement of these items still has a total the document
    // can write out in words; says why not.
    bool _total_cabe(const std::vector<models::ItemMedicao>& itens);
};

}  // namespace taludex::ui
