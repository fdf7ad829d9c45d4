#pragma once
// The water levels of a borehole as engineers read them: one labelled
// reading per level the borehole stores, the level under which the ground is
// saturated, and what to say when the borehole found no water. The borehole
// log and the mixed log say it the same way.
#include <QString>

#include <optional>
#include <vector>

#include "core/taludex_models.h"

namespace taludex::nivel_agua {

inline const QString NAO_ENCONTRADO = QStringLiteral("N.A. não encontrado");

struct Leitura {
    QString nome;            // "N.A. inicial", "N.A. estabilizado", "N.A. final"
    double profundidade;     // m
    QString rotulo() const;  // "N.A. inicial 2,60 m"
};

// The readings the borehole stores, in the order they were taken (initial,
// stabilised, final); none when the borehole found no water.
std::vector<Leitura> leituras(const models::Furo& f);

// The level under which the ground is saturated: the stabilised one, else
// the last one read (the final, then the initial); none without readings.
std::optional<double> nivel_saturado(const models::Furo& f);

// The readings in one line ("N.A. inicial 2,60 m · N.A. final 3,10 m"),
// NAO_ENCONTRADO when the borehole says so, empty without readings.
QString resumo(const models::Furo& f, const QString& separador = QStringLiteral("  ·  "));

}  // namespace taludex::nivel_agua
