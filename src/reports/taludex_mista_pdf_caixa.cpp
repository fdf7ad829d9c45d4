// The core-box photo of the mixed-borehole log: the flattened picture with
// its depth balloons, or the photo itself when that picture is gone.
#include <system_error>

#include "core/taludex_config.h"
#include "reports/taludex_mista_pdf_partes.h"

namespace taludex::mista {

using pdf::Canvas;
using pdf::Font;

namespace {

bool existe(const QString& caminho) {
    std::error_code ec;
    return !caminho.isEmpty() && std::filesystem::is_regular_file(config::text_path(caminho), ec);
}

struct Foto {
    QString caminho;
    QSize pixels;
};

// The annotated picture first, then the photo the annotations refer to; the
// first that exists and reads wins. A file that exists but cannot be read is
// still laid out (an empty frame tells the reader a picture belongs there).
std::optional<Foto> escolher(const FuroMisto& fm) {
    std::optional<Foto> ilegivel;
    for (const QString* p : {&fm.imagem_caixa, &fm.imagem_original}) {
        if (!existe(*p)) continue;
        const auto px = Canvas::image_size(*p);
        if (px && px->width() > 0 && px->height() > 0) return Foto{*p, *px};
        if (!ilegivel) ilegivel = Foto{*p, QSize(4, 3)};
    }
    return ilegivel;
}

}  // namespace

double _draw_caixa(Folha& f, const FuroMisto& fm, const Cores& cores) {
    const auto foto = escolher(fm);
    if (!foto) return f.y;
    Canvas& c = f.c;
    const double pw = foto->pixels.width(), ph = foto->pixels.height();
    double w = CW, h = CW * ph / pw;
    if (h > 250) {
        h = 250;
        w = 250 * pw / ph;
    }
    if (f.y - h - 30 < M + 30) f.nova_pagina();
    double y = f.y;
    c.draw_text(M, y, QStringLiteral("REGISTRO FOTOGRÁFICO DA CAIXA DE TESTEMUNHOS"), cores.titulo_secao());
    y -= 6;
    c.draw_text(
        M, y - 6,
        QStringLiteral("Profundidades indicadas nos balões. Recuperação = testemunho recuperado ÷ trecho "
                       "perfurado."),
        cores.em_apagada(Font::Helvetica, 7));
    y -= 18;
    const double x = M + (CW - w) / 2;
    c.set_stroke_color(COR_BORDA);
    c.set_line_width(0.6);
    c.rect(x - 2, y - h - 2, w + 4, h + 4, true, false);
    // A photo, also when it is an annotated PNG of before: embedded as JPEG.
    c.draw_photo(foto->caminho, x, y - h, w, h, true, pdf::Anchor::C);
    f.y = y - h - 16;
    return f.y;
}

}  // namespace taludex::mista
