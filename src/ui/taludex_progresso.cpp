/*
 * Shows the wait cursor for as long as the object lives, and a progress window once a step arrives
 * after the waiting time. The work has to call passo itself, as no timer opens the window or moves
 * the bar.
 */
#include "ui/taludex_progresso.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>

#include <algorithm>

namespace taludex::ui {

Progresso::Progresso(QWidget* pai, const QString& titulo, std::chrono::milliseconds espera)
    : pai_(pai), titulo_(titulo), espera_(espera) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    relogio_.start();
}

Progresso::~Progresso() {
    // The pointer is a QPointer, so it is already null if the parent destroyed the window first,
    // and deleting null does nothing.
    delete janela_.data();
    QApplication::restoreOverrideCursor();
}

void Progresso::passo(int feitas, int total, const QString& etapa) {
    if (!janela_) {
        if (relogio_.elapsed() < espera_.count()) return;
        janela_ = new QProgressDialog(pai_);
        janela_->setObjectName(QStringLiteral("Progresso"));
        janela_->setWindowTitle(titulo_);
        janela_->setWindowModality(Qt::WindowModal);
        janela_->setCancelButton(nullptr);  // a half-drawn document is worth nothing: it runs to the end
        janela_->setAutoReset(false);
        janela_->setAutoClose(false);
        janela_->setMinimumDuration(0);
        janela_->setMinimumWidth(420);
    }
    // A range of 0 to 0 would turn the bar into a busy indicator, so the maximum is at least 1.
    janela_->setRange(0, std::max(total, 1));
    janela_->setValue(std::clamp(feitas, 0, std::max(total, 1)));
    janela_->setLabelText(etapa.isEmpty() ? titulo_
                                          : titulo_ + QStringLiteral("\n") + etapa + QStringLiteral("…"));
    if (!janela_->isVisible()) janela_->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace taludex::ui
