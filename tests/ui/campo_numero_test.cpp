// Every number box of the record dialogs typed at the keyboard: a decimal
// point or a decimal comma both read as the decimal mark, the value is shown
// back the Brazilian way, and a box that may stay empty says so.
#include <QApplication>
#include <QImage>
#include <QStringList>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "registros_apoio.h"
#include "geotech/taludex_calc.h"
#include "ui/taludex_camada_dialog.h"
#include "ui/taludex_estilo.h"
#include "ui/taludex_formulario.h"
#include "ui/taludex_furo_dialog.h"
#include "ui/taludex_page_medicao_dialogos.h"

namespace {

using namespace taludex;
using namespace taludex::ui;

// One number box of one dialog.
struct Caixa {
    const char* nome;
    std::function<std::unique_ptr<QDialog>()> criar;
    std::function<CampoNumero*(QDialog&)> campo;
};

template <class D>
Caixa caixa(const char* nome, CampoNumero* D::*membro) {
    return {nome, [] { return std::make_unique<D>(); },
            [membro](QDialog& d) { return dynamic_cast<D&>(d).*membro; }};
}

std::vector<Caixa> todas_as_caixas() {
    return {
        caixa("cota", &FuroDialog::sp_cota),
        caixa("revestimento", &FuroDialog::sp_revestimento),
        caixa("limite", &FuroDialog::sp_limite),
        caixa("nivel d'agua", &FuroDialog::sp_na),
        caixa("topo da camada", &CamadaDialog::sp_topo),
        caixa("quantidade", &ItemMedicaoDialog::sp_medido),
        caixa("valor unitario", &ItemMedicaoDialog::sp_valor),
        caixa("executado", &DetalheMedicaoDialog::sp_executado),
        caixa("medido", &DetalheMedicaoDialog::sp_medido),
        caixa("valor por furo", &RegraMedicaoDialog::valor_furo),
        caixa("profundidade base", &RegraMedicaoDialog::prof_base),
    };
}

// The dialog on screen with the keyboard in the box; the box's text replaced
// by `texto` key by key, then Tab to leave it.
void digitar_na_caixa(QDialog& d, CampoNumero* c, const QString& texto) {
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.isActiveWindow(); }));
    c->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->hasFocus(); }));
    test::tecla(Qt::Key_A, Qt::ControlModifier);
    test::tecla(Qt::Key_Delete);
    test::digitar(texto);
    test::tecla(Qt::Key_Tab);
    EXPECT_FALSE(c->hasFocus());
}

TEST(CampoNumero, PontoOuVirgulaLidosComoDecimalEmTodaCaixa) {
    struct Caso {
        QString digitado;
        double valor;
        QString mostrado;
    };
    // A point is the decimal mark as soon as it is typed (the box shows it as
    // the comma at once), so digits beyond the box's decimals are refused as
    // they would be after a comma.
    const std::vector<Caso> casos = {
        {"1.5", 1.5, "1,50"}, {"1,5", 1.5, "1,50"},   {"751.8", 751.8, "751,80"}, {"751,8", 751.8, "751,80"},
        {"12", 12, "12,00"},  {"0.05", 0.05, "0,05"}, {"1.234", 1.23, "1,23"},
    };
    // Money is typed the Brazilian way: a point before exactly three digits
    // groups thousands, with a comma every point does.
    const std::vector<Caso> dinheiro = {
        {"1.5", 1.5, "1,50"},
        {"1,5", 1.5, "1,50"},
        {"751.8", 751.8, "751,80"},
        {"12.50", 12.5, "12,50"},
        {"12", 12, "12,00"},
        {"0.05", 0.05, "0,05"},
        {"1.200", 1200, "1200,00"},
        {"1.200,50", 1200.5, "1200,50"},
        {"1.234.567", 1234567, "1234567,00"},
        {"1234567,89", 1234567.89, "1234567,89"},
    };
    for (const Caixa& k : todas_as_caixas()) {
        auto d0 = k.criar();
        const bool e_dinheiro = k.campo(*d0)->dinheiro();
        for (const Caso& c : e_dinheiro ? dinheiro : casos) {
            SCOPED_TRACE(std::string(k.nome) + " <- " + c.digitado.toStdString());
            auto d = k.criar();
            CampoNumero* campo = k.campo(*d);
            digitar_na_caixa(*d, campo, c.digitado);
            EXPECT_DOUBLE_EQ(campo->value(), c.valor);
            EXPECT_EQ(campo->text(), c.mostrado);
            EXPECT_EQ(campo->valor(), std::optional<double>(c.valor));
        }
    }
}

