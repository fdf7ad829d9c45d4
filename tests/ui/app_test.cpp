// The main window shell: menu, navigation, refreshes, save, report actions and
// the look the style sheet gives it.
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/taludex_config.h"
#include "core/taludex_mista.h"
#include "core/taludex_obras.h"
#include "geotech/taludex_calc.h"
#include "support/test_support.h"
#include "ui/taludex_app.h"
#include "ui/taludex_page_contrato.h"
#include "ui/taludex_paginas.h"
#include "ui/taludex_publicacao.h"
#include "support/interacao_roteirizada.h"

namespace fs = std::filesystem;
using namespace taludex;
using taludex::test::InteracaoRoteirizada;
using ui::MainWindow;

namespace {

// Uses remove_all even for the two paths that are normally files, because one test puts a folder
// at the project path and others put a plain file at the reports path. The error_code overload
// keeps a path that does not exist from throwing. ensure_dirs comes last, after the reports folder
// has been deleted, so that a test starts with its folders in place.
void limpar_dados() {
    std::error_code ec;
    fs::remove_all(config::PROJECT_FILE(), ec);
    fs::remove_all(config::OBRAS_FILE(), ec);
    fs::remove_all(config::REPORTS_DIR(), ec);
    config::ensure_dirs();
}

// Builds a borehole with three samples at depths 1, 2 and 3. The counts rise with depth: sample 1
// gets 3, 4, 5 and sample 3 gets 5, 6, 7. Tests lean on these values, for instance the one that
// sets a limit of 1.5 so that the samples at 2 and 3 lie below it.
models::Furo furo(const QString& numero) {
    models::Furo f;
    f.numero = numero;
    for (int i = 1; i <= 3; ++i) {
        models::AmostraCampo a;
        a.n_amostra = QString::number(i);
        a.profundidade = i;
        a.g1 = 2 + i;
        a.g2 = 3 + i;
        a.g3 = 4 + i;
        f.amostras.push_back(a);
    }
    // One layer is enough here; its classification is filled in and its other fields keep their
    // defaults.
    models::Camada c;
    c.classificacao = QStringLiteral("Argila siltosa, mole, cinza.");
    f.camadas.push_back(c);
    return f;
}

// Data is cleared both before and after a test: before, so that files left by an interrupted run
// cannot leak in, and after, so that this suite leaves nothing for the next one.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override { limpar_dados(); }
    void TearDown() override { limpar_dados(); }

    // Opens a window whose dialogs and file openings are answered by a scripted object. The window
    // takes ownership of that object, and the fixture keeps a plain pointer to read what was
    // recorded. A project passed by name is copied, so a test can still compare its own one with
    // what the window saved.
    std::unique_ptr<MainWindow> abrir(models::Projeto p = {}, ui::FabricaPaginas fabrica = nullptr) {
        auto i = std::make_unique<InteracaoRoteirizada>();
        // Must be taken before the move below, after which i is empty.
        roteiro = i.get();
        return std::make_unique<MainWindow>(std::move(p), std::move(i), std::move(fabrica));
    }

    // Not owned: it is null until abrir runs and is valid only while the window that abrir
    // returned is alive.
    InteracaoRoteirizada* roteiro = nullptr;
};

// Searches the page on show and not the whole window, since other pages in the stack carry a label
// with the same object name. A page without one gives an empty string, so the comparison fails
// with a readable message instead of a crash.
QString titulo_visivel(MainWindow& w) {
    auto* t = w.stack->currentWidget()->findChild<QLabel*>(QStringLiteral("PageTitle"));
    return t ? t->text() : QString();
}

// Returns a list rather than one name, so that a menu with no entry checked, or with two, shows up
// as a mismatch.
std::vector<QString> marcados(MainWindow& w) {
    std::vector<QString> v;
    for (auto& [p, b] : w._nav)
        if (b->isChecked()) v.push_back(b->text());
    return v;
}

// Matches the full text, including the emoji and the number of spaces after it. An unknown text
// gives null, and several tests click the result straight away, so a renamed button has to be
// renamed in those tests too.
QPushButton* botao(QWidget& w, const QString& texto) {
    for (auto* b : w.findChildren<QPushButton*>())
        if (b->text() == texto) return b;
    return nullptr;
}

// Colour distance small enough to absorb anti-aliasing at a stroke's centre.
bool perto(QColor a, const QString& b, int tol = 6) {
    // Reads the expected colour from its text form. The channels are compared one by one and alpha
    // is ignored: with the default tolerance, 100 against 106 passes and 100 against 107 does not.
    QColor c(b);
    return std::abs(a.red() - c.red()) <= tol && std::abs(a.green() - c.green()) <= tol &&
           std::abs(a.blue() - c.blue()) <= tol;
}

}  // namespace

