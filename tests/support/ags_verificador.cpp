/*
 * Checks the bytes of an AGS4 file in stages and returns the broken rules as text. The bytes are
 * decoded and cut into lines, the lines are split into fields and gathered into G records, and the
 * types, units and abbreviations the file declares are collected before the groups are compared
 * with the dictionary. A broken rule is added to the list and the check goes on, so one mistake
 * can give several messages. The later stages hold pointers into the vector of groups, which must
 * therefore have stopped growing by then.
 */
#include "ags_verificador.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringDecoder>

#include <map>
#include <set>
#include <vector>

#include "core/taludex_ags_dicionario.h"

namespace taludex::test {

namespace {

namespace d = ags::dicionario;
using namespace regra_ags;

// One group as read. h, u and t hold the HEADING, UNIT and TYPE fields without the leading row
// tag, so index k means the same column in all three and in a row of dados. linhas[r] is the file
// line of dados[r], so the two vectors must grow together.
struct G {
    QString nome;
    int linha = 0;
    QStringList h, u, t;
    std::vector<QStringList> dados;
    std::vector<int> linhas;
    // Gives -1 for an absent heading. Passed on to QStringList::value, that yields an empty string
    // instead of a crash, and several checks below rely on it.
    int col(const QString& x) const { return static_cast<int>(h.indexOf(x)); }
};

// Splits one line into quoted fields; false when the quoting is wrong.
bool campos(const QString& l, QStringList& out) {
    out.clear();
    qsizetype i = 0;
    const qsizetype n = l.size();
    while (true) {
        // Runs at the start of a field, so an empty line and a trailing comma both fail: after
        // "a", another opening quote must follow.
        if (i >= n || l[i] != u'"') return false;
        ++i;
        QString c;
        bool fechou = false;
        while (i < n) {
            if (l[i] == u'"') {
                // A doubled quote is one literal quote, not the end of the field: "a""b" gives
                // a"b. This must be tested before the closing quote is accepted.
                if (i + 1 < n && l[i + 1] == u'"') {
                    c += u'"';
                    i += 2;
                    continue;
                }
                fechou = true;
                ++i;
                break;
            }
            c += l[i++];
        }
        if (!fechou) return false;
        out << c;
        // Only the end of the line or a comma may follow a closing quote. Success therefore means
        // at least one field in out, which the caller needs for takeFirst.
        if (i == n) return true;
        if (l[i] != u',') return false;
        ++i;
    }
}

// Tells whether a value fits its declared type. Only nDP, DT and YN are tested, and other types
// pass. An empty value passes too, as required fields are checked apart.
bool formato(const QString& tipo, const QString& v) {
    if (v.isEmpty()) return true;
    static const QRegularExpression dp(QStringLiteral("^(\\d)DP$"));
    const auto m = dp.match(tipo);
    if (m.hasMatch()) {
        const int casas = m.captured(1).toInt();
        // The number of decimals must be exact: for 2DP, 12.50 passes while 12.5 and 12 fail. 0DP
        // is apart because it allows no decimal point at all.
        const QString re =
            casas == 0 ? QStringLiteral("^-?\\d+$") : QStringLiteral("^-?\\d+\\.\\d{%1}$").arg(casas);
        return QRegularExpression(re).match(v).hasMatch();
    }
    if (tipo == u"DT") {
        // A value needs to fit just one of these shapes in full, so a date may stand alone or
        // carry a time with or without seconds.
        for (const char* f : {"yyyy-MM-dd", "yyyy-MM-ddThh:mm", "yyyy-MM-ddThh:mm:ss"})
            if (QDateTime::fromString(v, QString::fromLatin1(f)).isValid() ||
                QDate::fromString(v, QString::fromLatin1(f)).isValid())
                return true;
        return false;
    }
    if (tipo == u"YN") return v == u"Y" || v == u"N" || v == u"Yes" || v == u"No";
    return true;
}

}  // namespace

QStringList verificar_ags(const QByteArray& bytes) {
    QStringList erros;
    auto erro = [&](const QString& regra, int linha, const QString& texto) {
        erros << QStringLiteral("%1 linha %2: %3").arg(regra).arg(linha).arg(texto);
    };
    // Looked for in the raw bytes, since the decoder by default drops a leading byte order mark
    // and the text would no longer show it.
    if (bytes.startsWith("\xEF\xBB\xBF")) erro(CARACTERES, 1, QStringLiteral("marca de ordem de bytes"));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texto = utf8(bytes);
    if (utf8.hasError()) erro(CARACTERES, 0, QStringLiteral("não é UTF-8"));
    // Only the first character above U+00FF is reported, to keep one bad text from flooding the
    // list. Its line is the count of LF before it plus one. Bytes that are not UTF-8 decode to
    // U+FFFD, so they are reported here as well.
    for (qsizetype i = 0; i < texto.size(); ++i)
        if (texto[i].unicode() > 0xFF) {
            erro(CARACTERES, static_cast<int>(texto.left(i).count(u'\n')) + 1,
                 QStringLiteral("caractere U+%1").arg(texto[i].unicode(), 4, 16, QLatin1Char('0')));
            break;
        }
    // Lines: every one ends in CR LF.
    QStringList linhas;
    qsizetype ini = 0;
    int n = 0;
    // Cuts at LF and drops the CR before it, so the later stages see bare text. The entry at index
    // i of linhas is file line i + 1 even where the line ending is wrong. A file ending in CR LF
    // adds no empty line at the end.
    while (ini < texto.size()) {
        const qsizetype fim = texto.indexOf(u'\n', ini);
        ++n;
        if (fim < 0) {
            erro(CRLF, n, QStringLiteral("última linha sem CR LF"));
            linhas << texto.mid(ini);
            break;
        }
        QString l = texto.mid(ini, fim - ini);
        if (!l.endsWith(u'\r'))
            erro(CRLF, n, QStringLiteral("LF sem CR"));
        else
            l.chop(1);
        if (l.contains(u'\r')) erro(CRLF, n, QStringLiteral("CR dentro da linha"));
        linhas << l;
        ini = fim + 1;
    }

    std::vector<G> grupos;
    G* g = nullptr;
    // Starts true so that the first GROUP needs no blank line before it, while a blank line at the
    // very top is reported.
    bool anterior_vazia = true;
    for (int i = 0; i < linhas.size(); ++i) {
        const int ln = i + 1;
        const QString& l = linhas[i];
        if (l.isEmpty()) {
            if (anterior_vazia) erro(LINHA, ln, QStringLiteral("linha vazia repetida ou no início"));
            anterior_vazia = true;
            // A blank line closes the group: until the next GROUP, any row is reported as outside
            // a group and its fields are not kept.
            g = nullptr;
            continue;
        }
        QStringList c;
        if (!campos(l, c)) {
            erro(ASPAS, ln, QStringLiteral("campo sem aspas ou aspas erradas"));
            anterior_vazia = false;
            // The row is dropped but the group stays open. If it was the HEADING, h stays empty
            // and the rows that follow also fail the field count.
            continue;
        }
        const QString tipo = c.takeFirst();
        if (tipo == u"GROUP") {
            if (!anterior_vazia) erro(LINHA, ln, QStringLiteral("grupo sem linha vazia antes"));
            grupos.push_back(G{c.value(0), ln, {}, {}, {}, {}, {}});
            // push_back may move the records, so g is taken again after each one and no older
            // pointer into grupos is used.
            g = &grupos.back();
        } else if (!g) {
            erro(LINHA, ln, QStringLiteral("linha fora de grupo"));
        } else if (tipo == u"HEADING") {
            if (g->linha != ln - 1) erro(ORDEM, ln, QStringLiteral("HEADING não segue GROUP"));
            g->h = c;
        } else if (tipo == u"UNIT") {
            if (g->linha != ln - 2) erro(ORDEM, ln, QStringLiteral("UNIT não segue HEADING"));
            g->u = c;
        } else if (tipo == u"TYPE") {
            if (g->linha != ln - 3) erro(ORDEM, ln, QStringLiteral("TYPE não segue UNIT"));
            g->t = c;
        } else if (tipo == u"DATA") {
            if (g->t.isEmpty()) erro(ORDEM, ln, QStringLiteral("DATA antes de UNIT e TYPE"));
            g->dados.push_back(c);
            g->linhas.push_back(ln);
        } else {
            erro(LINHA, ln, QStringLiteral("tipo de linha \"%1\"").arg(tipo));
        }
        // The row tag is already out of c, so the sizes compare directly. GROUP carries a name and
        // HEADING sets the count, so neither is measured.
        if (g && tipo != u"GROUP" && tipo != u"HEADING" && c.size() != g->h.size())
            erro(CAMPOS, ln, QStringLiteral("%1 campos para %2 cabeçalhos").arg(c.size()).arg(g->h.size()));
        anterior_vazia = false;
    }

    std::map<QString, const G*> por_nome;
    // grupos no longer grows, so the addresses stay valid. When a name repeats, the map keeps the
    // last group, while the loop over grupos below still checks each of them.
    for (const auto& x : grupos) {
        if (por_nome.count(x.nome)) erro(UNICO, x.linha, QStringLiteral("grupo %1 repetido").arg(x.nome));
        por_nome[x.nome] = &x;
    }
    for (const char* um : {"PROJ", "TRAN"}) {
        const auto it = por_nome.find(QString::fromLatin1(um));
        if (it == por_nome.end() || it->second->dados.size() != 1)
            erro(UNICO, 0,
                 QStringLiteral("o grupo %1 deve ter exatamente uma linha").arg(QString::fromLatin1(um)));
    }
    // The text that joins several codes in one PA value, taken from the first TRAN row. It stays
    // empty when the file gives none, and a PA value is then looked up whole.
    QString rcon;
    if (const auto it = por_nome.find(QStringLiteral("TRAN"));
        it != por_nome.end() && !it->second->dados.empty()) {
        const G& t = *it->second;
        if (t.col(QStringLiteral("TRAN_AGS")) < 0 ||
            t.dados[0].value(t.col(QStringLiteral("TRAN_AGS"))) != u"4.1.1")
            erro(UNICO, t.linhas[0], QStringLiteral("TRAN_AGS não é 4.1.1"));
        if (t.col(QStringLiteral("TRAN_RCON")) >= 0)
            rcon = t.dados[0].value(t.col(QStringLiteral("TRAN_RCON")));
    }

    // What the file declares.
    std::set<QString> tipos_decl, unidades_decl;
    // Pairs of heading and code: an abbreviation declared for one heading does not serve another.
    std::set<std::pair<QString, QString>> abrev_decl;
    // Finds a group and the index of one of its columns. The pointer is null without the group and
    // the index -1 without the column, so callers test both.
    auto coluna_de = [&](const char* grupo, const char* h) -> std::pair<const G*, int> {
        const auto it = por_nome.find(QString::fromLatin1(grupo));
        if (it == por_nome.end()) return {nullptr, -1};
        return {it->second, it->second->col(QString::fromLatin1(h))};
    };
    if (auto [t, c] = coluna_de("TYPE", "TYPE_TYPE"); t && c >= 0)
        for (const auto& r : t->dados) tipos_decl.insert(r.value(c));
    if (auto [u, c] = coluna_de("UNIT", "UNIT_UNIT"); u && c >= 0)
        for (const auto& r : u->dados) unidades_decl.insert(r.value(c));
    if (auto [a, c] = coluna_de("ABBR", "ABBR_HDNG"); a && c >= 0) {
        const int cc = a->col(QStringLiteral("ABBR_CODE"));
        for (const auto& r : a->dados) abrev_decl.insert({r.value(c), r.value(cc)});
    }

    for (const auto& x : grupos) {
        // Empty for a group the dictionary does not know. The order, type and key checks then have
        // nothing to compare, but units, types and abbreviations must still be declared in the
        // file.
        const auto padrao = d::cabecalhos_do_grupo(x.nome);
        // Heading order and types from the dictionary.
        int ultimo = -1;
        std::set<QString> vistos;
        for (int k = 0; k < x.h.size(); ++k) {
            const QString& h = x.h[k];
            if (!vistos.insert(h).second)
                erro(ORDEM, x.linha + 1, QStringLiteral("cabeçalho %1 repetido").arg(h));
            int pos = -1;
            for (size_t j = 0; j < padrao.size(); ++j)
                if (h == QLatin1String(padrao[j]->nome)) pos = static_cast<int>(j);
            if (!padrao.empty() && pos < 0) {
                erro(ORDEM, x.linha + 1, QStringLiteral("cabeçalho %1 fora do dicionário").arg(h));
                // Skips the declared type and unit checks too, so a heading unknown to a known
                // group gives one message, not several.
                continue;
            }
            if (pos >= 0) {
                if (pos < ultimo)
                    erro(ORDEM, x.linha + 1, QStringLiteral("%1 fora da ordem do dicionário").arg(h));
                // Keeps the furthest dictionary position reached, so a heading that is out of
                // place does not lower the mark. Positions 0, 2, 1, 3 report only the third
                // heading; equal positions are left to the repeated heading check.
                ultimo = std::max(ultimo, pos);
                if (x.t.value(k) != QLatin1String(padrao[pos]->tipo))
                    erro(TIPO, x.linha + 3,
                         QStringLiteral("%1 tem tipo %2, o dicionário diz %3")
                             .arg(h, x.t.value(k), QLatin1String(padrao[pos]->tipo)));
                if (x.u.value(k) != QString::fromUtf8(padrao[pos]->unidade))
                    erro(TIPO, x.linha + 2,
                         QStringLiteral("%1 tem unidade %2, o dicionário diz %3")
                             .arg(h, x.u.value(k), QString::fromUtf8(padrao[pos]->unidade)));
            }
            if (!x.t.value(k).isEmpty() && !tipos_decl.count(x.t.value(k)))
                erro(LISTAS, x.linha + 3, QStringLiteral("tipo %1 não listado em TYPE").arg(x.t.value(k)));
            if (!x.u.value(k).isEmpty() && !unidades_decl.count(x.u.value(k)))
                erro(LISTAS, x.linha + 2, QStringLiteral("unidade %1 não listada em UNIT").arg(x.u.value(k)));
        }
        // Keys present and unique, required fields filled, values as typed.
        std::vector<int> chaves;
        for (const auto* p : padrao) {
            const int c = x.col(QLatin1String(p->nome));
            if (d::chave(*p)) {
                if (c < 0)
                    erro(CHAVE, x.linha + 1,
                         QStringLiteral("falta o campo chave %1").arg(QLatin1String(p->nome)));
                else
                    chaves.push_back(c);
            }
            if (d::obrigatorio(*p) && c < 0)
                erro(CHAVE, x.linha + 1,
                     QStringLiteral("falta o campo obrigatório %1").arg(QLatin1String(p->nome)));
        }
        std::set<QStringList> vistas;
        for (size_t r = 0; r < x.dados.size(); ++r) {
            const QStringList& row = x.dados[r];
            QStringList chave;
            // A row too short to reach the column contributes an empty string. The key is compared
            // as text, so 1.0 and 1.00 are different keys.
            for (int c : chaves) chave << row.value(c);
            if (!chaves.empty() && !vistas.insert(chave).second)
                erro(CHAVE, x.linhas[r], QStringLiteral("chave repetida %1").arg(chave.join(u'|')));
            for (int k = 0; k < x.h.size(); ++k) {
                const QString v = row.value(k);
                const QString tipo = x.t.value(k);
                const d::CabecalhoPadrao* p = d::cabecalho(x.nome, x.h[k]);
                if (p && d::obrigatorio(*p) && v.isEmpty())
                    erro(VALOR, x.linhas[r], QStringLiteral("%1 obrigatório vazio").arg(x.h[k]));
                if (!formato(tipo, v))
                    erro(VALOR, x.linhas[r], QStringLiteral("%1 = \"%2\" não é %3").arg(x.h[k], v, tipo));
                if (tipo == u"PA" && !v.isEmpty()) {
                    // With + as the separator, A+B is looked up as A and as B, and each part must
                    // be in ABBR under this heading.
                    const QStringList partes = rcon.isEmpty() ? QStringList{v} : v.split(rcon);
                    for (const auto& parte : partes)
                        if (!abrev_decl.count({x.h[k], parte}))
                            erro(LISTAS, x.linhas[r],
                                 QStringLiteral("%1 = %2 não listado em ABBR").arg(x.h[k], parte));
                }
            }
        }
        // Parent rows.
        const d::GrupoPadrao* gp = d::grupo(x.nome);
        // Applies to groups whose dictionary parent is LOCA. If the file has no LOCA group the set
        // stays empty and each row is reported as having no parent.
        if (gp && QLatin1String(gp->pai) == u"LOCA" && x.col(QStringLiteral("LOCA_ID")) >= 0) {
            std::set<QString> locais;
            if (auto [l, c] = coluna_de("LOCA", "LOCA_ID"); l && c >= 0)
                for (const auto& r : l->dados) locais.insert(r.value(c));
            for (size_t r = 0; r < x.dados.size(); ++r)
                if (!locais.count(x.dados[r].value(x.col(QStringLiteral("LOCA_ID")))))
                    erro(PAI, x.linhas[r], QStringLiteral("%1 sem linha LOCA").arg(x.dados[r].value(0)));
        }
        if (x.nome == u"WSTD") {
            // The parent of a WSTD row is found by location and depth together, so the right depth
            // under another LOCA_ID does not count. Depths are compared as text: 5.0 does not
            // match 5.00. Without a WSTG group each WSTD row is reported.
            std::set<std::pair<QString, QString>> golpes;
            if (const auto it = por_nome.find(QStringLiteral("WSTG")); it != por_nome.end())
                for (const auto& r : it->second->dados)
                    golpes.insert({r.value(it->second->col(QStringLiteral("LOCA_ID"))),
                                   r.value(it->second->col(QStringLiteral("WSTG_DPTH")))});
            for (size_t r = 0; r < x.dados.size(); ++r)
                if (!golpes.count({x.dados[r].value(x.col(QStringLiteral("LOCA_ID"))),
                                   x.dados[r].value(x.col(QStringLiteral("WSTG_DPTH")))}))
                    erro(PAI, x.linhas[r], QStringLiteral("WSTD sem linha WSTG"));
        }
    }
    return erros;
}

}  // namespace taludex::test
