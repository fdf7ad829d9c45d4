/*
 * Drives the field sheet page for SPT boreholes from the user's side and checks two things after
 * each action: what the table shows and what the project model stores. Most cases put a page
 * inside a fake window, write cells or send keys, then compare the samples of the current borehole
 * with an expected copy. Two cases check free functions alone, one for the text of a cell and one
 * for where Tab leads, and the last case uses the real main window with painted pixels. Questions
 * and warnings go through a scripted interaction object, so an answer must be queued before the
 * action that asks for it. A test that writes a sample directly must reload the table before it
 * relies on the cells.
 */
#include "ui/taludex_page_planilha.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "core/taludex_config.h"
#include "geotech/taludex_calc.h"
#include "janela_fake.h"
#include "pagina_estrutura.h"
#include "support/interacao_roteirizada.h"
#include "support/test_support.h"
#include "ui/taludex_app.h"

namespace {

using taludex::models::AmostraCampo;
using taludex::models::Furo;
using taludex::models::Projeto;
using taludex::test::JanelaFake;
using namespace taludex::ui;

// Samples are numbered from "01" with two digits and lie one metre apart starting at 1 m, so n = 3
// gives "01" at 1.0, "02" at 2.0 and "03" at 3.0. Tests rely on these values when they check which
// row survived a removal. Everything else keeps the defaults of the sample type, and n = 0 gives
// an empty borehole.
Furo furo_com(int n, const QString& numero = QStringLiteral("001")) {
    Furo f;
    f.numero = numero;
    for (int i = 0; i < n; ++i) {
        AmostraCampo a;
        a.n_amostra = QString::number(i + 1).rightJustified(2, QLatin1Char('0'));
        a.profundidade = i + 1.0;
        f.amostras.push_back(a);
    }
    return f;
}

// Searches the whole widget tree below raiz and compares complete labels, emoji and spacing
// included, so a changed caption makes the lookup miss. A miss records a nonfatal failure naming
// the text and returns null.
QPushButton* botao(QWidget* raiz, const QString& texto) {
    for (auto* b : raiz->findChildren<QPushButton*>())
        if (b->text() == texto) return b;
    ADD_FAILURE() << "no button " << texto.toStdString();
    return nullptr;
}

// The page inside a shown, active window, the way a user meets it.
class Planilha : public ::testing::Test {
public:  // the cases below drive the page through these helpers
    // May be called several times in one test: the table-driven cases open a new window per case
    // so that no cell, mark or undo step carries over. The earlier window is destroyed on
    // assignment, so pg, table items and sample references taken before the call are dead after
    // it.
    void abrir(Projeto p) {
        j = std::make_unique<JanelaFake>(std::move(p));
        pg = &j->montar<PaginaPlanilha>(Pag::Planilha);
        j->show();
        j->activateWindow();
        // Keyboard focus exists only in an active window, and alvo() asks the application for the
        // focus widget. In a helper, ASSERT leaves abrir() alone, not the calling test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(j.get()));
        // Same order as a change of project: the general refresh first, then the page's own
        // refresh for the current borehole.
        pg->refresh_geral();
        pg->refresh();
    }
    void abrir_com(int linhas) {
        Projeto p;
        p.furos.push_back(furo_com(linhas));
        abrir(std::move(p));
    }
    // Points into the vector of the first borehole, whichever one is current. Adding or removing a
    // sample can invalidate the reference, so it is fetched afresh for each use.
    AmostraCampo& amostra(int r) { return j->proj.furos[0].amostras[size_t(r)]; }
    // Reads the table item, not the model, so that a test can tell a value that was stored from
    // one that is merely displayed.
    QString celula(int r, int c) { return pg->plan_table->item(r, c)->text(); }
    std::pair<int, int> cursor() { return {pg->plan_table->currentRow(), pg->plan_table->currentColumn()}; }

    // Keys go where the user's keys go: the cell editor while one is open.
    QWidget* alvo() {
        // Asked again for each key, because the first typed character opens an editor that takes
        // the focus; the characters after it must go to that editor. If the focus is on something
        // outside the table, such as a button just clicked, the table itself receives the key.
        QWidget* f = QApplication::focusWidget();
        return (f && (f == pg->plan_table || pg->plan_table->isAncestorOf(f))) ? f : pg->plan_table;
    }
    void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(alvo(), k, m); }
    void digitar(const QString& texto) {
        // QTest takes a char here, so the text has to stay within Latin-1; the digits, "/" and
        // letters used below do.
        for (QChar ch : texto) QTest::keyClick(alvo(), ch.toLatin1());
    }
    // Focus goes back to the table first, so that the next key acts on the cell set here and not
    // on an editor or a button.
    void ir(int r, int c) {
        pg->plan_table->setFocus();
        pg->plan_table->setCurrentCell(r, c);
    }

    std::unique_ptr<JanelaFake> j;
    // Belongs to the window held by j and is replaced together with it in abrir().
    PaginaPlanilha* pg = nullptr;
};

// --- reading what is typed -----------------------------------------------

struct CasoCelula {
    // One edit of one cell. The function changes a copy of the starting row into what should be
    // stored, so an empty body means that the text must leave the row untouched.
    int coluna;
    QString digitado;
    std::function<void(AmostraCampo&)> esperado;  // applied to the row as it was
};