TEST_F(AppTest, FirstStartOfAnEmptyProject) {
    auto w = abrir();
    EXPECT_EQ(w->windowTitle(),
              QStringLiteral("Taludex · Boletins, perfis e laudos de sondagem geotécnica e geológica"));
    EXPECT_EQ(w->size(), QSize(1280, 820));
    // The status line puts two spaces before its message, which is why the expected texts in these
    // tests begin with them.
    EXPECT_EQ(w->status_bar->text(), QStringLiteral("  Pronto"));
    EXPECT_EQ(w->status_bar->objectName(), QStringLiteral("StatusBar"));
    EXPECT_EQ(w->stack->count(), 16);
    EXPECT_EQ(w->stack->currentIndex(), 0);
    EXPECT_EQ(marcados(*w), std::vector<QString>{QStringLiteral("🏠  Painel")});
    // With no boreholes the current index is -1 and the pointer is null, so callers have to test
    // the pointer before using it.
    EXPECT_EQ(w->furo_atual_idx(), -1);
    EXPECT_EQ(w->furo_atual(), nullptr);
    // The work has its twelve-character id from the start, before anything is saved.
    EXPECT_EQ(w->obra_id().size(), 12);
}

// The window stores the position of the current borehole, not its address. Adding to the list may
// move its elements, which would leave a stored pointer dangling, while index 1 still finds
// SP-002.
TEST_F(AppTest, CurrentBoreholeStartsAtTheFirstAndIsAnIndex) {
    models::Projeto p;
    p.furos = {furo("1"), furo("2")};
    auto w = abrir(p);
    EXPECT_EQ(w->furo_atual_idx(), 0);
    ASSERT_NE(w->furo_atual(), nullptr);
    EXPECT_EQ(w->furo_atual()->nome(), QStringLiteral("SP-001"));
    w->set_furo_atual(1);
    w->projeto().furos.push_back(furo("3"));  // the list grows: the choice holds
    EXPECT_EQ(w->furo_atual()->nome(), QStringLiteral("SP-002"));
    // The list holds three boreholes by now, so 7 is past its end. The lookup answers null instead
    // of reading outside the list.
    w->set_furo_atual(7);
    EXPECT_EQ(w->furo_atual(), nullptr);
}

TEST_F(AppTest, EveryMenuEntryReachesItsPage) {
    // The menu text and the page heading are kept apart because they differ for some pages: the
    // entry for Camadas opens a page headed Camadas Geológicas.
    struct Caso {
        const char* texto;
        int pagina;
        const char* titulo;
    };
    const Caso casos[] = {
        {"🏠  Painel", 0, "Painel"},
        {"📄  Contrato", 1, "Contrato"},
        {"⊞   Sondagens", 2, "Sondagens"},
        {"✎   Planilha de Campo", 3, "Planilha de Campo"},
        {"🗂   Camadas", 4, "Camadas Geológicas"},
        {"📸  Fotos / Laudo", 5, "Fotos / Laudo Fotográfico"},
        {"🗺   Croqui", 6, "Croqui"},
        {"💧  Permeabilidade", 7, "Permeabilidade"},
        {"✅  Critérios NBR", 8, "Critérios de Parada — NBR 6484"},
        {"📚  Expressões Rápidas", 9, "Edição / Expressões Rápidas"},
        {"🖼   Capa Personalizada", 10, "Capa e Cabeçalho Personalizado"},
        {"🏢  Empresa / RT", 11, "Empresa / Responsável Técnico"},
        {"💰  Medição", 12, "Medição"},
        {"🔬  Sondagem Mista", 13, "Taludex+ — Sondagem Mista"},
        {"🏗   Estacas", 14, "Estacas"},
        {"📐  Perfil Geotécnico", 15, "Perfil Geotécnico"},
    };
    auto w = abrir();
    // Stops the test on a different count, because the loop below uses the table's index on the
    // menu's own list.
    ASSERT_EQ(w->_nav.size(), std::size(casos));
    for (size_t i = 0; i < std::size(casos); ++i) {
        const auto& c = casos[i];
        SCOPED_TRACE(c.texto);
        auto [pagina, b] = w->_nav[i];
        EXPECT_EQ(b->text(), QString::fromUtf8(c.texto));
        EXPECT_EQ(b->objectName(), QStringLiteral("Nav"));
        EXPECT_EQ(int(pagina), c.pagina);
        // Goes through a real click, so the connection between button and page is tested together
        // with the page number, the heading and the single checked entry.
        b->click();
        EXPECT_EQ(w->stack->currentIndex(), c.pagina);
        EXPECT_EQ(titulo_visivel(*w), QString::fromUtf8(c.titulo));
        EXPECT_EQ(marcados(*w), std::vector<QString>{QString::fromUtf8(c.texto)});
    }
    // Clicking the entry already shown keeps it the one checked.
    w->_nav.back().second->click();
    EXPECT_EQ(marcados(*w).size(), 1u);
}

