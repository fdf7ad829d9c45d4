// taludex resumo: per borehole, its depth, counts, situation and conformity.
#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/taludex_config.h"
#include "geotech/taludex_calc.h"
#include "taludex_cli.h"

namespace taludex::cli {

namespace {

using json = nlohmann::ordered_json;

// Builds one object per borehole in project order; an empty project gives an empty array. The
// ordered JSON type prints keys in the order they are assigned below, so moving an assignment
// changes the output.
json como_json(const models::Projeto& projeto) {
    json lista = json::array();
    for (const auto& f : projeto.furos) {
        const auto r = calc::resumo_furo(f);
        const auto c = calc::indice_conformidade(f);
        json criterios = json::array();
        for (const auto& cr : c.criterios)
            criterios.push_back(json{{"label", cr.label.toStdString()}, {"ok", cr.ok}});
        json o = json::object();
        o["nome"] = r.nome.toStdString();
        o["profundidade_final"] = r.profundidade_final;
        o["n_amostras"] = r.n_amostras;
        o["n_camadas"] = r.n_camadas;
        o["impenetravel"] = r.impenetravel;
        // A missing value is written as null rather than left out, so every object carries the
        // same keys.
        o["na"] = r.na ? json(*r.na) : json(nullptr);
        o["score"] = c.score;
        o["medalha"] = c.medalha.toStdString();
        o["criterios"] = std::move(criterios);
        lista.push_back(std::move(o));
    }
    return lista;
}

// A plain table, columns padded to their widest cell.
void como_tabela(const models::Projeto& projeto, std::ostream& out) {
    std::vector<QStringList> linhas;
    linhas.push_back({QStringLiteral("Furo"), QStringLiteral("Profundidade"), QStringLiteral("Amostras"),
                      QStringLiteral("Camadas"), QStringLiteral("Situação"), QStringLiteral("Conformidade")});
    for (const auto& f : projeto.furos) {
        const auto r = calc::resumo_furo(f);
        const auto c = calc::indice_conformidade(f);
        linhas.push_back({r.nome, config::metros_br(r.profundidade_final), QString::number(r.n_amostras),
                          QString::number(r.n_camadas),
                          r.impenetravel ? QStringLiteral("Impenetrável") : QStringLiteral("Concluída"),
                          QString::number(c.score) + QStringLiteral("% ") + c.medalha});
    }
    // The header row is pushed first, so front() exists even without boreholes. Its size fixes the
    // number of columns: a data row with more cells than the header would index past the end of
    // largura.
    std::vector<qsizetype> largura(linhas.front().size(), 0);
    for (const auto& l : linhas)
        for (qsizetype i = 0; i < l.size(); ++i)
            largura[size_t(i)] = std::max(largura[size_t(i)], l[i].size());
    for (const auto& l : linhas) {
        QString texto;
        // Two blanks separate the columns: a first column whose widest cell has 5 characters is
        // padded to 7. The last cell stays unpadded, so no line ends in filler.
        for (qsizetype i = 0; i < l.size(); ++i)
            texto += (i + 1 < l.size()) ? l[i].leftJustified(largura[size_t(i)] + 2) : l[i];
        out << texto << "\n";
    }
}

}  // namespace

// Warnings go to err before either format is chosen, which keeps out parseable when JSON is asked
// for.
int resumo(const models::Projeto& projeto, bool json_saida, std::ostream& out, std::ostream& err) {
    for (const auto& f : projeto.furos)
        if (const QString aviso = calc::aviso_abaixo_do_limite(f); !aviso.isEmpty())
            err << QStringLiteral("Aviso: ") << aviso << "\n";
    // JSON is tested before the empty project, so a script then gets [] and not a sentence.
    if (json_saida) {
        out << como_json(projeto).dump(2) << "\n";
    } else if (projeto.furos.empty()) {
        out << QStringLiteral("O projeto não tem sondagens.") << "\n";
    } else {
        como_tabela(projeto, out);
    }
    // Warnings do not change the exit code.
    return SAIDA_OK;
}

}  // namespace taludex::cli
