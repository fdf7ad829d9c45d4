// The billing page: tables, dialogs, the fill from the boreholes and the
// pricing rule, driven through the scripted interaction service.
#include "ui/taludex_page_medicao.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QToolButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "janela_fake.h"
#include "registros_apoio.h"
#include "reports/taludex_medicao.h"
#include "support/test_support.h"

namespace {

using namespace taludex;
using namespace taludex::ui;
using models::DetalheMedicao;
using models::Furo;
using models::ItemMedicao;
using models::Projeto;
using taludex::test::JanelaFake;

// Builds a borehole with a fixed end date and coordinates; number, depth and remark vary. The fill
// test reads "10/03/2026" and "E 1 N 2" back from the calculation memory, so changing these
// constants here breaks expectations there.
Furo furo(const char* numero, double limite, const QString& obs = {}) {
    Furo f;
    f.numero = numero;
    f.limite_sondagem = limite;
    f.data_termino = QStringLiteral("10/03/2026");
    f.coordenadas = QStringLiteral("E 1 N 2");
    f.observacao = obs;
    return f;
}

// The billing type and the per-borehole values are not set here, so they keep the model's
// defaults; a test that needs "furo_mais_metro" sets those fields on the returned item itself. The
// unit goes through fromUtf8, so a literal such as "m²" arrives intact.
ItemMedicao item(const char* desc, double medido, double valor, const char* unidade = "m") {
    ItemMedicao it;
    it.descricao = desc;
    it.medido = medido;
    it.valor_unitario = valor;
    it.unidade = QString::fromUtf8(unidade);
    return it;
}

// Fills a dialog of type D and accepts (or cancels) it.
template <class D>
std::function<bool(QDialog&)> preencher(std::function<void(D&)> f, bool aceitar = true) {
    // Both captures are copies because the closure outlives this call: it waits in the script
    // queue and runs when the page opens its dialog. The value it returns stands for the user's
    // choice, true for OK and false for Cancel.
    return [f, aceitar](QDialog& d) {
        // The pointer form of the cast gives null when the page opened some other dialog. The test
        // is then marked as failed and the dialog is answered as cancelled, instead of f running
        // on the wrong type.
        auto* dd = dynamic_cast<D*>(&d);
        EXPECT_NE(dd, nullptr) << "diálogo inesperado";
        if (!dd) return false;
        f(*dd);
        return aceitar;
    };
}

// Fixture for tests that need the whole page. A test prepares a Projeto, calls abrir, queues
// answers in j->roteiro.dialogos, calls a page action and then checks the model through med(), the
// widgets through pg, and the messages and counters through j. Nothing here works before abrir,
// since both pointers start out null.
class Medicao : public ::testing::Test {
protected:
    // The project is moved into the window, so a test must look at med() or j->proj afterwards and
    // not at its own local. The refresh comes last because it draws the page from the project,
    // which must already be in place along with the mounted page.
    void abrir(Projeto p = {}) {
        j = std::make_unique<JanelaFake>(std::move(p));
        pg = &j->montar<PaginaMedicao>(Pag::Medicao);
        pg->refresh_geral();
    }
    // Gives a reference to the live project data, so it shows what the page has just written. The
    // return type is qualified because the fixture itself is also called Medicao. A test that
    // wants the state before an action has to take a copy.
    models::Medicao& med() { return j->proj.medicao; }
    // QTableWidget::item returns null for a cell that was never filled. Such a cell reads as an
    // empty string here, so a comparison fails with a message instead of crashing, but a missing
    // cell and an empty one look the same.
    QString celula(QTableWidget* t, int r, int c) {
        return t->item(r, c) ? t->item(r, c)->text() : QString();
    }
    // Keeps just the texts, for tests that check whether anything was said. The flag that marks a
    // message as an error is read from j->roteiro.avisos directly.
    std::vector<QString> avisos() {
        std::vector<QString> v;
        for (const auto& a : j->roteiro.avisos) v.push_back(a.texto);
        return v;
    }