// Whatever of `pagina` a user cannot reach: every visible button and text
// field must lie inside the window, or be brought into it by the scroll area
// that holds it, and keep at least its minimum width. The first one that
// does not, by its text.
QString fora_do_alcance(QWidget& janela, QWidget& pagina) {
    // Everything is measured in window coordinates. Callers must have shown the window and let its
    // layouts settle, or the sizes read here mean nothing.
    const QRect area = janela.rect();
    auto dentro = [&](QWidget* w) {
        // QRect::contains asks for the whole rectangle, so a button cut off by a single pixel
        // column counts as outside.
        return area.contains(QRect(w->mapTo(&janela, QPoint(0, 0)), w->size()));
    };
    for (QWidget* w : pagina.findChildren<QWidget*>()) {
        // isVisibleTo leaves out widgets hidden by themselves or by a parent below the window,
        // such as the content of a tab that is not on show. Line edits that live inside other
        // controls are searched too, since findChildren goes down through all levels.
        if (!w->isVisibleTo(&janela) || !(qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w)))
            continue;
        const auto* b = qobject_cast<QAbstractButton*>(w);
        const QString nome = b ? b->text() : QStringLiteral("campo ") + w->objectName();
        // A widget can lie inside the window and still be too narrow for its text, so this is
        // checked first. Scrolling moves a widget but does not widen it.
        if (w->width() < w->minimumSizeHint().width()) return nome + QStringLiteral(" espremido");
        if (dentro(w)) continue;
        // Climbs to the nearest scroll area and asks it to show the widget, with no extra margin.
        // The position is then measured again, so a widget without a scroll area, or one that
        // scrolling cannot bring in, is reported below.
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (auto* rolagem = qobject_cast<QScrollArea*>(p)) {
                rolagem->ensureWidgetVisible(w, 0, 0);
                break;
            }
        if (!dentro(w)) return nome + QStringLiteral(" fora da janela");
    }
    // An empty string means that everything can be reached; the calling test compares against
    // exactly that.
    return {};
}

TEST_F(AppTest, EveryPageIsUsableAtTheMinimumWindowSize) {
    models::Projeto p;
    p.furos = {furo("1"), furo("2")};
    auto w = abrir(p);
    w->show();
    // Until the window is exposed its layouts may not have their final geometry.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    // The window fits the usual small laptop screen (1366 x 768 less the task
    // bar and the title); a page taller than that scrolls.
    EXPECT_LE(w->minimumWidth(), 1280);
    // A 768-pixel screen less a 40-pixel task bar and a 30-pixel title leaves 698, so a minimum of
    // 690 still fits. The lower bound of 600 keeps the minimum from shrinking to a size this test
    // was not meant to measure.
    EXPECT_LE(w->minimumHeight(), 690);
    EXPECT_GE(w->minimumHeight(), 600);
    w->resize(w->minimumSize());
    QApplication::processEvents();
    // Qt may refuse or adjust a size, so the test makes sure it really is at the minimum before
    // judging any page.
    ASSERT_EQ(w->size(), w->minimumSize());
    for (const auto& d : ui::tabela_paginas()) {
        SCOPED_TRACE(d.menu.toStdString());
        // The page has to be on show, and its pending layout events handled, before its widgets
        // are measured.
        w->_goto(d.id);
        QApplication::processEvents();
        EXPECT_EQ(fora_do_alcance(*w, *w->stack->currentWidget()), QString());
    }
}

TEST_F(AppTest, SideMenuReachesItsLastEntryWithoutScrollingOnALaptopScreen) {
    auto w = abrir();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    // Maximised on 1366 x 768 under a 40-pixel task bar and a 30-pixel title.
    w->resize(1366, 698);
    QApplication::processEvents();
    QScrollArea* menu = nullptr;
    // Walks up from the last menu button to the first scroll area around it; the loop ends as soon
    // as one is found, or with null at the top.
    for (QWidget* p = w->_nav.back().second; p && !menu; p = p->parentWidget())
        menu = qobject_cast<QScrollArea*>(p);
    ASSERT_NE(menu, nullptr);
    // The range of a scroll bar ends at 0 when the content is no taller than the view, so there is
    // nothing to scroll.
    EXPECT_EQ(menu->verticalScrollBar()->maximum(), 0);
    QPushButton* ultimo = w->_nav.back().second;
    // The position is taken relative to the viewport, the part of the scroll area that can be
    // seen, and not to the taller content widget.
    const QRect r(ultimo->mapTo(menu->viewport(), QPoint(0, 0)), ultimo->size());
    EXPECT_TRUE(menu->viewport()->rect().contains(r));
}

TEST_F(AppTest, MenuGroupCaptionsInOrder) {
    auto w = abrir();
    QStringList legendas;
    // findChildren follows the order in which the labels were added, so this checks the order of
    // the groups and also that the menu holds no other label.
    for (auto* l : w->_nav_widget->findChildren<QLabel*>()) legendas << l->text();
    EXPECT_EQ(legendas, (QStringList{"PROJETO", "SONDAGEM SPT", "FERRAMENTAS", "TALUDEX+"}));
}

TEST_F(AppTest, VersionFooterOnTwoLines) {
    auto w = abrir();
    // The text is written out in full, so a change of version or of the listed standards has to be
    // repeated here.
    EXPECT_EQ(w->versao_label->text(),
              QStringLiteral("v1.0.1  ·  NBR 6484 · NBR 6502\nNBR 9603 · NBR 13441"));
    EXPECT_EQ(w->versao_label->objectName(), QStringLiteral("MetricLabel"));
}

TEST_F(AppTest, WithoutLogoTheSideBarShowsTheMarkAndTheName) {
    // The mark and the name are what the bar shows when no logo is set, so the test first makes
    // sure of that condition.
    ASSERT_FALSE(config::get_logo_path().has_value());
    auto w = abrir();
    auto* marca = w->findChild<QLabel*>(QStringLiteral("Brand"));
    ASSERT_NE(marca, nullptr);
    EXPECT_EQ(marca->text(), QStringLiteral("Taludex"));
    EXPECT_NE(w->findChild<ui::LogoMark*>(), nullptr);
}

