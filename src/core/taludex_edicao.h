#pragma once
// The project's library of quick expressions: reusable technical texts, each
// under a category, with an optional English translation.
#include <QStringList>

namespace taludex::edicao {

// In the order offered; the first is the default of a new expression.
extern const QStringList CATEGORIAS_EXPRESSAO;

}  // namespace taludex::edicao
