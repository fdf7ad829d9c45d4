// The cover page and the header band drawn from the company's cover settings.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>

#include "core/taludex_config.h"
#include "pdf/taludex_canvas.h"
#include "reports/taludex_capa_pdf.h"
#include "support/test_support.h"

namespace {

using namespace taludex;
using capa::CapaConfig;
using pdf::Op;
using pdf::OpKind;
using taludex::test::TempDir;

// Page size in points, with y growing upwards from the bottom edge, so PH - n below means n points
// down from the top.
constexpr double PW = pdf::A4_WIDTH;
constexpr double PH = pdf::A4_HEIGHT;
// Left and right margin: left-aligned texts start at M and right-aligned ones end at PW - M, which
// leaves 459.1956 between them.
constexpr double M = 68.04;
// Upper edge of the bottom bar, 50.36. Observation lines must keep their baselines at least 5 more
// above it.
constexpr double BARRA_TOPO_RODAPE = 45.36 + 5;
// Lower edge of the row of extra pictures, which is also the ceiling for the observations under
// it.
constexpr double IMG_Y = 315.8777;

// Draws the cover with default job data and returns the recorded operations by value, so they
// outlive the local canvas.
std::vector<Op> desenhar(const CapaConfig& conf) {
    pdf::Canvas c(true);
    capa::desenhar_capa(conf, c);
    return c.operations();
}

// Keeps the drawing order, which the tests rely on when they take imgs[0] as the first picture or
// rects[1] as the second rectangle.
std::vector<Op> de_tipo(const std::vector<Op>& ops, OpKind k) {
    std::vector<Op> r;
    std::copy_if(ops.begin(), ops.end(), std::back_inserter(r), [k](const Op& o) { return o.kind == k; });
    return r;
}

// Finds the first text equal to t as a whole, so one that was cut or joined to another does not
// match. The pointer leads into ops and is good only while that vector lives and is not
// reassigned; with a temporary vector, only test it for null.
const Op* texto(const std::vector<Op>& ops, const QString& t) {
    for (const auto& o : ops)
        if (o.kind == OpKind::Text && o.text == t) return &o;
    return nullptr;
}

// Writes a test picture of w by h pixels to p and returns the path in the form the settings hold.
// The format is passed apart from the file name, so a .jpg needs "JPEG" given as well. A failed
// save fails the test but still returns the path.
QString imagem(const std::filesystem::path& p, int w, int h, const char* formato = "PNG") {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor("#3366AA"));
    // The temporary painter ends with this statement, so the image is no longer being painted on
    // when it is saved.
    QPainter(&img).fillRect(0, 0, w / 2, h / 2, QColor("#FFCC00"));
    const QString caminho = config::path_text(p);
    EXPECT_TRUE(img.save(caminho, formato));
    return caminho;
}

}  // namespace

TEST(CapaPdf, EmptySettingsShowTheStandInTextsAndNoBottomLeftName) {
    const auto ops = desenhar(CapaConfig{});
    const Op* nome = texto(ops, QStringLiteral("Nome da Empresa"));
    ASSERT_TRUE(nome);
    EXPECT_EQ(nome->font, pdf::Font::HelveticaBold);
    EXPECT_DOUBLE_EQ(nome->size, 15);
    EXPECT_EQ(nome->align, pdf::Align::Right);
    EXPECT_NEAR(nome->x, PW - M, 1e-3);
    EXPECT_NEAR(nome->y, PH - 24.0975, 1e-3);

    const Op* titulo = texto(ops, QStringLiteral("RELATÓRIO DE SONDAGEM"));
    ASSERT_TRUE(titulo);
    EXPECT_DOUBLE_EQ(titulo->size, 24);
    // The title's baseline is measured from the rule at 0.52 of the height: about 437.78 + 62.37 =
    // 500.15.
    EXPECT_NEAR(titulo->y, 0.52 * PH + 62.37, 1e-3);
    EXPECT_EQ(titulo->fill_color, pdf::hex_color("#0B4EA2"));

    const Op* marca = texto(ops, QStringLiteral("[Logo da empresa]"));
    ASSERT_TRUE(marca);
    // The placeholder is centred in the logo box, 184.275 wide from the margin: 68.04 + 92.14 =
    // 160.18.
    EXPECT_NEAR(marca->x, M + 184.275 / 2, 1e-3);

    // Nothing at the bottom: no texts under the bar's top.
    for (const auto& t : de_tipo(ops, OpKind::Text))
        EXPECT_GT(t.y, BARRA_TOPO_RODAPE) << t.text.toStdString();
    // The missing logo is marked by a text alone, so a cover without files records no image
    // operation.
    EXPECT_TRUE(de_tipo(ops, OpKind::Image).empty());
    // An empty cleared title on the record also reads as the default.
    CapaConfig c;
    // Blanks alone count as empty.
    c.titulo_rel = "  ";
    EXPECT_TRUE(texto(desenhar(c), QStringLiteral("RELATÓRIO DE SONDAGEM")));
}

