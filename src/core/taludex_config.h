#pragma once
// The one place where the program's constants live: product texts, folders,
// palette, the normative tables, the geological families and the Brazilian
// number formats.
#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace taludex::config {

namespace fs = std::filesystem;

// --- product -------------------------------------------------------------
inline const QString APP_NAME = QStringLiteral("Taludex");
inline const QString APP_FULL_NAME = QStringLiteral("Taludex — Engenharia de Sondagem");
inline const QString APP_VERSION = QStringLiteral("v1.0.1");
inline const QString APP_TAGLINE = QStringLiteral("SONDAR. CLASSIFICAR. ENTREGAR.");
inline const QString APP_SUBTITLE =
    QStringLiteral("Boletins, perfis e laudos de sondagem geotécnica e geológica");

// --- palette -------------------------------------------------------------
inline const QString COLOR_BG = "#EEF9F8";
inline const QString COLOR_BG_ALT = "#DFF4F3";
inline const QString COLOR_CARD = "#FFFFFF";
inline const QString COLOR_BORDER = "#CDE8EA";
inline const QString COLOR_BORDER_SOFT = "#E3F1F0";
inline const QString COLOR_PRIMARY = "#0AAE9C";
inline const QString COLOR_PRIMARY_GLOW = "#13C9B8";
inline const QString COLOR_TEXT = "#102033";
inline const QString COLOR_MUTED = "#5E7080";
inline const QString COLOR_WARNING = "#F4B63F";
inline const QString COLOR_DANGER = "#D64045";
inline const QString COLOR_OK = "#0AAE9C";
inline const QString BRAND_DEEP_BLUE = "#0B4EA2";
inline const QString BRAND_OCEAN_BLUE = "#0079B8";
inline const QString BRAND_AQUA_TEAL = "#00BFA5";
inline const QString BRAND_SEA_MIST = "#2ADCC7";
inline const QString BRAND_SLATE = "#64748B";
inline const QString SPT_CURVE_12 = BRAND_OCEAN_BLUE;
inline const QString SPT_CURVE_23 = BRAND_DEEP_BLUE;
// A control that cannot be used now: grey text and border on a pale grey,
// whatever its style when it can be used.
inline const QString COLOR_DISABLED_BG = "#EEF1F3";
inline const QString COLOR_DISABLED_TEXT = "#A3AFBA";
inline const QString COLOR_DISABLED_BORDER = "#DCE2E6";

// --- norms and tables ----------------------------------------------------
inline const QStringList NORMAS = {"NBR 6484", "NBR 6502", "NBR 9603", "NBR 13441"};
inline const QString NORMA_RODAPE = "NBR 6484:2020";

// Drilling methods, code -> name, in the order the borehole log prints them.
inline const std::vector<std::pair<QString, QString>> PERFURACAO = {
    {"TC", QStringLiteral("Trado Concha")},       {"TH", QStringLiteral("Trado Helicoidal")},
    {"TO", QStringLiteral("Trado Oco")},          {"CA", QStringLiteral("Circulação de Água")},
    {"CL", QStringLiteral("Circulação de Lama")}, {"RT", QStringLiteral("Rotativa")},
    {"RS", QStringLiteral("Revestimento + SPT")},
};

inline const QStringList SISTEMAS_SONDAGEM = {
    QStringLiteral("Percussão (SPT)"), QStringLiteral("Percussão c/ Torque (SPT-T)"),
    QStringLiteral("Rotativa"), QStringLiteral("Mista"), QStringLiteral("Trado")};

struct FaixaDesignacao {
    int n_de;
    int n_ate;  // inclusive
    QString label;
    int nivel;  // 1..5 for sands, 1..6 for clays
};

inline const std::vector<FaixaDesignacao> COMPACIDADE = {
    {0, 4, QStringLiteral("Fofa(o)"), 1},
    {5, 8, QStringLiteral("Pouco compacta(o)"), 2},
    {9, 18, QStringLiteral("Medianamente compacta(o)"), 3},
    {19, 40, QStringLiteral("Compacta(o)"), 4},
    {41, 9999, QStringLiteral("Muito compacta(o)"), 5},
};

