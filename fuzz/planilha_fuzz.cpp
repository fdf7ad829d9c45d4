// A block pasted into the field sheet from the clipboard: any text lands cell
// by cell (unreadable cells listed, never a crash) within the sheet's limits,
// the borehole's figures can be worked out from what landed, and whole rows
// copied from the sheet paste back unchanged.
#include "fuzz_apoio.h"

#include <algorithm>

#include "geotech/taludex_calc.h"
#include "core/taludex_planilha_bloco.h"
#include "ui/taludex_page_planilha.h"

namespace {

using namespace taludex;
using models::AmostraCampo;

QList<QStringList> linhas_mostradas(const std::vector<AmostraCampo>& amostras, int r0, int r1) {
    QList<QStringList> linhas;
    for (int r = r0; r <= r1; ++r) {
        QStringList l;
        for (int c = 0; c < planilha::N_COLUNAS_PLANILHA; ++c) l << ui::texto_celula(amostras[size_t(r)], c);
        linhas << l;
    }
    return linhas;
}

// A value that rounds to zero shows its sign ("-0,00"), as every number of the
// program does; that text pasted back reads as zero, which shows none.
std::string sem_sinal_de_zero(std::string s) {
    if (s.size() > 1 && s[0] == '-' && s.find_first_not_of("0,.", 1) == std::string::npos) s.erase(0, 1);
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first two bytes choose where the block lands; the rest is the text.
    if (size < 2) return 0;
    const int linha = data[0] % 8;
    const int coluna = data[1] % (planilha::N_COLUNAS_PLANILHA + 1);
    const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));

    std::vector<AmostraCampo> amostras;
    for (int i = 0; i < 3; ++i) amostras.push_back(planilha::nova_amostra(amostras));
    const auto bloco = planilha::ler_bloco(texto);
    const auto antes = amostras.size();
    const auto res = planilha::colar_bloco(amostras, linha, coluna, bloco);

    FUZZ_CHECK(amostras.size() <= std::max<std::size_t>(antes, planilha::MAX_AMOSTRAS_COLAGEM));
    FUZZ_CHECK(amostras.size() == antes + std::size_t(res.linhas_novas));
    for (const auto& [r, c] : res.invalidas) {
        FUZZ_CHECK(r >= linha && r < int(amostras.size()));
        FUZZ_CHECK(c >= coluna && c < planilha::N_COLUNAS_PLANILHA);
    }

    models::Furo furo;
    furo.amostras = amostras;
    (void)calc::series_grafico(furo);
    (void)calc::profundidade_final(furo);
    (void)calc::detectar_impenetravel(furo);
    (void)calc::resumo_furo(furo);
    (void)calc::indice_conformidade(furo);

    // Copy the rows the block touched and paste them over a copy of the sheet.
    if (coluna >= planilha::N_COLUNAS_PLANILHA || bloco.isEmpty() || linha >= int(amostras.size())) return 0;
    const int r1 = std::min(int(amostras.size()) - 1, linha + int(bloco.size()) - 1);
    const auto copiadas = linhas_mostradas(amostras, linha, r1);
    auto outra = amostras;
    const auto de_novo =
        planilha::colar_bloco(outra, linha, 0, planilha::ler_bloco(planilha::texto_bloco(copiadas)));
    for (const auto& [r, c] : de_novo.invalidas)
        std::fprintf(stderr, "copied cell (%d, %d) \"%s\" does not paste back\n", r, c,
                     qPrintable(copiadas[r - linha][c]));
    FUZZ_CHECK(de_novo.invalidas.empty());
    FUZZ_CHECK(de_novo.linhas_novas == 0);
    const auto coladas = linhas_mostradas(outra, linha, r1);
    for (qsizetype r = 0; r < coladas.size(); ++r)
        for (qsizetype c = 0; c < coladas[r].size(); ++c)
            fuzz::iguais(sem_sinal_de_zero(copiadas[r][c].toStdString()),
                         sem_sinal_de_zero(coladas[r][c].toStdString()), "copied cell pasted back");
    return 0;
}