// The separator belongs between two filled fields only. The last case shows that a field holding
// nothing but blanks and a separator counts as empty too.
TEST(CapaPdf, BottomLineNeverShowsADanglingSeparator) {
    const struct {
        const char* telefone;
        const char* email;
        const char* esperado;  // nullptr: no text at the right
    } casos[] = {
        {"(61) 3333-4444", "a@b.com", "(61) 3333-4444  ·  a@b.com"},
        {"(61) 3333-4444", "", "(61) 3333-4444"},
        {"", "a@b.com", "a@b.com"},
        {"", "", nullptr},
        {"  ", " · ", nullptr},
    };
    for (const auto& k : casos) {
        CapaConfig c;
        c.empresa = "Sonda Sul";
        c.telefone = QString::fromUtf8(k.telefone);
        c.email = QString::fromUtf8(k.email);
        const auto ops = desenhar(c);
        std::vector<Op> rodape;
        // Baselines under 30 lie well inside the bottom bar, whose upper edge is at 50.36, so this
        // picks out its single line of text.
        for (const auto& t : de_tipo(ops, OpKind::Text))
            if (t.y < 30) rodape.push_back(t);
        // Alignment tells the two parts apart: contact data are right-aligned, the company's name
        // left-aligned.
        const auto direita = std::find_if(rodape.begin(), rodape.end(),
                                          [](const Op& o) { return o.align == pdf::Align::Right; });
        // With no contact data there must be no operation at all at the right, not an empty text.
        if (!k.esperado) {
            EXPECT_EQ(direita, rodape.end()) << k.telefone << "|" << k.email;
        } else {
            ASSERT_NE(direita, rodape.end());
            EXPECT_EQ(direita->text, QString::fromUtf8(k.esperado));
            EXPECT_NEAR(direita->x, PW - M, 1e-3);
        }
        const auto esquerda = std::find_if(rodape.begin(), rodape.end(),
                                           [](const Op& o) { return o.align == pdf::Align::Left; });
        // The name stays at the left whatever the contact data are.
        ASSERT_NE(esquerda, rodape.end());
        EXPECT_EQ(esquerda->text, "Sonda Sul");
        EXPECT_NEAR(esquerda->x, M, 1e-3);
    }
}

TEST(CapaPdf, CompanyLinesSkipEmptyFieldsWithoutGaps) {
    CapaConfig c;
    c.empresa = "Sonda Sul";
    c.cnpj = "12.345.678/0001-90";
    c.site = "www.sondasul.com.br";
    const auto ops = desenhar(c);
    const Op* cnpj = texto(ops, c.cnpj);
    const Op* site = texto(ops, c.site);
    ASSERT_TRUE(cnpj && site);
    // With subtitulo empty, cnpj moves up to the first line's place. The site comes right after
    // it, one 12 pt step lower, although address, city, telephone and e-mail are empty.
    EXPECT_NEAR(cnpj->y, PH - 38.2725, 1e-3);
    EXPECT_NEAR(site->y, PH - 38.2725 - 12, 1e-3);
    EXPECT_DOUBLE_EQ(cnpj->size, 9);
    EXPECT_NEAR(cnpj->fill_color.a, 0.9, 1e-9);
}

// Seven lines at the usual 12 pt step would put the last baseline 72 under the first, at about
// 731.6, below the bar's edge at 734.16. The step has to shrink when all the fields are filled.
TEST(CapaPdf, AllSevenCompanyLinesStayOnTheTopBar) {
    CapaConfig c;
    c.empresa = "Sonda Sul";
    c.subtitulo = "Sondagens";
    c.cnpj = "12.345.678/0001-90";
    c.endereco = "Rua A, 1";
    c.cidade_uf = "Porto Alegre / RS";
    c.telefone = "(51) 3333-4455";
    c.email = "contato@sondasul.com.br";
    c.site = "www.sondasul.com.br";
    const auto ops = desenhar(c);
    const Op* primeira = texto(ops, c.subtitulo);
    // The bottom line joins telephone and e-mail into one text, so an exact match on the e-mail
    // finds only the line in the top bar.
    const Op* penultima = texto(ops, c.email);
    const Op* ultima = texto(ops, c.site);
    ASSERT_TRUE(primeira && penultima && ultima);
    EXPECT_NEAR(primeira->y, PH - 38.2725, 1e-3);
    const double barra = PH - 107.73;
    // Together with the next limit this leaves a narrow range for the step: at most (107.73 -
    // 38.2725 - 2.5) / 6 = 11.16, at least 10.5.
    EXPECT_GE(ultima->y - 2.5, barra);  // its descenders too stay above the strip
    const double passo = penultima->y - ultima->y;
    EXPECT_GE(passo, 10.5);  // still apart enough to read at 9 pt
    // Seven lines have six gaps; comparing them with the last gap shows that the step is shared
    // out evenly and not squeezed at the end.
    EXPECT_NEAR(primeira->y - ultima->y, 6 * passo, 1e-6);
}

