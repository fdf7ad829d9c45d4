#pragma once
// One window per data folder: the first holds a lock on it; a second one is
// told so and may go on reading only, or quit.
#include <QLockFile>

#include <memory>

namespace taludex::ui {

class Interacao;

enum class Trava {
    Propria,         // this window holds the data folder
    SomenteLeitura,  // another holds it; this one reads only (writes to the data folder refused)
    Sair,            // another holds it and the user chose to quit
};

// Takes the lock of the data folder into `trava`; when another running
// window of the program holds it, asks through `interacao`.
Trava travar_dados(std::unique_ptr<QLockFile>& trava, Interacao& interacao);

}  // namespace taludex::ui
