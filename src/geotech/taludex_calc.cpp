/*
 * Turns a borehole's field records into the figures and texts of its log. The blow results rest on
 * each segment's blows, its penetration and the partial drive; recusa weighs these together, and
 * n_spt, texto_n_spt and series_grafico ask it before they use a sum, so the three agree on what a
 * refusal is. Depths add penetracao_m to a sample's own depth, while the soil functions try a
 * forced family, then the recognised soils, then plain words. No state is kept, and of the public
 * functions only ordenar_camadas changes its argument.
 */
#include "geotech/taludex_calc.h"

#include <algorithm>
#include <climits>

#include "geotech/taludex_classificacao.h"

namespace taludex::calc {

namespace {

// Blow counts are typed by hand; a sum never wraps around, however large they are.
int soma_saturada(int a, int b) {
    // Added in 64 bits, since overflowing an int is undefined; 2147483647 + 1 comes back as
    // 2147483647.
    long long s = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(s, INT_MIN, INT_MAX));
}

// One recorded side is enough: 7 and a blank give 7. Two blanks give nothing, which callers must
// keep apart from a sum of 0.
std::optional<int> soma(const std::optional<int>& a, const std::optional<int>& b) {
    if (!a && !b) return std::nullopt;
    return soma_saturada(a.value_or(0), b.value_or(0));
}

// num / den rounded to the nearest integer, ties to the even neighbour
// (den > 0, num >= 0).
int dividir_arredondando_par(int num, int den) {
    // With 700 / 8, q is 87 and r is 4: a tie with an odd quotient, so 88. With 500 / 8, q is 62
    // and r is 4: the quotient is even and stays 62.
    int q = num / den;
    int r = num % den;
    if (2 * r > den || (2 * r == den && q % 2 != 0)) ++q;
    return q;
}

}  // namespace

std::optional<int> soma_12(const AmostraCampo& a) {
    return soma(a.g1, a.g2);
}

std::optional<int> soma_23(const AmostraCampo& a) {
    return soma(a.g2, a.g3);
}

std::optional<int> n_spt(const AmostraCampo& a) {
    // Asked before the sum: 20 blows and then 10 over 8 cm would add up to 30, but the test
    // stopped short and must count as impenetrable.
    if (recusa(a)) return config::IMPENETRAVEL_GOLPES;
    if (auto s = soma_23(a)) return s;
    // Reached when the 2nd and 3rd segments are both blank; a partial drive of 12 blows over 30 cm
    // gives 12, and no partial drive gives nothing.
    return a.frac_golpes;
}

namespace {

// The reference points into the sample, so it must not outlive it. An index other than 0 or 1
// reads the 3rd segment.
const std::optional<int>& golpes_do(const AmostraCampo& a, int segmento) {
    return segmento == 0 ? a.g1 : segmento == 1 ? a.g2 : a.g3;
}

// Zero blows over 10 cm is not a refusal, since nothing resisted. A blank penetration reads as 15
// and so never makes a segment partial.
bool segmento_parcial(const AmostraCampo& a, int segmento) {
    const auto& g = golpes_do(a, segmento);
    return g && *g > 0 && penetracao_cm(a, segmento) < 15;
}

// A blank or a 0 on either side means there is no partial drive to judge. 30 blows over 10 cm is
// short; 12 over 30 cm is not.
bool cravacao_parcial_curta(const AmostraCampo& a) {
    const int golpes = a.frac_golpes.value_or(0);
    const int cm = a.frac_cm.value_or(0);
    return golpes != 0 && cm != 0 && cm < 30;
}

QString texto_parcial(const AmostraCampo& a) {
    if (!a.frac_golpes) return {};
    if (a.frac_cm && *a.frac_cm != 0) return QStringLiteral("%1/%2").arg(*a.frac_golpes).arg(*a.frac_cm);
    return QString::number(*a.frac_golpes);
}

}  // namespace

int penetracao_cm(const AmostraCampo& a, int segmento) {
    const auto& p = segmento == 0 ? a.p1_cm : segmento == 1 ? a.p2_cm : a.p3_cm;
    return p.value_or(15);
}