TEST(CapaPdf, OnlyTheFirstThreeExistingExtraImagesAreDrawnInEqualCells) {
    TempDir t;
    CapaConfig c;
    // The second path was never written and the third is empty; both are passed over without using
    // up a cell. Of the four files that exist, d.png comes fourth and is left out.
    c.imagens_extra = {
        imagem(t / "a.png", 400, 100), config::path_text(t / "apagada.png"), "",
        imagem(t / "b.png", 30, 40),   imagem(t / "c.jpg", 50, 50, "JPEG"),  imagem(t / "d.png", 20, 20)};
    const auto imgs = de_tipo(desenhar(c), OpKind::Image);
    ASSERT_EQ(imgs.size(), 3u);
    // Three cells and the two gaps of 11.34 between them fill the width between the margins:
    // (459.1956 - 22.68) / 3 = 145.5052.
    const double w = (459.1956 - 2 * 11.34) / 3;
    EXPECT_NEAR(w, 145.5052, 1e-3);
    const char* nomes[] = {"a.png", "b.png", "c.jpg"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(imgs[i].image.endsWith(nomes[i])) << imgs[i].image.toStdString();
        // x, y, w and h describe the cell, while drawn is the rectangle the picture really covers
        // inside it. The cells start at 68.04, 224.89 and 381.73, and the last ends at the right
        // margin.
        EXPECT_NEAR(imgs[i].x, M + i * (w + 11.34), 1e-3);
        EXPECT_NEAR(imgs[i].w, w, 1e-3);
        EXPECT_NEAR(imgs[i].y, IMG_Y, 1e-3);
        EXPECT_NEAR(imgs[i].h, 99.225, 1e-3);
        // Scaled (enlarged here) to fit the cell and centred in it.
        EXPECT_NEAR(imgs[i].drawn.center().x(), imgs[i].x + w / 2, 1e-3);
        EXPECT_NEAR(imgs[i].drawn.center().y(), IMG_Y + 99.225 / 2, 1e-3);
    }
    // The 400 by 100 picture is limited by the cell's width and comes out about 36.4 high; the 30
    // by 40 one is limited by its height and comes out about 74.4 wide.
    EXPECT_NEAR(imgs[0].drawn.width(), w, 1e-3);
    EXPECT_NEAR(imgs[1].drawn.height(), 99.225, 1e-3);

    // One picture takes the whole row.
    c.imagens_extra = {imagem(t / "so.png", 400, 100)};
    const auto uma = de_tipo(desenhar(c), OpKind::Image);
    ASSERT_EQ(uma.size(), 1u);
    // Only the cell is as wide as the row: at 99.225 high the 4:1 picture itself covers 396.9.
    EXPECT_NEAR(uma[0].w, 459.1956, 1e-3);
}

TEST(CapaPdf, LogoFitsItsBoxLeftAlignedAndAnUnreadableOneLeavesItEmpty) {
    TempDir t;
    CapaConfig c;
    c.logo_path = imagem(t / "logo.png", 300, 100);
    auto imgs = de_tipo(desenhar(c), OpKind::Image);
    ASSERT_EQ(imgs.size(), 1u);
    EXPECT_NEAR(imgs[0].drawn.left(), M, 1e-3);
    // A 3:1 logo is limited by the box's width, so it is about 61.4 high in a box of 90.72. It
    // sits against the left margin but is centred vertically.
    EXPECT_NEAR(imgs[0].drawn.width(), 184.275, 1e-3);
    EXPECT_NEAR(imgs[0].drawn.center().y(), 742.6648 + 90.72 / 2, 1e-3);

    // The file exists but cannot be decoded, a different case from the missing path tried at the
    // end.
    test::write_file(t / "estragado.png", "não é uma imagem");
    c.logo_path = config::path_text(t / "estragado.png");
    const auto ops = desenhar(c);
    EXPECT_TRUE(de_tipo(ops, OpKind::Image).empty());
    EXPECT_FALSE(texto(ops, QStringLiteral("[Logo da empresa]"))) << "an existing file gets no placeholder";

    c.logo_path = config::path_text(t / "nao_existe.png");
    EXPECT_TRUE(texto(desenhar(c), QStringLiteral("[Logo da empresa]")));
}

