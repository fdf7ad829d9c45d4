#pragma once
// AGS4 from the window: the open work's boreholes out to a file, and a file's
// boreholes into the open work.
namespace taludex::ui {

class Janela;

// Asks where to write (and, when the work has coordinates and no UTM zone,
// the zone, kept in the work), then writes the file and says where.
void exportar_ags(Janela& janela);

// Asks for a file, reads it whole, asks before leaving out boreholes whose
// names the work already has, and adds the rest to the open work in one step:
// unsaved until the user saves, so closing without saving undoes it.
void importar_ags(Janela& janela);

}  // namespace taludex::ui
