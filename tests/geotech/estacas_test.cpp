// Pile capacity by Aoki–Velloso and Décourt–Quaresma: tables computed by hand
// from the methods' formulas for a sand, a clay and a borehole crossing fill
// and rock, driven and bored piles; the soil rows read from descriptions; the
// tip limits; overrides.
#include <gtest/gtest.h>

#include <cmath>

#include "geotech/taludex_estacas.h"
#include "support/test_support.h"

using namespace taludex;
using estacas::Tipo;

namespace {

models::Furo furo(const std::vector<std::pair<double, QString>>& camadas, const std::vector<int>& n,
                  double primeiro = 1.0) {
    models::Furo f;
    for (const auto& [topo, texto] : camadas) {
        models::Camada c;
        c.profundidade_topo = topo;
        c.classificacao = texto;
        f.camadas.push_back(c);
    }
    for (size_t i = 0; i < n.size(); ++i) {
        models::AmostraCampo a;
        a.profundidade = primeiro + double(i);
        a.g1 = 1;
        if (n[i] >= 50) {
            // 50 blows for 10 cm of the 2nd segment: a refusal.
            a.g2 = 50;
            a.p2_cm = 10;
        } else {
            a.g2 = n[i] / 2;
            a.g3 = n[i] - n[i] / 2;
        }
        f.amostras.push_back(a);
    }
    return f;
}

struct Esperado {
    double profundidade;
    double av_rp, av_rl, av_padm;
    double dq_rp, dq_rl, dq_padm;
};

void conferir(const estacas::Calculo& c, const std::vector<Esperado>& esperado) {
    ASSERT_EQ(c.pontas.size(), esperado.size());
    for (size_t i = 0; i < esperado.size(); ++i) {
        const auto& p = c.pontas[i];
        const auto& e = esperado[i];
        SCOPED_TRACE(e.profundidade);
        EXPECT_DOUBLE_EQ(p.profundidade, e.profundidade);
        ASSERT_TRUE(p.aoki_velloso && p.decourt_quaresma) << p.solo.toStdString();
        EXPECT_NEAR(p.aoki_velloso->rp, e.av_rp, 1e-3);
        EXPECT_NEAR(p.aoki_velloso->rl, e.av_rl, 1e-3);
        EXPECT_NEAR(p.aoki_velloso->padm, e.av_padm, 1e-3);
        EXPECT_NEAR(p.decourt_quaresma->rp, e.dq_rp, 1e-3);
        EXPECT_NEAR(p.decourt_quaresma->rl, e.dq_rl, 1e-3);
        EXPECT_NEAR(p.decourt_quaresma->padm, e.dq_padm, 1e-3);
    }
}

}  // namespace

// Sand (K 1000 kPa, α 1,4 %), Franki Ø 0,40 m (F1 2,5, F2 5; α = β = 1, C 400),
// N 5, 8, 10, 12, 15 at 1..5 m. Ap = 0,125664 m², U = 1,256637 m.
// L = 3: Rl_AV = U·Σ 0,014·1000·N/5 over N 5, 8 = U·36,4; Rp_AV = 1000·10/2,5·Ap.
//        Np_DQ = (8 + 10 + 12)/3 = 10; Nl = 5 (the 2 m test is the tip's);
//        Rl_DQ = U·10·(5/3 + 1)·2.
// L = 5: Np_DQ = (12 + 15)/2 (no test at 6 m); Nl = (5 + 8 + 10)/3.
TEST(Estacas, AreiaComEstacaCravada) {
    const auto f = furo({{0.0, QStringLiteral("Areia fina, pouco compacta, amarela.")}}, {5, 8, 10, 12, 15});
    conferir(estacas::calcular(f, Tipo::Franki, *estacas::circular(0.40)),
             {
                 {3.0, 502.654825, 45.741589, 274.198207, 502.654825, 67.020643, 177.218047},
                 {4.0, 603.185789, 80.927427, 342.056608, 619.940950, 119.380521, 246.816407},
                 {5.0, 753.982237, 123.150432, 438.566334, 678.584013, 178.721715, 307.124246},
             });
}

// Silty clay (K 220 kPa, α 4,0 %), bored pile Ø 0,50 m (F1 3, F2 6; α 0,85,
// β 0,80 for clays, C 120; shaft N between 3 and 15), N 2, 4, 20, 6.
// L = 3: Nl = max(2, 3) = 3. L = 4: Np = (20 + 6)/2, Nl = (3 + 4)/2, Σβ = 2,4.
TEST(Estacas, ArgilaComEstacaEscavada) {
    const auto f = furo({{0.0, QStringLiteral("Argila siltosa, mole, vermelha.")}}, {2, 4, 20, 6});
    conferir(estacas::calcular(f, Tipo::Escavada, *estacas::circular(0.50)),
             {
                 {3.0, 287.979327, 13.823008, 150.901167, 200.276532, 50.265482, 88.734889},
                 {4.0, 86.393798, 59.899700, 73.146749, 260.359491, 81.681409, 127.921726},
             });
}