// On a firm's cover a logo file that cannot be read counts as no logo: the
// name and data take the logo's room, as with no file, instead of being cut
// short beside an empty box. Settings being edited keep the box.
TEST(CapaPdf, AnUnreadableLogoOnAFirmsCoverLeavesItsRoomToTheName) {
    TempDir t;
    test::write_file(t / "estragado.png", "não é uma imagem");
    CapaConfig c;
    c.empresa = QStringLiteral("Companhia Brasileira de Sondagens, Fundações e Geotecnia Ltda.");
    c.subtitulo = QStringLiteral("Sondagens geotécnicas, ensaios de campo e laboratório e instrumentação");
    // Texts of the top bar, whose lower edge is at PH - 107.73 = 734.16.
    auto topo = [](const std::vector<Op>& ops) {
        std::vector<Op> r;
        for (const auto& o : de_tipo(ops, OpKind::Text))
            if (o.y > 734) r.push_back(o);
        return r;
    };
    // False stands for a firm's cover and true for settings being edited.
    for (bool marcar : {false, true}) {
        SCOPED_TRACE(marcar);
        std::vector<Op> sem_arquivo, estragado;
        // Both runs use the same texts and differ only in the logo path, so the missing file
        // serves as the reference for the unreadable one.
        for (const auto& [caminho, destino] :
             {std::pair{t / "nao_existe.png", &sem_arquivo}, std::pair{t / "estragado.png", &estragado}}) {
            c.logo_path = config::path_text(caminho);
            pdf::Canvas cv(true);
            capa::ObraCapa obra;
            obra.marcar_sem_logo = marcar;
            capa::desenhar_capa(c, cv, obra);
            *destino = topo(cv.operations());
        }
        // Just the name and the subtitle: the unreadable file brings no placeholder text in either
        // mode.
        ASSERT_EQ(estragado.size(), 2u);
        for (const Op& o : estragado) {
            if (marcar) {
                // The box stays reserved, so texts start no further left than 68.04 + 184.275 =
                // 252.315.
                EXPECT_GE(o.left, M + 184.275) << o.text.toStdString();
            } else {
                EXPECT_FALSE(o.text.endsWith(QStringLiteral("…"))) << o.text.toStdString();
            }
        }
        if (!marcar) {
            // The two covers are compared only with marking off, where both give the logo's room
            // to the texts.
            ASSERT_EQ(sem_arquivo.size(), 2u);
            for (size_t i = 0; i < 2; ++i) {
                EXPECT_EQ(estragado[i].text, sem_arquivo[i].text);
                // Equal texts could still hide a name shrunk to fit beside an empty box, so the
                // sizes must agree as well.
                EXPECT_NEAR(estragado[i].size, sem_arquivo[i].size, 1e-9);
            }
        }
    }
}

// Both 3:2 photos are limited by the height of their place. The logo is drawn 90.72 high and
// 136.08 wide, which at 300 dpi needs 567 pixels; the extra picture, about 148.8 wide, needs some
// 620.
TEST(CapaPdf, BigPhotosAreEmbeddedAtTheResolutionTheirBoxNeeds) {
    TempDir t;
    CapaConfig c;
    c.logo_path = imagem(t / "logo.jpg", 3000, 2000, "JPEG");
    c.imagens_extra = {imagem(t / "foto.jpg", 3000, 2000, "JPEG")};
    const auto imgs = de_tipo(desenhar(c), OpKind::Image);
    ASSERT_EQ(imgs.size(), 2u);
    for (const auto& i : imgs) {
        // 300 dpi of the drawn size at most.
        EXPECT_LE(i.pixels.width(), i.drawn.width() / 72 * 300 + 2) << i.image.toStdString();
        EXPECT_LT(i.pixels.width(), 3000);
    }
}

