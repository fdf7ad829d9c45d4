// The photo report of a borehole: its page plan, its blocks, the picture each
// block shows and how long texts stay inside their frame.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>

#include "core/taludex_config.h"
#include "pdf/taludex_canvas.h"
#include "pdf/taludex_canvas_image.h"
#include "reports/taludex_laudo.h"
#include "support/test_support.h"

namespace {

using namespace taludex;
using laudo::CW;
using laudo::M;
using laudo::PH;
using laudo::PW;
using pdf::Op;
using pdf::OpKind;
using test::TempDir;
namespace fs = std::filesystem;

const double Y1 = laudo::TOPO_BLOCOS;  // top of a page's first block

QString caminho(const fs::path& p) {
    return config::path_text(p);
}

// A picture with a dark left half, so that its orientation shows.
QString gravar_imagem(const fs::path& p, int w, int h, const char* formato = nullptr,
                      bool transparente = false) {
    QImage img(w, h, transparente ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    img.fill(transparente ? QColor(0, 0, 0, 0) : QColor("#C8D8E0"));
    QPainter pt(&img);
    pt.fillRect(0, 0, w / 2, h, QColor("#203040"));
    pt.end();
    fs::create_directories(p.parent_path());
    EXPECT_TRUE(img.save(caminho(p), formato));
    return caminho(p);
}

models::FotoFuro foto(const QString& titulo, const QString& arquivo = {}) {
    models::FotoFuro f;
    f.titulo = titulo;
    f.arquivo = arquivo;
    f.tipo = QStringLiteral("Caixa de amostras");
    f.profundidade_m = 3.5;
    f.data = QStringLiteral("12/03/2026");
    f.observacao = QStringLiteral("Caixa 1 de 2");
    return f;
}

models::Furo furo_com(int n) {
    models::Furo f;
    f.numero = QStringLiteral("1");
    for (int i = 1; i <= n; ++i) f.fotos.push_back(foto(QStringLiteral("Foto número %1").arg(i)));
    return f;
}

struct Documento {
    models::Empresa empresa;
    models::Contrato contrato;
    Documento() {
        empresa.nome = QStringLiteral("Geosolo Sondagens Ltda.");
        contrato.referencia = QStringLiteral("0007/26");
    }
    std::vector<Op> ops(const models::Furo& f, int* paginas = nullptr) const {
        pdf::Canvas c(true);
        laudo::LaudoPDF(f, empresa, contrato).desenhar(c);
        if (paginas) *paginas = c.page_count();
        return c.operations();
    }
};

std::vector<Op> de_tipo(const std::vector<Op>& ops, OpKind k) {
    std::vector<Op> r;
    std::copy_if(ops.begin(), ops.end(), std::back_inserter(r), [k](const Op& o) { return o.kind == k; });
    return r;
}

const Op* texto(const std::vector<Op>& ops, const QString& t) {
    for (const auto& o : ops)
        if (o.kind == OpKind::Text && o.text == t) return &o;
    return nullptr;
}

const Op* texto_comecando(const std::vector<Op>& ops, const QString& inicio, int pagina = 0) {
    for (const auto& o : ops)
        if (o.kind == OpKind::Text && o.text.startsWith(inicio) && (pagina == 0 || o.page == pagina))
            return &o;
    return nullptr;
}

TEST(Laudo, TresFotosPorPagina) {
    EXPECT_NEAR(Y1, 733.8898, 1e-4);
    const struct { int fotos, paginas; } casos[] = {{1, 1}, {3, 1}, {4, 2}, {6, 2}, {7, 3}, {12, 4}};
    const Documento d;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fotos);
        int paginas = 0;
        const auto ops = d.ops(furo_com(c.fotos), &paginas);
        EXPECT_EQ(paginas, c.paginas);
        EXPECT_EQ(de_tipo(ops, OpKind::ShowPage).size(), size_t(c.paginas));
        // The header on every page, and each page's first block at the top.
        for (int p = 1; p <= c.paginas; ++p) {
            const Op* h = texto_comecando(ops, QStringLiteral("Laudo Fotográfico — SP-001"), p);
            ASSERT_NE(h, nullptr) << p;
            const Op* primeira = texto_comecando(ops, QStringLiteral("Foto %1: ").arg(3 * (p - 1) + 1), p);
            ASSERT_NE(primeira, nullptr) << p;
            EXPECT_NEAR(primeira->y, Y1 - 20, 1e-6);
        }
    }
}