// Fill to 2 m, sand to 4 m, rock below; precast Ø 0,30 m (F1 = 1 + 0,30/0,80,
// F2 = 2·F1). Tests 1..4 m with N 3, 10, 20 and a refusal (50). The 1 m metre
// (fill) has no friction; the 4 m tip stands in rock: no tip there.
// L = 3: only the 2 m metre rubs; it is also the tip's L − 1, so Nl = 10.
TEST(Estacas, AterroERocha) {
    const auto f = furo({{0.0, QStringLiteral("Aterro argiloso, com entulho.")},
                         {2.0, QStringLiteral("Areia média, compacta.")},
                         {4.0, QStringLiteral("Rocha alterada (saprolito de gnaisse).")}},
                        {3, 10, 20, 50});
    const auto c = estacas::calcular(f, Tipo::PreMoldada, *estacas::circular(0.30));
    ASSERT_EQ(c.pontas.size(), 2u);
    estacas::Calculo primeira;
    primeira.pontas = {c.pontas[0]};
    conferir(primeira, {{3.0, 1028.157596, 47.980688, 538.069142, 753.982237, 40.840704, 219.911486}});
    EXPECT_EQ(c.pontas[1].profundidade, 4.0);
    EXPECT_EQ(c.pontas[1].n, 50);
    EXPECT_FALSE(c.pontas[1].aoki_velloso.has_value());
    EXPECT_FALSE(c.pontas[1].decourt_quaresma.has_value());
    EXPECT_EQ(c.pontas[1].solo, "sem ponta: rocha");
}

TEST(Estacas, PontasDoTerceiroEnsaioAoComprimentoMaximo) {
    const auto f = furo({{0.0, QStringLiteral("Areia")}}, {5, 8, 10, 12, 15, 18});
    const auto secao = *estacas::circular(0.4);
    std::vector<double> pontas;
    for (const auto& p : estacas::calcular(f, Tipo::Raiz, secao, {}, 4.5).pontas)
        pontas.push_back(p.profundidade);
    EXPECT_EQ(pontas, (std::vector<double>{3.0, 4.0}));
    EXPECT_TRUE(estacas::calcular(furo({{0.0, "Areia"}}, {5, 8}), Tipo::Raiz, secao).pontas.empty())
        << "two tests give no tip";
    // A row with no blows adds nothing; one sunk under the rods' weight counts as 0.
    auto g = furo({{0.0, QStringLiteral("Areia")}}, {5, 8, 10});
    models::AmostraCampo vazia;
    vazia.profundidade = 3.5;
    g.amostras.push_back(vazia);
    EXPECT_EQ(estacas::calcular(g, Tipo::Raiz, secao).pontas.size(), 1u);
    g.amostras.back().ph = true;
    const auto com_ph = estacas::calcular(g, Tipo::Raiz, secao);
    ASSERT_EQ(com_ph.pontas.size(), 2u);
    EXPECT_EQ(com_ph.pontas[1].n, 0);
}

TEST(Estacas, AjusteDoEngenheiroValeEFicaMarcado) {
    const auto f = furo({{0.0, QStringLiteral("Areia fina, pouco compacta, amarela.")}}, {5, 8, 10, 12, 15});
    const auto c = estacas::calcular(f, Tipo::Franki, *estacas::circular(0.40), {{"av.K.areia", 900.0}});
    // K 900: Rp = 900·10/2,5·Ap, Rl = U·0,014·900/5·13.
    EXPECT_NEAR(c.pontas[0].aoki_velloso->rp, 452.389342, 1e-3);
    EXPECT_NEAR(c.pontas[0].aoki_velloso->rl, 41.167430, 1e-3);
    EXPECT_NEAR(c.pontas[0].aoki_velloso->padm, 246.778386, 1e-3);
    EXPECT_EQ(c.ajustados, QStringList{"av.K.areia"});
    EXPECT_TRUE(c.usados.contains("av.F1.franki"));
    EXPECT_TRUE(c.usados.contains("dq.C.areia"));
    EXPECT_FALSE(c.usados.contains("av.K.argila"));
    // An unknown key changes nothing.
    const auto d = estacas::calcular(f, Tipo::Franki, *estacas::circular(0.40), {{"av.K.lama", 1.0}});
    EXPECT_TRUE(d.ajustados.isEmpty());
    EXPECT_NEAR(d.pontas[0].aoki_velloso->rp, 502.654825, 1e-3);
}

