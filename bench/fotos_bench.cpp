// Pictures at the size our users bring them: 12-megapixel phone photos
// (4000 × 3000 JPEG), made here to look like photos of core boxes — smooth
// light, wooden dividers with sharp edges, textured cores and a little
// grain — so that JPEG compresses them as it compresses a real one.
//
// BM_SalvarAnotacao12MP: the annotated picture of one photo with five
//   balloons, made and written to its file (goal: < 400 ms of CPU, < 3 MB);
//   the window does not wait for it.
// BM_MistaCaixa12MP: the technical mixed log with a 12-MP core box
//   (goal: < 500 KB).
// BM_Laudo12x12MP: the photo report of twelve photos, wall and CPU time
//   (goal: wall < 60 % of the one-thread figure; run with `taskset -c 0,1`).
// BM_RelatorioCompleto60Fotos: the complete report of a work of 20 boreholes
//   with 60 photos (goal: < 6 s wall, < 25 MB), with its peak memory.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/taludex_capa.h"
#include "core/taludex_config.h"
#include "core/taludex_mista.h"
#include "pdf/taludex_canvas_image.h"
#include "reports/taludex_laudo.h"
#include "reports/taludex_mista_pdf.h"
#include "reports/taludex_relatorio.h"
#include "support/bench_support.h"
#include "support/interacao_roteirizada.h"
#include "ui/taludex_anotada.h"
#include "ui/taludex_anotador.h"

using namespace taludex;
namespace fs = std::filesystem;

namespace {

const fs::path& pasta() {
    static const fs::path d = bench::pasta("fotos");
    return d;
}

// A core box seen from above: five rows of cores between wooden dividers,
// under light that falls off towards one corner, with grain.
QImage caixa_sintetica(int w, int h, std::uint32_t semente) {
    QImage img(w, h, QImage::Format_RGB32);
    std::uint32_t s = semente * 2654435761u + 7;
    const int linhas = 5;
    const double altura_linha = double(h) / linhas;
    for (int y = 0; y < h; ++y) {
        auto* px = reinterpret_cast<QRgb*>(img.scanLine(y));
        const int linha = std::min(linhas - 1, int(y / altura_linha));
        const double dentro = y - linha * altura_linha;
        const bool divisoria = dentro < altura_linha * 0.12;
        for (int x = 0; x < w; ++x) {
            s = s * 1664525u + 1013904223u;
            const int grao = int(s >> 29) - 4;
            const double luz = 1.0 - 0.35 * (double(x) / w + double(y) / h) / 2;
            int r, g, b;
            if (divisoria) {  // wood: warm, with a slow grain along it
                const double veio = 12 * std::sin(x * 0.013 + dentro * 0.9 + semente);
                r = int((150 + veio) * luz), g = int((105 + veio) * luz), b = int((60 + veio / 2) * luz);
            } else {  // core: a rock texture, broken every so often
                const double textura = 18 * std::sin(x * 0.05 + std::sin(y * 0.031) * 3) +
                                       10 * std::sin(y * 0.11 + x * 0.007 + linha);
                const bool quebra = ((x + linha * 331 + int(semente) * 97) % 900) < 10;
                const int base = quebra ? 40 : 118 + linha * 9;
                r = int((base + textura) * luz), g = int((base - 6 + textura) * luz),
                b = int((base - 18 + textura * 0.8) * luz);
            }
            px[x] = qRgb(std::clamp(r + grao, 0, 255), std::clamp(g + grao, 0, 255),
                         std::clamp(b + grao, 0, 255));
        }
    }
    // A label card with lettering: sharp edges and text, as on every box.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(w * 0.04, h * 0.02, w * 0.22, h * 0.08), QColor("#F4F1E8"));
    QFont f = p.font();
    f.setPixelSize(std::max(8, h / 40));
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRectF(w * 0.05, h * 0.025, w * 0.2, h * 0.07), Qt::AlignVCenter,
               QStringLiteral("SM-01  CX %1").arg(semente));
    p.end();
    return img;
}

QByteArray como_jpeg(const QImage& img) {
    QByteArray jpeg;
    QBuffer buf(&jpeg);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPEG", 90);
    return jpeg;
}

// `n` photo files. Making each picture takes a while, so six different ones
// are made and each is written under several names (the canvas embeds a
// file once, so every name is decoded and embedded on its own).
std::vector<QString> fotos(int n, const std::string& prefixo) {
    static std::vector<QByteArray> modelos;
    if (modelos.empty())
        for (int i = 0; i < 6; ++i)
            modelos.push_back(como_jpeg(caixa_sintetica(4000, 3000, std::uint32_t(i))));
    std::vector<QString> r;
    for (int i = 0; i < n; ++i) {
        const fs::path p = pasta() / (prefixo + std::to_string(1000 + i) + ".jpg");
        if (!fs::exists(p)) {
            QFile f(config::path_text(p));
            f.open(QIODevice::WriteOnly);
            f.write(modelos[size_t(i) % modelos.size()]);
        }
        r.push_back(config::path_text(p));
    }
    return r;
}

double mb(const fs::path& p) {
    return double(fs::file_size(p)) / 1e6;
}