TEST_F(AppTest, TopBarButtons) {
    auto w = abrir();
    struct Caso {
        const char* texto;
        const char* estilo;
    };
    for (const auto& c : {Caso{"💾  Salvar Projeto", "Ghost"}, Caso{"⬇  Gerar Medição PDF", "Ghost"},
                          Caso{"⬇  Gerar Boletim PDF", "Primary"}}) {
        auto* b = botao(*w, QString::fromUtf8(c.texto));
        ASSERT_NE(b, nullptr) << c.texto;
        // The object name is what the style sheet selects on, so it decides whether a button is
        // drawn as Ghost or as Primary.
        EXPECT_EQ(b->objectName(), QString::fromUtf8(c.estilo));
    }
}

// The three arcs in their colours, drawn from 40° over 250°, and the dot.
TEST_F(AppTest, LogoMarkPaintsThreeArcsAndADot) {
    ui::LogoMark m(34);
    const QImage img = m.grab().toImage();
    // One image pixel must equal one widget pixel, or the coordinates sampled below would point
    // elsewhere.
    ASSERT_EQ(img.size(), QSize(34, 34));
    // Along the 9 o'clock radius (inside the span) each ring shows where the
    // next one does not cover it: pen 4, insets 5, 7, 9 around the centre 17.
    EXPECT_TRUE(perto(img.pixelColor(3, 17), config::BRAND_DEEP_BLUE))
        << img.pixelColor(3, 17).name().toStdString();
    // A pen of 4 reaches 2 to each side of its inset: the rings cover 3 to 7, 5 to 9 and 7 to 11.
    // So x = 3 meets the first ring alone, x = 5 has the second painted over the first, and x = 9
    // the third over the second. The gap is probed at x = 30, the mirror image of x = 3.
    EXPECT_TRUE(perto(img.pixelColor(5, 17), config::BRAND_OCEAN_BLUE))
        << img.pixelColor(5, 17).name().toStdString();
    EXPECT_TRUE(perto(img.pixelColor(9, 17), config::BRAND_AQUA_TEAL))
        << img.pixelColor(9, 17).name().toStdString();
    // 3 o'clock (0°) lies outside the span: the gap of the mark.
    for (const auto& cor : {config::BRAND_DEEP_BLUE, config::BRAND_OCEAN_BLUE, config::BRAND_AQUA_TEAL})
        EXPECT_FALSE(perto(img.pixelColor(30, 17), cor, 40));
    // The dot at (18, 14), side 5.
    EXPECT_TRUE(perto(img.pixelColor(20, 16), config::BRAND_AQUA_TEAL))
        << img.pixelColor(20, 16).name().toStdString();
}

TEST_F(AppTest, StyleSheetColoursTheShell) {
    auto w = abrir();
    w->show();
    QApplication::processEvents();
    const QImage img = w->grab().toImage();
    // Takes a point in a widget's own coordinates and reads it from the single picture of the
    // whole window, so the colour is the one that ends up on screen after parents and style sheet
    // have played their part.
    auto em = [&](QWidget* x, QPoint p) { return img.pixelColor(x->mapTo(w.get(), p)); };

    EXPECT_TRUE(perto(em(w->status_bar, {w->status_bar->width() / 2, w->status_bar->height() / 2}),
                      config::BRAND_DEEP_BLUE));
    auto* painel = w->_nav[0].second;
    auto* contrato = w->_nav[1].second;
    // Painel is the page shown at the start, so its entry is checked and filled with the primary
    // colour, while Contrato keeps the card colour. Sampling 12 pixels from the right edge stays
    // clear of the text.
    EXPECT_TRUE(perto(em(painel, {painel->width() - 12, painel->height() / 2}), config::COLOR_PRIMARY));
    EXPECT_TRUE(perto(em(contrato, {contrato->width() - 12, contrato->height() / 2}), config::COLOR_CARD));
    auto* barra = w->findChild<QFrame*>(QStringLiteral("TopBar"));
    EXPECT_TRUE(perto(em(barra, {100, barra->height() / 2}), config::COLOR_CARD));  // left of the buttons
    auto* boletim = botao(*w, QStringLiteral("⬇  Gerar Boletim PDF"));
    EXPECT_TRUE(perto(em(boletim, {8, boletim->height() / 2}), config::COLOR_PRIMARY));
    // The page background.
    EXPECT_TRUE(perto(em(w->stack, {6, 6}), config::COLOR_BG));
    auto* lateral = w->findChild<QFrame*>(QStringLiteral("Sidebar"));
    EXPECT_TRUE(perto(em(lateral, {lateral->width() / 2, lateral->height() - 100}), config::COLOR_CARD));
}

