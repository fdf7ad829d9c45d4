#pragma once
// Which class builds each page of the stack.
#include <memory>

#include "taludex_janela.h"

namespace taludex::ui {

inline constexpr int N_PAGINAS = 14;

// The page of stack index `indice` (0..13). Pages whose module has not landed
// yet are shown with their heading only, so navigation is complete.
std::unique_ptr<Pagina> criar_pagina(int indice, Janela& janela);

}  // namespace taludex::ui