    std::unique_ptr<JanelaFake> j;
    // Plain pointer to the page that montar returned by reference; it is set in abrir and must not
    // be deleted by a test.
    PaginaMedicao* pg = nullptr;
};

TEST_F(Medicao, RedesenhaTabelasETotal) {
    Projeto p;
    // 1234.5 × 1 + 1 × 0.25 = 1234.75. The figures are large enough to need the thousands dot and
    // have cents that need the decimal comma, so both separators of the Brazilian format appear in
    // the cells and in the total.
    p.medicao.itens = {item("Sondagem", 1234.5, 1), item("Taxa", 1, 0.25)};
    DetalheMedicao d;
    d.sondagem = "SP-001";
    d.executado = 1234.5;
    d.medido = 12;
    p.medicao.detalhes = {d};
    abrir(std::move(p));

    ASSERT_EQ(pg->med_table->rowCount(), 2);
    EXPECT_EQ(celula(pg->med_table, 0, 0), "Sondagem");
    EXPECT_EQ(celula(pg->med_table, 0, 1), "1.234,50");
    EXPECT_EQ(celula(pg->med_table, 0, 2), "m");
    EXPECT_EQ(celula(pg->med_table, 0, 3), "1,00");
    EXPECT_EQ(celula(pg->med_table, 1, 4), "0,25");
    EXPECT_EQ(pg->lbl_total->text(), "TOTAL: R$ 1.234,75");
    ASSERT_EQ(pg->det_table->rowCount(), 1);
    EXPECT_EQ(celula(pg->det_table, 0, 2), "1.234,50");
    EXPECT_EQ(celula(pg->det_table, 0, 3), "12,00");
    // With no edit triggers a cell cannot be typed over in place, which leaves the dialogs as the
    // user's way to change a line.
    EXPECT_EQ(pg->med_table->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(pg->med_table->verticalHeader()->isVisible());
    EXPECT_TRUE(pg->det_table->alternatingRowColors());
}

TEST_F(Medicao, NovoItemPeloDialogoAtualizaPainel) {
    abrir();
    // The answer has to be queued before the action is called, because the action opens the dialog
    // and needs the reply before it can go on. The expectations inside the closure see the dialog
    // as it opens, before anything is entered.
    j->roteiro.dialogos.push_back(preencher<ItemMedicaoDialog>([](ItemMedicaoDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Item de Medição"));
        EXPECT_EQ(d.cb_unidade->currentText(), "m");
        EXPECT_EQ(d.tipo(), "metro");
        EXPECT_EQ(d.cb_tipo->currentText(), "Metro");
        d.ed_descricao->setText("Mobilização");
        // The type box is not editable, so setCurrentText selects the entry with exactly this
        // label; a label missing from the list would leave the selection as it was. The model
        // stores the key "taxa_fixa" and not the label shown.
        d.cb_tipo->setCurrentText("Taxa fixa");
        d.sp_medido->setValue(1);
        d.cb_unidade->setCurrentText("equipe");
        d.sp_valor->setValue(2500);
    }));
    pg->_add_item_med();
    ASSERT_EQ(med().itens.size(), 1u);
    EXPECT_EQ(med().itens[0].descricao, QStringLiteral("Mobilização"));
    EXPECT_EQ(med().itens[0].tipo_cobranca, "taxa_fixa");
    EXPECT_EQ(med().itens[0].unidade, "equipe");
    // One unit at 2500. The item's own total and the page's label are checked separately, since
    // the label also depends on the redraw that follows the dialog.
    EXPECT_DOUBLE_EQ(med().itens[0].total(), 2500);
    EXPECT_EQ(pg->lbl_total->text(), "TOTAL: R$ 2.500,00");
    // A counter of how often the page asked for a dashboard redraw: one for the accepted dialog,
    // and still one after the cancelled dialog below.
    EXPECT_EQ(j->refresh_dashboard, 1);

    // Cancel changes nothing.
    j->roteiro.dialogos.push_back(
        preencher<ItemMedicaoDialog>([](ItemMedicaoDialog& d) { d.ed_descricao->setText("x"); }, false));
    pg->_add_item_med();
    EXPECT_EQ(med().itens.size(), 1u);
    EXPECT_EQ(j->refresh_dashboard, 1);
}

// An item "Furo + metro" is worked from the work's boreholes when the dialog
// shows it, and stored as quantity 1 × the total, so that every reader of the
// file multiplies the same figures; its own values and unit stay as typed.
TEST_F(Medicao, EditarMantemUnidadeDigitadaETodosOsCampos) {
    Projeto p;
    p.furos = {furo("001", 20.1), furo("002", 8.0), furo("003", 12.5)};
    // Quantity 3 and value 10 are deliberately out of step with the rule, so the test can tell a
    // worked result, 1 × 3771, from the stored one. The unit "m²" is not among the entries offered
    // by the unit box and must survive opening and accepting the dialog.
    ItemMedicao it = item("Área", 3, 10, "m²");
    it.tipo_cobranca = "furo_mais_metro";
    it.valor_por_furo = 900;
    it.prof_base_furo = 10;
    it.valor_adicional_metro = 85;
    p.medicao.itens = {item("A", 1, 1), it};
    abrir(std::move(p));
    // Editing acts on the table's current row, so it is set first. Row 1 is used, with another
    // item above it, so that an edit landing on the wrong index would show.
    pg->med_table->setCurrentCell(1, 0);

    j->roteiro.dialogos.push_back(preencher<ItemMedicaoDialog>([](ItemMedicaoDialog& d) {
        EXPECT_EQ(d.cb_unidade->currentText(), QStringLiteral("m²"));
        EXPECT_EQ(d.tipo(), "furo_mais_metro");
        EXPECT_EQ(d.cb_tipo->currentText(), "Furo + metro");
        EXPECT_DOUBLE_EQ(d.sp_valor_furo->value(), 900);
        // 3 × 900 + (10,1 + 0 + 2,5) × 85, shown as it stands.
        EXPECT_DOUBLE_EQ(d.sp_medido->value(), 1);
        EXPECT_DOUBLE_EQ(d.sp_valor->value(), 3771);
        EXPECT_TRUE(d.sp_valor->isReadOnly());
        EXPECT_EQ(d.lbl_calculo->text(),
                  QStringLiteral("3 furos × R$ 900,00 + 12,60 m × R$ 85,00 = R$ 3.771,00"));
    }));
    pg->_edit_item_med();
    ASSERT_EQ(med().itens.size(), 2u);
    // The whole item is compared, not a few fields: apart from quantity and unit value, which the
    // rule works out, whatever the item held before must come back from the dialog unchanged.
    ItemMedicao esperado = it;
    esperado.medido = 1;
    esperado.valor_unitario = 3771;
    EXPECT_EQ(med().itens[1], esperado);
    EXPECT_EQ(celula(pg->med_table, 1, 2), QStringLiteral("m²"));
    EXPECT_EQ(celula(pg->med_table, 1, 4), QStringLiteral("3.771,00"));
    // 3771 for the edited item plus 1 for item A, which the edit leaves alone.
    EXPECT_EQ(pg->lbl_total->text(), "TOTAL: R$ 3.772,00");
    EXPECT_EQ(j->refresh_dashboard, 1);
}

// The total follows the values as they are typed; another type gives the
// quantity and the value back to the user.
TEST_F(Medicao, FuroMaisMetroRecalculadoAoDigitar) {
    Projeto p;
    // The project's boreholes and the memory disagree on purpose. Above a base of 10 m the memory
    // gives 5 + 0 + 1.5 = 6.5 m over three lines, while the boreholes would give 10.1 m over two,
    // so a total taken from the wrong source cannot match.
    p.furos = {furo("001", 20.1), furo("002", 8.0)};
    // The memory, when there is one, is what the rule reads.
    p.medicao.detalhes = cobranca::detalhes_dos_furos({furo("001", 15), furo("002", 9), furo("003", 11.5)});
    abrir(std::move(p));
    // The dialog is built directly, without the page or the script, so its values can be changed
    // and read back many times. It gets the lines the rule works on at construction.
    ItemMedicaoDialog d(nullptr, nullptr, cobranca::linhas_da_regra(med().detalhes, j->projeto().furos));
    d.escolher_tipo("furo_mais_metro");
    // Base 0 bills the full 35.5 m as additional metres; base 20 lies below the deepest line of 15
    // m, so just 3 × 500 = 1500 remains; all zeros must give zero and not keep an earlier total.
    const struct {
        double por_furo, base, adicional, total;
    } casos[] = {
        {900, 10, 85, 3 * 900 + 6.5 * 85},
        {1000, 0, 10, 3 * 1000 + 35.5 * 10},
        {0, 10, 85, 6.5 * 85},
        {500, 20, 85, 1500},
        {0, 0, 0, 0},
    };
    // The same dialog serves all the cases, so each one also checks that the total follows from
    // the values now in the boxes, with nothing left over from the case before. The three inputs
    // are printed when a total is wrong.
    for (const auto& c : casos) {
        d.sp_valor_furo->setValue(c.por_furo);
        d.sp_prof_base->setValue(c.base);
        d.sp_adicional->setValue(c.adicional);
        EXPECT_DOUBLE_EQ(d.para_item().total(), c.total) << c.por_furo << " " << c.base << " " << c.adicional;
        EXPECT_DOUBLE_EQ(d.para_item().medido, 1);
    }
    // Leaving the mixed type must unlock quantity and value, otherwise the figures of the last
    // rule would stay frozen in the item. What is typed then counts as it stands: 12 × 85 = 1020.
    d.escolher_tipo("metro");
    EXPECT_FALSE(d.sp_valor->isReadOnly());
    EXPECT_FALSE(d.sp_medido->isReadOnly());
    d.sp_medido->setValue(12);
    d.sp_valor->setValue(85);
    EXPECT_DOUBLE_EQ(d.para_item().total(), 1020);
}

// No item takes the total past the largest amount written in words: refused
// where it is typed, with the reason, and nothing changes.
TEST_F(Medicao, ItemQuePassariaDoMaiorTotalRecusado) {
    Projeto p;
    // Each item is worth 999999 × 9999999 = 9,999,989,000,001, so a hundred of them reach
    // 999,998,900,000,100. About 1.1 billion is left below the limit: too little for one more of
    // the same, plenty for the item of 10 reais added at the end.
    for (int i = 0; i < 100; ++i) p.medicao.itens.push_back(item("grande", 999999, 9999999));
    abrir(std::move(p));
    // A copy, because med() refers to the list the page may change. Comparing the complete lists
    // afterwards shows that the refused item was neither added nor written over another one.
    const auto antes = med().itens;
    j->roteiro.dialogos.push_back(preencher<ItemMedicaoDialog>([](ItemMedicaoDialog& d) {
        d.sp_medido->setValue(999999);
        d.sp_valor->setValue(9999999);
    }));
    pg->_add_item_med();
    EXPECT_EQ(med().itens, antes);
    ASSERT_FALSE(j->roteiro.avisos.empty());
    EXPECT_TRUE(j->roteiro.avisos.back().texto.contains(QStringLiteral("R$ 999.999.999.999.999,99")));
    EXPECT_TRUE(j->roteiro.avisos.back().erro);

    // A small item still fits.
    j->roteiro.dialogos.push_back(preencher<ItemMedicaoDialog>([](ItemMedicaoDialog& d) {
        d.sp_medido->setValue(1);
        d.sp_valor->setValue(10);
    }));
    pg->_add_item_med();
    EXPECT_EQ(med().itens.size(), antes.size() + 1);
}

// Two things are tied to the billing type here: which rows of the form can be seen, and the height
// of the dialog, which must follow those rows in both directions.
TEST_F(Medicao, TipoMostraLinhasExtrasSoParaFuroMaisMetro) {
    ItemMedicaoDialog d;
    d.show();
    for (const QString& tipo : TIPOS_COBRANCA) {
        d.escolher_tipo(tipo);
        const bool extra = tipo == "furo_mais_metro";
        // The casts give the braced list a single element type, since spin boxes and a label have
        // no common type that could be deduced. isVisibleTo asks about visibility relative to the
        // dialog, so the answer does not depend on the window being on screen yet.
        for (QWidget* w : {static_cast<QWidget*>(d.sp_valor_furo), static_cast<QWidget*>(d.sp_prof_base),
                           static_cast<QWidget*>(d.sp_adicional), static_cast<QWidget*>(d.lbl_nota)})
            EXPECT_EQ(w->isVisibleTo(&d), extra) << tipo.toStdString();
        EXPECT_TRUE(d.sp_valor->isVisibleTo(&d));
    }
    // The dialog grows for the extra rows and shrinks back when they hide.
    ItemMedicaoDialog alto;
    alto.show();
    // The height is meaningful once the window is really shown and laid out, so the test waits for
    // that before it stores the small height as its reference.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&alto));
    const int baixo = alto.height();
    alto.escolher_tipo("furo_mais_metro");
    EXPECT_GT(alto.height(), baixo);
    EXPECT_GE(alto.height(), alto.sizeHint().height());
    alto.escolher_tipo("taxa_fixa");
    // Exact equality: switching back must return to the starting height, or the dialog would stay
    // taller than its rows need after the user has tried the mixed type.
    EXPECT_EQ(alto.height(), baixo);
    EXPECT_EQ(alto.cb_tipo->currentText(), "Taxa fixa");
    EXPECT_EQ(alto.para_item().tipo_cobranca, "taxa_fixa");

    // Hidden on opening for the default type.
    ItemMedicaoDialog novo;
    novo.show();
    EXPECT_FALSE(novo.sp_valor_furo->isVisibleTo(&novo));
    EXPECT_EQ(novo.cb_tipo->count(), 4);
    EXPECT_EQ(novo.cb_unidade->count(), 7);
    EXPECT_DOUBLE_EQ(novo.sp_medido->maximum(), 999999);
    EXPECT_DOUBLE_EQ(novo.sp_valor->maximum(), 9999999);
    EXPECT_DOUBLE_EQ(novo.sp_prof_base->maximum(), 9999);
}

// Edit and remove must tolerate two kinds of bad row: none selected, where the current row is -1,
// and a row that exists in the table but no longer in the list.
TEST_F(Medicao, EditarERemoverSemLinhaValidaNadaFazem) {
    Projeto p;
    p.medicao.itens = {item("A", 1, 1)};
    p.medicao.detalhes = {DetalheMedicao{}};
    abrir(std::move(p));
    // Setting cell (-1, -1) clears the current cell, which makes currentRow return -1.
    pg->med_table->setCurrentCell(-1, -1);
    pg->det_table->setCurrentCell(-1, -1);
    // A trap left in the queue: if any of the four calls opened a dialog, this closure would fail
    // the test. The queue still holding one entry afterwards confirms that it was never taken.
    j->roteiro.dialogos.push_back([](QDialog&) {
        ADD_FAILURE() << "nenhum diálogo deveria abrir";
        return true;
    });
    pg->_edit_item_med();
    pg->_del_item_med();
    pg->_edit_det_med();
    pg->_del_det_med();
    EXPECT_EQ(med().itens.size(), 1u);
    EXPECT_EQ(med().detalhes.size(), 1u);
    EXPECT_EQ(j->roteiro.dialogos.size(), 1u);
    EXPECT_TRUE(j->roteiro.avisos.empty());
    EXPECT_EQ(j->refresh_dashboard, 0);

    // A stale row (the table not yet redrawn after the list shrank).
    pg->med_table->setRowCount(3);
    // Row 2 is valid for the table, which now has three rows, but not for a list with one item.
    // The index therefore has to be checked against the list; a check for a negative row alone
    // would let the removal run past its end.
    pg->med_table->setCurrentCell(2, 0);
    pg->_del_item_med();
    EXPECT_EQ(med().itens.size(), 1u);
}

TEST_F(Medicao, RemoverItemSemPerguntar) {
    Projeto p;
    p.medicao.itens = {item("A", 1, 1), item("B", 2, 2), item("C", 3, 3)};
    abrir(std::move(p));
    // The middle item is removed, so C must move up to index 1 and the total becomes 1 × 1 + 3 × 3
    // = 10. Removing the first or the last by mistake would give another total.
    pg->med_table->setCurrentCell(1, 0);
    pg->_del_item_med();
    ASSERT_EQ(med().itens.size(), 2u);
    EXPECT_EQ(med().itens[1].descricao, "C");
    EXPECT_TRUE(j->roteiro.perguntas.empty());
    EXPECT_EQ(pg->lbl_total->text(), "TOTAL: R$ 10,00");
    EXPECT_EQ(j->refresh_dashboard, 1);
}

// Takes one line of the calculation memory through its life, from adding to editing to removing.
// The dashboard is not told about the added line, unlike with items, whose totals it may need.
TEST_F(Medicao, DetalhesAdicionarEditarRemover) {
    abrir();
    j->roteiro.dialogos.push_back(preencher<DetalheMedicaoDialog>([](DetalheMedicaoDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Detalhe de Medição — Memória de Cálculo"));
        d.ed_sondagem->setText("SP-009");
        d.ed_termino->setText("01/02/2026");
        d.sp_executado->setValue(15.45);
        d.sp_medido->setValue(15);
        d.ed_coordenadas->setText("E 10 N 20");
        d.ed_observacao->setText("ok");
    }));
    pg->_add_det_med();
    ASSERT_EQ(med().detalhes.size(), 1u);
    EXPECT_EQ(med().detalhes[0].sondagem, "SP-009");
    EXPECT_DOUBLE_EQ(med().detalhes[0].executado, 15.45);
    EXPECT_EQ(celula(pg->det_table, 0, 2), "15,45");
    // Details do not touch the dashboard.
    EXPECT_EQ(j->refresh_dashboard, 0);

    pg->det_table->setCurrentCell(0, 0);
    j->roteiro.dialogos.push_back(preencher<DetalheMedicaoDialog>([](DetalheMedicaoDialog& d) {
        EXPECT_EQ(d.ed_sondagem->text(), "SP-009");
        // Just one field is changed; the remark checked below shows that the dialog was loaded
        // from the existing line and hands the other values back.
        d.sp_medido->setValue(14);
    }));
    pg->_edit_det_med();
    EXPECT_DOUBLE_EQ(med().detalhes[0].medido, 14);
    EXPECT_EQ(med().detalhes[0].observacao, "ok");

    pg->det_table->setCurrentCell(0, 0);
    pg->_del_det_med();
    EXPECT_TRUE(med().detalhes.empty());
    EXPECT_EQ(pg->det_table->rowCount(), 0);
}

TEST_F(Medicao, PreencherDosFurosSubstituiECortaObservacao) {
    Projeto p;
    // The first remark is longer than the 80 characters the memory keeps, and the second number is
    // written without leading zeros: "001" and "2" must come out as "SP-001" and "SP-002".
    p.furos = {furo("001", 20.1, QString(100, 'o')), furo("2", 8.0)};
    // Three old lines against two boreholes: a result of two lines shows that the fill replaces
    // the memory, where appending would leave five and overwriting in place would leave three.
    p.medicao.detalhes = {DetalheMedicao{}, DetalheMedicao{}, DetalheMedicao{}};
    abrir(std::move(p));
    pg->_auto_det_med();
    ASSERT_EQ(med().detalhes.size(), 2u);
    const auto& d = med().detalhes[0];
    EXPECT_EQ(d.sondagem, "SP-001");
    EXPECT_EQ(d.termino, "10/03/2026");
    EXPECT_DOUBLE_EQ(d.executado, 20.1);
    EXPECT_DOUBLE_EQ(d.medido, 20.1);
    EXPECT_EQ(d.coordenadas, "E 1 N 2");
    EXPECT_EQ(d.observacao, QString(80, 'o'));
    EXPECT_EQ(med().detalhes[1].sondagem, "SP-002");
    EXPECT_EQ(med().detalhes[1].observacao, "");
    EXPECT_EQ(pg->det_table->rowCount(), 2);
    // Said on the status line: no box to close.
    EXPECT_TRUE(avisos().empty());
    EXPECT_EQ(j->status.back(), QStringLiteral("Memória de cálculo preenchida automaticamente."));
    // Copies: a later change to a borehole does not reach the memory.
    j->proj.furos[0].observacao = "nova";
    EXPECT_EQ(med().detalhes[0].observacao, QString(80, 'o'));
}

// Scripts the rule dialog: the seven values of r go into the spin boxes, then it is accepted or
// cancelled. The values really pass through the widgets, so they are subject to the boxes' two
// decimals and maximum values. The rule is captured by copy, as the closure runs after this
// function has returned.
std::function<bool(QDialog&)> regra(RegraMedicao r, bool aceitar = true) {
    return preencher<RegraMedicaoDialog>(
        [r](RegraMedicaoDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Regra avançada de medição"));
            d.valor_furo->setValue(r.valor_furo);
            d.prof_base->setValue(r.prof_base);
            d.valor_add->setValue(r.valor_add);
            d.taxa_agua->setValue(r.taxa_agua);
            d.avanco_cone_qtd->setValue(r.avanco_cone_qtd);
            d.avanco_cone_vu->setValue(r.avanco_cone_vu);
            d.mob->setValue(r.mob);
        },
        aceitar);
}

TEST_F(Medicao, RegraExemploTresFurosBaseDez) {
    Projeto p;
    p.furos = {furo("001", 20.1), furo("002", 8.0), furo("003", 12.5)};
    // An item already in the list must stay first and keep its 5 reais in the total: generated
    // items are appended and do not replace what the user entered.
    p.medicao.itens = {item("Existente", 1, 5)};
    abrir(std::move(p));
    RegraMedicao r;
    r.valor_furo = 900;
    r.prof_base = 10;
    r.valor_add = 85;
    j->roteiro.dialogos.push_back(regra(r));
    pg->_gerar_itens_medicao_avancada();

    // The empty memory was filled from the boreholes and kept.
    EXPECT_EQ(med().detalhes.size(), 3u);
    ASSERT_EQ(med().itens.size(), 3u);
    EXPECT_EQ(med().itens[0].descricao, "Existente");
    // The depths are 20.1, 8 and 12.5 m with a base of 10. All three boreholes pay the fixed
    // price, 3 × 900 = 2700, including the one that stops short of the base. The metres above it
    // are 10.1 + 0 + 2.5 = 12.6, or 1071 at 85 each; with the existing 5 that makes 3776.
    const auto& porfuro = med().itens[1];
    EXPECT_EQ(porfuro.descricao, QStringLiteral("Sondagem por furo até 10,00 m"));
    EXPECT_DOUBLE_EQ(porfuro.medido, 3);
    EXPECT_EQ(porfuro.unidade, "furo");
    EXPECT_EQ(porfuro.tipo_cobranca, "furo");
    EXPECT_DOUBLE_EQ(porfuro.total(), 2700);
    const auto& adicional = med().itens[2];
    EXPECT_EQ(adicional.descricao, QStringLiteral("Metragem adicional acima de 10,00 m"));
    // The quantity is a sum of differences between doubles, so it is compared with a tolerance and
    // not for equality.
    EXPECT_NEAR(adicional.medido, 12.6, 1e-9);
    EXPECT_EQ(adicional.unidade, "m");
    EXPECT_EQ(adicional.tipo_cobranca, "metro");
    EXPECT_NEAR(adicional.total(), 1071, 1e-6);
    // The rule spreads the charge over two plain items. The fields that belong to the mixed type
    // stay zero, so the charge per borehole is not carried a second time in the metre item.
    EXPECT_DOUBLE_EQ(adicional.valor_por_furo, 0);
    EXPECT_EQ(pg->lbl_total->text(), "TOTAL: R$ 3.776,00");
    EXPECT_EQ(j->refresh_dashboard, 1);
    EXPECT_TRUE(avisos().empty());
    EXPECT_EQ(j->status.back(), QStringLiteral("2 item(ns) de medição avançada gerado(s)."));

    // Running it again appends the same items once more.
    j->roteiro.dialogos.push_back(regra(r));
    pg->_gerar_itens_medicao_avancada();
    EXPECT_EQ(med().itens.size(), 5u);
    EXPECT_EQ(med().itens[3], med().itens[1]);
}

TEST_F(Medicao, RegraUsaAMemoriaQuandoHaLinhas) {
    Projeto p;
    p.furos = {furo("001", 30)};
    // Two lines of 12 m stand against one borehole of 30 m. From the memory come 2 boreholes and 2
    // + 2 = 4 additional metres; from the borehole it would be 1 and 20. The memory, once it has
    // lines, is neither refilled nor extended.
    DetalheMedicao d;
    d.medido = 12;
    p.medicao.detalhes = {d, d};
    abrir(std::move(p));
    RegraMedicao r;
    r.valor_furo = 100;
    r.prof_base = 10;
    r.valor_add = 1;
    j->roteiro.dialogos.push_back(regra(r));
    pg->_gerar_itens_medicao_avancada();
    ASSERT_EQ(med().itens.size(), 2u);
    EXPECT_DOUBLE_EQ(med().itens[0].medido, 2);
    EXPECT_DOUBLE_EQ(med().itens[1].medido, 4);
    EXPECT_EQ(med().detalhes.size(), 2u);
}

TEST_F(Medicao, RegraSemValoresAvisaErroEGuardaMemoria) {
    Projeto p;
    p.furos = {furo("001", 20.1)};
    abrir(std::move(p));
    // An empty rule has all its values at zero, so no item comes out of it. The memory is filled
    // before that is known and stays filled, which is why one detail line remains although the
    // action ends in an error message and the dashboard is not redrawn.
    j->roteiro.dialogos.push_back(regra({}));
    pg->_gerar_itens_medicao_avancada();
    EXPECT_TRUE(med().itens.empty());
    EXPECT_EQ(med().detalhes.size(), 1u);
    EXPECT_EQ(pg->det_table->rowCount(), 1);
    ASSERT_EQ(j->roteiro.avisos.size(), 1u);
    EXPECT_EQ(j->roteiro.avisos[0].texto,
              QStringLiteral("Nenhum item gerado. Informe pelo menos um valor na regra."));
    EXPECT_TRUE(j->roteiro.avisos[0].erro);
    EXPECT_EQ(j->refresh_dashboard, 0);
}

TEST_F(Medicao, RegraCanceladaNaoMudaNada) {
    Projeto p;
    p.furos = {furo("001", 20.1)};
    abrir(std::move(p));
    RegraMedicao r;
    r.taxa_agua = 50;
    // On cancel the memory stays empty too, so the fill from the boreholes must happen after the
    // dialog is accepted and not before it opens.
    j->roteiro.dialogos.push_back(regra(r, false));
    pg->_gerar_itens_medicao_avancada();
    EXPECT_TRUE(med().itens.empty());
    EXPECT_TRUE(med().detalhes.empty());
    EXPECT_TRUE(j->roteiro.avisos.empty());
}

// The rule on its own: conditions, order and quantities.
TEST(ItensDaRegra, CondicoesEOrdem) {
    // Makes memory lines that carry just a billed length, the one value of a line that varies in
    // these cases; the other fields keep their defaults.
    auto det = [](std::vector<double> medidos) {
        std::vector<DetalheMedicao> v;
        for (double m : medidos) {
            DetalheMedicao d;
            d.medido = m;
            v.push_back(d);
        }
        return v;
    };
    // The rule is written by position: borehole price, base depth, price per extra metre, water
    // fee, cone quantity, cone price, mobilisation. Reordering the fields of RegraMedicao would
    // still compile and silently give these cases another meaning.
    struct Caso {
        const char* nome;
        RegraMedicao regra;
        std::vector<double> medidos;
        std::vector<std::pair<const char*, double>> esperado;  // description, quantity
    };
    // A charge is left out when its result would be nothing: borehole and metre items need memory
    // lines, lengths equal to the base add no metres, and the cone needs both quantity and price.
    // The water fee stands without any borehole. In the last case NaN counts as 0, below the base
    // of 1, so just 3 - 1 = 2 m are billed.
    const Caso casos[] = {
        {"so_agua_sem_furos", {0, 0, 0, 50, 0, 0, 0}, {}, {{"Taxa de água", 1}}},
        {"sem_furos_nem_memoria", {900, 10, 85, 0, 0, 0, 0}, {}, {}},
        {"medido_igual_a_base", {0, 10, 85, 0, 0, 0, 0}, {10, 10}, {}},
        {"base_zero_tudo_adicional",
         {0, 0, 5, 0, 0, 0, 0},
         {3, 4.5},
         {{"Metragem adicional acima de 0,00 m", 7.5}}},
        {"cone_precisa_dos_dois", {0, 0, 0, 0, 3, 0, 0}, {}, {}},
        {"todos",
         {900, 10, 85, 50, 3, 20, 1500},
         {12},
         {{"Sondagem por furo até 10,00 m", 1},
          {"Metragem adicional acima de 10,00 m", 2},
          {"Taxa de água", 1},
          {"Avanço por cone", 3},
          {"Mobilização e desmobilização", 1}}},
        {"medido_invalido_conta_zero",
         {0, 1, 1, 0, 0, 0, 0},
         {std::nan(""), 3},
         {{"Metragem adicional acima de 1,00 m", 2}}},
    };
    for (const auto& c : casos) {
        const auto itens = itens_da_regra(c.regra, det(c.medidos));
        // Asserted, not merely expected, because the loop below uses one index for both lists and
        // would read past the end if their lengths differed.
        ASSERT_EQ(itens.size(), c.esperado.size()) << c.nome;
        for (size_t i = 0; i < itens.size(); ++i) {
            EXPECT_EQ(itens[i].descricao, QString::fromUtf8(c.esperado[i].first)) << c.nome;
            EXPECT_NEAR(itens[i].medido, c.esperado[i].second, 1e-9) << c.nome;
        }
    }
    const auto todos = itens_da_regra({900, 10, 85, 50, 3, 20, 1500}, det({12}));
    const std::vector<std::tuple<const char*, const char*, double>> tipos = {{"furo", "furo", 900},
                                                                             {"m", "metro", 85},
                                                                             {"vb", "taxa_fixa", 50},
                                                                             {"un", "metro", 20},
                                                                             {"equipe", "taxa_fixa", 1500}};
    for (size_t i = 0; i < tipos.size(); ++i) {
        EXPECT_EQ(todos[i].unidade, std::get<0>(tipos[i]));
        EXPECT_EQ(todos[i].tipo_cobranca, std::get<1>(tipos[i]));
        EXPECT_DOUBLE_EQ(todos[i].valor_unitario, std::get<2>(tipos[i]));
    }
}

// --- the page and its dialogs as the user sees them -----------------------

QStringList cabecalhos(const QTableWidget* t) {
    // Expects a header item in every column, since horizontalHeaderItem returns null for a column
    // without one.
    QStringList l;
    for (int c = 0; c < t->columnCount(); ++c) l << t->horizontalHeaderItem(c)->text();
    return l;
}

QStringList botoes(const QWidget* aba) {
    // Joins the visible text and the object name of each button, as in "🗑 Remover|DangerBtn", so
    // one comparison covers label, name, order and count. The search goes down through nested
    // widgets, so buttons inside inner containers are found as well.
    QStringList l;
    for (auto* b : aba->findChildren<QPushButton*>()) l << b->text() + "|" + b->objectName();
    return l;
}

TEST_F(Medicao, PaginaAbasBotoesETabelas) {
    abrir();
    auto* abas = j->findChild<QTabWidget*>();
    ASSERT_NE(abas, nullptr);
    ASSERT_EQ(abas->count(), 2);
    EXPECT_EQ(abas->tabText(0), QStringLiteral("💰 Composição"));
    EXPECT_EQ(abas->tabText(1), QStringLiteral("📋 Memória de Cálculo"));
    EXPECT_EQ(abas->widget(0)->layout()->contentsMargins(), QMargins(16, 14, 16, 14));
    EXPECT_EQ(abas->widget(1)->layout()->contentsMargins(), QMargins(16, 14, 16, 14));

    EXPECT_EQ(botoes(abas->widget(0)),
              (QStringList{QStringLiteral("＋ Item|SmBtn"), QStringLiteral("✎ Editar|SmBtn"),
                           QStringLiteral("🗑 Remover|DangerBtn"),
                           QStringLiteral("⚙ Regra por furo/adicional|SmBtn")}));
    EXPECT_EQ(botoes(abas->widget(1)),
              (QStringList{QStringLiteral("＋ Detalhe|SmBtn"), QStringLiteral("✎ Editar|SmBtn"),
                           QStringLiteral("🗑 Remover|DangerBtn"),
                           QStringLiteral("⚙ Preencher dos furos|SmBtn")}));

    EXPECT_EQ(cabecalhos(pg->med_table), (QStringList{QStringLiteral("Descrição"), "Medido", "Unidade",
                                                      "Valor unit. (R$)", "Total (R$)"}));
    EXPECT_EQ(cabecalhos(pg->det_table),
              (QStringList{"Sondagem", QStringLiteral("Término"), "Exec. (m)", "Medido (m)", "Coordenadas",
                           QStringLiteral("Observação")}));
    for (auto* t : {pg->med_table, pg->det_table}) {
        // Composition is tab 0 and the calculation memory tab 1; each table must sit inside its
        // own tab and not merely somewhere in the window.
        EXPECT_TRUE(abas->widget(t == pg->med_table ? 0 : 1)->isAncestorOf(t));
        for (int c = 0; c < t->columnCount(); ++c)
            EXPECT_EQ(t->horizontalHeader()->sectionResizeMode(c), QHeaderView::Stretch);
    }
    EXPECT_TRUE(abas->widget(0)->isAncestorOf(pg->lbl_total));
    EXPECT_EQ(pg->lbl_total->objectName(), "MetricValue");
    EXPECT_EQ(pg->lbl_total->text(), "TOTAL: R$ 0,00");
    // Right-aligned below the table.
    EXPECT_TRUE(abas->widget(0)->layout()->itemAt(2)->alignment() & Qt::AlignRight);

    // Clicking the buttons runs the actions.
    j->roteiro.dialogos.push_back(
        preencher<ItemMedicaoDialog>([](ItemMedicaoDialog& d) { d.sp_medido->setValue(2); }));
    // The button is found by its label and clicked, so the connection from button to action is
    // tested too; the other tests call the action directly. If no label matched, nothing would be
    // clicked and the count below would stay at zero.
    for (auto* b : abas->widget(0)->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("＋ Item")) b->click();
    EXPECT_EQ(med().itens.size(), 1u);
}

// The label of each form row, in order, and what sits beside it.
std::vector<std::pair<QString, QWidget*>> linhas(QDialog& d) {
    // Reads the form through its layout, row by row. A row without a label gives an empty text,
    // and a field that is no widget gives null. Rows hidden for the current billing type are still
    // listed, which is why the item dialog shows its three mixed-type rows here even when it opens
    // on "metro".
    auto* form = d.findChild<QFormLayout*>();
    std::vector<std::pair<QString, QWidget*>> v;
    if (!form) return v;
    for (int r = 0; r < form->rowCount(); ++r) {
        auto* rotulo = form->itemAt(r, QFormLayout::LabelRole);
        auto* campo = form->itemAt(r, QFormLayout::FieldRole);
        auto* l = rotulo ? qobject_cast<QLabel*>(rotulo->widget()) : nullptr;
        v.emplace_back(l ? l->text() : QString(), campo ? campo->widget() : nullptr);
    }
    return v;
}

// Shared by the dialog tests. It must return void for ASSERT to compile, and a failed ASSERT
// leaves just this helper: the calling test carries on, although it is marked as failed.
void confere_botoes(QDialog& d) {
    auto* bb = d.findChild<QDialogButtonBox*>();
    ASSERT_NE(bb, nullptr);
    ASSERT_NE(bb->button(QDialogButtonBox::Ok), nullptr);
    EXPECT_EQ(bb->button(QDialogButtonBox::Cancel)->text(), "Cancelar");
}

TEST(Dialogos, ItemRotulosFaixasENota) {
    ItemMedicaoDialog d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Item de Medição"));
    EXPECT_EQ(d.minimumWidth(), 520);
    EXPECT_EQ(d.findChild<QFormLayout*>()->spacing(), 10);
    const auto l = linhas(d);
    const std::vector<std::pair<QString, QWidget*>> esperado = {
        {QStringLiteral("Descrição:"), d.ed_descricao},
        {QStringLiteral("Tipo de cobrança:"), d.cb_tipo},
        {"Quantidade medida:", d.sp_medido},
        {"Unidade:", d.cb_unidade},
        {"Valor unit. / Valor total (R$):", d.sp_valor},
        {"Valor por furo (R$):", d.sp_valor_furo},
        {"Prof. base inclusa (m):", d.sp_prof_base},
        {"Adicional p/ metro (R$):", d.sp_adicional},
        {"", d.lbl_nota},
        {"", d.lbl_calculo},
    };
    // The second half of each pair is a pointer, so this checks that the very member widget sits
    // beside the label, not just one of the same kind, and that the rows are in this order.
    EXPECT_EQ(l, esperado);
    EXPECT_EQ(d.lbl_nota->text(), "Valor por furo (até Prof. base) + adicional/metro acima");
    EXPECT_TRUE(d.lbl_nota->styleSheet().contains("#5E7080"));
    EXPECT_TRUE(d.lbl_nota->styleSheet().contains("11px"));

    QStringList tipos, unidades;
    QStringList chaves;
    for (int i = 0; i < d.cb_tipo->count(); ++i) {
        tipos << d.cb_tipo->itemText(i);
        // The item data holds the key that goes into the project, the text is what the user reads.
        // Both lists are compared in order, so a label paired with the wrong key is caught.
        chaves << d.cb_tipo->itemData(i).toString();
    }
    for (int i = 0; i < d.cb_unidade->count(); ++i) unidades << d.cb_unidade->itemText(i);
    EXPECT_EQ(tipos, (QStringList{"Metro", "Furo", "Taxa fixa", "Furo + metro"}));
    EXPECT_EQ(chaves, (QStringList{"metro", "furo", "taxa_fixa", "furo_mais_metro"}));
    EXPECT_EQ(unidades, (QStringList{"m", "equipe", "furo", "vb", "un", "h", "dia"}));
    EXPECT_TRUE(d.cb_unidade->isEditable());
    EXPECT_FALSE(d.cb_tipo->isEditable());

    // These limits also feed the test of the largest total, which uses the maximum quantity times
    // the maximum value. The minimum of zero rules out negative quantities and prices.
    const std::pair<QDoubleSpinBox*, double> faixas[] = {{d.sp_medido, 999999},
                                                         {d.sp_valor, 9999999},
                                                         {d.sp_valor_furo, 9999999},
                                                         {d.sp_prof_base, 9999},
                                                         {d.sp_adicional, 9999999}};
    for (const auto& [sp, maximo] : faixas) {
        EXPECT_DOUBLE_EQ(sp->minimum(), 0);
        EXPECT_DOUBLE_EQ(sp->maximum(), maximo);
        EXPECT_EQ(sp->decimals(), 2);
    }
    confere_botoes(d);
}

TEST(Dialogos, DetalheRotulosEFaixas) {
    DetalheMedicaoDialog d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Detalhe de Medição — Memória de Cálculo"));
    EXPECT_EQ(d.minimumWidth(), 520);
    EXPECT_EQ(d.findChild<QFormLayout*>()->spacing(), 10);
    const std::vector<std::pair<QString, QWidget*>> esperado = {
        {"Sondagem:", d.ed_sondagem},       {QStringLiteral("Término:"), d.ed_termino},
        {"Executado (m):", d.sp_executado}, {"Medido (m):", d.sp_medido},
        {"Coordenadas:", d.ed_coordenadas}, {QStringLiteral("Observação:"), d.ed_observacao}};
    EXPECT_EQ(linhas(d), esperado);
    for (auto* sp : {d.sp_executado, d.sp_medido}) {
        EXPECT_DOUBLE_EQ(sp->maximum(), 9999);
        EXPECT_EQ(sp->decimals(), 2);
    }
    confere_botoes(d);

    // An existing line comes back whole.
    DetalheMedicao linha{"SP-004", "02/03/2026", 12.45, 12, "E 1 N 2", "ok"};
    // The dialog is built from the line and read back without being shown or accepted. 12.45
    // passes unharmed because the boxes keep two decimals; a third decimal in the test line would
    // be rounded and break the equality.
    EXPECT_EQ(DetalheMedicaoDialog(&linha).para_detalhe(), linha);
}

TEST(Dialogos, RegraRotulosFaixasENota) {
    RegraMedicaoDialog d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Regra avançada de medição"));
    EXPECT_EQ(d.minimumWidth(), 560);
    EXPECT_EQ(d.findChild<QFormLayout*>()->spacing(), 10);
    const std::vector<std::pair<QString, QWidget*>> esperado = {
        {QStringLiteral("Valor por furo até a profundidade base (R$):"), d.valor_furo},
        {"Profundidade base inclusa por furo (m):", d.prof_base},
        {"Metragem adicional acima da base (R$/m):", d.valor_add},
        {QStringLiteral("Taxa de água (R$):"), d.taxa_agua},
        {QStringLiteral("Avanço por cone — quantidade:"), d.avanco_cone_qtd},
        {QStringLiteral("Avanço por cone — valor unitário (R$):"), d.avanco_cone_vu},
        {QStringLiteral("Mobilização/desmobilização (R$):"), d.mob}};
    EXPECT_EQ(linhas(d), esperado);
    // Listed in the order of the rows above and matched by index, so a new row in the dialog needs
    // an entry in both lists.
    const double maximos[] = {9999999, 9999, 9999999, 9999999, 999999, 9999999, 9999999};
    for (size_t i = 0; i < esperado.size(); ++i) {
        // The unchecked cast holds because esperado is filled from the dialog's own seven spin
        // boxes; a row with another kind of widget would have to be left out of this loop.
        auto* sp = static_cast<QDoubleSpinBox*>(esperado[i].second);
        EXPECT_DOUBLE_EQ(sp->value(), 0);
        EXPECT_DOUBLE_EQ(sp->maximum(), maximos[i]);
        EXPECT_EQ(sp->decimals(), 2);
    }
    // The note has no member of its own to reach it by, so it is looked up by its object name
    // among the labels.
    QLabel* nota = nullptr;
    for (auto* l : d.findChildren<QLabel*>())
        if (l->objectName() == "PageSub") nota = l;
    ASSERT_NE(nota, nullptr);
    EXPECT_EQ(
        nota->text(),
        QStringLiteral(
            "A regra usa a Memória de Cálculo. Se ela estiver vazia, o sistema usa os furos cadastrados."));
    EXPECT_TRUE(nota->wordWrap());
    confere_botoes(d);
}

// The item dialog typed at the keyboard: description, type chosen with the
// arrow keys, a unit of one's own and the per-borehole values typed the
// Brazilian way ("1.200" is twelve hundred reais), then Enter. The quantity
// and the value are worked, so Tab passes them by.
TEST_F(Medicao, ItemDigitadoNoTeclado) {
    Projeto p;
    p.furos = {furo("001", 20.1), furo("002", 8.0), furo("003", 12.5)};
    abrir(std::move(p));
    j->show();
    // Written without preencher because the dialog is accepted here by the keyboard itself, and
    // the answer must report what Enter did. The reference form of dynamic_cast throws if another
    // dialog is opened.
    j->roteiro.dialogos.push_back([](QDialog& dlg) {
        auto& d = dynamic_cast<ItemMedicaoDialog&>(dlg);
        d.show();
        d.activateWindow();
        // Key presses are sent to the widget with the focus, and there is none until the window is
        // active, so the test waits before it types.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        d.ed_descricao->setFocus();
        // Types into whatever has the focus at the moment, not into a named widget. That is what
        // puts the tab order to the test: a field out of order would receive the wrong text.
        auto digitar = [](const QString& t) { QTest::keyClicks(QApplication::focusWidget(), t); };
        auto tecla = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
        // Moves on with Tab, selects the old content and types over it. Without the selection the
        // new digits could be mixed with the value already shown in the box.
        auto novo = [&](const QString& t) {
            tecla(Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            digitar(t);
        };

        digitar(QStringLiteral("Sondagem mista"));
        tecla(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), d.cb_tipo);
        // The list runs Metro, Furo, Taxa fixa, Furo + metro and starts on Metro, so three steps
        // down reach the last entry. The extra rows must appear at once, since the next Tab
        // presses go into them.
        for (int i = 0; i < 3; ++i) tecla(Qt::Key_Down);
        EXPECT_EQ(d.tipo(), "furo_mais_metro");
        EXPECT_TRUE(d.sp_valor_furo->isVisible());
        EXPECT_TRUE(d.lbl_nota->isVisible());
        novo(QStringLiteral("vb"));
        // An editable combo box or a spin box contains an inner line edit that may be the widget
        // holding the focus, so a direct child of the expected widget counts as well.
        auto foco_em = [](QWidget* w) {
            QWidget* f = QApplication::focusWidget();
            return f == w || (f && f->parentWidget() == w);
        };
        EXPECT_TRUE(foco_em(d.cb_unidade));
        novo("1.200");
        EXPECT_TRUE(foco_em(d.sp_valor_furo));
        novo("10");
        novo("85");
        // The focus is still in the price per extra metre, so the arrows step it from 85 to 87.
        // The type is checked again right after, because the same key in the type box would have
        // chosen another entry.
        tecla(Qt::Key_Up);
        tecla(Qt::Key_Up);
        EXPECT_EQ(d.tipo(), "furo_mais_metro");
        tecla(Qt::Key_Return);
        return d.result() == QDialog::Accepted;
    });
    pg->_add_item_med();
    ASSERT_EQ(med().itens.size(), 1u);
    const auto& it = med().itens[0];
    EXPECT_EQ(it.descricao, "Sondagem mista");
    EXPECT_EQ(it.tipo_cobranca, "furo_mais_metro");
    EXPECT_EQ(it.unidade, QStringLiteral("vb"));
    EXPECT_DOUBLE_EQ(it.valor_por_furo, 1200);
    EXPECT_DOUBLE_EQ(it.prof_base_furo, 10);
    EXPECT_DOUBLE_EQ(it.valor_adicional_metro, 87);  // 85, then two steps up
    // 3 × 1.200 + 12,6 m × 87 = 3.600 + 1.096,20.
    EXPECT_DOUBLE_EQ(it.medido, 1);
    EXPECT_DOUBLE_EQ(it.valor_unitario, 4696.20);
    EXPECT_EQ(pg->lbl_total->text(), "TOTAL: R$ 4.696,20");
}

TEST_F(Medicao, PreencherCortaOitentaCaracteresSemPartirEmoji) {
    // One character for the reader but two UTF-16 units in a QString. With 79 letters before it,
    // it is character 80 and takes up units 80 and 81, so a cut made at 80 units would leave half
    // a pair behind. The second borehole shows the plain cut, from 120 letters to 80.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x93\x8D");
    Projeto p;
    p.furos = {furo("001", 10, QString(79, 'a') + emoji + "depois"), furo("002", 10, QString(120, 'b'))};
    abrir(std::move(p));
    pg->_auto_det_med();
    EXPECT_EQ(med().detalhes[0].observacao, QString(79, 'a') + emoji);
    EXPECT_EQ(med().detalhes[1].observacao, QString(80, 'b'));
    EXPECT_EQ(pg->det_table->item(0, 5)->toolTip(), QString(79, 'a') + emoji);
}

}  // namespace

namespace {

// The statement's number, date, due date and remark typed on the page, kept
// in the project, through its file and printed in the PDF.
TEST_F(Medicao, NumeroDatasEObservacaoGuardadosEImpressos) {
    Projeto p;
    p.medicao.itens.push_back(item("Sondagem", 10, 85));
    abrir(std::move(p));
    // A new project opens with number "01" and no date, so the typing helper below has to clear
    // old text before it enters new.
    EXPECT_EQ(pg->ed_med_numero->text(), "01");
    EXPECT_EQ(pg->dt_med_data->texto(), "");
    j->show();
    j->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(j.get()));
    // Waits until the widget really has the focus, then empties it and types. A failed ASSERT
    // inside the lambda leaves just the lambda, so the steps after it would still run and report
    // their own failures.
    auto digitar_em = [](QWidget* w, const QString& t) {
        w->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->hasFocus(); }));
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Delete);
        taludex::test::digitar(t);
    };
    digitar_em(pg->ed_med_numero, "12/2026");
    // The text is stored just as typed even though February has no day 31; the field is merely
    // marked and explains itself in its tooltip. The valid date typed next must clear both the
    // mark and the tooltip.
    digitar_em(pg->dt_med_data->edit, "31/02/2026");  // no such day: kept, but marked
    EXPECT_EQ(med().data, "31/02/2026");
    EXPECT_FALSE(pg->dt_med_data->valido());
    EXPECT_EQ(pg->dt_med_data->edit->toolTip(), QStringLiteral("Data não reconhecida: use dd/mm/aaaa."));
    digitar_em(pg->dt_med_data->edit, "05/03/2026");
    EXPECT_TRUE(pg->dt_med_data->valido());
    EXPECT_EQ(pg->dt_med_data->edit->toolTip(), "");
    digitar_em(pg->dt_med_vencimento->edit, "10/04/2026");
    // The calendar opens on the date shown; a day further and Enter.
    QTest::mouseClick(pg->dt_med_vencimento->btn_calendario, Qt::LeftButton);
    // Read after the click that opens the calendar and checked for null before use.
    QCalendarWidget* cal = pg->dt_med_vencimento->calendario;
    ASSERT_NE(cal, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(cal));
    EXPECT_EQ(cal->selectedDate(), QDate(2026, 4, 10));
    // The calendar passes the focus to a widget inside it, and the keys must go there to move the
    // selected day; the calendar itself is the fallback when no inner widget has it.
    QWidget* alvo = cal->focusWidget() ? cal->focusWidget() : cal;
    // One day to the right of 10/04/2026, confirmed with Return, gives 11/04/2026. That date must
    // reach both the field and the project, as if it had been typed.
    QTest::keyClick(alvo, Qt::Key_Right);
    QTest::keyClick(alvo, Qt::Key_Return);
    EXPECT_EQ(pg->dt_med_vencimento->texto(), "11/04/2026");
    EXPECT_EQ(med().data_vencimento, "11/04/2026");
    // Greek letters, a long dash and an emoji go beyond Latin-1, so the trip through the project
    // file shows that the text is not narrowed on the way.
    const QString obs = QStringLiteral("Pagamento em 30 dias — γ φ 🚧");
    digitar_em(pg->ed_med_observacao, obs);

    EXPECT_EQ(med().numero, "12/2026");
    EXPECT_EQ(med().data, "05/03/2026");
    EXPECT_EQ(med().observacao, obs);

    // Through the project file and back.
    const auto arquivo = std::filesystem::temp_directory_path() / "taludex_medicao_campos.json";
    models::salvar_projeto(j->proj, arquivo);
    const auto lido = models::carregar_projeto(arquivo);
    // Removed before the check of the result, so a failed load does not leave the file behind in
    // the temporary directory.
    std::filesystem::remove(arquivo);
    ASSERT_TRUE(lido.has_value());
    EXPECT_EQ(lido->medicao.numero, "12/2026");
    EXPECT_EQ(lido->medicao.data, "05/03/2026");
    EXPECT_EQ(lido->medicao.data_vencimento, "11/04/2026");
    EXPECT_EQ(lido->medicao.observacao, obs);

    // A project loaded with other values shows them.
    j->proj.medicao.numero = "99";
    pg->refresh_geral();
    EXPECT_EQ(pg->ed_med_numero->text(), "99");
    j->proj.medicao.numero = "12/2026";

    // Printed.
    const auto pdf =
        medicao::gerar_medicao(j->proj.medicao, j->proj.contrato, j->proj.empresa, j->proj.responsavel);
    const auto info = taludex::test::read_pdf(pdf);
    ASSERT_TRUE(info.ok);
    std::string tudo;
    // The texts of all pages are joined, so the search does not depend on which page a field lands
    // on.
    for (const auto& pag : info.pages) tudo += pag.all_text;
    EXPECT_NE(tudo.find("12/2026"), std::string::npos);
    EXPECT_NE(tudo.find("Data: 05/03/2026"), std::string::npos) << tudo;
    EXPECT_NE(tudo.find("Vencimento: 11/04/2026"), std::string::npos);
    // Just the opening words of the remark are looked for, so this line says nothing about how the
    // Greek letters or the emoji are printed.
    EXPECT_NE(tudo.find("Pagamento em 30 dias"), std::string::npos);
    std::filesystem::remove(pdf);
}

}  // namespace

