#pragma once
// Pictures decoded once for the screen: the photo page's preview and the
// annotator ask here, and a picture already decoded at that size comes back
// without reading its file again. A file changed on disk (a new annotated
// picture under the same name) has a new key and is read anew.
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

class QLineEdit;
class QWidget;

namespace taludex::ui {
class Interacao;
}

namespace taludex::ui::imagens {

// About as many decoded pixels as the cache keeps (4 bytes each): some
// sixty previews and a few pictures at the annotator's size.
inline constexpr qint64 PIXELS_MAX = 24'000'000;

// The file read upright and reduced to fit `max_px` (pdf::image::read_upright);
// null when it cannot be read. `decodificou` tells whether the file was read
// this time.
QImage reduzida(const QString& caminho, QSize max_px, bool* decodificou = nullptr);

// Why a file the user chose cannot serve as a picture, in the user's words
// ("Não foi possível usar ..."); nothing when it can, or when nothing is
// there at all (kept as typed). A pipe, a device or a folder is never opened.
// `so_imagem` false takes any readable file (a plan may be a PDF).
std::optional<QString> recusa(const QString& caminho, bool so_imagem = true);

// A picture's field in a dialog. `usar` puts the file the user chose in
// the field, or says why it cannot serve, and the field keeps what it held:
// said while another file can be chosen, not found missing later in the
// report. `aceito` checks at OK a path typed by hand (one other than
// `inicial`, the path the dialog opened with): false, with the reason said
// and the field focused, when it cannot serve.
void usar(QWidget* pai, Interacao& interacao, QLineEdit* campo, const QString& escolhido,
          bool so_imagem = true);
bool aceito(QWidget* pai, Interacao& interacao, QLineEdit* campo, const QString& inicial,
            bool so_imagem = true);

// Forgets every picture (the cache belongs to the window's thread).
void esquecer();

}  // namespace taludex::ui::imagens