bool recusa(const AmostraCampo& a) {
    // With ph set the test is not a refusal, however short its segments are.
    if (a.ph) return false;
    for (int i = 0; i < 3; ++i)
        if (segmento_parcial(a, i)) return true;
    return cravacao_parcial_curta(a);
}

double penetracao_m(const AmostraCampo& a) {
    // Down to the last segment with blows: one left blank before it was
    // driven all the same; a segment that stopped short ends the test.
    int ultimo = -1;
    // Keeps the highest index that has blows, a typed 0 included, so blanks after it add no depth.
    for (int i = 0; i < 3; ++i)
        if (golpes_do(a, i)) ultimo = i;
    int cm = 0;
    bool algum = ultimo >= 0;
    for (int i = 0; i <= ultimo; ++i) {
        // Blows of 10, 20 and 30 over 8 cm give 15 + 15 + 8 = 38, so 0.38 m; if the 2nd segment
        // had stopped at 8 cm, the loop would end at 23. A negative penetration adds nothing.
        cm += std::max(0, penetracao_cm(a, i));
        if (segmento_parcial(a, i)) break;
    }
    // The partial drive counts only when no segment has blows, so the two records are not added
    // together: 30 blows over 10 cm alone give 0.10 m.
    if (!algum && a.frac_golpes && a.frac_cm && *a.frac_cm > 0) {
        algum = true;
        cm = *a.frac_cm;
    }
    return algum ? cm / 100.0 : 0.45;
}

QString texto_segmento(const AmostraCampo& a, int segmento) {
    const auto& g = golpes_do(a, segmento);
    if (!g) return {};
    const int cm = penetracao_cm(a, segmento);
    if (cm == 15) return QString::number(*g);
    return QStringLiteral("%1/%2").arg(*g).arg(cm);
}

QString texto_soma(const AmostraCampo& a, int primeiro) {
    const auto s = primeiro == 0 ? soma_12(a) : soma_23(a);
    // A partial drive stands in only when both segments of the pair are blank.
    if (!s) return texto_parcial(a);
    int cm = 0;
    bool inteira = true;
    for (int i = primeiro; i < primeiro + 2; ++i) {
        // A blank segment gives neither blows nor centimetres. With 25 blows and then 30 over 8
        // cm, the sum is 55 and the depth 15 + 8, written "55/23".
        if (!golpes_do(a, i)) continue;
        const int p = penetracao_cm(a, i);
        cm += p;
        inteira = inteira && p == 15;
    }
    if (inteira) return QString::number(*s);
    return QStringLiteral("%1/%2").arg(*s).arg(cm);
}

QString texto_n_spt(const AmostraCampo& a) {
    if (!recusa(a)) {
        const auto n = n_spt(a);
        return n ? QString::number(*n) : QString();
    }
    // The order of these tests picks which refusal is shown: a short 2nd or 3rd segment comes
    // first, then a short partial drive, then a short 1st segment.
    if (soma_23(a) && (segmento_parcial(a, 1) || segmento_parcial(a, 2))) return texto_soma(a, 1);
    if (cravacao_parcial_curta(a)) return texto_parcial(a);
    if (segmento_parcial(a, 0)) return texto_segmento(a, 0);
    if (soma_23(a)) return texto_soma(a, 1);
    return QString::number(config::IMPENETRAVEL_GOLPES);
}

namespace {

// Looks for "arenos" in the 12 characters before the first "argilo", so "solo arenoso argiloso" is
// not clayey while "solo argiloso" is.
bool argiloso_pelas_palavras(const QString& texto) {
    const QString t = texto.toLower();
    if (!t.contains(QLatin1String("argila")) && !t.contains(QLatin1String("argilo"))) return false;
    const qsizetype pos = t.indexOf(QLatin1String("argilo"));
    const QString antes = pos < 0 ? t : t.left(pos);
    return !antes.right(12).contains(QLatin1String("arenos"));
}

}  // namespace

