// The location sketches as a document: what a page says in place of a
// picture it cannot draw, and what the user is told when it is written.
#include <gtest/gtest.h>

#include <QImage>

#include "core/taludex_config.h"
#include "pdf/taludex_canvas.h"
#include "reports/taludex_croquis_pdf.h"
#include "reports/taludex_registro.h"
#include "reports/taludex_relatorio.h"
#include "support/test_support.h"

namespace {

using namespace taludex;
using pdf::Op;
using pdf::OpKind;
using test::TempDir;

models::CroquiProjeto croqui(const QString& titulo, const QString& arquivo) {
    models::CroquiProjeto k;
    k.titulo = titulo;
    k.arquivo = arquivo;
    k.escala = QStringLiteral("1:500");
    return k;
}

}  // namespace

// A sketch whose file is missing says so in its picture's place; one whose
// file is there but is no picture (a plan in PDF) says that instead of
// "não encontrada", naming the file. The user is told of both when the
// document, or the complete report, is written.
TEST(Croquis, APlanThatIsNoPictureIsNotCalledMissingAndTheUserIsTold) {
    TempDir dir;
    QImage img(60, 40, QImage::Format_RGB32);
    img.fill(QColor("#C8D8E0"));
    ASSERT_TRUE(img.save(config::path_text(dir / "planta.png")));
    test::write_file(dir / "planta.pdf", "%PDF-1.4 uma planta");
    models::Projeto p;
    p.croquis = {croqui(QStringLiteral("Locação"), config::path_text(dir / "planta.png")),
                 croqui(QStringLiteral("Sumiu"), config::path_text(dir / "sumiu.png")),
                 croqui(QStringLiteral("Em PDF"), config::path_text(dir / "planta.pdf")),
                 croqui(QString(), QString())};

    pdf::Canvas c(true);
    croquis::CroquisPDF(p).desenhar(c);
    ASSERT_EQ(c.page_count(), 4);
    const QString nao_e = croquis::NAO_E_IMAGEM + QStringLiteral("planta.pdf");
    struct Esperado {
        bool imagem;
        QString texto;
    };
    const Esperado esperados[] = {
        {true, QString()}, {false, croquis::SEM_IMAGEM}, {false, nao_e}, {false, croquis::SEM_IMAGEM}};
    for (int pg = 1; pg <= 4; ++pg) {
        SCOPED_TRACE(pg);
        bool imagem = false;
        QStringList avisos_da_pagina;
        for (const Op& o : c.operations()) {
            if (o.page != pg) continue;
            if (o.kind == OpKind::Image) imagem = true;
            if (o.kind == OpKind::Text &&
                (o.text == croquis::SEM_IMAGEM || o.text.startsWith(croquis::NAO_E_IMAGEM)))
                avisos_da_pagina << o.text;
        }
        const Esperado& e = esperados[pg - 1];
        EXPECT_EQ(imagem, e.imagem);
        EXPECT_EQ(avisos_da_pagina, e.texto.isEmpty() ? QStringList{} : QStringList{e.texto});
    }

    const QStringList esperado = {
        QStringLiteral("Croqui 2 (Sumiu): arquivo não encontrado — ") + config::path_text(dir / "sumiu.png") +
            QStringLiteral("; sua página fica sem a planta."),
        QStringLiteral("Croqui 3 (Em PDF): o arquivo não é uma imagem — ") +
            config::path_text(dir / "planta.pdf") + QStringLiteral("; sua página fica sem a planta."),
        QStringLiteral("Croqui 4: sem arquivo de imagem/planta; sua página fica sem a planta."),
    };
    EXPECT_EQ(croquis::avisos(p), esperado);
    const registro::Registro* r = registro::achar(QStringLiteral("croquis"));
    ASSERT_TRUE(r && r->avisos);
    registro::Dados d;
    d.projeto = &p;
    EXPECT_EQ(r->avisos(d), esperado);
    const capa::CapaConfig capa;
    const std::vector<mista::FuroMisto> mistos;
    EXPECT_EQ(relatorio::avisos(relatorio::Fontes{p, capa, mistos}), esperado);

    p.croquis.resize(1);
    EXPECT_TRUE(croquis::avisos(p).isEmpty());
}
