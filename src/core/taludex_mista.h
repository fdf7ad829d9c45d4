#pragma once
// Mixed boreholes (SPT then rotary coring): their records and their file,
// furos_mistos.json, kept in the data folder apart from any project.
#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/taludex_models.h"

namespace taludex::mista {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

// --- option lists (a run stores the chosen entry's whole text) ------------
inline const QStringList GRAUS_ALT = {QStringLiteral("A1 — Rocha sã"), QStringLiteral("A2 — Pouco alterada"),
                                      QStringLiteral("A3 — Med. alterada"),
                                      QStringLiteral("A4 — Muito alterada"),
                                      QStringLiteral("A5 — Solo residual")};
inline const QStringList BARRILETES = {QStringLiteral("Simples"), QStringLiteral("Duplo rígido"),
                                       QStringLiteral("Duplo livre"),
                                       QStringLiteral("Tubo interno removível")};
inline const QStringList DIAMETROS = {QStringLiteral("HX (61,1mm)"), QStringLiteral("NX (54,7mm)"),
                                      QStringLiteral("HQ (63,5mm)"), QStringLiteral("NQ (47,6mm)"),
                                      QStringLiteral("BQ (36,5mm)"), QStringLiteral("AQ (27,0mm)"),
                                      QStringLiteral("PQ (83,0mm)")};
inline const QStringList GRAUS_COERENCIA = {
    QStringLiteral("C1 — Rocha consistente"), QStringLiteral("C2 — Med. consistente"),
    QStringLiteral("C3 — Pouco consistente"), QStringLiteral("C4 — Friável"),
    QStringLiteral("C5 — Sem consistência")};
inline const QStringList GRAUS_FRATURAMENTO = {
    QStringLiteral("F1 — Ocasionalm. fraturada"), QStringLiteral("F2 — Pouco fraturada"),
    QStringLiteral("F3 — Med. fraturada"), QStringLiteral("F4 — Muito fraturada"),
    QStringLiteral("F5 — Extremam. fraturada")};
inline const QStringList CLASSES_PERMEAB = {QStringLiteral("—"),          QStringLiteral("H1 — Muito baixa"),
                                            QStringLiteral("H2 — Baixa"), QStringLiteral("H3 — Média"),
                                            QStringLiteral("H4 — Alta"),  QStringLiteral("H5 — Muito alta")};

// The grades of a run's lists, in list order. A run keeps the chosen entry's
// whole text in the file; these name it for code that computes with it.
enum class GrauAlteracao { A1, A2, A3, A4, A5 };
enum class GrauCoerencia { C1, C2, C3, C4, C5 };
enum class GrauFraturamento { F1, F2, F3, F4, F5 };
enum class ClassePermeabilidade { H1, H2, H3, H4, H5 };

// The grade a stored text names by its two-character code ("A3 — Med.
// alterada", or "A3" alone); nothing for another text (or "—", no class).
std::optional<GrauAlteracao> grau_alteracao(const QString& guardado);
std::optional<GrauCoerencia> grau_coerencia(const QString& guardado);
std::optional<GrauFraturamento> grau_fraturamento(const QString& guardado);
std::optional<ClassePermeabilidade> classe_permeabilidade(const QString& guardado);
// The entry of its list a grade is stored as.
const QString& texto(GrauAlteracao g);
const QString& texto(GrauCoerencia g);
const QString& texto(GrauFraturamento g);
const QString& texto(ClassePermeabilidade g);

// The code a report shows for a stored grade: its first `n` characters (3 for
// the alteration grade, the code and its blank, as "A3 "; 2 for the others).
QString codigo(const QString& grau, int n = 2);

// RQD class colour: below 25, below 50, below 75, then `alto`.
QString cor_rqd(int rqd, const QString& alto = QStringLiteral("#0B4EA2"));

// A measured percentage as the page and the log print it, "62%"; "—" for
// one not measured.
QString pct_ou_traco(const std::optional<int>& valor);

// Recovery in per cent of `recuperado` over `perfurado`, rounded to the
// nearest whole number with a half going to the even neighbour (62.5 gives
// 62, 7.5 gives 8); 0 when nothing was drilled.
int pr_pct(double perfurado, double recuperado);

// One rotary run; lengths and depths in metres.
struct ManobraRotativa {
    double prof_ini = 0.0;
    double prof_fim = 0.0;
    QString diametro = QStringLiteral("HQ (63,5mm)");
    QString barrilete = QStringLiteral("Duplo livre");
    double trecho_perf = 1.5;
    // Measured values; nothing when not measured (null in the file), which no
    // report shows or averages as 0. A 0 is a measured 0.
    std::optional<double> testem_recup = 1.5;
    std::optional<int> rqd;
    QString grau_alt = QStringLiteral("A3 — Med. alterada");
    QString litologia;
    QString coerencia = QStringLiteral("C3 — Pouco consistente");
    QString fraturamento = QStringLiteral("F3 — Med. fraturada");
    QString perda_dagua;
    QString permeab_classe = QStringLiteral("—");
    QString permeab_k;
    QString descontinuidades;

