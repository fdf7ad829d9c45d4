// What the pages say and allow in the real window: a billing date that is no
// day warned of when the statement is written, a photo that cannot be read
// told from one that is missing, the section's order buttons only where they
// can act, and a long work name in the works selector.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

#include "core/taludex_config.h"
#include "core/taludex_obras.h"
#include "registros_apoio.h"
#include "reports/taludex_medicao.h"
#include "support/test_support.h"
#include "ui/taludex_formulario.h"
#include "ui/taludex_lista_abreviada.h"
#include "ui/taludex_page_contrato.h"
#include "ui/taludex_page_fotos.h"
#include "ui/taludex_page_medicao.h"
#include "ui/taludex_page_perfil.h"
#include "ui/taludex_paginas.h"

namespace taludex {
namespace {

namespace fs = std::filesystem;
using ui::Pag;

models::Furo furo(const char* numero) {
    models::Furo f;
    f.numero = QString::fromLatin1(numero);
    return f;
}

class PaginasNaJanela : public test::JanelaReal {
protected:
    template <class P>
    P* pagina(Pag id) {
        return dynamic_cast<P*>(w->pagina(id));
    }
    static void digitar_em(QLineEdit* e, const QString& texto) {
        QTest::mouseClick(e, Qt::LeftButton);
        e->selectAll();
        test::digitar(texto);
    }
    QPushButton* botao(const QString& texto) {
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->text() == texto) return b;
        ADD_FAILURE() << "no button " << texto.toStdString();
        return nullptr;
    }
};

// A date kept as typed but no day of the calendar is printed as typed; the
// notice of the written statement says which field holds it.
TEST_F(PaginasNaJanela, ABillingDateThatIsNoDayIsWarnedOfWhenTheStatementIsWritten) {
    struct Caso {
        const char* nome;
        QString data, vencimento;
        QStringList avisos;
    };
    const QString fim =
        QStringLiteral("” não é uma data válida (dd/mm/aaaa); sai no documento como foi digitado.");
    const Caso casos[] = {
        {"due date",
         QStringLiteral("05/02/2026"),
         QStringLiteral("31/02/2026"),
         {QStringLiteral("Vencimento: “31/02/2026") + fim}},
        {"date", QStringLiteral("32/01/2026"), QString(), {QStringLiteral("Data: “32/01/2026") + fim}},
        {"both",
         QStringLiteral("30 dias"),
         QStringLiteral("29/02/2026"),
         {QStringLiteral("Data: “30 dias") + fim, QStringLiteral("Vencimento: “29/02/2026") + fim}},
        {"real days", QStringLiteral("29/02/2028"), QStringLiteral("01/03/2028"), {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        limpar();
        models::Projeto p;
        p.medicao.itens.push_back({});
        p.medicao.itens[0].descricao = QStringLiteral("Sondagem");
        abrir(p);
        menu(QStringLiteral("💰  Medição"));
        auto* pg = pagina<ui::PaginaMedicao>(Pag::Medicao);
        if (!c.data.isEmpty()) digitar_em(pg->dt_med_data->edit, c.data);
        if (!c.vencimento.isEmpty()) digitar_em(pg->dt_med_vencimento->edit, c.vencimento);
        QTest::mouseClick(botao(QStringLiteral("⬇  Gerar Medição PDF")), Qt::LeftButton);
        ASSERT_EQ(roteiro->abertos.size(), 1u);
        const auto info = test::read_pdf(config::text_path(roteiro->abertos[0]));
        ASSERT_TRUE(info.ok);
        if (!c.vencimento.isEmpty()) {
            EXPECT_NE(info.pages[0].all_text.find(("Vencimento: " + c.vencimento).toStdString()),
                      std::string::npos);
        }
        if (c.avisos.isEmpty()) {
            EXPECT_TRUE(roteiro->avisos.empty());
        } else {
            ASSERT_EQ(roteiro->avisos.size(), 1u);
            EXPECT_FALSE(roteiro->avisos[0].erro);
            QString esperado = QStringLiteral("Medição gerada.");
            for (const QString& a : c.avisos) esperado += QStringLiteral("\n\n⚠ ") + a;
            EXPECT_EQ(roteiro->avisos[0].texto, esperado);
        }
        w.reset();
    }
}

// The preview tells a picture file that is there but cannot be decoded from
// one that is missing.
TEST_F(PaginasNaJanela, ThePhotoPreviewTellsAnUnreadablePictureFromAMissingOne) {
    test::TempDir dir;
    test::write_file(dir / "caixa_2 çã.jpg", "isto não é uma imagem");
    models::Projeto p;
    p.furos = {furo("001")};
    for (const auto& [titulo, arquivo] :
         {std::pair{"Ilegível", dir / "caixa_2 çã.jpg"}, std::pair{"Sumiu", dir / "sumiu.jpg"},
          std::pair{"Pasta", dir.path()}}) {
        models::FotoFuro f;
        f.titulo = QString::fromUtf8(titulo);
        f.arquivo = config::path_text(arquivo);
        p.furos[0].fotos.push_back(f);
    }
    abrir(p);
    w->set_furo_atual(0);
    menu(QStringLiteral("📸  Fotos / Laudo"));
    auto* pg = pagina<ui::PaginaFotos>(Pag::Fotos);
    const QString esperados[] = {QStringLiteral("Imagem ilegível: caixa_2 çã.jpg"),
                                 QStringLiteral("Imagem não encontrada"),
                                 QStringLiteral("Imagem não encontrada")};
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        test::clicar_linha(pg->fotos_table, r);
        EXPECT_EQ(pg->fotos_preview->text(), esperados[r]);
        EXPECT_TRUE(pg->fotos_preview->pixmap().isNull());
    }
}

// ▲ ▼ ✕ act on the borehole picked in the section's list: without one (an
// empty list, nothing picked) they are off, and at either end of the order
// the way out of it is off.
TEST_F(PaginasNaJanela, TheSectionOrderButtonsAreOnOnlyWhereTheyCanAct) {
    models::Projeto p;
    p.furos = {furo("001"), furo("002"), furo("003")};
    models::Secao vazia;
    vazia.nome = QStringLiteral("Vazia");
    models::Secao cheia;
    cheia.nome = QStringLiteral("A–A′");
    cheia.furos = {QStringLiteral("SP-001"), QStringLiteral("SP-002"), QStringLiteral("SP-003")};
    p.secoes = {vazia, cheia};
    abrir(p);
    menu(QStringLiteral("📐  Perfil Geotécnico"));
    auto* pg = pagina<ui::PaginaPerfil>(Pag::Perfil);
    struct Estado {
        bool subir, descer, retirar;
        bool operator==(const Estado&) const = default;
    };
    const auto estado = [&] {
        return Estado{pg->b_subir->isEnabled(), pg->b_descer->isEnabled(), pg->b_retirar->isEnabled()};
    };
    const auto escolher = [&](int linha) {
        QTest::mouseClick(pg->lista_furos->viewport(), Qt::LeftButton, {},
                          pg->lista_furos->visualItemRect(pg->lista_furos->item(linha)).center());
    };
    test::clicar_linha(pg->perfil_secoes, 0);
    ASSERT_EQ(pg->secao_atual()->nome, QStringLiteral("Vazia"));
    EXPECT_EQ(pg->lista_furos->count(), 0);
    EXPECT_EQ(estado(), (Estado{false, false, false})) << "empty list";
    test::clicar_linha(pg->perfil_secoes, 1);
    ASSERT_EQ(pg->lista_furos->count(), 3);
    EXPECT_EQ(estado(), (Estado{false, false, false})) << "nothing picked";
    escolher(0);
    EXPECT_EQ(estado(), (Estado{false, true, true})) << "first";
    escolher(1);
    EXPECT_EQ(estado(), (Estado{true, true, true})) << "middle";
    escolher(2);
    EXPECT_EQ(estado(), (Estado{true, false, true})) << "last";
    // Moved up, it is still the one picked and can go on up.
    QTest::mouseClick(pg->b_subir, Qt::LeftButton);
    EXPECT_EQ(pg->secao_atual()->furos,
              (QStringList{QStringLiteral("SP-001"), QStringLiteral("SP-003"), QStringLiteral("SP-002")}));
    EXPECT_EQ(estado(), (Estado{true, true, true}));
    // Picked off again (Ctrl+click): nothing to act on.
    QTest::mouseClick(pg->lista_furos->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      pg->lista_furos->visualItemRect(pg->lista_furos->item(1)).center());
    EXPECT_EQ(estado(), (Estado{false, false, false})) << "picked off";
    // Taken out down to none: the list is empty and the buttons go off.
    for (int i = 0; i < 3; ++i) {
        escolher(0);
        QTest::mouseClick(pg->b_retirar, Qt::LeftButton);
    }
    EXPECT_TRUE(pg->secao_atual()->furos.isEmpty());
    EXPECT_EQ(estado(), (Estado{false, false, false})) << "emptied";
}

// A work name longer than the selector ends in "…" at a character's edge,
// and the whole label is its tooltip and the tooltip of its entry.
TEST_F(PaginasNaJanela, AWorkNameLongerThanTheSelectorIsElidedWithItsWholeLabelAsTooltip) {
    obras::Obra longa;
    longa.contrato.referencia = QStringLiteral("0099/26");
    longa.contrato.cliente = QStringLiteral("Consórcio Ψ ");
    for (int i = 0; i < 20; ++i) longa.contrato.cliente += QStringLiteral("Construções e Fundações γφ 🚧 ");
    obras::salvar(longa);
    obras::Obra curta;
    curta.contrato.referencia = QStringLiteral("1/26");
    curta.contrato.cliente = QStringLiteral("Ana");
    obras::salvar(curta);
    abrir(models::Projeto{});
    menu(QStringLiteral("📄  Contrato"));
    auto* cb = dynamic_cast<ui::ListaAbreviada*>(pagina<ui::PaginaContrato>(Pag::Contrato)->cb_obras);
    ASSERT_NE(cb, nullptr);
    for (const obras::Obra* o : {&longa, &curta}) {
        const int i = cb->findText(o->contrato.referencia, Qt::MatchStartsWith);
        SCOPED_TRACE(o->contrato.referencia.toStdString());
        ASSERT_GE(i, 0);
        cb->setCurrentIndex(i);
        const QString rotulo = cb->itemText(i);
        EXPECT_EQ(cb->toolTip(), rotulo);
        EXPECT_EQ(cb->itemData(i, Qt::ToolTipRole).toString(), rotulo);
        const QString visto = cb->texto_visivel();
        EXPECT_LE(cb->fontMetrics().horizontalAdvance(visto), cb->width());
        if (o == &longa) {
            ASSERT_TRUE(visto.endsWith(QStringLiteral("…"))) << visto.toStdString();
            EXPECT_TRUE(rotulo.startsWith(visto.chopped(1)));
            EXPECT_GT(visto.size(), 10);
        } else {
            EXPECT_EQ(visto, rotulo);
        }
    }
    // The window keeps its width: the label does not widen the selector.
    EXPECT_LE(w->width(), 1366);
}

}  // namespace
}  // namespace taludex