TEST(Laudo, CabecalhoEBlocoNasPosicoesDoDesenho) {
    Documento d;
    models::Furo f = furo_com(2);
    f.fotos[1].titulo.clear();
    f.fotos[1].tipo = QStringLiteral("Equipamento");
    f.fotos[1].data = QStringLiteral("  ");
    f.fotos[1].observacao.clear();
    f.fotos[1].profundidade_m = 12.25;
    const auto ops = d.ops(f);

    const auto rects = de_tipo(ops, OpKind::Rect);
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_NEAR(rects[0].x, M, 1e-6);
    EXPECT_NEAR(rects[0].y, PH - M - 54, 1e-6);
    EXPECT_NEAR(rects[0].w, CW, 1e-6);
    EXPECT_NEAR(rects[0].h, 54, 1e-6);
    EXPECT_EQ(rects[0].stroke_color, pdf::hex_color(config::COLOR_TEXT));
    for (int i = 0; i < 2; ++i) {
        const Op& r = rects[size_t(i) + 1];
        EXPECT_NEAR(r.y, Y1 - 188 * i - 178, 1e-6);
        EXPECT_NEAR(r.h, 170, 1e-6);
        EXPECT_NEAR(r.w, CW, 1e-6);
        EXPECT_EQ(r.stroke_color, pdf::hex_color(config::COLOR_BORDER));
        EXPECT_TRUE(r.stroke && !r.fill);
    }

    const Op* empresa = texto(ops, QStringLiteral("Geosolo Sondagens Ltda."));
    ASSERT_NE(empresa, nullptr);
    EXPECT_EQ(empresa->font, pdf::Font::HelveticaBold);
    EXPECT_EQ(empresa->size, 15);
    EXPECT_NEAR(empresa->x, M + 12, 1e-6);
    EXPECT_NEAR(empresa->y, PH - M - 22, 1e-6);
    EXPECT_EQ(empresa->fill_color, pdf::hex_color(config::BRAND_DEEP_BLUE));
    const Op* ref = texto(ops, QStringLiteral("0007/26"));
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->align, pdf::Align::Right);
    EXPECT_NEAR(ref->x, PW - M - 12, 1e-6);
    EXPECT_EQ(ref->size, 7);

    const struct {
        const char* texto;
        double dx, dy, tamanho;
        pdf::Font fonte;
    } linhas[] = {
        {"Foto 1: Foto número 1", 10, 20, 9, pdf::Font::HelveticaBold},
        {"Tipo: Caixa de amostras   Prof.: 3,50 m   Data: 12/03/2026", 10, 34, 8, pdf::Font::Helvetica},
        {"Caixa 1 de 2", 10, 48, 7, pdf::Font::Helvetica},
        // Without a title the type names the photo; a blank date reads "—".
        {"Foto 2: Equipamento", 10, 188 + 20, 9, pdf::Font::HelveticaBold},
        {"Tipo: Equipamento   Prof.: 12,25 m   Data: —", 10, 188 + 34, 8, pdf::Font::Helvetica},
    };
    for (const auto& l : linhas) {
        SCOPED_TRACE(l.texto);
        const Op* t = texto(ops, QString::fromUtf8(l.texto));
        ASSERT_NE(t, nullptr);
        EXPECT_NEAR(t->x, M + l.dx, 1e-6);
        EXPECT_NEAR(t->y, Y1 - l.dy, 1e-6);
        EXPECT_EQ(t->size, l.tamanho);
        EXPECT_EQ(t->font, l.fonte);
    }
    // A photo without remark draws no remark line.
    EXPECT_EQ(de_tipo(ops, OpKind::Text).size(), 3u + 3u + 2u);
}

