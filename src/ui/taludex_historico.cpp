#include "ui/taludex_historico.h"

#include <QAction>
#include <QKeySequence>
#include <QTimer>
#include <QWidget>

namespace taludex::ui {

QUndoStack* historico_da_pagina(QWidget* pagina) {
    auto* pilha = new QUndoStack(pagina);
    pilha->setUndoLimit(200);
    QAction* desfazer = pilha->createUndoAction(pagina, QStringLiteral("Desfazer"));
    desfazer->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    QAction* refazer = pilha->createRedoAction(pagina, QStringLiteral("Refazer"));
    refazer->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    for (QAction* a : {desfazer, refazer}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        pagina->addAction(a);
    }
    return pilha;
}

void historico_desatualizado(QWidget* pagina, QUndoStack* pilha, const std::function<void()>& avisar) {
    // Dropped once the undo in progress has returned: a stack cannot be
    // cleared from inside its own command.
    QTimer::singleShot(0, pagina, [pilha] { pilha->clear(); });
    avisar();
}

}  // namespace taludex::ui