    // The run's recovery; nothing when the recovered length was not measured
    // or nothing was drilled (no ratio to take).
    std::optional<int> pr_pct() const;
    std::optional<GrauAlteracao> alteracao() const { return grau_alteracao(grau_alt); }
    std::optional<GrauCoerencia> grau_coerencia() const { return mista::grau_coerencia(coerencia); }
    std::optional<GrauFraturamento> grau_fraturamento() const {
        return mista::grau_fraturamento(fraturamento);
    }
    std::optional<ClassePermeabilidade> permeabilidade() const {
        return classe_permeabilidade(permeab_classe);
    }
    bool operator==(const ManobraRotativa&) const = default;
};

// What the runs of a borehole add up to, over the runs that measured each
// value: the recovery weighs each run by its drilled length (the recovered
// total over the drilled total of those runs), the RQD is the plain mean (a
// half to the even neighbour); nothing when no run measured it.
struct SinteseRotativa {
    int manobras = 0;
    double perfurado = 0;              // every run
    int com_recuperacao = 0;           // runs with a recovery
    std::optional<double> recuperado;  // over those runs
    std::optional<int> recuperacao;    // per cent, over those runs
    int com_rqd = 0;                   // runs with an RQD
    std::optional<int> rqd_medio;
};
SinteseRotativa sintese(const std::vector<ManobraRotativa>& manobras);

// One mixed borehole, linked to an SPT borehole of the open project by name.
struct FuroMisto {
    QString nome;
    double prof_inicio_rot = 0.0;
    std::vector<ManobraRotativa> manobras;
    QString data_ini;
    QString data_fim;
    QString operador;
    QString equipamento;
    QString observacoes;
    QString furo_spt_nome;
    QString local;
    QString coord_n;
    QString coord_e;
    QString cota_boca;
    QString dir_incl = QStringLiteral("Vertical");
    QString diametro_furo;
    QString revestimento;
    QString num_caixas;
    QString prof_camada_rochosa;
    QString sondador;
    QString auxiliares;
    QString classificado_por;
    QString aprovado_por;
    QString imagem_caixa;
    QString imagem_original;
    std::vector<models::Anotacao> anotacoes_caixa;

    // The numbers the texts above give (metres; coordinates as
    // numeros::ler_coordenadas reads each value); nothing when a text gives
    // none. The texts stay as typed and are what the file keeps.
    std::optional<double> cota_boca_m() const;
    std::optional<double> revestimento_m() const;
    std::optional<double> prof_camada_rochosa_m() const;
    std::optional<double> coord_e_m() const;
    std::optional<double> coord_n_m() const;

    bool operator==(const FuroMisto&) const = default;
};

// A new run of `fm`: a default run that starts where the deepest run so far
// ends (the rotary start for the first) and ends one default drilled length
// below, so that its end less its start is its drilled length.
ManobraRotativa nova_manobra(const FuroMisto& fm);

// The linked SPT borehole: the first of the project whose name is
// `furo_spt_nome`; nullptr when the link is empty or names none of them.
const models::Furo* furo_spt(const FuroMisto& fm, const std::vector<models::Furo>& furos);
// For the user when the link names a borehole that `spt` (its lookup) did not
// find: "Furo SPT vinculado SP-009 não encontrado no projeto"; else empty.
QString aviso_vinculo(const FuroMisto& fm, const models::Furo* spt);

// File name of a borehole's flattened core-box picture, "caixa_<name>.png"
// ("furo" for an empty name), safe on every file system.
QString nome_caixa_png(const FuroMisto& fm);
// The same name ending in ".jpg": the annotated core box is written as JPEG.
QString nome_caixa_jpg(const FuroMisto& fm);

// --- the file -----------------------------------------------------------
// furos_mistos.json in the data folder.
fs::path MISTA_FILE();

json to_dict(const ManobraRotativa& m);
json to_dict(const FuroMisto& f);
json mistos_to_json(const std::vector<FuroMisto>& furos);

// What a reading found. A file that exists but is not a JSON array cannot be
// read at all; inside an array, an entry that is not an object is skipped
// (and so is a run or an annotation that is not one) while the others load.
struct LeituraMistos {
    std::vector<FuroMisto> furos;
    bool existe = false;  // the file was there
    bool legivel = true;  // false: unreadable, not JSON or not an array
    int ignorados = 0;    // entries, runs and annotations left out
    // For the user when the file could not be read whole, else empty.
    QString aviso() const;
};
LeituraMistos ler_mistos(const fs::path& arquivo);
// Same, for a document: a file that is there but cannot be read at all is
// copied aside and io::ErroLeitura thrown naming it.
LeituraMistos ler_mistos_ou_falhar(const fs::path& arquivo);
// Same, from the file's text.
LeituraMistos mistos_de_texto(const std::string& texto);
// Same, from the list already parsed (the works registry keeps one per work).
LeituraMistos mistos_de_json(const json& lista);

// The list stored in the file (MISTA_FILE by default); empty when the file is
// missing or unreadable. Values of the wrong type are converted, unknown keys
// ignored, missing keys defaulted.
std::vector<FuroMisto> _load_mistos(const std::optional<fs::path>& arquivo = std::nullopt);

// Writes the whole list, replacing the file atomically. A file there that
// could not be read whole is first copied aside, so nothing the user had is
// lost. Throws io::ErroGravacao with the reason when the file cannot be
// written.
void _save_mistos(const std::vector<FuroMisto>& furos, const std::optional<fs::path>& arquivo = std::nullopt);

}  // namespace taludex::mista
