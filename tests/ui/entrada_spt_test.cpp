// A day of data entry in the real window: three boreholes, a 20-row field
// sheet typed from the keyboard, five layers classified with the assisted
// form, the project saved, the program started again on the saved file.
// With TALUDEX_CAPTURAS set to a folder, pictures of the three pages are left
// there to be looked at.
#include <QLabel>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/taludex_config.h"
#include "support/test_support.h"
#include "ui/taludex_app.h"
#include "ui/taludex_estilo.h"
#include "ui/taludex_camada_dialog.h"
#include "ui/taludex_classificacao_widget.h"
#include "ui/taludex_furo_dialog.h"
#include "ui/taludex_page_camadas.h"
#include "ui/taludex_page_planilha.h"
#include "ui/taludex_page_sondagens.h"
#include "support/interacao_roteirizada.h"

namespace {

using namespace taludex;
using namespace taludex::ui;
using taludex::test::InteracaoRoteirizada;

// Searches all descendants and takes the first button whose text matches character for character,
// including symbols and double spaces. A miss is recorded as a failure and gives null; ADD_FAILURE
// itself doesn't end the test.
QPushButton* botao(QWidget* raiz, const QString& texto) {
    for (auto* b : raiz->findChildren<QPushButton*>())
        if (b->text() == texto) return b;
    ADD_FAILURE() << "no button " << texto.toStdString();
    return nullptr;
}

void capturar(QWidget& w, const char* nome) {
    const QByteArray pasta = qgetenv("TALUDEX_CAPTURAS");
    if (pasta.isEmpty()) return;
    if (!w.isVisible()) w.adjustSize();  // a dialog run by the script is never shown
    // Lets pending layout and repaint work finish before the picture is taken.
    QApplication::processEvents();
    w.grab().save(QString::fromUtf8(pasta) + "/" + nome + ".png");
}

// Leaves the window on the page it photographed, so a later step that needs another page has to go
// there itself.
void capturar(MainWindow& w, Pag pagina, const char* nome) {
    w._goto(pagina);
    capturar(static_cast<QWidget&>(w), nome);
}

// The user's keys go to whatever has the focus in the sheet: the table, or
// the editor of the cell being typed.
struct Teclado {
    QTableWidget* tabela;
    // Asked again for every key, because the focus moves when a cell editor opens or closes. When
    // the focus is outside the sheet, the key goes to the table.
    QWidget* alvo() const {
        QWidget* f = QApplication::focusWidget();
        return (f && (f == tabela || tabela->isAncestorOf(f))) ? f : tabela;
    }
    void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) const { QTest::keyClick(alvo(), k, m); }
    void digitar(const QString& t) const {
        // toLatin1 gives 0 for a character outside Latin-1, so the text typed here has to stay
        // within that set.
        for (QChar ch : t) QTest::keyClick(alvo(), ch.toLatin1());
    }
};

// Gives a repeatable blow count from 1 to 23, never zero. For row 7, segment 1: (21 + 5) % 23 + 1
// = 4. The 20 rows of a segment all differ, and so do the three segments of a row, so a value that
// lands in the wrong cell shows up. Typing and both later checks use the same formula.
int golpe(int linha, int segmento) {
    return (linha * 3 + segmento * 5) % 23 + 1;
}

struct CamadaPrevista {
    double topo;
    QString f1, f2, cor, genese;
    QString texto;
};
// Tops are listed from the surface down, and the saved layers are compared by the same index. The
// third layer has no genesis, which covers the blank choice.
const std::vector<CamadaPrevista> CAMADAS = {
    {0.0, "Aterro", "arenoso", "variegada(o)", "aterro (AT)", ""},
    {2.0, "Argila", "arenosa", "cinza", "aluvião (Al)", ""},
    {6.0, "Areia", "siltosa", "amarela(o)", "", ""},
    {11.0, "Silte", "argiloso", "vermelha(o)", "solo residual jovem", ""},
    {16.0, "Pedregulho", "com matacões", "cinza escuro", "saprolito", ""},
};

