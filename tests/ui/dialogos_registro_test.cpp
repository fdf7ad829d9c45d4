// The record dialogs on the real window, driven by keys and clicks as a user
// drives them: the borehole's three water levels reach the project file and
// come back; a new rotary run starts where the last one ended; a run that
// does not add up asks first, and Enter on the question keeps the dialog open.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>

#include "core/taludex_config.h"
#include "core/taludex_mista.h"
#include "registros_apoio.h"
#include "support/test_support.h"
#include "ui/taludex_expressoes_campo.h"
#include "ui/taludex_furo_dialog.h"
#include "ui/taludex_interacao.h"
#include "ui/taludex_mista_dialogos.h"
#include "ui/taludex_page_mista.h"
#include "ui/taludex_page_sondagens.h"

namespace {

namespace fs = std::filesystem;
using namespace taludex;
using std::optional;
using ui::FuroDialog;
using ui::ManobDialog;

QPushButton* botao(QWidget* onde, const QString& texto) {
    for (auto* b : onde->findChildren<QPushButton*>())
        if (b->text() == texto) return b;
    ADD_FAILURE() << "sem o botão " << texto.toStdString();
    return nullptr;
}

void clicar(QWidget* onde, const QString& texto) {
    if (QPushButton* b = botao(onde, texto)) QTest::mouseClick(b, Qt::LeftButton);
}

// The box's whole text replaced key by key, as a person types it.
void digitar_em(QAbstractSpinBox* caixa, const QString& texto) {
    caixa->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return caixa->hasFocus(); }));
    test::tecla(Qt::Key_A, Qt::ControlModifier);
    test::tecla(Qt::Key_Delete);
    test::digitar(texto);
}

