/*
 * Adds a submenu of ready-made texts to the context menu of single-line and multi-line text
 * fields. A right click looks up the field's parents for the open work's expressions, builds the
 * field's standard menu with them added and pops it up; the chosen action then inserts its text at
 * the cursor. No menu is kept between clicks, so each one reflects the work as it is then.
 */
#include "ui/taludex_expressoes_campo.h"

#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "core/taludex_edicao.h"
#include "ui/taludex_janela.h"

namespace taludex::ui {

namespace {

// A choice shows the start of a long text; the whole of it is the tooltip.
constexpr int ROTULO_MAXIMO = 70;

QString rotulo(const QString& texto) {
    QString t = texto.simplified();
    if (t.size() > ROTULO_MAXIMO) {
        // One place is kept for the ellipsis: 100 units become 69 plus "…", 70 in all. If the 69th
        // is the first half of a surrogate pair, only 68 are kept, so no broken character shows.
        qsizetype n = ROTULO_MAXIMO - 1;
        if (t.at(n - 1).isHighSurrogate()) --n;
        t = t.left(n) + QStringLiteral("…");
    }
    // "&" would be read as a shortcut mark.
    return t.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

template <class Campo>
void instalar(Campo* campo) {
    // With this policy Qt emits the signal below instead of opening the field's own menu.
    campo->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(campo, &QWidget::customContextMenuRequested, campo, [campo](const QPoint& onde) {
        QMenu* menu = menu_com_expressoes(campo, expressoes_da_obra(campo));
        // popup() returns at once, so the menu has to delete itself when it closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(campo->mapToGlobal(onde));
    });
}

}  // namespace

void oferecer_expressoes(QPlainTextEdit* campo) {
    instalar(campo);
}

void oferecer_expressoes(QLineEdit* campo) {
    instalar(campo);
}

std::vector<models::ExpressaoRapida> expressoes_da_obra(const QWidget* campo) {
    // The field's dialog or page belongs to the main window: up its parents.
    for (const QWidget* w = campo; w; w = w->parentWidget())
        if (auto* j = dynamic_cast<const Janela*>(w))
            return const_cast<Janela*>(j)->projeto().expressoes_rapidas;
    return {};
}

QMenu* menu_com_expressoes(QWidget* campo, const std::vector<models::ExpressaoRapida>& expressoes) {
    QMenu* menu = nullptr;
    if (auto* t = qobject_cast<QPlainTextEdit*>(campo))
        menu = t->createStandardContextMenu();
    else if (auto* l = qobject_cast<QLineEdit*>(campo))
        menu = l->createStandardContextMenu();
    else
        menu = new QMenu(campo);
    menu->addSeparator();
    QMenu* sub = menu->addMenu(INSERIR_EXPRESSAO);
    const bool so_leitura =
        (qobject_cast<QPlainTextEdit*>(campo) && qobject_cast<QPlainTextEdit*>(campo)->isReadOnly()) ||
        (qobject_cast<QLineEdit*>(campo) && qobject_cast<QLineEdit*>(campo)->isReadOnly());
    // The library's categories in its order, then any other a work uses.
    QStringList categorias = edicao::CATEGORIAS_EXPRESSAO;
    for (const auto& e : expressoes)
        if (!categorias.contains(e.categoria)) categorias << e.categoria;
    for (const QString& cat : categorias) {
        QMenu* menu_cat = nullptr;
        for (const auto& e : expressoes) {
            // Blank texts are skipped before the submenu is created, so a category with nothing to
            // insert gets no submenu.
            if (e.categoria != cat || e.texto.trimmed().isEmpty()) continue;
            if (!menu_cat)
                menu_cat = sub->addMenu(rotulo(cat.isEmpty() ? QStringLiteral("Sem categoria") : cat));
            QAction* a = menu_cat->addAction(rotulo(e.texto));
            a->setToolTip(e.texto);
            // The action keeps its own copy, because the caller's list may be gone by the time the
            // user chooses.
            const QString texto = e.texto;
            QObject::connect(a, &QAction::triggered, campo,
                             [campo, texto] { inserir_expressao(campo, texto); });
        }
    }
    if (sub->isEmpty()) {
        QAction* nada =
            sub->addAction(QStringLiteral("Nenhuma expressão nesta obra (página Expressões Rápidas)"));
        nada->setEnabled(false);
    }
    sub->setToolTipsVisible(true);
    sub->setEnabled(!so_leitura);
    return menu;
}

void inserir_expressao(QWidget* campo, const QString& texto) {
    const auto separado = [&texto](QChar antes) {
        // After "solo", "argiloso" goes in as " argiloso"; after a blank or "(", or when the text
        // starts with a blank itself, it goes in unchanged.
        const bool colado = antes.isLetterOrNumber() || QStringLiteral(".,;:!?)").contains(antes);
        return colado && !texto.isEmpty() && !texto.front().isSpace() ? QLatin1Char(' ') + texto : texto;
    };
    if (auto* t = qobject_cast<QPlainTextEdit*>(campo)) {
        QTextCursor c = t->textCursor();
        const QString doc = t->toPlainText();
        // Inserting replaces the selection, so the character that matters is the one before its
        // start.
        const int pos = c.selectionStart();
        c.insertText(pos > 0 ? separado(doc.at(pos - 1)) : texto);
        t->setTextCursor(c);
        t->setFocus();
    } else if (auto* l = qobject_cast<QLineEdit*>(campo)) {
        // selectionStart() is -1 when nothing is selected, hence the cursor position instead.
        const int pos = l->hasSelectedText() ? l->selectionStart() : l->cursorPosition();
        l->insert(pos > 0 ? separado(l->text().at(pos - 1)) : texto);
        l->setFocus();
    }
}

}  // namespace taludex::ui
