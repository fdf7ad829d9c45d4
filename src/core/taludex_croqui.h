#pragma once
// The location sketches of the project: every picture or plan a user chooses
// is copied into the program's sketch folder, and the project keeps the path
// of the copy.
#include <QString>

#include <filesystem>

namespace taludex::croqui {

namespace fs = std::filesystem;

// BASE_OUTPUT_DIR / "croquis".
fs::path CROQUI_DIR();

struct Copia {
    bool ok = true;
    QString caminho;  // the path to store
    QString erro;     // why the copy failed (Portuguese), when it did
};

// The path to store for a file the user chose, copying it into `pasta`:
// - an empty path, or one that names no existing file, is stored unchanged;
// - a file already in `pasta` is stored as it is (editing a sketch copies nothing);
// - otherwise the copy keeps the file's name and times. A different file of
//   the same name already there is never replaced: the copy takes the first
//   free name "nome (2).ext", "nome (3).ext"...; a copy of the very same
//   content already there is reused instead of copied again.
// A failed copy leaves nothing behind and says why.
Copia _copy(const QString& caminho, const fs::path& pasta = CROQUI_DIR());

}  // namespace taludex::croqui
