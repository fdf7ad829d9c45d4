#pragma once
// What the window shows while a long document is written: the busy cursor
// from the start, and a small window with a progress bar once the work has
// taken longer than a moment (a quick document never flashes one).
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QString>

#include <chrono>

class QWidget;

namespace taludex::ui {

class Progresso {
public:
    // `titulo` names the window; the bar appears at the first step reached
    // after `espera`.
    Progresso(QWidget* pai, const QString& titulo,
              std::chrono::milliseconds espera = std::chrono::milliseconds(500));
    // Restores the cursor and closes the window, however the work ended.
    ~Progresso();
    Progresso(const Progresso&) = delete;
    Progresso& operator=(const Progresso&) = delete;

    // `feitas` of `total` steps done, `etapa` the one beginning (empty at
    // the end). Repaints the window; the user's clicks and keys wait.
    void passo(int feitas, int total, const QString& etapa);

    // The window with the bar, once shown.
    QProgressDialog* janela() const { return janela_; }

private:
    QWidget* pai_;
    QString titulo_;
    std::chrono::milliseconds espera_;
    QElapsedTimer relogio_;
    QPointer<QProgressDialog> janela_;
};

}  // namespace taludex::ui