// Runs each text against a fresh one-row sheet. The whole sample is compared, not just the edited
// field, so a parser that spills into a neighbouring field also fails.
TEST_F(Planilha, CadaColunaGuardaOQueFoiDigitadoOuIgnoraNumeroIlegivel) {
    // Fields start out filled so that "cleared" and "left alone" give different results. With
    // p1_cm at 12, typing "15" must reset it, since an absent penetration means the default 15;
    // with frac_cm at 20, "2" must erase it while "5/x" must keep it.
    AmostraCampo base;
    base.n_amostra = "03";
    base.profundidade = 3.0;
    base.perfuracao = "TH";
    base.g1 = 9;
    base.g2 = 4;
    base.g3 = 5;
    base.p1_cm = 12;
    base.frac_golpes = 7;
    base.frac_cm = 20;

    // Depths take a comma or a point as the decimal mark, and points as thousands marks only in
    // proper groups of three: "1.234,56" is 1234.56, but "1.23,4" is refused. Blow counts are
    // whole numbers from 0 that fit an int, so 2147483648, one above the 32-bit maximum, leaves
    // the old count. An empty text clears a count, a penetration or a fraction, but never a depth.
    const std::vector<CasoCelula> casos = {
        {COL_N_AMOSTRA, " 07 ", [](AmostraCampo& a) { a.n_amostra = "07"; }},
        {COL_PROF, "1,25", [](AmostraCampo& a) { a.profundidade = 1.25; }},
        {COL_PROF, "1.5", [](AmostraCampo& a) { a.profundidade = 1.5; }},
        {COL_PROF, " 12 ", [](AmostraCampo& a) { a.profundidade = 12.0; }},
        {COL_PROF, "abc", [](AmostraCampo&) {}},
        {COL_PROF, "", [](AmostraCampo&) {}},
        {COL_PROF, "nan", [](AmostraCampo&) {}},
        {COL_PROF, "inf", [](AmostraCampo&) {}},
        {COL_PROF, "1,2,3", [](AmostraCampo&) {}},
        // A depth as the sheet shows it from 1 000 m on.
        {COL_PROF, "1.234,56", [](AmostraCampo& a) { a.profundidade = 1234.56; }},
        {COL_PROF, "2.000,5", [](AmostraCampo& a) { a.profundidade = 2000.5; }},
        // No depth is above the mouth of the borehole.
        {COL_PROF, "-2.000,5", [](AmostraCampo&) {}},
        {COL_PROF, "-3", [](AmostraCampo&) {}},
        {COL_PROF, "1.23,4", [](AmostraCampo&) {}},
        {COL_PROF, "1.2345,6", [](AmostraCampo&) {}},
        {COL_PERF, "XYZ", [](AmostraCampo& a) { a.perfuracao = "XYZ"; }},
        {COL_G1, "4", [](AmostraCampo& a) { a.g1 = 4; }},
        {COL_G1, " 0 ", [](AmostraCampo& a) { a.g1 = 0; }},
        // A negative count is not understood: the field keeps its value.
        {COL_G1, "-3", [](AmostraCampo&) {}},
        {COL_G1, "", [](AmostraCampo& a) { a.g1.reset(); }},
        {COL_G1, "abc", [](AmostraCampo&) {}},
        {COL_G1, "1.5", [](AmostraCampo&) {}},
        {COL_G1, "99999999999", [](AmostraCampo&) {}},
        {COL_G1, "2147483648", [](AmostraCampo&) {}},
        {COL_G2, "11", [](AmostraCampo& a) { a.g2 = 11; }},
        {COL_G3, "", [](AmostraCampo& a) { a.g3.reset(); }},
        {COL_P1, "15", [](AmostraCampo& a) { a.p1_cm.reset(); }},
        {COL_P1, "10cm", [](AmostraCampo& a) { a.p1_cm = 10; }},
        {COL_P1, "10 cm", [](AmostraCampo& a) { a.p1_cm = 10; }},
        {COL_P1, "15cm", [](AmostraCampo& a) { a.p1_cm.reset(); }},
        {COL_P1, "", [](AmostraCampo& a) { a.p1_cm.reset(); }},
        {COL_P1, "dez", [](AmostraCampo&) {}},
        {COL_P1, "99999999999cm", [](AmostraCampo&) {}},
        {COL_P2, "8", [](AmostraCampo& a) { a.p2_cm = 8; }},
        {COL_P3, "30", [](AmostraCampo& a) { a.p3_cm = 30; }},
        {COL_FRAC, "2/45",
         [](AmostraCampo& a) {
             a.frac_golpes = 2;
             a.frac_cm = 45;
         }},
        {COL_FRAC, " 3 / 45cm ",
         [](AmostraCampo& a) {
             // Spaces around both numbers and a trailing "cm" are accepted, so this reads as 3
             // blows over 45 cm.
             a.frac_golpes = 3;
             a.frac_cm = 45;
         }},
        {COL_FRAC, "2",
         [](AmostraCampo& a) {
             // Without a "/" there is no penetration, and the earlier 20 cm must go; left in
             // place, it would turn the entry into 2/20.
             a.frac_golpes = 2;
             a.frac_cm.reset();
         }},
        {COL_FRAC, "",
         [](AmostraCampo& a) {
             a.frac_golpes.reset();
             a.frac_cm.reset();
         }},
        {COL_FRAC, "x/45", [](AmostraCampo&) {}},
        // No blows is no fraction, as the sheet shows it.
        {COL_FRAC, "0",
         [](AmostraCampo& a) {
             a.frac_golpes.reset();
             a.frac_cm.reset();
         }},
        {COL_FRAC, "0/10",
         [](AmostraCampo& a) {
             a.frac_golpes.reset();
             a.frac_cm.reset();
         }},
        // The blows before "/" are taken even when the penetration is unreadable.
        {COL_FRAC, "5/x", [](AmostraCampo& a) { a.frac_golpes = 5; }},
        {COL_FRAC, "5/", [](AmostraCampo& a) { a.frac_golpes = 5; }},
        {COL_FRAC, "99999999999", [](AmostraCampo&) {}},
        {COL_FRAC, "2/99999999999", [](AmostraCampo& a) { a.frac_golpes = 2; }},
    };

    for (const auto& caso : casos) {
        // Names the column and the typed text in a failure message, since the cases share the same
        // assertions.
        SCOPED_TRACE(QStringLiteral("coluna %1, \"%2\"").arg(caso.coluna).arg(caso.digitado).toStdString());
        Projeto p;
        Furo f;
        f.amostras = {base};
        p.furos.push_back(f);
        abrir(std::move(p));

        // Setting the item's text emits the table's change signal, which is also what a finished
        // edit does, so the page reads the text without any key being simulated.
        pg->plan_table->item(0, caso.coluna)->setText(caso.digitado);

        AmostraCampo esperado = base;
        caso.esperado(esperado);
        EXPECT_EQ(amostra(0), esperado);
        // Nothing typed is lost from the screen (a stored depth shows in the
        // Brazilian form), and N follows at once.
        const bool profundidade_gravada =
            caso.coluna == COL_PROF && esperado.profundidade != base.profundidade;
        // Only a depth that changed is rewritten at once: "1.5" turns into "1,50". Other columns
        // keep the raw text, so " 3 / 45cm " stays as typed and "0" stays visible in the fraction
        // column although both fraction fields were cleared. A refused depth also stays as typed.
        EXPECT_EQ(celula(0, caso.coluna),
                  profundidade_gravada ? texto_celula(esperado, COL_PROF) : caso.digitado);
        // N is derived from the blows and has no field of its own to compare, so its cell is
        // checked against a fresh computation from the expected row.
        EXPECT_EQ(celula(0, COL_NSPT), texto_celula(esperado, COL_NSPT));
    }
}

// The steps build on one another in a single row. 8 blows over 45 cm reach the 30 cm that N needs
// and show as "8"; the same 8 over 10 cm fall short and show as "8/10".
TEST_F(Planilha, NSegueAsBatidasNaHora) {
    abrir_com(1);
    EXPECT_EQ(celula(0, COL_NSPT), "—");
    pg->plan_table->item(0, COL_FRAC)->setText("8/45");
    EXPECT_EQ(celula(0, COL_NSPT), "8");  // a partial drive stands for N
    pg->plan_table->item(0, COL_FRAC)->setText("8/10");
    EXPECT_EQ(celula(0, COL_NSPT), "8/10");  // below 30 cm: a refusal, shown as driven
    // Takes the partial drive away, leaving the segments as the sole source of N: 3 from the
    // second, then 3 + 4 = 7 once the third is filled in.
    pg->plan_table->item(0, COL_FRAC)->setText("");
    pg->plan_table->item(0, COL_G2)->setText("3");
    EXPECT_EQ(celula(0, COL_NSPT), "3");
    pg->plan_table->item(0, COL_G3)->setText("4");
    EXPECT_EQ(celula(0, COL_NSPT), "7");
    pg->plan_table->item(0, COL_G1)->setText("40");  // the 1st segment is not in N
    EXPECT_EQ(celula(0, COL_NSPT), "7");
}

