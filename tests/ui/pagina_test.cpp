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
class PaginaComFilho : public PaginaWidget {
public:
    PaginaComFilho(Janela& j, int& avisos) : PaginaWidget(j), avisos_(avisos) {
        auto* filho = new QLabel(QStringLiteral("filho"), this);
        connect(filho, &QObject::destroyed, this, [this] { ++avisos_; });
    }
    int& avisos_;
};

// A page taken down does not hear from its children on the way: by then its
// own members are gone.
TEST(PaginaWidget, FilhosDesmontadosNaoChamamAPagina) {
    JanelaFake j;
    int avisos = 0;
    auto pg = std::make_unique<PaginaComFilho>(j, avisos);
    EXPECT_EQ(pg->create_page(), pg.get());
    pg->findChild<QLabel*>()->deleteLater();  // a child going while the page lives is heard
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(avisos, 1);
    auto* outro = new QLabel(pg.get());
    QObject::connect(outro, &QObject::destroyed, pg.get(), [&avisos] { avisos += 10; });
    pg.reset();
    EXPECT_EQ(avisos, 1);
}

// The pages are widgets of their own class: the window stacks the page itself,
// painted by the style sheet as any page.
TEST(PaginaWidget, PaginasSaoSeusProprioWidgets) {
    JanelaFake j;
    for (const DescricaoPagina& d : tabela_paginas()) {
        SCOPED_TRACE(d.menu.toStdString());
        std::unique_ptr<Pagina> pg = criar_pagina(d.id, j);
        auto* w = dynamic_cast<PaginaWidget*>(pg.get());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(pg->create_page(), w);
        EXPECT_NE(qobject_cast<PaginaWidget*>(w), nullptr);
        EXPECT_STRNE(w->metaObject()->className(), "taludex::ui::PaginaWidget");
        EXPECT_TRUE(w->testAttribute(Qt::WA_StyledBackground));
    }
}

}  // namespace