TEST(CapaPdf, AllEightObservationLinesAreReadableBetweenThePicturesAndTheBottomBar) {
    CapaConfig c;
    QStringList linhas;
    for (int i = 1; i <= 8; ++i) linhas << QStringLiteral("Observação número %1").arg(i);
    c.observacoes = linhas.join('\n');
    auto ops = desenhar(c);
    // Holds the limit above the current line: first the pictures' lower edge, then the baseline of
    // the line before.
    double anterior = IMG_Y;
    for (int i = 0; i < 8; ++i) {
        const Op* l = texto(ops, linhas[i]);
        ASSERT_TRUE(l) << i;
        EXPECT_GT(l->y, BARRA_TOPO_RODAPE + 5);
        // Counting 9 pt above the baseline as the height of the letters, a line must not reach the
        // one before it.
        EXPECT_LT(l->y + 9, anterior);
        EXPECT_NEAR(l->x, M, 1e-3);
        EXPECT_EQ(l->fill_color, pdf::hex_color("#102033"));
        anterior = l->y;
    }

    // A ninth line is not printed, and the eighth says that more was written.
    c.observacoes += QStringLiteral("\nNona linha");
    ops = desenhar(c);
    EXPECT_FALSE(texto(ops, QStringLiteral("Nona linha")));
    EXPECT_TRUE(texto(ops, linhas[7] + QStringLiteral(" …")));

    // Long lines wrap inside the page width, and what cannot fit above the bar is cut.
    c.observacoes = QString(QStringLiteral("palavra ")).repeated(400);
    ops = desenhar(c);
    int n = 0;
    for (const auto& t : de_tipo(ops, OpKind::Text)) {
        // Wrapping breaks between words, so each piece of the observations begins with this word,
        // and no other text on the cover does.
        if (!t.text.startsWith(QStringLiteral("palavra"))) continue;
        ++n;
        EXPECT_GE(t.left, M - 1e-6);
        EXPECT_LE(t.left + t.width, PW - M + 1e-6);
        EXPECT_GT(t.y, BARRA_TOPO_RODAPE + 5);
        EXPECT_LT(t.y, IMG_Y);
    }
    // Wrapped lines may number more than eight: the limit tested above counts the lines as typed.
    EXPECT_GT(n, 8);
    EXPECT_TRUE(de_tipo(ops, OpKind::Text).back().text.endsWith(QStringLiteral("…")) ||
                std::any_of(ops.begin(), ops.end(), [](const Op& o) {
                    return o.kind == OpKind::Text && o.text.endsWith(QStringLiteral("…"));
                }));
}

TEST(CapaPdf, LongTextsStayInsideTheirPlaces) {
    CapaConfig c;
    c.empresa =
        QStringLiteral("GEOTÉCNICA E FUNDAÇÕES ARAÚJO & FILHOS ENGENHARIA CONSULTIVA LTDA — MATRIZ 🚧");
    c.endereco = QString(QStringLiteral("AVENIDA ")).repeated(20);
    c.titulo_rel =
        QStringLiteral("RELATÓRIO TÉCNICO DE INVESTIGAÇÃO GEOTÉCNICA DO SUBSOLO POR SONDAGENS SPT γ φ");
    c.subtitulo_rel = QString(QStringLiteral("Subtítulo muito longo ")).repeated(10);
    // Eighty characters with no space offer no place to wrap, so this line can only be shrunk or
    // cut.
    c.telefone = QString(QStringLiteral("9")).repeated(80);
    c.email = QString(QStringLiteral("x")).repeated(80) + QStringLiteral("@empresa.com.br");
    const auto ops = desenhar(c);
    for (const auto& t : de_tipo(ops, OpKind::Text)) {
        EXPECT_GE(t.left, M - 1e-6) << t.text.toStdString();
        EXPECT_LE(t.left + t.width, PW - M + 1e-6) << t.text.toStdString();
        // The top bar: right of the logo box.
        if (t.y > 734 && t.text != QStringLiteral("[Logo da empresa]")) {
            EXPECT_GE(t.left, M + 184.275) << t.text.toStdString();
        }
    }
    // The bottom line's two parts do not overlap.
    std::vector<Op> rodape;
    for (const auto& t : de_tipo(ops, OpKind::Text))
        if (t.y < 30) rodape.push_back(t);
    ASSERT_EQ(rodape.size(), 2u);
    // Sorts the two parts by alignment, so the check does not depend on which is drawn first.
    const Op& esq = rodape[0].align == pdf::Align::Left ? rodape[0] : rodape[1];
    const Op& dir = rodape[0].align == pdf::Align::Left ? rodape[1] : rodape[0];
    EXPECT_LT(esq.left + esq.width, dir.left);
}

