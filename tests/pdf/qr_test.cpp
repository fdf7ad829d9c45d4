// QR codes drawn as vector squares: the symbol must scan back to its bytes.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include "pdf/taludex_canvas.h"
#include "pdf/taludex_qr.h"
#include "support/test_support.h"

namespace {

using namespace taludex;
using taludex::test::TempDir;

// Renders page 1 of the PDF and returns what zbarimg reads from it; nothing
// when a tool is missing (the caller skips) and an empty text when no code
// was found.
std::optional<QByteArray> ler_qr(const std::filesystem::path& pdf, int dpi) {
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty() ||
        QStandardPaths::findExecutable("zbarimg").isEmpty())
        return std::nullopt;
    const QString base = QString::fromStdString((pdf.parent_path() / "pagina").string());
    QProcess render;
    render.start("pdftoppm", {"-png", "-r", QString::number(dpi), "-singlefile",
                              QString::fromStdString(pdf.string()), base});
    if (!render.waitForFinished(60000) || render.exitCode() != 0) return QByteArray();
    QProcess zbar;
    zbar.start("zbarimg", {"-q", "--raw", base + ".png"});
    if (!zbar.waitForFinished(60000)) return QByteArray();
    return zbar.readAllStandardOutput().trimmed();
}

TEST(Qr, CodificaEmModulos) {
    for (int n : {1, 20, 150, 400}) {
        const auto m = qr::codificar(QByteArray(n, 'a'));
        ASSERT_TRUE(m) << n;
        // Versions grow by 4 modules from 21.
        EXPECT_GE(m->lado, 21);
        EXPECT_EQ((m->lado - 21) % 4, 0);
        EXPECT_EQ(m->modulos.size(), size_t(m->lado * m->lado));
        // The top-left finder pattern: a dark 7 × 7 ring around a light ring.
        for (int i = 0; i < 7; ++i) {
            EXPECT_TRUE(m->escuro(i, 0) && m->escuro(0, i) && m->escuro(i, 6) && m->escuro(6, i));
        }
        EXPECT_FALSE(m->escuro(1, 1));
        EXPECT_TRUE(m->escuro(3, 3));
    }
}

TEST(Qr, DadosQueNaoCabemNaoGeramSimbolo) {
    EXPECT_FALSE(qr::codificar(QByteArray()));
    EXPECT_FALSE(qr::codificar(QByteArray(5000, 'x')));
    pdf::Canvas c(true);
    EXPECT_FALSE(qr::desenhar_qr(c, QByteArray(5000, 'x'), 10, 10, 68));
    EXPECT_TRUE(c.operations().empty());
}

TEST(Qr, DesenhaDentroDaCaixaComZonaSilenciosa) {
    pdf::Canvas c(true);
    ASSERT_TRUE(qr::desenhar_qr(c, "Taludex", 100, 200, 68, 4));
    const pdf::Op* caminho = nullptr;
    for (const auto& op : c.operations())
        if (op.kind == pdf::OpKind::DrawPath) caminho = &op;
    ASSERT_NE(caminho, nullptr);
    EXPECT_TRUE(caminho->fill);
    EXPECT_FALSE(caminho->stroke);
    EXPECT_EQ(caminho->fill_color, (pdf::Color{0, 0, 0, 1}));
    const auto m = qr::codificar("Taludex");
    const double modulo = 68.0 / (m->lado + 8);
    const QRectF b = caminho->path->bounds();
    EXPECT_NEAR(b.left(), 100 + 4 * modulo, 1e-9);
    EXPECT_NEAR(b.bottom(), 200 + 68 - 4 * modulo, 1e-9);  // QRectF's bottom is the larger y
    EXPECT_NEAR(b.width(), m->lado * modulo, 1e-9);
    EXPECT_NEAR(b.height(), m->lado * modulo, 1e-9);
}

TEST(Qr, SimboloDesenhadoELidoPorUmLeitor) {
    const QByteArray dados[] = {
        "Taludex",
        "00020126360014BR.GOV.BCB.PIX0114+556199999888852040000530398654071071.005802BR",
        QByteArray("Medição nº 07 — R$ 1.071,00"),
        QByteArray(300, 'Z'),
    };
    for (const auto& d : dados) {
        TempDir dir;
        pdf::Canvas c;
        ASSERT_TRUE(qr::desenhar_qr(c, d, 200, 400, 150));
        c.save(dir / "qr.pdf");
        const auto lido = ler_qr(dir / "qr.pdf", 150);
        if (!lido) GTEST_SKIP() << "pdftoppm ou zbarimg ausente";
        EXPECT_EQ(*lido, d);
    }
}

}  // namespace
