#include "ui/taludex_pagina.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "janela_fake.h"
#include "ui/taludex_paginas.h"

namespace {

using taludex::test::JanelaFake;
using namespace taludex::ui;

// A page whose child tells it when it goes.
class PaginaComFilho : public Pagina {
public:
    PaginaComFilho(Janela& j, int& avisos) : Pagina(j), avisos_(avisos) {
        auto* filho = new QLabel(QStringLiteral("filho"), this);
        connect(filho, &QObject::destroyed, this, [this] { ++avisos_; });
    }
    int& avisos_;
};

// A page taken down does not hear from its children on the way: by then its
// own members are gone.
TEST(Pagina, FilhosDesmontadosNaoChamamAPagina) {
    JanelaFake j;
    int avisos = 0;
    auto pg = std::make_unique<PaginaComFilho>(j, avisos);
    pg->findChild<QLabel*>()->deleteLater();  // a child going while the page lives is heard
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(avisos, 1);
    auto* outro = new QLabel(pg.get());
    QObject::connect(outro, &QObject::destroyed, pg.get(), [&avisos] { avisos += 10; });
    pg.reset();
    EXPECT_EQ(avisos, 1);
}

// Every page at its own number: a row moved, repeated or left out is caught.
TEST(Pagina, TabelaNaOrdemDasPaginas) {
    EXPECT_TRUE(na_ordem_de_pag(tabela_paginas()));
    std::vector<Pag> todas;
    for (int i = 0; i < N_PAGINAS; ++i) todas.push_back(Pag(i));
    auto trocadas = todas;
    std::swap(trocadas[1], trocadas[2]);
    auto repetida = todas;
    repetida.back() = repetida.front();
    auto sem_ultima = todas;
    sem_ultima.pop_back();
    auto com_outra = todas;
    com_outra.push_back(Pag(N_PAGINAS));
    const std::tuple<const char*, std::vector<Pag>, bool> casos[] = {
        {"todas", todas, true},           {"trocadas", trocadas, false},
        {"repetida", repetida, false},    {"sem a última", sem_ultima, false},
        {"uma a mais", com_outra, false}, {"nenhuma", {}, false},
    };
    for (const auto& [nome, ids, certo] : casos) {
        SCOPED_TRACE(nome);
        std::vector<DescricaoPagina> t;
        for (Pag id : ids) t.push_back({id, {}, {}, nullptr, false, -1});
        EXPECT_EQ(na_ordem_de_pag(t), certo);
    }
}

// The pages are widgets of their own class, painted by the style sheet as any
// page.
TEST(Pagina, PaginasSaoSeusProprioWidgets) {
    JanelaFake j;
    for (const DescricaoPagina& d : tabela_paginas()) {
        SCOPED_TRACE(d.menu.toStdString());
        std::unique_ptr<Pagina> pg = criar_pagina(d.id, j);
        EXPECT_STRNE(pg->metaObject()->className(), "taludex::ui::Pagina");
        EXPECT_TRUE(pg->testAttribute(Qt::WA_StyledBackground));
    }
}

}  // namespace
