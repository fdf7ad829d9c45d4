#pragma once
// Checks of what a data-entry page shows before anything is done on it: its
// buttons left to right with their style and tooltip, and its fixed texts
// with their style.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

namespace taludex::test {

struct BotaoEsperado {
    QString texto;
    QString estilo;  // object name
    QString dica;    // tooltip
};

struct RotuloEsperado {
    QString texto;
    QString estilo;  // object name, empty for a plain label
};

inline QPushButton* achar_botao(QWidget* raiz, const QString& texto) {
    for (auto* b : raiz->findChildren<QPushButton*>())
        if (b->text() == texto) return b;
    return nullptr;
}

// The buttons exist, are styled as given and stand in this order on one row.
inline void conferir_botoes(QWidget* raiz, const std::vector<BotaoEsperado>& esperados) {
    QApplication::processEvents();
    QRect anterior;
    for (const auto& e : esperados) {
        SCOPED_TRACE(e.texto.toStdString());
        QPushButton* b = achar_botao(raiz, e.texto);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->objectName(), e.estilo);
        EXPECT_EQ(b->toolTip(), e.dica);
        const QRect r(b->mapTo(raiz, QPoint(0, 0)), b->size());
        if (!anterior.isNull()) {
            EXPECT_GE(r.left(), anterior.right());  // to the right of the one before
            // on the same row: buttons of different heights are centred on it
            EXPECT_TRUE(r.center().y() >= anterior.top() && r.center().y() <= anterior.bottom());
        }
        anterior = r;
    }
}

inline void conferir_rotulos(QWidget* raiz, const std::vector<RotuloEsperado>& esperados) {
    for (const auto& e : esperados) {
        SCOPED_TRACE(e.texto.toStdString());
        QLabel* achado = nullptr;
        for (auto* l : raiz->findChildren<QLabel*>())
            if (l->text() == e.texto) achado = l;
        ASSERT_NE(achado, nullptr);
        EXPECT_EQ(achado->objectName(), e.estilo);
    }
}

}  // namespace taludex::test
