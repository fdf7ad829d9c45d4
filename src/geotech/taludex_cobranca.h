#pragma once
// The billing rules of a measurement: the calculation-memory lines copied from
// the boreholes, and the priced items a pricing rule makes from them. Pure
// functions of the records; the billing page and the command line use them.
#include <QString>

#include <optional>
#include <vector>

#include "core/taludex_models.h"

namespace taludex::cobranca {

// The values of the pricing rule (R$, metres and quantities).
struct RegraMedicao {
    double valor_furo = 0;
    double prof_base = 0;
    double valor_add = 0;
    double taxa_agua = 0;
    double avanco_cone_qtd = 0;
    double avanco_cone_vu = 0;
    double mob = 0;
};

// The first `n` characters of `texto`, an emoji (a surrogate pair) counted as
// one and never split.
QString primeiros_caracteres(const QString& texto, qsizetype n);

// One calculation-memory line per borehole, in project order, copied from
// the boreholes (remark cut to 80 characters).
std::vector<models::DetalheMedicao> detalhes_dos_furos(const std::vector<models::Furo>& furos);

// The lines the pricing rule reads: the calculation memory, or one line per
// borehole when the memory is empty.
std::vector<models::DetalheMedicao> linhas_da_regra(const std::vector<models::DetalheMedicao>& detalhes,
                                                    const std::vector<models::Furo>& furos);

// The metres measured above the base depth, over all lines (non-numbers
// count as 0).
double metros_adicionais(const std::vector<models::DetalheMedicao>& detalhes, double base);

// An item charged "furo_mais_metro": a price per borehole up to the base
// depth plus a price per metre above it, worked as the pricing rule works its
// two items (each part rounded to the centavo, then added).
struct FuroMaisMetro {
    int furos = 0;
    double metros = 0;                        // above the base
    std::optional<dinheiro::Centavos> total;  // nothing beyond what centavos hold
};
FuroMaisMetro furo_mais_metro(double valor_por_furo, double prof_base, double valor_adicional_metro,
                              const std::vector<models::DetalheMedicao>& detalhes);

// The items the pricing rule makes from the memory lines: per borehole up to
// the base depth, metres above it, water, cone advance and mobilisation, each
// only when its values are set.
std::vector<models::ItemMedicao> itens_da_regra(const RegraMedicao& regra,
                                                const std::vector<models::DetalheMedicao>& detalhes);

}  // namespace taludex::cobranca