// A title too long for one line takes up to four lines, a subtitle two,
// before it shrinks or is cut; only a text too long for them at 80 % of its
// size is cut, and its lines never touch each other or the rule under the
// title. A report's usual long title ("... SONDAGENS SPT E MISTAS") is never
// cut on a cover with room above it.
TEST(CapaPdf, TitleWrapsToFourLinesAndSubtitleToTwoBeforeAnyCut) {
    const QString longo =
        QStringLiteral("RELATÓRIO TÉCNICO DE INVESTIGAÇÃO GEOTÉCNICA DO SUBSOLO POR SONDAGENS SPT γ φ");
    struct Caso {
        QString titulo, subtitulo;
        int linhas_titulo, linhas_subtitulo;
        bool cortado;
    };
    // One case for each stage: one line each, wrapped to two, the full four title lines without a
    // cut, and texts too long even for that.
    const Caso casos[] = {
        {QStringLiteral("Relatório de Sondagem"), QStringLiteral("Campanha 2026"), 1, 1, false},
        {QStringLiteral("RELATÓRIO TÉCNICO DE INVESTIGAÇÃO GEOTÉCNICA γ φ"),
         QString(QStringLiteral("Subtítulo longo ")).repeated(7), 2, 2, false},
        {QStringLiteral("RELATÓRIO TÉCNICO DE INVESTIGAÇÃO GEOTÉCNICA DO SUBSOLO POR SONDAGENS SPT E MISTAS"),
         QStringLiteral("Edifício Residencial Águas Claras"), 4, 1, false},
        {longo.repeated(3), QString(QStringLiteral("Subtítulo muito longo ")).repeated(10), 4, 2, true},
    };
    const double regua = 0.52 * PH;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.titulo.toStdString());
        CapaConfig c;
        c.titulo_rel = k.titulo;
        c.subtitulo_rel = k.subtitulo;
        const auto ops = desenhar(c);
        std::vector<Op> titulo, subtitulo;
        for (const auto& t : de_tipo(ops, OpKind::Text)) {
            // The company's name is bold as well, but it stands above 734; the limit of 600 keeps
            // it out of the title's lines.
            if (t.font == pdf::Font::HelveticaBold && t.y > regua && t.y < 600) titulo.push_back(t);
            // The subtitle lies within 50 pt above the rule and is told from the title by its
            // regular font.
            if (t.font == pdf::Font::Helvetica && t.y > regua && t.y < regua + 50) subtitulo.push_back(t);
        }
        // These two must stop the test on failure, since back() and front() below need lists that
        // are not empty.
        ASSERT_EQ(int(titulo.size()), k.linhas_titulo);
        ASSERT_EQ(int(subtitulo.size()), k.linhas_subtitulo);
        QString lido;
        for (const auto* parte : {&titulo, &subtitulo})
            for (size_t i = 0; i < parte->size(); ++i) {
                const Op& t = (*parte)[i];
                EXPECT_GE(t.left, M - 1e-6);
                EXPECT_LE(t.left + t.width, PW - M + 1e-6);
                // The floor is 80 % of the full size: 19.2 for the title and 10.4 for the
                // subtitle.
                EXPECT_GE(t.size, (parte == &titulo ? 24 : 13) * 0.8 - 1e-9);
                EXPECT_GT(t.y - 0.25 * t.size, regua);  // descenders clear the rule
                if (i > 0) {
                    // Baselines are at least 1.1 times the size apart, so title lines at 19.2 need
                    // 21.12 between them.
                    EXPECT_GE((*parte)[i - 1].y - t.y, t.size * 1.1);
                }
                lido += t.text + ' ';
            }
        EXPECT_EQ(lido.contains(QStringLiteral("…")), k.cortado);
        if (!k.cortado) {
            // The lines joined again must give both texts in full, which shows that no word was
            // lost at a wrap. Repeated blanks are collapsed on both sides, because wrapping drops
            // some.
            EXPECT_EQ(lido.simplified(), (k.titulo + ' ' + k.subtitulo).simplified());
        }
        // The title's last line stays above the subtitle's first.
        EXPECT_GT(titulo.back().y - 0.25 * titulo.back().size, subtitulo.front().y + 0.75 * 13);
    }
}