// Tests the text function without any window. It separates absent from zero: a count that was
// never entered gives an empty text and an absent penetration gives its default 15, while a count
// of 0 is printed as "0".
TEST(PlanilhaTexto, OQueCadaCelulaMostra) {
    AmostraCampo a;
    a.profundidade = 1.25;
    EXPECT_EQ(texto_celula(a, COL_PROF), "1,25");
    EXPECT_EQ(texto_celula(a, COL_G1), "");
    EXPECT_EQ(texto_celula(a, COL_P1), "15");
    EXPECT_EQ(texto_celula(a, COL_NSPT), "—");
    EXPECT_EQ(texto_celula(a, COL_FRAC), "");
    EXPECT_EQ(texto_celula(a, COL_PHPM), "");
    a.p2_cm = 10;
    a.g3 = 0;
    a.frac_golpes = 2;
    a.frac_cm = 45;
    a.pm = true;
    EXPECT_EQ(texto_celula(a, COL_P2), "10");
    EXPECT_EQ(texto_celula(a, COL_G3), "0");
    EXPECT_EQ(texto_celula(a, COL_FRAC), "2/45");
    EXPECT_EQ(texto_celula(a, COL_PHPM), "PM");
    // With the penetration gone the slash goes too; the blows alone are a valid partial entry.
    a.frac_cm.reset();
    EXPECT_EQ(texto_celula(a, COL_FRAC), "2");
    // Zero blows hide the fraction even though 45 cm is still stored, which matches the input rule
    // that "0/10" clears both fields.
    a.frac_golpes = 0;
    a.frac_cm = 45;
    EXPECT_EQ(texto_celula(a, COL_FRAC), "");
    // pm is still true from above, so this also fixes the precedence: PH is shown when both flags
    // are set.
    a.ph = true;
    EXPECT_EQ(texto_celula(a, COL_PHPM), "PH");
}

// A reload rebuilds the cells from the stored samples, so the raw text of an accepted entry gives
// way to its normal form: "2.5" comes back as "2,50" and "10cm" as "10". A refused text has no
// stored value to come back from and must survive by other means.
TEST_F(Planilha, RecarregarMostraOQueFoiGuardado) {
    abrir_com(1);
    const std::vector<std::tuple<int, QString, QString>> casos = {
        {COL_PROF, "1,25", "1,25"},
        {COL_PROF, "2.5", "2,50"},
        {COL_P1, "15", "15"},
        {COL_P1, "10cm", "10"},
        {COL_FRAC, "2/45", "2/45"},
        {COL_FRAC, "2", "2"},
        // Unreadable: nothing stored, and the text stays on screen, marked,
        // so that a reload never drops what was typed.
        {COL_G1, "abc", "abc"},
    };
    for (const auto& [c, digitado, depois] : casos) {
        SCOPED_TRACE(digitado.toStdString());
        pg->plan_table->item(0, c)->setText(digitado);
        pg->_load_planilha();
        EXPECT_EQ(celula(0, c), depois);
    }
    EXPECT_FALSE(amostra(0).g1.has_value());
    EXPECT_FALSE(pg->plan_table->item(0, COL_G1)->toolTip().isEmpty());
    // Typing a number over it takes the mark away.
    pg->plan_table->item(0, COL_G1)->setText("4");
    // The second reload shows that the rejected "abc" was really forgotten: if it were still
    // remembered, it would come back over the stored 4.
    pg->_load_planilha();
    EXPECT_EQ(celula(0, COL_G1), "4");
    EXPECT_TRUE(pg->plan_table->item(0, COL_G1)->toolTip().isEmpty());
}

TEST_F(Planilha, TabelaDozeColunasComNEPhPmSoLeituraECmEsmaecido) {
    abrir_com(2);
    QTableWidget* t = pg->plan_table;
    ASSERT_EQ(t->columnCount(), 12);
    const QStringList cab = {"Nº", "Prof. (m)", "Perfuração", "1ª",        "cm",           "2ª",
                             "cm", "3ª",        "cm",         "N (2ª+3ª)", "Frac. (g/cm)", "PH / PM"};
    for (int c = 0; c < 12; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(t->horizontalHeaderItem(c)->text(), cab[c]);
        const bool editavel = t->item(0, c)->flags() & Qt::ItemIsEditable;
        EXPECT_EQ(editavel, c != COL_NSPT && c != COL_PHPM);
        // The muted text colour marks the three penetration columns, which stay editable; it must
        // not be confused with the read-only state tested just above.
        const bool esmaecido = t->item(0, c)->foreground().color() == QColor(taludex::config::COLOR_MUTED);
        EXPECT_EQ(esmaecido, c == COL_P1 || c == COL_P2 || c == COL_P3);
    }
    EXPECT_FALSE(t->verticalHeader()->isVisible());
    EXPECT_TRUE(t->alternatingRowColors());
}

TEST_F(Planilha, PaginaComSeusBotoesTextosEFaixa) {
    abrir_com(2);
    // The tests reach the page's parts by walking up from the table: its parent is the card, and
    // the card's parent is the page. Another container in between would break this walk here and
    // in the button test.
    QWidget* card = pg->plan_table->parentWidget();
    QWidget* pagina = card->parentWidget();
    taludex::test::conferir_botoes(pagina, {{"＋ Amostra", "SmBtn", ""},
                                            {"🗑 Remover linha", "DangerBtn", ""},
                                            {"🗑🗑 Apagar tudo", "DangerBtn", ""},
                                            {"PH (>15cm/1 golpe)", "SmBtn", ""},
                                            {"PM (penetração mín.)", "SmBtn", ""},
                                            {"💾 Salvar", "Primary", ""}});
    taludex::test::conferir_rotulos(
        pagina, {{"Planilha de Campo", "PageTitle"},
                 {"Ensaios SPT — edite direto · Tab = nova linha", "PageSub"},
                 {"Furo:", ""},
                 {"Tab nos golpes (1ª/2ª/3ª) → desce a coluna  |  cm = penetração do segmento (padrão 15, "
                  "editável)  |  Frac.: ex. '2/45' (golpes/cm)  |  PH/PM → marcar linha",
                  "PageSub"}});
    EXPECT_EQ(pagina->layout()->contentsMargins(), QMargins(28, 24, 28, 24));
    EXPECT_EQ(card->objectName(), "Card");
    EXPECT_EQ(card->layout()->contentsMargins(), QMargins(16, 14, 16, 14));
    EXPECT_EQ(pg->cb_furo->width(), 160);
    // Every head readable in the page area of the usual 1280-pixel window
    // (1280 less the side menu).
    j->resize(1280 - 236, 820);
    // The resize reaches the layouts, and through them the column widths, only when pending events
    // are processed; the widths read below would otherwise be the old ones.
    QApplication::processEvents();
    QHeaderView* cab = pg->plan_table->horizontalHeader();
    for (int c = 0; c < 12; ++c)
        EXPECT_GE(cab->sectionSize(c), cab->sectionSizeHint(c))
            << pg->plan_table->horizontalHeaderItem(c)->text().toStdString();

    // The strip under the table: score on the left, criteria on the right.
    QWidget* faixa = pg->conf_score->parentWidget();
    EXPECT_EQ(faixa->parentWidget(), card);
    EXPECT_EQ(faixa->objectName(), "Card");
    EXPECT_EQ(faixa->maximumHeight(), 110);
    EXPECT_EQ(faixa->layout()->contentsMargins(), QMargins(16, 10, 16, 10));
    EXPECT_EQ(pg->conf_score->objectName(), "MetricValue");
    EXPECT_EQ(pg->conf_score->width(), 90);
    EXPECT_EQ(pg->conf_criterios->objectName(), "PageSub");
    EXPECT_TRUE(pg->conf_criterios->wordWrap());
    // These positions are relative to the parent widget. The vertical comparison below is
    // meaningful because the strip and the table are both children of the card.
    EXPECT_LT(pg->conf_score->x(), pg->conf_criterios->x());
    EXPECT_GT(faixa->y(), pg->plan_table->y());
}

