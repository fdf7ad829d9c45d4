// The look of a control that cannot be used, in the real window: every button
// style and every field kind is drawn greyed when disabled, not the same as
// when it can be clicked or typed into.
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <algorithm>

#include "support/interacao_roteirizada.h"
#include "ui/taludex_app.h"
#include "ui/taludex_page_perfil.h"

namespace {

using namespace taludex;
using namespace taludex::ui;
using taludex::test::InteracaoRoteirizada;

// How far apart the darkest and the lightest pixel of the control are: the
// text against its background.
int contraste(const QImage& img) {
    int lo = 255, hi = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const int g = qGray(img.pixel(x, y));
            lo = std::min(lo, g);
            hi = std::max(hi, g);
        }
    return hi - lo;
}

QImage imagem(QWidget* w, bool habilitado) {
    w->setEnabled(habilitado);
    QApplication::processEvents();
    // Taken from its window, so that what shows through a transparent
    // button is the window's own background.
    QWidget* janela = w->window();
    return janela->grab(QRect(w->mapTo(janela, QPoint(0, 0)), w->size()))
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

void confere_apagado(QWidget* w, const char* nome) {
    SCOPED_TRACE(nome);
    ASSERT_NE(w, nullptr);
    const QImage ativo = imagem(w, true);
    const QImage apagado = imagem(w, false);
    ASSERT_FALSE(ativo.isNull());
    EXPECT_NE(ativo, apagado) << "drawn the same enabled and disabled";
    // Greyed: the text stands out less from its box than when it can be used.
    EXPECT_LT(contraste(apagado) + 40, contraste(ativo));
}

TEST(Estilo, CadaEstiloDeBotaoECampoApareceApagadoQuandoDesabilitado) {
    models::Projeto p;
    p.furos.emplace_back();
    MainWindow w(std::move(p), std::make_unique<InteracaoRoteirizada>());
    w.resize(1366, 768);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    // The section page with no section: its small buttons stand disabled.
    w._goto(Pag::Perfil);
    auto* perfil = dynamic_cast<PaginaPerfil*>(w.pagina(Pag::Perfil));
    ASSERT_NE(perfil, nullptr);
    EXPECT_FALSE(perfil->b_limpar->isEnabled());
    EXPECT_FALSE(perfil->b_inteiro->isEnabled());
    confere_apagado(perfil->b_limpar, "SmBtn");

    // A menu entry of the side bar, one not chosen now.
    QPushButton* nav = nullptr;
    for (auto* b : w.findChildren<QPushButton*>())
        if (b->objectName() == "Nav" && !b->isChecked()) nav = b;
    confere_apagado(nav, "Nav");

    // One control of each other kind, in a dialog of the window so that the
    // window's style sheet applies as it does to the pages' own.
    QDialog dlg(&w);
    auto* lay = new QVBoxLayout(&dlg);
    auto* caixa = new QDialogButtonBox(QDialogButtonBox::Ok);
    auto* linha = new QLineEdit(QStringLiteral("Obra 12"));
    auto* combo = new QComboBox;
    combo->addItem(QStringLiteral("Argila siltosa"));
    auto* dspin = new QDoubleSpinBox;
    dspin->setValue(12.5);
    auto* spin = new QSpinBox;
    spin->setValue(42);
    // Their arrows are pictures of their own; the number is what is greyed.
    dspin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    for (QWidget* c : std::initializer_list<QWidget*>{linha, combo, dspin, spin, caixa}) lay->addWidget(c);
    const std::pair<const char*, const char*> botoes[] = {
        {"Primary", "⬇  Gerar"}, {"Ghost", "Abrir"}, {"DangerBtn", "🗑 Remover"}};
    std::vector<std::pair<const char*, QPushButton*>> estilos;
    for (const auto& [nome, texto] : botoes) {
        auto* b = new QPushButton(QString::fromUtf8(texto));
        b->setObjectName(nome);
        lay->addWidget(b);
        estilos.emplace_back(nome, b);
    }
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    for (const auto& [nome, b] : estilos) confere_apagado(b, nome);
    confere_apagado(caixa->button(QDialogButtonBox::Ok), "QDialogButtonBox");
    confere_apagado(linha, "QLineEdit");
    confere_apagado(combo, "QComboBox");
    confere_apagado(dspin, "QDoubleSpinBox");
    confere_apagado(spin, "QSpinBox");
}

}  // namespace
