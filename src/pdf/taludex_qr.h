#pragma once
// QR codes drawn as vector squares, sharp at any zoom and in print.
#include <QByteArray>

#include <optional>
#include <vector>

namespace taludex::pdf {
class Canvas;
}

namespace taludex::qr {

// The module grid of a symbol; (0, 0) is the top-left module.
struct Matriz {
    int lado = 0;
    std::vector<unsigned char> modulos;  // row by row, 1 for dark
    bool escuro(int coluna, int linha) const {
        return modulos[size_t(linha) * size_t(lado) + size_t(coluna)] != 0;
    }
};

// Encodes the bytes as they are (byte mode, error correction level M, the
// smallest version that holds them). Nothing when they do not fit a symbol.
std::optional<Matriz> codificar(const QByteArray& dados);

// Draws the symbol of `dados` in the square of side `lado` whose lower-left
// corner is (x, y): dark modules only (light ones stay transparent), with a
// quiet zone of `zona` modules inside the square. False, with nothing drawn,
// when the data cannot be encoded.
bool desenhar_qr(pdf::Canvas& c, const QByteArray& dados, double x, double y, double lado, int zona = 4);

}  // namespace taludex::qr
