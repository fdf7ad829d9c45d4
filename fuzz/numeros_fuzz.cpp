// Numbers typed or read from files: any text gives a number or the default,
// never a crash; a decimal the sheet accepts is finite, and the program's
// number formats hold any value that can be read.
#include "fuzz_apoio.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "core/taludex_config.h"
#include "core/taludex_numeros.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace taludex;
    if (size < 1) return 0;
    const int casas = data[0] % 12;
    const std::string bytes = fuzz::texto(data + 1, size - 1);
    const QString texto = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));

    const double a = config::safe_float(texto, -1.0);
    const double b = config::safe_float(bytes.c_str(), -1.0);
    (void)config::safe_float(nlohmann::ordered_json(bytes), -1.0);
    if (auto d = numeros::ler_decimal(texto)) {
        FUZZ_CHECK(std::isfinite(*d));
        FUZZ_CHECK(!config::num_br(*d, casas).isEmpty());
    }
    if (auto i = numeros::ler_inteiro(texto)) FUZZ_CHECK(!config::num_br(*i, 0).isEmpty());
    if (auto m = numeros::ler_metros(texto)) FUZZ_CHECK(std::isfinite(*m));
    if (auto c = numeros::ler_coordenada(texto)) FUZZ_CHECK(std::isfinite(*c));
    if (auto en = numeros::ler_coordenadas(texto)) FUZZ_CHECK(std::isfinite(en->e) && std::isfinite(en->n));
    for (double v : {a, b}) {
        FUZZ_CHECK(!config::num_br(v, casas).isEmpty());
        FUZZ_CHECK(!config::money_br(v).isEmpty());
        FUZZ_CHECK(config::metros_br(v, casas).endsWith(QStringLiteral(" m")));
    }
    return 0;
}