// Clays and clayey silts on the six steps of the 2020 edition the log claims.
inline const std::vector<FaixaDesignacao> CONSISTENCIA = {
    {0, 2, QStringLiteral("Muito mole"), 1},      {3, 5, QStringLiteral("Mole"), 2},
    {6, 10, QStringLiteral("Média(o)"), 3},       {11, 19, QStringLiteral("Rija(o)"), 4},
    {20, 30, QStringLiteral("Muito rija(o)"), 5}, {31, 9999, QStringLiteral("Dura(o)"), 6},
};

inline const QStringList LEGENDA_COMP = {QStringLiteral("Fofa(o)"), QStringLiteral("Pouco compacta(o)"),
                                         QStringLiteral("Medianamente compacta(o)"),
                                         QStringLiteral("Compacta(o)"), QStringLiteral("Muito compacta(o)")};
inline const QStringList LEGENDA_CONS = {QStringLiteral("Muito mole"),    QStringLiteral("Mole"),
                                         QStringLiteral("Média(o)"),      QStringLiteral("Rija(o)"),
                                         QStringLiteral("Muito rija(o)"), QStringLiteral("Dura(o)")};

inline constexpr int IMPENETRAVEL_GOLPES = 50;

// The marks of a profile band, each drawn under its name below.
enum class Hachura { Preenchida, Pontos, Tracos, Linhas, Seixos, Conchas, Rocha };
// "fill", "dots", "dash", "solid_lines", "pebbles", "shells", "rock".
const QString& nome_hachura(Hachura h);
std::optional<Hachura> hachura_de_nome(const QString& nome);

struct PadraoGeologico {
    QString cor;    // fill colour
    QString hatch;  // the name of its Hachura
    QString label;
    // A name of no pattern is drawn as a plain fill.
    Hachura hachura() const { return hachura_de_nome(hatch).value_or(Hachura::Preenchida); }
};

// Geological families, in table order (key, pattern).
inline const std::vector<std::pair<QString, PadraoGeologico>> GEO_PATTERNS = {
    {"aterro", {"#C9CBA3", "fill", QStringLiteral("Aterro")}},
    {"organico", {"#6B4F3A", "fill", QStringLiteral("Orgânico")}},
    {"areia", {"#F2D49B", "dots", QStringLiteral("Areia")}},
    {"silte", {"#CFE3B0", "dash", QStringLiteral("Silte")}},
    {"argila", {"#9FD0C7", "solid_lines", QStringLiteral("Argila")}},
    {"pedregulho", {"#E0B884", "pebbles", QStringLiteral("Pedregulho")}},
    {"conchas", {"#BFD7E8", "shells", QStringLiteral("Conchas")}},
    {"rocha", {"#9AA6B2", "rock", QStringLiteral("Rocha")}},
    {"generico", {"#D8E2E0", "dash", QStringLiteral("Solo")}},
};

// Family keywords in priority order, for a description that names no soil
// noun (the principal soil decides otherwise): the first row with a keyword
// contained in the lower-cased description wins. The rock row is not tried
// there: a rock leads only as the principal noun.
inline const std::vector<std::pair<QString, QStringList>> GEO_KEYWORDS = {
    {"rocha", {"rocha", "impenetr", "alterad", "saprolito", "residual"}},
    {"conchas", {"concha"}},
    {"pedregulho",
     {"pedregulho", "pedregulhos", "cascalho", "cascalhos", "seixo", "seixos", QStringLiteral("matacão"),
      "matacao", "blocos"}},
    {"organico",
     {QStringLiteral("orgânica"), "organica", QStringLiteral("matéria orgânica"), "materia organica",
      "turfa"}},
    {"aterro", {"aterro", "entulho", "detritos"}},
    {"argila", {"argila", "argilo"}},
    {"silte", {"silte", "siltoso"}},
    {"areia", {"areia", "arenoso", "arenosa"}},
};

