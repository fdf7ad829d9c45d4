#pragma once
// The "Contrato" page: the contract of the current work and the switching
// between the works kept in the registry. A work is the contract, the
// boreholes, billing, sketches and mixed boreholes; company, responsible,
// quick expressions and the cover are shared by every work and stay untouched.
#include <QString>

#include <vector>

#include "core/taludex_obras.h"
#include "taludex_pagina.h"

class QComboBox;
class QLineEdit;

namespace taludex::ui {

class PaginaContrato : public Pagina {
    Q_OBJECT

public:
    explicit PaginaContrato(Janela& j);

    void _aplicar_contrato();
    void _aplicar_contrato_silencioso();
    void _obras_refresh_combo();
    // Stores the current work in the registry under obra_id(), which becomes
    // the id returned. Throws (io::ErroGravacao) when the registry cannot be
    // written; the caller decides how loud that is. `projeto_gravado` says the
    // project file now holds this work, so the registry keeps its id for the
    // next start.
    void _obra_snapshot_atual(bool projeto_gravado = false);
    void _obra_salvar_atual();
    void _obra_carregar();
    void _obra_nova();
    void _obra_excluir();
    // Opens the built-in example as a new work of the registry; the work
    // being left is stored first, as by every switch.
    void _obra_exemplo();

    QComboBox* cb_obras = nullptr;
    QLineEdit* ct_referencia = nullptr;
    QLineEdit* ct_cliente = nullptr;
    QLineEdit* ct_obra = nullptr;
    QLineEdit* ct_local = nullptr;
    QLineEdit* ct_municipio = nullptr;
    QLineEdit* ct_uf = nullptr;
    std::vector<obras::ItemObra> _obras_lista;

private:
    void _preencher_campos();
    // The contract as the form shows it; whether that is not the project's.
    models::Contrato _contrato_da_tela() const;
    bool _difere() const;
    // The snapshot taken before a switch; a failure is shown and stops the switch
    // so that the work being left is never lost.
    bool _guardar_antes_de_trocar();
};

}  // namespace taludex::ui