// A page that logs the window's calls and forwards them to the real page it holds.
class PaginaEspia : public ui::Pagina {
public:
    // release gives up ownership of the real page, and adding it to the layout makes it a child of
    // the spy, which then deletes it. The log is held by reference, so it must outlive the window
    // that owns the spies.
    PaginaEspia(ui::Janela& j, ui::Pag i, std::vector<QString>& log)
        : Pagina(j), real(ui::criar_pagina(i, j).release()), indice(int(i)), log(log) {
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(real);
    }
    // Called when a page is brought to the front. The entry is written before forwarding, so the
    // log keeps the order in which the window made its calls.
    void refresh() override {
        log.push_back(QStringLiteral("mostrar %1").arg(indice));
        real->refresh();
    }
    // Called when the window refreshes its pages as a group; the different word in the log tells
    // the two kinds of refresh apart.
    void refresh_geral() override {
        log.push_back(QStringLiteral("geral %1").arg(indice));
        real->refresh_geral();
    }
    ui::Pagina* real;  // a child of the spy
    int indice;
    std::vector<QString>& log;
};

TEST_F(AppTest, RefreshAllOrderAndRefreshersOnShowing) {
    // Declared before the window so that it is destroyed after it, since the spies write to it.
    std::vector<QString> log;
    auto w = abrir({}, [&](ui::Pag i, ui::Janela& j) { return std::make_unique<PaginaEspia>(j, i, log); });
    std::vector<QString> esperado;
    // Opening the window already runs the general refresh, so the log is full before any click.
    // The sequence is compared, not just the set of pages; 1, 10, 11 and 13 take no part in it.
    for (int p : {0, 2, 12, 3, 4, 5, 8, 7, 6, 9, 14, 15})
        esperado.push_back(QStringLiteral("geral %1").arg(p));
    EXPECT_EQ(log, esperado);

    // The pages that reload when shown. This differs from the list above: 0 and 12 follow the
    // general refresh only, 10 and 13 reload only on showing, and 1 and 11 do neither.
    const std::set<int> recarregam = {2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15};
    for (int p = 0; p < ui::N_PAGINAS; ++p) {
        log.clear();
        w->_goto(ui::Pag(p));
        std::vector<QString> e;
        if (recarregam.count(p)) e.push_back(QStringLiteral("mostrar %1").arg(p));
        EXPECT_EQ(log, e) << "page " << p;
    }
    log.clear();
    // The dashboard has no reload on showing, so its own refresh goes through the general one, for
    // page 0 alone.
    w->_refresh_dashboard();
    EXPECT_EQ(log, std::vector<QString>{QStringLiteral("geral 0")});
}

TEST_F(AppTest, StatusLineAndHeadingFactories) {
    auto w = abrir();
    w->_update_status(QStringLiteral("Teste"));
    EXPECT_EQ(w->status_bar->text(), QStringLiteral("  Teste"));
    // The factories return objects without a parent, so the test takes ownership to free them.
    std::unique_ptr<QFrame> card(w->_card());
    EXPECT_EQ(card->objectName(), QStringLiteral("Card"));
    std::unique_ptr<QVBoxLayout> ph(w->_ph(QStringLiteral("T"), QStringLiteral("S")));
    EXPECT_EQ(ph->spacing(), 2);
    ASSERT_EQ(ph->count(), 2);
    auto* t = qobject_cast<QLabel*>(ph->itemAt(0)->widget());
    auto* s = qobject_cast<QLabel*>(ph->itemAt(1)->widget());
    ASSERT_TRUE(t && s);
    EXPECT_EQ(t->objectName(), QStringLiteral("PageTitle"));
    EXPECT_EQ(t->text(), QStringLiteral("T"));
    EXPECT_EQ(s->objectName(), QStringLiteral("PageSub"));
    EXPECT_EQ(s->text(), QStringLiteral("S"));
    // A layout does not own the widgets placed in it. Deleting it leaves the two labels alive, and
    // since they have no parent they are deleted by hand afterwards.
    ph.reset();
    delete t;
    delete s;
}

// A window that saves nothing says so in a bar across its pages, in the
// program's look, not only in its title.
TEST_F(AppTest, AReadOnlyWindowSaysSoInAVisibleBar) {
    auto w = abrir();
    w->resize(1366, 740);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    EXPECT_FALSE(w->faixa_leitura->isVisible());
    // The mode is switched on a window already on show, so the bar has to appear without the pages
    // being built again.
    w->set_somente_leitura(true);
    QApplication::processEvents();
    ASSERT_TRUE(w->faixa_leitura->isVisible());
    EXPECT_TRUE(w->faixa_leitura->text().contains(QStringLiteral("Somente leitura")));
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral(" — somente leitura")));
    EXPECT_EQ(w->faixa_leitura->objectName(), QStringLiteral("ReadOnlyBar"));
    // Across the top of the pages, whole, above the page stack.
    const QRect faixa(w->faixa_leitura->mapTo(w.get(), QPoint(0, 0)), w->faixa_leitura->size());
    EXPECT_TRUE(w->rect().contains(faixa));
    // QRect::bottom is the last row inside the rectangle: a bar at y = 60 with height 30 ends at
    // 89, and a page stack right below it starts at 90.
    EXPECT_LT(faixa.bottom(), w->stack->mapTo(w.get(), QPoint(0, 0)).y() + 1);
    EXPECT_GE(faixa.width(), w->stack->width());
    const QImage img = w->faixa_leitura->grab().toImage();
    // Sampled 4 pixels from the left edge, where the background is expected rather than the text.
    EXPECT_TRUE(perto(img.pixelColor(4, img.height() / 2), config::COLOR_WARNING));
    w->set_somente_leitura(false);
    EXPECT_FALSE(w->faixa_leitura->isVisible());
}

