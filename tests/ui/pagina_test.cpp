#include "ui/taludex_pagina.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <gtest/gtest.h>

#include <memory>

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
