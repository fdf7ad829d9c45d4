#pragma once
// Picture paths as the data files keep them. A relative path in a file (a
// mixed borehole's core-box photo, the cover's logo) names a picture beside
// that file, wherever the program was started from.
#include <QString>

#include <filesystem>

namespace taludex::caminhos {

namespace fs = std::filesystem;

// The path to open for `guardado`, as a file in `pasta` names it: empty stays
// empty, an absolute path (of this system or a Windows one: "C:/…", "\\\\…")
// is kept, a relative one (either slash) is taken from `pasta`.
QString resolver(const QString& guardado, const fs::path& pasta);

}  // namespace taludex::caminhos