// The money boxes are those of reais; quantities and depths keep the
// decimal point.
TEST(CampoNumero, CaixasDeDinheiro) {
    QStringList dinheiro;
    for (const Caixa& k : todas_as_caixas()) {
        auto d = k.criar();
        if (k.campo(*d)->dinheiro()) dinheiro << k.nome;
    }
    EXPECT_EQ(dinheiro, (QStringList{"valor unitario", "valor por furo"}));
    RegraMedicaoDialog r;
    for (CampoNumero* c : {r.valor_furo, r.valor_add, r.taxa_agua, r.avanco_cone_vu, r.mob})
        EXPECT_TRUE(c->dinheiro());
    for (CampoNumero* c : {r.prof_base, r.avanco_cone_qtd}) EXPECT_FALSE(c->dinheiro());
    ItemMedicaoDialog i;
    EXPECT_TRUE(i.sp_adicional->dinheiro());
    EXPECT_FALSE(i.sp_prof_base->dinheiro());
}

// A text that mixes the habits is refused with its reason beside the box,
// which stays until a text is typed that reads.
TEST(CampoNumero, DinheiroMisturadoRecusadoComMensagem) {
    RegraMedicaoDialog d;
    CampoNumero* c = d.valor_furo;
    digitar_na_caixa(d, c, "1,200.50");
    EXPECT_NE(c->value(), 1200.5);
    EXPECT_TRUE(c->aviso().contains(QStringLiteral("mistura"))) << c->aviso().toStdString();
    EXPECT_TRUE(c->aviso().contains(QStringLiteral("1.200,50")));
    EXPECT_FALSE(c->styleSheet().isEmpty());
    digitar_na_caixa(d, c, "1.200,50");
    EXPECT_DOUBLE_EQ(c->value(), 1200.5);
    EXPECT_TRUE(c->aviso().isEmpty());
    EXPECT_TRUE(c->styleSheet().isEmpty());
}

// A key the box cannot take is not dropped unseen: "1e9" would be left as
// "19" without a word. The reason stays beside the box while the user types
// on after it, and goes when a text is typed anew.
TEST(CampoNumero, TeclaRecusadaDizPorQue) {
    struct Caso {
        QString digitado;
        QString no_motivo;  // the character refused, as the reason names it
        QString recusado;   // the text up to that character
    };
    const std::vector<Caso> casos = {{"1e9", "“e”", "1e"}, {"12a", "“a”", "12a"}, {"7😀", "“😀”", "7😀"}};
    for (const Caixa& k : todas_as_caixas()) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(k.nome) + " <- " + c.digitado.toStdString());
            auto d = k.criar();
            CampoNumero* campo = k.campo(*d);
            digitar_na_caixa(*d, campo, c.digitado);
            // A money box quotes the text it could not read.
            const QString motivo = campo->dinheiro() ? c.recusado : c.no_motivo;
            EXPECT_TRUE(campo->aviso().contains(motivo)) << campo->aviso().toStdString();
            EXPECT_FALSE(campo->findChild<QLineEdit*>()->toolTip().isEmpty());
            digitar_na_caixa(*d, campo, "8");
            EXPECT_TRUE(campo->aviso().isEmpty()) << campo->aviso().toStdString();
            EXPECT_DOUBLE_EQ(campo->value(), 8);
        }
        // A box that holds no negative value says so: "-3" typed over the
        // whole text leaves 3 there, and the reason with it.
        auto d = k.criar();
        CampoNumero* campo = k.campo(*d);
        if (campo->minimum() >= 0 && !campo->dinheiro()) {
            SCOPED_TRACE(std::string(k.nome) + " <- -3");
            digitar_na_caixa(*d, campo, "-3");
            EXPECT_TRUE(campo->aviso().contains(QStringLiteral("negativo"))) << campo->aviso().toStdString();
        }
    }
    // A number outside a box's range, typed whole and left: the box goes
    // back to its value and says why, never to some other number.
    struct Fora {
        double minimo, maximo;
        const char* digitado;
        const char* no_motivo;
    };
    for (const Fora& f : {Fora{0.05, 5.0, "0,01", "0,05"}, Fora{0.05, 5.0, "7", "5,00"}}) {
        SCOPED_TRACE(f.digitado);
        QDialog d;
        auto* lay = new QVBoxLayout(&d);
        auto* campo = new CampoNumero(f.minimo, f.maximo, 2, 0.40);
        lay->addWidget(campo);
        lay->addWidget(new QLineEdit);  // somewhere for Tab to go
        digitar_na_caixa(d, campo, QString::fromUtf8(f.digitado));
        EXPECT_DOUBLE_EQ(campo->value(), 0.40);
        EXPECT_EQ(campo->text(), "0,40");
        EXPECT_TRUE(campo->aviso().contains(QString::fromUtf8(f.no_motivo))) << campo->aviso().toStdString();
    }
}