TEST(CapaPdf, ColoursThatAreNotHexFallBackToTheDefaults) {
    // A colour is accepted as # followed by three or six hex digits, with blanks around it trimmed
    // and its case kept. Four digits, a missing # or a colour's name give the default.
    const struct {
        const char* texto;
        const char* esperado;
    } casos[] = {
        {"#1a2b3c", "#1a2b3c"}, {" #ABC ", "#ABC"},  {"#12345G", "#0B4EA2"}, {"1a2b3c", "#0B4EA2"},
        {"", "#0B4EA2"},        {"azul", "#0B4EA2"}, {"#1234", "#0B4EA2"},
    };
    for (const auto& k : casos) {
        EXPECT_EQ(capa::cor_valida(k.texto, "#0B4EA2"), k.esperado) << k.texto;
        CapaConfig c;
        c.cor_primaria = k.texto;
        c.cor_secundaria = "nada";
        const auto rects = de_tipo(desenhar(c), OpKind::Rect);
        ASSERT_GE(rects.size(), 2u);
        // The first rectangle drawn takes the primary colour and the second the secondary one.
        // Here the secondary is a word, so its own default must show whatever the primary is.
        EXPECT_EQ(rects[0].fill_color, pdf::hex_color(k.esperado)) << k.texto;
        EXPECT_EQ(rects[1].fill_color, pdf::hex_color("#0AAE9C")) << k.texto;
    }
}

TEST(CapaPdf, WritesOnePageAndOverwrites) {
    TempDir t;
    CapaConfig c;
    c.empresa = QStringLiteral("Geotécnica Araújo");
    const auto arq = t / "Capa.pdf";
    // The old content is not a PDF, so a readable result shows that the file was replaced.
    test::write_file(arq, "antigo");
    EXPECT_EQ(capa::gerar_capa_pdf(c, arq), arq);
    const auto info = test::read_pdf(arq);
    ASSERT_TRUE(info.ok);
    ASSERT_EQ(info.pages.size(), 1u);
    EXPECT_NEAR(info.pages[0].width, PW, 0.01);
    EXPECT_NE(info.pages[0].all_text.find("Geotécnica Araújo"), std::string::npos);
    EXPECT_NE(info.pages[0].all_text.find("RELATÓRIO DE SONDAGEM"), std::string::npos);
    // The parent here is the PDF just written, not a folder, so the file cannot be created and the
    // failure must reach the caller as an exception.
    EXPECT_THROW(capa::gerar_capa_pdf(c, t / "Capa.pdf" / "x.pdf"), std::exception);
}

TEST(CapaPdf, ADocumentNamedAndTitledWrittenOnlyWhereAsked) {
    TempDir t;
    CapaConfig c;
    c.empresa = QStringLiteral("Geotécnica Araújo");
    c.titulo_rel = QStringLiteral("Relatório das Águas");
    const capa::CapaPDF doc(c);
    EXPECT_EQ(doc.nome_arquivo(), QStringLiteral("Capa.pdf"));
    std::error_code ec;
    // Removed before the cover is written, so that the last check sees only what gerar_capa_pdf
    // creates. The error code keeps a folder that is not there from throwing.
    std::filesystem::remove_all(config::REPORTS_DIR(), ec);
    // The folder "pasta" does not exist yet; writing the cover has to create it.
    const auto arq = t / "pasta" / "Capa.pdf";
    EXPECT_EQ(capa::gerar_capa_pdf(c, arq), arq);
    const auto info = test::read_pdf(arq);
    ASSERT_TRUE(info.ok);
    EXPECT_EQ(info.title, c.titulo_rel.toStdString());
    EXPECT_EQ(info.author, c.empresa.toStdString());
    EXPECT_FALSE(std::filesystem::exists(config::REPORTS_DIR()));
}

// --- header band ---------------------------------------------------------

TEST(CabecalhoPdf, NothingIsDrawnWithoutLogoCompanyAndFirstLine) {
    CapaConfig so_linhas;
    so_linhas.cabecalho_linha2 = "linha 2";
    so_linhas.cabecalho_linha3 = "linha 3";
    for (const CapaConfig& c : {CapaConfig{}, so_linhas}) {
        pdf::Canvas canvas(true);
        // With no band, the y passed in comes back unchanged, so the caller's content starts where
        // it would have without a header.
        EXPECT_DOUBLE_EQ(capa::gerar_cabecalho_pdf(c, canvas, 700, 400), 700);
        EXPECT_TRUE(canvas.operations().empty());
    }
}

