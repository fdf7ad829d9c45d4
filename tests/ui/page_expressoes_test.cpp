/*
 * Tests the quick expressions page and its dialog at three levels: the page in a fake window, the
 * dialog alone, and both in the real main window. Dialogs are scripted: a test queues steps and an
 * accept or cancel, then triggers the action that opens the dialog. Yes or no answers are queued
 * the same way, before the call that asks. Results are checked in the project's list, in the table
 * drawn from it, and finally in the project read back after saving.
 */
#include "ui/taludex_page_expressoes.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "core/taludex_edicao.h"
#include "core/taludex_models.h"
#include "janela_fake.h"
#include "pagina_estrutura.h"
#include "registros_apoio.h"
#include "ui/taludex_page_contrato.h"

namespace {

using taludex::models::ExpressaoRapida;
using taludex::models::Projeto;
using taludex::test::JanelaFake;
using taludex::test::NaJanela;
using taludex::test::NoDialogo;
using namespace taludex::ui;
namespace t = taludex::test;

using Dlg = NoDialogo<ExprDialog>;

class Expressoes : public NaJanela<PaginaExpressoes, Pag::Expressoes> {
protected:
    // Refers straight into the fake window's project, so it shows the list as the page left it
    // after each action.
    std::vector<ExpressaoRapida>& lista() { return j->proj.expressoes_rapidas; }
    // The table sits in the card and the card in the page, hence two steps up. A further container
    // between them would make the margin and label checks look at the wrong widget.
    QWidget* pagina() { return pg->expr_table->parentWidget()->parentWidget(); }
};

TEST_F(Expressoes, PaginaComSeusBotoesTextosEMargens) {
    abrir();
    t::conferir_botoes(
        pagina(),
        {{"＋ Nova expressão", "SmBtn", ""}, {"✎ Editar", "SmBtn", ""}, {"🗑 Remover", "DangerBtn", ""}});
    t::conferir_rotulos(pagina(),
                        {{"Edição / Expressões Rápidas", "PageTitle"},
                         {"Biblioteca de descrições, textos técnicos e tradução futura PT/EN", "PageSub"},
                         {"Biblioteca técnica", "Section"}});
    EXPECT_EQ(pagina()->layout()->contentsMargins(), QMargins(28, 24, 28, 24));
    QWidget* card = pg->expr_table->parentWidget();
    EXPECT_EQ(card->objectName(), "Card");
    EXPECT_EQ(card->layout()->contentsMargins(), QMargins(18, 16, 18, 16));
    EXPECT_EQ(t::cabecalhos(pg->expr_table), QStringList({"Categoria", "Texto PT-BR", "Tradução EN"}));
    EXPECT_FALSE(pg->expr_table->verticalHeader()->isVisible());
    EXPECT_EQ(pg->expr_table->editTriggers(), QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(pg->expr_table->horizontalHeader()->sectionResizeMode(c), QHeaderView::Stretch) << c;
}

TEST_F(Expressoes, TabelaNaOrdemDaLista) {
    Projeto p;
    // The rows cover symbols outside Latin text, an empty Portuguese text, and a category that is
    // not in the standard list. Each must be drawn as stored, in list order.
    p.expressoes_rapidas = {
        {"Relatório", "Ângulo de atrito φ' ≈ 32° para γ = 18 kN/m³ 🚧", "Friction angle φ' ≈ 32°"},
        {"Classificação do material", "", "Empty Portuguese text"},
        {"Categoria antiga", "Texto", ""},
    };
    abrir(p);
    ASSERT_EQ(pg->expr_table->rowCount(), 3);
    EXPECT_EQ(t::linha_tabela(pg->expr_table, 0),
              QStringList(
                  {"Relatório", "Ângulo de atrito φ' ≈ 32° para γ = 18 kN/m³ 🚧", "Friction angle φ' ≈ 32°"}));
    EXPECT_EQ(t::linha_tabela(pg->expr_table, 1),
              QStringList({"Classificação do material", "", "Empty Portuguese text"}));
    EXPECT_EQ(t::linha_tabela(pg->expr_table, 2), QStringList({"Categoria antiga", "Texto", ""}));
    EXPECT_EQ(pg->expr_table->item(0, 1)->toolTip(), "Ângulo de atrito φ' ≈ 32° para γ = 18 kN/m³ 🚧");
}

TEST_F(Expressoes, AdicionarEditarRemover) {
    abrir();
    // Empty text is accepted and listed with an empty cell.
    j->roteiro.dialogos.push_back(Dlg{[](ExprDialog& d) {
        // Both texts are trimmed when the dialog is confirmed: three blanks become an empty text
        // and "  Organic matter  " loses its outer blanks.
        d.cb_categoria->setCurrentText("C.O.V.");
        d.ed_texto->setText("   ");
        d.ed_traducao->setText("  Organic matter  ");
    }});
    pg->add();
    ASSERT_EQ(lista().size(), 1u);
    EXPECT_EQ(lista()[0], (ExpressaoRapida{"C.O.V.", "", "Organic matter"}));
    EXPECT_EQ(t::linha_tabela(pg->expr_table, 0), QStringList({"C.O.V.", "", "Organic matter"}));
    // Adding leaves the new row selected. The edits and removals below rely on this, as no row is
    // clicked in between.
    EXPECT_EQ(linha_selecionada(pg->expr_table, 1), 0);

    // The false marks the dialog as cancelled: the text is typed, but the stored one must stay
    // empty.
    j->roteiro.dialogos.push_back(Dlg{[](ExprDialog& d) { d.ed_texto->setText("Matéria orgânica"); }, false});
    pg->edit();
    EXPECT_EQ(lista()[0].texto, "");
    QString categoria_mostrada;
    // The shown category is copied out while the dialog is open and checked after edit returns, to
    // prove that the dialog starts from the stored record.
    j->roteiro.dialogos.push_back(Dlg{[&](ExprDialog& d) {
        categoria_mostrada = d.cb_categoria->currentText();
        d.ed_texto->setText("Matéria orgânica");
    }});
    pg->edit();
    EXPECT_EQ(categoria_mostrada, "C.O.V.");
    EXPECT_EQ(lista()[0].texto, "Matéria orgânica");
    EXPECT_EQ(lista()[0].categoria, "C.O.V.");

    // The first removal is declined and the second confirmed, so the list must keep its entry
    // after one call and lose it after the next.
    j->roteiro.respostas = {false, true};
    pg->delete_();
    EXPECT_EQ(lista().size(), 1u);
    pg->delete_();
    EXPECT_TRUE(lista().empty());
    EXPECT_EQ(pg->expr_table->rowCount(), 0);
    ASSERT_EQ(j->roteiro.perguntas.size(), 2u);
    EXPECT_EQ(j->roteiro.perguntas[0].titulo, "Remover");
    EXPECT_EQ(j->roteiro.perguntas[0].texto, "Remover expressão selecionada?");
}

TEST_F(Expressoes, EditarERemoverSemLinhaSelecionadaNadaFazem) {
    Projeto p;
    p.expressoes_rapidas = {{"Outro", "A", ""}, {"Outro", "B", ""}};
    abrir(p);
    bool aberto = false;
    // This script is there to stay unused: if edit opened the dialog without a picked row, the
    // flag would turn true.
    j->roteiro.dialogos.push_back(Dlg{[&](ExprDialog&) { aberto = true; }});
    pg->edit();
    pg->delete_();
    // A row picked then the table redrawn: nothing stays picked.
    pg->expr_table->selectRow(1);
    pg->refresh();
    pg->edit();
    pg->delete_();
    EXPECT_FALSE(aberto);
    EXPECT_TRUE(j->roteiro.perguntas.empty());
    EXPECT_EQ(lista().size(), 2u);
}

// --- the dialog -----------------------------------------------------------

TEST(ExprDialogo, Estrutura) {
    ExprDialog d;
    EXPECT_EQ(d.windowTitle(), "Expressão rápida");
    EXPECT_EQ(d.minimumWidth(), 560);
    EXPECT_EQ(t::rotulos_form(d.form), QStringList({"Categoria:", "Texto PT-BR:", "Tradução EN:"}));
    EXPECT_EQ(t::itens(d.cb_categoria), taludex::edicao::CATEGORIAS_EXPRESSAO);
    EXPECT_EQ(d.cb_categoria->currentText(), "Classificação do material");
    EXPECT_FALSE(d.cb_categoria->isEditable());
    // An untouched dialog gives back a default record, so the record's default category and the
    // first entry of the combo box must agree.
    EXPECT_EQ(d.para(), ExpressaoRapida{});

    struct Caso {
        QString guardada;
        QString mostrada;
    };
    // An empty category falls back to the first entry. One that is not in the list is still shown
    // and returned, so opening and confirming an old record does not change its category.
    for (const Caso& c : {Caso{"", "Classificação do material"}, Caso{"Penetrações", "Penetrações"},
                          Caso{"Categoria antiga", "Categoria antiga"}}) {
        ExpressaoRapida x{c.guardada, "t", "e"};
        ExprDialog e(&x);
        EXPECT_EQ(e.cb_categoria->currentText(), c.mostrada);
        EXPECT_EQ(e.para().categoria, c.mostrada);
    }
}

// Typed at the keyboard: the category with the arrows, both texts, Enter.
TEST_F(Expressoes, DialogoNoTeclado) {
    abrir();
    // Follows the keyboard path: Down moves from the first category to the second, Tab goes to the
    // Portuguese text and then to the translation, and Return confirms. Changing the tab order or
    // the default button breaks this test.
    j->roteiro.dialogos.push_back(t::no_teclado<ExprDialog>([](ExprDialog& d) {
        d.cb_categoria->setFocus();
        t::tecla(Qt::Key_Down);
        EXPECT_EQ(d.cb_categoria->currentText(), "Penetrações");
        t::tecla(Qt::Key_Tab);
        t::digitar("Impenetrável ao amostrador padrão — φ 🚧");
        t::tecla(Qt::Key_Tab);
        t::digitar("Refusal of the standard sampler");
        t::tecla(Qt::Key_Return);
    }));
    pg->add();
    ASSERT_EQ(lista().size(), 1u);
    EXPECT_EQ(lista()[0], (ExpressaoRapida{"Penetrações", "Impenetrável ao amostrador padrão — φ 🚧",
                                           "Refusal of the standard sampler"}));
}

// --- in the real window ------------------------------------------------------

class ExpressoesNaJanela : public t::JanelaReal {};

TEST_F(ExpressoesNaJanela, PassoAPasso) {
    Projeto p;
    p.expressoes_rapidas = {{"Observação", "Furo deslocado 2 m por interferência", "Borehole moved 2 m"}};
    // One borehole is added so that starting a new work has something to clear; without it the
    // check for an empty list would prove nothing.
    p.furos.resize(1);
    abrir(p);
    menu("📚  Expressões Rápidas");
    auto* pg = dynamic_cast<PaginaExpressoes*>(w->pagina(Pag::Expressoes));
    ASSERT_NE(pg, nullptr);
    ASSERT_EQ(pg->expr_table->rowCount(), 1);
    QWidget* pagina = w->stack->currentWidget();

    // Queued before the click, because the click opens the dialog and the steps run while it is
    // open. The category is left alone, so the new row gets the first one.
    roteiro->dialogos.push_back(t::no_teclado<ExprDialog>([](ExprDialog& d) {
        d.ed_texto->setFocus();
        t::digitar("Nível d'água não encontrado");
        t::tecla(Qt::Key_Tab);
        t::digitar("Water level not found");
        t::tecla(Qt::Key_Return);
    }));
    QTest::mouseClick(t::achar_botao(pagina, "＋ Nova expressão"), Qt::LeftButton);
    ASSERT_EQ(pg->expr_table->rowCount(), 2);

    // The new expression was appended as row 1, so clicking row 0 moves the selection to the older
    // one, and that is the one removed.
    t::clicar_linha(pg->expr_table, 0, 2);
    roteiro->respostas = {true};
    QTest::mouseClick(t::achar_botao(pagina, "🗑 Remover"), Qt::LeftButton);
    ASSERT_EQ(pg->expr_table->rowCount(), 1);
    EXPECT_EQ(
        t::linha_tabela(pg->expr_table, 0),
        QStringList({"Classificação do material", "Nível d'água não encontrado", "Water level not found"}));

    // A new work keeps the library: it belongs to the project.
    roteiro->respostas = {true};
    dynamic_cast<PaginaContrato*>(w->pagina(Pag::Contrato))->_obra_nova();
    EXPECT_TRUE(w->projeto().furos.empty());
    menu("📚  Expressões Rápidas");
    EXPECT_EQ(pg->expr_table->rowCount(), 1);

    // Saves and loads again, so the comparison covers what was written to the file and not only
    // what is in memory.
    w->_salvar();
    const auto lido = taludex::models::carregar_projeto();
    ASSERT_TRUE(lido.has_value());
    EXPECT_EQ(lido->expressoes_rapidas, w->projeto().expressoes_rapidas);
    ASSERT_EQ(lido->expressoes_rapidas.size(), 1u);
}

}  // namespace