TEST(Laudo, ImagemCentradaNaCaixaUprightEReduzida) {
    TempDir dir;
    models::Furo f = furo_com(3);
    // Wide, tall (upright by its EXIF tag: stored 40 × 20, turned a quarter)
    // and a large photo that the box needs far fewer pixels of.
    f.fotos[0].arquivo = gravar_imagem(dir / "larga.png", 400, 100);
    f.fotos[1].arquivo = caminho(test::fixture("pdf", "girada.jpg"));
    f.fotos[2].arquivo = gravar_imagem(dir / "grande.jpg", 3000, 2250, "JPEG");
    const auto imgs = de_tipo(Documento().ops(f), OpKind::Image);
    ASSERT_EQ(imgs.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const Op& o = imgs[size_t(i)];
        EXPECT_NEAR(o.x, M + 10, 1e-6);
        EXPECT_NEAR(o.y, Y1 - 188 * i - 165, 1e-6);
        EXPECT_NEAR(o.w, 210, 1e-6);
        EXPECT_NEAR(o.h, 110, 1e-6);
        // Centred in its box.
        EXPECT_NEAR(o.drawn.center().x(), M + 10 + 105, 1e-6);
        EXPECT_NEAR(o.drawn.center().y(), o.y + 55, 1e-6);
    }
    EXPECT_NEAR(imgs[0].drawn.width(), 210, 1e-6);
    EXPECT_NEAR(imgs[0].drawn.height(), 52.5, 1e-6);
    EXPECT_NEAR(imgs[1].drawn.width(), 55, 1e-6);  // 20 × 40 upright
    EXPECT_NEAR(imgs[1].drawn.height(), 110, 1e-6);
    EXPECT_EQ(imgs[1].pixels, QSize(20, 40));
    // 146.7 × 110 points at no more than 300 dpi.
    EXPECT_LE(imgs[2].pixels.width(), 612);
    EXPECT_LE(imgs[2].pixels.height(), 459);
    EXPECT_GT(imgs[2].pixels.width(), 300);
}

TEST(Laudo, FotoAusenteDeixaACaixaVaziaEIlegivelAvisa) {
    TempDir dir;
    test::write_file(dir / "lixo.jpg", "isto não é uma foto");
    models::Furo f = furo_com(3);
    f.fotos[0].arquivo = caminho(dir / "sumiu.jpg");
    f.fotos[1].arquivo = caminho(dir / "lixo.jpg");
    f.fotos[2].arquivo.clear();
    const auto ops = Documento().ops(f);
    EXPECT_TRUE(de_tipo(ops, OpKind::Image).empty());
    std::vector<const Op*> avisos;
    for (const auto& o : ops)
        if (o.kind == OpKind::Text && o.text == QStringLiteral("Imagem indisponível")) avisos.push_back(&o);
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_NEAR(avisos[0]->x, M + 10, 1e-6);
    EXPECT_NEAR(avisos[0]->y, Y1 - 188 - 100, 1e-6);
    EXPECT_EQ(avisos[0]->size, 7);
    EXPECT_EQ(avisos[0]->fill_color, pdf::hex_color(config::COLOR_MUTED));
}

TEST(Laudo, FotoQueFalhaNoPreparoEmParaleloAvisaComoAntes) {
    // A PNG cut short has a size in its header, and fails only when decoded,
    // which now happens on a worker thread.
    TempDir dir;
    const QString inteira = gravar_imagem(dir / "inteira.png", 300, 200);
    test::write_file(dir / "cortada.png", test::read_file(config::text_path(inteira)).substr(0, 120));
    models::Furo f = furo_com(4);
    f.fotos[0].arquivo = gravar_imagem(dir / "a.png", 400, 300);
    f.fotos[1].arquivo = caminho(dir / "cortada.png");
    f.fotos[2].arquivo = gravar_imagem(dir / "b.jpg", 300, 400, "JPEG");
    f.fotos[3].arquivo = inteira;
    for (int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        pdf::image::set_threads(threads);
        const auto ops = Documento().ops(f);
        pdf::image::set_threads(0);
        EXPECT_EQ(de_tipo(ops, OpKind::Image).size(), 3u);
        std::vector<const Op*> avisos;
        for (const auto& o : ops)
            if (o.kind == OpKind::Text && o.text == QStringLiteral("Imagem indisponível"))
                avisos.push_back(&o);
        ASSERT_EQ(avisos.size(), 1u);
        EXPECT_NEAR(avisos[0]->y, Y1 - 188 - 100, 1e-6);
    }
}

