#pragma once
// Annotated pictures belong to their photo record: each record has an id, and
// the flattened picture with its balloons carries that id in its name.
#include <QString>

#include <vector>

#include "core/taludex_models.h"

namespace taludex::anotadas {

// A fresh id for a new photo record: 8 lower-case hexadecimal digits.
QString nova_id();

// Where a record's annotated picture is written, in `pasta`: the id, "_", the
// photo's file name without its extension, "_anotada.jpg" (records written
// before keep their "_anotada.png", which is read as before).
QString nome_anotada(const models::FotoFuro& foto);

// Gives every photo record of the boreholes an id of its own (a record
// without one gets the same id every time the same work is read), and every
// record that shares its annotated picture with an earlier one a copy of its
// own, named with its id, next to the shared file. True when anything changed.
bool separar(std::vector<models::Furo>& furos);

}  // namespace taludex::anotadas
