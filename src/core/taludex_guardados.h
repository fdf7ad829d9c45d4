#pragma once
// The files the program keeps in its data folder, looked over at start: a
// file that is there but cannot be read is copied aside and told to the user
// by name, never passed over as if it were empty.
#include <QStringList>

namespace taludex::guardados {

// For each of the works registry, the cover settings and the mixed boreholes
// that cannot be read: the message naming it, its reason and its copy (the
// project file is read, and told, by whoever opens it).
QStringList conferir();

}  // namespace taludex::guardados
