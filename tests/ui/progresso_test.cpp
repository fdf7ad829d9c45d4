// The busy cursor and progress bar shown while a long document is written.
#include "ui/taludex_progresso.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

namespace {

using namespace std::chrono_literals;
using taludex::ui::Progresso;

// Qt returns a null pointer when no override cursor is set, so that is tested before the shape is
// read.
bool cursor_ocupado() {
    return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

TEST(Progresso, AQuickWorkShowsOnlyTheBusyCursor) {
    QWidget janela;
    janela.show();
    {
        // With a delay of one hour none of the six steps below can fall due, so the dialog stays
        // unmade however slow the machine is.
        Progresso p(&janela, QStringLiteral("Gerando o relatório completo"), 1h);
        EXPECT_TRUE(cursor_ocupado());
        for (int i = 0; i <= 5; ++i) p.passo(i, 5, QStringLiteral("Boletim de SP-00%1").arg(i));
        EXPECT_EQ(p.janela(), nullptr);
        EXPECT_TRUE(janela.findChildren<QProgressDialog*>().isEmpty());
    }
    // The block above ends the life of `p`, whose destructor has to take its cursor off; null
    // means no override is left on the application's stack.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(Progresso, ALongWorkShowsTheBarWithEachStepThenCloses) {
    QWidget janela;
    janela.show();
    {
        // A zero delay makes the bar due at the first step, so the test needs no waiting.
        Progresso p(&janela, QStringLiteral("Gerando o relatório completo"), 0ms);
        p.passo(2, 8, QStringLiteral("Boletim de SP-001 — γ 🙂"));
        ASSERT_NE(p.janela(), nullptr);
        QProgressDialog* d = p.janela();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->parentWidget(), &janela);
        EXPECT_EQ(d->windowModality(), Qt::WindowModal);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Gerando o relatório completo"));
        EXPECT_EQ(d->labelText(),
                  QStringLiteral("Gerando o relatório completo\nBoletim de SP-001 — γ 🙂…"));
        EXPECT_EQ(d->maximum(), 8);
        EXPECT_EQ(d->value(), 2);
        EXPECT_TRUE(d->findChildren<QPushButton*>().isEmpty());  // nothing to cancel half-way
        EXPECT_TRUE(cursor_ocupado());

        p.passo(7, 8, QStringLiteral("Gravando o arquivo"));
        EXPECT_EQ(p.janela(), d);  // the same window goes on
        EXPECT_EQ(d->value(), 7);
        // At 8 of 8 a QProgressDialog would by default reset and hide itself; an empty step text
        // leaves the title alone, without the line break and the ellipsis.
        p.passo(8, 8, QString());
        EXPECT_EQ(d->value(), 8);
        EXPECT_TRUE(d->isVisible());  // stays up until the work is over
        EXPECT_EQ(d->labelText(), QStringLiteral("Gerando o relatório completo"));
    }
    // A hidden dialog would still be found as a child, so this holds only if it is deleted by the
    // time the destructor returns.
    EXPECT_TRUE(janela.findChildren<QProgressDialog*>().isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(Progresso, AFailureRestoresTheCursorAndClosesTheBar) {
    QWidget janela;
    janela.show();
    try {
        Progresso p(&janela, QStringLiteral("Gerando"), 0ms);
        p.passo(0, 3, QStringLiteral("Capa"));
        ASSERT_NE(p.janela(), nullptr);
        // Unwinding destroys `p` before the handler is entered, so the checks after it see what
        // the destructor left.
        throw std::runtime_error("falhou");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(janela.findChildren<QProgressDialog*>().isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(Progresso, OddCountsStayWithinTheBar) {
    QWidget janela;
    Progresso p(&janela, QStringLiteral("Gerando"), 0ms);
    struct Caso {
        int feitas, total, min, max, valor;
    };
    // One bar takes all three in turn: a total of 0 gives the range 0 to 1, since 0 to 0 is Qt's
    // busy indicator; 5 of 3 is held at 3, and -2 of 4 at 0.
    for (const Caso& c : {Caso{0, 0, 0, 1, 0}, Caso{5, 3, 0, 3, 3}, Caso{-2, 4, 0, 4, 0}}) {
        p.passo(c.feitas, c.total, QString());
        EXPECT_EQ(p.janela()->minimum(), c.min);
        EXPECT_EQ(p.janela()->maximum(), c.max);
        EXPECT_EQ(p.janela()->value(), c.valor);
    }
}

}  // namespace
