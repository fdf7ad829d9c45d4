#pragma once
// The permeability tests page: the tests made in the current
// borehole, recorded as the user states them.
#include <memory>
#include <vector>

#include "core/taludex_models.h"
#include "ui/taludex_formulario.h"
#include "ui/taludex_pagina.h"
#include "ui/taludex_tabela.h"

class QComboBox;
class QLineEdit;
class QTableWidget;

namespace taludex::ui {

class PermDialog : public FormularioDialog {
public:
    // Shows `ensaio`, or a blank test when there is none.
    explicit PermDialog(const models::EnsaioPermeabilidade* ensaio = nullptr, QWidget* pai = nullptr);

    // A new record, both texts stripped of surrounding blanks.
    models::EnsaioPermeabilidade para() const;

    QComboBox* cb_tipo = nullptr;
    CampoNumero* sp_profundidade = nullptr;
    CampoNumero* sp_nivel_inicial = nullptr;
    CampoNumero* sp_nivel_final = nullptr;
    CampoNumero* sp_tempo = nullptr;
    CampoNumero* sp_vazao = nullptr;
    QLineEdit* ed_coeficiente = nullptr;
    QLineEdit* ed_observacao = nullptr;
};

class PaginaPermeabilidade : public Pagina {
    Q_OBJECT

public:
    explicit PaginaPermeabilidade(Janela& j);
    ~PaginaPermeabilidade() override;

    void refresh() override;
    void refresh_geral() override { refresh(); }

    void _trocar(int idx);
    // The current borehole's tests; nothing without a current borehole.
    std::vector<models::EnsaioPermeabilidade>* _lst();
    void _refresh();
    void add();
    void edit();
    void delete_();

    QComboBox* perm_cb_furo = nullptr;
    QTableWidget* perm_table = nullptr;

private:
    std::unique_ptr<EditorLista<models::EnsaioPermeabilidade>> editor_;
};

}  // namespace taludex::ui
