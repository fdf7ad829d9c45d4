/*
 * Judges a borehole against three fixed criteria and sums up its conformity in one line of text.
 * Both functions ask the calculation module for the final depth and the refusal test, so the
 * checklist and the line agree on them. Nothing is stored: a changed borehole needs a new call.
 */
#include "geotech/taludex_criterios.h"

#include "core/taludex_config.h"
#include "geotech/taludex_calc.h"

namespace taludex::criterios {

// The position in this list is the order the user sees, so a new type goes where it should appear.
const QStringList TIPOS_CRITERIO = {
    QStringLiteral("Impenetrável ao amostrador"),       QStringLiteral("Impenetrável à lavagem"),
    QStringLiteral("Profundidade contratada atingida"), QStringLiteral("Critério do responsável técnico"),
    QStringLiteral("Recusa por avanço parcial"),        QStringLiteral("Outro"),
};

std::vector<CriterioParada> analise_automatica(const Furo& furo) {
    const double final_m = calc::profundidade_final(furo);

    CriterioParada paralisacao;
    paralisacao.tipo = TIPO_PARALISACAO;
    // The depth is kept as formatted text, not as a number.
    paralisacao.profundidade_m = config::metros_br(final_m);
    paralisacao.referencia_normativa = QStringLiteral("NBR 6484");
    // Any depth above zero is enough, so the refusal test decides only for a borehole whose final
    // depth is zero.
    paralisacao.atendido = calc::detectar_impenetravel(furo) || final_m > 0.0;
    paralisacao.descricao = QStringLiteral(
        "Análise automática baseada nas amostras, limite de sondagem e indicação de recusa/impenetrável.");
    paralisacao.justificativa = QStringLiteral("Conferir com o responsável técnico antes da emissão final.");

    CriterioParada agua;
    agua.tipo = TIPO_NIVEL_DAGUA;
    agua.referencia_normativa = QStringLiteral("NBR 6484");
    // The initial level is an optional value, so a reading of 0 m counts as informed; only a
    // missing reading without the absence mark fails.
    agua.atendido = furo.na_ausente || furo.na_inicial.has_value();
    agua.descricao = QStringLiteral("Verifica se o nível d'água foi informado ou marcado como ausente.");

    // Any text at all counts as recorded here, blanks included: the checklist
    // asks whether the field was filled in, the conformity index whether it says something.
    CriterioParada coordenadas;
    coordenadas.tipo = TIPO_COORDENADAS;
    coordenadas.referencia_normativa = QStringLiteral("NBR 6484 / cadastro técnico");
    coordenadas.atendido = !furo.coordenadas.isEmpty();
    coordenadas.descricao =
        QStringLiteral("Verifica se as coordenadas ou localização do furo foram registradas.");

    return {paralisacao, agua, coordenadas};
}

QString resumo_conformidade(const Furo& furo) {
    const calc::Conformidade c = calc::indice_conformidade(furo);
    // This is the same refusal test as in the first criterion, but here depth plays no part: a
    // deep hole without refusal meets the criterion and still reads as having no explicit refusal.
    const QString recusa = calc::detectar_impenetravel(furo)
                               ? QStringLiteral("Há indicação de impenetrável/recusa.")
                               : QStringLiteral("Sem recusa explícita detectada.");
    return QStringLiteral("Conformidade atual: ") + c.medalha + u' ' + QString::number(c.score) +
           QStringLiteral("% · Profundidade final: ") + config::metros_br(calc::profundidade_final(furo)) +
           QStringLiteral(" · ") + recusa;
}

}  // namespace taludex::criterios
