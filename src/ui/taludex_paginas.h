#pragma once
// The pages of the window, by name: one table says, for each page, its place in
// the stack and the side menu, what builds it, whether it reloads when shown and
// its share of the full refresh. The window, the tests' stand-in window and the
// menu all read it.
#include <QString>

#include <memory>
#include <vector>

#include "ui/taludex_pagina.h"

namespace taludex::ui {

struct DescricaoPagina {
    Pag id;
    QString grupo;  // the side-menu group the entry sits in
    QString menu;   // the side-menu entry
    std::unique_ptr<Pagina> (*criar)(Janela&);
    bool recarrega_ao_mostrar;
    // Position in the full refresh (0 first); -1 when the page is not part of
    // it and stays current by reloading when shown or by its own actions.
    int ordem_refresh;
};

// Every page, in stack order (which is also the side menu's order). A table
// out of the order of Pag stops the program at its first use.
const std::vector<DescricaoPagina>& tabela_paginas();
// Whether row i of `tabela` is page i, for every page of Pag.
bool na_ordem_de_pag(const std::vector<DescricaoPagina>& tabela);
const DescricaoPagina& descricao(Pag p);

// The pages that take part in the full refresh, in its order.
std::vector<Pag> ordem_refresh_geral();

// The page `p`, as the window builds it.
std::unique_ptr<Pagina> criar_pagina(Pag p, Janela& janela);

}  // namespace taludex::ui