// Peak resident memory since the last reset, in MB (Linux only; 0 elsewhere).
void zerar_pico() {
#ifdef __linux__
    std::ofstream("/proc/self/clear_refs") << "5";
#endif
}
double pico_mb() {
#ifdef __linux__
    std::ifstream st("/proc/self/status");
    std::string chave;
    while (st >> chave)
        if (chave == "VmHWM:") {
            double kb = 0;
            st >> kb;
            return kb / 1024;
        }
#endif
    return 0;
}

models::FotoFuro foto_de(const QString& arquivo, int i) {
    models::FotoFuro f;
    f.arquivo = arquivo;
    f.titulo = QStringLiteral("Caixa %1").arg(i + 1);
    f.tipo = QStringLiteral("Caixa de amostras");
    f.profundidade_m = 1.5 * i;
    f.observacao = QStringLiteral("Caixa de testemunhos fotografada no campo, luz natural.");
    return f;
}

void BM_SalvarAnotacao12MP(benchmark::State& st) {
    taludex::test::InteracaoRoteirizada roteiro;
    ui::AnotadorCaixa d(
        roteiro, fotos(1, "anotar_")[0],
        {{0.1, 0.1, "0,00"}, {0.3, 0.3, "1,45"}, {0.5, 0.5, "3,45"}, {0.7, 0.7, "5,10"}, {0.9, 0.9, "FIM"}});
    const QString destino = config::path_text(pasta() / "anotada.jpg");
    // What "✔ Salvar anotações" starts: the picture made and written.
    const auto pedido = d.pedido(destino);
    for (auto _ : st) benchmark::DoNotOptimize(ui::anotada::gravar(*pedido));
    st.counters["MB"] = double(QFile(destino).size()) / 1e6;
}
BENCHMARK(BM_SalvarAnotacao12MP)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_MistaCaixa12MP(benchmark::State& st) {
    static const models::Projeto p = bench::projeto_grande(1, 20, 5);
    mista::FuroMisto fm;
    fm.nome = "SM-01";
    fm.prof_inicio_rot = 20.45;
    fm.furo_spt_nome = p.furos[0].nome();
    for (int i = 0; i < 12; ++i) {
        mista::ManobraRotativa m;
        m.prof_ini = 20.45 + 1.5 * i;
        m.prof_fim = m.prof_ini + 1.5;
        m.testem_recup = 1.2;
        m.rqd = (i * 17) % 100;
        m.grau_alt = mista::GRAUS_ALT[i % 5];
        m.litologia = QStringLiteral("Gnaisse bandado, cinza, pouco alterado.");
        fm.manobras.push_back(m);
    }
    fm.imagem_caixa = fotos(1, "caixa_")[0];
    const capa::CapaConfig conf;
    const fs::path saida = pasta() / "mista.pdf";
    for (auto _ : st)
        benchmark::DoNotOptimize(mista::gerar_boletim_pdf(fm, p.contrato, p.empresa, &p.responsavel, conf,
                                                          saida, &p.furos[0], QStringLiteral("tecnico")));
    st.counters["KB"] = double(fs::file_size(saida)) / 1e3;
}
BENCHMARK(BM_MistaCaixa12MP)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_Laudo12x12MP(benchmark::State& st) {
    models::Furo furo;
    const auto arquivos = fotos(12, "laudo_");
    for (size_t i = 0; i < arquivos.size(); ++i) furo.fotos.push_back(foto_de(arquivos[i], int(i)));
    models::Empresa empresa;
    empresa.nome = QStringLiteral("Geosolo Sondagens");
    models::Contrato contrato;
    contrato.referencia = QStringLiteral("0007/26");
    const fs::path saida = pasta() / "laudo.pdf";
    pdf::image::set_threads(int(st.range(0)));
    for (auto _ : st) benchmark::DoNotOptimize(laudo::gerar_laudo(furo, empresa, contrato, saida));
    pdf::image::set_threads(0);
    st.counters["MB"] = mb(saida);
}
// Argument: pictures prepared at once (0: as many as the machine's cores).
BENCHMARK(BM_Laudo12x12MP)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_RelatorioCompleto60Fotos(benchmark::State& st) {
    static const models::Projeto projeto = [] {
        models::Projeto p = bench::projeto_grande(20, 20, 5);
        const auto arquivos = fotos(60, "obra_");
        for (size_t i = 0; i < arquivos.size(); ++i)
            p.furos[i / 3].fotos.push_back(foto_de(arquivos[i], int(i % 3)));
        return p;
    }();
    capa::CapaConfig conf;
    conf.empresa = QStringLiteral("Geosolo Sondagens e Fundações Ltda.");
    const std::vector<mista::FuroMisto> mistos;
    const fs::path saida = pasta() / "completo.pdf";
    double pico = 0;
    pdf::image::set_threads(int(st.range(0)));
    for (auto _ : st) {
        zerar_pico();
        benchmark::DoNotOptimize(relatorio::gerar_relatorio({projeto, conf, mistos}, saida));
        pico = std::max(pico, pico_mb());
    }
    pdf::image::set_threads(0);
    st.counters["MB"] = mb(saida);
    st.counters["pico_MB"] = pico;
}
BENCHMARK(BM_RelatorioCompleto60Fotos)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
