#pragma once
// The quick expressions page: the project's library of reusable
// technical texts, each under a category, with an English translation.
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

class ExprDialog : public FormularioDialog {
public:
    // Shows `expressao`, or a blank one when there is none.
    explicit ExprDialog(const models::ExpressaoRapida* expressao = nullptr, QWidget* pai = nullptr);

    // A new record, both texts stripped of surrounding blanks.
    models::ExpressaoRapida para() const;

    QComboBox* cb_categoria = nullptr;
    QLineEdit* ed_texto = nullptr;
    QLineEdit* ed_traducao = nullptr;
};

class PaginaExpressoes : public Pagina {
    Q_OBJECT

public:
    explicit PaginaExpressoes(Janela& j);
    ~PaginaExpressoes() override;

    void refresh() override;
    void refresh_geral() override { refresh(); }

    std::vector<models::ExpressaoRapida>* _lst();
    void add();
    void edit();
    void delete_();

    QTableWidget* expr_table = nullptr;

private:
    std::unique_ptr<EditorLista<models::ExpressaoRapida>> editor_;
};

}  // namespace taludex::ui
