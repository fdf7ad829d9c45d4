#pragma once
// Picture paths as the data files keep them. A relative path in a file (a
// mixed borehole's core-box photo, the cover's logo) names a picture beside
// that file, wherever the program was started from. The pictures a user
// chooses are copied into the data folder's picture folders, and the files
// there name them relative to their own folder with forward slashes, so that
// a data folder copied elsewhere (another machine, Windows included) keeps
// its pictures. In memory every path is one that can be opened: resolved as
// the file is read, made relative again as it is written. A path outside the
// file's folder (older files kept the user's original paths) stays as it is.
#include <QString>

#include <filesystem>
#include <functional>
#include <vector>

namespace taludex::models {
struct Projeto;
struct Furo;
struct CroquiProjeto;
}  // namespace taludex::models
namespace taludex::capa {
struct CapaConfig;
}
namespace taludex::mista {
struct FuroMisto;
}
namespace taludex::obras {
struct Obra;
}

namespace taludex::caminhos {

namespace fs = std::filesystem;

// The path to open for `guardado`, as a file in `pasta` names it: empty stays
// empty, an absolute path (of this system or a Windows one: "C:/…", "\\\\…")
// is kept, a relative one (either slash) is taken from `pasta`.
QString resolver(const QString& guardado, const fs::path& pasta);

// The path a file in `pasta` keeps for `caminho`: relative to `pasta` with
// forward slashes when the picture lies inside it, else `caminho` unchanged.
QString relativo(const QString& caminho, const fs::path& pasta);

// Every picture path a record holds (logo, signature, photos and their
// annotated pictures, sketches, cover pictures, core boxes).
using Visita = std::function<void(QString&)>;
void cada_imagem(models::Projeto& p, const Visita& v);
void cada_imagem(std::vector<models::Furo>& furos, const Visita& v);
void cada_imagem(std::vector<models::CroquiProjeto>& croquis, const Visita& v);
void cada_imagem(capa::CapaConfig& c, const Visita& v);
void cada_imagem(std::vector<mista::FuroMisto>& mistos, const Visita& v);
void cada_imagem(obras::Obra& o, const Visita& v);

// A record as read from a file in `pasta`: its pictures' paths made openable.
template <class R>
void resolver_em(R& r, const fs::path& pasta) {
    cada_imagem(r, [&](QString& c) { c = resolver(c, pasta); });
}

// A copy of the record as a file in `pasta` keeps it.
template <class R>
R relativo_a(R r, const fs::path& pasta) {
    cada_imagem(r, [&](QString& c) { c = relativo(c, pasta); });
    return r;
}

}  // namespace taludex::caminhos