namespace {

// Numbers read down their right edge, long texts keep their tooltips, the
// edited line stays selected and a line is removed without a question.
TEST_F(Medicao, NumerosADireitaDicasESelecaoMantida) {
    Projeto p;
    const QString longa =
        QStringLiteral("Sondagem à percussão com lavagem — trecho em rocha alterada γ φ 🚧 ") +
        QString(60, QLatin1Char('x'));
    p.medicao.itens = {item("Mobilização", 1, 1500, "equipe"), item("x", 2, 3)};
    p.medicao.itens[1].descricao = longa;
    p.medicao.detalhes.push_back({"SP-001", "10/03/2026", 12.45, 12, "E 1 N 2", longa});
    abrir(std::move(p));
    for (int c = 0; c < 5; ++c) {
        // Columns 1, 3 and 4 are quantity, unit value and total; description and unit are text and
        // must not be aligned right. The conversion to bool makes the flag test comparable with
        // direita.
        const bool direita = c == 1 || c == 3 || c == 4;
        EXPECT_EQ(bool(pg->med_table->item(0, c)->textAlignment() & Qt::AlignRight), direita) << c;
    }
    for (int c : {2, 3}) EXPECT_TRUE(pg->det_table->item(0, c)->textAlignment() & Qt::AlignRight);
    EXPECT_FALSE(pg->det_table->item(0, 5)->textAlignment() & Qt::AlignRight);
    EXPECT_EQ(pg->med_table->item(1, 0)->toolTip(), longa);
    EXPECT_EQ(pg->det_table->item(0, 5)->toolTip(), longa);

    pg->med_table->setCurrentCell(1, 0);
    j->roteiro.dialogos.push_back(
        preencher<ItemMedicaoDialog>([](ItemMedicaoDialog& d) { d.sp_medido->setValue(5); }));
    pg->_edit_item_med();
    EXPECT_DOUBLE_EQ(med().itens[1].medido, 5);
    // An edit redraws the table, which could lose the current row. It must still be row 1, and
    // selected, so that the user can go on working with the same line.
    EXPECT_EQ(pg->med_table->currentRow(), 1);
    EXPECT_TRUE(pg->med_table->selectionModel()->isRowSelected(1, {}));
    EXPECT_TRUE(pg->med_table->item(1, 4)->textAlignment() & Qt::AlignRight);

    // Relies on the selection left by the edit, as no row is set in between: the long item at row
    // 1 goes and the first one stays.
    pg->_del_item_med();  // no answer scripted: none is asked
    ASSERT_EQ(med().itens.size(), 1u);
    EXPECT_EQ(med().itens[0].descricao, QStringLiteral("Mobilização"));
    EXPECT_TRUE(j->roteiro.perguntas.empty());
}

}  // namespace
