// The headers every document shares with the others: what their boxes must
// show whole, however long the work's own texts are.
#include <gtest/gtest.h>

#include <vector>

#include "core/taludex_models.h"
#include "pdf/taludex_canvas.h"
#include "reports/taludex_registro.h"

namespace {

using namespace taludex;
using pdf::Op;
using pdf::OpKind;

models::Projeto obra(const QString& referencia) {
    models::Projeto p;
    p.empresa.nome = QStringLiteral("Geosolo Sondagens e Fundações Ltda.");
    p.contrato.referencia = referencia;
    p.contrato.cliente = QStringLiteral("Construtora Alvorada S.A.");
    models::Furo f;
    for (int d = 1; d <= 8; ++d) {
        models::AmostraCampo a;
        a.profundidade = d;
        a.g1 = 2 + d;
        a.g2 = 3 + d;
        a.g3 = 4 + d;
        f.amostras.push_back(a);
    }
    models::Camada c;
    c.classificacao = QStringLiteral("Argila siltosa, mole, cinza.");
    f.camadas.push_back(c);
    models::FotoFuro foto;
    foto.titulo = QStringLiteral("Campo");
    f.fotos.push_back(foto);
    p.furos.push_back(f);
    models::ItemMedicao it;
    it.descricao = QStringLiteral("Sondagem à percussão");
    it.medido = 10;
    it.valor_unitario = 95;
    p.medicao.itens.push_back(it);
    return p;
}

// The contract's reference as the header's box of each document shows it:
// every text drawn in the upper part of the page that is the reference or a
// cut piece of it.
std::vector<Op> referencias(const QString& comando, const models::Projeto& p) {
    const registro::Registro* r = registro::achar(comando);
    EXPECT_TRUE(r) << comando.toStdString();
    if (!r) return {};
    registro::Dados d;
    d.projeto = &p;
    d.furo = &p.furos.front();
    if (comando == QStringLiteral("estacas")) d.opcoes = registro::opcoes_estacas(p.estacas);
    pdf::Canvas c(true);
    r->criar(d)->desenhar(c);
    std::vector<Op> achadas;
    const QString inicio = p.contrato.referencia.left(6);
    for (const Op& o : c.operations())
        if (o.kind == OpKind::Text && o.page == 1 && o.y > 700 && o.text.startsWith(inicio))
            achadas.push_back(o);
    return achadas;
}

}  // namespace

// A reference of the length firms use is printed whole in the box of every
// document with one (shrunk when it must, never below 6 pt); only one too
// long for the box even at that size is cut.
TEST(Cabecalhos, TheContractReferenceIsPrintedWholeInEveryHeaderBox) {
    struct Caso {
        QString referencia;
        bool inteira;
    };
    const Caso casos[] = {
        {QStringLiteral("0007/26"), true},
        {QStringLiteral("CT-2026/0147-ADT7"), true},
        {QStringLiteral("CT-2026/0147-ADT7|B"), true},
        {QStringLiteral("CT-2026/0147-ADT7-BLOCO-B-TORRES-1-A-4"), false},
    };
    for (const QString& comando :
         {QStringLiteral("boletim"), QStringLiteral("medicao"), QStringLiteral("sintetico"),
          QStringLiteral("laudo"), QStringLiteral("estacas")})
        for (const Caso& k : casos) {
            SCOPED_TRACE((comando + QStringLiteral(" ") + k.referencia).toStdString());
            const auto refs = referencias(comando, obra(k.referencia));
            ASSERT_EQ(refs.size(), 1u);
            const Op& r = refs.front();
            EXPECT_GE(r.size, 6 - 1e-9);
            EXPECT_EQ(r.text == k.referencia, k.inteira) << r.text.toStdString();
            if (!k.inteira) {
                EXPECT_TRUE(r.text.endsWith(QStringLiteral("…")));
            }
        }
}
