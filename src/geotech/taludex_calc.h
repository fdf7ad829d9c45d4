#pragma once
// The SPT arithmetic of a borehole: blow sums, N-SPT, designations, geological
// family, graph series, final depth, impenetrable test, layer in force and the
// conformity index. Pure functions of the records; no state, no I/O.
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/taludex_config.h"
#include "core/taludex_models.h"

namespace taludex::calc {

using models::AmostraCampo;
using models::Camada;
using models::Furo;

// --- blows ---------------------------------------------------------------
// Absent when both segments are absent; a typed 0 is a value.
std::optional<int> soma_12(const AmostraCampo& a);
std::optional<int> soma_23(const AmostraCampo& a);
// N-SPT: IMPENETRAVEL_GOLPES for a refusal; else soma_23, else the blows of a
// partial drive, else absent.
std::optional<int> n_spt(const AmostraCampo& a);

// --- partial penetrations --------------------------------------------------
// A segment's penetration in cm: its typed value, the standard 15 when absent.
int penetracao_cm(const AmostraCampo& a, int segmento);  // segmento 0..2
// A refusal: a driven segment (blows above 0) that went less than 15 cm, or a
// partial drive of blows over less than 30 cm. Such a test is impenetrable
// and counts as N = IMPENETRAVEL_GOLPES wherever N is used.
bool recusa(const AmostraCampo& a);
// Metres the sampler went down in this test: the recorded segments'
// penetrations (0.45 for a complete test, less for a refusal), a partial
// drive's centimetres, or 0.45 when the row records none.
double penetracao_m(const AmostraCampo& a);
// Cell texts: blows, or blows/cm when the penetration is not the full 15 cm
// ("30/8"); empty when the segment has no blows.
QString texto_segmento(const AmostraCampo& a, int segmento);
// A 30 cm sum (1st+2nd with `primeiro` 0, 2nd+3rd with 1): the sum, or the
// sum over its centimetres when they are not 30 ("55/23"); a partial drive's
// blows/cm when the sum is absent; empty when there is neither.
QString texto_soma(const AmostraCampo& a, int primeiro);
// The N-SPT cell: for a refusal the blows over the centimetres actually
// driven (in the last 30 cm when they were reached, "55/23"; else the
// partial drive's or the 1st segment's, "30/10"); else N or empty.
QString texto_n_spt(const AmostraCampo& a);

// --- designation ---------------------------------------------------------
// Whether a layer description reads on the consistency (clay) scale: the
// principal soil decides (a clay does, a sand does not, a silt follows its
// secondary soil); a text whose soils do not decide keeps the older rule of
// the clay words and "arenos" just before them.
bool is_argiloso(const QString& texto);
// The same for a layer: its description, or its fractions when the
// description is empty; a forced family of clay, sand, gravel or rock decides.
// No layer reads as not clayey.
bool is_argiloso(const Camada* camada);

struct Designacao {
    QString label;  // empty when N is absent or out of every range
    int nivel = 0;  // 0..6 (six steps for clays, five for sands)
    bool operator==(const Designacao&) const = default;
};
Designacao designacao(std::optional<int> n, bool argiloso);
int nivel_designacao(std::optional<int> n, bool argiloso);

// --- geology -------------------------------------------------------------
// Family key of a description: the principal soil's; a non-empty forced
// family wins as it is. A text that names no soil noun falls back to the
// family words of config (the genesis words "residual", "saprolito",
// "alterada" make no rock).
QString familia_geologica(const QString& texto, const QString& familia_forcada = {});
// A layer's family: its forced family, else that of its description, else
// that of its fractions when the description is empty.
QString familia_camada(const Camada& camada);
// The pattern of a family; an unknown key gives the "generico" one.
const config::PadraoGeologico& padrao_geologico(const QString& familia);

// --- graph and depths ----------------------------------------------------
// A refusal on the graph: its point stands at the right end (50) and carries
// the N-SPT cell's text.
struct RotuloRecusa {
    double profundidade;  // m, as the curve's point
    QString texto;
};
struct SeriesGrafico {
    std::vector<std::pair<double, int>> c12;  // (depth m, blows capped at 50)
    std::vector<std::pair<double, int>> c23;
    std::vector<RotuloRecusa> recusas;
};
SeriesGrafico series_grafico(const Furo& furo);

// The given sounding limit when set; otherwise the deepest sample's depth
// plus the penetration its test records.
double profundidade_final(const Furo& furo);
// Where the deepest sample's test ended (depth + penetracao_m); 0 without
// samples.
double fim_das_amostras(const Furo& furo);
// Samples whose test ends below a given sounding limit (0 without a limit).
int amostras_abaixo_do_limite(const Furo& furo);
// For the user when samples lie below the given limit, else empty.
QString aviso_abaixo_do_limite(const Furo& furo);
// The depth a log draws to: the final depth, or the end of the samples when
// they go deeper, so no sample is ever left out of the drawing.
double profundidade_desenhada(const Furo& furo);
bool detectar_impenetravel(const Furo& furo);

struct ResumoFuro {
    QString nome;
    double profundidade_final = 0.0;
    int n_amostras = 0;
    int n_camadas = 0;
    bool impenetravel = false;
    std::optional<double> na;  // nothing when the water level is marked absent
};
ResumoFuro resumo_furo(const Furo& furo);

// Layers from the top down; equal tops keep their list order.
std::vector<const Camada*> camadas_ordenadas(const std::vector<Camada>& camadas);
inline std::vector<const Camada*> camadas_ordenadas(const Furo& furo) {
    return camadas_ordenadas(furo.camadas);
}
// The same order applied to the records themselves.
void ordenar_camadas(std::vector<Camada>& camadas);

// The layer in force at a depth: a pointer into furo.camadas, or nullptr when
// the borehole has no layer or the depth lies above the first top.
const Camada* camada_em(const Furo& furo, double profundidade);

// --- conformity ----------------------------------------------------------
struct CriterioConf {
    QString label;
    std::function<bool(const Furo&)> teste;
};
extern const std::vector<CriterioConf> CRITERIOS_CONF;

struct Medalha {
    int minimo;
    QString texto;
    QString cor;
};
// Tried in order; the first whose minimum the score reaches wins.
extern const std::vector<Medalha> MEDALHAS;

struct Criterio {
    QString label;
    bool ok = false;
};
struct Conformidade {
    int score = 0;  // 0..100
    QString medalha;
    QString cor;
    std::vector<Criterio> criterios;  // in the order of CRITERIOS_CONF
};
Conformidade indice_conformidade(const Furo& furo);

}  // namespace taludex::calc
