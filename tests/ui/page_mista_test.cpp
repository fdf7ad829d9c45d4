/*
 * Drives the mixed borehole page inside a fake window and checks it against its tables, its
 * dialogs, the list in memory and what a project save writes. A test seeds the boreholes on disk,
 * opens the window, selects rows by clicking and then calls the page's own methods. Answers to
 * questions, file pickers and dialogs wait in queues in j->roteiro, so they must be pushed before
 * the call that uses them; the notices and questions shown are collected there too. The page edits
 * the open work only, so no_arquivo() saves and reads back whenever a test needs the stored state.
 */
#include "ui/taludex_page_mista.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "core/taludex_config.h"
#include "core/taludex_mista.h"
#include "janela_fake.h"
#include "pagina_estrutura.h"
#include "registros_apoio.h"
#include "support/test_support.h"
#include "ui/taludex_anotador.h"
#include "ui/taludex_mista_dialogos.h"

namespace {

namespace fs = std::filesystem;
using taludex::mista::FuroMisto;
using taludex::mista::ManobraRotativa;
using taludex::models::Furo;
using taludex::models::Projeto;
using taludex::test::JanelaFake;
using taludex::test::NaJanela;
using taludex::test::NoDialogo;
using namespace taludex::ui;
namespace t = taludex::test;
namespace mista = taludex::mista;
namespace config = taludex::config;

using DlgFuro = NoDialogo<FuroMistoDialog>;
using DlgMan = NoDialogo<ManobDialog>;

// Only the number is set. The dialog's list puts "SP-" in front of it, so "001" is offered and
// linked as "SP-001".
Furo spt(const QString& numero) {
    Furo f;
    f.numero = numero;
    return f;
}

FuroMisto misto(const QString& nome, int manobras = 0) {
    FuroMisto f;
    f.nome = nome;
    f.prof_inicio_rot = 7.25;
    for (int i = 0; i < manobras; ++i) {
        ManobraRotativa m;
        m.prof_ini = 7 + 1.5 * i;
        m.prof_fim = m.prof_ini + 1.5;
        f.manobras.push_back(m);
    }
    return f;
}

class Mista : public NaJanela<PaginaMista, Pag::Mista> {
protected:
    void SetUp() override { limpar(); }
    // The window goes first, so no page or open work is still alive when the file under it is
    // removed.
    void TearDown() override {
        j.reset();
        limpar();
    }
    // Runs before and after each test because the file sits at a fixed path shared by the tests.
    // remove_all also clears a folder left at that path, which one test puts there on purpose, and
    // the error code keeps a failed removal from throwing.
    static void limpar() {
        std::error_code ec;
        fs::remove_all(mista::MISTA_FILE(), ec);
        config::ensure_dirs();
    }
    // The list must reach the disk before the window opens, since that is where the page gets it
    // from. An empty list writes nothing, so the page then starts with no file at all.
    void abrir(std::vector<FuroMisto> mistos = {}, Projeto p = {}) {
        if (!mistos.empty()) mista::_save_mistos(mistos);
        NaJanela::abrir(std::move(p));
    }
    // What a save of the project writes: the page changes the open work only,
    // and the file follows at the save.
    std::vector<FuroMisto> no_arquivo() const {
        // This is a real save, not just a look at the disk: it clears the modified flag as a side
        // effect. A test that checks the flag has to do so before calling this, or make a new
        // change after it. It also expects the save to succeed, so a test of a failing save calls
        // gravar() itself.
        const auto g = j->aberto().gravar();
        EXPECT_TRUE(g.erro.isEmpty()) << g.erro.toStdString();
        EXPECT_FALSE(j->aberto().modificado());
        return mista::_load_mistos();
    }
    void clicar_furo(int r) { t::clicar_linha(pg->mista_furo_table, r); }
};

TEST_F(Mista, PaginaComAbasTabelasEGuia) {
    abrir({misto("SM-01", 2)});
    // The title and subtitle sit outside the tabs, so the search for them starts from the widget
    // that holds the tabs.
    QWidget* raiz = pg->mista_tabs->parentWidget();
    t::conferir_rotulos(
        raiz, {{"Taludex+ — Sondagem Mista", "PageTitle"},
               {"Boletim SPT + Rotativa  ·  RQD  ·  PR%  ·  Grau de Alteração  ·  Litologia", "PageSub"}});
    EXPECT_EQ(raiz->layout()->contentsMargins(), QMargins(28, 24, 28, 24));
    ASSERT_EQ(pg->mista_tabs->count(), 3);
    EXPECT_EQ(pg->mista_tabs->tabText(0), "⊞  Furos Mistos");
    EXPECT_EQ(pg->mista_tabs->tabText(1), "🔬  Manobras Rotativas");
    EXPECT_EQ(pg->mista_tabs->tabText(2), "📚  Guia Técnico");
    t::conferir_botoes(pg->mista_tabs->widget(0), {{"＋ Furo Misto", "SmBtn", ""},
                                                   {"✎ Editar", "SmBtn", ""},
                                                   {"🗑 Remover", "DangerBtn", ""},
                                                   {"🎯 Anotar caixa", "SmBtn", ""},
                                                   {"📄 Boletim Limpo", "Primary", ""},
                                                   {"📑 Boletim Técnico", "Ghost", ""}});
    EXPECT_EQ(t::cabecalhos(pg->mista_furo_table),
              QStringList({"Nome", "Início Rotativa (m)", "Manobras", "Data Ini.", "Data Fim"}));
    EXPECT_EQ(t::cabecalhos(pg->mista_man_table),
              QStringList({"Man.", "Prof. Ini", "Prof. Fim", "Trecho Perf.", "Testem. Recup.", "PR%", "RQD%",
                           "Grau Alt."}));
    EXPECT_FALSE(pg->mista_furo_table->showGrid());
    // A borehole exists but no row is selected on opening, so the label still asks for one.
    EXPECT_EQ(pg->mista_sel_label->text(), "Selecione um furo na aba anterior");
    EXPECT_EQ(pg->mista_sel_label->objectName(), "PageSub");
    // Numbers with a decimal point.
    EXPECT_EQ(t::linha_tabela(pg->mista_furo_table, 0), QStringList({"SM-01", "7.3", "2", "", ""}));
    int cartoes = 0;
    for (auto* f : pg->mista_tabs->widget(2)->findChildren<QFrame*>())
        if (f->objectName() == "Card") ++cartoes;
    EXPECT_EQ(cartoes, 5);
    t::conferir_rotulos(pg->mista_tabs->widget(2), {{"Graus de Alteração (ISRM)", "Section"}});
}

// A link to an SPT borehole that the project does not have cannot be shown in the list. The dialog
// falls back to "(nenhum)", and accepting it stores an empty link, so "SP-999" is gone after an
// edit that touched nothing.
TEST_F(Mista, VinculoSptDesconhecidoViraNenhum) {
    FuroMisto f = misto("SM-01");
    f.furo_spt_nome = "SP-999";
    Projeto p;
    p.furos = {spt("001"), spt("002")};
    abrir({f}, p);
    clicar_furo(0);
    QString mostrado;
    QStringList opcoes;
    // The widgets are read inside the callback, while the dialog is open, and compared after
    // _edit_furo returns. A callback of this kind returns nothing and the dialog counts as
    // accepted, as the cleared link below shows.
    j->roteiro.dialogos.push_back(DlgFuro{[&](FuroMistoDialog& d) {
        mostrado = d.cb_spt->currentText();
        opcoes = t::itens(d.cb_spt);
    }});
    pg->_edit_furo();
    EXPECT_EQ(mostrado, "(nenhum)");
    EXPECT_EQ(opcoes, QStringList({"(nenhum)", "SP-001", "SP-002"}));
    EXPECT_EQ(no_arquivo()[0].furo_spt_nome, "");

    // A known link is shown and kept.
    j->roteiro.dialogos.push_back(DlgFuro{[](FuroMistoDialog& d) { d.cb_spt->setCurrentText("SP-002"); }});
    pg->_edit_furo();
    // The second edit only looks. It is accepted untouched, so it also proves that a valid link
    // survives an edit that changes nothing.
    j->roteiro.dialogos.push_back(DlgFuro{[&](FuroMistoDialog& d) { mostrado = d.cb_spt->currentText(); }});
    pg->_edit_furo();
    EXPECT_EQ(mostrado, "SP-002");
    EXPECT_EQ(no_arquivo()[0].furo_spt_nome, "SP-002");
}

// The dialog edits only part of a borehole. Runs, photo paths and balloons have no field changed
// here, so they must be carried over from the old record instead of being reset by the new one.
TEST_F(Mista, EditarFuroGuardaManobrasFotoEBaloes) {
    FuroMisto f = misto("SM-01", 3);
    f.imagem_caixa = "/x/caixa_SM-01.png";
    f.imagem_original = "/x/foto.jpg";
    f.anotacoes_caixa = {{0.25, 0.5, "7,40"}};
    abrir({f});
    clicar_furo(0);
    j->roteiro.dialogos.push_back(DlgFuro{[](FuroMistoDialog& d) {
        // The outer spaces must be trimmed and the inner ones kept. The Greek letters and the
        // emoji check that the name passes through the file unharmed.
        d.ed_nome->setText("  SM-01 — γ φ 🔬  ");
        d.ed_local->setText("Encosta norte");
    }});
    pg->_edit_furo();
    const FuroMisto salvo = no_arquivo()[0];
    EXPECT_EQ(salvo.nome, "SM-01 — γ φ 🔬");
    EXPECT_EQ(salvo.local, "Encosta norte");
    EXPECT_EQ(salvo.manobras, f.manobras);
    EXPECT_EQ(salvo.imagem_caixa, f.imagem_caixa);
    EXPECT_EQ(salvo.imagem_original, f.imagem_original);
    EXPECT_EQ(salvo.anotacoes_caixa, f.anotacoes_caixa);
    // Compares the whole record, so the list in memory and the saved one cannot differ in a field
    // that is not checked above.
    EXPECT_EQ(pg->_furos_mistos[0], salvo);
}

// With no row clicked, the run goes to the first borehole, and the page then shows that one as the
// current one.
TEST_F(Mista, ManobraSemLinhaVaiParaOPrimeiroFuro) {
    abrir({misto("SM-01"), misto("SM-02")});
    j->roteiro.dialogos.push_back(DlgMan{[](ManobDialog& d) {
        d.sp_prof_ini->setValue(7);
        d.sp_prof_fim->setValue(8.5);
        d.sp_rqd->setValue(25);
    }});
    pg->_add_manobra();
    ASSERT_EQ(no_arquivo()[0].manobras.size(), 1u);
    EXPECT_TRUE(no_arquivo()[1].manobras.empty());
    EXPECT_EQ(pg->mista_sel_label->text(), "Manobras de: SM-01");
    // Both lengths come out as 1.50 without being set here: an untouched dialog already starts
    // with 1.50 drilled and 100% recovery, and 1.50 / 1.50 gives the 100% in the row.
    EXPECT_EQ(t::linha_tabela(pg->mista_man_table, 0),
              QStringList({"1", "7.0", "8.5", "1.50", "1.50", "100%", "25%", "A3 "}));
    // The run count in the other table must follow at once, without the page being refreshed by
    // hand.
    EXPECT_EQ(t::linha_tabela(pg->mista_furo_table, 0)[2], "1");
    EXPECT_EQ(j->status.back(), "Manobra adicionada ao furo SM-01.");
}

TEST_F(Mista, SemFuroMistoManobraAvisa) {
    abrir();
    bool aberto = false;
    // The script is queued only to catch a dialog that should not open: if one did, the flag would
    // turn true.
    j->roteiro.dialogos.push_back(DlgMan{[&](ManobDialog&) { aberto = true; }});
    pg->_add_manobra();
    EXPECT_FALSE(aberto);
    ASSERT_EQ(j->roteiro.avisos_titulados.size(), 1u);
    EXPECT_EQ(j->roteiro.avisos_titulados[0].titulo, "Sondagem Mista");
    EXPECT_EQ(
        j->roteiro.avisos_titulados[0].texto,
        "Crie um Furo Misto primeiro (aba 'Furos Mistos' → '＋ Furo Misto')\nantes de adicionar manobras "
        "rotativas.");
}

TEST_F(Mista, RemoverManobraEFuroPerguntaENaoDesfazNada) {
    abrir({misto("SM-01", 2), misto("SM-02")});
    clicar_furo(0);
    // The run is selected after the borehole, because clicking a borehole is what fills the run
    // table.
    pg->mista_man_table->selectRow(0);
    // Answers are used in order: the first removal is refused, the second accepted.
    j->roteiro.respostas = {false, true};
    pg->_del_manobra();  // "Não": the run stays
    EXPECT_EQ(no_arquivo()[0].manobras.size(), 2u);
    // Nothing is selected again after the refusal, so this also shows that saying no leaves the
    // run selection in place.
    pg->_del_manobra();
    ASSERT_EQ(j->roteiro.perguntas.size(), 2u);
    EXPECT_EQ(j->roteiro.perguntas[1].titulo, "Remover");
    // The question names the run by its position counted from 1 and gives its depths with two
    // decimals; 7.00 to 8.50 is the first run made by misto().
    EXPECT_EQ(j->roteiro.perguntas[1].texto, "Remover a manobra 1 (7.00 a 8.50 m) de 'SM-01'?");
    EXPECT_EQ(no_arquivo()[0].manobras.size(), 1u);
    EXPECT_EQ(pg->mista_man_table->rowCount(), 1);
    EXPECT_EQ(t::linha_tabela(pg->mista_furo_table, 0)[2], "1");

    clicar_furo(0);
    j->roteiro.respostas = {false, true};
    pg->_del_furo();
    EXPECT_EQ(no_arquivo().size(), 2u);
    clicar_furo(0);
    pg->_del_furo();
    // The list of questions keeps growing through the test: two for the run and two for the
    // borehole.
    ASSERT_EQ(j->roteiro.perguntas.size(), 4u);
    EXPECT_EQ(j->roteiro.perguntas[3].titulo, "Remover");
    EXPECT_EQ(j->roteiro.perguntas[3].texto, "Remover 'SM-01'?");
    ASSERT_EQ(no_arquivo().size(), 1u);
    EXPECT_EQ(no_arquivo()[0].nome, "SM-02");
    // SM-02 moves up to row 0 but is not made current. The index goes back to -1 and the run table
    // empties, so a later action cannot fall on a borehole the user did not pick.
    EXPECT_EQ(pg->_furo_misto_atual_idx, -1);
    EXPECT_EQ(pg->mista_man_table->rowCount(), 0);
}

// Follows one history through undo, redo, a refresh and a change made behind its back. The two
// removals touch different levels, a run inside SM-01 and then the whole of SM-02, yet they must
// share one order.
TEST_F(Mista, RemocoesSeDesfazemComCtrlZEnquantoAPaginaEstaAberta) {
    const std::vector<FuroMisto> inicio = {misto("SM-01", 2), misto("SM-02", 1)};
    abrir(inicio);
    j->show();
    // Key presses reach shortcuts only in an active window, so the test stops here if the window
    // never becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(j.get()));
    clicar_furo(0);
    pg->mista_man_table->selectRow(1);
    j->roteiro.respostas = {true, true};
    pg->_del_manobra();
    clicar_furo(1);
    pg->_del_furo();
    ASSERT_EQ(pg->_furos_mistos.size(), 1u);
    ASSERT_EQ(pg->_furos_mistos[0].manobras.size(), 1u);

    pg->mista_furo_table->setFocus();
    QTest::keyClick(pg->mista_furo_table, Qt::Key_Z, Qt::ControlModifier);
    // The latest removal comes back first: SM-02 returns while SM-01 still has one run. The second
    // Ctrl+Z restores that run, and the list equals the starting one.
    EXPECT_EQ(pg->_furos_mistos.size(), 2u);
    EXPECT_EQ(pg->mista_furo_table->rowCount(), 2);
    QTest::keyClick(pg->mista_furo_table, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(pg->_furos_mistos, inicio);
    EXPECT_EQ(no_arquivo(), inicio);  // the undone removals are what a save writes
    // Redo goes forward from the oldest undone step, so it removes the run of SM-01 again, not
    // SM-02.
    QTest::keyClick(pg->mista_furo_table, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(pg->_furos_mistos[0].manobras.size(), 1u);
    // The save inside no_arquivo() had cleared the flag, so it is the redo that sets it here.
    EXPECT_TRUE(j->aberto().modificado());

    // Shown again, the page starts a new history: nothing older is undone.
    pg->refresh();
    QTest::keyClick(pg->mista_furo_table, Qt::Key_Z, Qt::ControlModifier);
    // One run means the undo did nothing. Had the history outlived the refresh, the redone removal
    // would be reversed and there would be two.
    EXPECT_EQ(pg->_furos_mistos[0].manobras.size(), 1u);

    // A list changed by another way is never overwritten by an undo.
    pg->mista_furo_table->selectRow(0);
    clicar_furo(0);
    j->roteiro.respostas = {true};
    pg->_del_furo();
    // Written straight into the list, so the history knows nothing of it. After the removal the
    // list holds SM-02 alone, and this makes it SM-02 and SM-09.
    pg->_furos_mistos.push_back(misto("SM-09"));
    // Emptied so that the single notice counted below can only come from the refused undo.
    j->roteiro.avisos.clear();
    QTest::keyClick(pg->mista_furo_table, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(pg->_furos_mistos.size(), 2u);
    EXPECT_EQ(pg->_furos_mistos.back().nome, "SM-09");
    ASSERT_EQ(j->roteiro.avisos.size(), 1u);
    EXPECT_TRUE(j->roteiro.avisos[0].erro);
}

TEST_F(Mista, CorDoRqdECodigoDoGrau) {
    // One row of the run table: the RQD and grade given, then the text colour and short code
    // expected.
    struct Caso {
        int rqd;
        const char* grau;
        const char* cor;
        const char* codigo;
    };
    // 24 and 25 stand on either side of the first colour limit, and 50 and 75 must each bring the
    // next colour. The first two rows share a colour but not a grade, so the colour follows the
    // RQD alone. The code keeps the space after it: "A1 — Rocha sã" gives "A1 ".
    const std::vector<Caso> casos = {{0, "A1 — Rocha sã", "#d64045", "A1 "},
                                     {24, "A2 — Pouco alterada", "#d64045", "A2 "},
                                     {25, "A3 — Med. alterada", "#f4b63f", "A3 "},
                                     {50, "A4 — Muito alterada", "#0aae9c", "A4 "},
                                     {75, "A5 — Solo residual", "#0b4ea2", "A5 "}};
    FuroMisto f = misto("SM-01");
    for (const Caso& c : casos) {
        ManobraRotativa m;
        m.rqd = c.rqd;
        m.grau_alt = c.grau;
        f.manobras.push_back(m);
    }
    abrir({f});
    clicar_furo(0);
    for (int r = 0; r < int(casos.size()); ++r) {
        SCOPED_TRACE(r);
        // Columns 6 and 7 are RQD% and the grade. Rows are in the order of the cases, so r indexes
        // both.
        EXPECT_EQ(pg->mista_man_table->item(r, 6)->foreground().color().name(), casos[size_t(r)].cor);
        EXPECT_EQ(pg->mista_man_table->item(r, 7)->text(), casos[size_t(r)].codigo);
    }
}

// A run that did not measure its recovery or its RQD shows a dash, never a
// red 0 %; a measured 0 is shown as 0 %.
TEST_F(Mista, ValoresNaoMedidosMostramTraco) {
    // An empty optional means not measured, which is different from a measured 0. The drilled
    // length is 1.5 in each run, so a missing percentage can only come from the missing value.
    const auto run = [](std::optional<double> recup, std::optional<int> rqd) {
        ManobraRotativa m;
        m.trecho_perf = 1.5;
        m.testem_recup = recup;
        m.rqd = rqd;
        return m;
    };
    FuroMisto f = misto("SM-01");
    // The three runs are: nothing measured, both measured as 0, and recovery without RQD. In the
    // last, 0.75 / 1.5 gives 50% while the RQD stays a dash.
    f.manobras = {run(std::nullopt, std::nullopt), run(0.0, 0), run(0.75, std::nullopt)};
    abrir({f});
    clicar_furo(0);
    const QString traco = QString::fromUtf8("—");
    const std::vector<std::array<QString, 3>> esperado = {
        {traco, traco, traco}, {"0.00", "0%", "0%"}, {"0.75", "50%", traco}};
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        // The three columns from 4 on are the recovered length, PR% and RQD%.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(pg->mista_man_table->item(r, 4 + k)->text(), esperado[size_t(r)][k]);
    }
    EXPECT_EQ(pg->mista_man_table->item(1, 6)->foreground().color().name(), "#d64045");

    // The dialog leaves them empty, and an empty box stores nothing.
    ManobDialog d(&f.manobras[0]);
    EXPECT_TRUE(d.sp_recup->vazio());
    EXPECT_TRUE(d.sp_rqd->vazio());
    EXPECT_EQ(d.lbl_pr->text(), traco);
    // Opening and accepting must not turn an unmeasured value into 0, so the run that comes back
    // has to equal the one that went in.
    EXPECT_EQ(d.para_manobra(), f.manobras[0]);
    ManobDialog zero(&f.manobras[1]);
    EXPECT_EQ(zero.sp_rqd->text(), "0");
    EXPECT_EQ(zero.para_manobra(), f.manobras[1]);
    // A new run has no RQD until one is typed.
    ManobDialog novo;
    EXPECT_EQ(novo.para_manobra().rqd, std::nullopt);
    // The box has to be visible and focused to take the key presses below.
    novo.show();
    novo.sp_rqd->setFocus();
    QTest::keyClicks(novo.sp_rqd, "62");
    EXPECT_EQ(novo.para_manobra().rqd, 62);
    novo.sp_rqd->selectAll();
    // Deleting the typed text brings back "not measured", not 0.
    QTest::keyClick(novo.sp_rqd, Qt::Key_Backspace);
    EXPECT_EQ(novo.para_manobra().rqd, std::nullopt);
}

TEST_F(Mista, DialogoDaManobraLeVirgulaEPontoEMostraRecuperacao) {
    ManobDialog d;
    EXPECT_EQ(d.lbl_pr->text(), "100%");
    EXPECT_EQ(d.sp_trecho->text(), "1.50");
    d.show();
    struct Caso {
        const char* digitado;
        double valor;
    };
    // Comma and point are both read as the decimal sign, whichever one is typed.
    for (const Caso c : {Caso{"2,5", 2.5}, Caso{"2.5", 2.5}, Caso{"0,8", 0.8}}) {
        SCOPED_TRACE(c.digitado);
        d.sp_recup->setFocus();
        // Selecting all makes the typed text replace the old value instead of being added to it.
        d.sp_recup->selectAll();
        QTest::keyClicks(d.sp_recup, c.digitado);
        // Turns the typed text into the value now, instead of waiting for the box to lose focus.
        d.sp_recup->interpretText();
        EXPECT_DOUBLE_EQ(d.sp_recup->value(), c.valor);
    }
    // The recovered length is still 0.8 from the last case, so 0.8 / 1.6 gives 50%. With 1.2 it
    // becomes 75%. The label must follow a change in either box.
    d.sp_trecho->setValue(1.6);
    EXPECT_EQ(d.lbl_pr->text(), "50%");
    d.sp_recup->setValue(1.2);
    EXPECT_EQ(d.lbl_pr->text(), "75%");
    d.sp_recup->setValue(0);
    EXPECT_EQ(d.lbl_pr->text(), "0%") << "a measured 0";
    d.sp_recup->setValue(1.2);
    // Nothing drilled, or the recovered length left empty: no recovery.
    d.sp_trecho->setValue(0);
    // A drilled length of 0 would be a division by zero, so a dash is shown. The recovered length
    // is kept, and 75% returns as soon as the drilled length does.
    EXPECT_EQ(d.lbl_pr->text(), QString::fromUtf8("—"));
    d.sp_trecho->setValue(1.6);
    EXPECT_EQ(d.lbl_pr->text(), "75%");
    d.sp_recup->setFocus();
    d.sp_recup->selectAll();
    QTest::keyClick(d.sp_recup, Qt::Key_Delete);
    EXPECT_EQ(d.lbl_pr->text(), QString::fromUtf8("—"));
    EXPECT_EQ(d.para_manobra().testem_recup, std::nullopt);
    // No interpretText here: the label has to follow the keys as they are typed.
    QTest::keyClicks(d.sp_recup, "1,2");
    EXPECT_EQ(d.lbl_pr->text(), "75%");

    // Free texts trimmed; OK without touching keeps a run as it was.
    ManobraRotativa m;
    m.prof_ini = 12.25;
    m.litologia = "Gnaisse — γ = 27 kN/m³";
    m.permeab_k = "1E-5";
    ManobDialog e(&m);
    // Equality covers every compared field of the run, including "1E-5", which has to stay as the
    // text typed and not be rewritten as a number.
    EXPECT_EQ(e.para_manobra(), m);
    e.ed_perda->setText("  0,10 l/min  ");
    EXPECT_EQ(e.para_manobra().perda_dagua, "0,10 l/min");
}

// A change marks the project as modified, and a failed save must lose nothing: the list stays in
// memory and the next save that works writes it all.
TEST_F(Mista, MudancaMarcaOProjetoEFalhaAoGravarGuardaNaMemoria) {
    abrir({misto("SM-01")});
    ASSERT_FALSE(j->aberto().modificado());
    fs::remove(mista::MISTA_FILE());
    // A folder at the file's own path makes writing it fail. The inner folder keeps it from being
    // empty, so a plain remove cannot clear it either.
    fs::create_directories(mista::MISTA_FILE() / "bloqueio");
    j->roteiro.dialogos.push_back(DlgFuro{[](FuroMistoDialog& d) { d.ed_nome->setText("SM-02"); }});
    pg->_add_furo();
    // Nothing is written by the page, so nothing can fail there.
    EXPECT_TRUE(j->roteiro.avisos.empty());
    EXPECT_TRUE(j->aberto().modificado());
    EXPECT_EQ(j->aberto().nao_salvo(), QStringList{"Sondagem Mista"});

    const auto g = j->aberto().gravar();
    // The message separates the two parts of a save: the project itself was written and only the
    // mixed boreholes were not.
    EXPECT_TRUE(g.erro.startsWith("O projeto foi salvo, mas não foi possível salvar os furos mistos"))
        << g.erro.toStdString();
    // The flag must survive the failure, or the unsaved borehole would pass for saved.
    EXPECT_TRUE(j->aberto().modificado());
    EXPECT_EQ(pg->_furos_mistos.size(), 2u);
    EXPECT_EQ(pg->mista_furo_table->rowCount(), 2);

    fs::remove_all(mista::MISTA_FILE());
    clicar_furo(1);
    // An empty script accepts the dialog with its starting values.
    j->roteiro.dialogos.push_back(DlgMan{});
    pg->_add_manobra();
    // This save has to carry both the borehole left over from the failed save and the run added
    // since.
    const auto lido = no_arquivo();
    ASSERT_EQ(lido.size(), 2u);
    EXPECT_EQ(lido[1].nome, "SM-02");
    EXPECT_EQ(lido[1].manobras.size(), 1u);
}

TEST_F(Mista, BoletinsLimpoETecnico) {
    // The empty name is deliberate: it leaves two underscores together in the file name and
    // nothing between the dashes of the notice below.
    FuroMisto f = misto("", 2);
    f.furo_spt_nome = "SP-001";
    Projeto p;
    p.furos = {spt("001")};
    abrir({f}, p);

    const auto gerar = [&](const QString& botao) { taludex::test::achar_botao(pg, botao)->click(); };
    gerar("📄 Boletim Limpo");
    ASSERT_EQ(j->roteiro.avisos_titulados.size(), 1u);
    EXPECT_EQ(j->roteiro.avisos_titulados[0].texto, "Selecione um furo misto.");

    clicar_furo(0);
    for (const auto& [botao, arquivo, rotulo] :
         {std::tuple{"📄 Boletim Limpo", "Boletim_Misto__Limpo.pdf", "Limpo"},
          std::tuple{"📑 Boletim Técnico", "Boletim_Misto__Tecnico.pdf", "Técnico"}}) {
        SCOPED_TRACE(arquivo);
        const fs::path saida = config::REPORTS_DIR() / arquivo;
        // An old report is removed first, so finding the file afterwards proves that this click
        // wrote it.
        fs::remove(saida);
        gerar(botao);
        EXPECT_TRUE(fs::is_regular_file(saida));
        EXPECT_EQ(j->status.back(), QStringLiteral("Boletim Misto (") + rotulo + ")  gerado.");
        // Opened in the viewer: the status line says it, no box to close.
        EXPECT_TRUE(j->roteiro.avisos.empty());
        fs::remove(saida);
    }

    // Without a viewer the notice says it was written and where.
    j->roteiro.aberturas = {false};
    gerar("📄 Boletim Limpo");
    ASSERT_EQ(j->roteiro.avisos.size(), 1u);
    EXPECT_TRUE(
        j->roteiro.avisos[0].texto.startsWith(QStringLiteral("Boletim Misto Limpo —  — gerado.\n\n")));
    EXPECT_FALSE(j->roteiro.avisos[0].erro);
    fs::remove(config::REPORTS_DIR() / "Boletim_Misto__Limpo.pdf");

    // A log that cannot be written is told, and nothing is reported as written.
    const fs::path travado = config::REPORTS_DIR() / "Boletim_Misto__Limpo.pdf";
    // A folder with something in it stands where the PDF should go, so the report cannot be
    // written.
    fs::create_directories(travado / "dentro");
    // The status lines are counted because a success message must not be added after a failure.
    // Looking at the last line would not do, as it may still hold the success of an earlier
    // report.
    const size_t status_antes = j->status.size();
    gerar("📄 Boletim Limpo");
    fs::remove_all(travado);
    EXPECT_EQ(j->status.size(), status_antes);
    EXPECT_TRUE(j->roteiro.avisos.back().erro);
    EXPECT_TRUE(j->roteiro.avisos.back().texto.startsWith("Falha ao gerar o boletim misto:\n"));
}

// Covers the whole path of a box photo: choosing it, keeping a copy, drawing on it and storing the
// result in the borehole. The names are an empty one and one with a slash, as both end up in file
// names.
TEST_F(Mista, AnotarCaixa) {
    t::TempDir tmp;
    const QString foto = QString::fromStdString((tmp / "caixa.png").string());
    QImage img(300, 120, QImage::Format_RGB32);
    img.fill(Qt::darkGray);
    ASSERT_TRUE(img.save(foto));
    abrir({misto(""), misto("SM/02")});

    pg->_anotar_caixa();
    ASSERT_EQ(j->roteiro.avisos_titulados.size(), 1u);
    EXPECT_EQ(j->roteiro.avisos_titulados[0].texto, "Selecione um furo misto primeiro.");

    clicar_furo(0);
    // An empty entry stands for a file picker that was cancelled.
    j->roteiro.arquivos.push_back(std::nullopt);
    pg->_anotar_caixa();  // no photo chosen: nothing happens
    ASSERT_EQ(j->roteiro.pedidos_arquivo.size(), 1u);
    EXPECT_EQ(j->roteiro.pedidos_arquivo[0].titulo, "Foto da caixa de testemunhos");
    EXPECT_EQ(j->roteiro.pedidos_arquivo[0].filtro, "Imagens (*.png *.jpg *.jpeg *.bmp *.webp)");

    j->roteiro.arquivos.push_back(foto);
    QString titulo;
    // This queue also takes a plain callback on QDialog, whose result decides the outcome: true
    // accepts, false cancels. The cast to a reference throws if some other dialog opens, so a
    // wrong one cannot pass unnoticed.
    j->roteiro.dialogos.push_back([&](QDialog& d) {
        auto& a = dynamic_cast<AnotadorCaixa&>(d);
        titulo = a.windowTitle();
        a.adicionar_balao_em(QPointF(150, 60), QStringLiteral("7,40"));
        return true;
    });
    pg->_anotar_caixa();
    EXPECT_EQ(titulo, "Caixa de testemunhos — ");
    // Until the picture is whole, the borehole keeps the one it had.
    EXPECT_TRUE(no_arquivo()[0].imagem_caixa.isEmpty());
    // The picture is written in the background, and the borehole gets its path only once that is
    // done. Without this wait the checks below would race with the writing.
    anotada::gravacoes().aguardar();
    const FuroMisto salvo = no_arquivo()[0];
    // The chosen photo is kept as a copy among the photos.
    EXPECT_EQ(salvo.imagem_original, config::path_text(FOTOS_DIR() / "_caixa.png"));
    EXPECT_EQ(t::read_file(FOTOS_DIR() / "_caixa.png"), t::read_file(config::text_path(foto)));
    ASSERT_EQ(salvo.anotacoes_caixa.size(), 1u);
    EXPECT_EQ(salvo.anotacoes_caixa[0].texto, "7,40");
    // With an empty name, "furo" takes its place in the name of the annotated picture.
    const fs::path png = FOTOS_DIR() / "caixa_furo.jpg";
    EXPECT_EQ(salvo.imagem_caixa, config::path_text(png));
    EXPECT_TRUE(fs::is_regular_file(png));
    EXPECT_EQ(j->status.back(), "Caixa anotada para o furo .");

    // Cancelled: nothing changes, and the stored photo is used without asking.
    j->roteiro.dialogos.push_back([](QDialog& d) {
        dynamic_cast<AnotadorCaixa&>(d).adicionar_balao_em(QPointF(10, 10), QStringLiteral("FIM"));
        return false;
    });
    pg->_anotar_caixa();
    // Still two requests, the cancelled one and the one that gave the photo: the stored copy was
    // used this time.
    EXPECT_EQ(j->roteiro.pedidos_arquivo.size(), 2u);
    EXPECT_EQ(no_arquivo()[0], salvo);

    // A name with a separator stays inside the pictures folder.
    clicar_furo(1);
    j->roteiro.arquivos.push_back(foto);
    // Accepted without a single balloon, which must still produce a picture.
    j->roteiro.dialogos.push_back([](QDialog&) { return true; });
    pg->_anotar_caixa();
    anotada::gravacoes().aguardar();
    const fs::path outro = config::text_path(no_arquivo()[1].imagem_caixa);
    // If the slash in "SM/02" were kept in the file name, the picture would land in a subfolder
    // and its parent would not be this one.
    EXPECT_EQ(outro.parent_path(), FOTOS_DIR());
    fs::remove(png);
    fs::remove(outro);

    // A photo that cannot be kept is told, and no annotation starts.
    pg->_furos_mistos[1].imagem_original.clear();
    // Both paths are emptied so that the page has no stored photo to fall back on and must ask for
    // one again.
    pg->_furos_mistos[1].imagem_caixa.clear();
    fs::remove_all(FOTOS_DIR());
    // A plain file now has the name of the photos folder, so the folder cannot be created.
    t::write_file(FOTOS_DIR(), "não é uma pasta");
    j->roteiro.arquivos.push_back(foto);
    const size_t avisos = j->roteiro.avisos.size();
    pg->_anotar_caixa();
    ASSERT_EQ(j->roteiro.avisos.size(), avisos + 1);
    EXPECT_TRUE(j->roteiro.avisos.back().erro);
    EXPECT_TRUE(j->roteiro.avisos.back().texto.startsWith("Não foi possível criar a pasta de fotos"))
        << j->roteiro.avisos.back().texto.toStdString();
    // The path must stay empty: the borehole may not point to a copy that was never made.
    EXPECT_TRUE(pg->_furos_mistos[1].imagem_original.isEmpty());
    // limpar() does not remove this file, and while it is there no photos folder can be created at
    // that path.
    fs::remove(FOTOS_DIR());
}

}  // namespace
