#pragma once
// The documents the window writes for the open work, each through the window's
// one publishing operation: write, open, say so.
#include "ui/taludex_janela.h"

namespace taludex::ui {

// The borehole log of the current borehole.
void _gerar_boletim(Janela& janela);
// The synthetic report of the work.
void _gerar_sintetico(Janela& janela);
// The complete report of the work: cover, synthetic report, logs, photo
// reports and mixed-borehole logs in one document.
void _gerar_relatorio_completo(Janela& janela);
// The billing measurement.
void _gerar_medicao(Janela& janela);

}  // namespace taludex::ui
