// The complete report of a campaign: 50 boreholes of 20 m (20 samples and
// 5 layers each), a cover with the company's logo, and three 12-megapixel
// phone photos (4000 × 3000 JPEG) on ten of the boreholes.
//
// BM_RelatorioCompletoComFotos: written to a file (goal: under 5 s and 15 MB).
// BM_RelatorioCompletoSemFotos: the same work without photos (goal: 400 ms).
// BM_RelatorioCompletoExemplo: the example work as it ships (three boreholes,
//   its mixed borehole with the core-box photo), with the file's size.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/taludex_capa.h"
#include "core/taludex_config.h"
#include "core/taludex_mista.h"
#include "core/taludex_models.h"
#include "reports/taludex_relatorio.h"
#include "support/bench_support.h"

using namespace taludex;
namespace fs = std::filesystem;

namespace {

const fs::path& pasta() {
    static const fs::path d = bench::pasta("relatorio");
    return d;
}

// A photo-like picture (smooth light, colour bands and fine grain) saved as
// a camera would: JPEG quality 90, about as large as a phone's own file.
QString foto_12mp(int semente) {
    const fs::path p = pasta() / ("IMG_" + std::to_string(2000 + semente) + ".jpg");
    QImage img(4000, 3000, QImage::Format_RGB32);
    std::uint32_t s = std::uint32_t(semente) * 2654435761u + 1;
    for (int y = 0; y < img.height(); ++y) {
        auto* linha = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            s = s * 1664525u + 1013904223u;
            const int grao = int(s >> 27) - 16;
            const int r = 120 + (x * 90) / 4000 + ((y / 37 + semente) % 5) * 6 + grao;
            const int g = 90 + (y * 70) / 3000 + ((x / 53) % 7) * 4 + grao;
            const int b = 60 + ((x + y) * 40) / 7000 + grao;
            linha[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        }
    }
    img.save(config::path_text(p), "JPEG", 90);
    return config::path_text(p);
}

// A company logo as designers hand it over: a wide PNG with transparency.
QString logo() {
    const fs::path p = pasta() / "logo.png";
    QImage img(1600, 500, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QColor("#0B4EA2"));
    g.setPen(Qt::NoPen);
    g.drawEllipse(QRectF(20, 20, 460, 460));
    g.setPen(QColor("#1F2937"));
    QFont f = g.font();
    f.setPixelSize(170);
    f.setBold(true);
    g.setFont(f);
    g.drawText(QRectF(520, 0, 1080, 500), Qt::AlignVCenter, QStringLiteral("GEOSOLO"));
    g.end();
    img.save(config::path_text(p), "PNG");
    return config::path_text(p);
}

struct Campanha {
    models::Projeto projeto;
    capa::CapaConfig capa;
    std::vector<mista::FuroMisto> mistos;
    double mb_fotos = 0;
};

const Campanha& campanha(bool fotos) {
    static const Campanha sem = [] {
        Campanha c;
        c.projeto = bench::projeto_grande(50, 20, 5);
        c.capa.empresa = QStringLiteral("Geosolo Sondagens e Fundações Ltda.");
        c.capa.subtitulo = QStringLiteral("Sondagens geotécnicas e ensaios de campo");
        c.capa.subtitulo_rel = QStringLiteral("Edifício Residencial Parque das Águas");
        c.capa.logo_path = logo();
        return c;
    }();
    static const Campanha com = [] {
        Campanha c = sem;
        int n = 0;
        for (int i = 0; i < 10; ++i) {
            models::Furo& furo = c.projeto.furos[size_t(i) * 5];
            for (int k = 0; k < 3; ++k) {
                models::FotoFuro f;
                f.arquivo = foto_12mp(++n);
                f.titulo = QStringLiteral("Caixa %1").arg(k + 1);
                f.tipo = QStringLiteral("Caixa de amostras");
                f.profundidade_m = 6.0 * k;
                f.observacao = QStringLiteral("Caixa de amostras fotografada no campo, luz natural.");
                furo.fotos.push_back(f);
                c.mb_fotos += double(fs::file_size(config::text_path(f.arquivo))) / 1e6;
            }
        }
        return c;
    }();
    return fotos ? com : sem;
}

void escrever(benchmark::State& st, bool fotos) {
    const Campanha& c = campanha(fotos);
    const fs::path saida = pasta() / (fotos ? "completo_fotos.pdf" : "completo.pdf");
    for (auto _ : st)
        benchmark::DoNotOptimize(relatorio::gerar_relatorio({c.projeto, c.capa, c.mistos}, saida));
    st.counters["MB"] = double(fs::file_size(saida)) / 1e6;
    if (fotos) st.counters["MB_fotos"] = c.mb_fotos;
}

void BM_RelatorioCompletoComFotos(benchmark::State& st) {
    escrever(st, true);
}
BENCHMARK(BM_RelatorioCompletoComFotos)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RelatorioCompletoSemFotos(benchmark::State& st) {
    escrever(st, false);
}
BENCHMARK(BM_RelatorioCompletoSemFotos)->Unit(benchmark::kMillisecond);

void BM_RelatorioCompletoExemplo(benchmark::State& st) {
    const fs::path exemplos = TALUDEX_EXAMPLES;
    static const auto projeto = models::carregar_projeto(exemplos / "obra-exemplo.json");
    static const auto mistos = mista::_load_mistos(exemplos / "furos_mistos.json");
    if (!projeto) {
        st.SkipWithError("exemplo ilegível");
        return;
    }
    const capa::CapaConfig conf;
    const fs::path saida = pasta() / "completo_exemplo.pdf";
    for (auto _ : st) benchmark::DoNotOptimize(relatorio::gerar_relatorio({*projeto, conf, mistos}, saida));
    st.counters["MB"] = double(fs::file_size(saida)) / 1e6;
}
BENCHMARK(BM_RelatorioCompletoExemplo)->Unit(benchmark::kMillisecond);

}  // namespace