class DialogosRegistro : public test::JanelaRealMistos {
protected:
    // Ctrl+S on the window, once it has the keyboard back from the dialog.
    void salvar_com_ctrl_s() {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        test::tecla(Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(w->status_bar->text().contains(QStringLiteral("Projeto salvo")))
            << w->status_bar->text().toStdString();
    }
};

TEST_F(DialogosRegistro, OsTresNiveisDAguaVaoAoArquivoEVoltamAoDialogo) {
    models::Projeto p;
    p.furos.resize(1);
    abrir(p);
    menu(QStringLiteral("⊞   Sondagens"));
    auto* pg = dynamic_cast<ui::PaginaSondagens*>(w->pagina(ui::Pag::Sondagens));
    ASSERT_NE(pg, nullptr);
    test::clicar_linha(pg->sond_table, 0);

    // Typed with the keyboard, the stabilised one with a point, the final one left empty.
    roteiro->dialogos.push_back(test::no_teclado<FuroDialog>([](FuroDialog& d) {
        EXPECT_FALSE(d.chk_na_ausente->isChecked());
        digitar_em(d.sp_na, QStringLiteral("2,60"));
        digitar_em(d.sp_na_estabilizado, QStringLiteral("3.15"));
        test::tecla(Qt::Key_Return);
    }));
    clicar(pg, QStringLiteral("✎ Editar"));
    ASSERT_TRUE(roteiro->dialogos.empty());
    salvar_com_ctrl_s();

    const auto lido = models::carregar_projeto();
    ASSERT_TRUE(lido.has_value());
    ASSERT_EQ(lido->furos.size(), 1u);
    EXPECT_EQ(lido->furos[0].na_inicial, optional<double>(2.6));
    EXPECT_EQ(lido->furos[0].na_estabilizado, optional<double>(3.15));
    EXPECT_EQ(lido->furos[0].na_final, std::nullopt);
    EXPECT_FALSE(lido->furos[0].na_ausente);

    // The program started again on that file shows them; "Não encontrado"
    // then keeps none.
    w.reset();
    abrir(*lido);
    menu(QStringLiteral("⊞   Sondagens"));
    pg = dynamic_cast<ui::PaginaSondagens*>(w->pagina(ui::Pag::Sondagens));
    test::clicar_linha(pg->sond_table, 0);
    QStringList mostrados;
    roteiro->dialogos.push_back(test::no_teclado<FuroDialog>([&](FuroDialog& d) {
        for (ui::CampoNumero* c : {d.sp_na, d.sp_na_estabilizado, d.sp_na_final}) mostrados << c->text();
        // Clicked on its box (the widget runs past its text to the form's edge).
        QTest::mouseClick(d.chk_na_ausente, Qt::LeftButton, {}, QPoint(6, d.chk_na_ausente->height() / 2));
        EXPECT_TRUE(d.chk_na_ausente->isChecked());
        EXPECT_FALSE(d.sp_na_estabilizado->isEnabled());
        test::tecla(Qt::Key_Return);
    }));
    clicar(pg, QStringLiteral("✎ Editar"));
    EXPECT_EQ(mostrados, QStringList({"2,60", "3,15", ""}));
    salvar_com_ctrl_s();
    const auto seco = models::carregar_projeto();
    ASSERT_TRUE(seco.has_value());
    EXPECT_TRUE(seco->furos[0].na_ausente);
    EXPECT_EQ(seco->furos[0].na_inicial, std::nullopt);
    EXPECT_EQ(seco->furos[0].na_estabilizado, std::nullopt);
}

// The first run starts at the rotary start, each next one at the deepest end
// so far; its end is one drilled length below, and the drilled length follows
// the depths while the user has not typed one of its own.
TEST_F(DialogosRegistro, NovaManobraComecaOndeAAnteriorTerminou) {
    mista::FuroMisto fm;
    fm.nome = QStringLiteral("SM-01");
    fm.prof_inicio_rot = 8.2;
    mista::_save_mistos({fm});
    abrir({});
    menu(QStringLiteral("🔬  Sondagem Mista"));
    auto* pg = dynamic_cast<ui::PaginaMista*>(w->pagina(ui::Pag::Mista));
    ASSERT_NE(pg, nullptr);
    test::clicar_linha(pg->mista_furo_table, 0);
    QTest::mouseClick(pg->mista_tabs->tabBar(), Qt::LeftButton, {},
                      pg->mista_tabs->tabBar()->tabRect(1).center());
    QWidget* aba = pg->mista_tabs->widget(1);

    struct Visto {
        QString ini, fim, trecho;
    };
    std::vector<Visto> vistos;
    const auto olhar = [&vistos](ManobDialog& d) {
        vistos.push_back({d.sp_prof_ini->text(), d.sp_prof_fim->text(), d.sp_trecho->text()});
    };
    // The first accepted as proposed; the second ends deeper (the length
    // follows it); the third after a length typed apart.
    roteiro->dialogos.push_back(test::no_teclado<ManobDialog>([&](ManobDialog& d) {
        olhar(d);
        test::tecla(Qt::Key_Return);
    }));
    roteiro->dialogos.push_back(test::no_teclado<ManobDialog>([&](ManobDialog& d) {
        olhar(d);
        digitar_em(d.sp_prof_fim, QStringLiteral("11,7"));
        test::tecla(Qt::Key_Tab);
        EXPECT_EQ(d.sp_trecho->text(), "2.00");
        digitar_em(d.sp_recup, QStringLiteral("1,9"));
        test::tecla(Qt::Key_Return);
    }));
    roteiro->dialogos.push_back(test::no_teclado<ManobDialog>([&](ManobDialog& d) {
        olhar(d);
        test::tecla(Qt::Key_Escape);
    }));
    for (int i = 0; i < 3; ++i) clicar(aba, QStringLiteral("＋ Manobra"));
    ASSERT_TRUE(roteiro->dialogos.empty());
    EXPECT_TRUE(roteiro->perguntas.empty());

    ASSERT_EQ(vistos.size(), 3u);
    const Visto esperados[] = {
        {"8.20", "9.70", "1.50"}, {"9.70", "11.20", "1.50"}, {"11.70", "13.20", "1.50"}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(vistos[i].ini, esperados[i].ini);
        EXPECT_EQ(vistos[i].fim, esperados[i].fim);
        EXPECT_EQ(vistos[i].trecho, esperados[i].trecho);
    }
    const auto& runs = pg->_furos_mistos[0].manobras;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_DOUBLE_EQ(runs[1].prof_ini, 9.7);
    EXPECT_DOUBLE_EQ(runs[1].prof_fim, 11.7);
    EXPECT_DOUBLE_EQ(runs[1].trecho_perf, 2.0);
}

// The open popup menu's entry of this text, clicked as a person clicks it;
// the menu it opens (a submenu) or nothing.
QMenu* clicar_no_menu(const QString& texto) {
    EXPECT_TRUE(QTest::qWaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == texto) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            if (!a->menu()) return nullptr;
            EXPECT_TRUE(QTest::qWaitFor([a] { return a->menu()->isVisible(); }));
            return a->menu();
        }
    ADD_FAILURE() << "sem a entrada " << texto.toStdString();
    menu->close();
    return nullptr;
}

// A right click in the field, where a person clicks.
void menu_de_contexto(QWidget* alvo, QPoint onde) {
    QContextMenuEvent ev(QContextMenuEvent::Mouse, onde, alvo->mapToGlobal(onde));
    QApplication::sendEvent(alvo, &ev);
}

