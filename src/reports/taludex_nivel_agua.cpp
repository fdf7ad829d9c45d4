/*
 * Turns a borehole's three optional water levels into labelled readings, one saturation depth or
 * one joined line; na_ausente is tested first, so it outranks stored depths.
 */
#include "reports/taludex_nivel_agua.h"

#include <QStringList>

#include "core/taludex_config.h"

namespace taludex::nivel_agua {

QString Leitura::rotulo() const {
    return nome + ' ' + config::metros_br(profundidade);
}

std::vector<Leitura> leituras(const models::Furo& f) {
    if (f.na_ausente) return {};
    std::vector<Leitura> r;
    const std::pair<const char*, const std::optional<double>*> niveis[] = {
        {"N.A. inicial", &f.na_inicial},
        {"N.A. estabilizado", &f.na_estabilizado},
        {"N.A. final", &f.na_final}};
    // A level left unset is skipped, so the result holds zero to three readings.
    for (const auto& [nome, valor] : niveis)
        if (*valor) r.push_back({QString::fromUtf8(nome), config::safe_float(**valor)});
    return r;
}

std::optional<double> nivel_saturado(const models::Furo& f) {
    if (f.na_ausente) return std::nullopt;
    // Order of preference, not of reading: initial 2.60 and final 3.10 without a stabilised level
    // give 3.10.
    for (const std::optional<double>* v : {&f.na_estabilizado, &f.na_final, &f.na_inicial})
        if (*v) return config::safe_float(**v);
    return std::nullopt;
}

QString resumo(const models::Furo& f, const QString& separador) {
    if (f.na_ausente) return NAO_ENCONTRADO;
    QStringList partes;
    for (const Leitura& l : leituras(f)) partes << l.rotulo();
    return partes.join(separador);
}

}  // namespace taludex::nivel_agua
