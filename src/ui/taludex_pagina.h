#pragma once
// A page of the window's stack: the widget the window shows, built once, in
// stack order, while the window is built. It builds its contents into itself,
// belongs to the stack that shows it and reaches the window only through
// Janela.
#include <QWidget>

#include "ui/taludex_janela.h"

namespace taludex::ui {

class Pagina : public QWidget {
    Q_OBJECT

public:
    explicit Pagina(Janela& j);
    ~Pagina() override;

    // Reloads the page when _goto shows it (pages that have such a refresher).
    virtual void refresh() {}
    // This page's share of the full refresh, run when the project changed as a whole.
    virtual void refresh_geral() {}

protected:
    Janela& janela;
};

}  // namespace taludex::ui
