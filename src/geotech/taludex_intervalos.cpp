/*
 * Turns a borehole's layers, sorted by depth, into intervals that meet end to end, and takes
 * family, pattern, soils and scale from calc and classificacao.
 */
#include "geotech/taludex_intervalos.h"

#include "geotech/taludex_calc.h"

namespace taludex::intervalos {

using config::safe_float;

std::vector<Intervalo> camadas(const models::Furo& furo, std::optional<double> fim) {
    const auto ordem = calc::camadas_ordenadas(furo);
    const double ultimo = fim ? *fim : calc::profundidade_final(furo);
    std::vector<Intervalo> v;
    v.reserve(ordem.size());
    for (size_t i = 0; i < ordem.size(); ++i) {
        const models::Camada& c = *ordem[i];
        Intervalo iv;
        iv.topo = safe_float(c.profundidade_topo);
        // Tops at 0, 2 and 5 with an end of 8 give 0–2, 2–5 and 5–8; two equal tops leave the
        // first with no thickness.
        iv.base = i + 1 < ordem.size() ? safe_float(ordem[i + 1]->profundidade_topo) : ultimo;
        iv.familia = calc::familia_camada(c);
        iv.padrao = calc::padrao_geologico(iv.familia);
        iv.descricao = c.classificacao;
        iv.solos = classificacao::solos_da_camada(c.classificacao, c.fracao1, c.fracao2);
        iv.argiloso = calc::is_argiloso(&c);
        iv.camada = &c;
        v.push_back(std::move(iv));
    }
    return v;
}

}  // namespace taludex::intervalos
