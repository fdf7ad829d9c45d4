// Unsaved work: the title marks it, closing asks about it, the keys users
// expect save and close, and every page that edits the project says so.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/taludex_capa.h"
#include "core/taludex_config.h"
#include "core/taludex_mista.h"
#include "core/taludex_obras.h"
#include "pagina_estrutura.h"
#include "registros_apoio.h"
#include "support/test_support.h"
#include "ui/taludex_app.h"
#include "ui/taludex_page_camadas.h"
#include "ui/taludex_page_contrato.h"
#include "ui/taludex_page_empresa.h"
#include "ui/taludex_page_planilha.h"
#include "ui/taludex_page_sondagens.h"
#include "ui/taludex_page_capa.h"
#include "ui/taludex_page_mista.h"
#include "ui/taludex_paginas.h"

namespace taludex {
namespace {

namespace fs = std::filesystem;
using ui::Pag;

// Checks that the window knows when work is unsaved, and that saving, closing and reporting treat
// that work as the user asked. A test opens a project in a real main window, edits it through a
// page, and compares the title, the files on disk and the prompts recorded in `roteiro`. The bare
// title means saved, and the same title with " *" means unsaved. Answers must be queued before the
// action that asks for them. Loops over cases drop the window at the end of each round, so that
// the next starts from new files and a new window.
const QString TITULO =
    QStringLiteral("Taludex · Boletins, perfis e laudos de sondagem geotécnica e geológica");

// Answers to the question asked on closing, queued as plain integers in `roteiro->escolhas`. The
// numbers must match what the window takes each choice to mean.
enum Botao { SALVAR = 0, DESCARTAR = 1, CANCELAR = 2 };

// Two boreholes with one layer each and no field samples. Removing a borehole therefore leaves
// one, a layer row 0 exists to be deleted, and tests of the field sheet must add their own samples
// first.
models::Projeto exemplo() {
    models::Projeto p;
    p.contrato.referencia = QStringLiteral("0042/26");
    for (const char* n : {"001", "002"}) {
        models::Furo f;
        f.numero = QString::fromLatin1(n);
        models::Camada c;
        c.profundidade_topo = 0;
        c.classificacao = QStringLiteral("Argila siltosa");
        f.camadas.push_back(c);
        p.furos.push_back(f);
    }
    return p;
}

// Adds to the base fixture the cleaning of the mixed boreholes' and cover files, before and after
// each test, so that one test's settings do not show up in the next.
class Alteracoes : public test::JanelaReal {
public:  // the cases of a table reach the fixture
    void SetUp() override {
        JanelaReal::SetUp();
        limpar_demais();
    }
    // The base goes first, so that the cleaning also catches files written while it tears down.
    void TearDown() override {
        JanelaReal::TearDown();
        limpar_demais();
    }
    // The files of the open project beside projeto.json and obras.json.
    static void limpar_demais() {
        // A path that does not exist is no error here, and other failures land in `ec` instead of
        // throwing. remove_all also takes away the folders that the failed-save test puts where
        // these files belong.
        std::error_code ec;
        fs::remove_all(mista::MISTA_FILE(), ec);
        fs::remove_all(capa::CAPA_FILE(), ec);
    }
    // Takes the project by value, and the default argument builds a new example at each call, so
    // cases do not share edits.
    void abrir(models::Projeto p = exemplo()) { JanelaReal::abrir(std::move(p)); }
    using JanelaReal::menu;
    using JanelaReal::roteiro;
    using JanelaReal::w;

    // Whether the last save said it saved everything: on the status line, with
    // no box to close.
    bool salvo_na_barra() const {
        // A notice that is not an error makes this false. An error notice is passed over, and the
        // status text decides instead. Notices left from earlier steps count too, so clear
        // `avisos` before the save when there may be some.
        for (const auto& a : roteiro->avisos)
            if (!a.erro) return false;
        return w->status_bar->text() ==
               QStringLiteral("  Projeto salvo em ") + config::path_text(config::PROJECT_FILE());
    }
    // Types into a line edit as a person would: a click, everything selected, the keys.
    static void digitar_em(QLineEdit* e, const QString& texto) {
        // The click gives the field the focus, which matters because `digitar` is not told which
        // widget to type into. Selecting everything makes the new text replace the old.
        QTest::mouseClick(e, Qt::LeftButton);
        e->selectAll();
        test::digitar(texto);
    }
    ui::PaginaPlanilha* planilha() {
        menu(QStringLiteral("✎   Planilha de Campo"));
        return pagina<ui::PaginaPlanilha>(Pag::Planilha);
    }
    // Opens the editor of a cell with a click and F2, and types without Enter.
    void digitar_na_celula(ui::PaginaPlanilha* pg, int r, int c, const QString& texto) {
        // Row and column are zero-based. F2 moves the focus from the table to the cell's editor,
        // which is how the editor is found. The assertions here return from this helper alone, not
        // from the test that called it.
        test::clicar_linha(pg->plan_table, r, c);
        ASSERT_EQ(pg->plan_table->currentRow(), r);
        test::tecla(Qt::Key_F2);
        ASSERT_NE(QApplication::focusWidget(), pg->plan_table) << "no cell editor opened";
        qobject_cast<QLineEdit*>(QApplication::focusWidget())->selectAll();
        test::digitar(texto);
    }

