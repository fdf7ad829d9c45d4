/*
 * Checks the stopping-criteria page and its dialog at three levels: the page on a fake window, the
 * dialog alone, and the page in the real window down to the saved project file. A page case opens
 * a project, queues the answers and dialog scripts, calls the page and then reads back both the
 * borehole's list and the table. The scripts have to be queued before the call that uses them, and
 * answers are taken in order. The current borehole belongs to the window and not to the page, so a
 * change made elsewhere shows only after a refresh.
 */
#include "ui/taludex_page_criterios.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "core/taludex_models.h"
#include "geotech/taludex_criterios.h"
#include "janela_fake.h"
#include "pagina_estrutura.h"
#include "registros_apoio.h"
#include "support/test_support.h"
#include "ui/taludex_page_camadas.h"

namespace {

using taludex::models::AmostraCampo;
using taludex::models::CriterioParada;
using taludex::models::Furo;
using taludex::models::Projeto;
using taludex::test::JanelaFake;
using taludex::test::NaJanela;
using taludex::test::NoDialogo;
using namespace taludex::ui;
namespace t = taludex::test;

// g1 keeps its default. The depth is where the sample starts: the final depth expected below lies
// 0.45 m deeper.
AmostraCampo amostra(double prof, int g2, int g3) {
    AmostraCampo a;
    a.profundidade = prof;
    a.g2 = g2;
    a.g3 = g3;
    return a;
}

Furo furo(const QString& numero) {
    Furo f;
    f.numero = numero;
    return f;
}

// The fields not given here keep the defaults of the model, among them the reference, which the
// table shows as "NBR 6484".
CriterioParada criterio(const QString& tipo, bool atendido = false, const QString& descricao = {}) {
    CriterioParada c;
    c.tipo = tipo;
    c.atendido = atendido;
    c.descricao = descricao;
    return c;
}

using Dlg = NoDialogo<CriterioDialog>;

// The base supplies the fake window j and the page pg; j->proj is the project and j->atual the
// index of the current borehole.
class Criterios : public NaJanela<PaginaCriterios, Pag::Criterios> {
protected:
    void abrir_com(Furo f) {
        Projeto p;
        p.furos.push_back(std::move(f));
        abrir(std::move(p));
    }
    // Refers to the first borehole in the window's own project, whichever one is current, so it
    // shows what the page really wrote.
    std::vector<CriterioParada>& lista() { return j->proj.furos[0].criterios_parada; }
    // Goes up from the table to its card and from there to the page. Another widget put between
    // them would make this return the wrong one.
    QWidget* pagina() { return pg->crit_table->parentWidget()->parentWidget(); }
};

TEST_F(Criterios, PaginaComSeusBotoesTextosEMargens) {
    abrir_com(furo("001"));
    t::conferir_botoes(pagina(), {{"⚙ Analisar automaticamente", "SmBtn", ""},
                                  {"＋ Adicionar critério", "SmBtn", ""},
                                  {"✎ Editar", "SmBtn", ""},
                                  {"🗑 Remover", "DangerBtn", ""}});
    t::conferir_rotulos(pagina(), {{"Critérios de Parada — NBR 6484", "PageTitle"},
                                   {"Checklist técnico e justificativas por furo", "PageSub"},
                                   {"Furo:", ""}});
    EXPECT_EQ(pagina()->layout()->contentsMargins(), QMargins(28, 24, 28, 24));
    QWidget* card = pg->crit_table->parentWidget();
    EXPECT_EQ(card->objectName(), "Card");
    EXPECT_EQ(card->layout()->contentsMargins(), QMargins(18, 16, 18, 16));
    EXPECT_EQ(pg->crit_resumo->objectName(), "PageSub");
    EXPECT_TRUE(pg->crit_resumo->wordWrap());
    EXPECT_EQ(pg->crit_cb_furo->width(), 180);
    // The selector stands left of the buttons, on their row.
    const QPoint combo = pg->crit_cb_furo->mapTo(pagina(), QPoint(0, 0));
    // Both positions are mapped to the page first, as x values taken in different parents could
    // not be compared.
    EXPECT_LT(combo.x(),
              t::achar_botao(pagina(), "⚙ Analisar automaticamente")->mapTo(pagina(), QPoint()).x());

    QTableWidget* tb = pg->crit_table;
    EXPECT_EQ(t::cabecalhos(tb),
              QStringList({"Status", "Tipo", "Prof.", "Referência", "Descrição", "Justificativa"}));
    EXPECT_FALSE(tb->verticalHeader()->isVisible());
    EXPECT_EQ(tb->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Goes through the columns one by one, and the index printed on failure tells which of them
    // does not stretch.
    for (int c = 0; c < tb->columnCount(); ++c)
        EXPECT_EQ(tb->horizontalHeader()->sectionResizeMode(c), QHeaderView::Stretch) << c;
}

TEST_F(Criterios, TabelaEResumoDoFuroAtual) {
    Furo f = furo("001");
    f.amostras = {amostra(1.0, 3, 4), amostra(2.0, 30, 25)};
    CriterioParada c = criterio("Outro", true, "Descrição com γ e φ 🚧");
    c.profundidade_m = "12,3 m";
    c.referencia_normativa = "NBR 6484 / contrato";
    c.justificativa = "ok";
    // The second criterion sets its type alone, so its row shows the defaults: pending, the norm
    // as reference and the rest empty.
    f.criterios_parada = {c, criterio("Impenetrável à lavagem")};
    abrir_com(f);
    ASSERT_EQ(pg->crit_table->rowCount(), 2);
    EXPECT_EQ(
        t::linha_tabela(pg->crit_table, 0),
        QStringList({"Atendido", "Outro", "12,3 m", "NBR 6484 / contrato", "Descrição com γ e φ 🚧", "ok"}));
    EXPECT_EQ(t::linha_tabela(pg->crit_table, 1),
              QStringList({"Pendente", "Impenetrável à lavagem", "", "NBR 6484", "", ""}));
    // The tooltip carries the full description, which a narrow column may cut.
    EXPECT_EQ(pg->crit_table->item(0, 4)->toolTip(), "Descrição com γ e φ 🚧");
    // Compared with the core function and then with fixed text at both ends, so an error in that
    // function cannot pass just because both sides share it.
    EXPECT_EQ(pg->crit_resumo->text(), taludex::criterios::resumo_conformidade(f));
    EXPECT_TRUE(pg->crit_resumo->text().startsWith("Conformidade atual: "));
    // The last sample starts at 2.00 m, and with 0.45 m added the final depth is 2,45 m.
    EXPECT_TRUE(pg->crit_resumo->text().endsWith(
        " · Profundidade final: 2,45 m · Há indicação de impenetrável/recusa."))
        << pg->crit_resumo->text().toStdString();

    // With no current borehole the page has to empty itself and not keep the rows of the one shown
    // before.
    j->atual = -1;
    pg->refresh();
    EXPECT_EQ(pg->crit_table->rowCount(), 0);
    EXPECT_EQ(pg->crit_resumo->text(), "Nenhum furo selecionado.");
    EXPECT_EQ(pg->crit_cb_furo->currentIndex(), -1);
}

// The three criteria the analysis writes, read back from the table.
struct CasoAnalise {
    // Printed with a failure, to tell which row of the list it came from.
    const char* nome;
    // Applied to a new borehole before it is opened, so the analysis finds the data in place.
    std::function<void(Furo&)> preparar;
    QStringList paralisacao;  // status, depth
    // Expected status of the second row, the water level.
    QString agua;
    // Expected status of the third row, the coordinates.
    QString coordenadas;
};

TEST_F(Criterios, AnaliseAutomaticaNaTabela) {
    // Two of the cases fix edges: coordinates made of blanks still count as given, and a water
    // level of 0 m counts as a reading, not as a missing one.
    const CasoAnalise casos[] = {
        {"uma amostra",
         [](Furo& f) { f.amostras = {amostra(1.0, 3, 4)}; },
         {"Atendido", "1,45 m"},  // where the test ended
         "Pendente",
         "Pendente"},
        {"sem amostras e sem limite", [](Furo&) {}, {"Pendente", "0,00 m"}, "Pendente", "Pendente"},
        {"coordenadas só de brancos",
         [](Furo& f) { f.coordenadas = "   "; },
         {"Pendente", "0,00 m"},
         "Pendente",
         "Atendido"},
        {"N.A. ausente e limite",
         [](Furo& f) {
             // A water level noted as absent meets the criterion just as a measured one does. With
             // no samples the depth comes from the limit, 20,45 m, and the first criterion is met.
             f.na_ausente = true;
             f.limite_sondagem = 20.45;
         },
         {"Atendido", "20,45 m"},
         "Atendido",
         "Pendente"},
        {"N.A. inicial a 0 m",
         [](Furo& f) { f.na_inicial = 0.0; },
         {"Pendente", "0,00 m"},
         "Atendido",
         "Pendente"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new borehole in each turn, so the list is empty and the analysis has no reason to ask.
        Furo f = furo("001");
        c.preparar(f);
        abrir_com(f);
        pg->analisar();
        EXPECT_TRUE(j->roteiro.perguntas.empty());  // an empty list is filled at once
        ASSERT_EQ(lista().size(), 3u);
        EXPECT_EQ(t::coluna_tabela(pg->crit_table, 1),
                  QStringList({"Critério de paralisação NBR", "Nível d'água", "Coordenadas/localização"}));
        // Status, depth and reference are picked out of the row. The type was checked in the
        // column above, and the two texts are left open.
        const QStringList primeira = t::linha_tabela(pg->crit_table, 0);
        EXPECT_EQ(QStringList({primeira[0], primeira[2], primeira[3]}),
                  c.paralisacao + QStringList{"NBR 6484"});
        // mid(1) drops the first row, whose status was checked just before.
        EXPECT_EQ(t::coluna_tabela(pg->crit_table, 0).mid(1), QStringList({c.agua, c.coordenadas}));
        EXPECT_EQ(t::linha_tabela(pg->crit_table, 2)[3], "NBR 6484 / cadastro técnico");
        EXPECT_TRUE(j->roteiro.avisos.empty());  // said on the status line
        EXPECT_EQ(j->status.back(), "Critérios analisados automaticamente.");
    }
}

TEST_F(Criterios, AnaliseSobreCriteriosExistentesPerguntaAntes) {
    Furo f = furo("001");
    f.amostras = {amostra(1.0, 3, 4)};
    f.criterios_parada = {criterio("Critério do responsável técnico", true, "Anotado à mão")};
    abrir_com(f);

    // No: the hand-made criterion stays, nothing is announced.
    j->roteiro.respostas = {false};
    pg->analisar();
    ASSERT_EQ(j->roteiro.perguntas.size(), 1u);
    EXPECT_EQ(j->roteiro.perguntas[0].titulo, "Analisar automaticamente");
    EXPECT_TRUE(j->roteiro.perguntas[0].texto.startsWith(
        "Substituir os critérios existentes pela análise automática?"));
    ASSERT_EQ(lista().size(), 1u);
    EXPECT_EQ(lista()[0].descricao, "Anotado à mão");
    EXPECT_TRUE(j->roteiro.avisos.empty());

    // Yes, twice: exactly the three criteria of the analysis.
    j->roteiro.respostas = {true, true};
    // The first yes replaces the hand-made criterion. The second run finds the three of the
    // analysis and asks again, which makes three questions with the refused one.
    pg->analisar();
    pg->analisar();
    EXPECT_EQ(j->roteiro.perguntas.size(), 3u);
    // Run again on the analysed borehole, the function gives the same list, so the criteria
    // already there do not feed into the result.
    EXPECT_EQ(lista(), taludex::criterios::analise_automatica(j->proj.furos[0]));
    EXPECT_EQ(pg->crit_table->rowCount(), 3);
}

TEST_F(Criterios, SemFuroAvisaENaoAbreDialogo) {
    Projeto p;
    p.furos = {furo("001")};
    abrir(p);
    // The project does have a borehole, but none is current; the page must not fall back on the
    // first.
    j->atual = -1;
    pg->refresh();
    bool aberto = false;
    j->roteiro.dialogos.push_back(Dlg{[&](CriterioDialog&) { aberto = true; }});
    pg->add();
    pg->analisar();
    EXPECT_FALSE(aberto);
    // A script still in the queue shows that no dialog was opened to use it up.
    EXPECT_EQ(j->roteiro.dialogos.size(), 1u);
    ASSERT_EQ(j->roteiro.avisos.size(), 2u);
    EXPECT_EQ(j->roteiro.avisos[0].texto, "Selecione um furo antes de adicionar um critério.");
    EXPECT_TRUE(j->roteiro.avisos[0].erro);
    EXPECT_EQ(j->roteiro.avisos[1].texto, "Selecione um furo para analisar os critérios.");
    EXPECT_TRUE(j->proj.furos[0].criterios_parada.empty());
}

TEST_F(Criterios, AdicionarEditarRemover) {
    abrir_com(furo("001"));
    // The script fills in the dialog, which is then accepted. The blanks and line breaks around
    // the texts are there to be trimmed.
    j->roteiro.dialogos.push_back(Dlg{[](CriterioDialog& d) {
        d.cb_tipo->setCurrentText("Recusa por avanço parcial");
        d.ed_profundidade->setText("  15,30 m ");
        d.chk_atendido->setChecked(true);
        d.txt_descricao->setPlainText("\n Avanço < 5 cm em 10 min \n");
    }});
    pg->add();
    ASSERT_EQ(lista().size(), 1u);
    EXPECT_EQ(lista()[0].tipo, "Recusa por avanço parcial");
    // Depth is kept as text with its unit, not turned into a number: "  15,30 m " only loses its
    // outer blanks.
    EXPECT_EQ(lista()[0].profundidade_m, "15,30 m");
    EXPECT_EQ(lista()[0].descricao, "Avanço < 5 cm em 10 min");
    EXPECT_EQ(t::linha_tabela(pg->crit_table, 0)[0], "Atendido");
    // The new row is the one picked.
    EXPECT_EQ(linha_selecionada(pg->crit_table, 1), 0);

    // Cancel changes nothing.
    j->roteiro.dialogos.push_back(Dlg{[](CriterioDialog& d) { d.ed_profundidade->setText("x"); }, false});
    pg->edit();
    EXPECT_EQ(lista()[0].profundidade_m, "15,30 m");

    j->roteiro.dialogos.push_back(Dlg{[](CriterioDialog& d) { d.chk_atendido->setChecked(false); }});
    pg->edit();
    EXPECT_FALSE(lista()[0].atendido);
    EXPECT_EQ(t::linha_tabela(pg->crit_table, 0)[0], "Pendente");

    // The no keeps the criterion and the yes removes it. Nothing is selected again in between, so
    // the selection has to outlast both the edit and the refused removal.
    j->roteiro.respostas = {false, true};
    pg->delete_();
    EXPECT_EQ(lista().size(), 1u);
    pg->delete_();
    EXPECT_TRUE(lista().empty());
    ASSERT_EQ(j->roteiro.perguntas.size(), 2u);
    EXPECT_EQ(j->roteiro.perguntas[0].titulo, "Remover");
    EXPECT_EQ(j->roteiro.perguntas[0].texto, "Remover critério selecionado?");
}

TEST_F(Criterios, EditarOuRemoverSemLinhaSelecionadaNadaFaz) {
    Furo f = furo("001");
    f.criterios_parada = {criterio("Outro")};
    abrir_com(f);
    bool aberto = false;
    // Queued only to notice a dialog that should not open: there is a row, but without a selection
    // edit must not take the first.
    j->roteiro.dialogos.push_back(Dlg{[&](CriterioDialog&) { aberto = true; }});
    pg->edit();
    pg->delete_();
    EXPECT_FALSE(aberto);
    EXPECT_TRUE(j->roteiro.perguntas.empty());
    EXPECT_EQ(lista().size(), 1u);
}

TEST_F(Criterios, EditarCriterioDaAnaliseGuardaOTipo) {
    Furo f = furo("001");
    // The analysis writes types that the dialog's own list does not offer; "Nível d'água" in row 1
    // is one of them.
    f.criterios_parada = taludex::criterios::analise_automatica(f);
    abrir_com(f);
    pg->crit_table->selectRow(1);
    QString mostrado;
    QStringList oferecidos;
    // The values are copied out while the dialog is open and compared after edit returns.
    j->roteiro.dialogos.push_back(Dlg{[&](CriterioDialog& d) {
        mostrado = d.cb_tipo->currentText();
        oferecidos = t::itens(d.cb_tipo);
        d.txt_justificativa->setPlainText("N.A. medido após 24 h");
    }});
    pg->edit();
    EXPECT_EQ(mostrado, "Nível d'água");
    // The stored type is added after the usual ones. Without it the combo could not show that
    // type, and accepting the dialog would change it.
    EXPECT_EQ(oferecidos, taludex::criterios::TIPOS_CRITERIO + QStringList{"Nível d'água"});
    EXPECT_EQ(lista()[1].tipo, "Nível d'água");
    EXPECT_EQ(lista()[1].justificativa, "N.A. medido após 24 h");
    // The neighbouring criterion must come through the edit unchanged.
    EXPECT_EQ(lista()[0], f.criterios_parada[0]);
}

TEST_F(Criterios, SeletorCompartilhaOFuroAtual) {
    Projeto p;
    p.furos = {furo("001"), furo("002")};
    // Only the second borehole has criteria, so 0 or 2 rows tell which of the two the table shows.
    p.furos[1].criterios_parada = {criterio("Outro"), criterio("Outro")};
    abrir(p);
    // A second page on the same fake window, so both read and write the same j->atual.
    auto& camadas = j->montar<PaginaCamadas>(Pag::Camadas);
    // The selector puts "SP-" before the borehole's number.
    EXPECT_EQ(t::itens(pg->crit_cb_furo), QStringList({"SP-001", "SP-002"}));
    EXPECT_EQ(pg->crit_table->rowCount(), 0);

    // Picked with the keyboard, as a person would.
    pg->crit_cb_furo->setFocus();
    QTest::keyClick(pg->crit_cb_furo, Qt::Key_Down);
    EXPECT_EQ(j->atual, 1);
    EXPECT_EQ(pg->crit_table->rowCount(), 2);
    // The other page is not redrawn by the choice made here; it takes up the current borehole when
    // refreshed.
    camadas.refresh();
    EXPECT_EQ(camadas.cb_furo_cam->currentIndex(), 1);

    // Chosen elsewhere: the page follows when shown again.
    camadas.cb_furo_cam->setCurrentIndex(0);
    pg->refresh();
    EXPECT_EQ(pg->crit_cb_furo->currentIndex(), 0);
    EXPECT_EQ(pg->crit_table->rowCount(), 0);
}

// --- the dialog -----------------------------------------------------------

TEST(CriterioDialogo, Estrutura) {
    // Built without a record, as for a new criterion, so the values checked below are the starting
    // ones.
    CriterioDialog d;
    EXPECT_EQ(d.windowTitle(), "Critério de parada");
    EXPECT_EQ(d.minimumWidth(), 620);
    EXPECT_EQ(t::rotulos_form(d.form), QStringList({"Tipo:", "Profundidade:", "Referência:", "Status:",
                                                    "Descrição técnica:", "Justificativa/observação:"}));
    EXPECT_EQ(t::itens(d.cb_tipo), taludex::criterios::TIPOS_CRITERIO);
    EXPECT_EQ(d.cb_tipo->currentText(), "Impenetrável ao amostrador");
    EXPECT_FALSE(d.cb_tipo->isEditable());
    EXPECT_EQ(d.ed_referencia->text(), "NBR 6484");
    EXPECT_EQ(d.chk_atendido->text(), "Atendido");
    EXPECT_FALSE(d.chk_atendido->isChecked());
    // A lower bound and not an exact height, so the text boxes may be taller.
    EXPECT_GE(d.txt_descricao->minimumHeight(), 90);
    EXPECT_GE(d.txt_justificativa->minimumHeight(), 90);
    auto* bb = d.findChild<QDialogButtonBox*>();
    ASSERT_NE(bb, nullptr);
    EXPECT_EQ(bb->button(QDialogButtonBox::Cancel)->text(), "Cancelar");
}

TEST(CriterioDialogo, MostraEDevolveORegistro) {
    // The line break, the free-form depth and the symbols have to pass through the widgets and
    // come back as they were.
    CriterioParada c = criterio("Critério do responsável técnico", true, "Descrição\nem duas linhas");
    c.profundidade_m = "aprox. 8 m";
    c.referencia_normativa = "";
    c.justificativa = "Solicitação do RT — φ' = 32°";
    CriterioDialog d(&c);
    EXPECT_EQ(d.cb_tipo->currentText(), c.tipo);
    EXPECT_EQ(d.ed_referencia->text(), "NBR 6484");  // empty shows the norm
    EXPECT_EQ(d.txt_descricao->toPlainText(), c.descricao);
    // The dialog hands back a record of its own, compared here with the one it was opened on.
    CriterioParada r = d.para_criterio();
    // The one field expected to differ: an empty reference is shown as the norm and also returned
    // as the norm.
    c.referencia_normativa = "NBR 6484";
    EXPECT_EQ(r, c);

    // A stored empty type stays empty rather than becoming the first of the list.
    CriterioParada sem_tipo = criterio("");
    CriterioDialog d2(&sem_tipo);
    EXPECT_EQ(d2.para_criterio().tipo, "");
}

// Typed at the keyboard: type chosen with the arrows, depth, tick with the
// space bar, two multi-line texts left with Tab, then Enter.
TEST_F(Criterios, DialogoNoTeclado) {
    abrir_com(furo("001"));
    j->roteiro.dialogos.push_back(t::no_teclado<CriterioDialog>([](CriterioDialog& d) {
        d.cb_tipo->setFocus();
        // Two steps down from the first entry reach the third.
        t::tecla(Qt::Key_Down);
        t::tecla(Qt::Key_Down);
        EXPECT_EQ(d.cb_tipo->currentText(), "Profundidade contratada atingida");
        t::tecla(Qt::Key_Tab);
        t::digitar("20,45 m");
        t::tecla(Qt::Key_Tab);
        // Entering a line edit with Tab selects its text, so typing at once would replace "NBR
        // 6484". End drops the selection and puts the cursor behind it, which gives "NBR
        // 6484:2020".
        t::tecla(Qt::Key_End);
        t::digitar(":2020");
        t::tecla(Qt::Key_Tab);
        // Fixes the tab order at this point; with the focus elsewhere, the space below would not
        // tick the box.
        EXPECT_EQ(QApplication::focusWidget(), d.chk_atendido);
        t::tecla(Qt::Key_Space);
        t::tecla(Qt::Key_Tab);
        t::digitar("Furo encerrado na cota prevista ✅");
        // Must move on to the next field. A plain text edit takes Tab as a character unless told
        // otherwise, and the tab would then end up in the description.
        t::tecla(Qt::Key_Tab);
        t::digitar("Conforme contrato");
        t::tecla(Qt::Key_Tab);
        // Enter on OK.
        QTest::keyClick(d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::Key_Return);
    }));
    pg->add();
    ASSERT_EQ(lista().size(), 1u);
    const CriterioParada& c = lista()[0];
    EXPECT_EQ(c.tipo, "Profundidade contratada atingida");
    EXPECT_EQ(c.profundidade_m, "20,45 m");
    EXPECT_EQ(c.referencia_normativa, "NBR 6484:2020");
    EXPECT_TRUE(c.atendido);
    EXPECT_EQ(c.descricao, "Furo encerrado na cota prevista ✅");
    EXPECT_EQ(c.justificativa, "Conforme contrato");
}

// --- in the real window ------------------------------------------------------

class CriteriosNaJanela : public t::JanelaReal {};

// Goes the whole way in the real window: choose the borehole, analyse, add, remove, change page,
// save and read the file back.
TEST_F(CriteriosNaJanela, PassoAPasso) {
    Projeto p;
    p.furos = {furo("001"), furo("002")};
    // Samples and coordinates but no water level, so the analysis has both met and pending
    // criteria to show.
    p.furos[1].amostras = {amostra(1.0, 3, 4), amostra(2.0, 5, 6)};
    p.furos[1].coordenadas = "E 333.000 N 7.395.000";
    abrir(p);
    menu("✅  Critérios NBR");
    auto* pg = dynamic_cast<PaginaCriterios*>(w->pagina(Pag::Criterios));
    ASSERT_NE(pg, nullptr);
    ASSERT_EQ(w->stack->currentIndex(), 8);
    EXPECT_EQ(pg->crit_cb_furo->currentText(), "SP-001");

    pg->crit_cb_furo->setFocus();
    QTest::keyClick(pg->crit_cb_furo, Qt::Key_Down);
    // The choice in the page's selector must reach the window, because the analysis works on the
    // window's current borehole.
    EXPECT_EQ(w->furo_atual_idx(), 1);
    QWidget* pagina = w->stack->currentWidget();
    QTest::mouseClick(t::achar_botao(pagina, "⚙ Analisar automaticamente"), Qt::LeftButton);
    ASSERT_EQ(pg->crit_table->rowCount(), 3);
    // Stopping is met by the samples and coordinates are given, while the water level is pending
    // for lack of a reading.
    EXPECT_EQ(t::coluna_tabela(pg->crit_table, 0), QStringList({"Atendido", "Pendente", "Atendido"}));

    // Has to be queued before the click, since the dialog opens while the click is being handled.
    roteiro->dialogos.push_back(NoDialogo<CriterioDialog>{[](CriterioDialog& d) {
        d.cb_tipo->setCurrentText("Outro");
        d.txt_descricao->setPlainText("Lençol suspenso a 1,2 m");
    }});
    QTest::mouseClick(t::achar_botao(pagina, "＋ Adicionar critério"), Qt::LeftButton);
    ASSERT_EQ(pg->crit_table->rowCount(), 4);

    // Row 1 is the water level. It is clicked because adding a criterion leaves the new row
    // selected, and the removal would take that one.
    t::clicar_linha(pg->crit_table, 1);
    roteiro->respostas = {true};
    QTest::mouseClick(t::achar_botao(pagina, "🗑 Remover"), Qt::LeftButton);
    EXPECT_EQ(t::coluna_tabela(pg->crit_table, 1),
              QStringList({"Critério de paralisação NBR", "Coordenadas/localização", "Outro"}));

    // The layers page shows the same borehole; the criteria go into the project file.
    menu("🗂   Camadas");
    EXPECT_EQ(dynamic_cast<PaginaCamadas*>(w->pagina(Pag::Camadas))->cb_furo_cam->currentText(), "SP-002");
    w->_salvar();
    // Read back from the project file, so the comparison covers what was written and not just what
    // is in memory.
    const auto lido = taludex::models::carregar_projeto();
    ASSERT_TRUE(lido.has_value());
    EXPECT_EQ(lido->furos[1].criterios_parada, w->projeto().furos[1].criterios_parada);
    EXPECT_EQ(lido->furos[1].criterios_parada.size(), 3u);
    // The first borehole was current at the start; nothing done to the second may have reached it.
    EXPECT_TRUE(lido->furos[0].criterios_parada.empty());
}

}  // namespace
