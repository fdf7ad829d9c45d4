#pragma once
// A page that is itself the widget the window stacks: it builds its contents
// into itself when it is made, and hands itself to the window.
#include <QWidget>

#include "ui/taludex_janela.h"

namespace taludex::ui {

class PaginaWidget : public QWidget, public Pagina {
    Q_OBJECT

public:
    explicit PaginaWidget(Janela& j);
    ~PaginaWidget() override;

    QWidget* create_page() final { return this; }
};

}  // namespace taludex::ui
