#pragma once
// Pile capacity from the SPT, metre by metre, by the two Brazilian
// semi-empirical methods: Aoki–Velloso (1975) with the factors of Cintra &
// Aoki (2010), and Décourt–Quaresma (1978) with the shaft expression and N
// limits of Décourt (1982) and the α, β of Décourt (1996). Records in,
// numbers out (kN, kPa, m); the coefficient table is data with its sources.
//
// Conventions: N is the test's N-SPT (2nd + 3rd segments, a refusal counts as
// 50, capped at 50; a test with no blows under the rods' or hammer's weight
// counts as 0; a row with no test adds nothing). The test at depth d stands
// for the metre from d to d + 1. A pile with its tip at L (the depth of a
// test) has its shaft from the first test down to L, each shaft metre in the
// soil of the layer at its middle; the tip in the soil of the metre its own
// test stands for. Tips run from the third test to the last. N is used as
// measured, without energy correction.
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "core/taludex_models.h"

namespace taludex::estacas {

enum class Tipo { Franki, Metalica, PreMoldada, Escavada, EscavadaBentonita, HeliceContinua, Raiz };

struct InfoTipo {
    Tipo tipo;
    const char* codigo;  // as the command line takes it: "franki", "helice-continua"
    const char* nome;    // as documents print it: "Hélice contínua"
};
const std::vector<InfoTipo>& tipos();
std::optional<Tipo> tipo_por_codigo(const QString& codigo);
const InfoTipo& info(Tipo t);

// The soil rows of the methods, as read from a layer.
enum class Solo {
    Areia,
    AreiaSiltosa,
    AreiaSiltoargilosa,
    AreiaArgilosa,
    AreiaArgilossiltosa,
    Silte,
    SilteArenoso,
    SilteArenoargiloso,
    SilteArgiloso,
    SilteArgiloarenoso,
    Argila,
    ArgilaArenosa,
    ArgilaArenossiltosa,
    ArgilaSiltosa,
    ArgilaSiltoarenosa,
};
QString nome(Solo s);  // "areia siltoargilosa"

// The soil of a layer for the methods, or why it has none: fill, organic
// soil, rock, or no soil named (then `motivo` says which). The principal soil
// is the classification's (its first soil noun); the adjectives of its clause
// pick the row ("Argila siltosa" -> argila siltosa, "Areia silto-argilosa"
// and "areia siltoargilosa" -> areia siltoargilosa). A gravel takes the sand's
// rows.
struct SoloCamada {
    std::optional<Solo> solo;
    QString motivo;  // "aterro", "solo orgânico", "rocha", "sem camada", "sem solo"
};
SoloCamada solo_da_camada(const models::Camada* camada);

// --- coefficients ----------------------------------------------------------
// One value of the methods: its key (also the key of an override), what the
// document prints of it, its value, its source, and whether its source gives
// it as indicative only.
struct Coeficiente {
    QString chave;  // "av.K.areia siltosa", "dq.beta.raiz.areias"
    QString descricao;
    double valor;
    QString fonte;
    bool indicativo = false;
};
// The whole table, in the document's order.
const std::vector<Coeficiente>& coeficientes();

// A value an engineer set for a work in place of the table's.
struct Ajuste {
    QString chave;
    double valor = 0.0;
    bool operator==(const Ajuste&) const = default;
};

// --- geometry ----------------------------------------------------------------
struct Secao {
    double area = 0.0;       // m²
    double perimetro = 0.0;  // m
    double diametro = 0.0;   // m; 4·area/perimetro for a section given by both
};
// A circular pile of diameter `d` m; nothing for d ≤ 0 or not finite.
std::optional<Secao> circular(double d);
// A section given by its area and perimeter; nothing when either is ≤ 0.
std::optional<Secao> por_area(double area, double perimetro);

// --- results -----------------------------------------------------------------
struct Resultado {
    double rp = 0.0, rl = 0.0, padm = 0.0;  // kN
};

struct Ponta {
    double profundidade = 0.0;                  // m, the tip depth L
    int n = 0;                                  // N at L
    QString solo;                               // the tip's soil row, or why there is no tip
    std::optional<Resultado> aoki_velloso;      // nothing where no tip is possible
    std::optional<Resultado> decourt_quaresma;  // nothing where no tip is possible
};

struct Calculo {
    std::vector<Ponta> pontas;
    // Keys of the coefficients used, each once, in the table's order, and the
    // overrides among them.
    QStringList usados;
    QStringList ajustados;
};

// Every tip depth of the borehole down to `comprimento_maximo` (all when
// nothing), for one pile type and section, with the work's overrides.
Calculo calcular(const models::Furo& furo, Tipo tipo, const Secao& secao,
                 const std::vector<Ajuste>& ajustes = {},
                 std::optional<double> comprimento_maximo = std::nullopt);

// The N of a row for the methods; nothing for a row with no test.
std::optional<int> n_do_ensaio(const models::AmostraCampo& a);

}  // namespace taludex::estacas
