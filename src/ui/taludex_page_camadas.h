#pragma once
// The layers page (page 4): the soil layers of the current borehole, ordered
// by the depth of their tops.
#include <vector>

#include "core/taludex_models.h"
#include "ui/taludex_janela.h"

class QComboBox;
class QTableWidget;

namespace taludex::ui {

// The layers ordered by top; layers with equal tops keep their order.
std::vector<models::Camada> camadas_ordenadas(std::vector<models::Camada> camadas);

class PaginaCamadas : public Pagina {
public:
    using Pagina::Pagina;

    QWidget* create_page() override;
    void refresh() override { _load_camadas(); }
    // The borehole selector follows the set of boreholes.
    void refresh_geral() override { _refresh_furo_combo(); }

    void _load_camadas();
    void _refresh_furo_combo();
    void _trocar_furo_cam(int idx);
    void _add_camada();
    void _copiar_camada();
    void _edit_camada();
    void _del_camada();

    QComboBox* cb_furo_cam = nullptr;
    QTableWidget* cam_table = nullptr;

private:
    int _linha_selecionada() const;
};

}  // namespace taludex::ui
