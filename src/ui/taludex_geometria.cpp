/*
 * Keeps a window's size and place from one run to the next. guardar_geometria stores Qt's geometry
 * bytes as base64 in a small JSON file, and posicionar gets them back through ler_geometria. When
 * nothing usable is stored, or no screen shows the stored place, posicionar falls back to the
 * preferred size centred by encaixar, or to a maximised window.
 */
#include "ui/taludex_geometria.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <exception>

#include "core/taludex_arquivo.h"
#include "core/taludex_config.h"

namespace taludex::ui {

std::filesystem::path GEOMETRIA_FILE() {
    return config::DATA_DIR() / "janela.json";
}

// A size equal to the free area still fits. For 1280x820 in a 1920x1040 area at (0, 0), the
// rectangle lands at (320, 110).
std::optional<QRect> encaixar(const QSize& preferido, const QRect& livre) {
    if (preferido.width() > livre.width() || preferido.height() > livre.height()) return std::nullopt;
    QRect r(QPoint(0, 0), preferido);
    r.moveCenter(livre.center());
    return r;
}

std::optional<QByteArray> ler_geometria(const std::optional<std::filesystem::path>& arquivo) {
    const auto texto = io::ler_arquivo(arquivo.value_or(GEOMETRIA_FILE()));
    if (!texto) return std::nullopt;
    const auto j = io::parse_json(*texto);
    // contains comes before the lookup: j is const, and nlohmann's const operator[] needs the key
    // to exist.
    if (!j || !j->is_object() || !j->contains("geometria") || !(*j)["geometria"].is_string())
        return std::nullopt;
    const QByteArray g =
        QByteArray::fromBase64(QByteArray::fromStdString((*j)["geometria"].get<std::string>()));
    if (g.isEmpty()) return std::nullopt;
    return g;
}

void guardar_geometria(const QWidget& janela, const std::optional<std::filesystem::path>& arquivo) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["geometria"] = janela.saveGeometry().toBase64().toStdString();
    try {
        io::gravar_atomico(arquivo.value_or(GEOMETRIA_FILE()), io::json_texto(j));
    } catch (const std::exception&) {
        // Only the window's place is lost: the next start opens centred.
    }
}

void posicionar(QWidget& janela, const std::optional<std::filesystem::path>& arquivo) {
    if (const auto g = ler_geometria(arquivo); g && janela.restoreGeometry(*g)) {
        // Restored only where a screen shows it now (a second monitor unplugged since).
        const QRect r = janela.isMaximized() ? janela.normalGeometry() : janela.geometry();
        for (const QScreen* s : QGuiApplication::screens())
            if (s->availableGeometry().intersects(r)) return;
    }
    const QScreen* tela = QGuiApplication::primaryScreen();
    if (!tela) {
        janela.resize(TAMANHO_PREFERIDO);
        return;
    }
    if (const auto r = encaixar(TAMANHO_PREFERIDO, tela->availableGeometry())) {
        janela.setGeometry(*r);
        // restoreGeometry may have set the maximised state before its place turned out to be on no
        // screen; it is cleared so that the centred rectangle holds.
        janela.setWindowState(janela.windowState() & ~Qt::WindowMaximized);
    } else {
        janela.resize(TAMANHO_PREFERIDO.boundedTo(tela->availableGeometry().size()));
        janela.setWindowState(janela.windowState() | Qt::WindowMaximized);
    }
}

}  // namespace taludex::ui