// The work's expressions by category in the context menu of a description
// and of an observation; the one chosen goes in at the cursor, set apart
// from the word before it.
TEST_F(DialogosRegistro, InserirExpressaoPoeOTextoNoCursor) {
    mista::FuroMisto fm;
    fm.nome = QStringLiteral("SM-01");
    mista::_save_mistos({fm});
    models::Projeto p;
    p.furos.resize(1);
    p.expressoes_rapidas = {
        {QStringLiteral("Observação"), QStringLiteral("Nível d'água não encontrado"), {}},
        {QStringLiteral("Classificação do material"), QStringLiteral("Gnaisse são, cinza — φ 35°"), {}},
        {QStringLiteral("Classificação do material"), QStringLiteral("Argila siltosa"), {}},
    };
    abrir(p);

    // The rotary run's lithology: typed, the cursor moved back after "Rocha",
    // then the expression chosen from the menu.
    menu(QStringLiteral("🔬  Sondagem Mista"));
    auto* pm = dynamic_cast<ui::PaginaMista*>(w->pagina(ui::Pag::Mista));
    ASSERT_NE(pm, nullptr);
    test::clicar_linha(pm->mista_furo_table, 0);
    QStringList categorias;
    QString litologia;
    roteiro->dialogos.push_back(test::no_teclado<ManobDialog>([&](ManobDialog& d) {
        d.ed_litologia->setFocus(Qt::TabFocusReason);
        test::digitar(QStringLiteral("Rocha; fraturas"));
        for (int i = 0; i < 9; ++i) test::tecla(Qt::Key_Left);
        menu_de_contexto(d.ed_litologia->viewport(), d.ed_litologia->cursorRect().center());
        QMenu* sub = clicar_no_menu(ui::INSERIR_EXPRESSAO);
        ASSERT_NE(sub, nullptr);
        for (QAction* a : sub->actions()) categorias << a->text();
        QMenu* cat = clicar_no_menu(QStringLiteral("Classificação do material"));
        ASSERT_NE(cat, nullptr);
        clicar_no_menu(QStringLiteral("Gnaisse são, cinza — φ 35°"));
        litologia = d.ed_litologia->toPlainText();
        test::tecla(Qt::Key_Escape);
    }));
    QTest::mouseClick(pm->mista_tabs->tabBar(), Qt::LeftButton, {},
                      pm->mista_tabs->tabBar()->tabRect(1).center());
    clicar(pm->mista_tabs->widget(1), QStringLiteral("＋ Manobra"));
    ASSERT_TRUE(roteiro->dialogos.empty());
    // In the library's order, only the categories the work has.
    EXPECT_EQ(categorias, QStringList({"Classificação do material", "Observação"}));
    EXPECT_EQ(litologia, QStringLiteral("Rocha; Gnaisse são, cinza — φ 35° fraturas"));

    // The borehole's observation, a line: at its end, after a word.
    menu(QStringLiteral("⊞   Sondagens"));
    auto* ps = dynamic_cast<ui::PaginaSondagens*>(w->pagina(ui::Pag::Sondagens));
    test::clicar_linha(ps->sond_table, 0);
    roteiro->dialogos.push_back(test::no_teclado<FuroDialog>([&](FuroDialog& d) {
        d.ed_observacao->setFocus(Qt::TabFocusReason);
        test::digitar(QStringLiteral("Furo seco."));
        menu_de_contexto(d.ed_observacao, d.ed_observacao->rect().center());
        clicar_no_menu(ui::INSERIR_EXPRESSAO);
        clicar_no_menu(QStringLiteral("Observação"));
        clicar_no_menu(QStringLiteral("Nível d'água não encontrado"));
        test::tecla(Qt::Key_Return);
    }));
    clicar(ps, QStringLiteral("✎ Editar"));
    ASSERT_TRUE(roteiro->dialogos.empty());
    EXPECT_EQ(w->projeto().furos[0].observacao, QStringLiteral("Furo seco. Nível d'água não encontrado"));
}

// The entry without a library says where to make one; a read-only field
// offers nothing to insert.
TEST(MenuDeExpressoes, SemExpressoesOuSomenteLeitura) {
    QPlainTextEdit campo;
    std::unique_ptr<QMenu> vazio(ui::menu_com_expressoes(&campo, {}));
    QMenu* sub = nullptr;
    for (QAction* a : vazio->actions())
        if (a->text() == ui::INSERIR_EXPRESSAO) sub = a->menu();
    ASSERT_NE(sub, nullptr);
    ASSERT_EQ(sub->actions().size(), 1);
    EXPECT_FALSE(sub->actions()[0]->isEnabled());
    EXPECT_TRUE(sub->actions()[0]->text().startsWith(QStringLiteral("Nenhuma expressão")));
    // Nothing to read outside a window of the program.
    EXPECT_TRUE(ui::expressoes_da_obra(&campo).empty());

    campo.setReadOnly(true);
    const std::vector<models::ExpressaoRapida> uma = {{QStringLiteral("Outro"), QStringLiteral("A & B"), {}}};
    std::unique_ptr<QMenu> leitura(ui::menu_com_expressoes(&campo, uma));
    int achadas = 0;
    for (QAction* a : leitura->actions())
        if (a->text() == ui::INSERIR_EXPRESSAO) {
            ++achadas;
            EXPECT_FALSE(a->isEnabled());
            ASSERT_EQ(a->menu()->actions().size(), 1);
            // The category's submenu holds the text, its "&" shown as typed.
            EXPECT_EQ(a->menu()->actions()[0]->menu()->actions()[0]->text(), QStringLiteral("A && B"));
        }
    EXPECT_EQ(achadas, 1);
}