bool is_argiloso(const QString& texto) {
    // An empty result means the soils do not decide; false is a real answer and must not fall
    // through to the words.
    if (const auto c = classificacao::consistencia_pelos_solos(classificacao::solos_da_descricao(texto)))
        return *c;
    return argiloso_pelas_palavras(texto);
}

bool is_argiloso(const Camada* camada) {
    if (!camada) return false;
    // Another forced family, or none, decides nothing here and leaves the choice to the layer's
    // soils.
    const QString& forcada = camada->familia;
    if (forcada == QLatin1String("argila")) return true;
    if (forcada == QLatin1String("areia") || forcada == QLatin1String("pedregulho") ||
        forcada == QLatin1String("rocha"))
        return false;
    const classificacao::Solos s =
        classificacao::solos_da_camada(camada->classificacao, camada->fracao1, camada->fracao2);
    if (const auto c = classificacao::consistencia_pelos_solos(s)) return *c;
    return argiloso_pelas_palavras(camada->classificacao.trimmed().isEmpty()
                                       ? camada->fracao1 + QLatin1Char(' ') + camada->fracao2
                                       : camada->classificacao);
}

Designacao designacao(std::optional<int> n, bool argiloso) {
    if (!n) return {};
    const auto& tabela = argiloso ? config::CONSISTENCIA : config::COMPACIDADE;
    // Both ends of a range are included and the first match wins, so a count that falls between
    // two ranges gets an empty label.
    for (const auto& f : tabela)
        if (f.n_de <= *n && *n <= f.n_ate) return {f.label, f.nivel};
    return {};
}

int nivel_designacao(std::optional<int> n, bool argiloso) {
    return designacao(n, argiloso).nivel;
}

QString familia_geologica(const QString& texto, const QString& familia_forcada) {
    if (!familia_forcada.isEmpty()) return familia_forcada;
    const classificacao::Solos s = classificacao::solos_da_descricao(texto);
    if (!s.principal.isEmpty()) return s.principal;
    // No soil noun: the family words still tell a fill, an organic soil or a
    // soil named by its adjective ("Solo argiloso"). A rock word here stands
    // in a complement or a genesis ("fragmentos de rocha", "solo de alteração
    // de rocha"), which describe a soil.
    const QString t = texto.toLower();
    for (const auto& [familia, palavras] : config::GEO_KEYWORDS) {
        // Without this skip, "fragmentos de rocha" would turn a soil into rock.
        if (familia == QLatin1String("rocha")) continue;
        for (const auto& p : palavras)
            if (t.contains(p)) return familia;
    }
    return QStringLiteral("generico");
}

QString familia_camada(const Camada& camada) {
    // The fractions are read only when there is neither a description nor a forced family; a
    // forced family goes on to familia_geologica, which returns it unchanged.
    if (camada.classificacao.trimmed().isEmpty() && camada.familia.isEmpty())
        return familia_geologica(camada.fracao1 + QLatin1Char(' ') + camada.fracao2);
    return familia_geologica(camada.classificacao, camada.familia);
}

// Returns a reference into GEO_PATTERNS, not a copy. The table must keep its "generico" entry,
// because the pointer is followed without a test when the key is unknown.
const config::PadraoGeologico& padrao_geologico(const QString& familia) {
    const config::PadraoGeologico* generico = nullptr;
    for (const auto& [chave, padrao] : config::GEO_PATTERNS) {
        if (chave == familia) return padrao;
        if (chave == QLatin1String("generico")) generico = &padrao;
    }
    return *generico;
}

