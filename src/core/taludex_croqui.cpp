/*
 * Supplies the sketch folder and hands each chosen sketch to copias::copiar with no prefix and
 * numbering in parentheses.
 */
#include "core/taludex_croqui.h"

#include "core/taludex_config.h"
#include "core/taludex_copias.h"

namespace taludex::croqui {

fs::path CROQUI_DIR() {
    return config::CROQUIS_DIR();
}

Copia _copy(const QString& caminho, const fs::path& pasta) {
    return copias::copiar(
        caminho, {pasta, QStringLiteral("croquis"), QString(), copias::Destino::Numeracao::Parenteses});
}

}  // namespace taludex::croqui
