/*
 * Estimates the tip and shaft resistance and the allowable load of a pile at successive test
 * depths of a borehole, by the Aoki–Velloso and the Décourt–Quaresma methods. One coefficient
 * table, built on first use, holds the defaults under text keys; each computation copies it,
 * applies its own adjustments and records which keys it read. Layer text is reduced to one of the
 * listed soils, or to a reason why there is none. calcular then sorts the tests by depth, gathers
 * each soil's coefficients, and for each tip depth adds up the shaft above it.
 */
#include "taludex_estacas.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>

#include "core/taludex_config.h"
#include "geotech/taludex_calc.h"
#include "geotech/taludex_classificacao.h"

namespace taludex::estacas {

namespace {

// Links a soil to its coefficient rows. K and the Aoki–Velloso α have a row per soil, while the
// Décourt–Quaresma values are shared by coarser groups, hence the two extra row names.
struct InfoSolo {
    Solo solo;
    const char* nome;
    const char* grupo;  // "argilas", "siltes", "areias": the row of α and β
    const char* c;      // the row of C
};

// nome is more than a label: linha finds soils by this exact spelling, and the table keys are
// built from it. Plain "silte" takes its C from the "silte argiloso" row.
constexpr InfoSolo SOLOS[] = {
    {Solo::Areia, "areia", "areias", "areia"},
    {Solo::AreiaSiltosa, "areia siltosa", "areias", "areia"},
    {Solo::AreiaSiltoargilosa, "areia siltoargilosa", "areias", "areia"},
    {Solo::AreiaArgilosa, "areia argilosa", "areias", "areia"},
    {Solo::AreiaArgilossiltosa, "areia argilossiltosa", "areias", "areia"},
    {Solo::Silte, "silte", "siltes", "silte argiloso"},
    {Solo::SilteArenoso, "silte arenoso", "siltes", "silte arenoso"},
    {Solo::SilteArenoargiloso, "silte arenoargiloso", "siltes", "silte arenoso"},
    {Solo::SilteArgiloso, "silte argiloso", "siltes", "silte argiloso"},
    {Solo::SilteArgiloarenoso, "silte argiloarenoso", "siltes", "silte argiloso"},
    {Solo::Argila, "argila", "argilas", "argila"},
    {Solo::ArgilaArenosa, "argila arenosa", "argilas", "argila"},
    {Solo::ArgilaArenossiltosa, "argila arenossiltosa", "argilas", "argila"},
    {Solo::ArgilaSiltosa, "argila siltosa", "argilas", "argila"},
    {Solo::ArgilaSiltoarenosa, "argila siltoarenosa", "argilas", "argila"},
};

const InfoSolo& info_solo(Solo s) {
    for (const auto& i : SOLOS)
        if (i.solo == s) return i;
    return SOLOS[0];
}

// codigo becomes part of the coefficient keys and is what tipo_por_codigo accepts, so changing one
// also changes the keys that stored adjustments must match.
constexpr InfoTipo TIPOS[] = {
    {Tipo::Franki, "franki", "Franki"},
    {Tipo::Metalica, "metalica", "Metálica"},
    {Tipo::PreMoldada, "pre-moldada", "Pré-moldada"},
    {Tipo::Escavada, "escavada", "Escavada"},
    {Tipo::EscavadaBentonita, "escavada-bentonita", "Escavada com bentonita"},
    {Tipo::HeliceContinua, "helice-continua", "Hélice contínua"},
    {Tipo::Raiz, "raiz", "Raiz"},
};

const QString AV_K = QStringLiteral("Aoki e Velloso (1975)");
const QString AV_F = QStringLiteral("Cintra e Aoki (2010)");
const QString NBR = QStringLiteral("ABNT NBR 6122:2019, 6.2.1.2.1");
const QString DQ_C = QStringLiteral("Décourt e Quaresma (1978)");
const QString DQ_N = QStringLiteral("Décourt (1982)");
const QString DQ_AB = QStringLiteral("Décourt (1996)");
const QString CONVENCAO = QStringLiteral("convenção desta estimativa");

std::vector<Coeficiente> montar_tabela() {
    std::vector<Coeficiente> t;
    // K (kPa) and α (%) by soil.
    const std::vector<std::tuple<Solo, double, double>> av = {
        {Solo::Areia, 1000, 1.4},
        {Solo::AreiaSiltosa, 800, 2.0},
        {Solo::AreiaSiltoargilosa, 700, 2.4},
        {Solo::AreiaArgilosa, 600, 3.0},
        {Solo::AreiaArgilossiltosa, 500, 2.8},
        {Solo::Silte, 400, 3.0},
        {Solo::SilteArenoso, 550, 2.2},
        {Solo::SilteArenoargiloso, 450, 2.8},
        {Solo::SilteArgiloso, 230, 3.4},
        {Solo::SilteArgiloarenoso, 250, 3.0},
        {Solo::Argila, 200, 6.0},
        {Solo::ArgilaArenosa, 350, 2.4},
        {Solo::ArgilaArenossiltosa, 300, 2.8},
        {Solo::ArgilaSiltosa, 220, 4.0},
        {Solo::ArgilaSiltoarenosa, 330, 3.0},
    };
    for (const auto& [s, k, a] : av) {
        const QString n = QString::fromUtf8(info_solo(s).nome);
        t.push_back({QStringLiteral("av.K.") + n, QStringLiteral("K (kPa), %1").arg(n), k, AV_K});
        t.push_back({QStringLiteral("av.alfa.") + n, QStringLiteral("α (%), %1").arg(n), a, AV_K});
    }
    // F1 and F2 by pile type; the precast pile's F1 depends on its diameter.
    const std::vector<std::tuple<Tipo, double, double>> f = {
        {Tipo::Franki, 2.50, 5.00},         {Tipo::Metalica, 1.75, 3.50},
        {Tipo::Escavada, 3.00, 6.00},       {Tipo::EscavadaBentonita, 3.00, 6.00},
        {Tipo::HeliceContinua, 2.00, 4.00}, {Tipo::Raiz, 2.00, 4.00},
    };
    // The precast pile is absent on purpose: it has the two rule coefficients below in place of
    // fixed F1 and F2 rows, and calcular branches on that type.
    for (const auto& [tipo, f1, f2] : f) {
        const QString c = QString::fromLatin1(info(tipo).codigo), n = QString::fromUtf8(info(tipo).nome);
        t.push_back({QStringLiteral("av.F1.") + c, QStringLiteral("F1, %1").arg(n), f1, AV_F});
        t.push_back({QStringLiteral("av.F2.") + c, QStringLiteral("F2, %1").arg(n), f2, AV_F});
    }
    t.push_back({QStringLiteral("av.F1.pre-moldada.d"), QStringLiteral("F1 = 1 + D/x, Pré-moldada: x (m)"),
                 0.80, AV_F});
    t.push_back(
        {QStringLiteral("av.F2.pre-moldada.fator"), QStringLiteral("F2 = x·F1, Pré-moldada: x"), 2.0, AV_F});
    t.push_back({QStringLiteral("av.FS"), QStringLiteral("Fator de segurança global, Padm = (Rp + Rl)/FS"),
                 2.0, NBR});
    // Décourt–Quaresma.
    for (const auto& [solo, c] : std::vector<std::pair<const char*, double>>{
             {"argila", 120}, {"silte argiloso", 200}, {"silte arenoso", 250}, {"areia", 400}})
        t.push_back({QStringLiteral("dq.C.") + QString::fromUtf8(solo),
                     QStringLiteral("C (kPa), %1").arg(QString::fromUtf8(solo)), c, DQ_C});
    // The flags cover a whole line of three values, marking all the α or all the β of a pile type
    // as indicative.
    struct AB {
        Tipo tipo;
        double alfa[3], beta[3];  // argilas, siltes, areias
        bool alfa_indicativo, beta_indicativo;
    };
    const std::vector<AB> ab = {
        {Tipo::Franki, {1, 1, 1}, {1, 1, 1}, false, false},
        {Tipo::Metalica, {1, 1, 1}, {1, 1, 1}, false, false},
        {Tipo::PreMoldada, {1, 1, 1}, {1, 1, 1}, false, false},
        {Tipo::Escavada, {0.85, 0.60, 0.50}, {0.80, 0.65, 0.50}, false, true},
        {Tipo::EscavadaBentonita, {0.85, 0.60, 0.50}, {0.90, 0.75, 0.60}, false, true},
        {Tipo::HeliceContinua, {0.30, 0.30, 0.30}, {1.0, 1.0, 1.0}, true, true},
        {Tipo::Raiz, {0.85, 0.60, 0.50}, {1.5, 1.5, 1.5}, true, true},
    };
    // The order must follow the alfa and beta arrays above, and the names must equal
    // InfoSolo::grupo, because calcular forms its keys from that field.
    const char* grupos[3] = {"argilas", "siltes", "areias"};
    for (const auto& x : ab) {
        const QString c = QString::fromLatin1(info(x.tipo).codigo), n = QString::fromUtf8(info(x.tipo).nome);
        for (int g = 0; g < 3; ++g)
            t.push_back({QStringLiteral("dq.alfa.%1.%2").arg(c, QLatin1String(grupos[g])),
                         QStringLiteral("α, %1, %2").arg(n, QLatin1String(grupos[g])), x.alfa[g], DQ_AB,
                         x.alfa_indicativo});
        for (int g = 0; g < 3; ++g)
            t.push_back({QStringLiteral("dq.beta.%1.%2").arg(c, QLatin1String(grupos[g])),
                         QStringLiteral("β, %1, %2").arg(n, QLatin1String(grupos[g])), x.beta[g], DQ_AB,
                         x.beta_indicativo});
    }
    for (const auto& i : TIPOS) {
        // These types cap the shaft's N at 15 where the others use 50. The bored pile with
        // bentonite is not in the group and keeps 50.
        const bool curto = i.tipo == Tipo::Escavada || i.tipo == Tipo::HeliceContinua || i.tipo == Tipo::Raiz;
        const bool convencao = i.tipo == Tipo::HeliceContinua || i.tipo == Tipo::Raiz;
        const QString c = QString::fromLatin1(i.codigo), n = QString::fromUtf8(i.nome);
        t.push_back(
            {QStringLiteral("dq.Nmin.") + c, QStringLiteral("N mínimo no fuste, %1").arg(n), 3, DQ_N});
        t.push_back({QStringLiteral("dq.Nmax.") + c, QStringLiteral("N máximo no fuste, %1").arg(n),
                     curto ? 15.0 : 50.0, convencao ? CONVENCAO : DQ_N});
    }
    // The tip and shaft factors work together and the global factor below is a second limit;
    // calcular takes the smaller of the two loads.
    t.push_back(
        {QStringLiteral("dq.FSp"), QStringLiteral("Fator da ponta, Padm = Rp/x + Rl/y: x"), 4.0, DQ_C});
    t.push_back(
        {QStringLiteral("dq.FSl"), QStringLiteral("Fator do fuste, Padm = Rp/x + Rl/y: y"), 1.3, DQ_C});
    t.push_back({QStringLiteral("dq.FS"), QStringLiteral("Fator global, Padm ≤ (Rp + Rl)/x"), 2.0, NBR});
    return t;
}

// The values in force for one computation, with what it used.
class Valores {
public:
    // Defaults go in first, then adjustments replace them. Unknown keys and values that are not
    // finite are ignored, and if a key appears twice the later one wins.
    explicit Valores(const std::vector<Ajuste>& ajustes) {
        for (const auto& c : coeficientes()) tabela_[c.chave] = c.valor;
        for (const auto& a : ajustes)
            if (tabela_.count(a.chave) && std::isfinite(a.valor)) {
                tabela_[a.chave] = a.valor;
                // Marked as adjusted even when the new value equals the default.
                ajustados_.insert(a.chave);
            }
    }
    // Each read is recorded, so looking a value up without needing it would list it as used. A key
    // missing from the table throws std::out_of_range.
    double operator()(const QString& chave) {
        usados_.insert(chave);
        return tabela_.at(chave);
    }
    void anotar(Calculo& c) const {
        // Walking the table instead of the set gives the lists the table's order. An adjustment is
        // reported only if the computation actually read it.
        for (const auto& x : coeficientes())
            if (usados_.count(x.chave)) {
                c.usados << x.chave;
                if (ajustados_.count(x.chave)) c.ajustados << x.chave;
            }
    }

private:
    std::map<QString, double> tabela_;
    std::set<QString> usados_, ajustados_;
};

struct Metro {
    double topo;  // the test's depth
    int n;
    SoloCamada solo;
};

// Decomposition splits an accented letter into its base and a combining mark, and removing the
// marks leaves plain letters: "Orgânico" becomes "organico".
QString sem_acento(QString s) {
    s = s.normalized(QString::NormalizationForm_D);
    s.remove(QRegularExpression(QStringLiteral("\\p{Mn}")));
    return s.toLower();
}

// Builds the soil's name from families and looks it up among SOLOS. Areia with silte then argila
// gives "areia siltoargilosa"; the reverse order gives "areia argilossiltosa", a different soil
// with its own K.
std::optional<Solo> linha(const QString& principal, const QStringList& adjetivos) {
    // value() gives an empty string past the end of the list, so no adjective, one, or two can be
    // told apart below.
    const QString a = adjetivos.value(0), b = adjetivos.value(1);
    auto achar = [](const QString& n) -> std::optional<Solo> {
        for (const auto& i : SOLOS)
            if (n == QLatin1String(i.nome)) return i.solo;
        return std::nullopt;
    };
    static const std::map<QString, QString> simples = {
        {"areia", "arenosa"}, {"silte", "siltosa"}, {"argila", "argilosa"}};
    static const std::map<QString, QString> prefixo = {
        {"areia", "areno"}, {"silte", "silto"}, {"argila", "argilo"}};
    static const std::map<QString, QString> simples_m = {
        {"areia", "arenoso"}, {"silte", "siltoso"}, {"argila", "argiloso"}};
    // "silte" is masculine while "areia" and "argila" are feminine, so the adjective needs the
    // matching ending to equal a name in SOLOS.
    const bool masc = principal == u"silte";
    const auto& adj = masc ? simples_m : simples;
    if (a.isEmpty()) return achar(principal);
    if (b.isEmpty()) return achar(principal + u' ' + adj.at(a));
    // Two adjectives: the compound form ("siltoargilosa", "arenossiltosa").
    QString segundo = adj.at(b);
    // The s is doubled when a prefix ending in o meets "siltosa" or "siltoso": "areno" and
    // "siltosa" make "arenossiltosa".
    QString composto = prefixo.at(a) + (segundo.startsWith(u's') ? QStringLiteral("s") : QString()) + segundo;
    if (auto s = achar(principal + u' ' + composto)) return s;
    // If the compound has no row, the first adjective alone decides.
    return achar(principal + u' ' + adj.at(a));
}

}  // namespace

const std::vector<InfoTipo>& tipos() {
    static const std::vector<InfoTipo> t(std::begin(TIPOS), std::end(TIPOS));
    return t;
}

std::optional<Tipo> tipo_por_codigo(const QString& codigo) {
    for (const auto& i : TIPOS)
        if (codigo == QLatin1String(i.codigo)) return i.tipo;
    return std::nullopt;
}

// A value not in the list falls back to the first entry, so the reference returned is always
// valid.
const InfoTipo& info(Tipo t) {
    for (const auto& i : TIPOS)
        if (i.tipo == t) return i;
    return TIPOS[0];
}

QString nome(Solo s) {
    return QString::fromUtf8(info_solo(s).nome);
}

// Built once, on the first call, and shared for the rest of the program. montar_tabela must not
// call this function, since it would re-enter its own initialisation.
const std::vector<Coeficiente>& coeficientes() {
    static const std::vector<Coeficiente> t = montar_tabela();
    return t;
}

// Returns either a soil or the reason there is none; calcular shows that reason for a tip in such
// a layer, and the layer adds no shaft friction.
SoloCamada solo_da_camada(const models::Camada* camada) {
    if (!camada) return {std::nullopt, QStringLiteral("sem camada")};
    const auto solos =
        classificacao::solos_da_camada(camada->classificacao, camada->fracao1, camada->fracao2);
    QString principal = solos.principal;
    const QString familia = camada->familia.trimmed();
    // A stored family takes precedence: the text can mark a layer as fill only when familia is
    // blank. The two checks below follow the same rule.
    if (familia == u"aterro" || (familia.isEmpty() && principal == u"aterro"))
        return {std::nullopt, QStringLiteral("aterro")};
    if (familia == u"organico" || (familia.isEmpty() && principal == u"organico"))
        return {std::nullopt, QStringLiteral("solo orgânico")};
    if (familia == u"rocha" || (familia.isEmpty() && principal == u"rocha"))
        return {std::nullopt, QStringLiteral("rocha")};
    // SOLOS has no gravel, so gravel is computed with the sand values.
    if (principal == u"pedregulho") principal = QStringLiteral("areia");
    if (principal != u"areia" && principal != u"silte" && principal != u"argila")
        return {std::nullopt, QStringLiteral("sem solo")};
    // The adjectives of the principal soil's clause, compound ones split
    // ("silto-argilosa", "argilossiltosa", "argilo siltosa").
    const QString texto = camada->classificacao.trimmed().isEmpty() ? camada->fracao1 + u' ' + camada->fracao2
                                                                    : camada->classificacao;
    // The clause of the principal soil's noun: from the noun to the next comma.
    QString oracao = sem_acento(texto);
    static const QRegularExpression nome_solo(QStringLiteral("\\b(areia|silte|argila|pedregulho|cascalho)"));
    if (const auto m = nome_solo.match(oracao); m.hasMatch()) oracao = oracao.mid(m.capturedStart());
    // Cuts at the comma and at " com " so that colours and complements add no adjectives: "argila
    // siltosa com areia, cinza" leaves "argila siltosa".
    oracao = oracao.section(u',', 0, 0).section(QStringLiteral(" com "), 0, 0);
    // Matches stems inside words, so one compound yields two hits: "argilossiltosa" gives argilo
    // and then silto. The bare nouns "areia", "silte" and "argila" contain none of these stems.
    static const QRegularExpression re(QStringLiteral("(silto|siltos|argilo|argilos|areno|arenos)"));
    QStringList adjetivos;
    for (auto it = re.globalMatch(oracao); it.hasNext();) {
        const QString m = it.next().captured(1);
        const QString solo = m.startsWith(QStringLiteral("silt"))    ? QStringLiteral("silte")
                             : m.startsWith(QStringLiteral("argil")) ? QStringLiteral("argila")
                                                                     : QStringLiteral("areia");
        // Order of appearance is kept because linha tells "siltoargilosa" from "argilossiltosa" by
        // it. Repeats and the principal's own family are left out.
        if (solo != principal && !adjetivos.contains(solo)) adjetivos << solo;
    }
    return {linha(principal, adjetivos.mid(0, 2)), {}};
}

std::optional<Secao> circular(double d) {
    // The finite check is needed because a NaN would pass d <= 0 as false.
    if (!std::isfinite(d) || d <= 0) return std::nullopt;
    return Secao{std::numbers::pi * d * d / 4.0, std::numbers::pi * d, d};
}

std::optional<Secao> por_area(double area, double perimetro) {
    if (!std::isfinite(area) || !std::isfinite(perimetro) || area <= 0 || perimetro <= 0) return std::nullopt;
    // The equivalent diameter 4A/U returns D for a circle, and for a square of side 0.30 m gives 4
    // × 0.09 / 1.20 = 0.30 m. Only the precast F1 rule uses it in calcular.
    return Secao{area, perimetro, 4.0 * area / perimetro};
}

// A numeric result takes priority and is held between 0 and the refusal count. Without one, ph or
// pm gives 0; with neither, the result is empty and calcular leaves the sample out, which is
// different from counting it as zero.
std::optional<int> n_do_ensaio(const models::AmostraCampo& a) {
    if (const auto n = calc::n_spt(a)) return std::clamp(*n, 0, config::IMPENETRAVEL_GOLPES);
    if (a.ph || a.pm) return 0;
    return std::nullopt;
}

Calculo calcular(const models::Furo& furo, Tipo tipo, const Secao& secao, const std::vector<Ajuste>& ajustes,
                 std::optional<double> comprimento_maximo) {
    Valores v(ajustes);
    Calculo c;
    // The tests in depth order, each with its metre's soil; metres in one
    // layer share its soil, read once.
    std::vector<Metro> metros;
    // The null pointer is a valid key too, so depths without a layer share one "sem camada" entry.
    std::map<const models::Camada*, SoloCamada> lidas;
    for (const auto& a : furo.amostras)
        if (const auto n = n_do_ensaio(a)) {
            const double d = config::safe_float(a.profundidade);
            // The soil is read half a metre below the test's depth, in the middle of the metre it
            // stands for: a test at 3.0 takes the layer at 3.5.
            const models::Camada* camada = calc::camada_em(furo, d + 0.5);
            auto it = lidas.find(camada);
            if (it == lidas.end()) it = lidas.emplace(camada, solo_da_camada(camada)).first;
            metros.push_back({d, *n, it->second});
        }
    // The tip loop takes its neighbours by index and stops at the first depth that is too great,
    // so both need this order. Tests at equal depth keep their recorded order.
    std::stable_sort(metros.begin(), metros.end(),
                     [](const Metro& x, const Metro& y) { return x.topo < y.topo; });

    const QString codigo = QString::fromLatin1(info(tipo).codigo);
    const double ap = secao.area, u = secao.perimetro;
    double f1 = 0, f2 = 0;
    if (tipo == Tipo::PreMoldada) {
        // F1 grows with diameter: with the default 0.80, D = 0.40 m gives F1 = 1.5 and so F2 =
        // 3.0.
        f1 = 1.0 + secao.diametro / v(QStringLiteral("av.F1.pre-moldada.d"));
        f2 = v(QStringLiteral("av.F2.pre-moldada.fator")) * f1;
    } else {
        f1 = v(QStringLiteral("av.F1.") + codigo);
        f2 = v(QStringLiteral("av.F2.") + codigo);
    }
    const double nmin = v(QStringLiteral("dq.Nmin.") + codigo), nmax = v(QStringLiteral("dq.Nmax.") + codigo);
    // Read before the loop, so these factors are listed as used even when no tip depth results.
    const double fs_av = v(QStringLiteral("av.FS")), fs_p = v(QStringLiteral("dq.FSp")),
                 fs_l = v(QStringLiteral("dq.FSl")), fs_dq = v(QStringLiteral("dq.FS"));
    // Each soil's values, looked up once and only for the soils the borehole has.
    struct PorSolo {
        double k, alfa_av, beta, alfa_dq, c;
    };
    std::map<Solo, PorSolo> por_solo;
    // Covers all tests, including those below the maximum length, so the at() calls further down
    // find every soil they ask for.
    for (const auto& m : metros)
        if (m.solo.solo && !por_solo.count(*m.solo.solo)) {
            const InfoSolo& si = info_solo(*m.solo.solo);
            const QString n = QString::fromUtf8(si.nome), g = QLatin1String(si.grupo);
            // The Aoki–Velloso α is stored in percent and becomes a fraction here; the
            // Décourt–Quaresma α is already a factor.
            por_solo[*m.solo.solo] = {v(QStringLiteral("av.K.") + n),
                                      v(QStringLiteral("av.alfa.") + n) / 100.0,
                                      v(QStringLiteral("dq.beta.%1.%2").arg(codigo, g)),
                                      v(QStringLiteral("dq.alfa.%1.%2").arg(codigo, g)),
                                      v(QStringLiteral("dq.C.") + QString::fromUtf8(si.c))};
        }

    // The first tip is at the third test, so fewer than three tests give no result. It also keeps
    // k - 1 from wrapping below zero.
    for (size_t k = 2; k < metros.size(); ++k) {
        const Metro& ponta = metros[k];
        // The small tolerance keeps a depth equal to the limit from being lost to rounding.
        // Breaking is enough because the depths only increase.
        if (comprimento_maximo && ponta.topo > *comprimento_maximo + 1e-9) break;
        Ponta p;
        p.profundidade = ponta.topo;
        p.n = ponta.n;
        // The depth is still listed, with its reason and no results, and deeper tips go on to be
        // computed.
        if (!ponta.solo.solo) {
            p.solo = QStringLiteral("sem ponta: ") + ponta.solo.motivo;
            c.pontas.push_back(p);
            continue;
        }
        p.solo = nome(*ponta.solo.solo);
        const PorSolo& tip = por_solo.at(*ponta.solo.solo);

        // Aoki–Velloso.
        double rl_av = 0;
        // Adds the tests above the tip, each standing for one metre of shaft, so no length factor
        // appears. The tip's own test is excluded.
        for (size_t i = 0; i < k; ++i) {
            if (!metros[i].solo.solo) continue;
            const PorSolo& m = por_solo.at(*metros[i].solo.solo);
            // Uses N as measured, without the limits applied in the other method. Sand with N = 10
            // and F2 = 4 gives 0.014 × 1000 × 10 / 4 = 35 kPa.
            rl_av += m.alfa_av * m.k * metros[i].n / f2;
        }
        rl_av *= u;
        // Stress in kPa times area in m² gives kN.
        const double rp_av = tip.k * ponta.n / f1 * ap;
        p.aoki_velloso = Resultado{rp_av, rl_av, (rp_av + rl_av) / fs_av};

        // Décourt–Quaresma: the tip takes the mean N of L − 1, L and L + 1.
        double soma = 0;
        int quantos = 0;
        // At the last test there is no L + 1, so the mean is over two values. A neighbour without
        // a soil still counts with its N.
        for (size_t i = k - 1; i <= k + 1 && i < metros.size(); ++i) {
            soma += metros[i].n;
            ++quantos;
        }
        const double np = soma / quantos;
        // The shaft's mean N leaves out the test the tip already counts
        // (L − 1), unless it is the only one with friction.
        double soma_beta = 0, soma_nl = 0, n_anterior = 0;
        int n_nl = 0;
        bool anterior_com_atrito = false;
        for (size_t i = 0; i < k; ++i) {
            if (!metros[i].solo.solo) continue;
            // β is added for all metres with a soil, including L − 1; only the mean N leaves that
            // metre out.
            soma_beta += por_solo.at(*metros[i].solo.solo).beta;
            // Limited test by test before averaging: with limits of 3 and 15, counts of 2 and 40
            // enter as 3 and 15, a mean of 9.
            const double n = std::clamp(double(metros[i].n), nmin, nmax);
            if (i == k - 1) {
                n_anterior = n;
                anterior_com_atrito = true;
                continue;
            }
            soma_nl += n;
            ++n_nl;
        }
        // Uses the mean above L − 1, or L − 1 alone if no other metre has friction. With no
        // friction at all the zero is harmless, since soma_beta is zero too.
        const double nl = n_nl ? soma_nl / n_nl : (anterior_com_atrito ? n_anterior : 0.0);
        // Unit friction is 10(N/3 + 1) kPa, so N = 15 gives 60 kPa. The sum of β stands in for the
        // shaft length, each metre weighted by its soil.
        const double rl_dq = u * 10.0 * (nl / 3.0 + 1.0) * soma_beta;
        const double rp_dq = tip.alfa_dq * tip.c * np * ap;
        // Either limit may govern. With Rp = 400 and Rl = 600 the partial factors give 100 + 461.5
        // = 561.5 and the global one gives 500, so 500 is taken.
        const double padm = std::min(rp_dq / fs_p + rl_dq / fs_l, (rp_dq + rl_dq) / fs_dq);
        p.decourt_quaresma = Resultado{rp_dq, rl_dq, padm};
        c.pontas.push_back(p);
    }
    // Must come after the last lookup, since it copies the keys recorded so far.
    v.anotar(c);
    return c;
}

}  // namespace taludex::estacas
