#pragma once
// Undo for a page's removals: each change of a list of records is kept as the
// list before and after, and undone (Ctrl+Z) or redone (Ctrl+Y,
// Ctrl+Shift+Z) only while the list is still what the change left, so that an
// undo never overwrites what was changed by another way since.
#include <QString>
#include <QUndoCommand>
#include <QUndoStack>

#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace taludex::ui {

// A page's history: Ctrl+Z and Ctrl+Y / Ctrl+Shift+Z work while the keyboard
// is on the page.
QUndoStack* historico_da_pagina(QWidget* pagina);

// Told when an undo or redo found the list changed by another way: nothing is
// touched and the history is dropped.
void historico_desatualizado(QWidget* pagina, QUndoStack* pilha, const std::function<void()>& avisar);

template <class T>
class AlteracaoLista : public QUndoCommand {
public:
    using Lista = std::vector<T>;
    // `alvo` finds the list again (nothing when it is gone); `feito` runs after
    // every undo or redo, true when the list was put back.
    AlteracaoLista(const QString& texto, std::function<Lista*()> alvo, Lista antes, Lista depois,
                   std::function<void(bool)> feito)
        : QUndoCommand(texto),
          alvo_(std::move(alvo)),
          antes_(std::move(antes)),
          depois_(std::move(depois)),
          feito_(std::move(feito)) {}

    void undo() override { trocar(antes_, depois_); }
    void redo() override {
        // Pushed after the change was made: the first redo has nothing to do.
        if (primeiro_) {
            primeiro_ = false;
            return;
        }
        trocar(depois_, antes_);
    }

private:
    void trocar(const Lista& para, const Lista& esperado) {
        Lista* l = alvo_();
        const bool ok = l && *l == esperado;
        if (ok) *l = para;
        feito_(ok);
    }

    std::function<Lista*()> alvo_;
    Lista antes_, depois_;
    std::function<void(bool)> feito_;
    bool primeiro_ = true;
};

}  // namespace taludex::ui