SeriesGrafico series_grafico(const Furo& furo) {
    SeriesGrafico s;
    auto ponto = [](std::vector<std::pair<double, int>>& curva, double prof, std::optional<int> v) {
        // An absent value adds no point, so the two curves can differ in length and must not be
        // paired by index.
        if (v) curva.emplace_back(prof, std::min(*v, config::IMPENETRAVEL_GOLPES));
    };
    for (const auto& a : furo.amostras) {
        // The point stands where the test ended, not where it began: a sample at 2.00 m that went
        // down 0.38 m is drawn at 2.38 m.
        const double prof = config::safe_float(a.profundidade) + penetracao_m(a);
        if (recusa(a)) {
            // The first 30 cm reached whole keep their count; the rest of a
            // refusal is the hardest material, at the graph's right end.
            const bool c12_inteira = soma_12(a) && !segmento_parcial(a, 0) && !segmento_parcial(a, 1) &&
                                     !cravacao_parcial_curta(a);
            // For blows of 10, 20 and 30 over 8 cm, this curve keeps 10 + 20 = 30, the next goes
            // to the right end, and the label reads "50/23".
            ponto(s.c12, prof, c12_inteira ? soma_12(a) : config::IMPENETRAVEL_GOLPES);
            ponto(s.c23, prof, config::IMPENETRAVEL_GOLPES);
            s.recusas.push_back({prof, texto_n_spt(a)});
            continue;
        }
        // A partial drive that is no refusal gives both curves the same count when their sums are
        // blank.
        ponto(s.c12, prof, soma_12(a) ? soma_12(a) : a.frac_golpes);
        ponto(s.c23, prof, soma_23(a) ? soma_23(a) : a.frac_golpes);
    }
    return s;
}

double fim_das_amostras(const Furo& furo) {
    if (furo.amostras.empty()) return 0.0;
    // The deepest sample's own test, as the sheet records it.
    const AmostraCampo* funda = &furo.amostras.front();
    // The list need not be sorted by depth; between samples of equal depth the first one is kept.
    for (const auto& a : furo.amostras)
        if (config::safe_float(a.profundidade) > config::safe_float(funda->profundidade)) funda = &a;
    return config::safe_float(funda->profundidade) + penetracao_m(*funda);
}

double profundidade_final(const Furo& furo) {
    const double limite = config::safe_float(furo.limite_sondagem);
    // A limit of 0 reads as not given, so the samples decide.
    if (limite != 0.0) return limite;
    return fim_das_amostras(furo);
}

int amostras_abaixo_do_limite(const Furo& furo) {
    const double limite = config::safe_float(furo.limite_sondagem);
    // Written as a negation so that a limit that is not a number also counts as no limit.
    if (!(limite > 0.0)) return 0;
    int n = 0;
    for (const auto& a : furo.amostras)
        if (config::safe_float(a.profundidade) + penetracao_m(a) > limite + 1e-6) ++n;
    return n;
}

QString aviso_abaixo_do_limite(const Furo& furo) {
    const int n = amostras_abaixo_do_limite(furo);
    if (n == 0) return {};
    return QStringLiteral(
               "%1 amostra(s) do furo %2 abaixo do limite de sondagem (%3); confira o limite ou a "
               "profundidade das amostras.")
        .arg(n)
        .arg(furo.nome(), config::metros_br(furo.limite_sondagem));
}

double profundidade_desenhada(const Furo& furo) {
    // With a limit of 10.00 m and samples ending at 10.45 m, the drawing goes to 10.45 m although
    // the final depth stays 10.00 m.
    return std::max(profundidade_final(furo), fim_das_amostras(furo));
}

bool detectar_impenetravel(const Furo& furo) {
    for (const auto& a : furo.amostras) {
        const auto n = n_spt(a);
        // A test driven whole also counts here once its sum reaches the threshold; it need not be
        // a refusal.
        if (n && *n >= config::IMPENETRAVEL_GOLPES) return true;
    }
    return false;
}

ResumoFuro resumo_furo(const Furo& furo) {
    ResumoFuro r;
    r.nome = furo.nome();
    r.profundidade_final = profundidade_final(furo);
    r.n_amostras = static_cast<int>(furo.amostras.size());
    r.n_camadas = static_cast<int>(furo.camadas.size());
    r.impenetravel = detectar_impenetravel(furo);
    // A level still stored in a borehole marked as having none is held back.
    if (!furo.na_ausente) r.na = furo.na_inicial;
    return r;
}

namespace {
// Must stay a strict comparison: the sort requires it, and equal tops then keep their list order.
bool topo_acima(const Camada& a, const Camada& b) {
    return config::safe_float(a.profundidade_topo) < config::safe_float(b.profundidade_topo);
}
}  // namespace

