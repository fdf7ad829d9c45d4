/*
 * Drives the permeability page and its dialog as a user would and compares the outcome with the
 * project's records. In the page tests a script for the dialog, an answer or both are queued in
 * j->roteiro before the page method that uses them, and afterwards the stored tests, the table
 * text and the messages are read back. The dialog and its number field are also built on their
 * own, to pin limits and reading rules. A last walk through the real window types, edits, saves
 * and loads the project again, so that values are followed into the file and back.
 */
#include "ui/taludex_page_permeabilidade.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "core/taludex_models.h"
#include "core/taludex_permeabilidade.h"
#include "janela_fake.h"
#include "pagina_estrutura.h"
#include "registros_apoio.h"
#include "ui/taludex_page_camadas.h"

namespace {

using taludex::models::EnsaioPermeabilidade;
using taludex::models::Furo;
using taludex::models::Projeto;
using taludex::test::JanelaFake;
using taludex::test::NaJanela;
using taludex::test::NoDialogo;
using namespace taludex::ui;
namespace t = taludex::test;

using Dlg = NoDialogo<PermDialog>;

Furo furo(const QString& numero) {
    Furo f;
    f.numero = numero;
    return f;
}

EnsaioPermeabilidade ensaio(const QString& tipo, double prof) {
    EnsaioPermeabilidade e;
    e.tipo = tipo;
    e.profundidade_m = prof;
    return e;
}

class Permeabilidade : public NaJanela<PaginaPermeabilidade, Pag::Permeabilidade> {
protected:
    // The borehole goes in as the first one, which is the one lista() reads.
    void abrir_com(Furo f) {
        Projeto p;
        p.furos.push_back(std::move(f));
        abrir(std::move(p));
    }
    // A reference to the live records of the first borehole, whichever borehole is current. It
    // needs a project with at least one.
    std::vector<EnsaioPermeabilidade>& lista() { return j->proj.furos[0].ensaios_permeabilidade; }
    // Climbs from the table to its card and from the card to the page, so another layer of widgets
    // between them would break the button and label checks.
    QWidget* pagina() { return pg->perm_table->parentWidget()->parentWidget(); }
};

TEST_F(Permeabilidade, PaginaComSeusBotoesTextosEMargens) {
    abrir_com(furo("001"));
    t::conferir_botoes(
        pagina(), {{"＋ Ensaio", "SmBtn", ""}, {"✎ Editar", "SmBtn", ""}, {"🗑 Remover", "DangerBtn", ""}});
    t::conferir_rotulos(pagina(),
                        {{"Permeabilidade", "PageTitle"},
                         {"Ensaios vinculados ao furo, preparados para relatório próprio", "PageSub"},
                         {"Furo:", ""},
                         {"Ensaios cadastrados", "Section"}});
    EXPECT_EQ(pagina()->layout()->contentsMargins(), QMargins(28, 24, 28, 24));
    QWidget* card = pg->perm_table->parentWidget();
    EXPECT_EQ(card->objectName(), "Card");
    EXPECT_EQ(card->layout()->contentsMargins(), QMargins(18, 16, 18, 16));
    EXPECT_EQ(pg->perm_cb_furo->width(), 180);
    EXPECT_EQ(t::cabecalhos(pg->perm_table),
              QStringList({"Tipo", "Prof.", "N. inicial", "N. final", "Tempo", "Vazão", "k", "Obs."}));
    EXPECT_FALSE(pg->perm_table->verticalHeader()->isVisible());
    EXPECT_EQ(pg->perm_table->editTriggers(), QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(pg->perm_table->horizontalHeader()->sectionResizeMode(c), QHeaderView::Stretch) << c;
}

TEST_F(Permeabilidade, TabelaComoOUsuarioInformou) {
    EnsaioPermeabilidade e = ensaio("Carga constante", 4.5);
    e.nivel_inicial_m = -0.35;  // above the ground surface
    e.nivel_final_m = 1.276;
    e.tempo_min = 30;
    // The table rounds to two decimals, so this flow reads 0,00 there, just as the final level
    // 1.276 reads 1,28. The full value has to be looked for in the record or the dialog.
    e.vazao_l_min = 0.0035;
    e.coeficiente_k = "3,2E-05 cm/s";
    e.observacao = "Trecho revestido — γw = 10 kN/m³ 💧";
    // This depth is above the 9999 the dialog allows; the table must still show it whole, with the
    // thousands point.
    EnsaioPermeabilidade grande = ensaio("Bombeamento", 12345.678);
    grande.vazao_l_min = 999999;
    Furo f = furo("001");
    f.ensaios_permeabilidade = {e, grande};
    abrir_com(f);
    EXPECT_EQ(t::linha_tabela(pg->perm_table, 0),
              QStringList({"Carga constante", "4,50", "-0,35", "1,28", "30,00", "0,00", "3,2E-05 cm/s",
                           "Trecho revestido — γw = 10 kN/m³ 💧"}));
    EXPECT_EQ(t::linha_tabela(pg->perm_table, 1)[1], "12.345,68");
    EXPECT_EQ(t::linha_tabela(pg->perm_table, 1)[5], "999.999,00");
    // The flow keeps its four decimals in the record and in the dialog.
    pg->perm_table->selectRow(0);
    // -1 lies below the field's minimum of 0, so the check further down also fails if the dialog
    // never opened.
    double vazao_mostrada = -1;
    j->roteiro.dialogos.push_back(Dlg{[&](PermDialog& d) { vazao_mostrada = d.sp_vazao->value(); }});
    pg->edit();
    EXPECT_DOUBLE_EQ(vazao_mostrada, 0.0035);
    EXPECT_EQ(lista()[0], e);
}

TEST_F(Permeabilidade, OkSemMexerNadaMuda) {
    // Values from a file beyond the dialog's ranges are not cut to fit.
    EnsaioPermeabilidade e = ensaio("Ensaio Lefranc", 12345.67);
    // Below the -9999 the level field accepts; the depth is above 9999 and the time above 999999
    // in the same way.
    e.nivel_inicial_m = -10000.5;
    e.tempo_min = 1234567;
    e.coeficiente_k = "k = 1e-5";
    Furo f = furo("001");
    f.ensaios_permeabilidade = {e};
    abrir_com(f);
    pg->perm_table->selectRow(0);
    // With no action given, the dialog is simply accepted as it opened.
    j->roteiro.dialogos.push_back(Dlg{});
    pg->edit();
    // Spin boxes clamp what they are given, so reading them back blindly would store 9999, -9999
    // and 999999. Equality holds only if untouched fields keep the number from the record.
    EXPECT_EQ(lista()[0], e);
}

TEST_F(Permeabilidade, AdicionarEditarRemover) {
    abrir_com(furo("001"));
    j->roteiro.dialogos.push_back(Dlg{[](PermDialog& d) {
        d.cb_tipo->setCurrentText("Infiltração");
        d.sp_profundidade->setValue(2.5);
        d.sp_nivel_inicial->setValue(-1.25);
        // Blanks and tabs around the text are dropped on the way to the record, while those
        // between the words stay.
        d.ed_coeficiente->setText("  1,5 × 10⁻⁴ cm/s \t");
        d.ed_observacao->setText(" obs ");
    }});
    pg->add();
    ASSERT_EQ(lista().size(), 1u);
    EXPECT_EQ(lista()[0].tipo, "Infiltração");
    EXPECT_DOUBLE_EQ(lista()[0].nivel_inicial_m, -1.25);
    EXPECT_EQ(lista()[0].coeficiente_k, "1,5 × 10⁻⁴ cm/s");
    EXPECT_EQ(lista()[0].observacao, "obs");
    // The new test is left selected, which is why edit() and delete_() below work without a
    // selectRow() first.
    EXPECT_EQ(linha_selecionada(pg->perm_table, 1), 0);

    // The false closes the dialog without accepting it: the 15 typed here must not reach the
    // record, and the same entry accepted afterwards must.
    j->roteiro.dialogos.push_back(Dlg{[](PermDialog& d) { d.sp_tempo->setValue(15); }, false});
    pg->edit();
    EXPECT_DOUBLE_EQ(lista()[0].tempo_min, 0);
    j->roteiro.dialogos.push_back(Dlg{[](PermDialog& d) { d.sp_tempo->setValue(15); }});
    pg->edit();
    EXPECT_DOUBLE_EQ(lista()[0].tempo_min, 15);
    EXPECT_EQ(t::linha_tabela(pg->perm_table, 0)[4], "15,00");

    // The answers are used in order: the first call is refused and keeps the test, the second
    // removes it. Both calls ask.
    j->roteiro.respostas = {false, true};
    pg->delete_();
    EXPECT_EQ(lista().size(), 1u);
    pg->delete_();
    EXPECT_TRUE(lista().empty());
    ASSERT_EQ(j->roteiro.perguntas.size(), 2u);
    EXPECT_EQ(j->roteiro.perguntas[0].titulo, "Remover");
    EXPECT_EQ(j->roteiro.perguntas[0].texto, "Remover ensaio selecionado?");
}

TEST_F(Permeabilidade, SemFuroAvisaESemLinhaNadaFaz) {
    Furo f = furo("001");
    f.ensaios_permeabilidade = {ensaio("Outro", 1)};
    abrir_com(f);
    bool aberto = false;
    // This script stays queued for the whole test, so the flag would betray a dialog opened by
    // edit() without a selected row or by add() without a borehole.
    j->roteiro.dialogos.push_back(Dlg{[&](PermDialog&) { aberto = true; }});
    pg->edit();
    pg->delete_();
    EXPECT_FALSE(aberto);
    EXPECT_TRUE(j->roteiro.perguntas.empty());

    // -1 stands for no current borehole. The project still holds one, so an empty table after
    // refresh() comes from the index and not from missing data.
    j->atual = -1;
    pg->refresh();
    EXPECT_EQ(pg->perm_table->rowCount(), 0);
    pg->add();
    EXPECT_FALSE(aberto);
    ASSERT_EQ(j->roteiro.avisos.size(), 1u);
    EXPECT_EQ(j->roteiro.avisos[0].texto, "Selecione um furo antes de adicionar um ensaio.");
    EXPECT_TRUE(j->roteiro.avisos[0].erro);
    // Read straight from the first borehole, so it shows that the existing test survived although
    // nothing is current.
    EXPECT_EQ(lista().size(), 1u);
}

TEST_F(Permeabilidade, SeletorCompartilhaOFuroAtual) {
    Projeto p;
    p.furos = {furo("001"), furo("002"), furo("003")};
    // Only the third borehole has a test, so a single row in the table proves that it followed the
    // selector.
    p.furos[2].ensaios_permeabilidade = {ensaio("Outro", 1)};
    abrir(p);
    auto& camadas = j->montar<PaginaCamadas>(Pag::Camadas);
    EXPECT_EQ(t::itens(pg->perm_cb_furo), QStringList({"SP-001", "SP-002", "SP-003"}));
    pg->perm_cb_furo->setFocus();
    QTest::keyClick(pg->perm_cb_furo, Qt::Key_End);
    EXPECT_EQ(j->atual, 2);
    EXPECT_EQ(pg->perm_table->rowCount(), 1);
    // The other page reads the shared index when refreshed, so each page is refreshed after the
    // choice was made on the other.
    camadas.refresh();
    EXPECT_EQ(camadas.cb_furo_cam->currentText(), "SP-003");
    camadas.cb_furo_cam->setCurrentIndex(1);
    pg->refresh();
    EXPECT_EQ(pg->perm_cb_furo->currentText(), "SP-002");
    EXPECT_EQ(pg->perm_table->rowCount(), 0);
}

// --- the dialog -----------------------------------------------------------

TEST(PermDialogo, Estrutura) {
    PermDialog d;
    EXPECT_EQ(d.windowTitle(), "Ensaio de permeabilidade");
    EXPECT_EQ(d.minimumWidth(), 560);
    EXPECT_EQ(t::rotulos_form(d.form),
              QStringList({"Tipo:", "Profundidade (m):", "Nível inicial (m):", "Nível final (m):",
                           "Tempo (min):", "Vazão (L/min):", "Coef. k:", "Observação:"}));
    EXPECT_EQ(t::itens(d.cb_tipo), taludex::permeabilidade::TIPOS_ENSAIO);
    EXPECT_EQ(d.cb_tipo->currentText(), "Carga variável");
    struct Faixa {
        QDoubleSpinBox* sp;
        double min, max;
        int casas;
    };
    // The levels go below zero because a level above the ground is entered as negative. The flow
    // has four decimals so that 0,0035 can be typed.
    for (const Faixa& f : {Faixa{d.sp_profundidade, 0, 9999, 2}, Faixa{d.sp_nivel_inicial, -9999, 9999, 3},
                           Faixa{d.sp_nivel_final, -9999, 9999, 3}, Faixa{d.sp_tempo, 0, 999999, 2},
                           Faixa{d.sp_vazao, 0, 999999, 4}}) {
        EXPECT_DOUBLE_EQ(f.sp->minimum(), f.min);
        EXPECT_DOUBLE_EQ(f.sp->maximum(), f.max);
        EXPECT_EQ(f.sp->decimals(), f.casas);
        EXPECT_DOUBLE_EQ(f.sp->value(), 0);
    }
    EXPECT_EQ(d.para(), EnsaioPermeabilidade{});

    // An empty type shows the first; one the list lacks is kept.
    EnsaioPermeabilidade vazio = ensaio("", 0);
    EXPECT_EQ(PermDialog(&vazio).cb_tipo->currentText(), "Carga variável");
    EnsaioPermeabilidade lefranc = ensaio("Lefranc", 0);
    // Were the unknown type replaced by the first in the list, opening and accepting the dialog
    // would silently rewrite the record.
    EXPECT_EQ(PermDialog(&lefranc).para().tipo, "Lefranc");
}

// Numbers typed the Brazilian way, and with a point by habit: both read as typed.
TEST_F(Permeabilidade, NumerosDigitadosNoTeclado) {
    abrir_com(furo("001"));
    j->roteiro.dialogos.push_back(t::no_teclado<PermDialog>([](PermDialog& d) {
        d.cb_tipo->setFocus();
        // One step down from the preselected "Carga variável" gives "Carga constante".
        t::tecla(Qt::Key_Down);
        // Moves to the next field and selects its content, so that the typing replaces the initial
        // zero. The seven calls below rely on the Tab order following the rows of the form, from
        // depth to observation.
        auto campo = [](const QString& texto) {
            t::tecla(Qt::Key_Tab);
            t::tecla(Qt::Key_A, Qt::ControlModifier);
            t::digitar(texto);
        };
        campo("4,5");
        campo("-0.35");
        EXPECT_EQ(d.sp_nivel_inicial->text(), "-0,35");  // the point shown as the comma it was taken for
        campo("1,276");
        campo("30");
        campo("0,0035");
        campo("1,2e-5 m/s");
        campo("Ensaio com γ e φ 🚧");
        t::tecla(Qt::Key_Return);
    }));
    pg->add();
    ASSERT_EQ(lista().size(), 1u);
    const EnsaioPermeabilidade& e = lista()[0];
    EXPECT_EQ(e.tipo, "Carga constante");
    EXPECT_DOUBLE_EQ(e.profundidade_m, 4.5);
    EXPECT_DOUBLE_EQ(e.nivel_inicial_m, -0.35);
    EXPECT_DOUBLE_EQ(e.nivel_final_m, 1.276);
    EXPECT_DOUBLE_EQ(e.tempo_min, 30);
    EXPECT_DOUBLE_EQ(e.vazao_l_min, 0.0035);
    EXPECT_EQ(e.coeficiente_k, "1,2e-5 m/s");
    EXPECT_EQ(e.observacao, "Ensaio com γ e φ 🚧");
    // Columns 1 to 5 are the numeric ones, from depth to flow.
    EXPECT_EQ(t::linha_tabela(pg->perm_table, 0).mid(1, 5),
              QStringList({"4,50", "-0,35", "1,28", "30,00", "0,00"}));
}

TEST(CampoNumero, LeVirgulaEPonto) {
    // The arguments repeat the limits and decimals the dialog is expected to use for its level
    // fields.
    CampoNumero c(-9999, 9999, 3, 0);
    struct Caso {
        const char* texto;
        double valor;
    };
    const Caso casos[] = {{"1,5", 1.5}, {"1.5", 1.5}, {"-0,125", -0.125}, {"-.5", -0.5}, {"12", 12}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.texto);
        EXPECT_DOUBLE_EQ(c.valueFromText(QString::fromUtf8(k.texto)), k.valor);
        // validate() takes the text and the position by reference and may alter them, hence the
        // separate copy.
        QString s = QString::fromUtf8(k.texto);
        int pos = int(s.size());
        // An Intermediate result is fine while typing; Invalid would make the spin box refuse the
        // keystroke.
        EXPECT_NE(c.validate(s, pos), QValidator::Invalid);
    }
}

// --- in the real window ------------------------------------------------------

class PermeabilidadeNaJanela : public t::JanelaReal {};

TEST_F(PermeabilidadeNaJanela, PassoAPasso) {
    Projeto p;
    p.furos = {furo("001"), furo("002")};
    abrir(p);
    // The second borehole is made current before the page is opened, so the page has to pick it up
    // when shown. The first one stays empty to the end, to reveal a test stored in the wrong
    // place.
    w->set_furo_atual(1);
    menu("💧  Permeabilidade");
    auto* pg = dynamic_cast<PaginaPermeabilidade*>(w->pagina(Pag::Permeabilidade));
    ASSERT_NE(pg, nullptr);
    EXPECT_EQ(pg->perm_cb_furo->currentText(), "SP-002");
    QWidget* pagina = w->stack->currentWidget();

    // Queued before the click because the dialog opens and closes within it: the new row is
    // checked right after.
    roteiro->dialogos.push_back(t::no_teclado<PermDialog>([](PermDialog& d) {
        d.sp_profundidade->setFocus();
        t::tecla(Qt::Key_A, Qt::ControlModifier);
        t::digitar("6,20");
        d.sp_vazao->setFocus();
        t::tecla(Qt::Key_A, Qt::ControlModifier);
        t::digitar("0,125");
        t::tecla(Qt::Key_Return);
    }));
    QTest::mouseClick(t::achar_botao(pagina, "＋ Ensaio"), Qt::LeftButton);
    ASSERT_EQ(pg->perm_table->rowCount(), 1);
    EXPECT_EQ(t::linha_tabela(pg->perm_table, 0).mid(0, 2), QStringList({"Carga variável", "6,20"}));

    t::clicar_linha(pg->perm_table, 0);
    roteiro->dialogos.push_back(
        NoDialogo<PermDialog>{[](PermDialog& d) { d.ed_observacao->setText("repetido"); }});
    QTest::mouseClick(t::achar_botao(pagina, "✎ Editar"), Qt::LeftButton);
    EXPECT_EQ(t::linha_tabela(pg->perm_table, 0)[7], "repetido");

    w->_salvar();
    // Loaded anew from what was saved, so the comparisons below set the file against the window's
    // project in memory.
    const auto lido = taludex::models::carregar_projeto();
    ASSERT_TRUE(lido.has_value());
    ASSERT_EQ(lido->furos[1].ensaios_permeabilidade.size(), 1u);
    EXPECT_EQ(lido->furos[1].ensaios_permeabilidade, w->projeto().furos[1].ensaios_permeabilidade);
    EXPECT_DOUBLE_EQ(lido->furos[1].ensaios_permeabilidade[0].vazao_l_min, 0.125);
    EXPECT_TRUE(lido->furos[0].ensaios_permeabilidade.empty());
}

}  // namespace