TEST(Laudo, ImagemAnotadaEnquantoOArquivoExiste) {
    TempDir dir;
    models::FotoFuro fo = foto(QStringLiteral("Caixa"), gravar_imagem(dir / "caixa.png", 200, 100));
    fo.arquivo_anotado = gravar_imagem(dir / "caixa_anotada.png", 100, 200);
    EXPECT_EQ(laudo::_img_for(fo), fo.arquivo_anotado);
    models::Furo f;
    f.fotos = {fo};
    auto imgs = de_tipo(Documento().ops(f), OpKind::Image);
    ASSERT_EQ(imgs.size(), 1u);
    EXPECT_EQ(imgs[0].image, fo.arquivo_anotado);

    fs::remove(dir / "caixa_anotada.png");
    EXPECT_EQ(laudo::_img_for(fo), fo.arquivo);
    imgs = de_tipo(Documento().ops(f), OpKind::Image);
    ASSERT_EQ(imgs.size(), 1u);
    EXPECT_EQ(imgs[0].image, fo.arquivo);

    fo.arquivo_anotado.clear();
    EXPECT_EQ(laudo::_img_for(fo), fo.arquivo);
}

// Every text of a block lies inside its frame, whatever its length.
TEST(Laudo, TextosLongosFicamDentroDaMoldura) {
    Documento d;
    d.empresa.nome = QStringLiteral(
        "Companhia Brasileira de Sondagens, Fundações e Geotecnia Aplicada do Planalto Central");
    d.contrato.referencia = QStringLiteral("Contrato 0007/26 — Edifício Águas Claras, bloco B, torre 2");
    models::Furo f;
    f.numero = QStringLiteral("1");
    models::FotoFuro fo = foto(QString(200, QChar('W')));
    fo.tipo = QStringLiteral("Caixa de amostras γ φ 🙂 ") + QString(80, QChar('x'));
    fo.data = QStringLiteral("de 12/03/2026 até 15/03/2026, turno da manhã e da tarde, com chuva forte");
    QString obs;
    for (int i = 0; i < 120; ++i) obs += QStringLiteral("argila siltosa γ=18 kN/m³ φ=28° ");
    obs += QString(300, QChar('Z'));
    fo.observacao = obs;
    f.fotos = {fo, foto(QStringLiteral("curta"))};
    f.fotos[1].observacao = QStringLiteral("https://exemplo.com.br/") + QString(150, QChar('a'));
    const auto ops = d.ops(f);

    for (const auto& o : de_tipo(ops, OpKind::Text)) {
        SCOPED_TRACE(o.text.toStdString());
        const double direita = o.left + o.width;
        if (o.y > PH - M - 54) {  // header band
            EXPECT_GE(o.left, M + 12 - 1e-6);
            EXPECT_LE(direita, PW - M - 12 + 1e-6);
            continue;
        }
        const int bloco = int((Y1 - o.y) / 188);
        const double topo = Y1 - 188 * bloco;
        EXPECT_GE(o.left, M + 10 - 1e-6);
        EXPECT_LE(direita, PW - M - 10 + 1e-6);
        EXPECT_LE(o.y, topo - 8);
        EXPECT_GE(o.y, topo - 178 + 5);
    }
    // The company name and the reference do not meet.
    const Op* ref = texto_comecando(ops, QStringLiteral("Contrato"));
    const Op* emp = texto_comecando(ops, QStringLiteral("Companhia"));
    ASSERT_TRUE(ref && emp);
    EXPECT_LT(emp->left + emp->width, ref->left);
    // The title is cut with "…", the remark goes on beside the picture and
    // ends with "…" when even that room is full.
    const Op* titulo = texto_comecando(ops, QStringLiteral("Foto 1: WWW"));
    ASSERT_NE(titulo, nullptr);
    EXPECT_TRUE(titulo->text.endsWith(QStringLiteral("…")));
    std::vector<Op> obs1;
    for (const auto& o : de_tipo(ops, OpKind::Text))
        if (o.size == 7 && o.y < Y1 - 40 && o.y > Y1 - 178) obs1.push_back(o);
    ASSERT_GE(obs1.size(), 10u);
    EXPECT_NEAR(obs1[0].x, M + 10, 1e-6);
    EXPECT_NEAR(obs1[0].y, Y1 - 48, 1e-6);
    EXPECT_NEAR(obs1[1].x, M + 10 + 210 + 12, 1e-6);
    EXPECT_NEAR(obs1[1].y, Y1 - 62, 1e-6);
    EXPECT_TRUE(obs1.back().text.endsWith(QStringLiteral("…")));
    // An unbroken address is split over lines instead of running out.
    const Op* url = texto_comecando(ops, QStringLiteral("https://exemplo.com.br/"));
    ASSERT_NE(url, nullptr);
    EXPECT_NE(texto_comecando(ops, QStringLiteral("aaaa"), 1), nullptr);
}

