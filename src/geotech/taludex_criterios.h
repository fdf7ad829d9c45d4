#pragma once
// The stop-criteria checklist of a borehole: the types a user picks from, the
// automatic analysis that rebuilds the checklist from the field records, and
// the conformity line shown above the checklist. Pure functions of the records.
#include <QString>
#include <QStringList>

#include <vector>

#include "core/taludex_models.h"

namespace taludex::criterios {

using models::CriterioParada;
using models::Furo;

// The types offered when a criterion is typed by hand, in the order shown.
extern const QStringList TIPOS_CRITERIO;

// The three types the automatic analysis writes (not in TIPOS_CRITERIO).
inline const QString TIPO_PARALISACAO = QStringLiteral("Critério de paralisação NBR");
inline const QString TIPO_NIVEL_DAGUA = QStringLiteral("Nível d'água");
inline const QString TIPO_COORDENADAS = QStringLiteral("Coordenadas/localização");

// The checklist the automatic analysis gives for a borehole: always the same
// three criteria, in this order — stop criterion (final depth), water level,
// coordinates — each judged from the borehole's own records.
std::vector<CriterioParada> analise_automatica(const Furo& furo);

// "Conformidade atual: <medal> <score>% · Profundidade final: <m> · <refusal note>".
QString resumo_conformidade(const Furo& furo);

}  // namespace taludex::criterios