    // Compares the whole title, so a doubled mark or a changed name fails as well.
    bool marcado() const { return w->windowTitle() == TITULO + QStringLiteral(" *"); }

    // Gives null when the page under `id` is not a P. Callers use the result directly, so the type
    // and the identifier must be given as a matching pair.
    template <class P>
    P* pagina(Pag id) {
        return dynamic_cast<P*>(w->pagina(id));
    }
};

TEST_F(Alteracoes, EveryPageThatEditsTheProjectMarksTheTitle) {
    struct Caso {
        const char* nome;
        std::function<void(Alteracoes&)> editar;
    };
    const Caso casos[] = {
        {"contract applied",
         [](Alteracoes& t) {
             auto* c = t.pagina<ui::PaginaContrato>(Pag::Contrato);
             c->ct_cliente->setText(QStringLiteral("Prefeitura"));
             c->_aplicar_contrato();
         }},
        {"company applied",
         [](Alteracoes& t) {
             auto* e = t.pagina<ui::PaginaEmpresa>(Pag::Empresa);
             e->emp_nome->setText(QStringLiteral("Geotécnica Ω"));
             e->_aplicar_empresa();
         }},
        {"borehole removed",
         [](Alteracoes& t) {
             t.roteiro->respostas = {true};
             t.pagina<ui::PaginaSondagens>(Pag::Sondagens)->_remover_sondagem();
         }},
        {"layer removed",
         [](Alteracoes& t) {
             t.w->_goto(Pag::Camadas);
             auto* cam = t.pagina<ui::PaginaCamadas>(Pag::Camadas);
             cam->cam_table->selectRow(0);
             t.roteiro->respostas = {true};
             cam->_del_camada();
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        abrir();
        ASSERT_EQ(w->windowTitle(), TITULO);
        // A copy from before the edit. Without it, a case whose action did nothing would look like
        // a page that forgot to mark the title.
        const models::Projeto antes = w->projeto();
        c.editar(*this);
        ASSERT_NE(w->projeto(), antes) << "the action changed nothing";
        EXPECT_TRUE(marcado()) << w->windowTitle().toStdString();
        // Saving takes the mark away.
        ASSERT_TRUE(w->_salvar());
        EXPECT_EQ(w->windowTitle(), TITULO);
    }
}

TEST_F(Alteracoes, ClosingWithoutChangesAsksNothing) {
    abrir();
    w->_goto(Pag::Sondagens);  // looking around changes nothing
    w->_goto(Pag::Camadas);
    // Applying what is already there, or undoing back to it, is no change.
    pagina<ui::PaginaEmpresa>(Pag::Empresa)->_aplicar_empresa();
    EXPECT_EQ(w->windowTitle(), TITULO);
    auto* e = pagina<ui::PaginaEmpresa>(Pag::Empresa);
    const QString nome = e->emp_nome->text();
    // The mark follows the content, not the number of edits: "Outra" sets it, and applying the old
    // name again clears it without a save.
    e->emp_nome->setText(QStringLiteral("Outra"));
    e->_aplicar_empresa();
    EXPECT_TRUE(marcado());
    e->emp_nome->setText(nome);
    e->_aplicar_empresa();
    EXPECT_EQ(w->windowTitle(), TITULO);
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(roteiro->pedidos_escolha.empty());
}

TEST_F(Alteracoes, ClosingWithChangesAsksAndDoesWhatWasAnswered) {
    struct Caso {
        const char* nome;
        int resposta;
        bool pasta_ocupada;  // the project file cannot be replaced
        bool fecha;
        bool gravou;
    };
    const Caso casos[] = {
        {"save", SALVAR, false, true, true},
        {"discard", DESCARTAR, false, true, false},
        {"cancel", CANCELAR, false, false, false},
        {"save fails", SALVAR, true, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        limpar();
        // A folder with something in it stands where the project file must go, so the file cannot
        // be put in place. This is what makes the "save fails" case fail.
        if (c.pasta_ocupada) fs::create_directories(config::PROJECT_FILE() / "ocupado");
        abrir();
        roteiro->respostas = {true};
        pagina<ui::PaginaSondagens>(Pag::Sondagens)->_remover_sondagem();
        ASSERT_TRUE(marcado());
        roteiro->avisos.clear();
        roteiro->escolhas = {c.resposta};

        EXPECT_EQ(w->close(), c.fecha);

        ASSERT_EQ(roteiro->pedidos_escolha.size(), 1u);
        EXPECT_EQ(roteiro->pedidos_escolha[0].texto,
                  QStringLiteral("Salvar alterações antes de sair?\n\nNão salvo: Sondagens."));
        // The project was never saved before the question, so a file that loads can come only from
        // the answer. With "discard" and "cancel" there is none, and with "save fails" the folder
        // in its place does not load.
        const auto lido = models::carregar_projeto();
        EXPECT_EQ(lido.has_value(), c.gravou);
        if (c.gravou) {
            // Two boreholes in the example less the one removed.
            EXPECT_EQ(lido->furos.size(), 1u);
        }
        if (c.pasta_ocupada) {
            // The reason is shown and the work is still there to save elsewhere.
            ASSERT_EQ(roteiro->avisos.size(), 1u);
            EXPECT_TRUE(roteiro->avisos[0].erro);
            EXPECT_TRUE(
                roteiro->avisos[0].texto.startsWith(QStringLiteral("Não foi possível salvar o projeto:\n")));
        }
        // "cancel" and the failed save end alike: the window stays open, still marked, with the
        // removal kept in memory.
        if (!c.fecha) {
            EXPECT_TRUE(w->isVisible());
            EXPECT_TRUE(marcado());
            EXPECT_EQ(w->projeto().furos.size(), 1u);
        }
        // The window goes before the folder that blocked the save, so the next case finds neither.
        w.reset();
        std::error_code ec;
        fs::remove_all(config::PROJECT_FILE(), ec);
    }
}

TEST_F(Alteracoes, KeysSaveCloseAndShowTheVersion) {
    abrir();
    // Keyboard shortcuts in Qt depend on the active window, so keys sent before this could be
    // ignored.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    roteiro->respostas = {true};
    pagina<ui::PaginaSondagens>(Pag::Sondagens)->_remover_sondagem();
    ASSERT_TRUE(marcado());

    QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(models::carregar_projeto().has_value());
    EXPECT_EQ(models::carregar_projeto()->furos.size(), 1u);
    EXPECT_EQ(w->windowTitle(), TITULO);
    EXPECT_TRUE(salvo_na_barra());

    QTest::keyClick(w.get(), Qt::Key_F1);
    ASSERT_EQ(roteiro->avisos_titulados.size(), 1u);
    EXPECT_TRUE(
        roteiro->avisos_titulados[0].texto.startsWith(QStringLiteral("Taludex ") + config::APP_VERSION))
        << roteiro->avisos_titulados[0].texto.toStdString();

    // Ctrl+Q goes through the question when something is unsaved.
    auto* e = pagina<ui::PaginaEmpresa>(Pag::Empresa);
    // Ctrl+S cleared the mark, so a new edit is needed for Ctrl+Q to have something to ask about.
    e->emp_nome->setText(QStringLiteral("Sondagens φ"));
    e->_aplicar_empresa();
    roteiro->escolhas = {CANCELAR};
    QTest::keyClick(w.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(roteiro->pedidos_escolha.size(), 1u);
    EXPECT_TRUE(w->isVisible());
    // The same key with the other answer. The first press changed nothing, so the edit is still
    // pending and the question comes up again.
    roteiro->escolhas = {DESCARTAR};
    QTest::keyClick(w.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(w->isVisible());
}

// --- nothing typed is lost -----------------------------------------------------

TEST_F(Alteracoes, FormsTypedWithoutApplyingAreUnsavedAndCtrlSSavesThemInBothFiles) {
    struct Caso {
        const char* nome;
        QString menu;
        // Functions rather than stored pointers, because each case builds a new window and the
        // fields exist only once it is open. `lido` is applied both to the file read back and to
        // the project in memory, which must agree.
        std::function<QLineEdit*(Alteracoes&)> campo;
        std::function<QString(const models::Projeto&)> lido;
    };
    const QString texto = QStringLiteral("Prefeitura de São João — Ω");
    const Caso casos[] = {
        {"contract client", QStringLiteral("📄  Contrato"),
         [](Alteracoes& t) { return t.pagina<ui::PaginaContrato>(Pag::Contrato)->ct_cliente; },
         [](const models::Projeto& p) { return p.contrato.cliente; }},
        {"company name", QStringLiteral("🏢  Empresa / RT"),
         [](Alteracoes& t) { return t.pagina<ui::PaginaEmpresa>(Pag::Empresa)->emp_nome; },
         [](const models::Projeto& p) { return p.empresa.nome; }},
        {"responsible", QStringLiteral("🏢  Empresa / RT"),
         [](Alteracoes& t) { return t.pagina<ui::PaginaEmpresa>(Pag::Empresa)->rt_registro; },
         [](const models::Projeto& p) { return p.responsavel.registro; }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        limpar();
        abrir();
        menu(c.menu);
        QLineEdit* campo = c.campo(*this);
        digitar_em(campo, texto);
        EXPECT_TRUE(marcado()) << "typed and not applied is unsaved";
        test::tecla(Qt::Key_S, Qt::ControlModifier);
        const auto lido = models::carregar_projeto();
        ASSERT_TRUE(lido.has_value());
        EXPECT_EQ(c.lido(*lido), texto);
        EXPECT_EQ(c.lido(w->projeto()), texto);
        EXPECT_EQ(w->windowTitle(), TITULO);
        EXPECT_TRUE(salvo_na_barra());
        // The registry's snapshot of the work agrees with the project file.
        const auto obra = obras::ler(w->obra_id());
        ASSERT_TRUE(obra.has_value());
        EXPECT_EQ(obra->contrato, lido->contrato);
        EXPECT_EQ(obra->furos, lido->furos);
        // Typing the stored text back is no change.
        digitar_em(campo, texto + QStringLiteral("x"));
        EXPECT_TRUE(marcado());
        test::tecla(Qt::Key_Backspace);
        EXPECT_EQ(w->windowTitle(), TITULO);
        w.reset();
    }
}

// The field is typed in but never applied, and the question says so with "(não aplicado)".
// Answering with save must first bring the form into the project, or the file would lack the new
// text.
TEST_F(Alteracoes, ClosingAsksAboutAFormNotAppliedAndSavesItWhenAsked) {
    abrir();
    menu(QStringLiteral("📄  Contrato"));
    digitar_em(pagina<ui::PaginaContrato>(Pag::Contrato)->ct_obra, QStringLiteral("Ponte γ"));
    roteiro->escolhas = {SALVAR};
    EXPECT_TRUE(w->close());
    ASSERT_EQ(roteiro->pedidos_escolha.size(), 1u);
    EXPECT_EQ(roteiro->pedidos_escolha[0].texto,
              QStringLiteral("Salvar alterações antes de sair?\n\nNão salvo: Contrato (não aplicado)."));
    ASSERT_TRUE(models::carregar_projeto().has_value());
    EXPECT_EQ(models::carregar_projeto()->contrato.obra, QStringLiteral("Ponte γ"));
}

// A form applied and then typed in again is one unsaved part: the question
// names it once, saying some of it is not applied yet.
TEST_F(Alteracoes, ClosingNamesAPartAppliedAndTypedAgainOnce) {
    struct Caso {
        const char* menu;
        Pag pag;
        const char* aplicar;
        // Two different fields of one form: the first is typed and applied, the second is typed
        // and left. The part then has a change in the project and another still in the form, which
        // the question must merge into one entry.
        std::function<QLineEdit*(Alteracoes&)> primeiro, segundo;
        const char* nome;
    };
    const Caso casos[] = {
        {"📄  Contrato", Pag::Contrato, "Aplicar",
         [](Alteracoes& t) { return t.pagina<ui::PaginaContrato>(Pag::Contrato)->ct_obra; },
         [](Alteracoes& t) { return t.pagina<ui::PaginaContrato>(Pag::Contrato)->ct_cliente; }, "Contrato"},
        {"🏢  Empresa / RT", Pag::Empresa, "✔  Aplicar tudo",
         [](Alteracoes& t) { return t.pagina<ui::PaginaEmpresa>(Pag::Empresa)->emp_nome; },
         [](Alteracoes& t) { return t.pagina<ui::PaginaEmpresa>(Pag::Empresa)->emp_contato; },
         "Empresa / RT"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.menu);
        limpar();
        abrir();
        menu(QString::fromUtf8(c.menu));
        digitar_em(c.primeiro(*this), QStringLiteral("Ponte γ"));
        QPushButton* aplicar = nullptr;
        // Searches only the page under test, as other pages may have buttons with the same
        // caption. If none matches, the pointer stays null and the assertion below stops the test.
        for (QPushButton* b : w->pagina(c.pag)->findChildren<QPushButton*>())
            if (b->text() == QString::fromUtf8(c.aplicar)) aplicar = b;
        ASSERT_NE(aplicar, nullptr);
        QTest::mouseClick(aplicar, Qt::LeftButton);
        digitar_em(c.segundo(*this), QStringLiteral("Outro 🚧"));
        roteiro->pedidos_escolha.clear();
        roteiro->escolhas = {CANCELAR};
        EXPECT_FALSE(w->close());
        ASSERT_EQ(roteiro->pedidos_escolha.size(), 1u);
        EXPECT_EQ(roteiro->pedidos_escolha[0].texto,
                  QStringLiteral("Salvar alterações antes de sair?\n\nNão salvo: ") +
                      QString::fromUtf8(c.nome) + QStringLiteral(" (com alterações não aplicadas)."));
        w.reset();
    }
}

// Three ways out of a cell whose editor is still open: the save key, closing with save, and moving
// to another page. In each, the 17 must reach the file without Enter being pressed.
TEST_F(Alteracoes, TheCellBeingTypedIsSavedByCtrlSAndByTheCloseQuestion) {
    enum Modo { CTRL_S, FECHAR, OUTRA_PAGINA };
    struct Caso {
        const char* nome;
        Modo modo;
    };
    for (const Caso& c : {Caso{"Ctrl+S", CTRL_S}, Caso{"close", FECHAR}, Caso{"page change", OUTRA_PAGINA}}) {
        SCOPED_TRACE(c.nome);
        limpar();
        abrir();
        ui::PaginaPlanilha* pg = planilha();
        // The new sample is saved at once, so the cell typed next is the one unsaved change and
        // the mark checked below can come from nothing else.
        pg->_add_amostra();
        ASSERT_TRUE(w->_salvar());
        roteiro->avisos.clear();
        digitar_na_celula(pg, 0, ui::COL_G1, QStringLiteral("17"));
        EXPECT_TRUE(marcado()) << "a cell typed is unsaved before Enter";
        if (c.modo == OUTRA_PAGINA) {
            menu(QStringLiteral("🏠  Painel"));
            // Leaving the page has already moved the cell's text into the project, before the
            // save. Coming back must show the same value.
            ASSERT_EQ(w->projeto().furos[0].amostras[0].g1, 17);
            menu(QStringLiteral("✎   Planilha de Campo"));
            EXPECT_EQ(pg->plan_table->item(0, ui::COL_G1)->text(), QStringLiteral("17"));
            test::tecla(Qt::Key_S, Qt::ControlModifier);
        } else if (c.modo == FECHAR) {
            roteiro->escolhas = {SALVAR};
            EXPECT_TRUE(w->close());
            ASSERT_EQ(roteiro->pedidos_escolha.size(), 1u);
            EXPECT_TRUE(roteiro->pedidos_escolha[0].texto.contains(QStringLiteral("Planilha de Campo")))
                << roteiro->pedidos_escolha[0].texto.toStdString();
        } else {
            test::tecla(Qt::Key_S, Qt::ControlModifier);
            EXPECT_EQ(w->windowTitle(), TITULO);
        }
        // Also read after the close case: closing hides the window, but `w` still owns it until
        // the reset below, so its status line can be looked at.
        EXPECT_TRUE(salvo_na_barra());
        const auto lido = models::carregar_projeto();
        ASSERT_TRUE(lido.has_value());
        ASSERT_EQ(lido->furos[0].amostras.size(), 1u);
        EXPECT_EQ(lido->furos[0].amostras[0].g1, 17);
        w.reset();
    }
}

TEST_F(Alteracoes, TheCellEditorShowsTheWholeDigitsAtTheTablesFont) {
    abrir();
    ui::PaginaPlanilha* pg = planilha();
    pg->_add_amostra();
    digitar_na_celula(pg, 0, ui::COL_G1, QStringLiteral("27"));
    auto* ed = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(ed->font(), pg->plan_table->font());
    // The form fields' padding would leave the digits cut in a row's height:
    // the box the text is drawn in holds a whole line of the font.
    QStyleOptionFrame opt;
    // Rebuilds the style option for the editor from its state, rectangle and frame width, so that
    // the style can be asked where the text goes. A height below one font line would mean cut
    // digits.
    opt.initFrom(ed);
    opt.rect = ed->rect();
    opt.lineWidth = ed->hasFrame() ? ed->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, ed) : 0;
    const QRect texto = ed->style()->subElementRect(QStyle::SE_LineEditContents, &opt, ed);
    EXPECT_GE(texto.height(), QFontMetrics(ed->font()).height()) << "editor " << ed->height() << " px";
    // The editor must fill the row exactly. A taller one would cover its neighbours, and a shorter
    // one would let the old cell show.
    EXPECT_EQ(ed->height(), pg->plan_table->visualItemRect(pg->plan_table->item(0, ui::COL_G1)).height());
}

TEST_F(Alteracoes, AnUnreadableCellStopsTheSaveAndTheCloseWithItsMessage) {
    abrir();
    ui::PaginaPlanilha* pg = planilha();
    pg->_add_amostra();
    pg->_add_amostra();
    ASSERT_TRUE(w->_salvar());
    // The file's bytes before the bad cell. Comparing them after each refused save shows that
    // nothing was written, not even the valid part of the sheet.
    const std::string gravado = test::read_file(config::PROJECT_FILE());
    roteiro->avisos.clear();
    // The digit one followed by the capital letter O, so it does not read as a number. Row 1 is
    // the second sample, hence the "2ª" expected in the message next to the text itself.
    digitar_na_celula(pg, 1, ui::COL_G2, QStringLiteral("1O"));

    test::tecla(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(test::read_file(config::PROJECT_FILE()), gravado);
    ASSERT_EQ(roteiro->avisos.size(), 1u);
    EXPECT_TRUE(roteiro->avisos[0].erro);
    EXPECT_TRUE(roteiro->avisos[0].texto.contains(QStringLiteral("\"1O\"")))
        << roteiro->avisos[0].texto.toStdString();
    EXPECT_TRUE(roteiro->avisos[0].texto.contains(QStringLiteral("\"2ª\"")))
        << roteiro->avisos[0].texto.toStdString();
    EXPECT_FALSE(salvo_na_barra());
    EXPECT_TRUE(marcado());
    // The text stays where it was typed, with the cell shown to correct it.
    EXPECT_EQ(pg->plan_table->item(1, ui::COL_G2)->text(), QStringLiteral("1O"));
    EXPECT_EQ(pg->plan_table->currentRow(), 1);
    EXPECT_EQ(pg->plan_table->currentColumn(), int(ui::COL_G2));

    // Closing: "Salvar" stops on the same message, "Descartar" closes.
    roteiro->avisos.clear();
    roteiro->escolhas = {SALVAR};
    // Choosing to save cannot close the window while the cell is unreadable, as the work would be
    // lost. Discarding gives the cell up, so that answer does close it.
    EXPECT_FALSE(w->close());
    ASSERT_EQ(roteiro->avisos.size(), 1u);
    EXPECT_TRUE(roteiro->avisos[0].erro);
    EXPECT_EQ(test::read_file(config::PROJECT_FILE()), gravado);
    roteiro->escolhas = {DESCARTAR};
    EXPECT_TRUE(w->close());
}

TEST_F(Alteracoes, CoverEditsAreUnsavedAndTheCompleteReportPrintsThem) {
    abrir();
    menu(QStringLiteral("🖼   Capa Personalizada"));
    auto* capa_pg = pagina<ui::PaginaCapa>(Pag::Capa);
    digitar_em(capa_pg->capa_titulo_rel, QStringLiteral("LAUDO DA PONTE NOVA"));
    EXPECT_TRUE(marcado());

    menu(QStringLiteral("⊞   Sondagens"));
    QTest::mouseClick(test::achar_botao(w->stack->currentWidget(), QStringLiteral("📚 Relatório completo")),
                      Qt::LeftButton);
    ASSERT_EQ(roteiro->abertos.size(), 1u);
    // Reads the PDF that the program asked to open. The title on its first page must be the one
    // just typed, which shows that the report uses the cover in memory.
    const auto pdf = test::read_pdf(config::text_path(roteiro->abertos[0]));
    ASSERT_TRUE(pdf.ok);
    ASSERT_FALSE(pdf.pages.empty());
    EXPECT_NE(pdf.pages[0].all_text.find("LAUDO DA PONTE NOVA"), std::string::npos) << pdf.pages[0].all_text;
    // Printing the report must not save the cover as a side effect. The file appears later, when
    // the close question is answered with save.
    EXPECT_FALSE(fs::exists(capa::CAPA_FILE()));

    roteiro->escolhas = {SALVAR};
    EXPECT_TRUE(w->close());
    ASSERT_EQ(roteiro->pedidos_escolha.size(), 1u);
    EXPECT_EQ(roteiro->pedidos_escolha[0].texto,
              QStringLiteral("Salvar alterações antes de sair?\n\nNão salvo: Capa Personalizada."));
    EXPECT_EQ(capa::carregar().titulo_rel, QStringLiteral("LAUDO DA PONTE NOVA"));
    std::error_code ec;
    fs::remove_all(config::REPORTS_DIR(), ec);
}

TEST_F(Alteracoes, APasteWithNoVisibleCellChangesNothingAndSaysWhereToClick) {
    abrir();
    ui::PaginaPlanilha* pg = planilha();
    for (int i = 0; i < 3; ++i) pg->_add_amostra();
    const auto antes = w->projeto().furos[0].amostras;
    // Tabs part the columns and line breaks the rows, so this is a block of two by two: 9 and 9
    // over 8 and 8.
    QGuiApplication::clipboard()->setText(QStringLiteral("9\t9\n8\t8"));
    // A click on the empty area below the rows.
    QWidget* vp = pg->plan_table->viewport();
    const QRect ultima = pg->plan_table->visualItemRect(pg->plan_table->item(2, 0));
    // The click lands 15 pixels below the last row, so at least that much empty table must be in
    // view. Otherwise it would fall outside the viewport and prove nothing.
    ASSERT_LT(ultima.bottom() + 20, vp->height());
    QTest::mouseClick(vp, Qt::LeftButton, {}, QPoint(ultima.center().x(), ultima.bottom() + 15));
    roteiro->avisos.clear();
    QTest::keyClick(pg->plan_table, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w->projeto().furos[0].amostras, antes);
    ASSERT_EQ(roteiro->avisos.size(), 1u);
    EXPECT_TRUE(roteiro->avisos[0].texto.contains(QStringLiteral("clique na célula")))
        << roteiro->avisos[0].texto.toStdString();

    // With a cell picked, the block lands there.
    test::clicar_linha(pg->plan_table, 1, ui::COL_G1);
    // Row 1 is the picked cell, so the block covers rows 1 and 2 and their G1 become 9 and 8. Row
    // 0 lies above it and must stay as it was.
    QTest::keyClick(pg->plan_table, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w->projeto().furos[0].amostras[1].g1, 9);
    EXPECT_EQ(w->projeto().furos[0].amostras[2].g1, 8);
    EXPECT_EQ(w->projeto().furos[0].amostras[0], antes[0]);
}

TEST_F(Alteracoes, EveryFailedSaveIsToldAndNeverFollowedBySuccess) {
    struct Caso {
        const char* nome;
        std::function<void(Alteracoes&)> alterar;
        fs::path bloqueado;  // a folder where the file must go
        QString inicio;      // how the warning starts
        bool projeto_gravado;
    };
    // Each case blocks one file. When it is the project's own, nothing can be loaded afterwards.
    // For the other three the project must be on disk and the warning must begin by saying so.
    const Caso casos[] = {
        {"project file",
         [](Alteracoes& t) {
             t.roteiro->respostas = {true};
             t.pagina<ui::PaginaSondagens>(Pag::Sondagens)->_remover_sondagem();
         },
         config::PROJECT_FILE(), QStringLiteral("Não foi possível salvar o projeto:\n"), false},
        {"mixed boreholes",
         [](Alteracoes& t) {
             auto* m = t.pagina<ui::PaginaMista>(Pag::Mista);
             // The list is changed directly, so `_mudou` has to be called for the page to report
             // the edit.
             m->_furos_mistos.push_back({});
             m->_mudou();
         },
         mista::MISTA_FILE(),
         QStringLiteral("O projeto foi salvo, mas não foi possível salvar os furos mistos"), true},
        {"cover",
         [](Alteracoes& t) {
             t.pagina<ui::PaginaCapa>(Pag::Capa)->capa_empresa->setText(QStringLiteral("Nova"));
         },
         capa::CAPA_FILE(),
         QStringLiteral("O projeto foi salvo, mas não foi possível salvar a configuração da capa:\n"), true},
        {"works registry",
         [](Alteracoes& t) {
             t.pagina<ui::PaginaEmpresa>(Pag::Empresa)->emp_nome->setText(QStringLiteral("X"));
         },
         config::OBRAS_FILE(),
         QStringLiteral("O projeto foi salvo, mas não foi possível atualizar o registro de obras:\n"), true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        limpar();
        limpar_demais();
        abrir();
        c.alterar(*this);
        ASSERT_TRUE(marcado());
        // Made after the window is open, so that the save meets the obstacle and not the loading.
        // The path must still be free here: a regular file already there would make this call
        // throw.
        fs::create_directories(c.bloqueado / "ocupado");
        roteiro->avisos.clear();
        w->_salvar();
        // Exactly one notice: the failure is told once, with no message of success beside it.
        ASSERT_EQ(roteiro->avisos.size(), 1u);
        EXPECT_TRUE(roteiro->avisos[0].erro);
        EXPECT_TRUE(roteiro->avisos[0].texto.startsWith(c.inicio)) << roteiro->avisos[0].texto.toStdString();
        EXPECT_FALSE(salvo_na_barra());
        EXPECT_EQ(models::carregar_projeto().has_value(), c.projeto_gravado);
        w.reset();
        std::error_code ec;
        fs::remove_all(c.bloqueado, ec);
    }
}

// A damaged cover settings' file is kept aside and named; the defaults shown
// in its place make no document, until the user edits the cover.
TEST_F(Alteracoes, ADamagedCoverFileMakesNoDocumentFromDefaults) {
    // The folder must exist before the file can be written, and the damaged file must be there
    // before the window opens. The text stops inside a string, so it is not valid JSON.
    config::ensure_dirs();
    const std::string truncado = "{\"empresa\": \"Geo";
    test::write_file(capa::CAPA_FILE(), truncado);
    abrir();
    menu(QStringLiteral("⊞   Sondagens"));
    auto* relatorio = test::achar_botao(w->stack->currentWidget(), QStringLiteral("📚 Relatório completo"));
    QTest::mouseClick(relatorio, Qt::LeftButton);
    EXPECT_TRUE(roteiro->abertos.empty());
    ASSERT_FALSE(roteiro->avisos.empty());
    EXPECT_TRUE(roteiro->avisos.back().erro);
    EXPECT_TRUE(roteiro->avisos.back().texto.contains(config::path_text(capa::CAPA_FILE())))
        << roteiro->avisos.back().texto.toStdString();
    EXPECT_EQ(test::read_file(capa::CAPA_FILE()), truncado);
    bool copiado = false;
    for (const auto& e : fs::directory_iterator(config::DATA_DIR()))
        if (e.path().filename().string().rfind("capa_config.json.ilegivel-", 0) == 0) {
            copiado = test::read_file(e.path()) == truncado;
            // The fixture's cleaning removes the cover file itself but not these copies, so they
            // are deleted here.
            fs::remove(e.path());
        }
    EXPECT_TRUE(copiado);

    menu(QStringLiteral("🖼   Capa Personalizada"));
    digitar_em(pagina<ui::PaginaCapa>(Pag::Capa)->capa_titulo_rel, QStringLiteral("LAUDO DA PONTE NOVA"));
    menu(QStringLiteral("⊞   Sondagens"));
    QTest::mouseClick(test::achar_botao(w->stack->currentWidget(), QStringLiteral("📚 Relatório completo")),
                      Qt::LeftButton);
    // The first click opened nothing, so the single document comes from the second one, after the
    // cover was edited.
    EXPECT_EQ(roteiro->abertos.size(), 1u);
    // The typed title is still unsaved, so closing asks, and discarding leaves the damaged file to
    // the fixture's cleaning.
    roteiro->escolhas = {DESCARTAR};
    w->close();
    std::error_code ec;
    fs::remove_all(config::REPORTS_DIR(), ec);
}

}  // namespace
}  // namespace taludex
