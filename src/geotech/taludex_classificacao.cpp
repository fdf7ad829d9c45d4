/*
 * Holds the vocabularies for describing a soil layer and composes the chosen entries into one
 * sentence. The 1st fraction drives the choices: it selects the rows of 2nd fractions and 1st
 * complements, and together with the 2nd fraction it decides in tipo_resistencia between the
 * consistency and compactness scales. resistencia_por_nspt follows the same decision to turn a
 * blow count into a label spelled like an entry of the matching list. gerar_descricao joins
 * whatever it receives and does not check it against the lists.
 */
#include "geotech/taludex_classificacao.h"

namespace taludex::classificacao {

// Each non-empty entry is also a key of FRACOES_2. Keys are compared exactly, so renaming an entry
// in one place only would silently lose its options.
const QStringList FRACOES_1 = {
    "",
    QStringLiteral("Argila"),
    QStringLiteral("Silte"),
    QStringLiteral("Areia"),
    QStringLiteral("Pedregulho"),
    "Aterro",
    QStringLiteral("Turfa"),
    QStringLiteral("Solo orgânico"),
};

// The wording also steers the resistance scale: "argiloso" and "argilosa" contain a keyword of
// ARGILOSO_KEYWORDS, so choosing them moves silt or sand to consistency.
const std::vector<std::pair<QString, QStringList>> FRACOES_2 = {
    {QStringLiteral("Argila"), {"", QStringLiteral("siltosa"), QStringLiteral("arenosa")}},
    {QStringLiteral("Silte"), {"", QStringLiteral("argiloso"), QStringLiteral("arenoso")}},
    {QStringLiteral("Areia"),
     {"", QStringLiteral("fina"), QStringLiteral("média"), QStringLiteral("grossa"),
      QStringLiteral("de granulação variada"), QStringLiteral("argilosa"), QStringLiteral("siltosa")}},
    {QStringLiteral("Pedregulho"),
     {"", QStringLiteral("fino"), QStringLiteral("médio"), QStringLiteral("grosso"),
      QStringLiteral("com matacões"), QStringLiteral("com blocos")}},
    {QStringLiteral("Aterro"),
     {"", QStringLiteral("arenoso"), QStringLiteral("argiloso"), QStringLiteral("siltoso"),
      QStringLiteral("com entulho")}},
    {QStringLiteral("Turfa"), {}},
    {QStringLiteral("Solo orgânico"), {"", QStringLiteral("escuro"), QStringLiteral("muito orgânico")}},
};

// Options added to the "default" row would appear for every 1st fraction without a row of its own,
// such as "Pedregulho" or "Turfa".
const std::vector<std::pair<QString, QStringList>> COMPLEMENTOS_1 = {
    {QStringLiteral("Argila"), {"", QStringLiteral("pouco arenosa")}},
    {QStringLiteral("Silte"), {"", QStringLiteral("pouco arenoso"), QStringLiteral("pouco argiloso")}},
    {QStringLiteral("Areia"),
     {"", QStringLiteral("fina"), QStringLiteral("média"), QStringLiteral("grossa"),
      QStringLiteral("de granulação variada")}},
    {QStringLiteral("default"), {}},
};

// Entries go into the description verbatim, and one holds a comma itself, so a finished text
// cannot be reliably split back into choices at its commas.
const QStringList COMPLEMENTOS_2 = {
    "",
    QStringLiteral("com entulho"),
    QStringLiteral("com detritos vegetais"),
    QStringLiteral("orgânica"),
    QStringLiteral("com matéria orgânica"),
    QStringLiteral("com lentes milimétricas de argila"),
    QStringLiteral("com lentes milimétricas de areia"),
    QStringLiteral("com pedregulhos finos"),
    QStringLiteral("com pedregulhos finos e médios"),
    QStringLiteral("com pedregulhos de granulação variada"),
    QStringLiteral("com seixos rolados"),
    QStringLiteral("com fragmentos de conchas"),
    QStringLiteral("com concreções ferruginosas"),
    QStringLiteral("com concreções limoníticas"),
    QStringLiteral("com presença de manganês"),
    QStringLiteral("micácea(o)"),
    QStringLiteral("pouco micácea(o), ou com micas"),
    QStringLiteral("caulínica(o)"),
    QStringLiteral("pouco caulínica(o)"),
    QStringLiteral("com fragmentos de rocha"),
    QStringLiteral("com fragmentos de quartzo/feldspato"),
    QStringLiteral("com raízes"),
    QStringLiteral("muito porosa(o)"),
    QStringLiteral("com estrutura reliquiar"),
};

// Spelled exactly like the labels of NSPT_CONSISTENCIA, so that a label found from a blow count is
// also an entry of this list; change both together.
const QStringList CONSISTENCIA = {
    "",
    QStringLiteral("muito mole"),
    QStringLiteral("mole"),
    QStringLiteral("média(o)"),
    QStringLiteral("rija(o)"),
    QStringLiteral("muito rija(o)"),
    QStringLiteral("dura(o)"),
};

// Tied in the same way to the labels of NSPT_COMPACIDADE.
const QStringList COMPACIDADE = {
    "",
    QStringLiteral("fofa(o)"),
    QStringLiteral("pouco compacta(o)"),
    QStringLiteral("medianamente compacta(o)"),
    QStringLiteral("compacta(o)"),
    QStringLiteral("muito compacta(o)"),
};

const QStringList CORES = {
    "",
    QStringLiteral("branca(o)"),
    QStringLiteral("cinza"),
    QStringLiteral("cinza claro"),
    QStringLiteral("cinza escuro"),
    QStringLiteral("preta(o)"),
    QStringLiteral("marrom"),
    QStringLiteral("marrom claro"),
    QStringLiteral("marrom escuro"),
    QStringLiteral("marrom acinzentada(o)"),
    QStringLiteral("marrom alaranjada(o)"),
    QStringLiteral("marrom amarelada(o)"),
    QStringLiteral("marrom avermelhada(o)"),
    QStringLiteral("amarela(o)"),
    QStringLiteral("amarela(o) clara(o)"),
    QStringLiteral("bege"),
    QStringLiteral("bege acinzentada(o)"),
    QStringLiteral("bege alaranjada(o)"),
    QStringLiteral("creme"),
    QStringLiteral("alaranjada(o)"),
    QStringLiteral("vermelha(o)"),
    QStringLiteral("avermelhada(o)"),
    QStringLiteral("rosada(o)"),
    QStringLiteral("roxa(o)"),
    QStringLiteral("arroxeada(o)"),
    QStringLiteral("azul"),
    QStringLiteral("azulada(o)"),
    QStringLiteral("verde"),
    QStringLiteral("esverdeada(o)"),
    QStringLiteral("chumbo"),
    QStringLiteral("variegada(o)"),
    QStringLiteral("variegada(o) marrom"),
    QStringLiteral("variegada(o) cinza"),
};

// Some entries carry their own brackets, and gerar_descricao adds an outer pair: "aterro (AT)"
// ends a text as ". (aterro (AT))".
const QStringList GENESES = {
    "",
    QStringLiteral("aterro (AT)"),
    QStringLiteral("elúvio (SE)"),
    QStringLiteral("colúvio (Co)"),
    QStringLiteral("aluvião (Al)"),
    QStringLiteral("sedimento marinho (SM)"),
    QStringLiteral("talus (TT)"),
    QStringLiteral("solos eólicos (SO)"),
    QStringLiteral("sedimento da Bacia de São Paulo"),
    QStringLiteral("sedimento da Bacia do Paraná/Parnaíba"),
    QStringLiteral("solo de alteração de rocha (SAR)"),
    QStringLiteral("solo residual jovem"),
    QStringLiteral("solo residual maduro"),
    QStringLiteral("saprolito"),
};

// Searched as substrings of lowered text, so entries must be in lower case. Any hit gives the same
// answer, so their order does not matter.
const QStringList ARGILOSO_KEYWORDS = {
    QStringLiteral("argila"),
    QStringLiteral("argilo"),
    QStringLiteral("siltoso argiloso"),
    QStringLiteral("silte argiloso"),
};

// The bounds are whole numbers with both ends included: 10 is "média(o)" and 11 is "rija(o)". A
// count above 9999 finds no row.
const std::vector<FaixaNspt> NSPT_CONSISTENCIA = {
    {0, 2, QStringLiteral("muito mole")},      {3, 5, QStringLiteral("mole")},
    {6, 10, QStringLiteral("média(o)")},       {11, 19, QStringLiteral("rija(o)")},
    {20, 30, QStringLiteral("muito rija(o)")}, {31, 9999, QStringLiteral("dura(o)")},
};

const std::vector<FaixaNspt> NSPT_COMPACIDADE = {
    {0, 4, QStringLiteral("fofa(o)")},
    {5, 8, QStringLiteral("pouco compacta(o)")},
    {9, 18, QStringLiteral("medianamente compacta(o)")},
    {19, 40, QStringLiteral("compacta(o)")},
    {41, 9999, QStringLiteral("muito compacta(o)")},
};

namespace {

// Returns a pointer to the table's own row, not a copy. nullptr means no such key, which differs
// from a row that exists but is empty; opcoes_complemento1 depends on that difference.
const QStringList* linha(const std::vector<std::pair<QString, QStringList>>& tabela, const QString& chave) {
    for (const auto& [k, opcoes] : tabela)
        if (k == chave) return &opcoes;
    return nullptr;
}

QStringList ou_vazio(const QStringList* opcoes) {
    // A missing row and an empty row end alike, so callers get at least one entry to show.
    if (!opcoes || opcoes->isEmpty()) return {QString()};
    return *opcoes;
}

// Upper-cases the first character (a whole surrogate pair when it is one);
// the rest stays as it is.
QString primeira_maiuscula(const QString& s) {
    // The early return protects the at(0) below, which needs a non-empty string.
    if (s.isEmpty()) return s;
    const qsizetype n = (s.size() > 1 && s.at(0).isHighSurrogate() && s.at(1).isLowSurrogate()) ? 2 : 1;
    return s.left(n).toUpper() + s.mid(n);
}

}  // namespace

QStringList opcoes_fracao2(const QString& fracao1) {
    return ou_vazio(linha(FRACOES_2, fracao1));
}

QStringList opcoes_complemento1(const QString& fracao1) {
    const QStringList* opcoes = linha(COMPLEMENTOS_1, fracao1);
    // Only a missing row falls back to "default"; a row that exists but is empty would be kept as
    // it is.
    if (!opcoes) opcoes = linha(COMPLEMENTOS_1, QStringLiteral("default"));
    return ou_vazio(opcoes);
}

QString tipo_resistencia(const QString& fracao1, const QString& fracao2) {
    // The space keeps the two words apart and lets a two-word keyword match across them. "Areia"
    // with "argilosa" gives consistency, "Areia" with "siltosa" compactness; two empty fractions
    // also give compactness.
    const QString t = (fracao1 + QLatin1Char(' ') + fracao2).toLower();
    for (const auto& k : ARGILOSO_KEYWORDS)
        if (t.contains(k)) return QStringLiteral("consistencia");
    return QStringLiteral("compacidade");
}

// Returns a reference to one of the global lists, so nothing is copied and the caller owns
// nothing.
const QStringList& opcoes_resistencia(const QString& fracao1, const QString& fracao2) {
    return tipo_resistencia(fracao1, fracao2) == QLatin1String("consistencia") ? CONSISTENCIA : COMPACIDADE;
}

QString resistencia_por_nspt(std::optional<double> n, const QString& fracao1, const QString& fracao2) {
    // A NaN fails every comparison below and so finds no row either.
    if (!n || *n < 0) return {};
    const auto& tabela = tipo_resistencia(fracao1, fracao2) == QLatin1String("consistencia")
                             ? NSPT_CONSISTENCIA
                             : NSPT_COMPACIDADE;
    // The same count reads differently by soil: 7 is "média(o)" for "Argila" but "pouco
    // compacta(o)" for "Areia". A fractional 10.4 on the clay scale lies between the rows ending
    // at 10 and starting at 11, and gives an empty label.
    for (const auto& f : tabela)
        if (f.de <= *n && *n <= f.ate) return f.label;
    return {};
}

// The 1st complement comes before the 2nd fraction, and those share one part without a comma.
// "Argila", "pouco arenosa", "siltosa", "mole" and "cinza" with genesis "aterro (AT)" give "Argila
// pouco arenosa siltosa, mole, cinza. (aterro (AT))".
QString gerar_descricao(const Escolhas& e) {
    QStringList partes;
    // A 1st complement counts only beside a 1st fraction; chosen alone, it is dropped.
    if (!e.fracao1.isEmpty())
        partes << (e.comp1.isEmpty() ? e.fracao1 : e.fracao1 + QLatin1Char(' ') + e.comp1);
    if (!e.fracao2.isEmpty()) {
        // Without a 1st fraction there is no part to extend, and last() on an empty list is not
        // allowed.
        if (partes.isEmpty())
            partes << e.fracao2;
        else
            partes.last() += QLatin1Char(' ') + e.fracao2;
    }
    // This order is the order in the text; empty choices are skipped so that no stray commas
    // appear.
    for (const QString* p : {&e.comp2, &e.resistencia, &e.cor})
        if (!p->isEmpty()) partes << *p;
    // A genesis alone describes nothing and yields an empty text, not a lone bracket.
    if (partes.isEmpty()) return {};
    QString texto = partes.join(QStringLiteral(", "));
    texto += e.genese.isEmpty() ? QStringLiteral(".") : QStringLiteral(". (") + e.genese + QLatin1Char(')');
    // Needed because a lower-case choice may come first: "cinza" alone becomes "Cinza.".
    return primeira_maiuscula(texto);
}

QString gerar_descricao(const QString& fracao1, const QString& fracao2, const QString& comp1,
                        const QString& comp2, const QString& resistencia, const QString& cor,
                        const QString& genese) {
    // Filled by position, so the arguments must follow the field order of Escolhas. All are
    // QString, and a swapped pair would compile without complaint.
    return gerar_descricao(Escolhas{fracao1, fracao2, comp1, comp2, resistencia, cor, genese});
}

}  // namespace taludex::classificacao
