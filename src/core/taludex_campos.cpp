/*
 * Turns single JSON values into the texts, numbers and flags of a record. The field reader calls
 * Regras for a member that is present; the methods with a padrao return it when nothing can be
 * read, and inteiro returns nothing instead. The two nao_ methods throw, which abandons the whole
 * record.
 */
#include "taludex_campos.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "taludex_config.h"
#include "taludex_models.h"

namespace taludex::campos_json {

QString Regras::texto(const json& v, const QString& padrao) const {
    if (v.is_string()) return QString::fromStdString(v.get<std::string>());
    if (v.is_number() || v.is_boolean()) return QString::fromStdString(v.dump());
    return padrao;
}

double Regras::numero(const json& v, double padrao) const {
    return config::safe_float(v, padrao);
}

std::optional<int> Regras::inteiro(const json& v) const {
    // A stored integer is converted directly, so its second argument is a dummy. Anything else
    // goes through safe_float: "3.9" gives 3, and a text that is not a number gives 0.
    return inteiro_de(v, v.is_number_integer() ? 0.0 : config::safe_float(v), false);
}

std::optional<int> inteiro_de(const json& v, double d, bool arredondar) {
    if (v.is_number_integer()) {
        // Unsigned values are tested first, because 18446744073709551615 read as signed would wrap
        // to -1 and pass the range check.
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (u <= std::uint64_t(std::numeric_limits<int>::max())) return int(u);
            return std::nullopt;
        }
        const auto i = v.get<std::int64_t>();
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) return int(i);
        return std::nullopt;
    }
    // The range is checked before the cast, since converting a double that does not fit in an int
    // is undefined.
    if (!std::isfinite(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(arredondar ? std::lround(d) : std::trunc(d));
}

bool Regras::booleano(const json& v, bool padrao) const {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_null()) return false;
    if (v.is_number()) return v.get<double>() != 0.0;
    // Any non-empty text counts as true, even "false" or "0".
    if (v.is_string()) return !v.get<std::string>().empty();
    if (v.is_array() || v.is_object()) return !v.empty();
    return padrao;
}

void Regras::nao_lista(const char* chave) const {
    throw models::FormatoInvalido(std::string("'") + chave + "' não é uma lista");
}

void Regras::nao_registro(const char* chave) const {
    throw models::FormatoInvalido(std::string("'") + chave + "' não é um objeto");
}

}  // namespace taludex::campos_json
