#pragma once
// The work's quick expressions where texts are typed: every description and
// observation field offers them in its context menu, under "Inserir
// expressão", one submenu per category; the chosen text goes in at the
// cursor. The expressions are those of the work open in the window the field
// belongs to, read when the menu opens, so a library edited meanwhile is the
// one offered.
#include <QString>

#include <vector>

#include "core/taludex_models.h"

class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QWidget;

namespace taludex::ui {

inline const QString INSERIR_EXPRESSAO = QStringLiteral("Inserir expressão");

// Installs the entry on the field's context menu.
void oferecer_expressoes(QPlainTextEdit* campo);
void oferecer_expressoes(QLineEdit* campo);

// The field's own context menu with the entry added: a submenu per category
// (the library's order, then any other category the work uses), each
// expression a choice; disabled, saying so, when the work has none. The
// caller owns the menu.
QMenu* menu_com_expressoes(QWidget* campo, const std::vector<models::ExpressaoRapida>& expressoes);

// The expressions of the work open in the window that holds `campo`; none
// outside a window of the program.
std::vector<models::ExpressaoRapida> expressoes_da_obra(const QWidget* campo);

// Puts `texto` in at the field's cursor (over its selection), set apart by a
// blank from a word it would otherwise run into.
void inserir_expressao(QWidget* campo, const QString& texto);

}  // namespace taludex::ui
