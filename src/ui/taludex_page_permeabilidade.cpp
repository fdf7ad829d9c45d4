/*
 * Lets the user keep the permeability tests of one borehole at a time, through a table and a form
 * dialog. The combo sets the window's current borehole, and _lst() hands that borehole's own
 * vector to editor_, which adds, edits and removes in place. PermDialog copies a test into its
 * fields and para() builds a new one from them, so cancelling leaves the stored test as it was.
 * After a change the page redraws the table and then selects the row affected.
 */
#include "ui/taludex_page_permeabilidade.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/taludex_config.h"
#include "core/taludex_permeabilidade.h"
#include "ui/taludex_estilo.h"
#include "ui/taludex_expressoes_campo.h"

namespace taludex::ui {

using models::EnsaioPermeabilidade;

// --- dialog ----------------------------------------------------------------

PermDialog::PermDialog(const EnsaioPermeabilidade* ensaio, QWidget* pai)
    : FormularioDialog(QStringLiteral("Ensaio de permeabilidade"), 560, pai) {
    // A null ensaio means a new test, and the fields start from the defaults of
    // EnsaioPermeabilidade.
    const EnsaioPermeabilidade e = ensaio ? *ensaio : EnsaioPermeabilidade{};
    const QStringList& tipos = permeabilidade::TIPOS_ENSAIO;
    cb_tipo = lista_fixa(tipos, e.tipo, tipos.front());
    sp_profundidade = new CampoNumero(0, 9999, 2, e.profundidade_m);
    // Levels accept negative values, unlike depth, time and flow, whose ranges start at 0.
    sp_nivel_inicial = new CampoNumero(-9999, 9999, 3, e.nivel_inicial_m);
    sp_nivel_final = new CampoNumero(-9999, 9999, 3, e.nivel_final_m);
    sp_tempo = new CampoNumero(0, 999999, 2, e.tempo_min);
    sp_vazao = new CampoNumero(0, 999999, 4, e.vazao_l_min);
    ed_coeficiente = campo_texto(e.coeficiente_k);
    ed_observacao = campo_texto(e.observacao);
    oferecer_expressoes(ed_observacao);

    linha(QStringLiteral("Tipo"), cb_tipo);
    linha(QStringLiteral("Profundidade (m)"), sp_profundidade);
    linha(QStringLiteral("Nível inicial (m)"), sp_nivel_inicial);
    linha(QStringLiteral("Nível final (m)"), sp_nivel_final);
    linha(QStringLiteral("Tempo (min)"), sp_tempo);
    linha(QStringLiteral("Vazão (L/min)"), sp_vazao);
    linha(QStringLiteral("Coef. k"), ed_coeficiente);
    linha(QStringLiteral("Observação"), ed_observacao);
}

EnsaioPermeabilidade PermDialog::para() const {
    // Starts from an empty test, not from the one being edited: a field added to
    // EnsaioPermeabilidade must also be given a widget and copied here, or editing would reset it
    // to its default.
    EnsaioPermeabilidade e;
    e.tipo = cb_tipo->currentText();
    e.profundidade_m = sp_profundidade->value();
    e.nivel_inicial_m = sp_nivel_inicial->value();
    e.nivel_final_m = sp_nivel_final->value();
    e.tempo_min = sp_tempo->value();
    e.vazao_l_min = sp_vazao->value();
    // The coefficient is kept as text, not as a number, so it is stored as typed apart from the
    // outer spaces.
    e.coeficiente_k = ed_coeficiente->text().trimmed();
    e.observacao = ed_observacao->text().trimmed();
    return e;
}

// --- page --------------------------------------------------------------------

PaginaPermeabilidade::PaginaPermeabilidade(Janela& j) : Pagina(j) {
    auto e = esqueleto_pagina(janela, QStringLiteral("Permeabilidade"),
                              QStringLiteral("Ensaios vinculados ao furo, preparados para relatório próprio"),
                              this);

    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Furo:")));
    perm_cb_furo = seletor_furo();
    topo->addWidget(perm_cb_furo);
    topo->addStretch();
    auto* b_add = _sbtn(QStringLiteral("＋ Ensaio"));
    auto* b_edit = _sbtn(QStringLiteral("✎ Editar"));
    auto* b_rem = _dbtn(QStringLiteral("🗑 Remover"));
    for (QPushButton* b : {b_add, b_edit, b_rem}) topo->addWidget(b);
    e.lay->addLayout(topo);

    QVBoxLayout* cl = nullptr;
    QFrame* card = card_registros(janela, cl);
    cl->addWidget(secao(QStringLiteral("Ensaios cadastrados")));
    perm_table =
        tabela_registros({QStringLiteral("Tipo"), QStringLiteral("Prof."), QStringLiteral("N. inicial"),
                          QStringLiteral("N. final"), QStringLiteral("Tempo"), QStringLiteral("Vazão"),
                          QStringLiteral("k"), QStringLiteral("Obs.")});
    cl->addWidget(perm_table, 1);
    e.lay->addWidget(card, 1);

    editor_ = std::make_unique<EditorLista<EnsaioPermeabilidade>>(janela, perm_table);
    editor_->lista = [this] { return _lst(); };
    editor_->celulas = [](const EnsaioPermeabilidade& x) {
        using config::num_br;
        // The cells ask for two decimals, fewer than the form's three for levels and four for
        // flow; the stored value is not changed by this.
        return QStringList{x.tipo,
                           num_br(x.profundidade_m, 2),
                           num_br(x.nivel_inicial_m, 2),
                           num_br(x.nivel_final_m, 2),
                           num_br(x.tempo_min, 2),
                           num_br(x.vazao_l_min, 2),
                           x.coeficiente_k,
                           x.observacao};
    };
    // atual is the test to edit, or null for a new one. Returning nullopt on cancel tells the
    // editor there is nothing to store.
    editor_->dialogo = [this](const EnsaioPermeabilidade* atual) -> std::optional<EnsaioPermeabilidade> {
        PermDialog dlg(atual, janela.widget());
        if (!janela.interacao().executar(dlg)) return std::nullopt;
        return dlg.para();
    };
    editor_->pergunta_remover = QStringLiteral("Remover ensaio selecionado?");
    editor_->aviso_sem_lista = QStringLiteral("Selecione um furo antes de adicionar um ensaio.");

    connect(perm_cb_furo, &QComboBox::currentIndexChanged, this, [this](int i) { _trocar(i); });
    connect(b_add, &QPushButton::clicked, this, [this] { add(); });
    connect(b_edit, &QPushButton::clicked, this, [this] { edit(); });
    connect(b_rem, &QPushButton::clicked, this, [this] { delete_(); });
}

PaginaPermeabilidade::~PaginaPermeabilidade() = default;

void PaginaPermeabilidade::refresh() {
    // Without the table there is nothing to fill, and editor_, which _refresh uses, is created
    // after it.
    if (!perm_table) return;
    recarregar_seletor_furo(perm_cb_furo, janela);
    _refresh();
}

void PaginaPermeabilidade::_trocar(int idx) {
    // The combo gives -1 when it has no item, and no borehole is set then. The table is redrawn in
    // either case, so that it does not go on showing another borehole's tests.
    if (idx >= 0 && idx < int(janela.projeto().furos.size())) janela.set_furo_atual(idx);
    _refresh();
}

std::vector<EnsaioPermeabilidade>* PaginaPermeabilidade::_lst() {
    models::Furo* f = janela.furo_atual();
    // The pointer is into the current borehole itself, so it must be asked for again after a
    // switch. Null means no borehole is chosen, the case aviso_sem_lista is worded for.
    return f ? &f->ensaios_permeabilidade : nullptr;
}

void PaginaPermeabilidade::_refresh() {
    editor_->redesenhar();
}

void PaginaPermeabilidade::add() {
    const int r = editor_->adicionar();
    // A negative row means nothing was added, so the table and its selection stay as they are.
    if (r < 0) return;
    _refresh();
    selecionar_linha(perm_table, r);
}

void PaginaPermeabilidade::edit() {
    const int r = editor_->editar();
    if (r < 0) return;
    // The row is selected after the redraw, since rebuilding the rows could lose a selection made
    // before it.
    _refresh();
    selecionar_linha(perm_table, r);
}

void PaginaPermeabilidade::delete_() {
    // Redraws only when a test was really removed; declining the question leaves the table alone.
    if (editor_->remover()) _refresh();
}

}  // namespace taludex::ui
