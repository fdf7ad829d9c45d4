#pragma once
// Where the window opens: its last size and place when they fit the screen
// it is on now, else its preferred size inside the screen's free area, or
// maximised on a screen smaller than that. Kept in janela.json in the data
// folder.
#include <QByteArray>
#include <QRect>
#include <QSize>

#include <filesystem>
#include <optional>

class QWidget;

namespace taludex::ui {

// The size the window asks for on a screen large enough.
inline constexpr QSize TAMANHO_PREFERIDO{1280, 820};

// DATA_DIR / "janela.json".
std::filesystem::path GEOMETRIA_FILE();

// The place for the preferred size inside `livre` (the screen's area less its
// task bars): centred; nothing when it does not fit, and the window is
// maximised instead.
std::optional<QRect> encaixar(const QSize& preferido, const QRect& livre);

// The geometry stored by guardar_geometria; nothing when there is none.
std::optional<QByteArray> ler_geometria(const std::optional<std::filesystem::path>& arquivo = std::nullopt);
// Stores the window's geometry; a failure to write is not worth a word.
void guardar_geometria(const QWidget& janela,
                       const std::optional<std::filesystem::path>& arquivo = std::nullopt);

// Sizes and places a window not shown yet: the stored geometry when it lies on
// a screen, else encaixar on the primary screen (maximised when it does not fit).
void posicionar(QWidget& janela, const std::optional<std::filesystem::path>& arquivo = std::nullopt);

}  // namespace taludex::ui