TEST(NovaManobra, ComecaNoFimMaisFundoOuNoInicioDaRotativa) {
    struct Caso {
        const char* nome;
        double inicio_rot;
        std::vector<std::pair<double, double>> runs;
        double ini;
    };
    const Caso casos[] = {
        {"sem manobras", 8.0, {}, 8.0},
        {"depois da ultima", 8.0, {{8.0, 9.5}, {9.5, 11.0}}, 11.0},
        {"fora de ordem: a mais funda", 0.0, {{11.0, 12.5}, {8.0, 9.5}}, 12.5},
        {"inicio da rotativa abaixo das manobras", 20.0, {{8.0, 9.5}}, 20.0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        mista::FuroMisto fm;
        fm.prof_inicio_rot = c.inicio_rot;
        for (const auto& [a, b] : c.runs) {
            mista::ManobraRotativa m;
            m.prof_ini = a;
            m.prof_fim = b;
            fm.manobras.push_back(m);
        }
        const mista::ManobraRotativa m = mista::nova_manobra(fm);
        EXPECT_DOUBLE_EQ(m.prof_ini, c.ini);
        EXPECT_DOUBLE_EQ(m.prof_fim - m.prof_ini, m.trecho_perf);
        EXPECT_EQ(m.pr_pct(), 100);
    }
}

// What OK asks about a run: its end less its start against its drilled
// length, and a recovery over 100 %; with the real question box, Enter
// answers "Não" and the dialog stays open with what was typed.
TEST(ManobraConferida, EnterNaPerguntaMantemODialogoAberto) {
    struct Caso {
        const char* nome;
        double ini, fim, trecho, recup;
        QStringList pontos;  // what the question names; none: OK closes at once
    };
    const Caso casos[] = {
        {"certa", 8.0, 9.5, 1.5, 1.5, {}},
        {"recuperacao 100,4% arredonda a 100", 8.0, 10.5, 2.5, 2.51, {}},
        {"recuperacao acima de 100",
         8.0,
         9.5,
         1.5,
         1.8,
         {"Recuperação de 120% (testemunho de 1.80 m em 1.50 m perfurados), acima de 100%."}},
        {"fim menos inicio diferente do trecho",
         8.0,
         9.2,
         1.5,
         1.0,
         {"Fim − Início = 1.20 m (de 8.00 a 9.20 m), mas o trecho perfurado é 1.50 m."}},
        {"os dois",
         9.5,
         9.0,
         1.0,
         1.2,
         {"Fim − Início = -0.50 m (de 9.50 a 9.00 m), mas o trecho perfurado é 1.00 m.",
          "Recuperação de 120% (testemunho de 1.20 m em 1.00 m perfurados), acima de 100%."}},
    };
    ui::InteracaoQt qt;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        mista::ManobraRotativa m;
        m.prof_ini = c.ini;
        m.prof_fim = c.fim;
        m.trecho_perf = c.trecho;
        m.testem_recup = c.recup;
        ManobDialog d(&m, nullptr, &qt);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return d.isActiveWindow(); }));
        const mista::ManobraRotativa antes = d.para_manobra();
        EXPECT_EQ(d._a_conferir(), c.pontos);
        if (c.pontos.isEmpty()) {  // no question: OK closes at once
            QTest::keyClick(&d, Qt::Key_Return);
            EXPECT_EQ(d.result(), QDialog::Accepted);
            EXPECT_FALSE(d.isVisible());
            continue;
        }
        test::Enter enter;
        QTest::keyClick(&d, Qt::Key_Return);
        ASSERT_TRUE(enter.visto);  // the box is modal: the key returns once it is answered
        EXPECT_EQ(enter.padrao, "Não");
        for (const QString& ponto : c.pontos)
            EXPECT_TRUE(enter.texto.contains(ponto)) << enter.texto.toStdString();
        EXPECT_TRUE(d.isVisible());
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.para_manobra(), antes);
    }
}

}  // namespace
