/*
 * Converts a project's boreholes to AGS4 groups and reads such groups back into boreholes. On
 * export, exportar checks the UTM zone and Exportador walks the holes, filling one Construtor per
 * group and noting the codes used; ABBR, TYPE and UNIT can be built only after that. On import,
 * Importador creates the holes from LOCA first, and the readers of the other groups then find them
 * by LOCA_ID. Some values travel as tags or fixed phrases inside remarks, so the writer and the
 * reader of a remark must change together. Input that cannot be used raises ErroAgs, and aplicar
 * joins a finished Importacao to the project.
 */
#include "taludex_ags.h"

#include <QHash>
#include <QSet>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "core/taludex_ags_dicionario.h"
#include "core/taludex_config.h"
#include "geotech/taludex_utm.h"
#include "geotech/taludex_calc.h"

namespace taludex::ags {

using mista::FuroMisto;
using models::AmostraCampo;
using models::Camada;
using models::Furo;
using models::Projeto;

namespace {

// --- values as their TYPE says ------------------------------------------------

QString num(double v, int casas) {
    // Never "-0.00": a value that rounds to zero is written as zero.
    if (std::abs(v) * std::pow(10.0, casas) < 0.5) v = 0.0;
    return QString::number(v, 'f', casas);
}
QString num(std::optional<double> v, int casas) {
    return v ? num(*v, casas) : QString();
}
QString inteiro(std::optional<int> v) {
    return v ? QString::number(*v) : QString();
}

// "12/01/2026" (or "2026-01-12") as "2026-01-12"; empty when it is no date.
QString data_iso(const QString& texto) {
    const QString t = texto.trimmed();
    // Day comes before month in both slashed forms: "3/4/2026" fails the two-digit form, matches
    // the second and becomes "2026-04-03".
    for (const char* f : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid()) return d.toString(QStringLiteral("yyyy-MM-dd"));
    }
    return {};
}
QString data_br(const QString& iso) {
    // Only the first ten characters are looked at, so a time after the date is dropped. A text
    // that is no date comes back unchanged instead of being lost.
    const QDate d = QDate::fromString(iso.left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : iso;
}

QString metros_br(double v) {
    return num(v, 2).replace(u'.', u',');
}

// --- groups built in the dictionary's order -------------------------------------

// What the file uses, for ABBR, TYPE and UNIT.
struct Usos {
    // The ordered key puts the ABBR rows in order of heading and code, and a code noted for many
    // holes still gives one row.
    std::map<std::pair<QString, QString>, QString> abreviacoes;  // (heading, code) -> description
};

// One data row as the exporter fills it: (heading, value) in any order.
struct Linha {
    std::vector<std::pair<QString, QString>> campos;
    Linha() = default;
    Linha(std::initializer_list<std::pair<const char*, QString>> l) {
        // Room for some fields beyond the initial ones, which the exporter adds through operator[]
        // when a value exists.
        campos.reserve(l.size() + 8);
        for (const auto& [h, v] : l) campos.emplace_back(QString::fromLatin1(h), v);
    }
    // Finds the field or appends it empty. An empty field does no harm, since Construtor counts a
    // heading as used only when some row has a value for it. The returned reference holds only
    // until another field is appended.
    QString& operator[](const QString& h) {
        for (auto& [k, v] : campos)
            if (k == h) return v;
        campos.emplace_back(h, QString());
        return campos.back().second;
    }
};

// Gathers the rows of one group and settles its columns at the end, when it is known which
// headings received a value. Rows may therefore carry different fields, in any order.
class Construtor {
public:
    explicit Construtor(QString nome) : nome_(std::move(nome)) {}
    void linha(Linha l) { linhas_.push_back(std::move(l)); }
    bool vazio() const { return linhas_.empty(); }

    Grupo montar() const {
        Grupo g;
        g.nome = nome_;
        QSet<QString> usados;
        for (const auto& l : linhas_)
            for (const auto& [h, v] : l.campos)
                if (!v.isEmpty()) usados.insert(h);
        for (const auto* c : dicionario::cabecalhos_do_grupo(nome_)) {
            const QString h = QString::fromLatin1(c->nome);
            // Key and required headings get a column even when every row leaves them empty;
            // another heading needs at least one non-empty value. The loop follows the dictionary,
            // so the column order does not depend on how the rows were filled.
            if (!dicionario::chave(*c) && !dicionario::obrigatorio(*c) && !usados.contains(h)) continue;
            g.cabecalhos << h;
            g.unidades << QString::fromUtf8(c->unidade);
            g.tipos << QString::fromLatin1(c->tipo);
        }
        QHash<QString, int> coluna;
        for (int i = 0; i < g.cabecalhos.size(); ++i) coluna.insert(g.cabecalhos[i], i);
        g.dados.reserve(linhas_.size());
        for (const auto& l : linhas_) {
            QStringList d(g.cabecalhos.size());
            // A field without a column is passed over, as happens to an optional one that is empty
            // in all rows. Cells the row does not name stay empty, so each data row has exactly as
            // many cells as there are headings.
            for (const auto& [h, v] : l.campos)
                if (const auto it = coluna.constFind(h); it != coluna.cend()) d[*it] = v;
            g.dados.push_back(std::move(d));
        }
        return g;
    }

private:
    QString nome_;
    std::vector<Linha> linhas_;
};

// --- codes -----------------------------------------------------------------------

struct CodigoFamilia {
    const char* familia;
    const char* leg;
};
constexpr CodigoFamilia LEGENDAS[] = {{"aterro", "102"},  {"organico", "229"}, {"areia", "401"},
                                      {"silte", "301"},   {"argila", "201"},   {"pedregulho", "501"},
                                      {"conchas", "997"}, {"rocha", "997"},    {"generico", "997"}};

QString legenda(const QString& familia) {
    for (const auto& c : LEGENDAS)
        if (familia == QLatin1String(c.familia)) return QString::fromLatin1(c.leg);
    // A family outside the table shares the code of "generico", so a layer always gets some legend
    // code.
    return QStringLiteral("997");
}

// The advance methods of the field sheet as the dictionary's hole types.
QString tipo_avanco(const QString& codigo) {
    if (codigo == u"TC" || codigo == u"TH" || codigo == u"TO") return QStringLiteral("HA");
    if (codigo == u"RT") return QStringLiteral("RC");
    // The remaining codes, "CL" and "CA" among them, are all written as "W". The exact code
    // survives in HDPH_METH, from which codigo_de_metodo takes it back.
    return QStringLiteral("W");
}
QString nome_perfuracao(const QString& codigo) {
    for (const auto& [c, n] : config::PERFURACAO)
        if (c == codigo) return n;
    // The empty result doubles as the test for an unknown code in avanco and codigo_de_metodo.
    return {};
}
QString codigo_de_metodo(const QString& metodo, const QString& tipo) {
    // Reverses the "code - name" text that avanco writes: the part before " - " is used if it is a
    // known code. A method text from another program usually has no such code, and then the hole
    // type decides, with "CA" for types not named here.
    const QString c = metodo.section(QStringLiteral(" - "), 0, 0).trimmed();
    if (!nome_perfuracao(c).isEmpty()) return c;
    if (tipo == u"HA") return QStringLiteral("TC");
    if (tipo == u"RC" || tipo == u"RO") return QStringLiteral("RT");
    return QStringLiteral("CA");
}

// "HQ (63,5mm)" -> 63.5
std::optional<double> diametro_mm(const QString& texto) {
    static const QRegularExpression re(QStringLiteral("([0-9]+(?:[.,][0-9]+)?)\\s*mm"));
    const auto m = re.match(texto);
    if (!m.hasMatch()) return std::nullopt;
    return m.captured(1).replace(u',', u'.').toDouble();
}
QString diametro_de_mm(double mm) {
    QString melhor;
    double dif = 1e9;
    for (const auto& d : mista::DIAMETROS) {
        const auto v = diametro_mm(d);
        if (v && std::abs(*v - mm) < dif) {
            dif = std::abs(*v - mm);
            melhor = d;
        }
    }
    // Takes the nearest listed diameter within 1 mm, because CORE_DIAM is written without
    // decimals: 63.5 goes out as 64 and must still find its entry, 0.5 mm away. With nothing that
    // near, the number itself is kept, as "70 mm".
    return dif <= 1.0 ? melhor : QStringLiteral("%1 mm").arg(num(mm, 0));
}

QString codigo_referencia(const QString& datum, const QString& fuso) {
    QString d = datum;
    // Only letters and digits of the datum stay in the code: "SIRGAS 2000" with zone "23S" gives
    // "SIRGAS2000-UTM23S".
    d.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
    if (d.isEmpty()) d = QStringLiteral("SIRGAS2000");
    return d.toUpper() + QStringLiteral("-UTM") + fuso;
}

// Blank parts are left out, so no separator stands at an end or twice in a row. The importer
// splits remarks at the same separator to find the tags.
QString juntar_obs(const QStringList& partes) {
    QStringList p;
    for (const auto& x : partes)
        if (!x.trimmed().isEmpty()) p << x.trimmed();
    return p.join(SEPARADOR_OBS);
}

// --- export ------------------------------------------------------------------------

struct Exportador {
    // These are references: the project, the mixed holes and the options must outlive the
    // exporter.
    const Projeto& p;
    const std::vector<FuroMisto>& mistos;
    const OpcoesExportacao& op;
    Usos usos;

    Construtor proj{QStringLiteral("PROJ")}, tran{QStringLiteral("TRAN")}, loca{QStringLiteral("LOCA")},
        hdph{QStringLiteral("HDPH")}, geol{QStringLiteral("GEOL")}, ispt{QStringLiteral("ISPT")},
        samp{QStringLiteral("SAMP")}, core{QStringLiteral("CORE")}, wstg{QStringLiteral("WSTG")},
        wstd{QStringLiteral("WSTD")}, fghg{QStringLiteral("FGHG")}, file{QStringLiteral("FILE")};

    // Every coded value written to a row has to pass through here too, or its code would be absent
    // from ABBR. The dictionary's description wins over the one given; without either, montar
    // writes the code as its own description. Empty codes are ignored, so callers need not test
    // for them.
    void abrev(const QString& h, const QString& codigo, const QString& descricao = {}) {
        if (codigo.isEmpty()) return;
        const char* d = dicionario::descricao_abreviacao(h, codigo);
        usos.abreviacoes[{h, codigo}] = d ? QString::fromUtf8(d) : descricao;
    }

    void cabecalho() {
        const auto& c = p.contrato;
        QString local = c.local;
        // The town is added only if the address does not already name it: "Rua A" with "Santos"
        // and "SP" ends up as "Rua A, Santos/SP". The separator used for joining is turned into a
        // comma, since these fields are plain text and not split again.
        if (!c.municipio.isEmpty() && !local.contains(c.municipio))
            local = juntar_obs({local, c.municipio + (c.uf.isEmpty() ? "" : "/" + c.uf)});
        proj.linha({{"PROJ_ID", c.referencia.isEmpty() ? QStringLiteral("obra") : c.referencia},
                    {"PROJ_NAME", c.obra},
                    {"PROJ_LOC", local.replace(SEPARADOR_OBS, QStringLiteral(", "))},
                    {"PROJ_CLNT", c.cliente},
                    {"PROJ_CONT", p.empresa.nome},
                    {"PROJ_ENG", juntar_obs({p.responsavel.nome, p.responsavel.registro})
                                     .replace(SEPARADOR_OBS, QStringLiteral(", "))}});
        tran.linha({{"TRAN_ISNO", QStringLiteral("1")},
                    {"TRAN_DATE", op.data.toString(QStringLiteral("yyyy-MM-dd"))},
                    {"TRAN_PROD", p.empresa.nome.isEmpty() ? QStringLiteral("Taludex") : p.empresa.nome},
                    {"TRAN_STAT", QStringLiteral("Final")},
                    {"TRAN_DESC", QStringLiteral("Sondagens SPT e mistas da obra %1").arg(c.obra).trimmed()},
                    {"TRAN_AGS", QStringLiteral("4.1.1")},
                    {"TRAN_RECV", c.cliente.isEmpty() ? QStringLiteral("Não informado") : c.cliente},
                    {"TRAN_RCON", QStringLiteral("+")}});
    }

    // The reason the hole ended, by precedence: the first met stop criterion that has a type, then
    // a refusal detected from the samples, then a positive depth limit. When none applies the text
    // is empty.
    QString terminacao(const Furo& f) const {
        for (const auto& cr : f.criterios_parada)
            if (cr.atendido && !cr.tipo.trimmed().isEmpty())
                return cr.profundidade_m.trimmed().isEmpty()
                           ? cr.tipo.trimmed()
                           : QStringLiteral("%1 (%2)").arg(cr.tipo.trimmed(), cr.profundidade_m.trimmed());
        if (calc::detectar_impenetravel(f)) return QStringLiteral("Impenetrável ao SPT");
        if (f.limite_sondagem > 0) return QStringLiteral("Limite de sondagem");
        return {};
    }

    void furo(const Furo& f, const FuroMisto* misto) {
        const QString id = f.nome();
        // A mixed hole ends at the deeper of its SPT part and its last coring run. back() is taken
        // as the deepest run, so the runs must be in order of depth.
        const double fdep =
            std::max(calc::profundidade_final(f),
                     misto && !misto->manobras.empty() ? misto->manobras.back().prof_fim : 0.0);
        // The combined type is one value in LOCA, but its two codes are registered separately,
        // since ABBR describes single codes.
        const QString tipo = misto ? QStringLiteral("W+RC") : QStringLiteral("W");
        abrev("LOCA_TYPE", QStringLiteral("W"));
        if (misto) abrev("LOCA_TYPE", QStringLiteral("RC"));
        const QString stat = f.rascunho ? QStringLiteral("DRAFT") : QStringLiteral("FINAL");
        abrev("LOCA_STAT", stat);
        Linha l{{"LOCA_ID", id},
                {"LOCA_TYPE", tipo},
                {"LOCA_STAT", stat},
                {"LOCA_FDEP", num(fdep, 2)},
                {"LOCA_STAR", data_iso(f.data_inicio)},
                {"LOCA_ENDD", data_iso(f.data_termino)},
                {"LOCA_TERM", terminacao(f)},
                {"LOCA_REM", juntar_obs({f.observacao, f.na_ausente ? TAG_NA_AUSENTE : QString(),
                                         misto ? TAG_MISTO + misto->nome : QString()})}};
        // A collar level of zero counts as not given and is left out; the importer reads a missing
        // LOCA_GL as zero, so the two agree.
        if (f.cota_boca != 0.0) l["LOCA_GL"] = num(f.cota_boca, 2);
        // Easting and northing go out as a pair or not at all, together with the code of the grid
        // they refer to. exportar has made sure of a zone before a hole with both gets here.
        if (f.coord_e && f.coord_n) {
            l["LOCA_NATE"] = num(*f.coord_e, 2);
            l["LOCA_NATN"] = num(*f.coord_n, 2);
            const QString gref = codigo_referencia(f.datum, op.fuso_utm);
            l["LOCA_GREF"] = gref;
            abrev("LOCA_GREF", gref, QStringLiteral("%1 / UTM zona %2").arg(f.datum.trimmed(), op.fuso_utm));
        }
        // The file set carries the hole's own name, the same text anexos writes in FILE_FSET, and
        // only when some attachment belongs to this hole.
        if (std::any_of(op.anexos.begin(), op.anexos.end(), [&](const Anexo& a) { return a.furo == id; }))
            l["FILE_FSET"] = id;
        loca.linha(std::move(l));
        avanco(f, id, fdep);
        camadas(f, id, fdep);
        ensaios(f, id);
        agua(f, id);
        permeabilidade(f, id);
        if (misto) manobras(*misto, id);
    }

    // Joins consecutive samples with the same advance code into one hole section. With TC at 1.00
    // m, CA at 2.00 m and a final depth of 10.00 m, both codes being known, the sections are TC
    // from 0.00 to 1.45 and CA from 1.45 to 10.00.
    void avanco(const Furo& f, const QString& id, double fdep) {
        // The sort works on a copy: the project's samples keep the order the user gave them.
        std::vector<AmostraCampo> a = f.amostras;
        std::stable_sort(a.begin(), a.end(),
                         [](const auto& x, const auto& y) { return x.profundidade < y.profundidade; });
        double topo = 0.0;
        QString codigo;
        double inicio = 0.0;
        auto fechar = [&](double base) {
            // Drops the call made before the first code is known and any section without length.
            if (codigo.isEmpty() || base <= inicio) return;
            const QString t = tipo_avanco(codigo);
            abrev("HDPH_TYPE", t);
            hdph.linha({{"LOCA_ID", id},
                        {"HDPH_TOP", num(inicio, 2)},
                        {"HDPH_BASE", num(base, 2)},
                        {"HDPH_TYPE", t},
                        {"HDPH_METH", codigo + QStringLiteral(" - ") + nome_perfuracao(codigo)},
                        {"HDPH_CREW", f.sondador}});
        };
        for (size_t i = 0; i < a.size(); ++i) {
            const QString c =
                nome_perfuracao(a[i].perfuracao).isEmpty() ? QStringLiteral("CA") : a[i].perfuracao;
            if (c != codigo) {
                // Order matters: the old section is closed with its own code and start before both
                // are replaced. The new one begins where the previous sample's drive ended, which
                // leaves no gap between sections.
                fechar(topo);
                codigo = c;
                inicio = topo;
            }
            // A sample occupies its depth plus 0.45 m, the three 15 cm drives. The maximum keeps
            // the bottom from moving up when samples lie closer together than that.
            topo = std::max(topo, a[i].profundidade + 0.45);
        }
        fechar(std::max(topo, fdep));
    }

    void camadas(const Furo& f, const QString& id, double fdep) {
        const auto ordem = calc::camadas_ordenadas(f);
        for (size_t i = 0; i < ordem.size(); ++i) {
            const Camada& c = *ordem[i];
            // Of layers with the same top only the last is written; the others would have no
            // thickness. Tops 0, 2, 2 and 5 with a final depth of 8 give 0 to 2, 2 to 5 and 5 to
            // 8.
            if (i + 1 < ordem.size() && ordem[i + 1]->profundidade_topo <= c.profundidade_topo) continue;
            // The sheet stores only tops, so a base is the next top. The last layer reaches the
            // final depth, or its own top when that is deeper, so a base never lies above its top.
            const double base =
                i + 1 < ordem.size() ? ordem[i + 1]->profundidade_topo : std::max(fdep, c.profundidade_topo);
            const QString fam = calc::familia_geologica(c.classificacao, c.familia);
            const QString leg = legenda(fam);
            abrev("GEOL_LEG", leg);
            Linha l{{"LOCA_ID", id},
                    {"GEOL_TOP", num(c.profundidade_topo, 2)},
                    {"GEOL_BASE", num(base, 2)},
                    {"GEOL_DESC", c.classificacao},
                    {"GEOL_LEG", leg}};
            // GEOL_LEG comes from the family worked out from the description, while GEOL_GEOL
            // carries only a family stored in the layer. The importer can thus tell a chosen
            // family from a deduced one.
            if (!c.familia.trimmed().isEmpty()) {
                l["GEOL_GEOL"] = c.familia.trimmed();
                abrev("GEOL_GEOL", c.familia.trimmed(), calc::padrao_geologico(c.familia.trimmed()).label);
            }
            geol.linha(std::move(l));
        }
    }

    void ensaios(const Furo& f, const QString& id) {
        std::set<QString> topos;
        for (size_t i = 0; i < f.amostras.size(); ++i) {
            const AmostraCampo& a = f.amostras[i];
            // Depths are compared as written, with two decimals: 1.001 and 1.004 both become
            // "1.00" and stop the export, since the rows could not be told apart by their depth.
            const QString topo = num(a.profundidade, 2);
            if (!topos.insert(topo).second)
                throw ErroAgs(QStringLiteral("O furo %1 tem duas amostras na profundidade %2 m: uma linha do "
                                             "AGS4 por ensaio exige profundidades distintas.")
                                  .arg(id, metros_br(a.profundidade)));
            // The three 15 cm segments in the dictionary's slots 1, 3 and 5; a
            // partial drive takes the first slot left empty.
            std::optional<int> g[3] = {a.g1, a.g2, a.g3};
            std::optional<int> pen[3] = {a.p1_cm, a.p2_cm, a.p3_cm};
            QStringList obs;
            // With 5 and 12 blows and a partial drive of 30 blows in 8 cm, the third slot receives
            // 30 and 8. The remark repeats the partial drive, because a short segment alone does
            // not tell the importer that it was entered that way.
            if (a.frac_golpes) {
                for (int k = 0; k < 3; ++k)
                    if (!g[k]) {
                        g[k] = a.frac_golpes;
                        pen[k] = a.frac_cm;
                        break;
                    }
                obs << TAG_FRACAO + QStringLiteral("%1/%2 cm").arg(*a.frac_golpes).arg(a.frac_cm.value_or(0));
            }
            if (a.ph) obs << QStringLiteral("PH (peso da haste)");
            if (a.pm) obs << QStringLiteral("PM (peso do martelo)");
            Linha l{{"LOCA_ID", id}, {"ISPT_TOP", topo}, {"ISPT_METH", METODO_SPT}};
            int mm_total = 0;
            bool algum = false;
            QString rep_parcial;
            for (int k = 0; k < 3; ++k) {
                if (!g[k]) continue;
                // Centimetres become millimetres, and a drive without a recorded penetration
                // counts as the full 150 mm. In the example above the penetrations are 150, 150
                // and 80, which makes ISPT_NPEN 380.
                const int mm = pen[k] ? *pen[k] * 10 : 150;
                // Slots 0, 1 and 2 map to increments 1, 3 and 5; the importer adds each of these
                // to the even one that follows it.
                const QString n = QString::number(2 * k + 1);
                l["ISPT_INC" + n] = inteiro(g[k]);
                l["ISPT_PEN" + n] = QString::number(mm);
                mm_total += mm;
                algum = true;
                // The first drive short of 150 mm becomes the reported result, "30/80mm" in the
                // example, in place of a plain N.
                if (mm < 150 && rep_parcial.isEmpty())
                    rep_parcial = QStringLiteral("%1/%2mm").arg(*g[k]).arg(mm);
            }
            if (g[0]) l["ISPT_SEAT"] = inteiro(g[0]);
            // Main blows are the second and third drives together, 12 + 30 = 42 in the example.
            // When neither exists, N is left to calc::n_spt, which may have no value, and
            // ISPT_MAIN is not written.
            if (g[1] || g[2]) {
                const int main = g[1].value_or(0) + g[2].value_or(0);
                l["ISPT_MAIN"] = QString::number(main);
                l["ISPT_NVAL"] = QString::number(main);
            } else if (const auto n = calc::n_spt(a)) {
                l["ISPT_NVAL"] = QString::number(*n);
            }
            if (algum) l["ISPT_NPEN"] = QString::number(mm_total);
            l["ISPT_REP"] = !rep_parcial.isEmpty() ? rep_parcial : l["ISPT_NVAL"];
            // Casing is never reported below the test itself: 6 m of casing gives 1.00 for a test
            // at 1 m and 6.00 for one at 8 m. The importer takes the largest value over the tests.
            if (f.revestimento > 0) l["ISPT_CAS"] = num(std::min(f.revestimento, a.profundidade), 2);
            // The initial water level is given only to tests at or below it; shallower tests were
            // made above the water.
            if (f.na_inicial && *f.na_inicial <= a.profundidade) l["ISPT_WAT"] = num(*f.na_inicial, 2);
            if (f.eficiencia_energia) l["ISPT_ERAT"] = num(*f.eficiencia_energia, 0);
            l["ISPT_REM"] = juntar_obs(obs);
            ispt.linha(std::move(l));

            // A sample without a number is named by its position in the list, counted from 1.
            const QString ref =
                a.n_amostra.trimmed().isEmpty() ? QString::number(i + 1) : a.n_amostra.trimmed();
            abrev("SAMP_TYPE", QStringLiteral("D"));
            // The sample shares the test's depth text, by which the importer finds its number
            // again. Its base lies at the penetration reached, or 0.45 m down when no drive was
            // recorded.
            samp.linha({{"LOCA_ID", id},
                        {"SAMP_TOP", topo},
                        {"SAMP_REF", ref},
                        {"SAMP_TYPE", QStringLiteral("D")},
                        {"SAMP_ID", id + QStringLiteral("-") + ref + QStringLiteral("-") + topo},
                        {"SAMP_BASE", num(a.profundidade + (algum ? mm_total : 450) / 1000.0, 2)}});
        }
    }

    void agua(const Furo& f, const QString& id) {
        // The first reading is the strike; the stabilised and final readings
        // follow it. Times are not recorded on the field sheet, so the minutes
        // are a convention named in each remark.
        std::optional<double> estrutura = f.na_inicial        ? f.na_inicial
                                          : f.na_estabilizado ? f.na_estabilizado
                                                              : f.na_final;
        // Without any reading there is no strike row, and so nothing for the later readings to
        // hang from.
        if (!estrutura) return;
        const QString dpth = num(*estrutura, 2);
        // The strike row is needed even when only a later level is known, since the WSTD rows
        // repeat its depth as their key. The depth is then borrowed from that level and the remark
        // says so; the importer looks for "não registrado" and leaves the initial level unset.
        Linha g{{"LOCA_ID", id},
                {"WSTG_DPTH", dpth},
                {"WSTG_REM", f.na_inicial ? QStringLiteral("N.A. inicial")
                                          : QStringLiteral("N.A. inicial não registrado")}};
        if (f.revestimento > 0) g["WSTG_CAS"] = num(std::min(f.revestimento, *estrutura), 2);
        wstg.linha(std::move(g));
        // The beginnings of these two remarks, "N.A. estabilizado" and "N.A. final", are what the
        // importer recognises. Changing the words would make it treat the readings as those of
        // another program.
        if (f.na_estabilizado)
            wstd.linha({{"LOCA_ID", id},
                        {"WSTG_DPTH", dpth},
                        {"WSTD_NMIN", QStringLiteral("30")},
                        {"WSTD_POST", num(*f.na_estabilizado, 2)},
                        {"WSTD_REM", QStringLiteral("N.A. estabilizado (tempo não registrado: 30 min por "
                                                    "convenção)")}});
        if (f.na_final)
            wstd.linha(
                {{"LOCA_ID", id},
                 {"WSTG_DPTH", dpth},
                 {"WSTD_NMIN", QStringLiteral("1440")},
                 {"WSTD_POST", num(*f.na_final, 2)},
                 {"WSTD_REM", QStringLiteral("N.A. final (tempo não registrado: 24 h por convenção)")}});
    }

    void permeabilidade(const Furo& f, const QString& id) {
        int n = 0;
        for (const auto& e : f.ensaios_permeabilidade) {
            // Tests are numbered from 1 within the hole, which tells apart several made at one
            // depth.
            ++n;
            QString tipo;
            if (e.tipo == QStringLiteral("Carga variável")) tipo = QStringLiteral("FALLING HEAD");
            if (e.tipo == QStringLiteral("Carga constante")) tipo = QStringLiteral("CONSTANT HEAD");
            // A test kind outside the two above leaves FGHG_TYPE empty and registers no code.
            // FGHG_METH still holds the kind as typed, and the importer prefers it.
            abrev("FGHG_TYPE", tipo);
            // Final level, time, flow and coefficient go out as readable text in the remark, with
            // decimal commas. The importer keeps this whole text as the observation and does not
            // take the numbers apart.
            const QString rem = juntar_obs(
                {QStringLiteral("nível inicial %1 m").arg(metros_br(e.nivel_inicial_m)),
                 QStringLiteral("nível final %1 m").arg(metros_br(e.nivel_final_m)),
                 QStringLiteral("tempo %1 min").arg(num(e.tempo_min, 1).replace(u'.', u',')),
                 QStringLiteral("vazão %1 l/min").arg(num(e.vazao_l_min, 2).replace(u'.', u',')),
                 e.coeficiente_k.trimmed().isEmpty() ? QString()
                                                     : QStringLiteral("k = ") + e.coeficiente_k.trimmed(),
                 e.observacao});
            fghg.linha({{"LOCA_ID", id},
                        {"FGHG_TOP", num(e.profundidade_m, 2)},
                        {"FGHG_BASE", num(e.profundidade_m, 2)},
                        {"FGHG_TESN", QString::number(n)},
                        {"FGHG_TYPE", tipo},
                        {"FGHG_METH", e.tipo},
                        {"FGHG_PRWL", num(e.nivel_inicial_m, 2)},
                        {"FGHG_REM", rem}});
        }
    }

    void manobras(const FuroMisto& m, const QString& id) {
        // Coring without runs writes no section either, so front() and back() below have something
        // to refer to.
        if (m.manobras.empty()) return;
        abrev("HDPH_TYPE", QStringLiteral("RC"));
        // The section starts at the shallower of the declared start of coring and the first run,
        // zero meaning that none was declared. No run can then begin above its section, provided
        // the runs are in order.
        const double ini = std::min(m.prof_inicio_rot > 0 ? m.prof_inicio_rot : m.manobras.front().prof_ini,
                                    m.manobras.front().prof_ini);
        hdph.linha({{"LOCA_ID", id},
                    {"HDPH_TOP", num(ini, 2)},
                    {"HDPH_BASE", num(m.manobras.back().prof_fim, 2)},
                    {"HDPH_TYPE", QStringLiteral("RC")},
                    {"HDPH_METH", QStringLiteral("RT - Rotativa")},
                    {"HDPH_CREW", m.sondador},
                    {"HDPH_BTYP", m.manobras.front().barrilete}});
        std::set<QString> chaves;
        for (const auto& r : m.manobras) {
            const QString top = num(r.prof_ini, 2), base = num(r.prof_fim, 2);
            // Runs are told apart by top and base as written, so two that differ by less than the
            // two decimals show count as the same and stop the export.
            if (!chaves.insert(top + "|" + base).second)
                throw ErroAgs(QStringLiteral("O furo misto %1 tem duas manobras de %2 a %3 m.")
                                  .arg(m.nome, metros_br(r.prof_ini), metros_br(r.prof_fim)));
            core.linha({{"LOCA_ID", id},
                        {"CORE_TOP", top},
                        {"CORE_BASE", base},
                        // Not measured: left empty, never 0.
                        {"CORE_PREC", r.pr_pct() ? QString::number(*r.pr_pct()) : QString()},
                        {"CORE_RQD", r.rqd ? QString::number(*r.rqd) : QString()},
                        {"CORE_DIAM", num(diametro_mm(r.diametro), 0)},
                        {"CORE_REM", r.litologia}});
        }
    }

    // For a mixed hole that no SPT borehole claimed: it becomes a location of its own with coring
    // only. Unlike furo, it writes the status as final without a draft case.
    void misto_sozinho(const FuroMisto& m) {
        abrev("LOCA_TYPE", QStringLiteral("RC"));
        abrev("LOCA_STAT", QStringLiteral("FINAL"));
        // Zero without runs; otherwise the end of the last run, which again relies on their order.
        const double fdep = m.manobras.empty() ? 0.0 : m.manobras.back().prof_fim;
        Linha l{{"LOCA_ID", m.nome},
                {"LOCA_TYPE", QStringLiteral("RC")},
                {"LOCA_STAT", QStringLiteral("FINAL")},
                {"LOCA_FDEP", num(fdep, 2)},
                {"LOCA_STAR", data_iso(m.data_ini)},
                {"LOCA_ENDD", data_iso(m.data_fim)},
                {"LOCA_REM", m.observacoes}};
        // The collar as typed, thousands points and all ("1.052,30").
        if (const auto gl = m.cota_boca_m(); gl && *gl != 0.0) l["LOCA_GL"] = num(*gl, 2);
        loca.linha(std::move(l));
        manobras(m, m.nome);
    }

    void anexos() {
        // Attachments are written whatever hole they name; the link is the text in FILE_FSET,
        // which furo writes on the hole when the names are equal.
        for (const auto& a : op.anexos) {
            abrev("FILE_TYPE", a.tipo);
            abrev("FILE_DOCT", a.documento);
            file.linha({{"FILE_FSET", a.furo},
                        {"FILE_NAME", a.nome},
                        {"FILE_DESC", a.descricao},
                        {"FILE_TYPE", a.tipo},
                        {"FILE_DOCT", a.documento},
                        {"FILE_PROG", QStringLiteral("Taludex")}});
        }
    }

    Arquivo montar() {
        cabecalho();
        std::set<QString> nomes;
        auto registrar = [&](const QString& nome) {
            // Names are compared in upper case: "SP-01" and "sp-01" clash. The check also covers
            // mixed holes written on their own, as they share the LOCA group with the boreholes.
            if (!nomes.insert(nome.toUpper()).second)
                throw ErroAgs(
                    QStringLiteral("Dois furos se chamam %1: o AGS4 exige um nome por furo. Renomeie um "
                                   "deles antes de exportar.")
                        .arg(nome));
        };
        std::set<const FuroMisto*> usados;
        for (const auto& f : p.furos) {
            registrar(f.nome());
            const FuroMisto* m = nullptr;
            for (const auto& x : mistos)
                if (!usados.count(&x) && mista::furo_spt(x, p.furos) == &f) {
                    m = &x;
                    break;
                }
            if (m) usados.insert(m);
            furo(f, m);
        }
        for (const auto& m : mistos)
            if (!usados.count(&m)) {
                registrar(m.nome);
                misto_sozinho(m);
            }
        anexos();

        std::vector<Grupo> dados;
        // Groups without rows are left out of the file. The list gives the order in which the data
        // groups are written.
        for (Construtor* c : {&loca, &hdph, &geol, &ispt, &samp, &core, &wstg, &wstd, &fghg, &file})
            if (!c->vazio()) dados.push_back(c->montar());
        Arquivo a;
        a.grupos.push_back(proj.montar());
        a.grupos.push_back(tran.montar());
        // ABBR, TYPE and UNIT list what every group uses, themselves included.
        Construtor abbr(QStringLiteral("ABBR")), type(QStringLiteral("TYPE")), unit(QStringLiteral("UNIT"));
        // Runs after every hole and attachment has registered its codes; a code added later would
        // be absent. ABBR_LIST tells the dictionary's own codes from those of the program.
        for (const auto& [k, d] : usos.abreviacoes)
            abbr.linha({{"ABBR_HDNG", k.first},
                        {"ABBR_CODE", k.second},
                        {"ABBR_DESC", d.isEmpty() ? k.second : d},
                        {"ABBR_LIST", dicionario::descricao_abreviacao(k.first, k.second)
                                          ? QStringLiteral("AGS4")
                                          : QStringLiteral("Taludex")}});
        // TYPE and UNIT are drawn up from the finished columns of the other groups, so a type or
        // unit is listed only if a heading that is really written uses it. This needs all those
        // groups to be complete first.
        std::vector<Grupo> todos = {a.grupos[0], a.grupos[1]};
        todos.push_back(abbr.montar());
        todos.insert(todos.end(), dados.begin(), dados.end());
        std::set<QString> tipos, unidades;
        // TYPE and UNIT use type X and no unit, like ABBR.
        for (const auto& g : todos) {
            for (const auto& t : g.tipos) tipos.insert(t);
            for (const auto& u : g.unidades)
                if (!u.isEmpty()) unidades.insert(u);
        }
        for (const auto& t : tipos) {
            const char* d = dicionario::descricao_tipo(t);
            type.linha({{"TYPE_TYPE", t}, {"TYPE_DESC", d ? QString::fromUtf8(d) : t}});
        }
        for (const auto& u : unidades) {
            const char* d = dicionario::descricao_unidade(u);
            unit.linha({{"UNIT_UNIT", u}, {"UNIT_DESC", d ? QString::fromUtf8(d) : u}});
        }
        // Index 2 is the ABBR group put there above. The final order is PROJ, TRAN, ABBR, TYPE,
        // UNIT and then the data groups.
        a.grupos.push_back(todos[2]);
        a.grupos.push_back(type.montar());
        a.grupos.push_back(unit.montar());
        a.grupos.insert(a.grupos.end(), dados.begin(), dados.end());
        return a;
    }
};

// --- import ------------------------------------------------------------------------

// The fields a group's reader uses; the rest is listed as left out.
const std::map<QString, QStringList>& lidos_por_grupo() {
    // Serves the report alone and does not steer the reading: a heading newly read somewhere below
    // must be added here too, or the user is told it was not used. An empty list marks a known
    // group that the report passes over in silence, while a group absent from the map is reported
    // as left out.
    static const std::map<QString, QStringList> m = {
        {"PROJ", {"PROJ_ID", "PROJ_NAME", "PROJ_LOC", "PROJ_CLNT"}},
        {"TRAN", {}},
        {"ABBR", {}},
        {"TYPE", {}},
        {"UNIT", {}},
        {"DICT", {}},
        {"FILE", {}},
        {"LOCA",
         {"LOCA_ID", "LOCA_TYPE", "LOCA_STAT", "LOCA_NATE", "LOCA_NATN", "LOCA_GREF", "LOCA_GL", "LOCA_REM",
          "LOCA_FDEP", "LOCA_STAR", "LOCA_ENDD"}},
        {"HDPH", {"LOCA_ID", "HDPH_TOP", "HDPH_BASE", "HDPH_TYPE", "HDPH_METH", "HDPH_CREW"}},
        {"GEOL", {"LOCA_ID", "GEOL_TOP", "GEOL_BASE", "GEOL_DESC", "GEOL_GEOL", "GEOL_LEG"}},
        {"ISPT",
         {"LOCA_ID", "ISPT_TOP", "ISPT_SEAT", "ISPT_MAIN", "ISPT_NVAL", "ISPT_INC1", "ISPT_INC2", "ISPT_INC3",
          "ISPT_INC4", "ISPT_INC5", "ISPT_INC6", "ISPT_PEN1", "ISPT_PEN2", "ISPT_PEN3", "ISPT_PEN4",
          "ISPT_PEN5", "ISPT_PEN6", "ISPT_REM", "ISPT_CAS", "ISPT_ERAT",
          // Worked out again from the segments, the layers and the levels:
          "ISPT_NPEN", "ISPT_REP", "ISPT_WAT", "ISPT_METH"}},
        {"SAMP", {"LOCA_ID", "SAMP_TOP", "SAMP_REF", "SAMP_TYPE", "SAMP_ID", "SAMP_BASE"}},
        {"CORE", {"LOCA_ID", "CORE_TOP", "CORE_BASE", "CORE_PREC", "CORE_RQD", "CORE_DIAM", "CORE_REM"}},
        {"WSTG", {"LOCA_ID", "WSTG_DPTH", "WSTG_REM", "WSTG_CAS"}},
        {"WSTD", {"LOCA_ID", "WSTG_DPTH", "WSTD_NMIN", "WSTD_POST", "WSTD_REM"}},
        {"FGHG", {"LOCA_ID", "FGHG_TOP", "FGHG_METH", "FGHG_TYPE", "FGHG_PRWL", "FGHG_REM"}},
    };
    return m;
}

// Depths, blows and percentages beyond these are junk, not a borehole.
constexpr double PROF_MAXIMA = 10000.0;
constexpr int GOLPES_MAXIMOS = 10000;

// Reads the fields of one data row, turning a bad value into an error that names the row's line in
// the file. It keeps a reference to the group, so it must not outlive it.
class Leitor {
public:
    Leitor(const Grupo& g, size_t i) : g_(g), i_(i) {}
    QString texto(const char* h) const { return g_.valor(i_, QString::fromLatin1(h)).trimmed(); }
    std::optional<double> real(const char* h, double min = -PROF_MAXIMA, double max = PROF_MAXIMA) const {
        const QString t = texto(h);
        // Blank means not given and is no error; it reaches the caller as an empty optional, not
        // as zero. A text that is not a number, is infinite or lies outside the limits stops the
        // import.
        if (t.isEmpty()) return std::nullopt;
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (!ok || !std::isfinite(v) || v < min || v > max)
            throw ErroAgs(
                QStringLiteral("Arquivo AGS4 inválido na linha %1: %2 = \"%3\" não é um número válido.")
                    .arg(g_.linha_dado(i_))
                    .arg(QString::fromLatin1(h), t.left(40)),
                g_.linha_dado(i_));
        return v;
    }
    double profundidade(const char* h) const {
        // For depths a row cannot do without: here a blank is an error as well, and so is a
        // negative value.
        const auto v = real(h, 0.0, PROF_MAXIMA);
        if (!v)
            throw ErroAgs(QStringLiteral("Arquivo AGS4 inválido na linha %1: falta %2.")
                              .arg(g_.linha_dado(i_))
                              .arg(QString::fromLatin1(h)),
                          g_.linha_dado(i_));
        return *v;
    }
    std::optional<int> golpes(const char* h) const {
        const auto v = real(h, 0.0, GOLPES_MAXIMOS);
        if (!v) return std::nullopt;
        // Blow counts may come with decimals and are rounded: "12.6" becomes 13.
        return static_cast<int>(std::lround(*v));
    }
    int linha() const { return g_.linha_dado(i_); }

private:
    const Grupo& g_;
    size_t i_;
};

void nome_do_furo(Furo& f, const QString& id) {
    // Splits at the first hyphen: "SP-01" becomes type "SP" and number "01", and "SP-01-A" gives
    // number "01-A". If nome() then builds the same text again, nothing more is needed.
    static const QRegularExpression re(QStringLiteral("^([^-]+)-(.+)$"));
    const auto m = re.match(id);
    if (m.hasMatch()) {
        f.tipo = m.captured(1);
        f.numero = m.captured(2);
        if (f.nome() == id) return;
    } else {
        static const QRegularExpression letras(QStringLiteral("^([A-Za-z]*)(.*)$"));
        const auto l = letras.match(id);
        // Without a hyphen the leading letters are the type: "ST12" gives "ST" and "12", and a
        // bare "12" gets type "SP".
        f.tipo = l.captured(1).isEmpty() ? QStringLiteral("SP") : l.captured(1);
        f.numero = l.captured(2);
    }
    // The name could not be rebuilt from type and number, so the file's text is fixed as it
    // stands. Other groups, and limites, look the hole up by exactly this text.
    f.nome_fixo = id;
}

QString coordenadas_texto(double e, double n) {
    auto br = [](double v) {
        QString s = QString::number(v, 'f', 2);
        const qsizetype ponto = s.indexOf(u'.');
        QString inteira = s.left(ponto), frac = s.mid(ponto + 1);
        const bool neg = inteira.startsWith(u'-');
        // The sign is set aside while the points go in; otherwise "-123456" would receive one
        // right after the minus.
        if (neg) inteira.remove(0, 1);
        // Points are inserted from the right, so earlier positions stay valid: "7395123" becomes
        // "7395.123" and then "7.395.123".
        for (qsizetype k = inteira.size() - 3; k > 0; k -= 3) inteira.insert(k, u'.');
        return (neg ? QStringLiteral("-") : QString()) + inteira + u',' + frac;
    };
    return QStringLiteral("E %1 / N %2").arg(br(e), br(n));
}

// Builds the result group by group, for one import only. The maps hold positions in the result's
// vectors instead of pointers, because those vectors still grow while LOCA is read.
struct Importador {
    const Arquivo& a;
    Importacao r;
    std::map<QString, size_t> furo_de;   // LOCA_ID -> index in r.furos
    std::map<QString, size_t> misto_de;  // LOCA_ID -> index in r.mistos
    // Rows per LOCA_ID, counted before any hole is created, since locais needs them to decide what
    // kind of hole each one is.
    std::map<QString, int> tem_ispt, tem_core, tem_geol;

    const Grupo* grupo(const char* n) const { return a.grupo(QString::fromLatin1(n)); }

    void listar_deixados() {
        for (const auto& g : a.grupos) {
            const auto it = lidos_por_grupo().find(g.nome);
            if (it == lidos_por_grupo().end()) {
                // The row count lets the user judge how much was not taken over.
                r.deixados << QStringLiteral("%1: %2 linha(s) (grupo não usado pelo programa)")
                                  .arg(g.nome)
                                  .arg(g.dados.size());
                continue;
            }
            if (it->second.isEmpty()) continue;
            QStringList fora;
            // The file set heading is allowed in any group without being reported.
            for (const auto& h : g.cabecalhos)
                if (!it->second.contains(h) && h != u"FILE_FSET") fora << h;
            if (!fora.isEmpty())
                r.deixados << QStringLiteral("%1: campos %2 (não usados)")
                                  .arg(g.nome, fora.join(QStringLiteral(", ")));
            r.lidos << QStringLiteral("%1: %2 linha(s)").arg(g.nome).arg(g.dados.size());
        }
    }

    QString id_de(const Grupo& g, size_t i, bool exige_pai = true) const {
        const QString id = g.valor(i, QStringLiteral("LOCA_ID")).trimmed();
        if (id.isEmpty())
            throw ErroAgs(
                QStringLiteral("Arquivo AGS4 inválido na linha %1: a linha do grupo %2 não tem LOCA_ID.")
                    .arg(g.linha_dado(i))
                    .arg(g.nome),
                g.linha_dado(i));
        // A row must belong to a hole created by locais, as a borehole or as a mixed hole. Only
        // locais itself passes false, since it is still creating them.
        if (exige_pai && !furo_de.count(id) && !misto_de.count(id))
            throw ErroAgs(
                QStringLiteral("Arquivo AGS4 inválido na linha %1: o furo %2 do grupo %3 não está no "
                               "grupo LOCA.")
                    .arg(g.linha_dado(i))
                    .arg(id, g.nome),
                g.linha_dado(i));
        return id;
    }

    void contar(const char* grupo_, std::map<QString, int>& m) {
        if (const Grupo* g = grupo(grupo_))
            for (size_t i = 0; i < g->dados.size(); ++i)
                ++m[g->valor(i, QStringLiteral("LOCA_ID")).trimmed()];
    }

    void projeto() {
        const Grupo* g = grupo("PROJ");
        // Without a PROJ row tem_proj is not set, and aplicar then leaves the project's contract
        // alone. Rows after the first are ignored.
        if (!g || g->dados.empty()) return;
        r.tem_proj = true;
        r.contrato.referencia = g->valor(0, QStringLiteral("PROJ_ID")).trimmed();
        r.contrato.obra = g->valor(0, QStringLiteral("PROJ_NAME")).trimmed();
        r.contrato.local = g->valor(0, QStringLiteral("PROJ_LOC")).trimmed();
        r.contrato.cliente = g->valor(0, QStringLiteral("PROJ_CLNT")).trimmed();
    }

    void locais() {
        const Grupo* g = grupo("LOCA");
        if (!g)
            throw ErroAgs(QStringLiteral("O arquivo AGS4 não tem o grupo LOCA: não há furos para importar."));
        if (g->coluna(QStringLiteral("LOCA_ID")) < 0)
            throw ErroAgs(
                QStringLiteral("Arquivo AGS4 inválido na linha %1: o grupo LOCA não tem o campo LOCA_ID.")
                    .arg(g->linha),
                g->linha);
        contar("ISPT", tem_ispt);
        contar("CORE", tem_core);
        contar("GEOL", tem_geol);
        for (size_t i = 0; i < g->dados.size(); ++i) {
            const Leitor l(*g, i);
            const QString id = id_de(*g, i, false);
            // A repeated LOCA_ID is refused, because later rows could not tell which of the two
            // holes they belong to.
            if (furo_de.count(id) || misto_de.count(id))
                throw ErroAgs(
                    QStringLiteral("Arquivo AGS4 inválido na linha %1: o furo %2 aparece duas vezes no "
                                   "grupo LOCA.")
                        .arg(l.linha())
                        .arg(id),
                    l.linha());
            const QString tipo = l.texto("LOCA_TYPE");
            QStringList obs = l.texto("LOCA_REM").split(SEPARADOR_OBS);
            bool na_ausente = false;
            QString nome_misto;
            // Takes the program's tags out of the remark and turns them back into the dry-hole
            // mark and the mixed hole's name. What is left is joined again as the user's own
            // remark, so a new export does not write the tags twice.
            for (auto it = obs.begin(); it != obs.end();) {
                if (*it == TAG_NA_AUSENTE) {
                    na_ausente = true;
                    it = obs.erase(it);
                } else if (it->startsWith(TAG_MISTO)) {
                    nome_misto = it->mid(TAG_MISTO.size()).trimmed();
                    it = obs.erase(it);
                } else
                    ++it;
            }
            const auto e = l.real("LOCA_NATE", -1e9, 1e9), n = l.real("LOCA_NATN", -1e9, 1e9);
            const auto gl = l.real("LOCA_GL", -20000, 20000);
            // A hole counts as coring only when it has core rows, neither tests nor layers, and a
            // type without "W" or "HA". A "W+RC" hole stays a borehole even if its tests are
            // absent.
            const bool so_rotativa = tem_core.count(id) && !tem_ispt.count(id) && !tem_geol.count(id) &&
                                     !tipo.contains(u'W') && !tipo.contains(QStringLiteral("HA"));
            if (!so_rotativa) {
                Furo f;
                nome_do_furo(f, id);
                // The list must start empty, whatever a new Furo comes with, since ensaios appends
                // to it and numbers unnamed samples by its size.
                f.amostras.clear();
                f.observacao = obs.join(SEPARADOR_OBS);
                f.na_ausente = na_ausente;
                f.rascunho = l.texto("LOCA_STAT") == u"DRAFT";
                f.cota_boca = gl.value_or(0.0);
                f.data_inicio = data_br(l.texto("LOCA_STAR"));
                f.data_termino = data_br(l.texto("LOCA_ENDD"));
                // A lone easting or northing is ignored, in keeping with the export, which writes
                // them as a pair.
                if (e && n) {
                    f.coord_e = e;
                    f.coord_n = n;
                    f.coordenadas = coordenadas_texto(*e, *n);
                    if (!l.texto("LOCA_GREF").isEmpty()) f.datum = l.texto("LOCA_GREF");
                }
                // Held here only for the time being: limites compares it with the imported samples
                // at the end and keeps it only if it tells something more.
                if (const auto fd = l.real("LOCA_FDEP", 0.0, PROF_MAXIMA)) f.limite_sondagem = *fd;
                furo_de[id] = r.furos.size();
                r.furos.push_back(std::move(f));
            }
            // A hole with both tests and cores gets two records, so its id can stand in both maps.
            // The mixed one points to the borehole by furo_spt_nome and takes its name from the
            // remark's tag, or the hole's id without one.
            if (tem_core.count(id)) {
                FuroMisto m;
                m.nome = so_rotativa ? id : (nome_misto.isEmpty() ? id : nome_misto);
                if (!so_rotativa) m.furo_spt_nome = id;
                m.observacoes = so_rotativa ? obs.join(SEPARADOR_OBS) : QString();
                m.data_ini = data_br(l.texto("LOCA_STAR"));
                m.data_fim = data_br(l.texto("LOCA_ENDD"));
                // The mixed hole keeps its level and coordinates as typed text, hence the decimal
                // comma.
                if (gl) m.cota_boca = num(*gl, 2).replace(u'.', u',');
                if (e && n) {
                    m.coord_e = num(*e, 2).replace(u'.', u',');
                    m.coord_n = num(*n, 2).replace(u'.', u',');
                }
                misto_de[id] = r.mistos.size();
                r.mistos.push_back(std::move(m));
            }
        }
    }

    // The hole sections of a borehole: (top, base, sheet code).
    std::map<QString, std::vector<std::tuple<double, double, QString>>> secoes;

    void avancos() {
        const Grupo* g = grupo("HDPH");
        if (!g) return;
        for (size_t i = 0; i < g->dados.size(); ++i) {
            const Leitor l(*g, i);
            const QString id = id_de(*g, i);
            const QString tipo = l.texto("HDPH_TYPE");
            // A section without a base gets no length. It can still match a sample lying exactly
            // at its top, in the second pass of perfuracao.
            const double top = l.profundidade("HDPH_TOP"),
                         base = l.real("HDPH_BASE", 0, PROF_MAXIMA).value_or(top);
            secoes[id].emplace_back(top, base, codigo_de_metodo(l.texto("HDPH_METH"), tipo));
            // Coring rows supply the shallowest start and the driller of the mixed hole; the
            // others supply the borehole's driller. In both cases the first name found stays. Zero
            // stands for a start not yet known.
            if ((tipo == u"RC") && misto_de.count(id)) {
                auto& m = r.mistos[misto_de[id]];
                if (m.prof_inicio_rot == 0.0 || top < m.prof_inicio_rot) m.prof_inicio_rot = top;
                if (m.sondador.isEmpty()) m.sondador = l.texto("HDPH_CREW");
            } else if (furo_de.count(id) && r.furos[furo_de[id]].sondador.isEmpty()) {
                r.furos[furo_de[id]].sondador = l.texto("HDPH_CREW");
            }
        }
    }

    QString perfuracao(const QString& id, double prof) const {
        const auto it = secoes.find(id);
        if (it == secoes.end()) return QStringLiteral("CA");
        // At a shared limit the lower section wins, since a base is excluded here: with TC from 0
        // to 1.45 and CA from 1.45 to 10, a test at 1.45 gets CA. The small tolerance absorbs
        // rounding, and "RT" sections are passed over because a driven sample does not come from
        // coring.
        for (const auto& [top, base, codigo] : it->second)
            if (codigo != u"RT" && prof + 1e-6 >= top && prof < base - 1e-6) return codigo;
        // The second pass lets the base count as inside, for a test exactly at the bottom of the
        // last section, 10.00 m in that example.
        for (const auto& [top, base, codigo] : it->second)
            if (codigo != u"RT" && prof + 1e-6 >= top && prof <= base + 1e-6) return codigo;
        return QStringLiteral("CA");
    }

    // Null for a hole that exists only as coring; the readers below skip such rows. The pointer
    // stays good because no borehole is added after locais.
    Furo* furo(const QString& id) { return furo_de.count(id) ? &r.furos[furo_de[id]] : nullptr; }

    void estratos() {
        const Grupo* g = grupo("GEOL");
        if (!g) return;
        for (size_t i = 0; i < g->dados.size(); ++i) {
            const Leitor l(*g, i);
            Furo* f = furo(id_de(*g, i));
            if (!f) continue;
            Camada c;
            c.profundidade_topo = l.profundidade("GEOL_TOP");
            c.classificacao = l.texto("GEOL_DESC");
            const QString fam = l.texto("GEOL_GEOL");
            // Only a family the program has a pattern for is taken over; for any other code the
            // layer keeps its default and the description remains.
            for (const auto& [k, padrao] : config::GEO_PATTERNS)
                if (k == fam) c.familia = fam;
            f->camadas.push_back(c);
        }
        // The rows may come in any order. Their bases are not stored, as a layer ends where the
        // next one begins.
        for (auto& f : r.furos) calc::ordenar_camadas(f.camadas);
    }

    void ensaios() {
        const Grupo* g = grupo("ISPT");
        if (!g) return;
        // Sample references by borehole and depth.
        std::map<std::pair<QString, QString>, QString> refs;
        if (const Grupo* s = grupo("SAMP"))
            for (size_t i = 0; i < s->dados.size(); ++i) {
                const QString topo = s->valor(i, QStringLiteral("SAMP_TOP")).trimmed();
                bool ok = false;
                const double v = topo.toDouble(&ok);
                if (!ok) continue;
                // The depth is written again with two decimals so that "1.5" and "1.50" meet under
                // one key. Of several samples at one depth the first gives the number, and a
                // sample with an unreadable depth is skipped without an error.
                refs.emplace(std::make_pair(s->valor(i, QStringLiteral("LOCA_ID")).trimmed(), num(v, 2)),
                             s->valor(i, QStringLiteral("SAMP_REF")).trimmed());
            }
        bool so_n = false;
        for (size_t i = 0; i < g->dados.size(); ++i) {
            const Leitor l(*g, i);
            const QString id = id_de(*g, i);
            Furo* f = furo(id);
            if (!f) continue;
            AmostraCampo a;
            a.profundidade = l.profundidade("ISPT_TOP");
            a.perfuracao = perfuracao(id, a.profundidade);
            // Brazilian 15 cm segments from pairs of 75 mm increments.
            std::optional<int> g_[3], p_[3];
            for (int k = 0; k < 3; ++k) {
                const QByteArray i1 = "ISPT_INC" + QByteArray::number(2 * k + 1),
                                 i2 = "ISPT_INC" + QByteArray::number(2 * k + 2),
                                 p1 = "ISPT_PEN" + QByteArray::number(2 * k + 1),
                                 p2 = "ISPT_PEN" + QByteArray::number(2 * k + 2);
                const auto b1 = l.golpes(i1.constData()), b2 = l.golpes(i2.constData());
                // A pair without blows leaves the drive empty; it does not become a drive of zero
                // blows.
                if (!b1 && !b2) continue;
                g_[k] = b1.value_or(0) + b2.value_or(0);
                const auto m1 = l.real(p1.constData(), 0, 1000), m2 = l.real(p2.constData(), 0, 1000);
                // Two increments of 75 mm with 4 and 5 blows become one drive of 9 blows over 15
                // cm. When neither penetration is given, the drive counts as a full 15 cm.
                double mm = m1 || m2 ? m1.value_or(0) + m2.value_or(0) : 150.0;
                if (!m1 && !m2 && b1 && b2) mm = 150.0;
                p_[k] = static_cast<int>(std::lround(mm / 10.0));
            }
            QStringList obs = l.texto("ISPT_REM").split(SEPARADOR_OBS);
            for (const auto& o : obs) {
                if (o.startsWith(TAG_FRACAO)) {
                    // Reads the blows and centimetres back from the tag: "30/8 cm" gives 30 and 8.
                    static const QRegularExpression re(QStringLiteral("(\\d+)\\s*/\\s*(\\d+)"));
                    const auto m = re.match(o);
                    if (m.hasMatch()) {
                        a.frac_golpes = m.captured(1).toInt();
                        a.frac_cm = m.captured(2).toInt();
                        // The partial drive took the last slot written.
                        for (int k = 2; k >= 0; --k)
                            if (g_[k]) {
                                g_[k].reset();
                                p_[k].reset();
                                break;
                            }
                    }
                }
                if (o.startsWith(QStringLiteral("PH"))) a.ph = true;
                if (o.startsWith(QStringLiteral("PM"))) a.pm = true;
            }
            a.g1 = g_[0];
            a.g2 = g_[1];
            a.g3 = g_[2];
            a.p1_cm = p_[0];
            a.p2_cm = p_[1];
            a.p3_cm = p_[2];
            if (!g_[0] && !g_[1] && !g_[2] && !a.frac_golpes) {
                // Only the totals: the seating drive and N over 30 cm.
                a.g1 = l.golpes("ISPT_SEAT");
                if (a.g1) a.p1_cm = 15;
                // ISPT_NVAL is preferred and ISPT_MAIN stands in for it. The total is stored as a
                // partial drive over 30 cm, so N is kept without inventing a split between the
                // second and third drives.
                const auto n = l.golpes("ISPT_NVAL") ? l.golpes("ISPT_NVAL") : l.golpes("ISPT_MAIN");
                if (n) {
                    a.frac_golpes = n;
                    a.frac_cm = 30;
                    so_n = true;
                }
            }
            if (const auto cas = l.real("ISPT_CAS", 0, PROF_MAXIMA))
                f->revestimento = std::max(f->revestimento, *cas);
            if (const auto er = l.real("ISPT_ERAT", 0, 200); er && !f->eficiencia_energia) {
                // A measured ratio is a mechanised rig's.
                f->eficiencia_energia = er;
                f->sistema_cravacao = QStringLiteral("mecanizado");
            }
            const auto ref = refs.find({id, num(a.profundidade, 2)});
            // Without a reference the sample is numbered by its place in the file, "01" for the
            // first, before the sort below.
            a.n_amostra = ref != refs.end() && !ref->second.isEmpty()
                              ? ref->second
                              : QString::number(f->amostras.size() + 1).rightJustified(2, u'0');
            f->amostras.push_back(a);
        }
        if (so_n)
            r.deixados << QStringLiteral(
                "ISPT: ensaios sem golpes por incremento importados como N em 30 cm");
        // Sorting waits until all rows are read; the sort is stable, so tests at equal depths keep
        // the file's order.
        for (auto& f : r.furos)
            std::stable_sort(f.amostras.begin(), f.amostras.end(),
                             [](const auto& x, const auto& y) { return x.profundidade < y.profundidade; });
    }

    void agua() {
        std::map<QString, bool> sem_inicial;
        if (const Grupo* g = grupo("WSTG")) {
            std::set<QString> vistos;
            for (size_t i = 0; i < g->dados.size(); ++i) {
                const Leitor l(*g, i);
                const QString id = id_de(*g, i);
                Furo* f = furo(id);
                // Only the first strike of a hole is used, since the sheet has a single initial
                // level.
                if (!f || !vistos.insert(id).second) continue;
                if (l.texto("WSTG_REM").contains(QStringLiteral("não registrado"))) {
                    sem_inicial[id] = true;
                    continue;
                }
                f->na_inicial = l.profundidade("WSTG_DPTH");
            }
        }
        if (const Grupo* g = grupo("WSTD")) {
            std::map<QString, std::vector<std::tuple<double, double, QString>>> leituras;
            for (size_t i = 0; i < g->dados.size(); ++i) {
                const Leitor l(*g, i);
                const QString id = id_de(*g, i);
                const auto post = l.real("WSTD_POST", -PROF_MAXIMA, PROF_MAXIMA);
                if (!post) continue;
                // A reading without minutes counts as taken at zero and so comes before the timed
                // ones.
                leituras[id].emplace_back(l.real("WSTD_NMIN", 0, 1e9).value_or(0), *post,
                                          l.texto("WSTD_REM"));
            }
            for (auto& [id, ls] : leituras) {
                Furo* f = furo(id);
                if (!f) continue;
                std::stable_sort(ls.begin(), ls.end(), [](const auto& x, const auto& y) {
                    return std::get<0>(x) < std::get<0>(y);
                });
                std::vector<double> livres;
                // Readings with this program's own remarks go straight to their fields, whatever
                // their times. The rest are gathered in order of time.
                for (const auto& [nmin, post, rem] : ls) {
                    if (rem.startsWith(QStringLiteral("N.A. estabilizado")))
                        f->na_estabilizado = post;
                    else if (rem.startsWith(QStringLiteral("N.A. final")))
                        f->na_final = post;
                    else
                        livres.push_back(post);
                }
                // For another program's file the earliest reading is taken as stabilised and the
                // latest as final: levels after 5, 10 and 20 minutes give the first and the third.
                // A single reading sets only the stabilised level, and nothing replaces one set by
                // its remark.
                if (!livres.empty() && !f->na_estabilizado) f->na_estabilizado = livres.front();
                if (livres.size() > 1 && !f->na_final) f->na_final = livres.back();
            }
        }
    }

    void manobras() {
        const Grupo* g = grupo("CORE");
        if (!g) return;
        for (size_t i = 0; i < g->dados.size(); ++i) {
            const Leitor l(*g, i);
            const QString id = id_de(*g, i);
            // Cores belong to the mixed record. locais creates one for each hole with core rows,
            // so this mostly guards the lookup below.
            if (!misto_de.count(id)) continue;
            auto& m = r.mistos[misto_de[id]];
            mista::ManobraRotativa run;
            run.prof_ini = l.profundidade("CORE_TOP");
            run.prof_fim = l.real("CORE_BASE", 0, PROF_MAXIMA).value_or(run.prof_ini);
            run.trecho_perf = std::max(0.0, run.prof_fim - run.prof_ini);
            const auto prec = l.real("CORE_PREC", 0, 1000);
            // The file has a percentage and the run keeps a length: 80 % of a 1.50 m run is 1.20
            // m. A blank stays unmeasured and does not turn into zero recovery.
            run.testem_recup = prec ? std::optional<double>(run.trecho_perf * *prec / 100.0) : std::nullopt;
            if (const auto rqd = l.real("CORE_RQD", 0, 100)) run.rqd = static_cast<int>(std::lround(*rqd));
            if (const auto d = l.real("CORE_DIAM", 0, 10000)) run.diametro = diametro_de_mm(*d);
            run.litologia = l.texto("CORE_REM");
            m.manobras.push_back(run);
        }
        // The runs are put in order first, because the start of coring is then taken from the
        // first one when no HDPH section gave it. The export relies on this order too.
        for (auto& m : r.mistos) {
            std::stable_sort(m.manobras.begin(), m.manobras.end(),
                             [](const auto& x, const auto& y) { return x.prof_ini < y.prof_ini; });
            if (m.prof_inicio_rot == 0.0 && !m.manobras.empty())
                m.prof_inicio_rot = m.manobras.front().prof_ini;
        }
    }

    void permeabilidade() {
        const Grupo* g = grupo("FGHG");
        if (!g) return;
        for (size_t i = 0; i < g->dados.size(); ++i) {
            const Leitor l(*g, i);
            Furo* f = furo(id_de(*g, i));
            if (!f) continue;
            models::EnsaioPermeabilidade e;
            // The method holds the test kind as the sheet names it and goes first. The coded type
            // is a fallback, and a type other than "CONSTANT HEAD" leaves the default kind in
            // place.
            const QString metodo = l.texto("FGHG_METH"), tipo = l.texto("FGHG_TYPE");
            if (!metodo.isEmpty())
                e.tipo = metodo;
            else if (tipo == u"CONSTANT HEAD")
                e.tipo = QStringLiteral("Carga constante");
            e.profundidade_m = l.profundidade("FGHG_TOP");
            e.nivel_inicial_m = l.real("FGHG_PRWL").value_or(0.0);
            e.observacao = l.texto("FGHG_REM");
            f->ensaios_permeabilidade.push_back(e);
        }
    }

    void limites() {
        // A final depth equal to what the samples give was no limit of its own.
        for (auto& f : r.furos) {
            const double dada = f.limite_sondagem;
            // A hole continued by coring ends where the coring ends; its SPT
            // part ends at its own samples.
            if (misto_de.count(f.nome())) {
                f.limite_sondagem = 0.0;
                continue;
            }
            // The limit is cleared before the depth is worked out, so that the comparison is with
            // the hole's own data. If the samples end at 10.45 and the file says 10.45, no limit
            // stays; with 12.00 in the file, 12.00 is restored. The tolerance is half of the last
            // decimal written.
            f.limite_sondagem = 0.0;
            if (std::abs(calc::profundidade_final(f) - dada) > 0.005) f.limite_sondagem = dada;
        }
    }

    // The order is part of the logic: locais creates the holes, avancos must come before ensaios,
    // which asks for the advance code, and limites needs the samples in place. The result is moved
    // out, so an Importador serves once.
    Importacao ler() {
        projeto();
        locais();
        avancos();
        estratos();
        ensaios();
        agua();
        manobras();
        permeabilidade();
        limites();
        listar_deixados();
        return std::move(r);
    }
};

}  // namespace

bool precisa_fuso(const Projeto& p) {
    // A hole with only one coordinate does not count, because the export writes neither in that
    // case.
    return std::any_of(p.furos.begin(), p.furos.end(), [](const Furo& f) { return f.coord_e && f.coord_n; });
}

QString normalizar_fuso(const QString& texto) {
    const auto f = utm::ler_fuso(texto);
    // An empty result means the text is not a UTM zone; exportar relies on this to refuse it.
    return f ? f->texto() : QString();
}

Arquivo exportar(const Projeto& p, const std::vector<FuroMisto>& mistos, const OpcoesExportacao& opcoes) {
    // The zone is demanded only if some hole has coordinates. Otherwise a missing or unreadable
    // one is no obstacle, as nothing written depends on it.
    if (precisa_fuso(p) && normalizar_fuso(opcoes.fuso_utm).isEmpty())
        throw ErroAgs(
            QStringLiteral("Informe o fuso UTM da obra (por exemplo 23S) para exportar as coordenadas "
                           "dos furos."));
    // The exporter keeps a reference to this local copy, which is enough because montar finishes
    // before the function returns.
    OpcoesExportacao op = opcoes;
    op.fuso_utm = normalizar_fuso(opcoes.fuso_utm);
    Exportador e{p, mistos, op, {}};
    return e.montar();
}

Importacao importar(const Arquivo& a) {
    Importador i{a, {}, {}, {}, {}, {}, {}, {}};
    return i.ler();
}

QString Importacao::resumo() const {
    int amostras = 0, camadas = 0, manobras = 0;
    for (const auto& f : furos) {
        amostras += static_cast<int>(f.amostras.size());
        camadas += static_cast<int>(f.camadas.size());
    }
    for (const auto& m : mistos) manobras += static_cast<int>(m.manobras.size());
    QString s = QStringLiteral(
                    "Importados: %1 furo(s), %2 ensaio(s) SPT, %3 camada(s), %4 furo(s) misto(s) com %5 "
                    "manobra(s).")
                    .arg(furos.size())
                    .arg(amostras)
                    .arg(camadas)
                    .arg(mistos.size())
                    .arg(manobras);
    // Both lists come from the import itself, and each is left out of the text when empty.
    if (!lidos.isEmpty()) s += QStringLiteral("\nGrupos lidos: ") + lidos.join(QStringLiteral("; ")) + u'.';
    if (!deixados.isEmpty())
        s += QStringLiteral("\nDeixado de fora:\n  ") + deixados.join(QStringLiteral("\n  "));
    return s;
}

QStringList nomes_em_uso(const Projeto& p, const std::vector<FuroMisto>& mistos, const Importacao& imp) {
    std::set<QString> atuais;
    for (const auto& f : p.furos) atuais.insert(f.nome().toUpper());
    std::set<QString> atuais_m;
    for (const auto& m : mistos) atuais_m.insert(m.nome.toUpper());
    QStringList r;
    // Boreholes are compared with boreholes and mixed holes with mixed holes, ignoring case. The
    // names come back as the file spells them, and a mixed hole that shares a listed name is not
    // repeated.
    for (const auto& f : imp.furos)
        if (atuais.count(f.nome().toUpper())) r << f.nome();
    for (const auto& m : imp.mistos)
        if (atuais_m.count(m.nome.toUpper()) && !r.contains(m.nome)) r << m.nome;
    return r;
}

Importacao sem_nomes(Importacao imp, const QStringList& nomes) {
    std::set<QString> fora;
    for (const auto& n : nomes) fora.insert(n.toUpper());
    std::erase_if(imp.furos, [&](const Furo& f) { return fora.count(f.nome().toUpper()) > 0; });
    // A mixed hole goes out by its own name and also when its SPT borehole is dropped, as it would
    // otherwise point to a hole that was not brought in.
    std::erase_if(imp.mistos, [&](const FuroMisto& m) {
        return fora.count(m.nome.toUpper()) > 0 ||
               (!m.furo_spt_nome.isEmpty() && fora.count(m.furo_spt_nome.toUpper()));
    });
    return imp;
}

void aplicar(const Importacao& imp, Projeto& p, std::vector<FuroMisto>& mistos) {
    // Decided before the holes are added, since afterwards the project would no longer look empty.
    // A contract with anything filled in is not replaced.
    const bool nova = p.furos.empty() && p.contrato == models::Contrato{};
    if (nova && imp.tem_proj) {
        // projeto does not fill the UTM zone, so the project's own is carried over the
        // replacement.
        const QString fuso = p.contrato.fuso_utm;
        p.contrato = imp.contrato;
        p.contrato.fuso_utm = fuso;
    }
    // Holes are appended without comparing names. Clashes have to be taken out beforehand, with
    // nomes_em_uso and sem_nomes, or a later export stops at the repeated name.
    p.furos.insert(p.furos.end(), imp.furos.begin(), imp.furos.end());
    mistos.insert(mistos.end(), imp.mistos.begin(), imp.mistos.end());
}

}  // namespace taludex::ags