// Under the application's look the box marked for a refused key still shows
// its number: the mark must not push the text out of its line.
TEST(CampoNumero, CaixaMarcadaMostraONumero) {
    qApp->setStyleSheet(build_qss());
    // Dark pixels of the box: the digits.
    const auto tinta = [](CampoNumero* c) {
        QApplication::processEvents();
        const QImage img = c->grab().toImage();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width() - 24; ++x)  // clear of the arrows
                if (qGray(img.pixel(x, y)) < 110) ++n;
        return n;
    };
    for (const Caixa& k : todas_as_caixas()) {
        SCOPED_TRACE(k.nome);
        auto d = k.criar();
        CampoNumero* campo = k.campo(*d);
        digitar_na_caixa(*d, campo, "19");
        const int limpa = tinta(campo);
        digitar_na_caixa(*d, campo, "1e9");
        ASSERT_FALSE(campo->aviso().isEmpty());
        EXPECT_GE(tinta(campo) * 10, limpa * 8) << "marked: " << tinta(campo) << ", unmarked: " << limpa;
    }
    qApp->setStyleSheet(QString());
}

// Erasing a box that needs a value gives it back its last value, shown; the
// water level may stay empty and then holds no value at all.
TEST(CampoNumero, CaixaApagada) {
    for (const Caixa& k : todas_as_caixas()) {
        SCOPED_TRACE(k.nome);
        auto d = k.criar();
        CampoNumero* campo = k.campo(*d);
        const bool pode_vazio = std::string(k.nome) == "nivel d'agua";
        if (!pode_vazio) campo->setValue(3.25);
        digitar_na_caixa(*d, campo, "3.25");
        digitar_na_caixa(*d, campo, "");
        if (pode_vazio) {
            EXPECT_EQ(campo->text(), "");
            EXPECT_EQ(campo->valor(), std::nullopt);
        } else {
            EXPECT_EQ(campo->text(), "3,25");
            EXPECT_DOUBLE_EQ(campo->value(), 3.25);
        }
    }
}

TEST(CampoNumero, ValorGuardadoMostradoAoJeitoBrasileiro) {
    CampoNumero c(0, 9999999, 2, 1234567.891);
    EXPECT_EQ(c.text(), "1234567,89");
    CampoNumero negativo(-9999, 9999, 3, -0.5);
    EXPECT_EQ(negativo.text(), "-0,500");
    // Out of range: the box of a record rule holds it at its limit.
    std::unique_ptr<CampoNumero> limitado(CampoNumero::limitado(0, 9999, 2, 12345));
    EXPECT_DOUBLE_EQ(limitado->value(), 9999);
    std::unique_ptr<CampoNumero> nan(CampoNumero::limitado(0, 9999, 2, std::nan("")));
    EXPECT_DOUBLE_EQ(nan->value(), 0);
}

// A box that may stay empty: starts empty without a value, is filled by a
// value set from the program or by the arrows, and keeps a stored value.
TEST(CampoNumero, CaixaQuePodeFicarVazia) {
    CampoNumero vazia(-1, 9999, 2, 0);
    vazia.permitir_vazio(std::nullopt);
    EXPECT_EQ(vazia.text(), "");
    EXPECT_EQ(vazia.valor(), std::nullopt);
    vazia.setValue(2.35);
    EXPECT_EQ(vazia.text(), "2,35");
    EXPECT_EQ(vazia.valor(), std::optional<double>(2.35));

    CampoNumero setas(-1, 9999, 2, 0);
    setas.permitir_vazio(std::nullopt);
    setas.stepBy(1);
    EXPECT_EQ(setas.valor(), std::optional<double>(1.0));
    EXPECT_EQ(setas.text(), "1,00");

    CampoNumero guardada(-1, 9999, 2, 0);
    guardada.permitir_vazio(0.0);  // a level of 0 measured is a level
    EXPECT_EQ(guardada.text(), "0,00");
    EXPECT_EQ(guardada.valor(), std::optional<double>(0.0));
}

}  // namespace

namespace {

using taludex::models::Furo;

// The water level of a borehole: none until typed; typed with a point it is
// stored as typed; erased, the borehole has none again.
TEST(NivelDagua, SoGuardadoQuandoDigitado) {
    struct Caso {
        const char* nome;
        std::optional<double> guardado;
        std::optional<QString> digitado;  // nothing: the box is not touched
        std::optional<double> esperado;
    };
    const std::vector<Caso> casos = {
        {"novo, nada digitado", std::nullopt, std::nullopt, std::nullopt},
        {"novo, 1.8 digitado", std::nullopt, QStringLiteral("1.8"), 1.8},
        {"novo, 0 digitado", std::nullopt, QStringLiteral("0"), 0.0},
        {"guardado, intocado", 2.4, std::nullopt, 2.4},
        {"guardado 0, intocado", 0.0, std::nullopt, 0.0},
        {"guardado, apagado", 2.4, QStringLiteral(""), std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Furo f;
        f.na_inicial = c.guardado;
        FuroDialog d(f);
        if (c.digitado) digitar_na_caixa(d, d.sp_na, *c.digitado);
        d.para_furo(f);
        EXPECT_EQ(f.na_inicial, c.esperado);
        EXPECT_FALSE(f.na_ausente);
        const auto conf = calc::indice_conformidade(f);
        bool definido = false;
        for (const auto& k : conf.criterios)
            if (k.label == QStringLiteral("Nível d'água definido")) definido = k.ok;
        EXPECT_EQ(definido, c.esperado.has_value());
    }
}

}  // namespace