// The pointers refer to the caller's vector, so adding, removing or reordering its layers makes
// this list unusable.
std::vector<const Camada*> camadas_ordenadas(const std::vector<Camada>& camadas) {
    std::vector<const Camada*> ordem;
    ordem.reserve(camadas.size());
    for (const auto& c : camadas) ordem.push_back(&c);
    std::stable_sort(ordem.begin(), ordem.end(),
                     [](const Camada* a, const Camada* b) { return topo_acima(*a, *b); });
    return ordem;
}

void ordenar_camadas(std::vector<Camada>& camadas) {
    std::stable_sort(camadas.begin(), camadas.end(), topo_acima);
}

const Camada* camada_em(const Furo& furo, double profundidade) {
    const Camada* vigente = nullptr;
    for (const Camada* c : camadas_ordenadas(furo)) {
        // The last top at or above the depth wins. With tops at 0, 2.50 and 6.00 m, a depth of
        // 2.50 m gives the second layer; of layers with equal tops, the later in the list is
        // returned.
        if (config::safe_float(c->profundidade_topo) <= profundidade + 0.000001)
            vigente = c;
        else
            break;
    }
    return vigente;
}

// Each entry weighs the same in the score. A sounding limit above 0 meets two of them, its own and
// the stopping criterion, while a mouth elevation of 0 reads as not given.
const std::vector<CriterioConf> CRITERIOS_CONF = {
    {QStringLiteral("Amostras cadastradas"), [](const Furo& f) { return f.amostras.size() >= 2; }},
    {QStringLiteral("Classificação das camadas"),
     [](const Furo& f) {
         return !f.camadas.empty() && std::all_of(f.camadas.begin(), f.camadas.end(),
                                                  [](const Camada& c) { return !c.classificacao.isEmpty(); });
     }},
    {QStringLiteral("Coordenadas informadas"),
     [](const Furo& f) { return !f.coordenadas.trimmed().isEmpty(); }},
    {QStringLiteral("Nível d'água definido"),
     [](const Furo& f) { return f.na_ausente || f.na_inicial.has_value(); }},
    {QStringLiteral("Cota da boca informada"),
     [](const Furo& f) { return config::safe_float(f.cota_boca) != 0.0; }},
    {QStringLiteral("Limite de sondagem definido"),
     [](const Furo& f) { return config::safe_float(f.limite_sondagem) > 0.0; }},
    {QStringLiteral("Critério de paralisação NBR"),
     [](const Furo& f) { return detectar_impenetravel(f) || config::safe_float(f.limite_sondagem) > 0.0; }},
    {QStringLiteral("Observação de campo"), [](const Furo& f) { return !f.observacao.trimmed().isEmpty(); }},
};

// Must stay in descending order of minimum, since the first one reached is taken; the 0 at the end
// gives every score a medal.
const std::vector<Medalha> MEDALHAS = {
    {90, QStringLiteral("🥇 Ouro"), QStringLiteral("#B8860B")},
    {70, QStringLiteral("🥈 Prata"), QStringLiteral("#708090")},
    {0, QStringLiteral("🥉 Bronze"), QStringLiteral("#CD7F32")},
};

Conformidade indice_conformidade(const Furo& furo) {
    Conformidade c;
    int passados = 0;
    for (const auto& crit : CRITERIOS_CONF) {
        bool ok = false;
        // A test that throws counts as not met, so one bad record does not lose the whole index.
        try {
            ok = crit.teste(furo);
        } catch (...) {
            ok = false;
        }
        passados += ok ? 1 : 0;
        c.criterios.push_back({crit.label, ok});
    }
    // Eight criteria make steps of 12.5: seven met give 87.5, rounded to 88 and so silver, which
    // leaves gold for all eight.
    c.score = dividir_arredondando_par(100 * passados, static_cast<int>(CRITERIOS_CONF.size()));
    for (const auto& m : MEDALHAS) {
        if (c.score >= m.minimo) {
            c.medalha = m.texto;
            c.cor = m.cor;
            break;
        }
    }
    return c;
}

}  // namespace taludex::calc
