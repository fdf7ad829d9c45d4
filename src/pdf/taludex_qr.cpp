#include "pdf/taludex_qr.h"

#include <qrencode.h>

#include <memory>

#include "pdf/taludex_canvas.h"

namespace taludex::qr {

std::optional<Matriz> codificar(const QByteArray& dados) {
    if (dados.isEmpty()) return std::nullopt;
    std::unique_ptr<QRcode, decltype(&QRcode_free)> codigo(
        QRcode_encodeData(int(dados.size()), reinterpret_cast<const unsigned char*>(dados.constData()), 0,
                          QR_ECLEVEL_M),
        &QRcode_free);
    if (!codigo || codigo->width <= 0) return std::nullopt;
    Matriz m;
    m.lado = codigo->width;
    m.modulos.resize(size_t(m.lado) * size_t(m.lado));
    // Bit 0 of each byte is the module's colour; the other bits describe its
    // role in the symbol.
    for (size_t i = 0; i < m.modulos.size(); ++i) m.modulos[i] = codigo->data[i] & 1;
    return m;
}

bool desenhar_qr(pdf::Canvas& c, const QByteArray& dados, double x, double y, double lado, int zona) {
    const auto m = codificar(dados);
    if (!m) return false;
    const double modulo = lado / (m->lado + 2 * zona);
    const double x0 = x + zona * modulo;
    const double topo = y + lado - zona * modulo;

    // One filled path of horizontal runs: adjacent modules share edges, so
    // no hairline seams show between them in a viewer.
    pdf::Path p;
    for (int linha = 0; linha < m->lado; ++linha) {
        int col = 0;
        while (col < m->lado) {
            if (!m->escuro(col, linha)) {
                ++col;
                continue;
            }
            const int inicio = col;
            while (col < m->lado && m->escuro(col, linha)) ++col;
            p.rect(x0 + inicio * modulo, topo - (linha + 1) * modulo, (col - inicio) * modulo, modulo);
        }
    }
    c.save_state();
    c.set_fill_color_rgb(0, 0, 0);
    c.draw_path(p, false, true);
    c.restore_state();
    return true;
}

}  // namespace taludex::qr
