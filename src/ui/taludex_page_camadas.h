#pragma once
// The layers page: the soil layers of the current borehole, shown by the depth
// of their tops.
#include <memory>

#include "core/taludex_models.h"
#include "ui/taludex_pagina.h"
#include "ui/taludex_tabela.h"

class QComboBox;
class QTableWidget;

namespace taludex::ui {

class PaginaCamadas : public Pagina {
    Q_OBJECT

public:
    explicit PaginaCamadas(Janela& j);
    ~PaginaCamadas() override;

    void refresh() override { _load_camadas(); }
    // The borehole selector follows the set of boreholes.
    void refresh_geral() override { recarregar_seletor_furo(cb_furo_cam, janela); }

    void _load_camadas();
    void _trocar_furo_cam(int idx);
    void _add_camada();
    void _copiar_camada();
    void _edit_camada();
    void _del_camada();

    QComboBox* cb_furo_cam = nullptr;
    QTableWidget* cam_table = nullptr;

private:
    std::unique_ptr<EditorLista<models::Camada>> editor_;
    // Shows the layers again with the one at `linha` picked (none: -1).
    void _mostrar(int linha);
};

}  // namespace taludex::ui
