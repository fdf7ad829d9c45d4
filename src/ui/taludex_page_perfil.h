#pragma once
// The geotechnical cross-section page: the work's sections, and for the one
// selected its boreholes in order, scales, projection and sheet, drawn at
// once as the PDF will be; a click on a unit between two columns joins it to
// a layer of the next borehole or makes it pinch out there.
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

#include "core/taludex_models.h"
#include "ui/taludex_pagina.h"
#include "ui/taludex_tabela.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTableWidget;
class QUndoStack;

namespace taludex::ui {

class PreviaPerfil;

class PaginaPerfil : public Pagina {
    Q_OBJECT

public:
    explicit PaginaPerfil(Janela& j);
    ~PaginaPerfil() override;

    void refresh() override;
    void refresh_geral() override { refresh(); }

    // The section selected; null when the work has none.
    models::Secao* secao_atual();

    void nova();
    void renomear();
    void duplicar();
    void remover();
    void incluir_furo();
    void retirar_furo();
    void mover_furo(int passo);  // -1 up, +1 down
    void limpar_ajustes();
    // The menu of the unit drawn as polygon `indice` of the preview's section.
    void menu_do_poligono(int indice, QPoint onde);

    QTableWidget* perfil_secoes = nullptr;
    QPushButton* b_nova = nullptr;
    QPushButton* b_renomear = nullptr;
    QPushButton* b_duplicar = nullptr;
    QPushButton* b_remover = nullptr;
    QListWidget* lista_furos = nullptr;
    QComboBox* cb_incluir = nullptr;
    QPushButton* b_incluir = nullptr;
    QPushButton* b_retirar = nullptr;
    QPushButton* b_subir = nullptr;
    QPushButton* b_descer = nullptr;
    QComboBox* cb_escala_h = nullptr;
    QComboBox* cb_escala_v = nullptr;
    QComboBox* cb_folha = nullptr;
    QComboBox* cb_projecao = nullptr;
    QCheckBox* chk_uniforme = nullptr;
    QComboBox* cb_pagina = nullptr;  // which sheet the preview shows
    QPushButton* b_limpar = nullptr;
    QPushButton* b_inteiro = nullptr;  // the whole sheet again, after the wheel brought it closer
    QLabel* perfil_info = nullptr;
    PreviaPerfil* previa = nullptr;
    QPointer<QMenu> menu_ajuste;  // open while the user picks an override
    QUndoStack* historico = nullptr;

private:
    // Runs `mudar` on the section list; a change is kept in the history,
    // marks the work changed and is shown at once.
    void _alterar(const QString& texto, const std::function<void(std::vector<models::Secao>&)>& mudar);
    void _alterar_secao(const QString& texto, const std::function<void(models::Secao&)>& mudar);
    void _preencher_secoes();
    void _carregar_secao();
    void _redesenhar();
    void _editado();
    int _linha() const;
    void _selecionar(int linha);
    // The row of the borehole picked in the section's list, or -1.
    int _furo_escolhido() const;
    // ▲ ▼ ✕ follow what is picked in the section's list.
    void _estado_ordem();

    std::unique_ptr<EditorLista<models::Secao>> editor_;
    // Which name the section dialog asks for.
    enum class Nome { Nova, Renomear, Duplicar } nome_ = Nome::Nova;
    // Adds or renames through the list's editor (`fazer` gives the row
    // changed, -1 for none) and selects the section it leaves.
    void _nomeada(Nome modo, const QString& texto, const std::function<int()>& fazer);
    bool carregando_ = false;
};

}  // namespace taludex::ui
