// Entry point of the widget tests: one QApplication for the whole run.
#include <QApplication>
#include <gtest/gtest.h>

#include "support/interacao_roteirizada.h"
#include "ui/taludex_interacao.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // A question, input or file prompt the test did not script is a fault:
    // the program asked something the test did not expect.
    taludex::test::InteracaoRoteirizada::sem_roteiro = [](const QString& pedido) {
        ADD_FAILURE() << "não roteirizado: " << pedido.toStdString();
    };
    return RUN_ALL_TESTS();
}