TEST_F(AppTest, SaveWritesTheProjectAndOneRegistryEntry) {
    models::Projeto p;
    p.contrato.referencia = QStringLiteral("0003/26");
    p.contrato.cliente = QStringLiteral("Prefeitura");
    p.furos = {furo("1")};
    auto w = abrir(p);
    w->_salvar();

    // Reads the file back from disk, so the comparison covers both writing and loading, against
    // the copy that the window never touched.
    const auto lido = models::carregar_projeto();
    ASSERT_TRUE(lido.has_value());
    EXPECT_EQ(*lido, p);
    EXPECT_EQ(w->status_bar->text(),
              QStringLiteral("  Projeto salvo em ") + config::path_text(config::PROJECT_FILE()));
    // A success is said on the status line only: no box to close.
    EXPECT_TRUE(roteiro->avisos.empty());
    auto lista = obras::listar();
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].id, w->obra_id());
    EXPECT_EQ(lista[0].n_furos, 1);
    // The list of works belongs to the contract page, so the cast to the concrete type is needed
    // to reach it. Saving must also have refreshed that list, since the test never opens the page.
    auto* combo = dynamic_cast<ui::PaginaContrato*>(w->pagina(ui::Pag::Contrato))->cb_obras;
    EXPECT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("0003/26 — Prefeitura · 1 furo(s)"));

    const std::string antes = test::read_file(config::PROJECT_FILE());
    const QString id = w->obra_id();
    // Saving again without a change must give the same bytes and the same id, and update the
    // existing registry entry instead of adding a second one.
    w->_salvar();
    EXPECT_EQ(test::read_file(config::PROJECT_FILE()), antes);
    lista = obras::listar();
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].id, id);
}

TEST_F(AppTest, FailedSaveWarnsAndNeverSaysSaved) {
    // A folder where the project file should be: the file cannot be replaced.
    fs::create_directories(config::PROJECT_FILE() / "ocupado");
    auto w = abrir();
    w->_salvar();
    ASSERT_EQ(roteiro->avisos.size(), 1u);
    EXPECT_TRUE(roteiro->avisos[0].erro);
    EXPECT_TRUE(roteiro->avisos[0].texto.startsWith(QStringLiteral("Não foi possível salvar o projeto:\n")))
        << roteiro->avisos[0].texto.toStdString();
    EXPECT_FALSE(w->status_bar->text().contains(QStringLiteral("salvo")));
    // A project that could not be written must not be registered either, or the registry would
    // list a work with no saved data behind it.
    EXPECT_TRUE(obras::listar().empty());
}

TEST_F(AppTest, BoreholeLogWithoutCurrentBoreholeWritesNothing) {
    auto w = abrir();
    botao(*w, QStringLiteral("⬇  Gerar Boletim PDF"))->click();
    ASSERT_EQ(roteiro->avisos.size(), 1u);
    EXPECT_EQ(roteiro->avisos[0].texto, QStringLiteral("Nenhuma sondagem selecionada."));
    EXPECT_TRUE(roteiro->avisos[0].erro);
    // Neither a file nor an attempt to open one may follow the warning; the empty reports folder
    // confirms the first half.
    EXPECT_TRUE(roteiro->abertos.empty());
    EXPECT_TRUE(fs::is_empty(config::REPORTS_DIR()));
}

// A document the viewer shows is confirmation enough: the status line names
// the file, and no box has to be closed after it.
TEST_F(AppTest, ReportsAreWrittenOpenedAndSaidOnTheStatusLine) {
    models::Projeto p;
    p.furos = {furo("1"), furo("2")};
    p.medicao.itens.push_back({});
    auto w = abrir(p);
    // Chooses the second borehole so that SP-002 in the status text proves the log follows the
    // current choice and not the first in the list.
    w->set_furo_atual(1);

    struct Caso {
        const char* botao;
        QString status_prefixo;
    };
    const Caso casos[] = {
        {"⬇  Gerar Boletim PDF", QStringLiteral("  Boletim SP-002 gerado — ")},
        {"⬇  Gerar Medição PDF", QStringLiteral("  Medição gerada — ")},
        {"📑 Relatório Sintético", QStringLiteral("  Relatório sintético gerado — ")},
        {"📚 Relatório completo", QStringLiteral("  Relatório completo gerado — ")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.botao);
        // Only the opened files are cleared between rounds. The notices are left to add up, so a
        // box raised by any of the four reports fails the check.
        roteiro->abertos.clear();
        botao(*w, QString::fromUtf8(c.botao))->click();
        EXPECT_TRUE(roteiro->avisos.empty());
        ASSERT_EQ(roteiro->abertos.size(), 1u);
        const fs::path arquivo = config::text_path(roteiro->abertos[0]);
        EXPECT_TRUE(fs::is_regular_file(arquivo));
        EXPECT_EQ(arquivo.parent_path(), config::REPORTS_DIR());
        // The status line ends with the bare file name, while the path handed to the viewer is the
        // full one.
        EXPECT_EQ(w->status_bar->text(), c.status_prefixo + config::path_text(arquivo.filename()));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // A progress window still among the children would mean that the report ended without
        // taking it down.
        EXPECT_TRUE(w->findChildren<QProgressDialog*>().isEmpty());
    }
}

