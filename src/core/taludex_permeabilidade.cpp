/*
 * Holds the names of the permeability test kinds; the header's extern declaration gives this const
 * list external linkage.
 */
#include "core/taludex_permeabilidade.h"

namespace taludex::permeabilidade {

const QStringList TIPOS_ENSAIO = {
    QStringLiteral("Carga variável"), QStringLiteral("Carga constante"), QStringLiteral("Infiltração"),
    QStringLiteral("Bombeamento"),    QStringLiteral("Outro"),
};

}  // namespace taludex::permeabilidade
