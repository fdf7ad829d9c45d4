#pragma once
// What the tests of the borehole log share: the log drawn on a recording
// canvas, and samples built in one line.
#include <optional>
#include <vector>

#include "core/taludex_models.h"
#include "pdf/taludex_canvas.h"
#include "reports/taludex_boletim.h"

namespace taludex::test {

struct Registros {
    models::Contrato contrato;
    models::Empresa empresa;
    models::ResponsavelTecnico rt;
};

inline std::vector<pdf::Op> desenhar(const models::Furo& f, const Registros& r = {}) {
    pdf::Canvas c(true);
    boletim::BoletimPDF(f, r.contrato, r.empresa, r.rt).desenhar(c);
    return c.operations();
}

inline models::AmostraCampo amostra(double p, std::optional<int> g1, std::optional<int> g2,
                                    std::optional<int> g3) {
    models::AmostraCampo a;
    a.profundidade = p;
    a.g1 = g1;
    a.g2 = g2;
    a.g3 = g3;
    return a;
}

}  // namespace taludex::test