TEST(EntradaSpt, TresFurosVinteLinhasCincoCamadasSalvoEReaberto) {
    auto roteiro_dono = std::make_unique<InteracaoRoteirizada>();
    InteracaoRoteirizada& roteiro = *roteiro_dono;
    auto w = std::make_unique<MainWindow>(models::Projeto{}, std::move(roteiro_dono));
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));

    // --- three boreholes -------------------------------------------------
    w->_goto(Pag::Sondagens);
    auto* sond = dynamic_cast<PaginaSondagens*>(w->pagina(Pag::Sondagens));
    ASSERT_NE(sond, nullptr);
    const QStringList sondadores = {"Ana", "Bia", "Caio"};
    for (const QString& s : sondadores) {
        roteiro.dialogos.push_back([s](QDialog& d) {
            auto& dlg = dynamic_cast<FuroDialog&>(d);
            dlg.ed_sondador->setText(s);
            dlg.ed_inicio->setText("10/03/2026");
            if (s == "Ana") capturar(dlg, "furo_dialog");
            return true;
        });
        botao(w.get(), "＋ Nova sondagem")->click();
    }
    ASSERT_EQ(sond->sond_table->rowCount(), 3);

    // --- the field sheet of the second, reached by a double click --------
    QApplication::processEvents();
    const QRect celula = sond->sond_table->visualItemRect(sond->sond_table->item(1, 0));
    QTest::mouseClick(sond->sond_table->viewport(), Qt::LeftButton, {}, celula.center());
    QTest::mouseDClick(sond->sond_table->viewport(), Qt::LeftButton, {}, celula.center());
    ASSERT_EQ(w->stack->currentIndex(), 3);
    ASSERT_EQ(w->furo_atual_idx(), 1);
    auto* plan = dynamic_cast<PaginaPlanilha*>(w->pagina(Pag::Planilha));
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->cb_furo->currentText(), "SP-002");

    Teclado k{plan->plan_table};
    QPushButton* add = botao(w.get(), "＋ Amostra");
    add->setFocus();
    QTest::keyClick(add, Qt::Key_Space);
    plan->plan_table->setFocus();
    k.tecla(Qt::Key_Home, Qt::ControlModifier);
    for (int r = 1; r < 20; ++r)
        for (int guarda = 0; plan->plan_table->rowCount() == r && guarda < 100; ++guarda)
            k.tecla(Qt::Key_Tab);
    ASSERT_EQ(plan->plan_table->rowCount(), 20);
    // Casing on the first two metres: the drilling column of rows 1 and 2.
    k.tecla(Qt::Key_Home, Qt::ControlModifier);
    k.tecla(Qt::Key_Right);
    k.tecla(Qt::Key_Right);
    k.digitar("TC");
    k.tecla(Qt::Key_Return);
    k.tecla(Qt::Key_Down);
    k.digitar("TC");
    k.tecla(Qt::Key_Return);
    k.tecla(Qt::Key_Up);
    k.tecla(Qt::Key_Right);
    for (int seg = 0; seg < 3; ++seg)
        for (int r = 0; r < 20; ++r) {
            k.digitar(QString::number(golpe(r, seg)));
            k.tecla(Qt::Key_Tab);
        }
    k.digitar("12cm");
    k.tecla(Qt::Key_Tab);
    k.tecla(Qt::Key_Tab);
    k.digitar("30/12");
    k.tecla(Qt::Key_Tab);
    capturar(*w, Pag::Planilha, "planilha");

    // --- five layers with the assisted form -------------------------------
    w->_goto(Pag::Camadas);
    auto* cam = dynamic_cast<PaginaCamadas*>(w->pagina(Pag::Camadas));
    ASSERT_NE(cam, nullptr);
    std::vector<QString> textos;
    for (const auto& c : CAMADAS) {
        roteiro.dialogos.push_back([&c, &textos](QDialog& d) {
            auto& dlg = dynamic_cast<CamadaDialog&>(d);
            dlg.sp_topo->setValue(c.topo);
            ClassificacaoWidget* f = dlg.classificacao;
            f->cb_f1->setCurrentText(c.f1);
            f->cb_f2->setCurrentText(c.f2);
            f->cb_cor->setCurrentText(c.cor);
            f->cb_gen->setCurrentText(c.genese);
            textos.push_back(dlg.txt_livre->toPlainText());
            if (c.topo == 6.0) {
                capturar(dlg, "camada_dialog_assistida");
                dlg.tabs->setCurrentIndex(1);
                capturar(dlg, "camada_dialog_livre");
            }
            return true;
        });
        botao(w.get(), "＋ Nova camada")->click();
    }
    ASSERT_EQ(cam->cam_table->rowCount(), 5);
    capturar(*w, Pag::Camadas, "camadas");
    capturar(*w, Pag::Sondagens, "sondagens");

    // --- save, and look at the file ---------------------------------------
    botao(w.get(), "💾  Salvar Projeto")->click();
    // Said on the status line, with no box to close.
    EXPECT_EQ(w->status_bar->text(),
              QStringLiteral("  Projeto salvo em ") + config::path_text(config::PROJECT_FILE()));
    const auto arquivo = config::PROJECT_FILE();
    const auto j = nlohmann::json::parse(test::read_file(arquivo));
    ASSERT_EQ(j["furos"].size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(j["furos"][i]["numero"], QString::number(i + 1).rightJustified(3, '0').toStdString());
        EXPECT_EQ(j["furos"][i]["sondador"], sondadores[i].toStdString());
    }
    const auto& amostras = j["furos"][1]["amostras"];
    ASSERT_EQ(amostras.size(), 20u);
    for (int r = 0; r < 20; ++r) {
        SCOPED_TRACE(r);
        const auto& a = amostras[size_t(r)];
        EXPECT_EQ(a["n_amostra"], QString::number(r + 1).rightJustified(2, '0').toStdString());
        EXPECT_EQ(a["profundidade"].get<double>(), double(r));
        EXPECT_EQ(a["perfuracao"], r < 2 ? "TC" : "CL");
        EXPECT_EQ(a["g1"], golpe(r, 0));
        EXPECT_EQ(a["g2"], golpe(r, 1));
        EXPECT_EQ(a["g3"], golpe(r, 2));
    }
    EXPECT_EQ(amostras[19]["p3_cm"], 12);
    EXPECT_EQ(amostras[19]["frac_golpes"], 30);
    EXPECT_EQ(amostras[19]["frac_cm"], 12);
    EXPECT_TRUE(amostras[18]["p3_cm"].is_null());
    EXPECT_TRUE(j["furos"][0]["amostras"].empty());
    const auto& camadas = j["furos"][1]["camadas"];
    ASSERT_EQ(camadas.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(camadas[i]["profundidade_topo"].get<double>(), CAMADAS[i].topo);
        EXPECT_EQ(camadas[i]["fracao1"], CAMADAS[i].f1.toStdString());
        EXPECT_EQ(camadas[i]["fracao2"], CAMADAS[i].f2.toStdString());
        EXPECT_EQ(camadas[i]["cor"], CAMADAS[i].cor.toStdString());
        EXPECT_EQ(camadas[i]["genese"], CAMADAS[i].genese.toStdString());
        // The description is the one the form composed while the user chose.
        EXPECT_EQ(camadas[i]["classificacao"], textos[i].toStdString());
        EXPECT_TRUE(textos[i].startsWith(CAMADAS[i].f1 + " " + CAMADAS[i].f2)) << textos[i].toStdString();
    }

    // --- start again on the saved file, the way the program starts ----------
    w.reset();
    int argc = 1;
    char nome[] = "taludex";
    char* argv[] = {nome, nullptr};
    Aplicacao reaberta = run(argc, argv);
    ASSERT_NE(reaberta.janela, nullptr);
    MainWindow& w2 = *reaberta.janela;
    // The program's look is the application's, for the boxes shown before
    // any window as for the window; this one holds the data and says nothing.
    EXPECT_EQ(qApp->styleSheet(), ui::build_qss());
    EXPECT_FALSE(w2.faixa_leitura->isVisible());
    EXPECT_EQ(w2.furo_atual_idx(), 0);  // the first borehole is current at start
    w2._goto(Pag::Sondagens);
    auto* sond2 = dynamic_cast<PaginaSondagens*>(w2.pagina(Pag::Sondagens));
    ASSERT_EQ(sond2->sond_table->rowCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sond2->sond_table->item(i, 0)->text(),
                  "SP-" + QString::number(i + 1).rightJustified(3, '0'));
        EXPECT_EQ(sond2->sond_table->item(i, 2)->text(), "10/03/2026");
    }
    w2.set_furo_atual(1);
    w2._goto(Pag::Planilha);
    auto* plan2 = dynamic_cast<PaginaPlanilha*>(w2.pagina(Pag::Planilha));
    ASSERT_EQ(plan2->plan_table->rowCount(), 20);
    for (int r = 0; r < 20; ++r) {
        EXPECT_EQ(plan2->plan_table->item(r, COL_G3)->text(), QString::number(golpe(r, 2)));
        // The last row's 3rd segment went 12 cm: a refusal, its blows over the 27 cm driven.
        const QString n = QString::number(golpe(r, 1) + golpe(r, 2));
        EXPECT_EQ(plan2->plan_table->item(r, COL_NSPT)->text(), r == 19 ? n + "/27" : n);
    }
    EXPECT_EQ(plan2->plan_table->item(19, COL_FRAC)->text(), "30/12");
    w2._goto(Pag::Camadas);
    auto* cam2 = dynamic_cast<PaginaCamadas*>(w2.pagina(Pag::Camadas));
    ASSERT_EQ(cam2->cam_table->rowCount(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(cam2->cam_table->item(i, 1)->text(), textos[size_t(i)]) << i;
    EXPECT_EQ(cam2->cb_furo_cam->currentText(), "SP-002");
}

}  // namespace

