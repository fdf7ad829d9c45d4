// AGS4 exchange: export and import of a large campaign, and the import of a
// large file written by another program.
#include <benchmark/benchmark.h>

#include <QString>

#include "core/taludex_ags_texto.h"
#include "geotech/taludex_ags.h"
#include "support/bench_support.h"

using namespace taludex;

namespace {

// Takes the generated project of 200 holes and overwrites number and position, so that every hole
// has a number and a place of its own.
models::Projeto campanha() {
    auto p = bench::projeto_grande(200, 30, 8);
    for (size_t i = 0; i < p.furos.size(); ++i) {
        p.furos[i].numero = QString::number(i + 1);
        // A step of 10 m east and 5 m north per hole: the first stands at 179000 / 8247000, the
        // last (i = 199) at 180990 / 8247995.
        p.furos[i].coord_e = 179000.0 + 10.0 * i;
        p.furos[i].coord_n = 8247000.0 + 5.0 * i;
    }
    return p;
}

QByteArray exportado(const models::Projeto& p) {
    ags::OpcoesExportacao op;
    // The holes carry only plain east and north values; the zone they lie in is given here, with
    // the options.
    op.fuso_utm = QStringLiteral("23S");
    return ags::escrever(ags::exportar(p, {}, op));
}

void BM_exportar_200_furos(benchmark::State& st) {
    const auto p = campanha();
    qsizetype bytes = 0;
    for (auto _ : st) {
        const QByteArray b = exportado(p);
        // The buffer ends with each pass, so its size is kept outside for the counter; the project
        // does not change, so each pass exports the same data.
        bytes = b.size();
        benchmark::DoNotOptimize(b.data());
    }
    st.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_exportar_200_furos)->Unit(benchmark::kMillisecond);

void BM_importar_200_furos(benchmark::State& st) {
    const QByteArray b = exportado(campanha());
    // The file is made once before the loop: only reading the text and importing the groups are
    // timed.
    for (auto _ : st) benchmark::DoNotOptimize(ags::importar(ags::ler(b)).furos.size());
}
BENCHMARK(BM_importar_200_furos)->Unit(benchmark::kMillisecond);

// 2,000 holes with three layers and three tests each, headings in another
// program's order, unknown groups beside: about 1.2 MB.
QByteArray de_outro_programa() {
    QByteArray b =
        "\"GROUP\",\"PROJ\"\r\n\"HEADING\",\"PROJ_ID\",\"PROJ_NAME\"\r\n\"UNIT\",\"\",\"\"\r\n"
        "\"TYPE\",\"ID\",\"X\"\r\n\"DATA\",\"P1\",\"Big job\"\r\n\r\n";
    // The DATA rows below must give their fields in exactly this order of headings, or values land
    // in the wrong column.
    b +=
        "\"GROUP\",\"LOCA\"\r\n\"HEADING\",\"LOCA_ID\",\"LOCA_NATE\",\"LOCA_NATN\",\"LOCA_TYPE\",\"LOCA_GL\","
        "\"LOCA_PURP\"\r\n\"UNIT\",\"\",\"m\",\"m\",\"\",\"m\",\"\"\r\n\"TYPE\",\"ID\",\"2DP\",\"2DP\","
        "\"PA\","
        "\"2DP\",\"X\"\r\n";
    // The holes are BH0 to BH1999; the layers and tests further down repeat these names to refer
    // to them. For i = 7 the row holds BH7, 500007.00 and 180007.00.
    for (int i = 0; i < 2000; ++i)
        b += "\"DATA\",\"BH" + QByteArray::number(i) + "\",\"" + QByteArray::number(500000 + i) + ".00\",\"" +
             QByteArray::number(180000 + i) + ".00\",\"CP\",\"12.30\",\"Foundation design\"\r\n";
    b += "\r\n\"GROUP\",\"GEOL\"\r\n\"HEADING\",\"LOCA_ID\",\"GEOL_TOP\",\"GEOL_BASE\",\"GEOL_LEG\",\"GEOL_"
         "DESC\"\r\n"
         "\"UNIT\",\"\",\"m\",\"m\",\"\",\"\"\r\n\"TYPE\",\"ID\",\"2DP\",\"2DP\",\"PA\",\"X\"\r\n";
    // Three layers of 3 m that touch: 0 to 3, 3 to 6 and 6 to 9 m, the base of one being the top
    // of the next.
    for (int i = 0; i < 2000; ++i)
        for (int k = 0; k < 3; ++k)
            b += "\"DATA\",\"BH" + QByteArray::number(i) + "\",\"" + QByteArray::number(k * 3) + ".00\",\"" +
                 QByteArray::number(k * 3 + 3) +
                 ".00\",\"201\",\"Firm brown slightly sandy gravelly CLAY with rare cobbles\"\r\n";
    b += "\r\n\"GROUP\",\"ISPT\"\r\n\"HEADING\",\"LOCA_ID\",\"ISPT_TOP\",\"ISPT_NVAL\",\"ISPT_INC1\",\"ISPT_"
         "INC2\","
         "\"ISPT_INC3\",\"ISPT_INC4\",\"ISPT_INC5\",\"ISPT_INC6\"\r\n\"UNIT\",\"\",\"m\",\"\",\"\",\"\",\"\","
         "\"\","
         "\"\",\"\"\r\n\"TYPE\",\"ID\",\"2DP\",\"0DP\",\"0DP\",\"0DP\",\"0DP\",\"0DP\",\"0DP\",\"0DP\"\r\n";
    // Tests at 1.50, 4.50 and 7.50 m, one inside each layer. The count of 12 agrees with the last
    // four increments (3 + 3 + 3 + 3); the first two, 1 and 2, are left out of it.
    for (int i = 0; i < 2000; ++i)
        for (int k = 0; k < 3; ++k)
            b += "\"DATA\",\"BH" + QByteArray::number(i) + "\",\"" + QByteArray::number(k * 3 + 1) +
                 ".50\",\"12\",\"1\",\"2\",\"3\",\"3\",\"3\",\"3\"\r\n";
    return b;
}

void BM_importar_outro_programa_2000_furos(benchmark::State& st) {
    const QByteArray b = de_outro_programa();
    for (auto _ : st) {
        // Both targets start empty in every pass, so no pass applies the import over the holes of
        // the one before.
        models::Projeto p;
        std::vector<mista::FuroMisto> m;
        ags::aplicar(ags::importar(ags::ler(b)), p, m);
        benchmark::DoNotOptimize(p.furos.size());
    }
    st.counters["bytes"] = double(b.size());
}
BENCHMARK(BM_importar_outro_programa_2000_furos)->Unit(benchmark::kMillisecond);

}  // namespace
