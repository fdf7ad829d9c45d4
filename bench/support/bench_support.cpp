/*
 * Supplies the benchmarks with synthetic projects, scratch folders and clean-up at the end of the
 * run. Project data comes from arithmetic on the loop indices, so equal arguments give equal
 * content and timings can be compared. Clean-up functions are queued while benchmarks run and
 * executed by one later call, which has to happen while whatever they use still exists.
 */
#include "bench_support.h"

#include <QStringList>

#include <vector>

namespace taludex::bench {

using namespace models;

models::Projeto projeto_grande(int n_furos, int n_amostras, int n_camadas) {
    static const QStringList solos = {
        QStringLiteral("Argila siltosa, mole, cinza escura."),
        QStringLiteral("Areia fina siltosa, pouco compacta(o), amarela(o)."),
        QStringLiteral("Silte argiloso, rija(o), vermelha(o), residual."),
        QStringLiteral("Aterro arenoso com entulho, marrom."),
        QStringLiteral("Pedregulho fino com matacões, cinza."),
    };
    Projeto p;
    p.empresa.nome = QStringLiteral("Geotécnica Planalto Ltda.");
    p.empresa.chave_pix = QStringLiteral("12.345.678/0001-95");
    p.contrato.cliente = QStringLiteral("Prefeitura de São Sebastião");
    p.contrato.obra = QStringLiteral("Ponte sobre o Ribeirão Água Limpa");
    for (int f = 0; f < n_furos; ++f) {
        Furo furo;
        furo.numero = QString::number(f + 1);
        furo.cota_boca = 1000.0 + f * 0.37;
        furo.revestimento = 3.5;
        furo.na_inicial = 4.2 + (f % 5) * 0.3;
        furo.coordenadas = QStringLiteral("E 190.123 / N 8.250.456");
        furo.observacao = QStringLiteral("Sondagem executada conforme norma.");
        for (int a = 0; a < n_amostras; ++a) {
            AmostraCampo am;
            am.n_amostra = QString::number(a + 1).rightJustified(2, '0');
            am.profundidade = a + 1.0;
            am.perfuracao = a < 2 ? "TC" : "CA";
            // The borehole index shifts the pattern so that neighbours differ. The first count
            // stays within 1 to 20: in borehole 0, sample 7 gives 1 + 21 % 20 = 2.
            am.g1 = 1 + (a * 3 + f) % 20;
            am.g2 = 2 + (a * 5 + f) % 25;
            am.g3 = 2 + (a * 7 + f) % 28;
            // Every ninth sample also gets a partial drive; with 20 samples these are indices 8
            // and 17.
            if (a % 9 == 8) {
                am.frac_golpes = 30;
                am.frac_cm = 12;
            }
            am.ph = a == 0;
            furo.amostras.push_back(am);
        }
        for (int c = 0; c < n_camadas; ++c) {
            Camada cam;
            // Spreads the layer tops evenly over the sampled depth: 20 samples and 5 layers give
            // 0, 4, 8, 12 and 16 m. The cast keeps fractions, as 15 layers need steps of 1.33 m.
            cam.profundidade_topo = c * double(n_amostras) / n_camadas;
            cam.classificacao = solos[c % solos.size()];
            furo.camadas.push_back(cam);
        }
        p.furos.push_back(std::move(furo));
    }
    for (int i = 0; i < 6; ++i) {
        ItemMedicao it;
        it.descricao = QStringLiteral("Sondagem SPT — item %1").arg(i + 1);
        it.medido = 40.0 + i;
        it.valor_unitario = 85.0;
        p.medicao.itens.push_back(it);
    }
    // Runs after the boreholes are complete, because it takes one line from each.
    for (const auto& f : p.furos) {
        DetalheMedicao d;
        d.sondagem = f.nome();
        d.executado = 40.0;
        d.medido = 40.0;
        p.medicao.detalhes.push_back(d);
    }
    return p;
}

// Each call deletes what an earlier one left under the same name, so callers should keep the
// returned path instead of asking again.
std::filesystem::path pasta(const std::string& nome) {
    const std::filesystem::path d = std::filesystem::temp_directory_path() / ("taludex-bench-" + nome);
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
}

namespace {
// A local static exists from its first use, whatever the order in which other files' globals are
// initialised.
std::vector<std::function<void()>>& ao_fim() {
    static std::vector<std::function<void()>> f;
    return f;
}
}  // namespace

void ao_terminar(std::function<void()> f) {
    ao_fim().push_back(std::move(f));
}

// Runs the functions in the order they were queued, then empties the list so a second call does
// nothing. A queued function must not queue another, since growing the vector would invalidate
// this loop.
void terminar() {
    for (auto& f : ao_fim()) f();
    ao_fim().clear();
}

}  // namespace taludex::bench
