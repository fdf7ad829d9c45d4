/*
 * Turns mixed-borehole records into JSON and back, and computes the figures shown for them. The
 * `campos` overloads pair each key with its member, and both directions walk them through `Lista`:
 * `dict` to write, `carregar` with `RegrasMistas` to read. Reading goes from file to text to
 * parsed list, and LeituraMistos carries what was missing, unreadable or skipped along the way.
 * Picture paths are made relative to the file's folder on saving and resolved against it on
 * loading. The recovery and RQD figures keep unmeasured values apart from a measured 0.
 */
#include "taludex_mista.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/taludex_arquivo.h"
#include "core/taludex_caminhos.h"
#include "core/taludex_campos.h"
#include "core/taludex_config.h"
#include "core/taludex_nomes.h"
#include "core/taludex_numeros.h"

namespace taludex::mista {

using config::safe_float;

QString codigo(const QString& grau, int n) {
    return grau.left(n);
}

namespace {

// Matches on the first two characters only, then casts the list position, less `primeiro`, to the
// enum. The enumerators must therefore stand in list order: "H3 — Média" is at index 3 of its
// list, and with `primeiro` 1 it gives value 2, which is H3.
template <class G>
std::optional<G> grau_de(const QString& guardado, const QStringList& lista, int primeiro = 0) {
    for (int i = primeiro; i < lista.size(); ++i)
        if (guardado.left(2) == lista[i].left(2)) return G(i - primeiro);
    return std::nullopt;
}

}  // namespace

// The permeability list starts with "—", no class.
std::optional<GrauAlteracao> grau_alteracao(const QString& g) {
    return grau_de<GrauAlteracao>(g, GRAUS_ALT);
}
std::optional<GrauCoerencia> grau_coerencia(const QString& g) {
    return grau_de<GrauCoerencia>(g, GRAUS_COERENCIA);
}
std::optional<GrauFraturamento> grau_fraturamento(const QString& g) {
    return grau_de<GrauFraturamento>(g, GRAUS_FRATURAMENTO);
}
std::optional<ClassePermeabilidade> classe_permeabilidade(const QString& g) {
    return grau_de<ClassePermeabilidade>(g, CLASSES_PERMEAB, 1);
}
const QString& texto(GrauAlteracao g) {
    return GRAUS_ALT[int(g)];
}
const QString& texto(GrauCoerencia g) {
    return GRAUS_COERENCIA[int(g)];
}
const QString& texto(GrauFraturamento g) {
    return GRAUS_FRATURAMENTO[int(g)];
}
const QString& texto(ClassePermeabilidade g) {
    // Adds back the place of the leading "—" that classe_permeabilidade subtracts: H1 is value 0
    // and entry 1.
    return CLASSES_PERMEAB[int(g) + 1];
}

std::optional<double> FuroMisto::cota_boca_m() const {
    return numeros::ler_metros(cota_boca);
}
std::optional<double> FuroMisto::revestimento_m() const {
    return numeros::ler_metros(revestimento);
}
std::optional<double> FuroMisto::prof_camada_rochosa_m() const {
    return numeros::ler_metros(prof_camada_rochosa);
}
std::optional<double> FuroMisto::coord_e_m() const {
    return numeros::ler_coordenada(coord_e);
}
std::optional<double> FuroMisto::coord_n_m() const {
    return numeros::ler_coordenada(coord_n);
}

// Each limit belongs to the class above it: 25 already takes the second colour, and 75 takes
// `alto`.
QString cor_rqd(int rqd, const QString& alto) {
    if (rqd < 25) return QStringLiteral("#D64045");
    if (rqd < 50) return QStringLiteral("#F4B63F");
    if (rqd < 75) return QStringLiteral("#0AAE9C");
    return alto;
}

QString pct_ou_traco(const std::optional<int>& valor) {
    return valor ? QString::number(*valor) + QLatin1Char('%') : QStringLiteral("—");
}

int pr_pct(double perfurado, double recuperado) {
    // Written as a negation so that a NaN length, for which every comparison is false, returns 0
    // as well as zero and negative lengths do.
    if (!(perfurado > 0)) return 0;
    // Same operations, in the same order, as the figure geologists check by
    // hand: 0.15 / 2.00 × 100 is 7.5 and goes to 8.
    const double v = std::nearbyint(recuperado / perfurado * 100.0);
    // Converting a double outside the range of int is undefined behaviour, so NaN and values
    // beyond either limit, infinities included, are dealt with before the cast.
    if (std::isnan(v)) return 0;
    if (v >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(v);
}

ManobraRotativa nova_manobra(const FuroMisto& fm) {
    ManobraRotativa m;
    double inicio = config::safe_float(fm.prof_inicio_rot);
    for (const ManobraRotativa& r : fm.manobras) inicio = std::max(inicio, config::safe_float(r.prof_fim));
    m.prof_ini = inicio;
    m.prof_fim = inicio + m.trecho_perf;
    return m;
}

// Stricter than the free function, which answers 0 when there is no ratio: here a missing or
// non-finite length gives nothing, so it cannot be taken for a measured recovery of 0.
std::optional<int> ManobraRotativa::pr_pct() const {
    if (!testem_recup || !std::isfinite(*testem_recup) || !(trecho_perf > 0) || !std::isfinite(trecho_perf))
        return std::nullopt;
    return mista::pr_pct(trecho_perf, *testem_recup);
}

// `perfurado` counts every run, but the ratio divides by `perf_medido`, the length of the runs
// that have a recovery. Runs of 2.0 m with 1.0 recovered, 1.0 m with 1.0 recovered and 1.5 m
// unmeasured give 4.5 m drilled and 2.0 / 3.0, or 67%; the plain mean of 50% and 100% would be
// 75%.
SinteseRotativa sintese(const std::vector<ManobraRotativa>& manobras) {
    SinteseRotativa s;
    s.manobras = int(manobras.size());
    double perf_medido = 0, recup = 0, soma_rqd = 0;
    for (const auto& m : manobras) {
        s.perfurado += m.trecho_perf;
        if (m.testem_recup) {
            ++s.com_recuperacao;
            perf_medido += m.trecho_perf;
            recup += *m.testem_recup;
        }
        if (m.rqd) {
            ++s.com_rqd;
            soma_rqd += *m.rqd;
        }
    }
    if (s.com_recuperacao > 0) {
        s.recuperado = recup;
        if (perf_medido > 0) s.recuperacao = pr_pct(perf_medido, recup);
    }
    // The mean of whole numbers stands in an int.
    if (s.com_rqd > 0) s.rqd_medio = int(std::nearbyint(soma_rqd / double(s.com_rqd)));
    return s;
}

// The result points into `furos`, so it lasts only while that vector is alive and not reallocated.
// Names are compared exactly, without trimming.
const models::Furo* furo_spt(const FuroMisto& fm, const std::vector<models::Furo>& furos) {
    if (fm.furo_spt_nome.isEmpty()) return nullptr;
    for (const auto& f : furos)
        if (f.nome() == fm.furo_spt_nome) return &f;
    return nullptr;
}

QString aviso_vinculo(const FuroMisto& fm, const models::Furo* spt) {
    if (spt || fm.furo_spt_nome.trimmed().isEmpty()) return {};
    return QStringLiteral("Furo SPT vinculado ") + fm.furo_spt_nome.trimmed() +
           QStringLiteral(" não encontrado no projeto");
}

static QString nome_caixa(const FuroMisto& fm, const QString& extensao) {
    const QString nome = fm.nome.isEmpty() ? QStringLiteral("furo") : fm.nome;
    // The whole name is passed, prefix and extension included, so what is made safe is the final
    // file name and not just the borehole's part of it.
    return nomes::componente_seguro(QStringLiteral("caixa_") + nome + extensao);
}

QString nome_caixa_png(const FuroMisto& fm) {
    return nome_caixa(fm, QStringLiteral(".png"));
}

QString nome_caixa_jpg(const FuroMisto& fm) {
    return nome_caixa(fm, QStringLiteral(".jpg"));
}

fs::path MISTA_FILE() {
    return config::DATA_DIR() / "furos_mistos.json";
}

// --- the fields of each record, in file order -----------------------------

template <class R, class T>
concept Eh = std::same_as<std::remove_const_t<R>, T>;

// `R` is deduced const when writing and non-const when reading, so one list serves both directions
// and they cannot drift apart. The strings are the keys in the file: after renaming one, values in
// existing files are no longer found and the member keeps its default.
template <class R, class F>
requires Eh<R, ManobraRotativa>
void campos(R& r, F&& f) {
    f("prof_ini", r.prof_ini);
    f("prof_fim", r.prof_fim);
    f("diametro", r.diametro);
    f("barrilete", r.barrilete);
    f("trecho_perf", r.trecho_perf);
    f("testem_recup", r.testem_recup);
    f("rqd", r.rqd);
    f("grau_alt", r.grau_alt);
    f("litologia", r.litologia);
    f("coerencia", r.coerencia);
    f("fraturamento", r.fraturamento);
    f("perda_dagua", r.perda_dagua);
    f("permeab_classe", r.permeab_classe);
    f("permeab_k", r.permeab_k);
    f("descontinuidades", r.descontinuidades);
}

template <class R, class F>
requires Eh<R, models::Anotacao>
void campos(R& r, F&& f) {
    f("x", r.x);
    f("y", r.y);
    f("texto", r.texto);
}

// `manobras` and `anotacoes_caixa` hold records that have `campos` overloads of their own. A new
// member of FuroMisto is neither saved nor loaded until it has a line here.
template <class R, class F>
requires Eh<R, FuroMisto>
void campos(R& r, F&& f) {
    f("nome", r.nome);
    f("prof_inicio_rot", r.prof_inicio_rot);
    f("manobras", r.manobras);
    f("data_ini", r.data_ini);
    f("data_fim", r.data_fim);
    f("operador", r.operador);
    f("equipamento", r.equipamento);
    f("observacoes", r.observacoes);
    f("furo_spt_nome", r.furo_spt_nome);
    f("local", r.local);
    f("coord_n", r.coord_n);
    f("coord_e", r.coord_e);
    f("cota_boca", r.cota_boca);
    f("dir_incl", r.dir_incl);
    f("diametro_furo", r.diametro_furo);
    f("revestimento", r.revestimento);
    f("num_caixas", r.num_caixas);
    f("prof_camada_rochosa", r.prof_camada_rochosa);
    f("sondador", r.sondador);
    f("auxiliares", r.auxiliares);
    f("classificado_por", r.classificado_por);
    f("aprovado_por", r.aprovado_por);
    f("imagem_caixa", r.imagem_caixa);
    f("imagem_original", r.imagem_original);
    f("anotacoes_caixa", r.anotacoes_caixa);
}

// --- writing ----------------------------------------------------------------

namespace {

// An overloaded function template cannot be passed as a template argument; this type can, and its
// call picks the `campos` overload for the record at hand.
struct Lista {
    template <class R, class F>
    void operator()(R& r, F&& f) const {
        campos(r, f);
    }
};

template <class R>
json dict(const R& r) {
    return campos_json::para_json<Lista>(r);
}

}  // namespace

json to_dict(const ManobraRotativa& m) {
    return dict(m);
}
json to_dict(const FuroMisto& f) {
    return dict(f);
}

json mistos_to_json(const std::vector<FuroMisto>& furos) {
    // Starts as an explicit array because a default json is null: an empty list must be written as
    // [], since mistos_de_json reports anything but an array as unreadable.
    json a = json::array();
    for (const auto& f : furos) a.push_back(dict(f));
    return a;
}

// --- reading ----------------------------------------------------------------

namespace {

// A number as the project file reads it; a text written with a decimal comma
// ("1,5", as a Brazilian user types it into a hand-edited file) is read too,
// so one such value cannot break the recovery figures.
double numero(const json& v, double padrao) {
    if (v.is_string()) {
        const QString t = QString::fromStdString(v.get<std::string>()).trimmed();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // NaN as the fallback tells text that is no number from a real value, which `padrao` could
        // not do.
        double d = safe_float(t, nan);
        // The comma is retried as a point only when it is the sole separator: "1,5" becomes "1.5",
        // whereas "1.234,5" is ambiguous, is not retried and ends as `padrao` if safe_float could
        // not read it.
        if (std::isnan(d) && t.count(QLatin1Char(',')) == 1 && !t.contains(QLatin1Char('.'))) {
            QString ponto = t;
            ponto.replace(QLatin1Char(','), QLatin1Char('.'));
            d = safe_float(ponto, nan);
        }
        return std::isfinite(d) ? d : padrao;
    }
    const double d = safe_float(v, padrao);
    // A non-finite number is replaced too, as one infinite or NaN length would spoil every sum in
    // sintese.
    return std::isfinite(d) ? d : padrao;
}

// Numbers that are not JSON integers go through `numero`, so a text with a decimal comma works
// here too; NaN stands for no number, where a 0 would pass for a measured value.
std::optional<int> inteiro(const json& v) {
    return campos_json::inteiro_de(
        v, v.is_number_integer() ? 0.0 : numero(v, std::numeric_limits<double>::quiet_NaN()), true);
}

// The project file's rules, but numbers as above, whole numbers rounded, and
// what is not a list or not a record left out and counted instead of making
// the whole file unreadable.
struct RegrasMistas : campos_json::Regras {
    // A reference, so the const callbacks below can still count, and skipped runs and annotations
    // add to the same total as skipped boreholes.
    int& ignorados;
    double numero(const json& v, double padrao) const { return mista::numero(v, padrao); }
    std::optional<int> inteiro(const json& v) const { return mista::inteiro(v); }
    void nao_lista(const char*) const { ++ignorados; }
    void nao_registro(const char*) const { ++ignorados; }
};

template <class R>
R carregar(const json& d, int& ignorados) {
    return campos_json::de_json<Lista, R>(d, RegrasMistas{{}, ignorados});
}

}  // namespace

QString LeituraMistos::aviso() const {
    // Tested first because an unreadable file has no skipped entries to count; its `ignorados` is
    // still 0.
    if (!legivel)
        return QStringLiteral(
            "O arquivo de furos mistos não pôde ser lido (arquivo danificado ou "
            "não é uma lista de furos). Ele será guardado com outro nome antes da "
            "próxima gravação.");
    if (ignorados > 0)
        return QStringLiteral(
                   "%1 registro(s) do arquivo de furos mistos não puderam ser lidos e foram "
                   "deixados de fora. O arquivo original será guardado com outro nome antes "
                   "da próxima gravação.")
            .arg(ignorados);
    return {};
}

// Text that does not parse is still reported as existing, which keeps a damaged file distinct from
// a missing one.
LeituraMistos mistos_de_texto(const std::string& conteudo) {
    const auto j = io::parse_json(conteudo);
    if (!j) {
        LeituraMistos r;
        r.existe = true;
        r.legivel = false;
        return r;
    }
    return mistos_de_json(*j);
}

LeituraMistos mistos_de_json(const json& j) {
    LeituraMistos r;
    r.existe = true;
    if (!j.is_array()) {
        r.legivel = false;
        return r;
    }
    r.furos.reserve(j.size());
    for (const auto& e : j) {
        // An array holding an object, the number 5 and another object yields two boreholes and
        // `ignorados` 1, with `legivel` still true.
        if (e.is_object())
            r.furos.push_back(carregar<FuroMisto>(e, r.ignorados));
        else
            ++r.ignorados;
    }
    return r;
}

namespace {

// The pictures a file names relative to itself are beside it, not in the
// folder the program was started from.
LeituraMistos com_imagens_de(LeituraMistos r, const fs::path& arquivo) {
    caminhos::resolver_em(r.furos, arquivo.parent_path());
    return r;
}

}  // namespace

// A missing file gives the default result, `existe` false and `legivel` true, so it raises no
// warning. A file that cannot be opened or parsed gives `legivel` false and no boreholes.
LeituraMistos ler_mistos(const fs::path& arquivo) {
    // With an error_code the status call does not throw; a failure other than absence goes on to
    // the read below, where it shows up as an unreadable file.
    std::error_code ec;
    // A link to nothing is there, and unreadable.
    if (fs::symlink_status(arquivo, ec).type() == fs::file_type::not_found) return {};
    const auto conteudo = io::ler_arquivo(arquivo);
    if (!conteudo) {
        LeituraMistos r;
        r.existe = true;
        r.legivel = false;
        return r;
    }
    LeituraMistos r = mistos_de_texto(*conteudo);
    // Marked only when nothing was left out, the same condition _save_mistos hands to gravar_json;
    // a partial reading must not pass for a whole one.
    if (r.legivel && r.ignorados == 0) io::marcar_legivel(arquivo);
    return com_imagens_de(std::move(r), arquivo);
}

LeituraMistos ler_mistos_ou_falhar(const fs::path& arquivo) {
    // The check accepts a partly read list, so skipped entries do not throw here and show only in
    // `ignorados`. The text is parsed twice, once in this check and once below for the records.
    const auto texto = io::ler_guardado(arquivo, QStringLiteral("de furos mistos"),
                                        [](const std::string& t) { return mistos_de_texto(t).legivel; });
    if (!texto) return {};
    LeituraMistos r = mistos_de_texto(*texto);
    if (r.ignorados == 0) io::marcar_legivel(arquivo);
    return com_imagens_de(std::move(r), arquivo);
}

// Drops the flags and the count, so the caller cannot tell a missing file from a damaged one or
// notice skipped entries; ler_mistos keeps them.
std::vector<FuroMisto> _load_mistos(const std::optional<fs::path>& arquivo) {
    return ler_mistos(arquivo.value_or(MISTA_FILE())).furos;
}

void _save_mistos(const std::vector<FuroMisto>& furos, const std::optional<fs::path>& arquivo) {
    config::ensure_dirs();
    // A file we could only read in part is kept aside whole: the entries left
    // out of the list would otherwise be lost with this write.
    const fs::path destino = arquivo.value_or(MISTA_FILE());
    // Paths are made relative to the folder of the file being written, the same folder
    // com_imagens_de resolves them against, so the file and its pictures can move together.
    io::gravar_json(destino, mistos_to_json(caminhos::relativo_a(furos, destino.parent_path())),
                    [](const std::string& t) {
                        // Stricter than the check in ler_mistos_ou_falhar: a list with a single
                        // skipped entry is legible, yet fails here because rewriting it would drop
                        // that entry.
                        const auto r = mistos_de_texto(t);
                        return r.legivel && r.ignorados == 0;
                    });
}

}  // namespace taludex::mista
