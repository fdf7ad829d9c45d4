#include "ui/taludex_pagina.h"

namespace taludex::ui {

Pagina::Pagina(Janela& j) : janela(j) {
    // Painted by the style sheet as a plain widget is.
    setAttribute(Qt::WA_StyledBackground, true);
}

Pagina::~Pagina() {
    // The page's own members are gone by now and its children are taken down
    // next: nothing they say on the way may reach the page.
    const auto filhos = findChildren<QObject*>();
    for (QObject* f : filhos) QObject::disconnect(f, nullptr, this, nullptr);
}

}  // namespace taludex::ui
