#include "taludex_config.h"

#include <QCoreApplication>
#include <QDate>
#include <QRegularExpression>
#include <QtGlobal>

#include <charconv>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace taludex::config {

// --- hatch patterns --------------------------------------------------------

namespace {

const QString NOMES_HACHURA[] = {QStringLiteral("fill"),    QStringLiteral("dots"),
                                 QStringLiteral("dash"),    QStringLiteral("solid_lines"),
                                 QStringLiteral("pebbles"), QStringLiteral("shells"),
                                 QStringLiteral("rock")};

}  // namespace

const QString& nome_hachura(Hachura h) {
    return NOMES_HACHURA[int(h)];
}

std::optional<Hachura> hachura_de_nome(const QString& nome) {
    for (int i = 0; i < int(std::size(NOMES_HACHURA)); ++i)
        if (NOMES_HACHURA[i] == nome) return Hachura(i);
    return std::nullopt;
}

namespace {

// Existence test that treats an operating-system error as "does not exist".
bool existe(const fs::path& p) {
    // The error_code overload reports a failure here instead of throwing.
    std::error_code ec;
    bool ok = fs::exists(p, ec);
    return ok && !ec;
}

QString env_text(const char* name) {
    return qEnvironmentVariable(name);
}

}  // namespace

QString path_text(const fs::path& p) {
    // Going through UTF-16 keeps accented names independent of the system's narrow code page; the
    // generic form uses forward slashes.
    return QString::fromStdU16String(p.generic_u16string());
}

fs::path text_path(const QString& s) {
    return fs::path(s.toStdU16String());
}

Ambiente ambiente_do_processo() {
    Ambiente a;
    a.localappdata = env_text("LOCALAPPDATA");
    a.onedrive = env_text("OneDrive");
    a.onedrive_consumer = env_text("OneDriveConsumer");
#ifdef _WIN32
    QString home = env_text("USERPROFILE");
#else
    QString home = env_text("HOME");
#endif
    // With no home folder known, the paths under it become relative to the current directory.
    a.home = text_path(home.isEmpty() ? QStringLiteral(".") : home);
    // applicationDirPath needs a live application object. Since pastas caches its first result,
    // create that object before the first folder lookup, or program_dir stays the current
    // directory for the whole run.
    QString app_dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    a.program_dir = app_dir.isEmpty() ? fs::current_path() : text_path(app_dir);
    return a;
}

fs::path _documents_dir(const Ambiente& amb) {
    std::vector<fs::path> candidatos;
    // The consumer variable counts only when the general one is empty; the two are not searched
    // together.
    QString od = !amb.onedrive.isEmpty() ? amb.onedrive : amb.onedrive_consumer;
    if (!od.isEmpty()) {
        candidatos.push_back(text_path(od) / "Documentos");
        candidatos.push_back(text_path(od) / "Documents");
    }
    candidatos.push_back(amb.home / "OneDrive" / "Documentos");
    candidatos.push_back(amb.home / "OneDrive" / "Documents");
    candidatos.push_back(amb.home / "Documentos");
    candidatos.push_back(amb.home / "Documents");
    for (const auto& c : candidatos)
        if (existe(c)) return c;
    // Nothing exists yet, so this path is a choice rather than a find; ensure_dirs creates it
    // later along with the output folder inside it.
    return amb.home / "Documents";
}