// A chain on one sheet, where each step depends on the one before: 3 rows become 4, row 1 gets PH
// and then PM in its place, and removing it leaves 3.
TEST_F(Planilha, BotoesDaPaginaChamamSuasAcoes) {
    abrir_com(3);
    QWidget* pagina = pg->plan_table->parentWidget()->parentWidget();
    taludex::test::achar_botao(pagina, "＋ Amostra")->click();
    ASSERT_EQ(j->proj.furos[0].amostras.size(), 4u);
    // The marking and removing buttons act on the current row, so the cell is chosen before they
    // are clicked.
    ir(1, COL_G1);
    taludex::test::achar_botao(pagina, "PH (>15cm/1 golpe)")->click();
    EXPECT_TRUE(amostra(1).ph);
    taludex::test::achar_botao(pagina, "PM (penetração mín.)")->click();
    EXPECT_TRUE(amostra(1).pm);
    EXPECT_FALSE(amostra(1).ph);
    taludex::test::achar_botao(pagina, "🗑 Remover linha")->click();
    ASSERT_EQ(j->proj.furos[0].amostras.size(), 3u);
    // The row after the removed one moved up and kept its number: removal does not renumber the
    // samples.
    EXPECT_EQ(amostra(1).n_amostra, "03");
    taludex::test::achar_botao(pagina, "💾 Salvar")->click();
    // One refresh after all these clicks: saving asks for it, while adding, marking and removing a
    // row do not.
    EXPECT_EQ(j->refresh_dashboard, 1);
    // Queued before the click, because the question is put and answered while the click is being
    // handled.
    j->roteiro.respostas = {true};
    taludex::test::achar_botao(pagina, "🗑🗑 Apagar tudo")->click();
    EXPECT_TRUE(j->proj.furos[0].amostras.empty());
}

TEST_F(Planilha, TrocarParaObraSemFurosLimpaAFaixa) {
    abrir_com(3);
    ASSERT_FALSE(pg->conf_score->text().isEmpty());
    // Emptying the list alone would leave the current index pointing at a borehole that is gone,
    // so it is set to -1 along with it.
    j->proj.furos.clear();
    j->atual = -1;
    pg->refresh_geral();
    pg->refresh();
    EXPECT_EQ(pg->plan_table->rowCount(), 0);
    EXPECT_EQ(pg->conf_score->text(), "");
    EXPECT_EQ(pg->conf_criterios->text(), "");
}

// --- the Tab walk ---------------------------------------------------------