namespace {

// A block copied from a spreadsheet, pasted into the sheet of the real window
// and taken back with the keyboard; the history stays with its borehole.
TEST(EntradaSpt, BlocoColadoNaJanelaRealEDesfeitoPeloTeclado) {
    models::Projeto p;
    for (const char* numero : {"001", "002"}) {
        models::Furo f;
        f.numero = numero;
        p.furos.push_back(f);
    }
    auto w = std::make_unique<MainWindow>(std::move(p), std::make_unique<InteracaoRoteirizada>());
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->set_furo_atual(0);
    w->_goto(Pag::Planilha);
    auto* plan = dynamic_cast<PaginaPlanilha*>(w->pagina(Pag::Planilha));
    ASSERT_NE(plan, nullptr);
    Teclado k{plan->plan_table};

    botao(w.get(), "＋ Amostra")->click();
    plan->plan_table->setFocus();
    plan->plan_table->setCurrentCell(0, COL_PROF);
    // Tabs separate cells and line breaks separate rows. The depths use a comma in one row and a
    // point in the other, and the final line break must not create a third row. Pasting over the
    // single existing row fills it and adds one more.
    QGuiApplication::clipboard()->setText("1,45\tCA\t3\t15\t4\t15\t5\n2.45\tCA\t6\t15\t7\t15\t8\n");
    k.tecla(Qt::Key_V, Qt::ControlModifier);
    // Used only until the undo; the later checks fetch the list again from the project.
    const auto& amostras = w->projeto().furos[0].amostras;
    ASSERT_EQ(amostras.size(), 2u);
    EXPECT_DOUBLE_EQ(amostras[1].profundidade, 2.45);
    // 7 + 8 from the second pasted line.
    EXPECT_EQ(plan->plan_table->item(1, COL_NSPT)->text(), "15");

    // One undo takes back the whole paste: the added row goes, and the remaining one loses its
    // pasted blows.
    k.tecla(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(w->projeto().furos[0].amostras.size(), 1u);
    EXPECT_FALSE(w->projeto().furos[0].amostras[0].g1.has_value());
    k.tecla(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w->projeto().furos[0].amostras.size(), 2u);

    // On the other borehole the keys undo nothing of the first one.
    plan->cb_furo->setCurrentIndex(1);
    plan->plan_table->setFocus();
    k.tecla(Qt::Key_Z, Qt::ControlModifier);
    // The redone paste could still be undone on the first borehole, so a history shared between
    // the two would drop this to 1.
    EXPECT_EQ(w->projeto().furos[0].amostras.size(), 2u);
    EXPECT_TRUE(w->projeto().furos[1].amostras.empty());
}

}  // namespace
