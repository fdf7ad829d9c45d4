// One identity: the company record is the source, the cover borrows from it,
// and settings kept only in the cover file move to the company once.
#include <gtest/gtest.h>

#include "core/taludex_identidade.h"

namespace {

using namespace taludex;

// herdar_da_capa fills the company in place and returns whether it took anything, so the second
// call, which finds the fields filled, returns false.
TEST(Identidade, CompanyTakesOnlyItsEmptyFieldsFromTheCover) {
    capa::CapaConfig conf;
    conf.empresa = "Geo Capa";
    conf.cnpj = "12.345.678/0001-90";
    conf.endereco = "Rua da Capa, 1";
    conf.telefone = "(61) 3333-4455";
    conf.email = "capa@geo.com";
    conf.site = "geo.com";
    conf.logo_path = "/logos/capa.png";
    conf.cor_primaria = "#7A1F2B";
    conf.cor_secundaria = "#C9A227";

    models::Empresa vazia;
    EXPECT_TRUE(identidade::herdar_da_capa(vazia, conf));
    EXPECT_EQ(vazia.nome, "Geo Capa");
    EXPECT_EQ(vazia.cnpj, conf.cnpj);
    EXPECT_EQ(vazia.endereco, conf.endereco);
    EXPECT_EQ(vazia.telefone, conf.telefone);
    EXPECT_EQ(vazia.email, conf.email);
    EXPECT_EQ(vazia.site, conf.site);
    EXPECT_EQ(vazia.logo_path, conf.logo_path);
    EXPECT_EQ(vazia.cor_primaria, "#7A1F2B");
    EXPECT_EQ(vazia.cor_secundaria, "#C9A227");
    EXPECT_FALSE(identidade::herdar_da_capa(vazia, conf)) << "taken once: nothing is left to take";

    // The choice is made field by field: the name, colour and logo already set stay, while the
    // empty cnpj is still taken from the same cover.
    models::Empresa cheia;
    cheia.nome = "Geo Empresa";
    cheia.cor_primaria = "#123456";
    cheia.logo_path = "/logos/empresa.png";
    identidade::herdar_da_capa(cheia, conf);
    EXPECT_EQ(cheia.nome, "Geo Empresa");
    EXPECT_EQ(cheia.cor_primaria, "#123456");
    EXPECT_EQ(cheia.logo_path, "/logos/empresa.png");
    EXPECT_EQ(cheia.cnpj, conf.cnpj);

    // A cover file left at its defaults gives no colour: the program's own
    // colours are not the firm's choice.
    models::Empresa sem_cor;
    EXPECT_FALSE(identidade::herdar_da_capa(sem_cor, capa::CapaConfig{}));
    EXPECT_TRUE(sem_cor.cor_primaria.isEmpty());
}

TEST(Identidade, CityAndStateSplitFromTheCoversOneField) {
    // The field is split at a slash, a hyphen or an en dash, the spaces around both parts are
    // dropped and the state is put in capitals: "São José dos Campos - sp" gives "São José dos
    // Campos" and "SP". A text with no separator is all city and leaves the state empty.
    const struct {
        const char* cidade_uf;
        const char* cidade;
        const char* uf;
    } casos[] = {
        {"Brasília/DF", "Brasília", "DF"},
        {"São José dos Campos - sp", "São José dos Campos", "SP"},
        {"  Goiânia – GO ", "Goiânia", "GO"},
        {"Águas Claras", "Águas Claras", ""},
        {"", "", ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.cidade_uf);
        capa::CapaConfig conf;
        conf.cidade_uf = QString::fromUtf8(k.cidade_uf);
        models::Empresa e;
        identidade::herdar_da_capa(e, conf);
        EXPECT_EQ(e.cidade, QString::fromUtf8(k.cidade));
        EXPECT_EQ(e.uf, QString::fromUtf8(k.uf));
    }
    // A company with its own city keeps it.
    capa::CapaConfig conf;
    conf.cidade_uf = "Recife/PE";
    models::Empresa e;
    e.cidade = "Natal";
    // City and state move together or not at all. Filling only the empty state here would give
    // Natal/PE, a place that neither record names.
    identidade::herdar_da_capa(e, conf);
    EXPECT_EQ(e.cidade, "Natal");
    EXPECT_TRUE(e.uf.isEmpty());
}

TEST(Identidade, CoverFieldsLeftEmptyTakeTheCompanysAndItsColoursUnlessAskedOtherwise) {
    models::Empresa e;
    e.nome = "Geo Empresa";
    e.cnpj = "11.111.111/0001-11";
    e.cidade = "Brasília";
    e.uf = "DF";
    e.telefone = "(61) 1111-1111";
    e.logo_path = "/logos/empresa.png";
    e.cor_primaria = "#7A1F2B";
    // Not a colour, so the effective cover falls back to the program's default secondary colour
    // and not to the cover's own #334455.
    e.cor_secundaria = "não é cor";

    capa::CapaConfig conf;
    conf.empresa = "Nome na capa";
    conf.email = "capa@geo.com";
    conf.cor_primaria = "#001122";
    conf.cor_secundaria = "#334455";

    // The merged cover is a separate value and conf keeps its own colours: the second call below
    // still finds #001122 there. City and state are joined again with a slash, the reverse of the
    // split above.
    const capa::CapaConfig a = identidade::capa_efetiva(conf, e);
    EXPECT_EQ(a.empresa, "Nome na capa");  // the cover's own text holds
    EXPECT_EQ(a.cnpj, e.cnpj);
    EXPECT_EQ(a.cidade_uf, "Brasília/DF");
    EXPECT_EQ(a.telefone, e.telefone);
    EXPECT_EQ(a.email, "capa@geo.com");
    EXPECT_EQ(a.logo_path, e.logo_path);
    EXPECT_EQ(a.cor_primaria, "#7A1F2B");
    EXPECT_EQ(a.cor_secundaria, capa::COR_SECUNDARIA_PADRAO);

    // Only this flag changes between the two calls, so it alone decides whose colours are used.
    conf.usar_cores_proprias = true;
    const capa::CapaConfig b = identidade::capa_efetiva(conf, e);
    EXPECT_EQ(b.cor_primaria, "#001122");
    EXPECT_EQ(b.cor_secundaria, "#334455");
}

TEST(Identidade, OlderCoverFilesReadWithTheCompanysColours) {
    const capa::CapaConfig c =
        capa::from_dict(capa::json::parse(R"({"empresa": "X", "cor_primaria": "#001122"})"));
    // A file without the key reads as false, so its stored #001122 gives way to the company's
    // colour until the user asks otherwise.
    EXPECT_FALSE(c.usar_cores_proprias);
    EXPECT_TRUE(capa::from_dict(capa::json::parse(R"({"usar_cores_proprias": true})")).usar_cores_proprias);
}

}  // namespace
