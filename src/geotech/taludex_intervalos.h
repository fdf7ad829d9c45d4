#pragma once
// A borehole's soil layers as depth intervals: where each begins and ends,
// its geological family and hatch pattern, its description and the soil it
// leads with. What the log, the mixed log, the synthetic report and the
// cross-section draw from; a pure function of the records.
#include <QString>

#include <optional>
#include <vector>

#include "core/taludex_config.h"
#include "core/taludex_models.h"
#include "geotech/taludex_classificacao.h"

namespace taludex::intervalos {

struct Intervalo {
    double topo = 0.0;  // m
    // The next layer's top, or the end given for the last one. A layer whose
    // top lies below that end keeps its top: then base < topo (espessura 0).
    double base = 0.0;
    QString familia;  // calc::familia_camada
    config::PadraoGeologico padrao;
    QString descricao;  // the classification text, as typed
    // The soils the layer leads with, as the classification reads them (the
    // forced family aside), and whether it reads on the consistency (clay)
    // scale (calc::is_argiloso).
    classificacao::Solos solos;
    bool argiloso = false;
    const models::Camada* camada = nullptr;  // the record, in the borehole's list

    double espessura() const { return base > topo ? base - topo : 0.0; }
};

// The layers from the top down (equal tops keep their list order); the last
// one ends at `fim`, by default the borehole's final depth. Tops read as
// safe_float reads them. The intervals point into furo.camadas.
std::vector<Intervalo> camadas(const models::Furo& furo, std::optional<double> fim = std::nullopt);

}  // namespace taludex::intervalos
