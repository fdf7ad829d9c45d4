#pragma once
// The geotechnical cross-section as numbers: where each borehole of a
// section stands along it, the ground line through the collars, and the
// units joined between adjacent columns (the rest pinching out), as polygons
// in metres along the section and metres of elevation. What the document and
// the window's preview draw; no drawing here.
#include <QPointF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <vector>

#include "core/taludex_config.h"
#include "core/taludex_mista.h"
#include "core/taludex_numeros.h"
#include "core/taludex_models.h"

namespace taludex::secao {

// Columns with no elevations or coordinates are this far apart when the
// section spaces them evenly, in metres.
inline constexpr double ESPACO_UNIFORME = 10.0;

// One unit of a column: consecutive layers that share a unit key are one.
struct Trecho {
    double topo = 0.0;  // depth, m
    double base = 0.0;
    QString chave;  // the unit key: the layer's unit, else its family
    QString nome;   // the unit as printed: the typed unit, else the family's label
    QString familia;
    config::PadraoGeologico padrao;
    std::vector<int> camadas;  // the layers (indexes from the top down) it gathers
};

struct Coluna {
    const models::Furo* furo = nullptr;
    QString nome;
    double estacao = 0.0;       // m along the section
    double afastamento = 0.0;   // m off a straight section (right of it > 0)
    double cota = 0.0;          // collar elevation (0 on a depth axis)
    double profundidade = 0.0;  // final depth, m
    std::vector<Trecho> trechos;
    double cota_fim() const { return cota - profundidade; }
    // The mixed borehole linked to this one, whose rotary runs continue the
    // column below its SPT part (to `profundidade`, as one last unit of
    // rock); nullptr when none with runs is.
    const mista::FuroMisto* misto = nullptr;
    double fim_spt = 0.0;  // where the SPT part ends, m (`profundidade` without runs)
};

// Where one unit lies between two columns: a closed polygon of (station m,
// elevation m) whose edges at the columns are vertical.
struct Poligono {
    QString chave, nome, familia;
    config::PadraoGeologico padrao;
    std::vector<QPointF> pontos;
    bool nao_atingido = false;  // continues below the end of the shorter column
    int coluna = -1;            // the left column of the pair it lies between
    // The trecho it continues, of the left column of the pair or (when
    // `da_direita`) of the right one: what an override of it names.
    int trecho = -1;
    bool da_direita = false;
};

// Which trecho of the left column joins which of the right (-1: none).
struct Juncao {
    int esquerda = -1, direita = -1;
    bool operator==(const Juncao&) const = default;
};

struct Perfil {
    std::vector<Coluna> colunas;   // in their order along the section
    std::vector<QPointF> terreno;  // the ground line through the collars
    // For each pair of adjacent columns, the trechos joined, top down.
    std::vector<std::vector<Juncao>> juncoes;
    // The units between the columns; at a column they are its trechos.
    std::vector<Poligono> poligonos;
    bool uniforme = false;  // evenly spaced columns on a depth axis
    bool reta = false;      // boreholes projected on a straight line
    double cota_max = 0.0, cota_min = 0.0;
    double comprimento() const { return colunas.empty() ? 0.0 : colunas.back().estacao; }
};

// The units of a borehole, top down (layers read by intervalos::camadas).
std::vector<Trecho> trechos(const models::Furo& f);

// The unit keys joined between two sequences, top down: the longest common
// sequence of keys in layer order, earliest match first when several are as
// long; `forcadas` join first (a pair that would cross an earlier one is
// ignored), a trecho in `excluidas_*` joins nothing.
std::vector<Juncao> correlacionar(const QStringList& esquerda, const QStringList& direita,
                                  const std::vector<Juncao>& forcadas = {},
                                  const std::vector<int>& excluidas_esquerda = {},
                                  const std::vector<int>& excluidas_direita = {});

// Why a section cannot be drawn as asked.
struct Recusa {
    QString mensagem;
    QStringList furos;  // the boreholes that lack what it needs
};

struct Resultado {
    std::optional<Perfil> perfil;
    std::optional<Recusa> recusa;
};

// The section of the named boreholes of the project: refused when one is
// unknown, when fewer than two are named, or (unless evenly spaced) when one
// lacks coordinates or elevation (a collar at 0,00 m counts as none). A
// column takes the runs of the first mixed borehole of `mistos` linked to its
// borehole that has any. A borehole whose coordinates are typed as latitude
// and longitude stands where they fall on UTM zone `fuso` (the work's,
// Contrato::fuso_utm), or on the zone of the first such borehole when that
// names none.
Resultado montar(const models::Projeto& projeto, const models::Secao& s,
                 const std::vector<mista::FuroMisto>& mistos = {});
Resultado montar(const std::vector<const models::Furo*>& furos, const models::Secao& s,
                 const std::vector<mista::FuroMisto>& mistos = {}, const QString& fuso = {});

// The easting and northing of each borehole on one grid, as montar places
// them: its own E and N, or its latitude and longitude projected as said
// there; nothing for one that gives neither.
std::vector<std::optional<numeros::CoordenadasEN>> posicoes(const std::vector<const models::Furo*>& furos,
                                                            const QString& fuso = {});

// The overrides once trecho `esquerda` of column `a` is joined to trecho
// `direita` of the column `b` next to it (-1 on one side: the other side's
// trecho pinches out between them). Whatever the overrides said before of
// either trecho between these two columns goes; the rest stays. A trecho
// that does not exist or is of rotary runs only (no layer of the log to name
// it by) leaves the overrides as they were.
std::vector<models::LigacaoSecao> ajustar(const std::vector<models::LigacaoSecao>& ligacoes, const Coluna& a,
                                          const Coluna& b, int esquerda, int direita);
// The overrides with nothing said any more, between `a` and `b`, of trecho `t`
// of `a` (of `b` when `de_b`): the automatic correlation decides it again.
std::vector<models::LigacaoSecao> desajustar(const std::vector<models::LigacaoSecao>& ligacoes,
                                             const Coluna& a, const Coluna& b, int t, bool de_b);

// The boreholes of the list that are not in the project.
QStringList desconhecidos(const models::Projeto& projeto, const QStringList& nomes);

}  // namespace taludex::secao