Pastas resolver_pastas(const Ambiente& amb) {
    Pastas p;
    fs::path local =
        !amb.localappdata.isEmpty() ? text_path(amb.localappdata) : amb.home / "AppData" / "Local";
    p.DATA_DIR = local / "Taludex" / "dados";
    p.BASE_OUTPUT_DIR = _documents_dir(amb) / "Taludex";
    p.REPORTS_DIR = p.BASE_OUTPUT_DIR / "relatorios";
    p.PROJECT_FILE = p.DATA_DIR / "projeto.json";
    p.OBRAS_FILE = p.DATA_DIR / "obras.json";
    // The pictures belong to the data: the data folder copied elsewhere
    // takes them along, and its files name them relative to it.
    p.FOTOS_DIR = p.DATA_DIR / "fotos";
    p.CROQUIS_DIR = p.DATA_DIR / "croquis";
    // The program's own mark for the window; documents take the company's
    // logo alone. No path of any one machine belongs here.
    p.LOGO_CANDIDATES = {
        amb.program_dir / "assets" / "Taludex.png",
        amb.program_dir / "Taludex.png",
        amb.program_dir / "assets" / "logo.png",
        p.BASE_OUTPUT_DIR / "Taludex.png",
        p.DATA_DIR / "Taludex.png",
    };
    return p;
}

const Pastas& pastas() {
    // A function-local static is initialised once, even with several threads, so later changes to
    // the environment have no effect and the returned references stay valid during the run.
    static const Pastas p = resolver_pastas(ambiente_do_processo());
    return p;
}

std::optional<fs::path> get_logo_path(const std::vector<fs::path>& candidates) {
    for (const auto& c : candidates) {
        std::error_code ec;
        if (fs::is_regular_file(c, ec) && !ec) return c;
    }
    return std::nullopt;
}

void ensure_dirs() {
    for (const auto* d : {&DATA_DIR(), &BASE_OUTPUT_DIR(), &REPORTS_DIR()}) {
        // A failure is dropped and the loop goes on to the next folder, so callers cannot assume
        // that the folders exist afterwards.
        std::error_code ec;
        fs::create_directories(*d, ec);
    }
}

// --- numbers -------------------------------------------------------------

double safe_float(double v, double padrao) {
    // Only NaN is replaced; an infinity passes through.
    return std::isnan(v) ? padrao : v;
}

double safe_float(std::optional<double> v, double padrao) {
    return v ? safe_float(*v, padrao) : padrao;
}

double safe_float(std::optional<int> v, double padrao) {
    return v ? double(*v) : padrao;
}

double safe_float(const char* text, double padrao) {
    return text ? safe_float(QString::fromUtf8(text), padrao) : padrao;
}

// Strips the sign and the underscores into body, converts that, then puts the sign back: "
// -1_234.5 " becomes body "1234.5" and returns -1234.5.
double safe_float(const QString& text, double padrao) {
    // Dot-decimal form only, blanks around allowed, an optional sign; digits may
    // be grouped with underscores. A decimal comma is not a number here.
    QString t = text.trimmed();
    if (t.isEmpty()) return padrao;
    std::string s = t.toStdString();
    bool neg = false;
    size_t i = 0;
    if (s[0] == '+' || s[0] == '-') {
        neg = s[0] == '-';
        i = 1;
    }
    std::string body;
    for (size_t k = i; k < s.size(); ++k) {
        char c = s[k];
        if (c == '_') {
            // An underscore must have a digit on both sides, so "_1", "1_" and "1__2" give the
            // default.
            bool between_digits = k > i && k + 1 < s.size() && std::isdigit((unsigned char)s[k - 1]) &&
                                  std::isdigit((unsigned char)s[k + 1]);
            if (!between_digits) return padrao;
            continue;
        }
        body += c;
    }
    // The sign was already taken off. Without this test "--5" would read as 5, because from_chars
    // accepts a minus of its own.
    if (body.empty() || body[0] == '+' || body[0] == '-') return padrao;
    double v = 0;
    // from_chars ignores the locale, so the decimal separator is a dot on every machine.
    auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), v);
    if (ec == std::errc::result_out_of_range) {
        // Overflow reads as infinity, underflow as zero, as the usual conversion does.
        bool tiny = body.find_first_of("eE") != std::string::npos &&
                    body.find('-', body.find_first_of("eE")) != std::string::npos;
        // from_chars leaves v untouched when out of range, so the value is set here: "1e999" gives
        // infinity and "1e-400" gives zero.
        v = tiny ? 0.0 : HUGE_VAL;
    } else if (ec != std::errc() || ptr != body.data() + body.size()) {
        // Leftover characters refuse the whole text: "1,5" stops at the comma and gives the
        // default, not 1.
        return padrao;
    }
    if (neg) v = -v;
    // from_chars also accepts "nan", which must not escape as a value.
    return std::isnan(v) ? padrao : v;
}

