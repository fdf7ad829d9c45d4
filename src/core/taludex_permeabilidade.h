#pragma once
// Permeability tests of a borehole: the kinds of test a user records.
#include <QStringList>

namespace taludex::permeabilidade {

// In the order offered; the first is the default of a new test.
extern const QStringList TIPOS_ENSAIO;

}  // namespace taludex::permeabilidade
