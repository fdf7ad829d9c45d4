#pragma once
// The stop-criteria page: per borehole, the checklist of why drilling
// stopped and of what the norm asks to be recorded, typed by hand or rebuilt
// by the automatic analysis, under the borehole's conformity line.
#include <memory>
#include <vector>

#include "core/taludex_models.h"
#include "ui/taludex_formulario.h"
#include "ui/taludex_pagina.h"
#include "ui/taludex_tabela.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;

namespace taludex::ui {

class CriterioDialog : public FormularioDialog {
public:
    // Shows `criterio`, or a blank one (the first type) when there is none.
    explicit CriterioDialog(const models::CriterioParada* criterio = nullptr, QWidget* pai = nullptr);

    // A new record, every text stripped of surrounding blanks.
    models::CriterioParada para_criterio() const;

    QComboBox* cb_tipo = nullptr;
    QLineEdit* ed_profundidade = nullptr;
    QLineEdit* ed_referencia = nullptr;
    QCheckBox* chk_atendido = nullptr;
    QPlainTextEdit* txt_descricao = nullptr;
    QPlainTextEdit* txt_justificativa = nullptr;
};

class PaginaCriterios : public Pagina {
    Q_OBJECT

public:
    explicit PaginaCriterios(Janela& j);
    ~PaginaCriterios() override;

    void refresh() override;
    void refresh_geral() override { refresh(); }

    void _trocar_furo(int idx);
    // The current borehole's criteria; nothing without a current borehole.
    std::vector<models::CriterioParada>* _lst();
    void _refresh_table();
    void analisar();
    void add();
    void edit();
    void delete_();

    QComboBox* crit_cb_furo = nullptr;
    QLabel* crit_resumo = nullptr;
    QTableWidget* crit_table = nullptr;

private:
    std::unique_ptr<EditorLista<models::CriterioParada>> editor_;
};

}  // namespace taludex::ui