double safe_float(const nlohmann::ordered_json& v, double padrao) {
    if (v.is_number()) return safe_float(v.get<double>(), padrao);
    if (v.is_string()) {
        // A file's number is finite (JSON has no other): a text such as "inf"
        // or "1e999" there is no value, or it would be written back as null.
        const double d = safe_float(QString::fromStdString(v.get<std::string>()), padrao);
        return std::isfinite(d) ? d : padrao;
    }
    // Booleans count as 1 and 0; null, lists and objects fall through to the default.
    if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
    return padrao;
}

namespace {

// Digits of |v| with `casas` decimals (nearest, ties to even on the exact
// binary value) and Brazilian separators.
QString digitos_br(double v, int casas) {
    if (casas < 0) casas = 0;
    if (std::isinf(v)) return QStringLiteral("inf");
    // to_chars, not printf: the C library's conversion follows the locale the
    // application sets at start-up, and under pt_BR it writes a decimal comma
    // that the grouping below would turn into "6.378.,25".
    char buf[400];
    const auto fim = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed, casas);
    std::string s(buf, fim.ec == std::errc() ? fim.ptr : buf);
    std::string inteiro = s, decimais;
    if (auto dot = s.find('.'); dot != std::string::npos) {
        inteiro = s.substr(0, dot);
        decimais = s.substr(dot + 1);
    }
    std::string out;
    int n = int(inteiro.size());
    for (int k = 0; k < n; ++k) {
        out += inteiro[k];
        int resto = n - 1 - k;
        if (resto > 0 && resto % 3 == 0) out += '.';
    }
    if (!decimais.empty()) out += "," + decimais;
    return QString::fromStdString(out);
}

}  // namespace

QString num_br(double v, int casas) {
    // NaN prints as zero. digitos_br drops the sign, so it is added back here: -1234.5 with two
    // decimals gives "-1.234,50".
    v = safe_float(v);
    return (v < 0 ? QStringLiteral("-") : QString()) + digitos_br(v, casas);
}

QString money_br(double v, const QString& prefix) {
    v = safe_float(v);
    // The minus goes before the prefix: -1234.5 gives "-R$ 1.234,50" with the default one.
    return (v < 0 ? QStringLiteral("-") : QString()) + prefix + digitos_br(v, 2);
}

QString metros_br(double v, int casas) {
    return num_br(v, casas) + QStringLiteral(" m");
}

QString contagem(long long n, const QString& singular, const QString& plural) {
    return QString::number(n) + QLatin1Char(' ') + (n == 1 ? singular : plural);
}

QString unidades_juntas(const QString& texto) {
    // A digit, one blank, a unit of length, area, volume, mass or force or a
    // per cent sign, and then no more letters or digits ("5 metros" is prose).
    static const QRegularExpression numero_unidade(
        QStringLiteral("(\\d) (mm|cm|km|kgf|kN|kPa|m²|m³|m|%)(?![\\p{L}\\p{N}])"),
        QRegularExpression::UseUnicodePropertiesOption);
    if (!texto.contains(QLatin1Char(' '))) return texto;
    QString r = texto;
    r.replace(numero_unidade, QStringLiteral("\\1\u00A0\\2"));
    return r;
}

bool data_br_valida(const QString& texto) {
    const QString t = texto.trimmed();
    return t.isEmpty() || QDate::fromString(t, QStringLiteral("dd/MM/yyyy")).isValid();
}

}  // namespace taludex::config
