/*
 * Edits the project's billing measurement: its heading fields, its priced items and its
 * calculation memory. Typing in a heading field writes straight into the project, while both
 * tables go through an EditorLista that fetches its list from the project each time. Items from
 * the dialog or the rule must pass _total_cabe before they are stored, and _itens_mudaram then
 * redraws and reports the new values. _refresh_medicao carries data the other way, from the
 * project to the widgets, and is also what first fills the tables.
 */
#include "ui/taludex_page_medicao.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "core/taludex_config.h"
#include "core/taludex_dinheiro.h"
#include "geotech/taludex_cobranca.h"
#include "ui/taludex_estilo.h"
#include "ui/taludex_interacao.h"
#include "ui/taludex_tabela.h"

namespace taludex::ui {

using models::DetalheMedicao;
using models::ItemMedicao;

namespace {

// Quantities and money read down their right edge.
void alinhar_numeros(QTableWidget* t, std::initializer_list<int> colunas) {
    // Alignment belongs to the cell items and not to the column, so this has to run again after
    // each redraw. Cells without an item are skipped.
    for (int r = 0; r < t->rowCount(); ++r)
        for (int c : colunas)
            if (auto* it = t->item(r, c)) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

}  // namespace

// Looked up through the window at each use, so the page does not hold on to the measurement of a
// project that has since been replaced.
models::Medicao& PaginaMedicao::med() {
    return janela.projeto().medicao;
}

PaginaMedicao::PaginaMedicao(Janela& j) : Pagina(j) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(28, 24, 28, 24);
    lay->addLayout(janela._ph(QStringLiteral("Medição"),
                              QStringLiteral("Composição e memória de cálculo para faturamento")));

    // Number, dates and remark of the statement, kept in the project as typed.
    QFrame* dados = janela._card();
    auto* grade = new QGridLayout(dados);
    grade->setContentsMargins(18, 12, 18, 12);
    grade->setHorizontalSpacing(10);
    ed_med_numero = campo_texto(med().numero);
    dt_med_data = new CampoData(med().data);
    dt_med_vencimento = new CampoData(med().data_vencimento);
    ed_med_observacao = campo_texto(med().observacao);
    auto rotulo = [](const char* t) { return new QLabel(QString::fromUtf8(t)); };
    grade->addWidget(rotulo("Número:"), 0, 0);
    grade->addWidget(ed_med_numero, 0, 1);
    grade->addWidget(rotulo("Data:"), 0, 2);
    grade->addWidget(dt_med_data, 0, 3);
    grade->addWidget(rotulo("Vencimento:"), 0, 4);
    grade->addWidget(dt_med_vencimento, 0, 5);
    grade->addWidget(rotulo("Observação:"), 1, 0);
    grade->addWidget(ed_med_observacao, 1, 1, 1, 5);
    // Only the columns holding fields take up spare width; the labels keep their own.
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(3, 1);
    grade->setColumnStretch(5, 1);
    lay->addWidget(dados);
    // Builds the slot for one text field of the measurement, chosen by a member pointer, so the
    // four fields share the same code. The inner function calls med() at the moment of typing and
    // so writes to the project open then.
    auto guardar = [this](QString models::Medicao::*campo) {
        return [this, campo](const QString& t) { med().*campo = t; };
    };
    // textEdited fires only for the user's typing, unlike textChanged, so the setText calls in
    // _refresh_medicao do not write back into the project. The dates are stored as typed, with no
    // check here.
    connect(ed_med_numero, &QLineEdit::textEdited, this, guardar(&models::Medicao::numero));
    connect(dt_med_data->edit, &QLineEdit::textEdited, this, guardar(&models::Medicao::data));
    connect(dt_med_vencimento->edit, &QLineEdit::textEdited, this,
            guardar(&models::Medicao::data_vencimento));
    connect(ed_med_observacao, &QLineEdit::textEdited, this, guardar(&models::Medicao::observacao));

    auto* abas = new QTabWidget;
    lay->addWidget(abas, 1);

    // Composition.
    auto* tab_itens = new QWidget;
    auto* li = new QVBoxLayout(tab_itens);
    li->setContentsMargins(16, 14, 16, 14);
    auto* bi = new QHBoxLayout;
    auto* b_add = _sbtn(QStringLiteral("＋ Item"));
    auto* b_edit = _sbtn(QStringLiteral("✎ Editar"));
    auto* b_del = _dbtn(QStringLiteral("🗑 Remover"));
    auto* b_regra = _sbtn(QStringLiteral("⚙ Regra por furo/adicional"));
    for (QPushButton* b : {b_add, b_edit, b_del, b_regra}) bi->addWidget(b);
    bi->addStretch();
    li->addLayout(bi);
    med_table =
        tabela_registros({QStringLiteral("Descrição"), QStringLiteral("Medido"), QStringLiteral("Unidade"),
                          QStringLiteral("Valor unit. (R$)"), QStringLiteral("Total (R$)")});
    li->addWidget(med_table, 1);
    // Stays empty until the first _refresh_medicao, since the constructor draws neither the total
    // nor the table rows.
    lbl_total = new QLabel;
    lbl_total->setObjectName(QStringLiteral("MetricValue"));
    li->addWidget(lbl_total, 0, Qt::AlignRight);
    abas->addTab(tab_itens, QStringLiteral("💰 Composição"));

