// Cross-section of 30 boreholes of 15 layers each: the engine (stations and
// correlations), the whole PDF drawn to memory, and the window's preview
// drawn again after an override.
#include <QImage>
#include <benchmark/benchmark.h>

#include <algorithm>

#include "geotech/taludex_calc.h"
#include "geotech/taludex_secao.h"
#include "pdf/taludex_canvas.h"
#include "reports/taludex_secao_pdf.h"
#include "support/bench_support.h"
#include "ui/taludex_perfil_previa.h"

using namespace taludex;

namespace {

constexpr int FUROS = 30, CAMADAS = 15;

models::Projeto obra() {
    auto p = bench::projeto_grande(FUROS, 20, CAMADAS);
    for (std::size_t i = 0; i < p.furos.size(); ++i) {
        p.furos[i].coord_e = 190000.0 + 25.0 * double(i);
        p.furos[i].coord_n = 8250000.0 + (i % 3) * 4.0;
    }
    return p;
}

models::Secao secao(const models::Projeto& p) {
    models::Secao s;
    for (const auto& f : p.furos) s.furos << f.nome();
    return s;
}

void BM_secao_motor_30x15(benchmark::State& st) {
    const auto p = obra();
    const auto s = secao(p);
    for (auto _ : st) {
        auto r = secao::montar(p, s);
        benchmark::DoNotOptimize(r.perfil->poligonos.size());
    }
}
BENCHMARK(BM_secao_motor_30x15)->Unit(benchmark::kMillisecond);

void BM_secao_pdf_30x15(benchmark::State& st) {
    const auto p = obra();
    const auto s = secao(p);
    for (auto _ : st) {
        const secao_pdf::PerfilPDF doc(p, s);
        pdf::Canvas c;
        doc.desenhar(c);
        benchmark::DoNotOptimize(c.to_bytes().size());
    }
}
BENCHMARK(BM_secao_pdf_30x15)->Unit(benchmark::kMillisecond);

// As a click on a unit makes it: the override stored, then the engine, the
// layout and every line, hatch and text through the QPainter into a
// picture the size of the page's preview on a laptop screen.
void BM_secao_previa_apos_ajuste_30x15(benchmark::State& st) {
    const auto p = obra();
    auto s = secao(p);
    ui::PreviaPerfil previa;
    previa.resize(760, 460);
    previa.mostrar(p, s);
    const secao::Coluna a = previa.perfil()->colunas[0], b = previa.perfil()->colunas[1];
    const int n = int(std::min(a.trechos.size(), b.trechos.size()));
    QImage img(previa.size(), QImage::Format_ARGB32_Premultiplied);
    int i = 0;
    for (auto _ : st) {
        const int t = i++ % n;
        s.ligacoes = secao::ajustar({}, a, b, t, (t + 1) % n);
        previa.mostrar(p, s);
        previa.render(&img);
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_secao_previa_apos_ajuste_30x15)->Unit(benchmark::kMillisecond);

// The last borehole's easting typed 2000 km off: the preview refuses the
// thousand sheets it would need before drawing any, and paints the message.
void BM_secao_previa_recusa_2000km_30x15(benchmark::State& st) {
    auto p = obra();
    p.furos.back().coord_e = *p.furos.back().coord_e + 2'000'000;
    const auto s = secao(p);
    ui::PreviaPerfil previa;
    previa.resize(760, 460);
    QImage img(previa.size(), QImage::Format_ARGB32_Premultiplied);
    previa.mostrar(p, s);
    if (previa.perfil()) {
        st.SkipWithError("the section 2000 km long was not refused");
        return;
    }
    for (auto _ : st) {
        previa.mostrar(p, s);
        previa.render(&img);
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_secao_previa_recusa_2000km_30x15)->Unit(benchmark::kMillisecond);

// Ten of the boreholes continued by a linked mixed borehole of ten rotary
// runs each: the runs validated, laid under their columns with recovery and
// RQD, and the legend's rock grades.
std::vector<mista::FuroMisto> mistos(const models::Projeto& p) {
    static const QStringList graus = {"A1 — Rocha sã", "A2 — Pouco alterada", "A3 — Medianamente alterada",
                                      "A4 — Muito alterada"};
    std::vector<mista::FuroMisto> r;
    for (int k = 0; k < 10; ++k) {
        const auto& furo = p.furos[std::size_t(k * 3)];
        mista::FuroMisto fm;
        fm.nome = QStringLiteral("SM-%1").arg(k + 1, 2, 10, QLatin1Char('0'));
        fm.furo_spt_nome = furo.nome();
        const double inicio = calc::profundidade_final(furo);
        fm.prof_inicio_rot = inicio;
        for (int m = 0; m < 10; ++m) {
            mista::ManobraRotativa run;
            run.prof_ini = inicio + 1.5 * m;
            run.prof_fim = run.prof_ini + 1.5;
            run.trecho_perf = 1.5;
            run.testem_recup = 1.5 - 0.1 * (m % 4);
            run.rqd = 40 + 5 * m;
            run.grau_alt = graus[m % graus.size()];
            fm.manobras.push_back(run);
        }
        r.push_back(fm);
    }
    return r;
}

void BM_secao_pdf_30x15_rotativas(benchmark::State& st) {
    const auto p = obra();
    const auto s = secao(p);
    const auto m = mistos(p);
    {
        const secao_pdf::PerfilPDF doc(p, s, QDate::currentDate(), m);
        const auto& cs = doc.perfil().colunas;
        if (std::count_if(cs.begin(), cs.end(), [](const secao::Coluna& c) { return c.misto; }) != 10) {
            st.SkipWithError("the runs are not under their columns");
            return;
        }
    }
    for (auto _ : st) {
        const secao_pdf::PerfilPDF doc(p, s, QDate::currentDate(), m);
        pdf::Canvas c;
        doc.desenhar(c);
        benchmark::DoNotOptimize(c.to_bytes().size());
    }
}
BENCHMARK(BM_secao_pdf_30x15_rotativas)->Unit(benchmark::kMillisecond);

}  // namespace