TEST(Estacas, LinhaDoSoloPelaDescricao) {
    const std::vector<std::pair<const char*, const char*>> casos = {
        {"Areia fina, pouco compacta", "areia"},
        {"Areia fina siltosa, fofa", "areia siltosa"},
        {"Areia siltoargilosa", "areia siltoargilosa"},
        {"Areia silto-argilosa, compacta", "areia siltoargilosa"},
        {"Areia silto argilosa", "areia siltoargilosa"},
        {"Areia argilo siltosa", "areia argilossiltosa"},
        {"Areia argilossiltosa", "areia argilossiltosa"},
        {"Areia argilosa, com pedregulhos", "areia argilosa"},
        {"Silte", "silte"},
        {"Silte arenoso, micáceo", "silte arenoso"},
        {"Silte areno-argiloso", "silte arenoargiloso"},
        {"Silte argiloso arenoso", "silte argiloarenoso"},
        {"Solo residual maduro, silte argiloso", "silte argiloso"},
        {"Argila", "argila"},
        {"Argila siltosa, com pedregulhos finos", "argila siltosa"},
        {"Argila arenossiltosa", "argila arenossiltosa"},
        {"Argila silto-arenosa", "argila siltoarenosa"},
        {"Argila arenosa, rija", "argila arenosa"},
        {"Pedregulho arenoso", "areia"},
    };
    for (const auto& [texto, linha] : casos) {
        models::Camada c;
        c.classificacao = QString::fromUtf8(texto);
        const auto s = estacas::solo_da_camada(&c);
        ASSERT_TRUE(s.solo.has_value()) << texto << ": " << s.motivo.toStdString();
        EXPECT_EQ(estacas::nome(*s.solo), QString::fromUtf8(linha)) << texto;
    }
    const std::vector<std::pair<const char*, const char*>> sem = {
        {"Aterro argiloso, com entulho", "aterro"},
        {"Turfa, matéria orgânica", "solo orgânico"},
        {"Rocha alterada mole (saprolito)", "rocha"},
        {"", "sem solo"},
    };
    for (const auto& [texto, motivo] : sem) {
        models::Camada c;
        c.classificacao = QString::fromUtf8(texto);
        const auto s = estacas::solo_da_camada(&c);
        EXPECT_FALSE(s.solo.has_value()) << texto;
        EXPECT_EQ(s.motivo, QString::fromUtf8(motivo)) << texto;
    }
    models::Camada fracoes;
    fracoes.fracao1 = QStringLiteral("Argila");
    fracoes.fracao2 = QStringLiteral("siltosa");
    EXPECT_EQ(estacas::nome(*estacas::solo_da_camada(&fracoes).solo), "argila siltosa");
    EXPECT_EQ(estacas::solo_da_camada(nullptr).motivo, "sem camada");
}

TEST(Estacas, SecoesETipos) {
    const auto c = *estacas::circular(0.5);
    EXPECT_NEAR(c.area, 0.196350, 1e-6);
    EXPECT_NEAR(c.perimetro, 1.570796, 1e-6);
    // A steel profile: the diameter a factor needs is 4·A/U.
    const auto p = *estacas::por_area(0.0120, 0.90);
    EXPECT_NEAR(p.diametro, 4 * 0.0120 / 0.90, 1e-12);
    EXPECT_FALSE(estacas::circular(0).has_value());
    EXPECT_FALSE(estacas::circular(-1).has_value());
    EXPECT_FALSE(estacas::circular(std::nan("")).has_value());
    EXPECT_FALSE(estacas::por_area(0.01, 0).has_value());
    for (const char* c :
         {"franki", "metalica", "pre-moldada", "escavada", "escavada-bentonita", "helice-continua", "raiz"})
        EXPECT_TRUE(estacas::tipo_por_codigo(QString::fromLatin1(c)).has_value()) << c;
    EXPECT_FALSE(estacas::tipo_por_codigo("strauss").has_value());
    // Every coefficient has a source; the bored types' β are indicative.
    for (const auto& k : estacas::coeficientes()) EXPECT_FALSE(k.fonte.isEmpty()) << k.chave.toStdString();
    for (const auto& k : estacas::coeficientes()) {
        if (k.chave.startsWith("dq.beta.raiz") || k.chave.startsWith("dq.alfa.helice-continua")) {
            EXPECT_TRUE(k.indicativo) << k.chave.toStdString();
        }
    }
}
