// The window fits the laptop screen it opens on and keeps its place.
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

#include "support/interacao_roteirizada.h"
#include "support/test_support.h"
#include "ui/taludex_app.h"
#include "ui/taludex_geometria.h"
#include "ui/taludex_paginas.h"

namespace taludex {
namespace {

namespace fs = std::filesystem;

// Checks the placement of the main window at three levels. First the fitting rule is run on plain
// rectangles, with no window involved. Then a real window is placed, resized, saved to a JSON file
// in a temporary folder and closed, and a second window is placed from that file. Last, each page
// is opened in turn and its main buttons are measured against the area the page occupies.
TEST(Geometria, ThePreferredSizeIsCentredWhereItFitsAndMaximisedWhereItDoesNot) {
    struct Caso {
        const char* nome;
        QRect livre;
        std::optional<QRect> esperado;
    };
    // Centring halves the spare room on each axis and adds the screen's own origin: full HD gives
    // (1920 - 1280) / 2 = 320 and (1040 - 820) / 2 = 110, the second screen 1920 + (1600 - 1280) /
    // 2 = 2080. One short side is enough for no rectangle, as with 800 against 820.
    const Caso casos[] = {
        {"1366 x 768 less a task bar", QRect(0, 0, 1366, 728), std::nullopt},
        {"full HD", QRect(0, 0, 1920, 1040), QRect(320, 110, 1280, 820)},
        {"second screen on the right", QRect(1920, 0, 1600, 900), QRect(2080, 40, 1280, 820)},
        {"exactly the size", QRect(0, 0, 1280, 820), QRect(0, 0, 1280, 820)},
        {"wide but short", QRect(0, 0, 2560, 800), std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ui::encaixar(ui::TAMANHO_PREFERIDO, c.livre), c.esperado);
    }
}

TEST(Geometria, TheWindowOpensInsideTheScreenAndComesBackWhereItWas) {
    test::TempDir t;
    const fs::path arquivo = t / "janela.json";
    const QRect livre = QGuiApplication::primaryScreen()->availableGeometry();
    QSize tamanho;
    {
        ui::MainWindow w({}, std::make_unique<test::InteracaoRoteirizada>());
        ui::posicionar(w, arquivo);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // Which branch runs depends on the screen of the machine running the test.
        if (ui::encaixar(ui::TAMANHO_PREFERIDO, livre))
            EXPECT_TRUE(livre.contains(w.frameGeometry()) || livre.contains(w.geometry()));
        else
            EXPECT_TRUE(w.isMaximized());
        w.showNormal();
        // Kept a little above the minimum, since Qt would enlarge anything smaller and the saved
        // size would not be the one asked for.
        tamanho = QSize(w.minimumSizeHint().width() + 30, w.minimumHeight() + 10);
        w.setGeometry(QRect(livre.topLeft() + QPoint(10, 20), tamanho));
        QCoreApplication::processEvents();
        ASSERT_EQ(w.geometry().size(), tamanho);
        ui::guardar_geometria(w, arquivo);
    }
    ASSERT_TRUE(ui::ler_geometria(arquivo).has_value());
    ui::MainWindow de_novo({}, std::make_unique<test::InteracaoRoteirizada>());
    ui::posicionar(de_novo, arquivo);
    EXPECT_EQ(de_novo.geometry().size(), tamanho);

    // A file that is not ours is ignored.
    test::write_file(arquivo, "{\"geometria\": 7}");
    // Valid JSON with a value of the wrong type; the next case does not parse at all.
    EXPECT_FALSE(ui::ler_geometria(arquivo).has_value());
    test::write_file(arquivo, "não é json");
    EXPECT_FALSE(ui::ler_geometria(arquivo).has_value());
}

// Every page's buttons are on screen without scrolling in a window that fills
// a 1366 x 768 screen less its task bar and title.
TEST(Geometria, EveryPagesButtonsAreVisibleAt1366x768) {
    ui::MainWindow w({}, std::make_unique<test::InteracaoRoteirizada>());
    w.resize(1366, 700);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    for (const ui::DescricaoPagina& d : ui::tabela_paginas()) {
        SCOPED_TRACE(d.menu.toStdString());
        w._goto(d.id);
        QCoreApplication::processEvents();
        QWidget* pagina = w.stack->currentWidget();
        // Page and buttons are both mapped to window coordinates, so the rectangles can be
        // compared.
        const QRect visivel(pagina->mapTo(&w, QPoint(0, 0)), pagina->size());
        for (QPushButton* b : pagina->findChildren<QPushButton*>()) {
            // A page's main actions; the small buttons of a long form may scroll.
            const bool principal = b->objectName() == "Primary" || b->objectName() == "Ghost";
            // A button merely scrolled out of view still counts as visible to Qt, so it is
            // measured and fails below.
            if (!principal || !b->isVisible()) continue;  // on a tab not shown
            const QRect r(b->mapTo(&w, QPoint(0, 0)), b->size());
            EXPECT_TRUE(visivel.contains(r))
                << b->text().toStdString() << " at y " << r.top() << ".." << r.bottom() << ", page shows "
                << visivel.top() << ".." << visivel.bottom();
        }
    }
}

}  // namespace
}  // namespace taludex
