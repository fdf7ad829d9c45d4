/*
 * Keeps the project's library of quick expressions, each with a category, a Portuguese text and an
 * English translation. The page supplies an EditorLista with the list, the cells and the dialog,
 * and its buttons call add, edit or remove on that editor. After a change the table is redrawn
 * from the project, and the new or edited row is selected again. The dialog works on its own copy
 * and hands back a fresh record.
 */
#include "ui/taludex_page_expressoes.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/taludex_edicao.h"
#include "ui/taludex_estilo.h"

namespace taludex::ui {

using models::ExpressaoRapida;

// --- dialog ----------------------------------------------------------------

ExprDialog::ExprDialog(const ExpressaoRapida* expressao, QWidget* pai)
    : FormularioDialog(QStringLiteral("Expressão rápida"), 560, pai) {
    const ExpressaoRapida x = expressao ? *expressao : ExpressaoRapida{};
    const QStringList& categorias = edicao::CATEGORIAS_EXPRESSAO;
    // The first category is the fallback given to the combo box, so CATEGORIAS_EXPRESSAO must not
    // be empty: front() on an empty list is undefined.
    cb_categoria = lista_fixa(categorias, x.categoria, categorias.front());
    ed_texto = campo_texto(x.texto);
    ed_traducao = campo_texto(x.traducao_en);
    linha(QStringLiteral("Categoria"), cb_categoria);
    linha(QStringLiteral("Texto PT-BR"), ed_texto);
    linha(QStringLiteral("Tradução EN"), ed_traducao);
}

// Builds the record from the widgets alone. The category is taken as the combo box shows it, while
// both texts lose surrounding blanks; empty texts are not refused here.
ExpressaoRapida ExprDialog::para() const {
    ExpressaoRapida x;
    x.categoria = cb_categoria->currentText();
    x.texto = ed_texto->text().trimmed();
    x.traducao_en = ed_traducao->text().trimmed();
    return x;
}

// --- page --------------------------------------------------------------------

PaginaExpressoes::PaginaExpressoes(Janela& j) : Pagina(j) {
    auto e = esqueleto_pagina(
        janela, QStringLiteral("Edição / Expressões Rápidas"),
        QStringLiteral("Biblioteca de descrições, textos técnicos e tradução futura PT/EN"), this);

    auto* botoes = new QHBoxLayout;
    auto* b_add = _sbtn(QStringLiteral("＋ Nova expressão"));
    auto* b_edit = _sbtn(QStringLiteral("✎ Editar"));
    auto* b_rem = _dbtn(QStringLiteral("🗑 Remover"));
    for (QPushButton* b : {b_add, b_edit, b_rem}) botoes->addWidget(b);
    botoes->addStretch();
    e.lay->addLayout(botoes);

    QVBoxLayout* cl = nullptr;
    QFrame* card = card_registros(janela, cl);
    cl->addWidget(secao(QStringLiteral("Biblioteca técnica")));
    expr_table = tabela_registros(
        {QStringLiteral("Categoria"), QStringLiteral("Texto PT-BR"), QStringLiteral("Tradução EN")});
    cl->addWidget(expr_table, 1);
    e.lay->addWidget(card, 1);

    // Needs expr_table, so it comes after the card is built. The callbacks capture the page, which
    // owns the editor.
    editor_ = std::make_unique<EditorLista<ExpressaoRapida>>(janela, expr_table);
    editor_->lista = [this] { return _lst(); };
    // Same order as the three column titles above; a column added there needs its value here.
    editor_->celulas = [](const ExpressaoRapida& x) {
        return QStringList{x.categoria, x.texto, x.traducao_en};
    };
    // Gets the record being edited, or a null pointer for a blank form. The dialog lives on the
    // stack, so its values are read by para() before it goes out of scope; a refused dialog gives
    // nothing.
    editor_->dialogo = [this](const ExpressaoRapida* atual) -> std::optional<ExpressaoRapida> {
        ExprDialog dlg(atual, janela.widget());
        if (!janela.interacao().executar(dlg)) return std::nullopt;
        return dlg.para();
    };
    editor_->pergunta_remover = QStringLiteral("Remover expressão selecionada?");

    connect(b_add, &QPushButton::clicked, this, [this] { add(); });
    connect(b_edit, &QPushButton::clicked, this, [this] { edit(); });
    connect(b_rem, &QPushButton::clicked, this, [this] { delete_(); });
}

PaginaExpressoes::~PaginaExpressoes() = default;

// Points into the project itself, so changes made through it need no copying back. It is asked for
// again at each use rather than stored.
std::vector<ExpressaoRapida>* PaginaExpressoes::_lst() {
    return &janela.projeto().expressoes_rapidas;
}

void PaginaExpressoes::refresh() {
    editor_->redesenhar();
}

// The editor returns the row of the new record, or a negative number when none was added. The
// table is redrawn first, because the new row has to be there before it can be selected.
void PaginaExpressoes::add() {
    const int r = editor_->adicionar();
    if (r < 0) return;
    refresh();
    selecionar_linha(expr_table, r);
}

// Same steps as add(): a negative row leaves the table alone, otherwise the redraw comes before
// the edited row is selected again.
void PaginaExpressoes::edit() {
    const int r = editor_->editar();
    if (r < 0) return;
    refresh();
    selecionar_linha(expr_table, r);
}

// Redraws only when something was removed, and selects no row afterwards.
void PaginaExpressoes::delete_() {
    if (editor_->remover()) refresh();
}

}  // namespace taludex::ui