TEST(CabecalhoPdf, BandLinesAndTheYBelow) {
    const struct {
        const char* empresa;
        const char* linha1;
    } casos[] = {{"Sonda Sul", ""}, {"", "Sondagens · Fundações"}, {"Sonda Sul", "Sondagens"}};
    for (const auto& k : casos) {
        CapaConfig c;
        c.empresa = QString::fromUtf8(k.empresa);
        c.cabecalho_linha1 = QString::fromUtf8(k.linha1);
        c.cabecalho_linha3 = "linha 3";
        c.cor_primaria = "#112233";
        pdf::Canvas canvas(true);
        // The 66 used up are the band's 58, the strip's 2 and 6 left free under it: 780 gives 714.
        EXPECT_DOUBLE_EQ(capa::gerar_cabecalho_pdf(c, canvas, 780, 459.1956), 780 - 66);
        const auto& ops = canvas.operations();
        const auto rects = de_tipo(ops, OpKind::Rect);
        ASSERT_EQ(rects.size(), 2u);
        // No x is passed in this call, so the band starts at the page margin.
        EXPECT_NEAR(rects[0].x, M, 1e-9);
        EXPECT_NEAR(rects[0].y, 780 - 58, 1e-9);
        EXPECT_NEAR(rects[0].w, 459.1956, 1e-9);
        EXPECT_NEAR(rects[0].h, 58, 1e-9);
        EXPECT_EQ(rects[0].fill_color, pdf::hex_color("#112233"));
        EXPECT_NEAR(rects[1].y, 780 - 60, 1e-9);
        EXPECT_NEAR(rects[1].h, 2, 1e-9);

        const auto textos = de_tipo(ops, OpKind::Text);
        double y = 780 - 27;
        for (const auto& t : textos) {
            EXPECT_EQ(t.align, pdf::Align::Right);
            EXPECT_NEAR(t.x, M + 459.1956 - 6, 1e-9);
            if (t.text == c.empresa) {
                EXPECT_NEAR(t.y, 780 - 15, 1e-9);
                EXPECT_EQ(t.font, pdf::Font::HelveticaBold);
                EXPECT_DOUBLE_EQ(t.size, 9);
            } else {
                EXPECT_NEAR(t.y, y, 1e-9) << t.text.toStdString();
                EXPECT_DOUBLE_EQ(t.size, 7.5);
                EXPECT_NEAR(t.fill_color.a, 0.88, 1e-9);
                // Goes down only for a line that was drawn, so an empty one leaves no gap.
                y -= 10;
            }
        }
        EXPECT_EQ(textos.size(), size_t(!c.empresa.isEmpty()) + size_t(!c.cabecalho_linha1.isEmpty()) + 1);
        // The caller's state is left as it was.
        EXPECT_EQ(ops.front().kind, OpKind::SaveState);
        EXPECT_EQ(ops.back().kind, OpKind::RestoreState);
    }
}

TEST(CabecalhoPdf, LogoIs48HighAtItsCornerAndAWideOneKeepsClearOfTheTexts) {
    TempDir t;
    CapaConfig c;
    c.logo_path = imagem(t / "logo.png", 200, 100);
    // 160 characters, far too long for the room beside the logo, so the limits on both sides are
    // put to the test.
    c.empresa = QString(QStringLiteral("EMPRESA ")).repeated(20);
    pdf::Canvas canvas(true);
    capa::gerar_cabecalho_pdf(c, canvas, 800, 500, 40);
    auto imgs = de_tipo(canvas.operations(), OpKind::Image);
    ASSERT_EQ(imgs.size(), 1u);
    // The logo stands 6 in from the band's left edge at 40 and 5 under its top at 800. At 48 high,
    // a 2:1 picture is 96 wide and ends at 142, where the texts may begin.
    EXPECT_NEAR(imgs[0].drawn.left(), 46, 1e-6);
    EXPECT_NEAR(imgs[0].drawn.top(), 800 - 53, 1e-6);  // QRectF in y-up space: top() is the lower edge
    EXPECT_NEAR(imgs[0].drawn.height(), 48, 1e-6);
    EXPECT_NEAR(imgs[0].drawn.width(), 96, 1e-6);
    for (const auto& tx : de_tipo(canvas.operations(), OpKind::Text)) {
        EXPECT_GE(tx.left, 46 + 96) << tx.text.toStdString();
        EXPECT_LE(tx.left + tx.width, 40 + 500 - 6 + 1e-6);
    }

    // At 48 high this 40:1 strip would be 1920 wide. It is held to the left half of the band,
    // ending at 290 at most, so the texts keep their room.
    c.logo_path = imagem(t / "faixa.png", 2000, 50);
    pdf::Canvas largo(true);
    capa::gerar_cabecalho_pdf(c, largo, 800, 500, 40);
    imgs = de_tipo(largo.operations(), OpKind::Image);
    ASSERT_EQ(imgs.size(), 1u);
    EXPECT_LE(imgs[0].drawn.right(), 40 + 500 * 0.5);
}
