/*
 * Defines the fixed, ordered list of Portuguese category labels that quick expressions are filed
 * under.
 */
#include "core/taludex_edicao.h"

namespace taludex::edicao {

const QStringList CATEGORIAS_EXPRESSAO = {
    QStringLiteral("Classificação do material"),
    QStringLiteral("Penetrações"),
    QStringLiteral("C.O.V."),
    QStringLiteral("Observação"),
    QStringLiteral("Relatório"),
    QStringLiteral("Outro"),
};

}  // namespace taludex::edicao