    // Calculation memory.
    auto* tab_det = new QWidget;
    auto* ld = new QVBoxLayout(tab_det);
    ld->setContentsMargins(16, 14, 16, 14);
    auto* bd = new QHBoxLayout;
    auto* d_add = _sbtn(QStringLiteral("＋ Detalhe"));
    auto* d_edit = _sbtn(QStringLiteral("✎ Editar"));
    auto* d_del = _dbtn(QStringLiteral("🗑 Remover"));
    auto* d_auto = _sbtn(QStringLiteral("⚙ Preencher dos furos"));
    for (QPushButton* b : {d_add, d_edit, d_del, d_auto}) bd->addWidget(b);
    bd->addStretch();
    ld->addLayout(bd);
    det_table = tabela_registros({QStringLiteral("Sondagem"), QStringLiteral("Término"),
                                  QStringLiteral("Exec. (m)"), QStringLiteral("Medido (m)"),
                                  QStringLiteral("Coordenadas"), QStringLiteral("Observação")});
    ld->addWidget(det_table, 1);
    abas->addTab(tab_det, QStringLiteral("📋 Memória de Cálculo"));

    // Both lists on the shared editor. Removing asks nothing here: a line of
    // the statement is removed at once, as it always was.
    ed_itens = std::make_unique<EditorLista<ItemMedicao>>(janela, med_table);
    ed_itens->lista = [this] { return &med().itens; };
    ed_itens->celulas = [](const ItemMedicao& it) {
        // The total is formatted from centavos, whereas the quantity and the unit price are plain
        // numbers; hence the two different num_br functions. An item that gives no total is shown
        // with 0.
        return QStringList{it.descricao, config::num_br(it.medido), it.unidade,
                           config::num_br(it.valor_unitario), dinheiro::num_br(it.centavos().value_or(0))};
    };
    ed_itens->dialogo = [this](const ItemMedicao* atual) -> std::optional<ItemMedicao> {
        ItemMedicaoDialog dlg(atual, janela.widget(),
                              cobranca::linhas_da_regra(med().detalhes, janela.projeto().furos));
        if (!janela.interacao().executar(dlg)) return std::nullopt;
        ItemMedicao novo = dlg.para_item();
        // The measurement as it would be with this item.
        std::vector<ItemMedicao> itens = med().itens;
        // When `atual` points into the stored list this is an edit, and its offset tells which
        // entry of the copy to replace; otherwise the item is added at the end. With three items
        // and the second being edited, the offset is 1 and the total is tried over three items;
        // for a new one it is tried over four. Only the copy changes here.
        const auto& lista = med().itens;
        if (atual && atual >= lista.data() && atual < lista.data() + lista.size())
            itens[size_t(atual - lista.data())] = novo;
        else
            itens.push_back(novo);
        // A refusal looks like a cancelled dialog to the editor: nothing is stored, and the user
        // has already been told why.
        if (!_total_cabe(itens)) return std::nullopt;
        return novo;
    };
    ed_detalhes = std::make_unique<EditorLista<DetalheMedicao>>(janela, det_table);
    ed_detalhes->lista = [this] { return &med().detalhes; };
    ed_detalhes->celulas = [](const DetalheMedicao& d) {
        return QStringList{d.sondagem,    d.termino,   config::num_br(d.executado), config::num_br(d.medido),
                           d.coordenadas, d.observacao};
    };
    // Details are taken as the dialog gives them, without the total check that items go through.
    ed_detalhes->dialogo = [this](const DetalheMedicao* atual) -> std::optional<DetalheMedicao> {
        DetalheMedicaoDialog dlg(atual, janela.widget());
        if (!janela.interacao().executar(dlg)) return std::nullopt;
        return dlg.para_detalhe();
    };

