#pragma once
// Composition of a soil layer's description from seven choices, with the
// option lists of each choice and the N-SPT to resistance tables. These lists
// are the classification's own (lower case, consistency up to "dura(o)" from
// 31 blows) and are kept apart from the designation tables of config.
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace taludex::classificacao {

// Option lists, in drop-down order; "" first means nothing chosen.
extern const QStringList FRACOES_1;
// 2nd fractions per 1st fraction (a row may be empty, as for "Turfa").
extern const std::vector<std::pair<QString, QStringList>> FRACOES_2;
// 1st complements per 1st fraction; a fraction without a row takes "default".
extern const std::vector<std::pair<QString, QStringList>> COMPLEMENTOS_1;
extern const QStringList COMPLEMENTOS_2;
extern const QStringList CONSISTENCIA;
extern const QStringList COMPACIDADE;
extern const QStringList CORES;
extern const QStringList GENESES;

extern const QStringList ARGILOSO_KEYWORDS;

struct FaixaNspt {
    int de;
    int ate;  // inclusive
    QString label;
};
extern const std::vector<FaixaNspt> NSPT_CONSISTENCIA;  // clayey soils
extern const std::vector<FaixaNspt> NSPT_COMPACIDADE;   // every other soil

// The entries of the 2nd-fraction and 1st-complement drop-downs for a 1st
// fraction: the row's options, or a single empty entry when there are none.
QStringList opcoes_fracao2(const QString& fracao1);
QStringList opcoes_complemento1(const QString& fracao1);

// "consistencia" or "compacidade".
QString tipo_resistencia(const QString& fracao1, const QString& fracao2 = {});
const QStringList& opcoes_resistencia(const QString& fracao1, const QString& fracao2 = {});
// A label of the matching table, or "" (absent, negative, out of range or
// between two rows).
QString resistencia_por_nspt(std::optional<double> n, const QString& fracao1 = {},
                             const QString& fracao2 = {});

// --- the soil that leads -------------------------------------------------
// The soils a description names, as family keys ("areia", "silte", "argila",
// "pedregulho", "rocha", "aterro", "organico"); empty when it names none.
// The principal soil is the first soil noun of the text; adjectives
// ("argilosa", "arenoso") and complements ("com pedregulhos", "lentes de
// areia", "fragmentos de rocha") never take its place. The secondary soil is
// the next soil word in the principal's own clause ("Areia fina argilosa" ->
// areia, argila). Genesis words ("residual", "saprolito", "alterada")
// describe a soil and name none.
struct Solos {
    QString principal;
    QString secundario;
    bool operator==(const Solos&) const = default;
};
Solos solos_da_descricao(const QString& descricao);
// A layer's soils: from its description, or from its stored fractions when
// the description is empty.
Solos solos_da_camada(const QString& descricao, const QString& fracao1 = {}, const QString& fracao2 = {});
// Whether the soils read on the consistency scale: a clay does, a sand, a
// gravel or a rock does not, a silt (or a fill, or an organic soil) follows
// its secondary soil. Nothing when the soils do not decide (no principal
// soil, or one without a secondary soil word), so the caller keeps its own rule.
std::optional<bool> consistencia_pelos_solos(const Solos& s);

// The seven choices by name, so callers can write {.fracao1 = ..., .cor = ...}.
struct Escolhas {
    QString fracao1{};
    QString fracao2{};
    QString comp1{};
    QString comp2{};
    QString resistencia{};
    QString cor{};
    QString genese{};
};
QString gerar_descricao(const Escolhas& e);
QString gerar_descricao(const QString& fracao1 = {}, const QString& fracao2 = {}, const QString& comp1 = {},
                        const QString& comp2 = {}, const QString& resistencia = {}, const QString& cor = {},
                        const QString& genese = {});

}  // namespace taludex::classificacao
