/*
 * Turns borehole records into measurement lines and those lines into priced items. Lines come from
 * the stored memory or, if it is empty, from the boreholes; the metres above the base depth are
 * then summed and charged apart from the price per borehole. The same sum feeds both the combined
 * "furo mais metro" total and the separate items, so the two ways of charging agree on quantity.
 */
#include "geotech/taludex_cobranca.h"

#include <algorithm>

#include "core/taludex_config.h"
#include "core/taludex_dinheiro.h"
#include "geotech/taludex_calc.h"

namespace taludex::cobranca {

using models::DetalheMedicao;
using models::ItemMedicao;

QString primeiros_caracteres(const QString& texto, qsizetype n) {
    if (n <= 0) return {};
    qsizetype i = 0;
    // vistos counts characters and i counts code units, stepping two over a full surrogate pair.
    // An unpaired surrogate counts as one character.
    for (qsizetype vistos = 0; i < texto.size() && vistos < n; ++vistos)
        i += (texto.at(i).isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) ? 2
                                                                                                         : 1;
    return texto.left(i);
}

std::vector<DetalheMedicao> detalhes_dos_furos(const std::vector<models::Furo>& furos) {
    std::vector<DetalheMedicao> v;
    v.reserve(furos.size());
    for (const auto& f : furos) {
        DetalheMedicao d;
        d.sondagem = f.nome();
        d.termino = f.data_termino;
        // Executed and measured both start at the borehole's final depth.
        d.executado = d.medido = calc::profundidade_final(f);
        d.coordenadas = f.coordenadas;
        d.observacao = primeiros_caracteres(f.observacao, 80);
        v.push_back(d);
    }
    return v;
}

std::vector<DetalheMedicao> linhas_da_regra(const std::vector<DetalheMedicao>& detalhes,
                                            const std::vector<models::Furo>& furos) {
    // The choice is all or nothing: a single stored line is enough to keep the boreholes from
    // being read.
    return detalhes.empty() ? detalhes_dos_furos(furos) : detalhes;
}

double metros_adicionais(const std::vector<DetalheMedicao>& detalhes, double base) {
    double adicional = 0;
    // The floor at zero applies line by line, so a shallow borehole does not offset a deep one.
    // With base 15, depths of 12 and 18.5 give 0 + 3.5 = 3.5 m.
    for (const auto& d : detalhes) adicional += std::max(0.0, config::safe_float(d.medido) - base);
    return adicional;
}

FuroMaisMetro furo_mais_metro(double valor_por_furo, double prof_base, double valor_adicional_metro,
                              const std::vector<DetalheMedicao>& detalhes) {
    FuroMaisMetro r;
    r.furos = int(detalhes.size());
    r.metros = metros_adicionais(detalhes, prof_base);
    const auto por_furo = dinheiro::centavos_do_produto(r.furos, valor_por_furo);
    const auto acima = dinheiro::centavos_do_produto(r.metros, valor_adicional_metro);
    // total stays unset unless both parts exist and fit, while furos and metros are still filled
    // in.
    if (por_furo && acima && dinheiro::cabe(*por_furo) && dinheiro::cabe(*acima))
        r.total = *por_furo + *acima;
    return r;
}

std::vector<ItemMedicao> itens_da_regra(const RegraMedicao& r, const std::vector<DetalheMedicao>& detalhes) {
    const double n = double(detalhes.size());
    const double base = r.prof_base;
    const double adicional = metros_adicionais(detalhes, base);

    std::vector<ItemMedicao> itens;
    // Appends one item; the order of the calls below is the order of the result.
    auto novo = [&](QString descricao, double medido, const char* unidade, double valor, const char* tipo) {
        ItemMedicao it;
        it.descricao = std::move(descricao);
        it.medido = medido;
        it.unidade = QString::fromUtf8(unidade);
        it.valor_unitario = valor;
        it.tipo_cobranca = QString::fromUtf8(tipo);
        itens.push_back(it);
    };
    // The quantity is the number of lines, including those that stop short of the base depth.
    if (r.valor_furo > 0 && n > 0)
        novo(QStringLiteral("Sondagem por furo até ") + config::num_br(base) + QStringLiteral(" m"), n,
             "furo", r.valor_furo, "furo");
    // Zero extra metres gives no item, even when a price per metre is set.
    if (r.valor_add > 0 && adicional > 0)
        novo(QStringLiteral("Metragem adicional acima de ") + config::num_br(base) + QStringLiteral(" m"),
             adicional, "m", r.valor_add, "metro");
    if (r.taxa_agua > 0) novo(QStringLiteral("Taxa de água"), 1, "vb", r.taxa_agua, "taxa_fixa");
    if (r.avanco_cone_qtd > 0 && r.avanco_cone_vu > 0)
        novo(QStringLiteral("Avanço por cone"), r.avanco_cone_qtd, "un", r.avanco_cone_vu, "metro");
    if (r.mob > 0) novo(QStringLiteral("Mobilização e desmobilização"), 1, "equipe", r.mob, "taxa_fixa");
    return itens;
}

}  // namespace taludex::cobranca
