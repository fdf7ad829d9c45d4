// Annotated pictures belong to their photo record.
#include <gtest/gtest.h>

#include <filesystem>
#include <QRegularExpression>

#include <set>

#include "core/taludex_anotadas.h"
#include "core/taludex_config.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace taludex;
using test::read_file;
using test::TempDir;
using test::write_file;

models::FotoFuro foto(const QString& arquivo, const QString& anotado, const QString& id = {}) {
    models::FotoFuro f;
    f.arquivo = arquivo;
    f.arquivo_anotado = anotado;
    f.id = id;
    return f;
}

TEST(Anotadas, EveryRecordGetsAnIdOfItsOwnTheSameAtEveryReading) {
    std::vector<models::Furo> furos(2);
    furos[1].numero = "002";
    furos[0].fotos = {foto("/a.jpg", {}), foto("/a.jpg", {}), foto("/b.jpg", {}, "fixo")};
    // A borehole duplicated in a session copies its records' ids.
    furos[1].fotos = {foto("/c.jpg", {}, "fixo")};
    auto lidos = furos;
    EXPECT_TRUE(anotadas::separar(lidos));
    std::set<QString> ids;
    for (const auto& f : lidos)
        for (const auto& ft : f.fotos) {
            EXPECT_FALSE(ft.id.isEmpty());
            ids.insert(ft.id);
        }
    EXPECT_EQ(ids.size(), 4u);
    EXPECT_EQ(lidos[0].fotos[2].id, "fixo");  // an id given stays
    auto de_novo = furos;
    anotadas::separar(de_novo);
    EXPECT_EQ(de_novo, lidos);
    EXPECT_FALSE(anotadas::separar(lidos));  // nothing left to do
    EXPECT_EQ(QRegularExpression("^[0-9a-f]{8}$").match(anotadas::nova_id()).hasMatch(), true);
}

TEST(Anotadas, RecordsSharingAnAnnotatedPictureGetACopyEach) {
    TempDir t;
    const fs::path comum = t / "SP-001_caixa_anotada.png";
    write_file(comum, "balões do primeiro registro");
    const QString c = config::path_text(comum);
    std::vector<models::Furo> furos(1);
    const QString outra = config::path_text(t / "outra.png");
    write_file(t / "outra.png", "balões");
    const QString sumiu = config::path_text(t / "sumiu.png");
    furos[0].fotos = {foto("/caixa.jpg", c, "um"),    foto("/caixa.jpg", c, "dois"),
                      foto("/x.jpg", outra, "tres"),  foto("/x.jpg", outra, "quatro"),
                      foto("/y.jpg", sumiu, "cinco"), foto("/y.jpg", sumiu, "seis")};
    // A file of the copy's name that is another picture is never replaced.
    write_file(t / "quatro_outra.png", "outro desenho");
    EXPECT_TRUE(anotadas::separar(furos));
    EXPECT_EQ(furos[0].fotos[0].arquivo_anotado, c);  // the first keeps the file
    const fs::path copia = t / "dois_SP-001_caixa_anotada.png";
    EXPECT_EQ(furos[0].fotos[1].arquivo_anotado, config::path_text(copia));
    EXPECT_EQ(read_file(copia), read_file(comum));
    EXPECT_EQ(furos[0].fotos[3].arquivo_anotado, outra);
    EXPECT_EQ(read_file(t / "quatro_outra.png"), "outro desenho");
    // A shared picture that is gone is left as it is: there is nothing to copy.
    EXPECT_EQ(furos[0].fotos[5].arquivo_anotado, sumiu);

    // Read again, nothing is copied twice.
    EXPECT_FALSE(anotadas::separar(furos));
    int arquivos = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(t.path())) ++arquivos;
    EXPECT_EQ(arquivos, 4);
}

TEST(Anotadas, TheAnnotatedNameCarriesTheId) {
    EXPECT_EQ(anotadas::nome_anotada(foto("/campo/SP-001_caixa 1.jpg", {}, "ab12cd34")),
              "ab12cd34_SP-001_caixa 1_anotada.jpg");
}

}  // namespace
