/*
 * Reads free soil text into a principal and a secondary soil family, chooses the resistance scale
 * from them, and composes a description out of chosen parts. The text is split into words tagged
 * with their clause, the leading soil noun is found among them, and the next different soil word
 * of that clause becomes the secondary. The result is kept in a per-thread cache keyed by the
 * text. The scale choice asks these soils first and falls back on keywords, and both the option
 * list and the N-SPT label follow that one choice. The option tables are constants looked up by
 * the exact text of the first fraction.
 */
#include "geotech/taludex_classificacao.h"

#include <QHash>

namespace taludex::classificacao {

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

// Rows are found by exact, case-sensitive comparison, so each key must be spelled as in FRACOES_1.
// The adjectives agree in gender with their noun. The empty "Turfa" row reaches callers as one
// blank entry through ou_vazio.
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

// "default" is an ordinary key that opcoes_complemento1 asks for when the fraction has no row, so
// it must stay in the table under that spelling. "Pedregulho", "Aterro" and "Turfa" end up there.
const std::vector<std::pair<QString, QStringList>> COMPLEMENTOS_1 = {
    {QStringLiteral("Argila"), {"", QStringLiteral("pouco arenosa")}},
    {QStringLiteral("Silte"), {"", QStringLiteral("pouco arenoso"), QStringLiteral("pouco argiloso")}},
    {QStringLiteral("Areia"),
     {"", QStringLiteral("fina"), QStringLiteral("média"), QStringLiteral("grossa"),
      QStringLiteral("de granulação variada")}},
    {QStringLiteral("default"), {}},
};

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

const QStringList CONSISTENCIA = {
    "",
    QStringLiteral("muito mole"),
    QStringLiteral("mole"),
    QStringLiteral("média(o)"),
    QStringLiteral("rija(o)"),
    QStringLiteral("muito rija(o)"),
    QStringLiteral("dura(o)"),
};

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

// Compared as substrings of lower-cased text, so entries must be lower case. "argilo" already
// matches "argiloso" and "argilosa".
const QStringList ARGILOSO_KEYWORDS = {
    QStringLiteral("argila"),
    QStringLiteral("argilo"),
    QStringLiteral("siltoso argiloso"),
    QStringLiteral("silte argiloso"),
};

// Both bounds are inclusive whole numbers, so there is a gap between rows: 10 gives "média(o)", 11
// gives "rija(o)", and 10.5 gives nothing. The labels repeat the spelling used in CONSISTENCIA,
// and a change to one list needs the same change in the other.
const std::vector<FaixaNspt> NSPT_CONSISTENCIA = {
    {0, 2, QStringLiteral("muito mole")},      {3, 5, QStringLiteral("mole")},
    {6, 10, QStringLiteral("média(o)")},       {11, 19, QStringLiteral("rija(o)")},
    {20, 30, QStringLiteral("muito rija(o)")}, {31, 9999, QStringLiteral("dura(o)")},
};

// Same layout as the consistency table, with its labels spelled as in COMPACIDADE. The same count
// reads differently here: 7 is "pouco compacta(o)", while on the other scale it is "média(o)".
const std::vector<FaixaNspt> NSPT_COMPACIDADE = {
    {0, 4, QStringLiteral("fofa(o)")},
    {5, 8, QStringLiteral("pouco compacta(o)")},
    {9, 18, QStringLiteral("medianamente compacta(o)")},
    {19, 40, QStringLiteral("compacta(o)")},
    {41, 9999, QStringLiteral("muito compacta(o)")},
};

namespace {

// The pointer refers into the table passed in, so it is valid only as long as that table lives and
// is unchanged. A null result means no row, which differs from a row that exists but is empty.
const QStringList* linha(const std::vector<std::pair<QString, QStringList>>& tabela, const QString& chave) {
    for (const auto& [k, opcoes] : tabela)
        if (k == chave) return &opcoes;
    // opcoes_complemento1 relies on this null to know that it must try "default".
    return nullptr;
}

// A missing row and an empty row both become a list with one blank entry, so the result has at
// least one element.
QStringList ou_vazio(const QStringList* opcoes) {
    if (!opcoes || opcoes->isEmpty()) return {QString()};
    return *opcoes;
}

// Upper-cases the first character (a whole surrogate pair when it is one);
// the rest stays as it is.
QString primeira_maiuscula(const QString& s) {
    if (s.isEmpty()) return s;
    const qsizetype n = (s.size() > 1 && s.at(0).isHighSurrogate() && s.at(1).isLowSurrogate()) ? 2 : 1;
    // Both pieces are cut from the original string, so the result is right even when the
    // upper-case form is longer than the letter it replaces.
    return s.left(n).toUpper() + s.mid(n);
}

}  // namespace

// --- the soil that leads -------------------------------------------------

namespace {

struct Palavra {
    QString texto;             // lower case
    int oracao = 0;            // clauses are separated by , ; . : ( ) and line breaks
    bool complemento = false;  // after "com" in its clause
    bool apos_de = false;      // right after "de", "da", "do", "das", "dos", "em"
};

// Words are runs of letters; spaces, digits and hyphens end a word but stay in the clause. "Silte
// argilo-arenoso, cinza" gives silte, argilo and arenoso in clause 0 and cinza in clause 1.
std::vector<Palavra> palavras(const QString& descricao) {
    std::vector<Palavra> r;
    const QString t = descricao.toLower();
    int oracao = 0;
    bool complemento = false;
    bool apos_de = false;
    QString atual;
    // Ends the current word, if there is one. Doing nothing on an empty run matters: with two
    // spaces after "de", the second call must not clear apos_de before the next word arrives.
    const auto fecha = [&] {
        if (atual.isEmpty()) return;
        // The word is stored before the flags change, because the flags describe what came before
        // it. "com" itself is therefore not marked as a complement by its own appearance, but the
        // words after it are.
        r.push_back({atual, oracao, complemento, apos_de});
        static const QStringList PREPOSICOES = {"de", "da", "do", "das", "dos", "em"};
        // Replaced at every word, so it reaches only the word directly after the preposition,
        // whereas complemento lasts until the clause ends.
        apos_de = PREPOSICOES.contains(atual);
        if (atual == QLatin1String("com")) complemento = true;
        atual.clear();
    };
    for (const QChar ch : t) {
        if (ch.isLetter()) {
            atual += ch;
            continue;
        }
        // The word must be closed before the clause number moves on, or the last word before a
        // comma would be counted in the next clause.
        fecha();
        if (QStringLiteral(",;.:()[]\n").contains(ch)) {
            ++oracao;
            complemento = false;
            apos_de = false;
        }
    }
    // Text that ends in a letter has no separator to close its last word.
    fecha();
    return r;
}

// The family a soil noun names; empty for any other word.
QString substantivo(const std::vector<Palavra>& p, size_t i) {
    // The text is already lower case, and whole words are compared, so "areia" is a noun here
    // while "arenosa" is left to adjetivo.
    const QString& w = p[i].texto;
    if (w == QLatin1String("areia") || w == QLatin1String("areias")) return QStringLiteral("areia");
    if (w == QLatin1String("argila") || w == QLatin1String("argilas")) return QStringLiteral("argila");
    if (w == QLatin1String("silte") || w == QLatin1String("siltes")) return QStringLiteral("silte");
    if (w == QLatin1String("pedregulho") || w == QLatin1String("pedregulhos") ||
        w == QLatin1String("cascalho") || w == QLatin1String("cascalhos"))
        return QStringLiteral("pedregulho");
    // The "impenetr" prefix stops before the accented letter, so "impenetrável" and "impenetravel"
    // both count as rock.
    if (w == QLatin1String("rocha") || w == QLatin1String("rochas") ||
        w.startsWith(QLatin1String("impenetr")))
        return QStringLiteral("rocha");
    if (w == QLatin1String("aterro") || w == QLatin1String("aterros")) return QStringLiteral("aterro");
    if (w == QLatin1String("turfa")) return QStringLiteral("organico");
    // "solo" alone names no family; the organic word must follow it directly in the same clause.
    // "Solo, orgânico" does not match.
    if (w == QLatin1String("solo") && i + 1 < p.size() && p[i + 1].oracao == p[i].oracao &&
        (p[i + 1].texto == QStringLiteral("orgânico") || p[i + 1].texto == QLatin1String("organico")))
        return QStringLiteral("organico");
    return {};
}

// The family a soil adjective refers to ("argilosa", "arenoso", "siltoso",
// "argilo-arenoso"); empty for any other word.
QString adjetivo(const QString& w) {
    // Prefixes cover gender, number and the bare first half of a compound: "argilosa", "argiloso"
    // and "argilo" all give argila.
    if (w.startsWith(QLatin1String("argil"))) return QStringLiteral("argila");
    // "arenito" (sandstone) shares the prefix but is a rock, so it must not be read as sandy.
    if (w.startsWith(QLatin1String("aren")) && !w.startsWith(QLatin1String("arenit")))
        return QStringLiteral("areia");
    if (w.startsWith(QLatin1String("silt"))) return QStringLiteral("silte");
    if (w.startsWith(QLatin1String("pedregulhos"))) return QStringLiteral("pedregulho");
    return {};
}

// Finds the principal noun first, then looks only to its right for the secondary. "Areia fina
// argilosa, cinza" gives areia and argila: "fina" names no soil, and the comma would end the
// search.
Solos ler_solos(const QString& descricao) {
    const std::vector<Palavra> p = palavras(descricao);
    // A noun right after "de" is a complement's ("lentes de areia") unless
    // the text names no other soil ("Camada de argila").
    std::optional<size_t> achado;
    // Pass 0 skips nouns after a preposition and pass 1 accepts them; nouns after "com" are
    // refused in both. In "Lentes de areia, argila mole" pass 0 passes over areia and takes
    // argila, so pass 1 does not run.
    for (int rigor = 0; rigor < 2 && !achado; ++rigor) {
        for (size_t i = 0; i < p.size(); ++i) {
            if (p[i].complemento || (rigor == 0 && p[i].apos_de)) continue;
            if (!substantivo(p, i).isEmpty()) {
                achado = i;
                break;
            }
        }
    }
    if (!achado) return {};
    Solos s;
    s.principal = substantivo(p, *achado);
    // Stops at the first word of another clause or after "com", so "Argila com areia" has no
    // secondary soil.
    for (size_t i = *achado + 1; i < p.size() && p[i].oracao == p[*achado].oracao && !p[i].complemento; ++i) {
        QString outro = substantivo(p, i);
        // The noun test goes first and the adjective test only fills in, so "argila arenosa" and
        // "argila e areia" both give areia as secondary.
        if (outro.isEmpty()) outro = adjetivo(p[i].texto);
        // A word of the principal's own family is passed over and the search goes on, so the two
        // families of a result are never equal.
        if (!outro.isEmpty() && outro != s.principal) {
            s.secundario = outro;
            break;
        }
    }
    return s;
}

}  // namespace

// Returns a copy, so emptying the cache later cannot disturb a caller's result. The cache belongs
// to the thread, which is why no lock is needed.
Solos solos_da_descricao(const QString& descricao) {
    // A document asks for the soils of the same few layers over and over
    // (each sample's designation, each page's profile): each text is read
    // once. The answer depends on the text alone.
    thread_local QHash<QString, Solos> lidos;
    if (const auto it = lidos.constFind(descricao); it != lidos.cend()) return *it;
    Solos s = ler_solos(descricao);
    // The whole cache is dropped at 4096 texts, which bounds its memory without tracking which
    // entries are old; the only cost is reading texts again.
    if (lidos.size() >= 4096) lidos.clear();
    lidos.insert(descricao, s);
    return s;
}

// A description of only spaces counts as empty. A description that has text but names no soil
// still wins over the fractions, and the result is then empty.
Solos solos_da_camada(const QString& descricao, const QString& fracao1, const QString& fracao2) {
    if (!descricao.trimmed().isEmpty()) return solos_da_descricao(descricao);
    return solos_da_descricao(fracao1 + QLatin1Char(' ') + fracao2);
}

// The order of tests matters: clay, sand, gravel and rock decide alone, whatever the secondary
// soil. "Aterro argiloso" passes them as aterro and is settled as true by its secondary argila,
// while "Aterro siltoso" stays undecided.
std::optional<bool> consistencia_pelos_solos(const Solos& s) {
    if (s.principal == QLatin1String("argila")) return true;
    if (s.principal == QLatin1String("areia") || s.principal == QLatin1String("pedregulho") ||
        s.principal == QLatin1String("rocha"))
        return false;
    if (s.principal.isEmpty()) return std::nullopt;
    if (s.secundario == QLatin1String("argila")) return true;
    if (s.secundario == QLatin1String("areia") || s.secundario == QLatin1String("pedregulho")) return false;
    return std::nullopt;
}

QStringList opcoes_fracao2(const QString& fracao1) {
    return ou_vazio(linha(FRACOES_2, fracao1));
}

QStringList opcoes_complemento1(const QString& fracao1) {
    const QStringList* opcoes = linha(COMPLEMENTOS_1, fracao1);
    // This second lookup is for a fraction without a row. If "default" were missing too, ou_vazio
    // would still give a blank entry.
    if (!opcoes) opcoes = linha(COMPLEMENTOS_1, QStringLiteral("default"));
    return ou_vazio(opcoes);
}

// The soils read from the joined fractions have the first say; keywords come next, and compactness
// is the final answer. "Silte" with "argiloso" gives "consistencia", while "Silte" alone, or two
// empty fractions, gives "compacidade".
QString tipo_resistencia(const QString& fracao1, const QString& fracao2) {
    if (const auto c = consistencia_pelos_solos(solos_da_descricao(fracao1 + QLatin1Char(' ') + fracao2)))
        return *c ? QStringLiteral("consistencia") : QStringLiteral("compacidade");
    // Reached only when the soils leave the question open. In "Silte com argila" the clay is a
    // complement and gives no secondary soil, but the substring "argila" still selects
    // consistency.
    const QString t = (fracao1 + QLatin1Char(' ') + fracao2).toLower();
    for (const auto& k : ARGILOSO_KEYWORDS)
        if (t.contains(k)) return QStringLiteral("consistencia");
    return QStringLiteral("compacidade");
}

// The reference is to one of the two global lists, so callers may hold it without copying.
const QStringList& opcoes_resistencia(const QString& fracao1, const QString& fracao2) {
    return tipo_resistencia(fracao1, fracao2) == QLatin1String("consistencia") ? CONSISTENCIA : COMPACIDADE;
}

QString resistencia_por_nspt(std::optional<double> n, const QString& fracao1, const QString& fracao2) {
    // A NaN fails every comparison below and so finds no row either.
    if (!n || *n < 0) return {};
    // Must use the same scale choice as opcoes_resistencia, so that the label found belongs to the
    // list offered for these fractions.
    const auto& tabela = tipo_resistencia(fracao1, fracao2) == QLatin1String("consistencia")
                             ? NSPT_CONSISTENCIA
                             : NSPT_COMPACIDADE;
    for (const auto& f : tabela)
        if (f.de <= *n && *n <= f.ate) return f.label;
    return {};
}

// Areia, comp1 fina, fracao2 argilosa, cor cinza and genese "aluvião (Al)" give "Areia fina
// argilosa, cinza. (aluvião (Al))". The first three are joined by spaces into one clause, which
// lets solos_da_descricao find the secondary soil again.
QString gerar_descricao(const Escolhas& e) {
    QStringList partes;
    // comp1 depends on fracao1: without a first fraction it is dropped.
    if (!e.fracao1.isEmpty())
        partes << (e.comp1.isEmpty() ? e.fracao1 : e.fracao1 + QLatin1Char(' ') + e.comp1);
    if (!e.fracao2.isEmpty()) {
        if (partes.isEmpty())
            partes << e.fracao2;
        else
            partes.last() += QLatin1Char(' ') + e.fracao2;
    }
    // The order of this list is the order in the text. Empty choices are skipped so that no
    // doubled commas appear.
    for (const QString* p : {&e.comp2, &e.resistencia, &e.cor})
        if (!p->isEmpty()) partes << *p;
    // A genesis alone does not make a description; the result is then an empty string, not a lone
    // full stop.
    if (partes.isEmpty()) return {};
    QString texto = partes.join(QStringLiteral(", "));
    texto += e.genese.isEmpty() ? QStringLiteral(".") : QStringLiteral(". (") + e.genese + QLatin1Char(')');
    return primeira_maiuscula(texto);
}

QString gerar_descricao(const QString& fracao1, const QString& fracao2, const QString& comp1,
                        const QString& comp2, const QString& resistencia, const QString& cor,
                        const QString& genese) {
    // The fields are filled by position and all are QString, so reordering Escolhas would shift
    // the values here without a compile error.
    return gerar_descricao(Escolhas{fracao1, fracao2, comp1, comp2, resistencia, cor, genese});
}

}  // namespace taludex::classificacao