    connect(b_add, &QPushButton::clicked, this, [this] { _add_item_med(); });
    connect(b_edit, &QPushButton::clicked, this, [this] { _edit_item_med(); });
    connect(b_del, &QPushButton::clicked, this, [this] { _del_item_med(); });
    connect(b_regra, &QPushButton::clicked, this, [this] { _gerar_itens_medicao_avancada(); });
    connect(d_add, &QPushButton::clicked, this, [this] { _add_det_med(); });
    connect(d_edit, &QPushButton::clicked, this, [this] { _edit_det_med(); });
    connect(d_del, &QPushButton::clicked, this, [this] { _del_det_med(); });
    connect(d_auto, &QPushButton::clicked, this, [this] { _auto_det_med(); });
}

void PaginaMedicao::_refresh_medicao() {
    if (!med_table) return;
    const auto& m = med();
    // Rewritten only when the project holds something else (another file
    // loaded), so the cursor of a field being typed in stays where it is.
    if (ed_med_numero->text() != m.numero) ed_med_numero->setText(m.numero);
    if (dt_med_data->texto() != m.data) dt_med_data->mostrar(m.data);
    if (dt_med_vencimento->texto() != m.data_vencimento) dt_med_vencimento->mostrar(m.data_vencimento);
    if (ed_med_observacao->text() != m.observacao) ed_med_observacao->setText(m.observacao);
    ed_itens->redesenhar();
    // Columns count from 0: quantity, unit price and total here, executed and measured metres for
    // the details below.
    alinhar_numeros(med_table, {1, 3, 4});
    // A total that cannot be given is shown as zero.
    lbl_total->setText(QStringLiteral("TOTAL: ") + dinheiro::money_br(m.total_centavos().value_or(0)));
    ed_detalhes->redesenhar();
    alinhar_numeros(det_table, {2, 3});
}

bool PaginaMedicao::_total_cabe(const std::vector<ItemMedicao>& itens) {
    // A throwaway measurement holds the candidate items, so the check uses the same sum that the
    // page displays while the project stays unchanged. It fails both when no total comes out and
    // when the total is too large.
    models::Medicao m;
    m.itens = itens;
    const auto total = m.total_centavos();
    if (total && dinheiro::cabe(*total)) return true;
    // Refused where it is typed: the document could not write such a total
    // out in words.
    janela._toast(dinheiro::mensagem_maximo() + QStringLiteral(" O item não foi incluído."), true);
    return false;
}

void PaginaMedicao::_itens_mudaram() {
    _refresh_medicao();
    // The dashboard shows the measurement total.
    janela.mudou(Mudanca::Valores);
}

// A negative row means nothing was added, and then neither the table nor the rest of the window is
// told of a change. Otherwise the redraw comes before the selection, so that the row number fits
// the new contents.
void PaginaMedicao::_add_item_med() {
    const int r = ed_itens->adicionar();
    if (r < 0) return;
    _itens_mudaram();
    selecionar_linha(med_table, r);
}

void PaginaMedicao::_edit_item_med() {
    const int r = ed_itens->editar();
    if (r < 0) return;
    _itens_mudaram();
    selecionar_linha(med_table, r);
}

void PaginaMedicao::_del_item_med() {
    if (ed_itens->remover()) _itens_mudaram();
}

// The details only need this page redrawn; the change of values reported for items is not sent
// from here.
void PaginaMedicao::_add_det_med() {
    const int r = ed_detalhes->adicionar();
    if (r < 0) return;
    _refresh_medicao();
    selecionar_linha(det_table, r);
}

void PaginaMedicao::_edit_det_med() {
    const int r = ed_detalhes->editar();
    if (r < 0) return;
    _refresh_medicao();
    selecionar_linha(det_table, r);
}

void PaginaMedicao::_del_det_med() {
    if (ed_detalhes->remover()) _refresh_medicao();
}

void PaginaMedicao::_auto_det_med() {
    // Replaces the whole memory, lines typed by hand included; it does not add to what is there.
    med().detalhes = detalhes_dos_furos(janela.projeto().furos);
    _refresh_medicao();
    janela.mudou(Mudanca::Edicao);
    janela._update_status(QStringLiteral("Memória de cálculo preenchida automaticamente."));
}

void PaginaMedicao::_gerar_itens_medicao_avancada() {
    RegraMedicaoDialog dlg(janela.widget());
    if (!janela.interacao().executar(dlg)) return;
    auto& m = med();
    // Lines already in the memory are kept and the rule works on them; the boreholes are read only
    // when it is empty. This comes before the rule is applied, as the rule needs the lines, and
    // the filled memory stays even if no item is accepted in the end.
    if (m.detalhes.empty()) m.detalhes = detalhes_dos_furos(janela.projeto().furos);
    const auto novos = itens_da_regra(dlg.valores(), m.detalhes);
    // Old and new items are tried together on a copy, so the generated ones go in all together or
    // not at all: with 4 items present and 3 generated, the total is checked over 7.
    std::vector<ItemMedicao> todos = m.itens;
    todos.insert(todos.end(), novos.begin(), novos.end());
    if (!novos.empty() && !_total_cabe(todos)) {
        // The items were refused, but the memory may have been filled above, so it is still shown
        // and reported as an edit.
        _refresh_medicao();
        janela.mudou(Mudanca::Edicao);
        return;
    }
    if (novos.empty()) {
        // The memory may just have been filled: show it before the notice.
        _refresh_medicao();
        janela.mudou(Mudanca::Edicao);
        janela._toast(QStringLiteral("Nenhum item gerado. Informe pelo menos um valor na regra."), true);
        return;
    }
    // Generated items are appended and earlier ones stay, so running the same rule twice gives its
    // items twice.
    m.itens.insert(m.itens.end(), novos.begin(), novos.end());
    _itens_mudaram();
    janela._update_status(QString::number(novos.size()) +
                          QStringLiteral(" item(ns) de medição avançada gerado(s)."));
}

}  // namespace taludex::ui
