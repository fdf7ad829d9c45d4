// Popups open on the screen, whatever side of it their field sits on.
#include <QCalendarWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "ui/taludex_formulario.h"

namespace {

using taludex::ui::CampoData;
using taludex::ui::dentro_da_tela;

TEST(Popup, ThePlaceIsMovedInsideTheFreeArea) {
    const QRect livre(0, 0, 1366, 728);
    // The fourth field, y_acima, is the top the popup falls back to when it would cross the bottom
    // edge. It counts only if it lies inside the free area.
    struct Caso {
        const char* nome;
        QRect desejado;
        int y_acima;
        QPoint esperado;
    };
    // The expected corners follow from the 1366 x 728 area: x stops at 1366 - 300 = 1066. A popup
    // at y 650 would end at 850, so it goes to 420, or to 728 - 200 = 528 when the place above is
    // -50.
    const Caso casos[] = {
        {"fits", QRect(100, 100, 300, 200), 0, QPoint(100, 100)},
        {"past the right edge", QRect(1200, 100, 300, 200), 0, QPoint(1066, 100)},
        {"past the left edge", QRect(-40, 100, 300, 200), 0, QPoint(0, 100)},
        {"past the bottom: above its anchor", QRect(100, 650, 300, 200), 420, QPoint(100, 420)},
        {"no room above either", QRect(100, 650, 300, 200), -50, QPoint(100, 528)},
        {"larger than the screen", QRect(100, 100, 2000, 900), 0, QPoint(0, 0)},
        {"second screen", QRect(3000, 100, 300, 200), 0, QPoint(1066, 100)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(dentro_da_tela(c.desejado, c.y_acima, livre), c.esperado);
    }
}

TEST(Popup, TheDueDateCalendarOfAFieldAtTheRightEdgeOpensOnScreen) {
    const QRect livre = QGuiApplication::primaryScreen()->availableGeometry();
    CampoData campo(QStringLiteral("10/03/2026"));
    campo.resize(220, 34);
    // QRect::right() is left + width - 1, so the field sits against the right edge but still on
    // the screen.
    campo.move(livre.right() - campo.width(), livre.top() + 40);
    campo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&campo));
    QTest::mouseClick(campo.btn_calendario, Qt::LeftButton);
    // Fatal, because the lines below dereference the calendar.
    ASSERT_TRUE(campo.calendario);
    // The frame counts too, and contains() needs the whole rectangle inside.
    EXPECT_TRUE(livre.contains(campo.calendario->frameGeometry()))
        << "calendar at " << campo.calendario->x() << "," << campo.calendario->y() << " size "
        << campo.calendario->width() << "x" << campo.calendario->height() << " on " << livre.width() << "x"
        << livre.height();
    campo.calendario->close();
}

}  // namespace
