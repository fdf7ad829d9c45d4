/*
 * Lets the user list, edit and rebuild the stop criteria of one borehole at a time. The page holds
 * no criteria of its own: _lst() points into the window's current borehole, and editor_ works on
 * that list through the callbacks set in the constructor. Adding and editing pass through
 * CriterioDialog, which turns a record into widgets and back, while analisar() replaces the list
 * directly. Each of these paths ends in _refresh_table(), which renews the conformity line, the
 * rows and the status colours together.
 */
#include "ui/taludex_page_criterios.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/taludex_config.h"
#include "geotech/taludex_criterios.h"
#include "ui/taludex_estilo.h"

namespace taludex::ui {

using models::CriterioParada;

// --- dialog ----------------------------------------------------------------

CriterioDialog::CriterioDialog(const CriterioParada* criterio, QWidget* pai)
    : FormularioDialog(QStringLiteral("Critério de parada"), 620, pai) {
    // Working on a copy lets the lines below fill the widgets the same way for a stored criterion
    // and for none; the caller's record is never written.
    const CriterioParada c = criterio ? *criterio : CriterioParada{};
    // A new criterion starts at the first type; a stored one shows its own,
    // even an empty one, so that OK never changes a type unseen.
    cb_tipo = lista_fixa(criterios::TIPOS_CRITERIO, c.tipo,
                         criterio ? QString() : criterios::TIPOS_CRITERIO.front());
    ed_profundidade = campo_texto(c.profundidade_m);
    // An empty reference shows as NBR 6484 for a new record and for a stored one alike, and that
    // text is what OK returns.
    ed_referencia =
        campo_texto(c.referencia_normativa.isEmpty() ? QStringLiteral("NBR 6484") : c.referencia_normativa);
    chk_atendido = new QCheckBox(QStringLiteral("Atendido"));
    chk_atendido->setChecked(c.atendido);
    txt_descricao = campo_texto_longo(c.descricao, 90);
    txt_justificativa = campo_texto_longo(c.justificativa, 90);

    linha(QStringLiteral("Tipo"), cb_tipo);
    linha(QStringLiteral("Profundidade"), ed_profundidade);
    linha(QStringLiteral("Referência"), ed_referencia);
    linha(QStringLiteral("Status"), chk_atendido);
    linha(QStringLiteral("Descrição técnica"), txt_descricao);
    linha(QStringLiteral("Justificativa/observação"), txt_justificativa);
}

// Starts from a default record, not from the one the dialog was opened with, so a field that has
// no widget comes back with its default value. A field added to the dialog must be read here as
// well.
CriterioParada CriterioDialog::para_criterio() const {
    CriterioParada c;
    c.tipo = cb_tipo->currentText().trimmed();
    c.profundidade_m = ed_profundidade->text().trimmed();
    c.referencia_normativa = ed_referencia->text().trimmed();
    c.atendido = chk_atendido->isChecked();
    c.descricao = txt_descricao->toPlainText().trimmed();
    c.justificativa = txt_justificativa->toPlainText().trimmed();
    return c;
}

// --- page --------------------------------------------------------------------

PaginaCriterios::PaginaCriterios(Janela& j) : Pagina(j) {
    auto e = esqueleto_pagina(janela, QStringLiteral("Critérios de Parada — NBR 6484"),
                              QStringLiteral("Checklist técnico e justificativas por furo"), this);

    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Furo:")));
    crit_cb_furo = seletor_furo();
    topo->addWidget(crit_cb_furo);
    topo->addStretch();
    auto* b_auto = _sbtn(QStringLiteral("⚙ Analisar automaticamente"));
    auto* b_add = _sbtn(QStringLiteral("＋ Adicionar critério"));
    auto* b_edit = _sbtn(QStringLiteral("✎ Editar"));
    auto* b_rem = _dbtn(QStringLiteral("🗑 Remover"));
    for (QPushButton* b : {b_auto, b_add, b_edit, b_rem}) topo->addWidget(b);
    e.lay->addLayout(topo);

    QVBoxLayout* cl = nullptr;
    QFrame* card = card_registros(janela, cl);
    crit_resumo = new QLabel;
    crit_resumo->setObjectName(QStringLiteral("PageSub"));
    crit_resumo->setWordWrap(true);
    cl->addWidget(crit_resumo);
    crit_table = tabela_registros({QStringLiteral("Status"), QStringLiteral("Tipo"), QStringLiteral("Prof."),
                                   QStringLiteral("Referência"), QStringLiteral("Descrição"),
                                   QStringLiteral("Justificativa")});
    cl->addWidget(crit_table, 1);
    e.lay->addWidget(card, 1);

    // The list is asked for through a callback because the pointer changes with the current
    // borehole and is null without one; a pointer taken once here would go on naming the old
    // borehole.
    editor_ = std::make_unique<EditorLista<CriterioParada>>(janela, crit_table);
    editor_->lista = [this] { return _lst(); };
    // The cells follow the order of the table's headers. Status must stay first, since
    // _refresh_table() colours column 0.
    editor_->celulas = [](const CriterioParada& c) {
        return QStringList{c.atendido ? QStringLiteral("Atendido") : QStringLiteral("Pendente"),
                           c.tipo,
                           c.profundidade_m,
                           c.referencia_normativa,
                           c.descricao,
                           c.justificativa};
    };
    // An unconfirmed dialog gives no record. After OK the record is read while the dialog, a local
    // object, still exists.
    editor_->dialogo = [this](const CriterioParada* atual) -> std::optional<CriterioParada> {
        CriterioDialog dlg(atual, janela.widget());
        if (!janela.interacao().executar(dlg)) return std::nullopt;
        return dlg.para_criterio();
    };
    editor_->pergunta_remover = QStringLiteral("Remover critério selecionado?");
    editor_->aviso_sem_lista = QStringLiteral("Selecione um furo antes de adicionar um critério.");

    // Connected after editor_ is set up, because a change of index runs _refresh_table(), which
    // uses editor_ without testing it.
    connect(crit_cb_furo, &QComboBox::currentIndexChanged, this, [this](int i) { _trocar_furo(i); });
    connect(b_auto, &QPushButton::clicked, this, [this] { analisar(); });
    connect(b_add, &QPushButton::clicked, this, [this] { add(); });
    connect(b_edit, &QPushButton::clicked, this, [this] { edit(); });
    connect(b_rem, &QPushButton::clicked, this, [this] { delete_(); });
}

PaginaCriterios::~PaginaCriterios() = default;

// The selector is reloaded before the table is drawn, so both follow the project as it is now. The
// test covers a call made before the table exists.
void PaginaCriterios::refresh() {
    if (!crit_table) return;
    recarregar_seletor_furo(crit_cb_furo, janela);
    _refresh_table();
}

// A combo box reports -1 when nothing is selected. With three boreholes only 0 to 2 change the
// current one; another index leaves it as it is, and the table is redrawn either way.
void PaginaCriterios::_trocar_furo(int idx) {
    if (idx >= 0 && idx < int(janela.projeto().furos.size())) janela.set_furo_atual(idx);
    _refresh_table();
}

// The pointer leads into the project's own borehole, so it should be fetched again after boreholes
// are added, removed or switched, not kept.
std::vector<CriterioParada>* PaginaCriterios::_lst() {
    models::Furo* f = janela.furo_atual();
    return f ? &f->criterios_parada : nullptr;
}

void PaginaCriterios::_refresh_table() {
    const models::Furo* f = janela.furo_atual();
    crit_resumo->setText(f ? criterios::resumo_conformidade(*f) : QStringLiteral("Nenhum furo selecionado."));
    // Redrawn before the colouring, which works on the items then in the table. Row r is read as
    // entry r of the list, so rows and criteria must keep the same order and number.
    editor_->redesenhar();
    // The status reads at a glance.
    for (int r = 0; r < crit_table->rowCount(); ++r)
        if (auto* it = crit_table->item(r, 0))
            it->setForeground(
                QColor((*_lst())[size_t(r)].atendido ? config::COLOR_OK : config::COLOR_DANGER));
}

void PaginaCriterios::analisar() {
    models::Furo* f = janela.furo_atual();
    if (!f) {
        janela._toast(QStringLiteral("Selecione um furo para analisar os critérios."), true);
        return;
    }
    // The analysis rebuilds the whole list: criteria typed by hand would be lost.
    if (!f->criterios_parada.empty() &&
        !janela.interacao().pergunta(janela.widget(), QStringLiteral("Analisar automaticamente"),
                                     QStringLiteral("Substituir os critérios existentes pela análise "
                                                    "automática? Os critérios atuais serão perdidos.")))
        return;
    // The list is replaced without going through editor_, so the redraw, the change notice and the
    // status text all follow here.
    f->criterios_parada = criterios::analise_automatica(*f);
    _refresh_table();
    janela.mudou(Mudanca::Edicao);
    janela._update_status(QStringLiteral("Critérios analisados automaticamente."));
}

// A negative result means nothing was added. Otherwise the row is selected after the redraw, so
// that the selection is made on the final rows.
void PaginaCriterios::add() {
    const int r = editor_->adicionar();
    if (r < 0) return;
    _refresh_table();
    selecionar_linha(crit_table, r);
}

void PaginaCriterios::edit() {
    const int r = editor_->editar();
    if (r < 0) return;
    _refresh_table();
    selecionar_linha(crit_table, r);
}

void PaginaCriterios::delete_() {
    if (editor_->remover()) _refresh_table();
}

}  // namespace taludex::ui
