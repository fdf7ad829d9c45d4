// The headers every document shares with the others: what their boxes must
// show whole, however long the work's own texts are.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/taludex_capa.h"
#include "core/taludex_models.h"
#include "pdf/taludex_canvas.h"
#include "reports/taludex_registro.h"

namespace {

using namespace taludex;
using pdf::Op;
using pdf::OpKind;

models::Projeto obra(const QString& referencia,
                     const QString& empresa = QStringLiteral("Geosolo Sondagens e Fundações Ltda.")) {
    models::Projeto p;
    p.empresa.nome = empresa;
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

// Every text of the document's first page drawn high on it that begins as
// `inicio` does: what its header shows of the reference or of the company's
// name, whole or cut.
std::vector<Op> no_cabecalho(const QString& comando, const models::Projeto& p, const QString& inicio) {
    const registro::Registro* r = registro::achar(comando);
    EXPECT_TRUE(r) << comando.toStdString();
    if (!r) return {};
    registro::Dados d;
    d.projeto = &p;
    d.furo = &p.furos.front();
    static const capa::CapaConfig capa;
    d.capa = &capa;
    if (comando == QStringLiteral("estacas")) d.opcoes = registro::opcoes_estacas(p.estacas);
    pdf::Canvas c(true);
    r->criar(d)->desenhar(c);
    std::vector<Op> achadas;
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
            const auto refs = no_cabecalho(comando, obra(k.referencia), k.referencia.left(6));
            ASSERT_EQ(refs.size(), 1u);
            const Op& r = refs.front();
            EXPECT_GE(r.size, 6 - 1e-9);
            EXPECT_EQ(r.text == k.referencia, k.inteira) << r.text.toStdString();
            if (!k.inteira) {
                EXPECT_TRUE(r.text.endsWith(QStringLiteral("…")));
            }
        }
}

// A company's legal name of the usual length is printed whole in the header
// of every document (shrunk when it must, never below 8 pt), and so on the
// cover's top bar; only a name too long even at that size is cut.
TEST(Cabecalhos, TheCompanysNameIsPrintedWholeInEveryHeader) {
    struct Caso {
        QString nome;
        bool inteiro;
    };
    const Caso casos[] = {
        {QStringLiteral("Geosolo Sondagens e Fundações Ltda."), true},
        {QStringLiteral("Fundações, Sondagens e Geotecnia do Planalto Central Ltda."), true},
        {QStringLiteral("Fundações, Sondagens e Geotecnia do Planalto Central Ltda. — Unidade Águas Claras"),
         true},
        {QStringLiteral("Companhia Brasileira de Sondagens, Fundações, Geotecnia e Investigações "
                        "Geológico-Ambientais do Planalto Central Ltda. — Filial Águas Claras"),
         false},
    };
    for (const QString& comando :
         {QStringLiteral("boletim"), QStringLiteral("medicao"), QStringLiteral("sintetico"),
          QStringLiteral("laudo"), QStringLiteral("estacas"), QStringLiteral("capa")})
        for (const Caso& k : casos) {
            SCOPED_TRACE((comando + QStringLiteral(" ") + k.nome).toStdString());
            const models::Projeto p = obra(QStringLiteral("0007/26"), k.nome);
            std::vector<Op> nomes = no_cabecalho(comando, p, k.nome.left(12));
            ASSERT_FALSE(nomes.empty());
            // The largest is the header's (the cover also signs its bottom bar).
            const Op& n = *std::max_element(nomes.begin(), nomes.end(),
                                            [](const Op& a, const Op& b) { return a.size < b.size; });
            EXPECT_GE(n.size, 8 - 1e-9);
            EXPECT_EQ(n.text == k.nome, k.inteiro) << n.text.toStdString();
        }
}
