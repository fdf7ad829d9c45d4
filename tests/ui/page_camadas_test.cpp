/*
 * Drives the layers page and its dialog through their widgets, then checks both what they show and
 * what the borehole holds afterwards. Page tests run over a JanelaFake whose script must hold the
 * answer to a dialog or question before the action that opens it. Dialog tests build CamadaDialog
 * directly, with or without a borehole whose samples supply N, and read the outcome from the
 * widgets or from para_camada. Two orders run through the page tests: the table's, sorted by top
 * depth, and the borehole's own, which may differ until an accepted change sorts it.
 */
#include "ui/taludex_page_camadas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "janela_fake.h"
#include "pagina_estrutura.h"
#include "support/test_support.h"
#include "geotech/taludex_classificacao.h"
#include "ui/taludex_camada_dialog.h"
#include "ui/taludex_classificacao_widget.h"

namespace {

using taludex::models::AmostraCampo;
using taludex::models::Camada;
using taludex::models::Furo;
using taludex::models::Projeto;
using taludex::test::JanelaFake;
using taludex::test::NaJanela;
using namespace taludex::ui;

// Sets just these three fields. The fractions, resistance, colour, genesis and unit keep their
// defaults, so a test that needs them assigns them on the result.
Camada camada(double topo, const QString& texto = {}, const QString& familia = {}) {
    Camada c;
    c.profundidade_topo = topo;
    c.classificacao = texto;
    c.familia = familia;
    return c;
}

// N is the sum of g2 and g3, so a sample made without them has no N to offer. g1 is left out
// because it does not enter the sum.
AmostraCampo amostra(const QString& n, double prof, std::optional<int> g2 = {}, std::optional<int> g3 = {}) {
    AmostraCampo a;
    a.n_amostra = n;
    a.profundidade = prof;
    a.g2 = g2;
    a.g3 = g3;
    return a;
}

// Samples at 1, 2, 3 and 4 m with N 7, 12, 20 and 45.
Furo furo_com_planilha() {
    // The N values come from the last two counts of each sample: 3 + 4 = 7, 6 + 6 = 12, 10 + 10 =
    // 20 and 20 + 25 = 45.
    Furo f;
    f.amostras = {amostra("01", 1.0, 3, 4), amostra("02", 2.0, 6, 6), amostra("03", 3.0, 10, 10),
                  amostra("04", 4.0, 20, 25)};
    return f;
}

// Looks at the dialog (when asked), fills it (when asked) and presses OK.
struct NoDialogo {
    // May be empty: a default NoDialogo{} accepts the dialog just as it opened, which is how a
    // copy is taken unchanged.
    std::function<void(CamadaDialog&)> fazer;
    // False stands for Cancel; fazer still runs first, so a test can read the dialog and then
    // leave the borehole untouched.
    bool aceitar = true;
    bool operator()(QDialog& d) const {
        // The cast to a reference throws if another kind of dialog was opened, so the script
        // cannot quietly answer the wrong one.
        if (fazer) fazer(dynamic_cast<CamadaDialog&>(d));
        return aceitar;
    }
};

// Reads the tops in the order the borehole stores them, whereas coluna(0) reads them in the order
// shown. Comparing against one or the other tells sorting for display from sorting the data.
std::vector<double> topos(const Furo& f) {
    std::vector<double> r;
    for (const auto& c : f.camadas) r.push_back(c.profundidade_topo);
    return r;
}

class Camadas : public NaJanela<PaginaCamadas, Pag::Camadas> {
protected:
    // Keeps the layers in the order given and gives the borehole a sample sheet, so dialogs opened
    // from the page can look up N. Each call builds a new window, with a fresh script and no
    // changes left from the previous one, which the tests that loop over cases rely on.
    void abrir_com(std::vector<Camada> camadas) {
        Projeto p;
        Furo f = furo_com_planilha();
        f.camadas = std::move(camadas);
        p.furos.push_back(f);
        abrir(std::move(p));
    }
    // Goes straight to the first borehole of the project, whatever the current index is, so it
    // still works after a test sets that index to -1.
    Furo& furo() { return j->proj.furos[0]; }
    // Needs a row and column that hold an item, since the pointer from item() is used without a
    // check.
    QString celula(int r, int c) { return pg->cam_table->item(r, c)->text(); }
    QStringList coluna(int c) {
        QStringList r;
        for (int i = 0; i < pg->cam_table->rowCount(); ++i) r << celula(i, c);
        return r;
    }
};

TEST_F(Camadas, TabelaOrdenadaPeloTopoComFamiliaEGenese) {
    // The text speaks of sand but the stored family is rock. The row must show "Rocha", so a
    // stored family wins over one inferred from the text.
    Camada a = camada(5.0, "Areia fina", "rocha");
    a.genese = "saprolito";
    abrir_com({a, camada(2.0, "Argila siltosa, mole, cinza."), camada(0.0, "Camada X"),
               camada(2.0, "Silte arenoso")});
    QTableWidget* t = pg->cam_table;
    ASSERT_EQ(t->columnCount(), 4);
    EXPECT_EQ(t->horizontalHeaderItem(0)->text(), "Prof. topo (m)");
    EXPECT_EQ(t->horizontalHeaderItem(1)->text(), "Classificação do material");
    EXPECT_EQ(t->horizontalHeaderItem(2)->text(), "Família geológica");
    EXPECT_EQ(t->horizontalHeaderItem(3)->text(), "Gênese");
    EXPECT_EQ(coluna(0), QStringList({"0,00", "2,00", "2,00", "5,00"}));
    // Equal tops keep their order.
    EXPECT_EQ(coluna(1),
              QStringList({"Camada X", "Argila siltosa, mole, cinza.", "Silte arenoso", "Areia fina"}));
    // The first three layers store no family and get theirs from the text; "Camada X" names no
    // known soil and falls back to "Solo".
    EXPECT_EQ(coluna(2), QStringList({"Solo", "Argila", "Silte", "Rocha"}));
    // Unlike the family, the genesis is shown as stored, and stays blank for layers that have
    // none.
    EXPECT_EQ(coluna(3), QStringList({"", "", "", "saprolito"}));
    EXPECT_EQ(t->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Showing the page sorts nothing in the borehole.
    EXPECT_EQ(topos(furo()), (std::vector<double>{5.0, 2.0, 0.0, 2.0}));
}

TEST_F(Camadas, NovaCamadaEntraNaOrdem) {
    abrir_com({camada(0.0, "A"), camada(5.0, "B")});
    // A top of 3.0 falls between the existing 0.0 and 5.0, so the new layer must land in the
    // middle of the stored list and not just at its end. The spaces around the text check that it
    // is trimmed before being stored.
    j->roteiro.dialogos.push_back(NoDialogo{[](CamadaDialog& d) {
        d.sp_topo->setValue(3.0);
        d.txt_livre->setPlainText("  C  ");
    }});
    pg->_add_camada();
    EXPECT_EQ(topos(furo()), (std::vector<double>{0.0, 3.0, 5.0}));
    EXPECT_EQ(furo().camadas[1].classificacao, "C");
    EXPECT_EQ(coluna(1), QStringList({"A", "C", "B"}));
}

TEST_F(Camadas, CopiarAnteriorUmMetroAbaixoDaMaisFunda) {
    struct Caso {
        int linha;  // -1: none selected
        QString copiada;
    };
    // The selection decides which text is copied, but not the depth: the new top is the deepest
    // one plus a metre, 2.5 + 1 = 3.5, even when the shallow "Rasa" is the source. With no row
    // selected the last layer is the source.
    for (const Caso& caso : {Caso{-1, "Funda"}, Caso{0, "Rasa"}}) {
        SCOPED_TRACE(caso.linha);
        Camada funda = camada(2.5, "Funda");
        funda.genese = "saprolito";
        abrir_com({camada(0.0, "Rasa"), funda});
        if (caso.linha >= 0) pg->cam_table->selectRow(caso.linha);
        // An impossible depth to start with, so the check on 3.5 fails if the dialog never opens.
        double topo_mostrado = -1;
        QString texto_mostrado;
        j->roteiro.dialogos.push_back(NoDialogo{[&](CamadaDialog& d) {
            topo_mostrado = d.sp_topo->value();
            texto_mostrado = d.txt_livre->toPlainText();
        }});
        pg->_copiar_camada();
        EXPECT_DOUBLE_EQ(topo_mostrado, 3.5);
        EXPECT_EQ(texto_mostrado, caso.copiada);
        ASSERT_EQ(furo().camadas.size(), 3u);
        EXPECT_EQ(furo().camadas[2].profundidade_topo, 3.5);
        EXPECT_EQ(furo().camadas[2].classificacao, caso.copiada);
        EXPECT_EQ(coluna(0), QStringList({"0,00", "2,50", "3,50"}));
    }
}

TEST_F(Camadas, EditarTrocaPelaNovaEGuardaOrdenado) {
    // The table shows A, B, D. Moving B from 1 m to 6 m puts it after D at 4 m, and three layers
    // remain because the edited one replaces the old one.
    abrir_com({camada(4.0, "D"), camada(1.0, "B"), camada(0.0, "A")});
    pg->cam_table->selectRow(1);  // "B" in the sorted order
    QString mostrado;
    j->roteiro.dialogos.push_back(NoDialogo{[&](CamadaDialog& d) {
        mostrado = d.txt_livre->toPlainText();
        d.sp_topo->setValue(6.0);
    }});
    pg->_edit_camada();
    EXPECT_EQ(mostrado, "B");
    EXPECT_EQ(topos(furo()), (std::vector<double>{0.0, 4.0, 6.0}));
    EXPECT_EQ(furo().camadas[2].classificacao, "B");
    EXPECT_EQ(coluna(1), QStringList({"A", "D", "B"}));
}

TEST_F(Camadas, DuploCliqueEdita) {
    abrir_com({camada(0.0, "A"), camada(1.0, "B")});
    j->roteiro.dialogos.push_back(NoDialogo{[](CamadaDialog& d) { d.txt_livre->setPlainText("B2"); }});
    const QRect r = pg->cam_table->visualItemRect(pg->cam_table->item(1, 1));
    // A Qt item view honours a double click on the item that was last pressed, so a single click
    // goes first. Both are sent to the viewport because visualItemRect gives viewport coordinates.
    QTest::mouseClick(pg->cam_table->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(pg->cam_table->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(furo().camadas[1].classificacao, "B2");
}

TEST_F(Camadas, RemoverPerguntaAntes) {
    abrir_com({camada(3.0, "C"), camada(0.0, "A"), camada(1.0, "B")});
    // Row 1 shows B at 1 m, while the borehole holds A in that position. Removing B leaves A and
    // C, which are then stored by depth as 0 and 3.
    pg->cam_table->selectRow(1);
    // Refusing keeps the layers and also the selection, so the second call can ask about the same
    // row without selecting it again.
    j->roteiro.respostas = {false};
    pg->_del_camada();
    EXPECT_EQ(furo().camadas.size(), 3u);
    j->roteiro.respostas = {true};
    pg->_del_camada();
    EXPECT_EQ(topos(furo()), (std::vector<double>{0.0, 3.0}));
    ASSERT_EQ(j->roteiro.perguntas.size(), 2u);
    EXPECT_EQ(j->roteiro.perguntas[0].titulo, "Remover");
    EXPECT_EQ(j->roteiro.perguntas[0].texto, "Remover camada?");
}

TEST_F(Camadas, SemFuroOuSemLinhaNadaAcontece) {
    abrir_com({camada(0.0, "A")});
    // Takes away the current cell, so editing and removing have no layer to act on. No answers are
    // queued in this test, and the final check confirms that no question was asked.
    pg->cam_table->setCurrentCell(-1, -1);
    pg->_edit_camada();
    pg->_del_camada();
    // Writing the field directly announces nothing to the page, hence the explicit refresh before
    // the empty table is checked.
    j->atual = -1;
    pg->refresh();
    EXPECT_EQ(pg->cam_table->rowCount(), 0);
    pg->_add_camada();
    pg->_copiar_camada();
    EXPECT_EQ(furo().camadas.size(), 1u);
    EXPECT_TRUE(j->roteiro.perguntas.empty());
}

TEST_F(Camadas, SeletorDeFuro) {
    Projeto p;
    p.furos.resize(2);
    // The first borehole has no layers, so the row count going from 0 to 2 shows that the table
    // followed the selector.
    p.furos[1].numero = "002";
    p.furos[1].camadas = {camada(0.0, "A"), camada(1.0, "B")};
    abrir(std::move(p));
    ASSERT_EQ(pg->cb_furo_cam->count(), 2);
    EXPECT_EQ(pg->cb_furo_cam->itemText(1), "SP-002");
    EXPECT_EQ(pg->cam_table->rowCount(), 0);
    // The choice must change the window's current borehole as well as this table, because other
    // pages work on that same index.
    pg->cb_furo_cam->setCurrentIndex(1);
    EXPECT_EQ(j->atual, 1);
    EXPECT_EQ(pg->cam_table->rowCount(), 2);
}

TEST_F(Camadas, PaginaComSeusBotoesTextosEMargens) {
    abrir_com({camada(0.0, "A")});
    // The checks below depend on this nesting: the table sits directly in the card, and the card
    // directly in the page. A container added between them would shift what the names and margins
    // are read from.
    QWidget* card = pg->cam_table->parentWidget();
    QWidget* pagina = card->parentWidget();
    taludex::test::conferir_botoes(
        pagina, {{"＋ Nova camada", "SmBtn", ""},
                 {"⎘ Copiar anterior", "SmBtn",
                  "Cria uma nova camada copiando a selecionada (ou a última) — só ajuste a profundidade."},
                 {"✎ Editar", "SmBtn", ""},
                 {"🗑 Remover", "DangerBtn", ""}});
    taludex::test::conferir_rotulos(
        pagina, {{"Camadas Geológicas", "PageTitle"},
                 {"Classificação do material por profundidade", "PageSub"},
                 {"Furo:", ""},
                 {"Dica: duplo-clique na linha para editar · a família e gênese podem ser inferidas "
                  "automaticamente pelo texto.",
                  "PageSub"}});
    EXPECT_EQ(pagina->layout()->contentsMargins(), QMargins(28, 24, 28, 24));
    EXPECT_EQ(card->objectName(), "Card");
    EXPECT_EQ(card->layout()->contentsMargins(), QMargins(18, 16, 18, 16));
    EXPECT_EQ(pg->cb_furo_cam->width(), 160);
    EXPECT_TRUE(pg->cam_table->alternatingRowColors());
    EXPECT_FALSE(pg->cam_table->verticalHeader()->isVisible());
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(pg->cam_table->horizontalHeader()->sectionResizeMode(c), QHeaderView::Stretch) << c;
}

TEST_F(Camadas, BotoesDaPaginaChamamSuasAcoes) {
    abrir_com({camada(0.0, "A"), camada(2.0, "B")});
    QWidget* pagina = pg->cam_table->parentWidget()->parentWidget();
    // The dialog is answered inside click(), so the table already shows the result when the next
    // line reads it.
    j->roteiro.dialogos.push_back(NoDialogo{[](CamadaDialog& d) {
        d.sp_topo->setValue(1.0);
        d.txt_livre->setPlainText("N");
    }});
    taludex::test::achar_botao(pagina, "＋ Nova camada")->click();
    EXPECT_EQ(coluna(1), QStringList({"A", "N", "B"}));

    pg->cam_table->selectRow(0);
    // Accepted without filling anything in: the copy of A keeps its text and takes the deepest top
    // plus one metre, 2.0 + 1.0 = 3.0.
    j->roteiro.dialogos.push_back(NoDialogo{});
    taludex::test::achar_botao(pagina, "⎘ Copiar anterior")->click();
    EXPECT_EQ(coluna(1), QStringList({"A", "N", "B", "A"}));
    EXPECT_EQ(coluna(0).back(), "3,00");

    pg->cam_table->selectRow(1);
    j->roteiro.dialogos.push_back(NoDialogo{[](CamadaDialog& d) { d.txt_livre->setPlainText("N2"); }});
    taludex::test::achar_botao(pagina, "✎ Editar")->click();
    EXPECT_EQ(coluna(1), QStringList({"A", "N2", "B", "A"}));

    // Row 2 is B at 2 m, so the tops left are 0, 1 and 3. The copy of A at 3 m stays, which shows
    // that removal goes by row and not by text.
    pg->cam_table->selectRow(2);
    j->roteiro.respostas = {true};
    taludex::test::achar_botao(pagina, "🗑 Remover")->click();
    EXPECT_EQ(coluna(1), QStringList({"A", "N2", "A"}));
    EXPECT_EQ(topos(furo()), (std::vector<double>{0.0, 1.0, 3.0}));
}

// The table shows the layers by top while the borehole may hold them in
// another order (as read from a file): each action reaches the layer on the
// row picked, and the changed layer stays picked where it now shows.
TEST_F(Camadas, AcoesNaCamadaDaLinhaMesmoForaDaOrdemGuardada) {
    struct Caso {
        const char* nome;
        int linha;  // picked row, in the shown order
        // Run after abrir_com has built the window for its case, so it must reach the window
        // through the fixture and not keep a pointer to an earlier one.
        std::function<void()> agir;
        QStringList guardadas;  // the borehole's texts afterwards
        QStringList mostradas;  // the table's texts afterwards
        int linha_depois;       // the row picked afterwards, -1 none
    };
    // Queues the answer before opening the dialog, as the script is consulted while _edit_camada
    // is still running.
    auto editar = [this](double topo, const QString& texto) {
        j->roteiro.dialogos.push_back(NoDialogo{[topo, texto](CamadaDialog& d) {
            d.sp_topo->setValue(topo);
            d.txt_livre->setPlainText(texto);
        }});
        pg->_edit_camada();
    };
    // With C, A, B stored, shown row 0 is stored position 1 and shown row 2 is stored position 0,
    // so using the row number directly as an index would change the wrong layer. For the move
    // down, A goes from 0 m to 5 m, passes B and C, and is expected on row 2.
    const std::vector<Caso> casos = {
        // Stored as C (3 m), A (0 m), B (1 m); shown A, B, C.
        {"edit the first row, stored second",
         0,
         [&] { editar(0.0, "A2"); },
         {"A2", "B", "C"},
         {"A2", "B", "C"},
         0},
        {"edit the last row, stored first",
         2,
         [&] { editar(3.0, "C2"); },
         {"A", "B", "C2"},
         {"A", "B", "C2"},
         2},
        {"edit moves the layer down", 0, [&] { editar(5.0, "A2"); }, {"B", "C", "A2"}, {"B", "C", "A2"}, 2},
        {"edit moves the layer up", 2, [&] { editar(0.5, "C2"); }, {"A", "C2", "B"}, {"A", "C2", "B"}, 1},
        {"remove the last row, stored first",
         2,
         [&] {
             j->roteiro.respostas = {true};
             pg->_del_camada();
         },
         {"A", "B"},
         {"A", "B"},
         -1},
        {"remove the middle row, stored last",
         1,
         [&] {
             j->roteiro.respostas = {true};
             pg->_del_camada();
         },
         {"A", "C"},
         {"A", "C"},
         -1},
        {"cancelled edit changes nothing",
         0,
         [&] {
             // The cancelled case expects C, A, B to remain stored: opening the dialog alone must
             // not sort the borehole.
             j->roteiro.dialogos.push_back(NoDialogo{{}, false});
             pg->_edit_camada();
         },
         {"C", "A", "B"},
         {"A", "B", "C"},
         0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        abrir_com({camada(3.0, "C"), camada(0.0, "A"), camada(1.0, "B")});
        pg->cam_table->selectRow(c.linha);
        c.agir();
        QStringList guardadas;
        for (const auto& k : furo().camadas) guardadas << k.classificacao;
        EXPECT_EQ(guardadas, c.guardadas);
        EXPECT_EQ(coluna(1), c.mostradas);
        // A table can keep a current cell that is not selected, for example after a removal, so a
        // row counts as picked when it is both current and selected.
        const QModelIndex atual = pg->cam_table->currentIndex();
        const bool escolhida = atual.isValid() && pg->cam_table->selectionModel()->isSelected(atual);
        EXPECT_EQ(escolhida ? atual.row() : -1, c.linha_depois);
    }
}

// The dialog opens on the layer of the row picked, not on the one stored at
// that place; a copy starts from it too.
TEST_F(Camadas, DialogoAbreNaCamadaDaLinha) {
    abrir_com({camada(3.0, "C"), camada(0.0, "A"), camada(1.0, "B")});
    QStringList abertas;
    auto olhar = [&](CamadaDialog& d) { abertas << d.txt_livre->toPlainText(); };
    for (int linha : {0, 1, 2}) {
        // Each row is opened once to edit and once to copy, so every text is expected twice, in
        // shown order: A, A, B, B, C, C.
        pg->cam_table->selectRow(linha);
        j->roteiro.dialogos.push_back(NoDialogo{olhar, false});
        pg->_edit_camada();
        // Picks the row again so that the copy does not depend on what the cancelled edit did with
        // the selection.
        pg->cam_table->selectRow(linha);
        j->roteiro.dialogos.push_back(NoDialogo{olhar, false});
        pg->_copiar_camada();
    }
    EXPECT_EQ(abertas, QStringList({"A", "A", "B", "B", "C", "C"}));
    // All six dialogs were cancelled, so the borehole keeps its own unsorted order.
    EXPECT_EQ(topos(furo()), (std::vector<double>{3.0, 0.0, 1.0}));
}

TEST_F(Camadas, DescricaoLongaInteiraNaDica) {
    const QString longa =
        "Argila siltosa, com lentes milimétricas de areia, muito mole, cinza escuro. "
        "(sedimento marinho (SM))";
    abrir_com({camada(0.0, longa)});
    // Qt shortens text that is wider than its cell, so the tooltip has to carry the stored
    // description unchanged, nested brackets included.
    EXPECT_EQ(pg->cam_table->item(0, 1)->toolTip(), longa);
}

// --- the dialog -----------------------------------------------------------

TEST(CamadaDialogo, Estrutura) {
    CamadaDialog d;
    EXPECT_EQ(d.windowTitle(), "Camada Geológica — Classificação NBR");
    EXPECT_EQ(d.minimumWidth(), 620);
    ASSERT_EQ(d.tabs->count(), 2);
    EXPECT_EQ(d.tabs->tabText(0), "🔬 Classificação assistida (7 campos)");
    EXPECT_EQ(d.tabs->tabText(1), "✏ Texto livre");
    // Readable names shown, the same keys stored as before.
    QStringList fam, chaves;
    for (int i = 0; i < d.cb_familia->count(); ++i) {
        fam << d.cb_familia->itemText(i);
        chaves << d.cb_familia->itemData(i).toString();
    }
    EXPECT_EQ(fam, QStringList({"(inferir automaticamente)", "Aterro", "Areia", "Silte", "Argila",
                                "Pedregulho", "Conchas", "Rocha"}));
    // The item data is the key written to the layer, so the shown names may change without
    // touching saved projects. The empty key at index 0 leaves the family to be inferred.
    EXPECT_EQ(chaves,
              QStringList({"", "aterro", "areia", "silte", "argila", "pedregulho", "conchas", "rocha"}));
    EXPECT_EQ(d.sp_topo->minimum(), 0);
    EXPECT_EQ(d.sp_topo->maximum(), 9999);
    EXPECT_EQ(d.sp_topo->decimals(), 2);
    // A value of -1 means no N is known. The spin box shows its special text at its minimum, so
    // the dash depends on -1 staying the minimum.
    EXPECT_EQ(d.sp_nspt->value(), -1);
    EXPECT_EQ(d.sp_nspt->text(), "—");
    EXPECT_EQ(d.sp_nspt->maximum(), 999);
    EXPECT_TRUE(d.chk_auto->isChecked());
    EXPECT_EQ(d.chk_auto->text(), "Preencher resistência automaticamente");
    EXPECT_EQ(d.lbl_hint->text(), "");
    EXPECT_GE(d.txt_livre->minimumHeight(), 90);
    EXPECT_EQ(d.sp_nspt->minimum(), -1);
    EXPECT_EQ(d.sp_nspt->width(), 80);
    EXPECT_EQ(d.lbl_hint->objectName(), "PageSub");
    EXPECT_EQ(d.cb_familia->currentText(), "(inferir automaticamente)");
    EXPECT_FALSE(d.cb_familia->isEditable());
    auto* botoes = d.findChild<QDialogButtonBox*>();
    ASSERT_NE(botoes, nullptr);
    EXPECT_EQ(botoes->button(QDialogButtonBox::Ok)->text(), "OK");
    EXPECT_EQ(botoes->button(QDialogButtonBox::Cancel)->text(), "Cancelar");
}

TEST(CamadaDialogo, BuscaNsptNaPlanilha) {
    Furo f = furo_com_planilha();
    struct Caso {
        double topo;
        QString dica;
        int n;
    };
    // The sample used is the deepest one that does not lie below the top: 3.4 m takes the one at 3
    // m, and 50 m the last. A tiny rounding gap is forgiven, so 2.9999995 counts as 3 m, while
    // 2.99 still takes the sample at 2 m.
    const std::vector<Caso> casos = {
        {0.0, "amostra 01 · 1,00 m", 7},  // above the first sample: the first row
        {1.0, "amostra 01 · 1,00 m", 7},        {3.4, "amostra 03 · 3,00 m", 20},
        {2.9999995, "amostra 03 · 3,00 m", 20}, {2.99, "amostra 02 · 2,00 m", 12},
        {50.0, "amostra 04 · 4,00 m", 45},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.topo);
        // The lookup runs while the dialog is built, so hint and N are ready before any signal
        // from the user. When the case already has a top of 3.4, the setValue below changes
        // nothing and the checks still hold.
        CamadaDialog d(camada(c.topo), &f);
        EXPECT_EQ(d.lbl_hint->text(), c.dica);
        EXPECT_EQ(d.sp_nspt->value(), c.n);
        // The lookup follows the top as it changes.
        d.sp_topo->setValue(3.4);
        EXPECT_EQ(d.lbl_hint->text(), "amostra 03 · 3,00 m");
        EXPECT_EQ(d.sp_nspt->value(), 20);
    }
}

TEST(CamadaDialogo, BuscaNsptCasosDeBorda) {
    Furo f;
    // One sample for each edge: no name, shown as "?"; a second one at the same depth; one without
    // blow counts; and one whose sum, 900 + 900 = 1800, exceeds the spin box maximum.
    f.amostras = {amostra("", 1.0, 2, 2), amostra("B", 1.0, 5, 5), amostra("X", 2.0),
                  amostra("Y", 3.0, 900, 900)};
    CamadaDialog d(camada(1.5), &f);
    EXPECT_EQ(d.lbl_hint->text(), "amostra ? · 1,00 m");  // equal depths: the first
    // The first of the two samples at 1 m gives 2 + 2 = 4; the other would have given 10.
    EXPECT_EQ(d.sp_nspt->value(), 4);
    d.sp_topo->setValue(2.0);
    EXPECT_EQ(d.lbl_hint->text(), "(sem golpes nessa profundidade)");
    EXPECT_EQ(d.sp_nspt->value(), 4);  // kept
    d.sp_topo->setValue(3.0);
    // 1800 is held at the box's upper limit of 999.
    EXPECT_EQ(d.sp_nspt->value(), 999);

    // No borehole, or no sheet: nothing is looked up.
    Furo vazio;
    CamadaDialog sem_planilha(camada(1.0), &vazio);
    CamadaDialog sem_furo(camada(1.0));
    for (CamadaDialog* x : {&sem_planilha, &sem_furo}) {
        EXPECT_EQ(x->lbl_hint->text(), "");
        EXPECT_EQ(x->sp_nspt->value(), -1);
    }
}

TEST(CamadaDialogo, ResistenciaAutomatica) {
    CamadaDialog d;
    ClassificacaoWidget* w = d.classificacao;
    // The soil comes first because the list of resistances, and the scale N is read on, depend on
    // it.
    w->cb_f1->setCurrentText("Argila");
    struct Passo {
        bool automatico;
        int n;
        QString resistencia;
    };
    // The steps share one dialog, so each starts from the resistance the last one left. "dura(o)"
    // set by 31 survives both N = -1, which proposes nothing, and N = 3 with the automatic fill
    // off; then 4 with the fill on gives "mole".
    const std::vector<Passo> passos = {
        {true, 20, "muito rija(o)"}, {true, 31, "dura(o)"}, {true, -1, "dura(o)"},
        {false, 3, "dura(o)"},       {true, 4, "mole"},
    };
    for (const auto& p : passos) {
        d.chk_auto->setChecked(p.automatico);
        d.sp_nspt->setValue(p.n);
        EXPECT_EQ(w->cb_res->currentText(), p.resistencia) << p.n;
    }
    // The same N again changes nothing the user picked.
    w->cb_res->setCurrentText("média(o)");
    // N is already 4 from the last step. Setting an equal value emits no change signal, so the
    // resistance picked by hand stays.
    d.sp_nspt->setValue(4);
    EXPECT_EQ(w->cb_res->currentText(), "média(o)");
    // A sand reads on the compactness scale.
    w->cb_f1->setCurrentText("Areia");
    d.sp_nspt->setValue(41);
    EXPECT_EQ(w->cb_res->currentText(), "muito compacta(o)");
}

TEST(CamadaDialogo, TextoLivreSegueOFormularioDepoisDosValoresGuardados) {
    // The text differs from what the fields below would compose, so finding it intact after
    // opening shows that loading the fields does not rewrite it.
    Camada c = camada(0.0, "Texto guardado à mão");
    c.fracao1 = "Argila";
    c.fracao2 = "siltosa";
    c.resistencia = "mole";
    c.cor = "cinza";
    c.genese = "aluvião (Al)";
    CamadaDialog d(c);
    ClassificacaoWidget* w = d.classificacao;
    EXPECT_EQ(w->cb_f1->currentText(), "Argila");
    EXPECT_EQ(w->cb_f2->currentText(), "siltosa");
    EXPECT_EQ(w->cb_res->currentText(), "mole");
    EXPECT_EQ(w->cb_cor->currentText(), "cinza");
    EXPECT_EQ(w->cb_gen->currentText(), "aluvião (Al)");
    EXPECT_EQ(d.txt_livre->toPlainText(), "Texto guardado à mão");
    // The user's change composes the whole text.
    w->cb_cor->setCurrentText("marrom");
    EXPECT_EQ(d.txt_livre->toPlainText(), "Argila siltosa, mole, marrom. (aluvião (Al))");
    // So does a resistance set from N.
    d.sp_nspt->setValue(12);
    EXPECT_EQ(d.txt_livre->toPlainText(), "Argila siltosa, rija(o), marrom. (aluvião (Al))");
}

TEST(CamadaDialogo, AoAbrirAResistenciaDaPlanilhaRecompoeTextoComposto) {
    Furo f = furo_com_planilha();  // 3.0 m: N 20
    // The stored text is exactly what the three fields compose, so the form may treat it as its
    // own. N 20 then turns "mole" into "muito rija(o)" in both the field and the text.
    Camada c = camada(3.0, "Argila, mole, cinza.");
    c.fracao1 = "Argila";
    c.resistencia = "mole";
    c.cor = "cinza";
    CamadaDialog d(c, &f);
    EXPECT_EQ(d.classificacao->cb_res->currentText(), "muito rija(o)");
    EXPECT_EQ(d.txt_livre->toPlainText(), "Argila, muito rija(o), cinza.");
}

TEST(CamadaDialogo, AoAbrirUmTextoDigitadoAMaoNaoSePerde) {
    Furo f = furo_com_planilha();
    // Two texts the form did not write: one with no fields behind it, and one that starts like the
    // composed text but goes on past it. A match on the beginning alone would lose the note about
    // the roots.
    for (Camada c : {camada(3.0, "Argila orgânica com conchas, ver foto 3"), [] {
                         Camada k = camada(3.0, "Argila, mole, cinza, com raízes até 3,2 m.");
                         k.fracao1 = "Argila";
                         k.resistencia = "mole";
                         k.cor = "cinza";
                         return k;
                     }()}) {
        CamadaDialog d(c, &f);
        // N is still looked up; it is only the text that must not follow it.
        EXPECT_EQ(d.sp_nspt->value(), 20);
        EXPECT_EQ(d.txt_livre->toPlainText(), c.classificacao);
        EXPECT_EQ(d.para_camada().classificacao, c.classificacao);
    }
}

TEST(CamadaDialogo, MudarOTopoSoRecompoeOTextoQueOFormularioEscreveu) {
    Furo f = furo_com_planilha();
    // The form owns the text while the text is what the form last composed. The test follows that
    // ownership: lookups rewrite the text, typing by hand stops them, and a direct choice in the
    // form takes the text back.
    CamadaDialog d(camada(1.0), &f);
    ClassificacaoWidget* w = d.classificacao;
    // N 7, nothing chosen yet: no resistance written without its soil.
    EXPECT_EQ(d.txt_livre->toPlainText(), "");
    // The clay's list replaces the sand's: the resistance of N 7 is proposed in it.
    w->cb_f1->setCurrentText("Argila");
    EXPECT_EQ(d.txt_livre->toPlainText(), "Argila, média(o).");
    d.sp_topo->setValue(3.0);  // N 20
    EXPECT_EQ(d.txt_livre->toPlainText(), "Argila, muito rija(o).");
    d.txt_livre->setPlainText("Argila muito rija, com raízes");
    // The resistance box still moves to the value for N 45, although the typed text stays. That is
    // why the colour chosen next composes a text with "dura(o)" in it.
    d.sp_topo->setValue(4.0);  // N 45
    EXPECT_EQ(w->cb_res->currentText(), "dura(o)");
    EXPECT_EQ(d.txt_livre->toPlainText(), "Argila muito rija, com raízes");
    w->cb_cor->setCurrentText("cinza");
    EXPECT_EQ(d.txt_livre->toPlainText(), "Argila, dura(o), cinza.");
}

TEST(CamadaDialogo, ParaCamada) {
    // The spaces and the line break around the text must be gone from the result, while the values
    // of comp2 and cor, which are the user's own words, must come back unchanged.
    Camada c = camada(2.25, "  Areia fina.\n ", "areia");
    c.fracao1 = "Areia";
    c.comp1 = "fina";
    c.comp2 = "algo digitado";
    c.cor = "cor própria";
    CamadaDialog d(c);
    Camada r = d.para_camada();
    EXPECT_EQ(r.profundidade_topo, 2.25);
    EXPECT_EQ(r.classificacao, "Areia fina.");
    EXPECT_EQ(r.familia, "areia");
    EXPECT_EQ(d.cb_familia->currentText(), "Areia");
    EXPECT_EQ(r.fracao1, "Areia");
    EXPECT_EQ(r.comp1, "fina");
    EXPECT_EQ(r.comp2, "algo digitado");
    EXPECT_EQ(r.cor, "cor própria");
    d.cb_familia->setCurrentIndex(0);
    EXPECT_EQ(d.para_camada().familia, "");

    // A family unknown to the list survives a round trip.
    CamadaDialog outra(camada(0.0, "x", "organico"));
    EXPECT_EQ(outra.para_camada().familia, "organico");
    CamadaDialog vazia(camada(0.0));
    EXPECT_EQ(vazia.cb_familia->currentText(), "(inferir automaticamente)");
    // Compares the whole layer, so a dialog opened on an empty layer and left alone may not write
    // a default of its own into any compared field.
    EXPECT_EQ(vazia.para_camada(), Camada{});
}

}  // namespace

namespace {

namespace cl = taludex::classificacao;

// The top depth is seen before either tab; a soil that switches the
// resistance list gets the resistance of N again; no resistance is written
// before a soil is chosen.
TEST(CamadaDialogo, TopoVisivelEResistenciaPropostaDeNovo) {
    Furo f = furo_com_planilha();
    CamadaDialog d(camada(2.0), &f);  // sample 02: N 12
    d.show();
    // Visibility and positions are meaningful only once the window is on screen and laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_FALSE(d.tabs->isAncestorOf(d.sp_topo));
    EXPECT_TRUE(d.sp_topo->isVisible());
    // The two widgets have different parents, so both positions are mapped to the dialog before
    // their heights are compared.
    EXPECT_LT(d.sp_topo->mapTo(&d, QPoint()).y(), d.tabs->mapTo(&d, QPoint()).y());
    ASSERT_EQ(d.sp_nspt->value(), 12);
    EXPECT_EQ(d.classificacao->preview->toPlainText(), "");
    EXPECT_EQ(d.txt_livre->toPlainText(), "");

    struct Passo {
        QString f1;
        QString f2;
    };
    for (const Passo& p : {Passo{"Areia", ""}, Passo{"Argila", ""}, Passo{"Silte", "argiloso"},
                           Passo{"Areia", ""}, Passo{"Argila", ""}}) {
        SCOPED_TRACE(p.f1.toStdString() + " " + p.f2.toStdString());
        d.classificacao->cb_f1->setCurrentText(p.f1);
        // A step without a second fraction leaves that box as it is, so the expected value below
        // is worked out from what the box holds and not from p.f2.
        if (!p.f2.isEmpty()) d.classificacao->cb_f2->setCurrentText(p.f2);
        const QString esperado = cl::resistencia_por_nspt(12.0, p.f1, d.classificacao->cb_f2->currentText());
        // Guards the comparison that follows: without it, an empty expected value and an empty box
        // would pass as equal.
        ASSERT_FALSE(esperado.isEmpty());
        EXPECT_EQ(d.classificacao->cb_res->currentText(), esperado);
        EXPECT_EQ(d.txt_livre->toPlainText(), d.classificacao->texto());
    }
    // With the automatic fill off, a switch leaves the resistance empty.
    d.chk_auto->setChecked(false);
    d.classificacao->cb_f1->setCurrentText("Areia");
    EXPECT_EQ(d.classificacao->cb_res->currentText(), "");
}

}  // namespace

// --- the stratigraphic unit -----------------------------------------------

TEST(CamadaDialogo, UnidadeIdaEVolta) {
    struct Caso {
        QString guardada, digitada, esperada;
    };
    const std::vector<Caso> casos = {
        {"Saprolito", {}, "Saprolito"},  // shown and kept as it was
        {"Saprolito", "  Solo   residual\tmaduro ", "Solo residual maduro"},
        {"Aterro", "", ""},  // cleared: back to the family
        {"", "Gnaisse γ-alterado 🪨", "Gnaisse γ-alterado 🪨"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitada.toStdString());
        Camada k = camada(2.0, "Silte argiloso");
        k.unidade = c.guardada;
        CamadaDialog d(k);
        EXPECT_EQ(d.ed_unidade->text(), c.guardada);
        // Null and empty differ here: {} means the user typed nothing and the field is left alone,
        // while "" means the user cleared it. Typed text has its runs of spaces and tabs reduced
        // to single spaces and its ends trimmed.
        if (!c.digitada.isNull()) d.ed_unidade->setText(c.digitada);
        const Camada saida = d.para_camada();
        EXPECT_EQ(saida.unidade, c.esperada);
        // Saved with the project and read back.
        Projeto p;
        p.furos.emplace_back();
        p.furos[0].camadas = {saida};
        // Goes through the same dictionary form used for the project, so a unit that is left out
        // when writing or reading shows up here.
        const Projeto lido = taludex::models::projeto_from_dict(taludex::models::projeto_to_dict(p));
        EXPECT_EQ(lido.furos[0].camadas[0].unidade, c.esperada);
    }
}

TEST_F(Camadas, EditarGuardaAUnidadeEOfereceAsDaObra) {
    Camada a = camada(0.0, "Aterro de argila");
    a.unidade = "Aterro";
    Camada b = camada(2.0, "Silte");
    b.unidade = "Saprolito";
    Projeto p;
    Furo f = furo_com_planilha();
    f.camadas = {a, b};
    Furo outro;
    outro.numero = "2";
    Camada c = camada(1.0, "Argila");
    c.unidade = "solo residual maduro";
    // The unit of layer a now occurs in both boreholes, yet it must be offered once; the unit of c
    // exists only in the other borehole, so the suggestions have to come from the whole project.
    outro.camadas = {c, a};
    p.furos = {f, outro};
    abrir(std::move(p));
    pg->cam_table->selectRow(1);
    QStringList oferecidas;
    j->roteiro.dialogos.push_back(NoDialogo{[&](CamadaDialog& d) {
        // On failure this returns from the lambda alone; the dialog is still accepted and the
        // checks after _edit_camada still run.
        ASSERT_NE(d.ed_unidade->completer(), nullptr);
        auto* m = d.ed_unidade->completer()->model();
        for (int i = 0; i < m->rowCount(); ++i) oferecidas << m->index(i, 0).data().toString();
        d.txt_livre->setPlainText("Silte arenoso");
    }});
    pg->_edit_camada();
    // Editing the description leaves the unit as it was.
    EXPECT_EQ(furo().camadas[1].classificacao, "Silte arenoso");
    EXPECT_EQ(furo().camadas[1].unidade, "Saprolito");
    EXPECT_EQ(furo().camadas[0].unidade, "Aterro");
    EXPECT_EQ(oferecidas, QStringList({"Aterro", "Saprolito", "solo residual maduro"}));
}