// What the user must know of a document written all the same comes in one
// notice also when the viewer opened it, naming the file and its folder.
TEST_F(AppTest, AWarningOfAWrittenDocumentIsShownEvenWhenItOpened) {
    models::Projeto p;
    p.furos = {furo("1")};
    p.furos[0].limite_sondagem = 1.5;  // above the deepest row: the log warns of it
    // Makes sure the borehole really triggers the warning; otherwise the expected text below would
    // be built from an empty string.
    ASSERT_FALSE(calc::aviso_abaixo_do_limite(p.furos[0]).isEmpty());
    auto w = abrir(p);
    // Scripts the answer to the notice: the user asks for the folder, which is then expected among
    // the opened ones.
    roteiro->abrir_pasta = {true};
    botao(*w, QStringLiteral("⬇  Gerar Boletim PDF"))->click();
    ASSERT_EQ(roteiro->abertos.size(), 1u);
    ASSERT_EQ(roteiro->avisos.size(), 1u);
    EXPECT_EQ(roteiro->avisos[0].texto,
              QStringLiteral("Boletim SP-001 gerado.\n\n⚠ ") + calc::aviso_abaixo_do_limite(p.furos[0]));
    EXPECT_FALSE(roteiro->avisos[0].erro);
    EXPECT_EQ(roteiro->avisos[0].arquivo, roteiro->abertos[0]);
    EXPECT_EQ(roteiro->pastas_abertas, std::vector<QString>{config::path_text(config::REPORTS_DIR())});
}

