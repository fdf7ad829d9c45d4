#pragma once
// Helpers of the record pages' tests: a scripted dialog step, reading a table
// back, and the real window opened on a page with scripted answers.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "core/taludex_config.h"
#include "core/taludex_mista.h"
#include "support/test_support.h"
#include "ui/taludex_app.h"
#include "support/interacao_roteirizada.h"
#include "ui/taludex_interacao.h"

namespace taludex::test {

// Looks at the dialog (when asked), fills it (when asked) and answers OK or Cancel.
template <class D>
struct NoDialogo {
    std::function<void(D&)> fazer;
    bool aceitar = true;
    bool operator()(QDialog& d) const {
        if (fazer) fazer(dynamic_cast<D&>(d));
        return aceitar;
    }
};

// The dialog shown and given the keyboard, as a person would meet it; `teclar`
// types into it and the result is what the keys (Enter, Escape) made of it.
template <class D>
std::function<bool(QDialog&)> no_teclado(std::function<void(D&)> teclar) {
    return [teclar](QDialog& dlg) {
        auto& d = dynamic_cast<D&>(dlg);
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        d.activateWindow();
        // Waited on the widget itself: the window system may call a dialog
        // active while its parent still holds the keyboard.
        EXPECT_TRUE(QTest::qWaitFor([&] { return d.isActiveWindow(); }));
        teclar(d);
        const bool ok = d.result() == QDialog::Accepted;
        d.hide();
        return ok;
    };
}

// Types a text into the focused widget key by key; a character outside ASCII
// (accents, Greek, emoji) goes as the key event of a keyboard that makes it.
inline void digitar(const QString& t) {
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        QWidget* alvo = QApplication::focusWidget();
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
            QTest::keyClick(alvo, char(c.unicode()));
            continue;
        }
        const qsizetype n = (c.isHighSurrogate() && i + 1 < t.size()) ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, alvo, Qt::Key_unknown, t.mid(i, n), Qt::NoModifier);
        i += n - 1;
    }
}
inline void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), k, m);
}

inline QStringList linha_tabela(const QTableWidget* t, int r) {
    QStringList l;
    for (int c = 0; c < t->columnCount(); ++c) l << (t->item(r, c) ? t->item(r, c)->text() : QString());
    return l;
}
inline QStringList coluna_tabela(const QTableWidget* t, int c) {
    QStringList l;
    for (int r = 0; r < t->rowCount(); ++r) l << (t->item(r, c) ? t->item(r, c)->text() : QString());
    return l;
}
inline QStringList cabecalhos(const QTableWidget* t) {
    QStringList l;
    for (int c = 0; c < t->columnCount(); ++c) l << t->horizontalHeaderItem(c)->text();
    return l;
}
inline QStringList itens(const QComboBox* cb) {
    QStringList l;
    for (int i = 0; i < cb->count(); ++i) l << cb->itemText(i);
    return l;
}
// The form's labels, top to bottom.
inline QStringList rotulos_form(const QFormLayout* f) {
    QStringList l;
    for (int r = 0; r < f->rowCount(); ++r)
        if (auto* it = f->itemAt(r, QFormLayout::LabelRole))
            if (auto* lb = qobject_cast<QLabel*>(it->widget())) l << lb->text();
    return l;
}

// Clicks a row's cell as a person would.
inline void clicar_linha(QTableWidget* t, int r, int c = 0) {
    const QRect ret = t->visualItemRect(t->item(r, c));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, ret.center());
}

// The real main window on a project, with scripted answers; the data files of
// the run are removed before and after.
class JanelaReal : public ::testing::Test {
protected:
    void SetUp() override { limpar(); }
    void TearDown() override {
        w.reset();
        limpar();
    }
    void limpar() {
        std::error_code ec;
        std::filesystem::remove_all(config::PROJECT_FILE(), ec);
        std::filesystem::remove_all(config::OBRAS_FILE(), ec);
        for (const auto& p : tambem_limpar) std::filesystem::remove_all(p, ec);
        config::ensure_dirs();
    }
    // The other files and folders of the data folder a test uses, removed
    // before and after it like the project's.
    std::vector<std::filesystem::path> tambem_limpar;
    void abrir(models::Projeto p) {
        auto i = std::make_unique<taludex::test::InteracaoRoteirizada>();
        roteiro = i.get();
        w = std::make_unique<ui::MainWindow>(std::move(p), std::move(i));
        w->show();
        w->activateWindow();
        // Settled before any dialog is shown over it, which would lose the focus to a late activation.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    // Clicks the side-menu entry with this text.
    void menu(const QString& texto) {
        for (auto& [p, b] : w->_nav)
            if (b->text() == texto) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no menu entry " << texto.toStdString();
    }

    std::unique_ptr<ui::MainWindow> w;
    taludex::test::InteracaoRoteirizada* roteiro = nullptr;
};

// The real window with the mixed-borehole list of the run removed before and
// after too (the pictures and reports folders keep whatever else they hold).
class JanelaRealMistos : public JanelaReal {
protected:
    void SetUp() override {
        JanelaReal::SetUp();
        limpar_mistos();
    }
    void TearDown() override {
        JanelaReal::TearDown();
        limpar_mistos();
    }
    static void limpar_mistos() {
        std::error_code ec;
        std::filesystem::remove_all(mista::MISTA_FILE(), ec);
        config::ensure_dirs();
    }
};

// Answers the next question box (the real one, of Qt) with Enter, as a user
// who only hits the key; keeps what the box said and its default button.
// Made before the action that asks; the action returns once it is answered.
class Enter {
public:
    Enter() {
        QTimer::singleShot(0, [this] { procurar(); });
    }
    bool visto = false;
    QString texto, padrao;

private:
    void procurar() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (++tentativas_ < 300) QTimer::singleShot(10, [this] { procurar(); });
            return;
        }
        visto = true;
        texto = box->text();
        if (QPushButton* b = box->defaultButton()) padrao = b->text();
        QTest::keyClick(box, Qt::Key_Return);
    }
    int tentativas_ = 0;
};

}  // namespace taludex::test