TEST(Laudo, NomeDoArquivoSeguro) {
    const struct {
        const char* tipo;
        const char* numero;
        const char* esperado;
    } casos[] = {
        {"SP", "1", "Laudo_Fotografico_SP-001.pdf"},
        {"SM", "12/A", "Laudo_Fotografico_SM-12-A.pdf"},
        {"SP", "..\\..\\x", "Laudo_Fotografico_SP-..-..-x.pdf"},
    };
    for (const auto& c : casos) {
        models::Furo f;
        f.tipo = c.tipo;
        f.numero = c.numero;
        EXPECT_EQ(laudo::nome_arquivo(f), QString::fromUtf8(c.esperado));
    }
}

TEST(Laudo, GravaOPdfLegivel) {
    TempDir dir;
    Documento d;
    models::Furo f = furo_com(4);
    f.fotos[0].arquivo = gravar_imagem(dir / "fotos" / "a.jpg", 1600, 1200, "JPEG");
    f.fotos[1].arquivo = gravar_imagem(dir / "fotos" / "t.png", 300, 200, "PNG", true);
    const fs::path saida = dir / "sub" / "laudo.pdf";
    EXPECT_EQ(laudo::gerar_laudo(f, d.empresa, d.contrato, saida), saida);
    const auto info = test::read_pdf(saida);
    ASSERT_TRUE(info.ok);
    ASSERT_EQ(info.pages.size(), 2u);
    for (const auto& p : info.pages) {
        EXPECT_NEAR(p.width, PW, 0.5);
        EXPECT_NEAR(p.height, PH, 0.5);
        EXPECT_NE(p.all_text.find("Laudo Fotográfico — SP-001"), std::string::npos);
        EXPECT_NE(p.all_text.find("Geosolo Sondagens Ltda."), std::string::npos);
        EXPECT_NE(p.all_text.find("0007/26"), std::string::npos);
    }
    EXPECT_NE(info.pages[0].all_text.find("Foto 3: Foto número 3"), std::string::npos);
    EXPECT_NE(info.pages[1].all_text.find("Foto 4: Foto número 4"), std::string::npos);
    EXPECT_NE(info.pages[0].all_text.find("Prof.: 3,50 m"), std::string::npos);
    EXPECT_LT(fs::file_size(saida), 400u * 1024);
}

// An annotated core box is a PNG made from a photo: it goes in as a photo.
TEST(Laudo, FotoEmPngNaoPesaComoImagemSemPerdas) {
    TempDir dir;
    QImage img(2400, 1800, QImage::Format_RGB32);
    quint32 s = 7;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            s = s * 1664525u + 1013904223u;
            const int g = int(s >> 27);
            img.setPixel(x, y, qRgb(110 + x / 40 + g, 90 + y / 40 + g, 70 + g));
        }
    const fs::path png = dir / "caixa_anotada.png";
    ASSERT_TRUE(img.save(caminho(png)));
    Documento d;
    models::Furo f = furo_com(1);
    f.fotos[0].arquivo = caminho(png);
    const fs::path saida = dir / "laudo.pdf";
    laudo::gerar_laudo(f, d.empresa, d.contrato, saida);
    EXPECT_LT(fs::file_size(saida), 200u * 1024) << fs::file_size(saida);
    EXPECT_EQ(test::read_pdf(saida).pages.size(), 1u);
}

TEST(Laudo, SemFotosNadaEGravado) {
    TempDir dir;
    Documento d;
    const fs::path saida = dir / "laudo.pdf";
    try {
        laudo::gerar_laudo(furo_com(0), d.empresa, d.contrato, saida);
        FAIL() << "sem exceção";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), laudo::SEM_FOTOS);
    }
    EXPECT_FALSE(fs::exists(saida));
}

TEST(Laudo, SemSaidaVaiParaAPastaDeRelatorios) {
    Documento d;
    models::Furo f = furo_com(1);
    f.numero = QStringLiteral("7/B");
    const fs::path esperado = config::REPORTS_DIR() / "Laudo_Fotografico_SP-7-B.pdf";
    EXPECT_EQ(laudo::gerar_laudo(f, d.empresa, d.contrato), esperado);
    EXPECT_TRUE(fs::is_regular_file(esperado));
    fs::remove(esperado);
}

}  // namespace
