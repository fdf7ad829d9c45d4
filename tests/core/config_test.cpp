/*
 * Checks the formatting, parsing, lookup table and folder helpers of the configuration, mostly by
 * running rows of input against expected results. NUM_BR serves two tests, once under the locale
 * of the run and once under pt_BR, so any dependence on the C locale shows as a difference. Most
 * folder tests hand resolver_pastas an Ambiente built inside a TempDir, so the answer comes from
 * that struct and the folders made there. The last test is the exception: it calls ensure_dirs on
 * the folders of the process itself.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "core/taludex_config.h"
#include "support/test_support.h"

using namespace taludex::config;
namespace fs = std::filesystem;
using taludex::test::TempDir;

namespace {

struct Caso {
    double v;
    int casas;
    const char* esperado;
};
const Caso NUM_BR[] = {
    {20.1, 2, "20,10"},
    {14959.37, 2, "14.959,37"},
    {14959.37, 0, "14.959"},
    {-12.5, 2, "-12,50"},
    {0.125, 2, "0,12"},
    {0.375, 2, "0,38"},
    {2.5, 0, "2"},
    {1.5, 0, "2"},
    {-0.001, 2, "-0,00"},
    {0.0, 2, "0,00"},
    {1234567.891, 1, "1.234.567,9"},
    {999.995, 2, "1.000,00"},
    {1000.0, 3, "1.000,000"},
    {-1000000.0, 0, "-1.000.000"},
    {2.675, 2, "2,67"},
};

// Sets the C library's number locale for one test, as the window's
// application does with the user's locale, and puts the previous one back.
class LocaleNumerico {
public:
    // The pointer from setlocale may be overwritten by the next call, so the old name is copied
    // into a string before the new locale is set.
    explicit LocaleNumerico(const char* nome) {
        anterior_ = std::setlocale(LC_NUMERIC, nullptr);
        ok_ = std::setlocale(LC_NUMERIC, nome) != nullptr;
    }
    // Runs on every way out of the test, including the early return of GTEST_SKIP or a failed
    // ASSERT, so later tests see the earlier locale. When the change had failed, this sets what
    // was already in force.
    ~LocaleNumerico() { std::setlocale(LC_NUMERIC, anterior_.c_str()); }
    bool ok() const { return ok_; }

private:
    std::string anterior_;
    bool ok_ = false;
};

}  // namespace

TEST(NumerosBr, FormatsAndRounding) {
    for (const auto& c : NUM_BR) EXPECT_EQ(num_br(c.v, c.casas), QString::fromUtf8(c.esperado)) << c.v;
}

// The user's locale writes a decimal comma; our numbers must not follow it
// (scripts/test.sh generates pt_BR.UTF-8 and runs the whole suite under it).
TEST(NumerosBr, TheUsersLocaleChangesNoNumber) {
    LocaleNumerico pt("pt_BR.UTF-8");
    // A machine without the locale skips the test, because the comparisons would prove nothing
    // there.
    if (!pt.ok()) GTEST_SKIP() << "locale pt_BR.UTF-8 ausente (scripts/setup.sh o gera)";
    // Confirms that the C library now uses a comma. Otherwise the rows below could pass without
    // testing anything.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    for (const auto& c : NUM_BR) EXPECT_EQ(num_br(c.v, c.casas), QString::fromUtf8(c.esperado)) << c.v;
    EXPECT_EQ(money_br(14959.37), "R$ 14.959,37");
    // The largest double: 309 digits, 102 thousands points and the decimals.
    EXPECT_EQ(num_br(std::numeric_limits<double>::max(), 2).size(), 309 + 102 + 3);
}

TEST(NumerosBr, MoneyAndMetres) {
    EXPECT_EQ(money_br(14959.37), "R$ 14.959,37");
    EXPECT_EQ(money_br(-12.5), "-R$ 12,50");
    // The sign is taken from the value, not from the rounded digits, and stands before the
    // currency symbol.
    EXPECT_EQ(money_br(-0.001), "-R$ 0,00");
    EXPECT_EQ(money_br(0.0), "R$ 0,00");
    // An empty symbol also removes the blank after it.
    EXPECT_EQ(money_br(1.005, ""), "1,00");  // 1.005 is just below the tie in binary
    EXPECT_EQ(metros_br(8.34), "8,34 m");
    EXPECT_EQ(metros_br(3.0, 1), "3,0 m");
}

// Portuguese takes the singular for exactly one.
TEST(Contagem, SingularSoParaUm) {
    // The test is on the number itself, not its size or last digit: -1 and 21 both take the
    // plural.
    const std::pair<long long, const char*> casos[] = {{0, "0 balões"},   {1, "1 balão"},
                                                       {2, "2 balões"},   {10, "10 balões"},
                                                       {-1, "-1 balões"}, {21, "21 balões"}};
    for (const auto& [n, esperado] : casos)
        EXPECT_EQ(contagem(n, QStringLiteral("balão"), QStringLiteral("balões")), QString::fromUtf8(esperado))
            << n;
}

// A number keeps its unit on its line; prose and other blanks are left as typed.
TEST(UnidadesJuntas, SoOBrancoEntreNumeroEUnidade) {
    // U+00A0 is the no-break space, which keeps a line from being broken between number and unit.
    const QString nb(QChar(0x00A0));
    // A unit counts only when it ends there, so the m of "metros" and "mole" is not taken for
    // metres. "5,45m" has no blank to replace and none is added.
    const std::pair<QString, QString> casos[] = {
        {"5,45 m", "5,45" + nb + "m"},
        {"N.A. inicial 2,60 m · N.A. final 3,10 m",
         "N.A. inicial 2,60" + nb + "m · N.A. final 3,10" + nb + "m"},
        {"Rev. 12 cm e 3,2 m² de área; 100 %",
         "Rev. 12" + nb + "cm e 3,2" + nb + "m² de área; 100" + nb + "%"},
        {"até 5 metros de argila", "até 5 metros de argila"},  // a word, not a unit
        {"SP 001 mole", "SP 001 mole"},
        {"5,45m", "5,45m"},
        {"", ""},
    };
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(unidades_juntas(texto), esperado) << texto.toStdString();
}

TEST(NumerosBr, TextValuesGoThroughSafeFloat) {
    // Text that safe_float refuses is formatted as zero. That includes "1,5": the decimal comma is
    // written by these functions but not read by them.
    EXPECT_EQ(num_br(QString("abc")), "0,00");
    EXPECT_EQ(num_br(QString("1,5")), "0,00");
    EXPECT_EQ(num_br(QString("1.5")), "1,50");
    EXPECT_EQ(num_br(std::optional<double>{}), "0,00");
    EXPECT_EQ(money_br(QString(" 2500.5 ")), "R$ 2.500,50");
}

TEST(SafeFloat, Table) {
    // The fallback of -1.0 tells a refused text from one that really parses to zero. Blanks around
    // the number, an exponent and an underscore between digits are accepted; a leading underscore,
    // hexadecimal and trailing letters are not.
    struct Caso {
        const char* texto;
        double esperado;
    };
    const Caso casos[] = {
        {"1.5", 1.5},  {" 7 ", 7.0},  {"-3.25", -3.25}, {"+2", 2.0},  {"1e3", 1000.0}, {"1_000", 1000.0},
        {"1,5", -1.0}, {"abc", -1.0}, {"", -1.0},       {"  ", -1.0}, {"nan", -1.0},   {"1.5x", -1.0},
        {"--1", -1.0}, {"_1", -1.0},  {"0x10", -1.0},   {".5", 0.5},  {"5.", 5.0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(safe_float(QString::fromUtf8(c.texto), -1.0), c.esperado) << c.texto;
    EXPECT_EQ(safe_float(std::nan(""), 4.0), 4.0);
    EXPECT_EQ(safe_float(std::optional<double>{}, 4.0), 4.0);
    EXPECT_EQ(safe_float(std::optional<int>{6}), 6.0);
    // Infinity passes through, unlike NaN, which is replaced by the fallback. Callers that need a
    // finite number have to check for it.
    EXPECT_TRUE(std::isinf(safe_float(QString("inf"))));
}

TEST(Tabelas, OrderAndValues) {
    // Guards the fixed indexes below, which go up to 6.
    ASSERT_EQ(PERFURACAO.size(), 7u);
    EXPECT_EQ(PERFURACAO[0].first, "TC");
    EXPECT_EQ(PERFURACAO[3].second, QString::fromUtf8("Circulação de Água"));
    EXPECT_EQ(PERFURACAO[6].first, "RS");
    EXPECT_EQ(GEO_KEYWORDS.front().first, "rocha");
    EXPECT_EQ(GEO_KEYWORDS.back().first, "areia");
    EXPECT_EQ(CONSISTENCIA.back().n_ate, 9999);
    EXPECT_EQ(LEGENDA_COMP.size(), 5);
    EXPECT_EQ(GEO_PATTERNS.back().first, "generico");
    EXPECT_EQ(SPT_CURVE_23, "#0B4EA2");
}

// Each pattern has one name, the one the drawing takes; every family's
// pattern names one of them.
TEST(Tabelas, HatchPatternsByName) {
    const std::pair<Hachura, const char*> nomes[] = {
        {Hachura::Preenchida, "fill"},    {Hachura::Pontos, "dots"},    {Hachura::Tracos, "dash"},
        {Hachura::Linhas, "solid_lines"}, {Hachura::Seixos, "pebbles"}, {Hachura::Conchas, "shells"},
        {Hachura::Rocha, "rock"}};
    for (const auto& [h, nome] : nomes) {
        EXPECT_EQ(nome_hachura(h), nome);
        EXPECT_EQ(hachura_de_nome(nome), h) << nome;
    }
    EXPECT_FALSE(hachura_de_nome("outro"));
    // Names are matched with their case, so a capital letter is enough to miss.
    EXPECT_FALSE(hachura_de_nome("Dots"));
    // Each name in the table must resolve, because hachura() draws an unknown one as a plain fill
    // without reporting it.
    for (const auto& [familia, padrao] : GEO_PATTERNS)
        EXPECT_TRUE(hachura_de_nome(padrao.hatch)) << familia.toStdString();
    EXPECT_EQ(GEO_PATTERNS[2].second.hachura(), Hachura::Pontos);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((PadraoGeologico{"#000000", "outro", "X"}.hachura()), Hachura::Preenchida);
}

// The folders follow the environment, never the machine the tests run on.
TEST(Pastas, ResolutionTable) {
    TempDir t;
    const fs::path home = t / "home";
    const fs::path od = t / "od";
    // Both folders exist for every row. The one under od matters only in rows that pass od as a
    // OneDrive folder.
    fs::create_directories(home / "Documents");
    fs::create_directories(od / "Documentos");

    // criar lists folders needed by one row only; dados and base are the expected results.
    struct Caso {
        const char* nome;
        QString localappdata, onedrive, consumer;
        std::vector<fs::path> criar;
        fs::path dados, base;
    };
    // The rows pin the search order. In the OneDrive row without documents, "vazio" is never
    // created, so the search goes on to home. In the last row home has Documents, Documentos and
    // OneDrive/Documents at once, and the OneDrive one wins.
    const Caso casos[] = {
        {"LOCALAPPDATA set",
         path_text(t / "lad"),
         "",
         "",
         {},
         t / "lad" / "Taludex" / "dados",
         home / "Documents" / "Taludex"},
        {"LOCALAPPDATA empty",
         "",
         "",
         "",
         {},
         home / "AppData" / "Local" / "Taludex" / "dados",
         home / "Documents" / "Taludex"},
        {"OneDrive Documentos wins over home Documents",
         "",
         path_text(od),
         "",
         {},
         home / "AppData" / "Local" / "Taludex" / "dados",
         od / "Documentos" / "Taludex"},
        {"OneDriveConsumer when OneDrive is empty",
         "",
         "",
         path_text(od),
         {},
         home / "AppData" / "Local" / "Taludex" / "dados",
         od / "Documentos" / "Taludex"},
        {"OneDrive without documents falls through to home",
         "",
         path_text(t / "vazio"),
         "",
         {},
         home / "AppData" / "Local" / "Taludex" / "dados",
         home / "Documents" / "Taludex"},
        {"home OneDrive Documents before home Documentos",
         "",
         "",
         "",
         {home / "OneDrive" / "Documents", home / "Documentos"},
         home / "AppData" / "Local" / "Taludex" / "dados",
         home / "OneDrive" / "Documents" / "Taludex"},
    };
    for (const auto& c : casos) {
        for (const auto& d : c.criar) fs::create_directories(d);
        Ambiente a{c.localappdata, c.onedrive, c.consumer, home, t / "prog"};
        Pastas p = resolver_pastas(a);
        EXPECT_EQ(p.DATA_DIR, c.dados) << c.nome;
        EXPECT_EQ(p.BASE_OUTPUT_DIR, c.base) << c.nome;
        EXPECT_EQ(p.REPORTS_DIR, c.base / "relatorios") << c.nome;
        EXPECT_EQ(p.PROJECT_FILE, c.dados / "projeto.json") << c.nome;
        // Removes the row's own folders, which would otherwise change the search for any row added
        // after it.
        for (const auto& d : c.criar) fs::remove_all(d);
    }
}

TEST(Pastas, NoDocumentsFolderUsesHomeDocuments) {
    TempDir t;
    Ambiente a{"", "", "", t / "h", t / "prog"};
    // With no candidate on disk the answer is still a usable path, though the folder itself does
    // not exist yet.
    EXPECT_EQ(_documents_dir(a), t / "h" / "Documents");
}

TEST(Pastas, LogoCandidatesInOrder) {
    TempDir t;
    Ambiente a{path_text(t / "lad"), "", "", t / "h", t / "prog"};
    Pastas p = resolver_pastas(a);
    ASSERT_EQ(p.LOGO_CANDIDATES.size(), 5u);
    EXPECT_EQ(p.LOGO_CANDIDATES[0], t / "prog" / "assets" / "Taludex.png");
    // Every candidate lies in a folder of this run: none is a path of some
    // machine, read relative to the current folder elsewhere.
    for (const fs::path& c : p.LOGO_CANDIDATES) {
        const std::string s = c.string();
        EXPECT_TRUE(s.rfind((t / "prog").string(), 0) == 0 || s.rfind(p.BASE_OUTPUT_DIR.string(), 0) == 0 ||
                    s.rfind(p.DATA_DIR.string(), 0) == 0)
            << s;
    }
    EXPECT_FALSE(get_logo_path(p.LOGO_CANDIDATES).has_value());

    // The later candidate is written first. Index 4 is found while it is alone, and then index 2
    // takes over, which shows that list order decides and not the age of the file.
    taludex::test::write_file(p.LOGO_CANDIDATES[4], "png");
    EXPECT_EQ(get_logo_path(p.LOGO_CANDIDATES), p.LOGO_CANDIDATES[4]);
    taludex::test::write_file(p.LOGO_CANDIDATES[2], "png");
    EXPECT_EQ(get_logo_path(p.LOGO_CANDIDATES), p.LOGO_CANDIDATES[2]);
}

TEST(Pastas, EnsureDirsCreatesTheRunFolders) {
    // Unlike the tests above, this one reads the real environment of the process, so LOCALAPPDATA
    // must already point to a test folder.
    ensure_dirs();
    EXPECT_TRUE(fs::is_directory(DATA_DIR()));
    EXPECT_TRUE(fs::is_directory(REPORTS_DIR()));
    EXPECT_TRUE(path_text(DATA_DIR()).startsWith(qEnvironmentVariable("LOCALAPPDATA")));
}