// --- folders -------------------------------------------------------------
// What the folders are resolved from. Kept apart from the process so the
// resolution is a pure function that tests can drive with a table.
struct Ambiente {
    QString localappdata;       // LOCALAPPDATA
    QString onedrive;           // OneDrive
    QString onedrive_consumer;  // OneDriveConsumer
    fs::path home;
    fs::path program_dir;  // folder of the program's own files
};

struct Pastas {
    fs::path DATA_DIR;
    fs::path BASE_OUTPUT_DIR;
    fs::path REPORTS_DIR;
    fs::path PROJECT_FILE;
    fs::path OBRAS_FILE;
    std::vector<fs::path> LOGO_CANDIDATES;
    fs::path FOTOS_DIR;    // copies of photos and flattened core-box pictures
    fs::path CROQUIS_DIR;  // copies of location sketches
};

Ambiente ambiente_do_processo();
fs::path _documents_dir(const Ambiente& amb);
Pastas resolver_pastas(const Ambiente& amb);

// The folders of this run, resolved once on first use.
const Pastas& pastas();
inline const fs::path& DATA_DIR() {
    return pastas().DATA_DIR;
}
inline const fs::path& BASE_OUTPUT_DIR() {
    return pastas().BASE_OUTPUT_DIR;
}
inline const fs::path& REPORTS_DIR() {
    return pastas().REPORTS_DIR;
}
inline const fs::path& PROJECT_FILE() {
    return pastas().PROJECT_FILE;
}
inline const fs::path& OBRAS_FILE() {
    return pastas().OBRAS_FILE;
}
inline const std::vector<fs::path>& LOGO_CANDIDATES() {
    return pastas().LOGO_CANDIDATES;
}
inline const fs::path& FOTOS_DIR() {
    return pastas().FOTOS_DIR;
}
inline const fs::path& CROQUIS_DIR() {
    return pastas().CROQUIS_DIR;
}

std::optional<fs::path> get_logo_path(const std::vector<fs::path>& candidates = LOGO_CANDIDATES());
void ensure_dirs();

// Paths hold UTF-8 texts in QString form and back, the same on every platform.
QString path_text(const fs::path& p);
fs::path text_path(const QString& s);

// --- numbers -------------------------------------------------------------
double safe_float(const QString& text, double padrao = 0.0);
double safe_float(const char* text, double padrao = 0.0);
double safe_float(double v, double padrao = 0.0);
inline double safe_float(int v, double = 0.0) {
    return v;
}
inline double safe_float(long long v, double = 0.0) {
    return double(v);
}
double safe_float(std::optional<double> v, double padrao = 0.0);
double safe_float(std::optional<int> v, double padrao = 0.0);
double safe_float(const nlohmann::ordered_json& v, double padrao = 0.0);

QString num_br(double v, int casas = 2);
QString money_br(double v, const QString& prefix = QStringLiteral("R$ "));
QString metros_br(double v, int casas = 2);
// A count with its noun, singular for exactly one: "1 balão", "0 balões",
// "2 balões".
QString contagem(long long n, const QString& singular, const QString& plural);

// The text with the blank between a number and the unit after it ("5,45 m",
// "12 cm", "3,2 m²") made non-breaking (U+00A0), so that a line wrapped at
// blanks never leaves the number at one line's end and the unit on the next.
QString unidades_juntas(const QString& texto);

// The records keep dates as the "dd/mm/yyyy" text the user typed; true when
// the text (blanks aside) is empty or such a day of the calendar ("31/02/2026"
// is not).
bool data_br_valida(const QString& texto);

template <class T>
QString num_br(const T& v, int casas = 2) {
    return num_br(safe_float(v), casas);
}
template <class T>
QString money_br(const T& v, const QString& prefix = QStringLiteral("R$ ")) {
    return money_br(safe_float(v), prefix);
}
template <class T>
QString metros_br(const T& v, int casas = 2) {
    return metros_br(safe_float(v), casas);
}

}  // namespace taludex::config