TEST(PlanilhaTab, DestinoDeTabEShiftTab) {
    using P = PassoTab;
    // An expected value of {} is the default step, meaning that the function has no say and the
    // table's own Tab applies. An empty sheet and row -1 fall in that group.
    struct Caso {
        int r, c, n;
        bool voltar;
        PassoTab esperado;
    };
    const std::vector<Caso> casos = {
        {0, COL_G1, 3, false, {P::Move, 1, COL_G1}},
        {2, COL_G1, 3, false, {P::Move, 0, COL_G2}},
        {2, COL_G2, 3, false, {P::Move, 0, COL_G3}},
        {2, COL_G3, 3, false, {P::Move, 2, COL_P3}},
        {1, COL_G3, 3, false, {P::Move, 2, COL_G3}},
        {0, COL_G1, 1, false, {P::Move, 0, COL_G2}},
        {0, COL_G2, 1, false, {P::Move, 0, COL_G3}},
        {0, COL_G3, 1, false, {P::Move, 0, COL_P3}},
        {2, COL_G2, 3, true, {P::Move, 1, COL_G2}},
        {0, COL_G2, 3, true, {P::Move, 2, COL_G1}},
        {0, COL_G3, 3, true, {P::Move, 2, COL_G2}},
        {0, COL_G1, 3, true, {P::Fica, 0, COL_G1}},
        {0, COL_G2, 1, true, {P::Move, 0, COL_G1}},
        {2, COL_PHPM, 3, false, {P::Acrescenta, 3, COL_N_AMOSTRA}},
        {1, COL_PHPM, 3, false, {}},
        {2, COL_PHPM, 3, true, {}},
        {0, COL_PROF, 3, false, {}},
        {2, COL_P3, 3, false, {}},
        {0, COL_G1, 0, false, {}},
        {-1, COL_G1, 3, false, {}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(testing::Message() << k.r << "," << k.c << " n=" << k.n << " voltar=" << k.voltar);
        EXPECT_EQ(destino_tab(k.r, k.c, k.n, k.voltar), k.esperado);
    }
}

// Each Tab is sent while the cell editor is open, so it has to store the text and also move by the
// blows rules instead of to the cell on the right.
TEST_F(Planilha, TabDesceAColunaDeGolpesEnquantoSeDigita) {
    abrir_com(3);
    ir(0, COL_G1);
    digitar("4");
    tecla(Qt::Key_Tab);
    digitar("5");
    tecla(Qt::Key_Tab);
    digitar("6");
    // The third value is still in its editor here: typing alone does not move the cursor. The next
    // Tab stores it and wraps to the top of the next blows column.
    EXPECT_EQ(cursor(), std::make_pair(2, int(COL_G1)));
    tecla(Qt::Key_Tab);
    EXPECT_EQ(cursor(), std::make_pair(0, int(COL_G2)));
    EXPECT_EQ(amostra(0).g1, 4);
    EXPECT_EQ(amostra(1).g1, 5);
    EXPECT_EQ(amostra(2).g1, 6);

    // Shift+Tab from the top of a column goes to the bottom of the previous one,
    // also while a cell is being edited.
    digitar("7");
    // Shift+Tab may arrive as Key_Tab with the Shift modifier or as Key_Backtab. This step uses
    // the first form and the one below uses the second, and both must walk upwards.
    tecla(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(amostra(0).g2, 7);
    EXPECT_EQ(cursor(), std::make_pair(2, int(COL_G1)));
    tecla(Qt::Key_Backtab);
    EXPECT_EQ(cursor(), std::make_pair(1, int(COL_G1)));
}

TEST_F(Planilha, TabSemEdicaoSegueAsMesmasRegras) {
    abrir_com(3);
    // The bottom of the third blows column leads to the penetration of the same row, not back to
    // the top, so the walk can go on towards the last cell.
    ir(2, COL_G3);
    tecla(Qt::Key_Tab);
    EXPECT_EQ(cursor(), std::make_pair(2, int(COL_P3)));
    // Outside the blows columns Tab is the table's own: the next cell.
    tecla(Qt::Key_Tab);
    EXPECT_EQ(cursor(), std::make_pair(2, int(COL_NSPT)));
    ir(0, COL_G1);
    tecla(Qt::Key_Tab, Qt::ShiftModifier);  // nowhere to go: stays, and keeps the focus
    EXPECT_EQ(cursor(), std::make_pair(0, int(COL_G1)));
    // The key has to be consumed even though there is no move; a Shift+Tab passed on by the table
    // would take the focus to another widget.
    EXPECT_TRUE(pg->plan_table->hasFocus());
    ir(1, COL_PROF);
    tecla(Qt::Key_Backtab);
    EXPECT_EQ(cursor(), std::make_pair(1, int(COL_N_AMOSTRA)));
}

// With one row, the top and the bottom of a column are the same cell, so Tab passes straight from
// one blows column to the next and then to the last penetration.
TEST_F(Planilha, TabNumaFolhaDeUmaLinha) {
    abrir_com(1);
    ir(0, COL_G1);
    const std::vector<int> colunas = {COL_G2, COL_G3, COL_P3};
    for (int c : colunas) {
        tecla(Qt::Key_Tab);
        EXPECT_EQ(cursor(), std::make_pair(0, c));
    }
}

TEST_F(Planilha, TabNaUltimaCelulaAcrescentaAmostra) {
    abrir_com(3);
    amostra(2).profundidade = 3.45;
    // The depth was written straight into the sample, so the table is reloaded to show it before
    // the walk goes on.
    pg->_load_planilha();
    ir(2, COL_PHPM);
    tecla(Qt::Key_Tab);
    ASSERT_EQ(j->proj.furos[0].amostras.size(), 4u);
    EXPECT_EQ(amostra(3).n_amostra, "04");
    // The new depth is the stored one of the last row plus one metre, 3.45 + 1 = 4.45, not a
    // figure derived from the row number.
    EXPECT_DOUBLE_EQ(amostra(3).profundidade, 4.45);
    EXPECT_EQ(amostra(3).perfuracao, "CL");
    EXPECT_EQ(pg->plan_table->rowCount(), 4);
    EXPECT_EQ(cursor(), std::make_pair(3, int(COL_N_AMOSTRA)));
}

// Enters a complete sheet by keyboard: first the 20 rows are created, then the blows are typed
// column by column, and last the odd values of the final row. The cursor is never placed by code
// after the first row exists, so a single wrong Tab shifts the later values into the wrong cells.
TEST_F(Planilha, VinteLinhasDigitadasSoComOTeclado) {
    Projeto p;
    // An empty borehole has no cell to press Tab in, so its first row must come from the button.
    p.furos.push_back(Furo{});
    abrir(std::move(p));
    // The first row: the "＋ Amostra" button reached and pressed from the keyboard.
    QPushButton* add = botao(pg->plan_table->window(), "＋ Amostra");
    add->setFocus();
    QTest::keyClick(add, Qt::Key_Space);
    ASSERT_EQ(pg->plan_table->rowCount(), 1);

    // Tab walks on (down the blows columns of the last row) to the last cell,
    // where one more Tab opens the next row.
    pg->plan_table->setFocus();
    tecla(Qt::Key_Home, Qt::ControlModifier);
    // With n rows, one pass takes 2n + 8 Tabs, since the walk leaves the last row to go down the
    // second and third blows columns: 10 for one row and 46 for nineteen. The limit of 100 leaves
    // room for that and ends the loop if no row is ever added; the assertion below then reports
    // it.
    for (int r = 1; r < 20; ++r)
        for (int guarda = 0; pg->plan_table->rowCount() == r && guarda < 100; ++guarda) tecla(Qt::Key_Tab);
    ASSERT_EQ(pg->plan_table->rowCount(), 20);

    // Then the paper sheet, column by column: 1st, 2nd and 3rd blows.
    tecla(Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 3; ++i) tecla(Qt::Key_Right);
    ASSERT_EQ(cursor(), std::make_pair(0, int(COL_G1)));
    // Gives counts from 1 to 17, so no cell is left at zero, and cells next to each other in a row
    // or column get different counts: row 0 has 1, 2, 3 and row 1 has 4, 5, 6. A value stored one
    // cell off is therefore noticed.
    auto golpe = [](int r, int seg) { return (r * 3 + seg) % 17 + 1; };
    // No repositioning between columns: the Tab after row 19 lands on row 0 of the next blows
    // column, and after the third one on the last penetration cell, as checked below.
    for (int seg = 0; seg < 3; ++seg)
        for (int r = 0; r < 20; ++r) {
            digitar(QString::number(golpe(r, seg)));
            tecla(Qt::Key_Tab);
        }
    EXPECT_EQ(cursor(), std::make_pair(19, int(COL_P3)));
    // The last row's 3rd segment penetrated 10 cm, and a partial drive.
    digitar("10");
    // Two Tabs are needed here because the read-only N cell lies between the penetration and the
    // fraction, and Tab stops on it.
    tecla(Qt::Key_Tab);
    tecla(Qt::Key_Tab);
    digitar("2/5");
    tecla(Qt::Key_Tab);

    const auto& as = j->proj.furos[0].amostras;
    ASSERT_EQ(as.size(), 20u);
    for (int r = 0; r < 20; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(as[size_t(r)].n_amostra, QString::number(r + 1).rightJustified(2, '0'));
        // The first sample of an empty borehole starts at 0 m and each added one lies a metre
        // lower, so the depth equals the row index.
        EXPECT_DOUBLE_EQ(as[size_t(r)].profundidade, double(r));
        EXPECT_EQ(as[size_t(r)].g1, golpe(r, 0));
        EXPECT_EQ(as[size_t(r)].g2, golpe(r, 1));
        EXPECT_EQ(as[size_t(r)].g3, golpe(r, 2));
        // The last row's 3rd segment went 10 cm: a refusal, its blows over the 25 cm driven.
        const QString n = QString::number(golpe(r, 1) + golpe(r, 2));
        // In row 19 the counts are 8 and 9, so N reads "17/25": the default 15 cm of the second
        // segment plus the 10 cm typed for the third. The 2/5 partial drive does not enter into
        // it.
        EXPECT_EQ(celula(r, COL_NSPT), r == 19 ? n + "/25" : n);
    }
    EXPECT_EQ(as[19].p3_cm, 10);
    EXPECT_EQ(as[19].frac_golpes, 2);
    EXPECT_EQ(as[19].frac_cm, 5);
    EXPECT_FALSE(as[18].p3_cm.has_value());
}

// --- tools ----------------------------------------------------------------

TEST_F(Planilha, AmostraNovaNumeradaUmMetroAbaixo) {
    Projeto p;
    p.furos.push_back(Furo{});
    abrir(std::move(p));
    pg->_add_amostra();
    EXPECT_EQ(amostra(0).n_amostra, "01");
    EXPECT_DOUBLE_EQ(amostra(0).profundidade, 0.0);
    EXPECT_EQ(amostra(0).perfuracao, "CL");
    // Changed in the model with no reload, so the next depth of 2.5 shows that adding a row reads
    // the stored sample and not the table text.
    amostra(0).profundidade = 1.5;
    pg->_add_amostra();
    EXPECT_EQ(amostra(1).n_amostra, "02");
    EXPECT_DOUBLE_EQ(amostra(1).profundidade, 2.5);
    EXPECT_EQ(celula(1, COL_PROF), "2,50");
}

// Pressing the active mark again clears it, and pressing the other one replaces it. The steps run
// on a single row, so each expectation depends on the state left by the step before.
TEST_F(Planilha, PhEPmSeExcluemEAlternam) {
    abrir_com(2);
    ir(1, COL_G1);
    struct Passo {
        // Chooses the action to call: true for PH, false for PM.
        bool ph;
        bool ph_esperado, pm_esperado;
        QString mostra;
    };
    const std::vector<Passo> passos = {
        {false, false, true, "PM"}, {true, true, false, "PH"}, {true, false, false, ""},
        {false, false, true, "PM"}, {false, false, false, ""},
    };
    for (const auto& p : passos) {
        p.ph ? pg->_marcar_ph() : pg->_marcar_pm();
        EXPECT_EQ(amostra(1).ph, p.ph_esperado);
        EXPECT_EQ(amostra(1).pm, p.pm_esperado);
        EXPECT_EQ(celula(1, COL_PHPM), p.mostra);
    }
    EXPECT_FALSE(amostra(0).ph || amostra(0).pm);
}

TEST_F(Planilha, SemLinhaSelecionadaNadaAcontece) {
    abrir_com(2);
    const auto antes = j->proj.furos[0];
    // Both are cleared, because a Qt table keeps its selection and its current cell separately and
    // either could still name a row.
    pg->plan_table->clearSelection();
    pg->plan_table->setCurrentCell(-1, -1);
    pg->_marcar_ph();
    pg->_del_amostra();
    EXPECT_EQ(j->proj.furos[0], antes);
}

TEST_F(Planilha, RemoverLinhaSemPergunta) {
    abrir_com(3);
    ir(1, COL_PROF);
    pg->_del_amostra();
    ASSERT_EQ(j->proj.furos[0].amostras.size(), 2u);
    EXPECT_EQ(amostra(1).n_amostra, "03");
    // A single row goes without a question, unlike the removal of the whole sheet, which asks
    // first.
    EXPECT_TRUE(j->roteiro.perguntas.empty());
    EXPECT_EQ(pg->plan_table->rowCount(), 2);
}

TEST_F(Planilha, ApagarTudoPerguntaAntes) {
    abrir_com(3);
    // Answers are taken in order: the first call is refused and must change nothing, the second is
    // accepted and empties the sheet.
    j->roteiro.respostas = {false, true};
    pg->_limpar_planilha();
    EXPECT_EQ(j->proj.furos[0].amostras.size(), 3u);
    pg->_limpar_planilha();
    EXPECT_TRUE(j->proj.furos[0].amostras.empty());
    EXPECT_EQ(pg->plan_table->rowCount(), 0);
    ASSERT_EQ(j->roteiro.perguntas.size(), 2u);
    EXPECT_EQ(j->roteiro.perguntas[0].titulo, "Apagar tudo");
    EXPECT_EQ(j->roteiro.perguntas[0].texto, "Apagar TODAS as 3 amostras de SP-001?");
    // One refresh for two calls: the refused one must not update the dashboard.
    EXPECT_EQ(j->refresh_dashboard, 1);
}

// The project still has a borehole here; it is just not current. The actions must check the
// current index before touching a sample, and clearing must not even ask, as no answer is queued.
TEST_F(Planilha, SemFuroAtualATabelaFicaVaziaEAsAcoesNaoFazemNada) {
    abrir_com(2);
    j->atual = -1;
    pg->refresh();
    EXPECT_EQ(pg->plan_table->rowCount(), 0);
    pg->_add_amostra();
    pg->_limpar_planilha();
    // Called directly, because the empty table has no cell left that could emit the change.
    pg->_planilha_changed(0, COL_G1);
    EXPECT_EQ(j->proj.furos[0].amostras.size(), 2u);
    EXPECT_TRUE(j->roteiro.perguntas.empty());
}

TEST_F(Planilha, SeletorDeFuroTrocaOFuroDeTodasAsPaginas) {
    Projeto p;
    p.furos = {furo_com(2, "001"), furo_com(5, "002")};
    abrir(std::move(p));
    ASSERT_EQ(pg->cb_furo->count(), 2);
    EXPECT_EQ(pg->cb_furo->itemText(1), "SP-002");
    EXPECT_EQ(pg->cb_furo->currentIndex(), 0);
    // Choosing an entry moves the window's shared current index, and the table follows it at once.
    pg->cb_furo->setCurrentIndex(1);
    EXPECT_EQ(j->atual, 1);
    EXPECT_EQ(pg->plan_table->rowCount(), 5);

    // Refilling the selector moves nothing.
    j->atual = 0;
    // Refilling puts the selector on the current borehole without passing for a choice by the
    // user: the table still has the 5 rows of the other one until the page is refreshed.
    pg->_refresh_furo_combo();
    EXPECT_EQ(pg->cb_furo->currentIndex(), 0);
    EXPECT_EQ(pg->plan_table->rowCount(), 5);
    // Showing the page puts both on the current borehole.
    j->atual = 1;
    pg->refresh();
    EXPECT_EQ(pg->cb_furo->currentIndex(), 1);
    // With none current, none is shown chosen, and the first can be picked.
    j->atual = -1;
    pg->_refresh_furo_combo();
    EXPECT_EQ(pg->cb_furo->currentIndex(), -1);
    // A combo box signals only a real change of index. Had the refill left it on 0 instead of -1,
    // choosing the first borehole would emit nothing and the current index would stay at -1.
    pg->cb_furo->setCurrentIndex(0);
    EXPECT_EQ(j->atual, 0);
    EXPECT_EQ(pg->plan_table->rowCount(), 2);
}

TEST_F(Planilha, FaixaDeConformidade) {
    Projeto p;
    p.furos.push_back(Furo{});
    abrir(std::move(p));
    // The expected text is built from the same calculation the page shows, so this case checks the
    // layout of the strip and not the criteria themselves.
    const auto conf = taludex::calc::indice_conformidade(j->proj.furos[0]);
    QStringList labels;
    for (const auto& c : conf.criterios) {
        ASSERT_FALSE(c.ok) << c.label.toStdString();  // an empty borehole passes nothing
        labels << c.label;
    }
    ASSERT_EQ(labels.size(), 8);
    // The passed group comes first and is empty here, leaving its tick followed by blanks; each of
    // the eight failed labels then has its own cross.
    EXPECT_EQ(pg->conf_criterios->text(), "✅    ❌ " + labels.join("  ❌ "));
    EXPECT_EQ(pg->conf_score->text(), conf.medalha + "\n0%");
    EXPECT_TRUE(pg->conf_score->styleSheet().startsWith("color:" + conf.cor + ";"));
}

// The save itself and its messages are the window's (see planilha_salvar_test):
// the sheet claims nothing of its own.
TEST_F(Planilha, SalvarAtualizaFaixaEPainelENaoAnunciaSozinho) {
    abrir_com(2);
    pg->_salvar_planilha();
    EXPECT_EQ(j->refresh_dashboard, 1);
    EXPECT_TRUE(j->roteiro.avisos.empty());
}

// --- invalid text, paste, copy, undo --------------------------------------------

TEST_F(Planilha, TextoNaoEntendidoFicaMarcadoEAMarcaSaiQuandoCorrigido) {
    abrir_com(1);
    pg->plan_table->item(0, COL_G1)->setText("abc");
    EXPECT_EQ(celula(0, COL_G1), "abc");
    EXPECT_FALSE(amostra(0).g1.has_value());
    EXPECT_FALSE(pg->plan_table->item(0, COL_G1)->toolTip().isEmpty());
    // The mark has two parts, a tooltip and a background brush, and correcting the text must
    // remove both.
    EXPECT_TRUE(pg->plan_table->item(0, COL_G1)->background().style() != Qt::NoBrush);
    pg->plan_table->item(0, COL_G1)->setText("4");
    EXPECT_EQ(amostra(0).g1, 4);
    EXPECT_TRUE(pg->plan_table->item(0, COL_G1)->toolTip().isEmpty());
    EXPECT_EQ(pg->plan_table->item(0, COL_G1)->background().style(), Qt::NoBrush);
}

// One paste. invalidas counts the cells that end up marked as not understood, and aviso says
// whether a warning is expected. They are separate because a block that is too wide warns without
// marking a cell.
struct CasoColagem {
    const char* nome;
    int linha, coluna;  // where the block's first cell goes
    QString bloco;
    std::function<void(std::vector<AmostraCampo>&)> esperado;  // applied to the two samples as they were
    int invalidas = 0;
    bool aviso = false;
};

// Fields are placed to the right and down from the chosen cell and read by the same rules as typed
// text. Tabs separate them, or semicolons, which leave the comma free as the decimal mark:
// "1,5;CA" is 1.5 and "CA". Line ends may be "\r\n", and a final one adds no row.
TEST_F(Planilha, BlocoColadoEntraComoDigitado) {
    const std::vector<CasoColagem> casos = {
        {"tabulacao", 0, COL_G1, "3\t15\t4\t10\t5\n6\t\t7\t\t8\n",
         [](auto& v) {
             // The pasted 15 in the penetration column leaves no trace here, as 15 is the default
             // and is stored as absent; the 10 for the second segment is kept.
             v[0].g1 = 3, v[0].g2 = 4, v[0].p2_cm = 10, v[0].g3 = 5;
             v[1].g1 = 6, v[1].g2 = 7, v[1].g3 = 8;
         }},
        {"ponto_e_virgula", 0, COL_PROF, "1,5;CA\r\n2.25;TH",
         [](auto& v) {
             v[0].profundidade = 1.5, v[0].perfuracao = "CA";
             v[1].profundidade = 2.25, v[1].perfuracao = "TH";
         }},
        {"ph_e_parcial", 1, COL_FRAC, "30/10\tPH",
         [](auto& v) {
             v[1].frac_golpes = 30, v[1].frac_cm = 10;
             v[1].ph = true;
         }},
        {"pm_minusculo_e_n_ignorado", 0, COL_NSPT, "99\t\tpm", [](auto& v) { v[0].pm = true; }},
        {"mais_largo_que_a_planilha", 0, COL_FRAC, "2/45\tPM\tx\ty",
         [](auto& v) {
             // Starting at the fraction, just two columns remain, so "x" and "y" have nowhere to
             // go and are dropped with a warning.
             v[0].frac_golpes = 2, v[0].frac_cm = 45;
             v[0].pm = true;
         },
         0, true},
        {"alem_da_ultima_linha", 1, COL_G2, "5\n6\n7",
         [](auto& v) {
             v[1].g2 = 5;
             AmostraCampo a;
             // Lines past the end open rows numbered and placed like those of the add button:
             // below "02" at 2 m come "03" at 3 m and "04" at 4 m. The block then fills in its own
             // value.
             a.n_amostra = "03", a.profundidade = 3.0, a.perfuracao = "CL", a.g2 = 6;
             AmostraCampo b;
             b.n_amostra = "04", b.profundidade = 4.0, b.perfuracao = "CL", b.g2 = 7;
             v.push_back(a);
             v.push_back(b);
         }},
        {"nao_entendidos", 0, COL_G1, "abc\t\t1.5\t\t9", [](auto& v) { v[0].g3 = 9; }, 2, true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        abrir_com(2);
        j->roteiro.avisos.clear();
        // A copy taken before the paste; the case turns it into the expected list, including added
        // rows.
        std::vector<AmostraCampo> esperado = j->proj.furos[0].amostras;
        caso.esperado(esperado);
        ir(caso.linha, caso.coluna);
        pg->_colar_texto(caso.bloco);
        EXPECT_EQ(j->proj.furos[0].amostras, esperado);
        // A tooltip is the sign of a marked cell. Counting over the whole table also catches a
        // mark set on the wrong cell when none is expected.
        int marcadas = 0;
        for (int r = 0; r < pg->plan_table->rowCount(); ++r)
            for (int c = 0; c < N_COLUNAS_PLANILHA; ++c)
                if (!pg->plan_table->item(r, c)->toolTip().isEmpty()) ++marcadas;
        EXPECT_EQ(marcadas, caso.invalidas);
        EXPECT_EQ(!j->roteiro.avisos.empty(), caso.aviso);
        if (caso.invalidas) {
            EXPECT_EQ(celula(caso.linha, caso.coluna), "abc");  // shown as pasted
        }
    }
}

TEST_F(Planilha, CopiarEColarDeVoltaReproduzAsAmostras) {
    Projeto p;
    Furo a = furo_com(3);
    // The rows differ in kind, with segment blows, a partial drive with PH, and an odd depth with
    // PM, so the round trip covers each way a value is written out and read back.
    a.amostras[0].g1 = 2, a.amostras[0].g2 = 3, a.amostras[0].p2_cm = 12, a.amostras[0].g3 = 4;
    a.amostras[1].frac_golpes = 30, a.amostras[1].frac_cm = 7;
    a.amostras[1].ph = true;
    a.amostras[2].profundidade = 3.45, a.amostras[2].perfuracao = "TH", a.amostras[2].pm = true;
    p.furos.push_back(a);
    p.furos.push_back(furo_com(0, "002"));
    abrir(std::move(p));
    ir(0, 0);
    pg->plan_table->selectAll();
    tecla(Qt::Key_C, Qt::ControlModifier);
    const QString copiado = QGuiApplication::clipboard()->text();
    // Each copied row ends in a line break, the last one included, and has 11 tabs for the 12
    // columns. The N column is copied too and ignored when pasted.
    EXPECT_EQ(copiado.count('\n'), 3);
    EXPECT_EQ(copiado.section('\n', 0, 0).count('\t'), N_COLUNAS_PLANILHA - 1);

    pg->cb_furo->setCurrentIndex(1);
    ir(0, 0);
    // The second borehole is empty and a paste needs a cell to start from. The two further rows
    // are opened by the paste itself, and the number and depth given to this first row are
    // overwritten.
    pg->_add_amostra();  // a first row to paste onto
    ir(0, 0);
    tecla(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(j->proj.furos[1].amostras, j->proj.furos[0].amostras);
}

// For each kind of change the full list of samples is compared before, after undo and after redo,
// so a change that touches several cells or rows must be undone in one step.
TEST_F(Planilha, DesfazerERefazerCadaTipoDeAlteracao) {
    struct Caso {
        const char* nome;
        std::function<void(Planilha&)> alterar;
    };
    const std::vector<Caso> casos = {
        {"celula_digitada",
         [](Planilha& t) {
             t.ir(1, COL_G2);
             t.digitar("17");
             t.tecla(Qt::Key_Tab);
         }},
        {"colagem",
         [](Planilha& t) {
             t.ir(0, 0);
             // Four lines on a sheet of two rows: the undo must also take away the two rows that
             // the paste added.
             t.pg->_colar_texto("1\t\t2\n3\t\t4\n5\t\t6\n7\t\t8");
         }},
        {"linha_acrescentada", [](Planilha& t) { botao(t.j.get(), "＋ Amostra")->click(); }},
        {"linha_removida",
         [](Planilha& t) {
             t.ir(0, COL_G1);
             botao(t.j.get(), "🗑 Remover linha")->click();
         }},
        {"apagar_tudo",
         [](Planilha& t) {
             t.j->roteiro.respostas.push_back(true);
             botao(t.j.get(), "🗑🗑 Apagar tudo")->click();
         }},
        {"ph",
         [](Planilha& t) {
             t.ir(1, COL_G1);
             botao(t.j.get(), "PH (>15cm/1 golpe)")->click();
         }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        abrir_com(2);
        const auto antes = j->proj.furos[0].amostras;
        caso.alterar(*this);
        const auto depois = j->proj.furos[0].amostras;
        // Without this check an action that did nothing would pass, as the undo would have nothing
        // to restore.
        ASSERT_NE(depois, antes);
        // Puts the cursor back on the sheet, since a change may end with the focus on a button and
        // an open editor would take Ctrl+Z for its own text.
        ir(0, 0);
        tecla(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(j->proj.furos[0].amostras, antes);
        EXPECT_EQ(pg->plan_table->rowCount(), int(antes.size()));
        tecla(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(j->proj.furos[0].amostras, depois);
        tecla(Qt::Key_Z, Qt::ControlModifier);
        // Ctrl+Shift+Z is the second key for redo, tried after another undo so that it has a step
        // to bring back.
        tecla(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(j->proj.furos[0].amostras, depois);
        EXPECT_EQ(pg->plan_table->rowCount(), int(depois.size()));
    }
}

TEST_F(Planilha, DeleteEBackspaceApagamAsCelulasSelecionadasNumSoPasso) {
    for (Qt::Key k : {Qt::Key_Delete, Qt::Key_Backspace}) {
        SCOPED_TRACE(k == Qt::Key_Delete ? "Delete" : "Backspace");
        abrir_com(3);
        for (int r = 0; r < 3; ++r) {
            amostra(r).g1 = 3 + r, amostra(r).g2 = 4, amostra(r).g3 = 5, amostra(r).p1_cm = 12;
            amostra(r).perfuracao = "TH";
        }
        pg->_load_planilha();
        const auto antes = j->proj.furos[0].amostras;
        ir(0, COL_PROF);
        // Covers five columns of rows 0 and 1, from the depth to the second blows. The third blows
        // and the whole of row 2 lie outside and must be kept.
        pg->plan_table->setRangeSelected(QTableWidgetSelectionRange(0, COL_PROF, 1, COL_G2), true);
        tecla(k);
        for (int r : {0, 1}) {
            EXPECT_FALSE(amostra(r).g1.has_value()) << r;
            EXPECT_FALSE(amostra(r).g2.has_value()) << r;
            // Clearing a penetration brings it back to the default, which is stored as absent.
            EXPECT_FALSE(amostra(r).p1_cm.has_value()) << r;
            EXPECT_EQ(amostra(r).perfuracao, "") << r;
            EXPECT_EQ(amostra(r).profundidade, antes[size_t(r)].profundidade) << "a depth is never emptied";
        }
        EXPECT_EQ(amostra(2), antes[2]);
        EXPECT_EQ(celula(0, COL_G1), "");
        EXPECT_EQ(celula(0, COL_NSPT), texto_celula(amostra(0), COL_NSPT));  // N follows at once
        tecla(Qt::Key_Z, Qt::ControlModifier);  // one step brings every cell back
        EXPECT_EQ(j->proj.furos[0].amostras, antes);
    }
}

// An undo step belongs to the sheet that was on screen when it was made. Changing borehole drops
// the steps, so Ctrl+Z can neither alter the other borehole nor act later on the first.
TEST_F(Planilha, DesfazerDepoisDeTrocarDeFuroNaoMexeEmNenhumDosDois) {
    Projeto p;
    p.furos.push_back(furo_com(2));
    p.furos.push_back(furo_com(2, "002"));
    abrir(std::move(p));
    ir(0, 0);
    pg->_colar_texto("9");
    const auto a = j->proj.furos[0].amostras;
    const auto b = j->proj.furos[1].amostras;
    pg->cb_furo->setCurrentIndex(1);
    ir(0, 0);
    tecla(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(j->proj.furos[0].amostras, a);
    EXPECT_EQ(j->proj.furos[1].amostras, b);
    // Back on the first borehole its history is gone too: nothing is undone
    // over a sheet shown since.
    pg->cb_furo->setCurrentIndex(0);
    ir(0, 0);
    tecla(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(j->proj.furos[0].amostras, a);
    // A change made elsewhere after the last edit is never overwritten by an undo.
    ir(0, 0);
    pg->_colar_texto("5");
    j->proj.furos[0].amostras[1].g1 = 44;
    // Called directly to offer a restore whose state is out of date: the stored samples, with "5"
    // pasted and 44 set from outside, match neither of the two lists passed in. It has to return
    // false and leave the samples as they are.
    EXPECT_FALSE(pg->_restaurar(0, j->proj.furos[0].nome(), b, a));
    EXPECT_EQ(j->proj.furos[0].amostras[1].g1, 44);
}

// In the real window, with its style sheet: a typed text that was not
// understood is seen marked on the sheet, and the Delete key takes it away
// (from a depth cell too, which then shows the stored depth again).
TEST(PlanilhaJanela, CelulaNaoEntendidaApareceMarcadaEODeleteAApaga) {
    Projeto p;
    p.furos.push_back(furo_com(3));
    auto roteiro_proprio = std::make_unique<taludex::test::InteracaoRoteirizada>();
    // The window takes ownership of the interaction object, so a reference is kept before the move
    // to read the warnings afterwards. It stays valid as long as the window holds the object.
    taludex::test::InteracaoRoteirizada& roteiro = *roteiro_proprio;
    MainWindow w(std::move(p), std::move(roteiro_proprio));
    w.resize(1366, 768);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.set_furo_atual(0);
    w._goto(Pag::Planilha);
    auto* pg = dynamic_cast<PaginaPlanilha*>(w.pagina(Pag::Planilha));
    ASSERT_NE(pg, nullptr);
    QTableWidget* t = pg->plan_table;
    // Pending events are processed first so that the latest change is painted. Comparing pixels
    // shows what the style sheet lets through; a brush set on the item could be hidden by it.
    const auto cor_no_meio = [t](int r, int c) {
        QApplication::processEvents();
        const QRect caixa = t->visualRect(t->model()->index(r, c));
        // The right-hand strip of the cell, clear of its text.
        return t->viewport()->grab(caixa).toImage().pixelColor(caixa.width() - 4, caixa.height() / 2);
    };
    // Edits as a user would: F2 opens the editor, which then has the focus and receives the text,
    // and Return commits it.
    const auto digitar = [t](int r, int c, const char* texto) {
        t->setFocus();
        t->setCurrentCell(r, c);
        QTest::keyClick(t, Qt::Key_F2);
        QWidget* ed = QApplication::focusWidget();
        ASSERT_NE(ed, t);
        QTest::keyClicks(ed, QString::fromUtf8(texto));
        QTest::keyClick(ed, Qt::Key_Return);
    };
    digitar(0, COL_G1, "1.5");
    digitar(1, COL_PROF, "-3");
    t->setCurrentCell(2, COL_PERF);  // away, so that neither is drawn selected
    const auto& amostras = w.projeto().furos[0].amostras;
    EXPECT_FALSE(amostras[0].g1.has_value());
    // The second sample keeps the 2 m it was created with; the refused "-3" exists only on the
    // screen.
    EXPECT_EQ(amostras[1].profundidade, 2.0);
    for (const auto& [r, c, texto] :
         {std::tuple{0, int(COL_G1), "1.5"}, std::tuple{1, int(COL_PROF), "-3"}}) {
        SCOPED_TRACE(texto);
        EXPECT_EQ(t->item(r, c)->text(), texto);  // nothing typed is lost from the screen
        // It says what the column takes.
        EXPECT_TRUE(t->item(r, c)->toolTip().contains(taludex::planilha::regra_coluna(c)))
            << t->item(r, c)->toolTip().toStdString();
        // The comparison is with a neighbour in the same row, so the alternating row colours
        // cannot account for the difference.
        EXPECT_NE(cor_no_meio(r, c), cor_no_meio(r, c == COL_G1 ? COL_G2 : COL_PERF))
            << "the cell looks as if its text had been stored";
    }
    // Writing the log is refused over it, saying what the column takes.
    botao(&w, QStringLiteral("⬇  Gerar Boletim PDF"))->click();
    ASSERT_FALSE(roteiro.avisos.empty());
    EXPECT_TRUE(roteiro.avisos.back().texto.contains(QStringLiteral("os golpes são um número inteiro")))
        << roteiro.avisos.back().texto.toStdString();
    t->setCurrentCell(2, COL_PERF);
    for (const auto& [r, c, depois] :
         {std::tuple{0, int(COL_G1), ""}, std::tuple{1, int(COL_PROF), "2,00"}}) {
        SCOPED_TRACE(depois);
        t->setCurrentCell(r, c);
        QTest::keyClick(t, Qt::Key_Delete);
        t->setCurrentCell(2, COL_PERF);
        // Deleting removes the refused text and not the value beneath it: the blows cell becomes
        // empty because nothing was stored, while the depth cell shows its stored 2 m again.
        EXPECT_EQ(t->item(r, c)->text(), depois);
        EXPECT_TRUE(t->item(r, c)->toolTip().isEmpty());
        EXPECT_EQ(cor_no_meio(r, c), cor_no_meio(r, c == COL_G1 ? COL_G2 : COL_PERF));
    }
}

}  // namespace
