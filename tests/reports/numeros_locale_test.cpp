// The documents' numbers under a Brazilian C locale: the application sets the
// user's locale at start-up, and the C library's number conversion then
// writes a decimal comma. Every figure must come out the same as under "C".
#include <gtest/gtest.h>

#include <clocale>
#include <regex>
#include <string>

#include "core/taludex_models.h"
#include "reports/taludex_boletim.h"
#include "reports/taludex_medicao.h"
#include "reports/taludex_sintetico.h"
#include "support/test_support.h"

namespace {

using namespace taludex;
using test::TempDir;

// The Brazilian locale in force for one test, the previous one back after it.
class LocaleBrasileiro : public ::testing::Test {
protected:
    void SetUp() override {
        antes_ = std::setlocale(LC_ALL, nullptr);
        if (!std::setlocale(LC_ALL, "pt_BR.UTF-8") && !std::setlocale(LC_ALL, "pt_BR.utf8"))
            GTEST_SKIP() << "locale pt_BR.UTF-8 ausente (locale-gen)";
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.2f", 2.5);
        ASSERT_STREQ(buf, "2,50") << "o locale não mudou a conversão do C";
    }
    void TearDown() override { std::setlocale(LC_ALL, antes_.c_str()); }

    models::Projeto exemplo() {
        const auto p =
            models::carregar_projeto(std::filesystem::path(TALUDEX_EXAMPLES) / "obra-exemplo.json");
        EXPECT_TRUE(p.has_value());
        return p ? *p : models::Projeto{};
    }

private:
    std::string antes_;
};

std::string texto_do_pdf(const std::filesystem::path& caminho) {
    const auto info = test::read_pdf(caminho);
    EXPECT_TRUE(info.ok);
    std::string t;
    for (const auto& p : info.pages) t += p.all_text + "\n";
    return t;
}

// "6.378.,25", "22.,90", "1,5.00": a point beside a comma, or a number with a
// comma and then a point.
void sem_numeros_misturados(const std::string& t) {
    static const std::regex misturado(R"(\d[.,][.,]\d|\d,\d+\.\d)");
    std::smatch m;
    EXPECT_FALSE(std::regex_search(t, m, misturado)) << "número malformado: " << m.str();
}

TEST_F(LocaleBrasileiro, MedicaoComValoresEPayloadComPonto) {
    TempDir dir;
    const auto p = exemplo();
    const auto t =
        texto_do_pdf(medicao::gerar_medicao(p.medicao, p.contrato, p.empresa, p.responsavel, dir / "m.pdf"));
    sem_numeros_misturados(t);
    for (const char* trecho : {"R$ 6.378,25", "4.403,25", "46,35", "22,90", "15,45",
                               "seis mil, trezentos e setenta e oito reais e vinte e cinco centavos"})
        EXPECT_NE(t.find(trecho), std::string::npos) << trecho;

    const auto payload = medicao::payload_pix(QStringLiteral("12345678909"), p.medicao.total(), "X");
    ASSERT_TRUE(payload);
    EXPECT_TRUE(payload->contains(QStringLiteral("54076378.25"))) << payload->toStdString();
}

TEST_F(LocaleBrasileiro, BoletimESinteticoComProfundidadesBrasileiras) {
    TempDir dir;
    const auto p = exemplo();
    ASSERT_FALSE(p.furos.empty());
    const auto boletim =
        texto_do_pdf(boletim::gerar_boletim(p.furos[0], p.contrato, p.empresa, p.responsavel, dir / "b.pdf"));
    sem_numeros_misturados(boletim);
    EXPECT_NE(boletim.find("22,90"), std::string::npos);
    const auto sintetico = texto_do_pdf(sintetico::gerar_sintetico(p, dir / "s.pdf"));
    sem_numeros_misturados(sintetico);
    EXPECT_NE(sintetico.find("22,90"), std::string::npos);
}

// The project file keeps the dot-decimal form JSON requires.
TEST_F(LocaleBrasileiro, ArquivoDoProjetoComPontoDecimal) {
    TempDir dir;
    models::Projeto p;
    models::ItemMedicao it;
    it.medido = 12.35;
    it.valor_unitario = 95.15;
    p.medicao.itens.push_back(it);
    const auto caminho = models::salvar_projeto(p, dir / "p.json");
    const std::string j = test::read_file(caminho);
    EXPECT_NE(j.find("12.35"), std::string::npos);
    EXPECT_NE(j.find("95.15"), std::string::npos);
    EXPECT_EQ(j.find("12,35"), std::string::npos);
    const auto lido = models::carregar_projeto(caminho);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->medicao.itens.at(0), it);
}

}  // namespace