TEST_F(AppTest, AReportThatCannotBeWrittenWarnsAndOpensNothing) {
    models::Projeto p;
    p.furos = {furo("1")};
    auto w = abrir(p);
    // The reports folder is a file: no PDF can land in it.
    std::error_code ec;
    // The folder has to go first, as a plain file cannot be written where a folder stands.
    fs::remove_all(config::REPORTS_DIR(), ec);
    test::write_file(config::REPORTS_DIR(), "x");

    struct Caso {
        std::function<void()> acao;
        QString prefixo;
    };
    const Caso casos[] = {
        {[&] { ui::publicar(*w, QStringLiteral("boletim")); }, QStringLiteral("Falha ao gerar o boletim:\n")},
        {[&] { ui::publicar(*w, QStringLiteral("medicao")); }, QStringLiteral("Falha ao gerar a medição:\n")},
        {[&] { ui::publicar(*w, QStringLiteral("sintetico")); },
         QStringLiteral("Falha ao gerar o relatório sintético:\n")},
        {[&] { ui::publicar(*w, QStringLiteral("relatorio")); },
         QStringLiteral("Falha ao gerar o relatório completo:\n")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.prefixo.toStdString());
        roteiro->avisos.clear();
        // Publishes by document name instead of clicking, so the four kinds run through one loop
        // with their own message.
        c.acao();
        ASSERT_EQ(roteiro->avisos.size(), 1u);
        EXPECT_TRUE(roteiro->avisos[0].erro);
        EXPECT_TRUE(roteiro->avisos[0].texto.startsWith(c.prefixo)) << roteiro->avisos[0].texto.toStdString();
        EXPECT_GT(roteiro->avisos[0].texto.size(), c.prefixo.size());  // the error itself is shown
        EXPECT_TRUE(roteiro->abertos.empty());
        // The window still shows its opening message: a failure is told in the notice and leaves
        // the status line as it was.
        EXPECT_EQ(w->status_bar->text(), QStringLiteral("  Pronto"));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    fs::remove(config::REPORTS_DIR(), ec);
}

// Notes whether the busy cursor or the progress window were still up when
// the user was told something or the file was opened.
struct InteracaoQueVeOCursor : InteracaoRoteirizada {
    // Set after construction, because the window needs this object before it exists itself. While
    // it is null, only the cursor is checked.
    QWidget* janela = nullptr;
    std::vector<bool> ocupado;
    // Adds one entry per call, in call order. The overrides run it before the base class records
    // anything, so it captures the state at the moment the user would see the box or the file.
    void conferir() {
        ocupado.push_back(QApplication::overrideCursor() != nullptr ||
                          (janela && !janela->findChildren<QProgressDialog*>().isEmpty()));
    }
    void aviso(QWidget* pai, const QString& texto, bool erro) override {
        conferir();
        InteracaoRoteirizada::aviso(pai, texto, erro);
    }
    bool tentar_abrir(const QString& caminho) override {
        conferir();
        return InteracaoRoteirizada::tentar_abrir(caminho);
    }
    void aviso_arquivo(QWidget* pai, const QString& texto, const QString& caminho) override {
        conferir();
        InteracaoRoteirizada::aviso_arquivo(pai, texto, caminho);
    }
};

TEST_F(AppTest, WithoutAProgramForPdfsTheNoticeSaysWhereTheFileIs) {
    models::Projeto p;
    p.furos = {furo("1")};
    auto w = abrir(p);
    for (const bool pasta : {false, true}) {
        SCOPED_TRACE(pasta ? "Abrir pasta" : "OK");
        roteiro->avisos.clear();
        roteiro->abertos.clear();
        roteiro->pastas_abertas.clear();
        // Scripts one failed opening, as if no program could show the file. The answers are set
        // anew in each round, along with the cleared records.
        roteiro->aberturas = {false};
        roteiro->abrir_pasta = {pasta};
        botao(*w, QStringLiteral("⬇  Gerar Boletim PDF"))->click();
        ASSERT_EQ(roteiro->abertos.size(), 1u);
        // One notice, not two boxes in a row: it names the file and offers its folder.
        ASSERT_EQ(roteiro->avisos.size(), 1u);
        EXPECT_EQ(
            roteiro->avisos[0].texto,
            QStringLiteral("Boletim SP-001 gerado.\n\nNenhum programa para abrir PDF foi encontrado neste "
                           "computador: use \"Abrir pasta\" para chegar ao arquivo."));
        EXPECT_EQ(roteiro->avisos[0].arquivo, roteiro->abertos[0]);
        EXPECT_TRUE(fs::is_regular_file(config::text_path(roteiro->abertos[0])));
        // The folder is opened only when the user asked for it; with a plain OK the list stays
        // empty.
        EXPECT_EQ(
            roteiro->pastas_abertas,
            pasta ? std::vector<QString>{config::path_text(config::REPORTS_DIR())} : std::vector<QString>{});
    }
}

TEST_F(AppTest, CompleteReportClearsTheBusyCursorBeforeOpeningOrWarning) {
    models::Projeto p;
    p.furos = {furo("1")};
    auto io = std::make_unique<InteracaoQueVeOCursor>();
    InteracaoQueVeOCursor* visto = io.get();
    // Built directly and not through abrir, which would install the plain scripted object instead
    // of the one that watches the cursor.
    MainWindow w(p, std::move(io));
    visto->janela = &w;
    ui::publicar(w, QStringLiteral("relatorio"));  // written: opened
    visto->aberturas = {false};
    ui::publicar(w, QStringLiteral("relatorio"));  // written, no viewer: announced
    std::error_code ec;
    fs::remove_all(config::REPORTS_DIR(), ec);
    test::write_file(config::REPORTS_DIR(), "x");
    ui::publicar(w, QStringLiteral("relatorio"));  // cannot be written: warned
    fs::remove(config::REPORTS_DIR(), ec);
    ASSERT_EQ(visto->abertos.size(), 2u);
    ASSERT_EQ(visto->avisos.size(), 2u);
    EXPECT_FALSE(visto->avisos[0].erro);
    EXPECT_TRUE(visto->avisos[1].erro);
    // Four entries from three reports: the first is opened (one), the second is tried and then
    // announced (two), the third fails with a warning (one). None of them may find the busy cursor
    // or the progress window still up.
    EXPECT_EQ(visto->ocupado, (std::vector<bool>{false, false, false, false}));
}

TEST_F(AppTest, CompleteReportWithADamagedMixedBoreholeFileSaysWhichAndWritesNothing) {
    models::Projeto p;
    p.furos = {furo("1")};
    // The window reads the work's mixed boreholes when it opens.
    test::write_file(mista::MISTA_FILE(), "{ não é uma lista");
    auto w = abrir(p);
    botao(*w, QStringLiteral("📚 Relatório completo"))->click();
    ASSERT_EQ(roteiro->avisos.size(), 1u);
    EXPECT_TRUE(roteiro->avisos[0].erro);
    EXPECT_TRUE(
        roteiro->avisos[0].texto.startsWith(QStringLiteral("Falha ao gerar o relatório completo:\n")));
    // The message has to name the damaged file, so that the user knows which one to repair.
    EXPECT_TRUE(roteiro->avisos[0].texto.contains(config::path_text(mista::MISTA_FILE())))
        << roteiro->avisos[0].texto.toStdString();
    EXPECT_TRUE(roteiro->abertos.empty());
    EXPECT_TRUE(fs::is_empty(config::REPORTS_DIR()));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // limpar_dados does not cover this file, so the test removes it itself; left behind, it would
    // make the complete report fail in later tests.
    fs::remove(mista::MISTA_FILE());
}

// Both reports need at least one borehole, and the message names the report that was asked for. An
// empty project is told so in a single notice, with no attempt to open anything.
TEST_F(AppTest, SyntheticReportChecksForBoreholes) {
    auto w = abrir();
    const std::pair<std::function<void()>, QString> casos[] = {
        {[&] { ui::publicar(*w, QStringLiteral("sintetico")); },
         QStringLiteral("Cadastre ao menos uma sondagem para gerar o relatório sintético.")},
        {[&] { ui::publicar(*w, QStringLiteral("relatorio")); },
         QStringLiteral("Cadastre ao menos uma sondagem para gerar o relatório completo.")},
    };
    for (const auto& [acao, texto] : casos) {
        roteiro->avisos.clear();
        acao();
        ASSERT_EQ(roteiro->avisos.size(), 1u);
        EXPECT_EQ(roteiro->avisos[0].texto, texto);
        EXPECT_TRUE(roteiro->avisos[0].erro);
        EXPECT_TRUE(roteiro->abertos.empty());
    }
}
