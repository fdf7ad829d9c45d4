/*
 * Converts between a field sample and the text of its sheet cells, one column at a time.
 * texto_celula gives the text to show, aplicar_celula reads typed text into the sample and returns
 * false when it does not accept it, and regra_coluna words the rule for columns with a restricted
 * format. Showing and reading share conventions, such as 15 cm standing for a penetration not
 * given, so a change to one side needs its match on the other. The sample belongs to the caller
 * and no state is kept here.
 */
#include "core/taludex_planilha.h"

#include "core/taludex_config.h"
#include "core/taludex_numeros.h"

namespace taludex::planilha {

using models::AmostraCampo;
using numeros::ler_decimal;
using numeros::ler_inteiro;

namespace {

// The caller picks the text for an absent value: blank for blows, the standard 15 for
// penetrations, a dash for the N value. A stored 0 is a value and shows as "0".
QString inteiro_ou(const std::optional<int>& v, const QString& ausente) {
    return v ? QString::number(*v) : ausente;
}

}  // namespace

QString texto_celula(const AmostraCampo& a, int coluna, std::optional<int> n_spt) {
    static const QString PADRAO_CM = QStringLiteral("15");
    switch (coluna) {
        case COL_N_AMOSTRA:
            return a.n_amostra;
        case COL_PROF:
            return config::num_br(a.profundidade);
        case COL_PERF:
            return a.perfuracao;
        case COL_G1:
            return inteiro_ou(a.g1, {});
        case COL_P1:
            return inteiro_ou(a.p1_cm, PADRAO_CM);
        case COL_G2:
            return inteiro_ou(a.g2, {});
        case COL_P2:
            return inteiro_ou(a.p2_cm, PADRAO_CM);
        case COL_G3:
            return inteiro_ou(a.g3, {});
        case COL_P3:
            return inteiro_ou(a.p3_cm, PADRAO_CM);
        case COL_NSPT:
            return inteiro_ou(n_spt, QStringLiteral("—"));
        case COL_FRAC:
            // No fraction and one of zero blows both show as blank. Otherwise 2 blows in 45 cm
            // give "2/45", and 2 blows without centimetres give "2".
            if (!a.frac_golpes || *a.frac_golpes == 0) return {};
            if (a.frac_cm)
                return QString::number(*a.frac_golpes) + QLatin1Char('/') + QString::number(*a.frac_cm);
            return QString::number(*a.frac_golpes);
        case COL_PHPM:
            // PH wins if both flags are set.
            if (a.ph) return QStringLiteral("PH");
            if (a.pm) return QStringLiteral("PM");
            return {};
        default:
            return {};
    }
}

namespace {

// A count of blows or centimetres: a whole number, never below zero.
std::optional<int> ler_contagem(const QString& t) {
    // Blanks around the number are ignored by ler_inteiro, so callers may pass a piece of a longer
    // text.
    const auto v = ler_inteiro(t);
    if (!v || *v < 0) return std::nullopt;
    return v;
}

// Blows: empty is "not typed"; anything else must be a whole number of 0 or more.
bool golpes(std::optional<int>& campo, const QString& t) {
    // Clearing the cell is accepted and differs from typing 0, which is stored as a count. Refused
    // text leaves the field as it was.
    if (t.isEmpty()) {
        campo.reset();
        return true;
    }
    auto v = ler_contagem(t);
    if (!v) return false;
    campo = v;
    return true;
}

// Penetration of a segment: 15 cm is the standard and is kept as "not given".
bool penetracao(std::optional<int>& campo, const QString& t) {
    if (t.isEmpty()) {
        campo.reset();
        return true;
    }
    // The unit is removed before reading: "30 cm" becomes "30 " and is stored as 30, while "15 cm"
    // resets the field and shows again as 15. Text with only the unit leaves no number and is
    // refused.
    auto v = ler_contagem(QString(t).remove(QStringLiteral("cm")));
    if (!v) return false;
    if (*v == 15)
        campo.reset();
    else
        campo = v;
    return true;
}

// The sheet shows a fraction of no blows as none, so it is kept as none: the
// N column and the report then show what the sheet does.
void sem_fracao_nula(AmostraCampo& a) {
    // An empty optional does not compare equal to 0, so an absent count is left alone. The
    // centimetres go too, since they mean nothing without blows.
    if (a.frac_golpes == 0) {
        a.frac_golpes.reset();
        a.frac_cm.reset();
    }
}

}  // namespace

// These messages describe what aplicar_celula accepts and must change with it. Columns that take
// free text, and those it does not write, get an empty text.
QString regra_coluna(int coluna) {
    switch (coluna) {
        case COL_PROF:
            return QStringLiteral("a profundidade é em metros, de 0 para baixo (ex.: 1,45)");
        case COL_G1:
        case COL_G2:
        case COL_G3:
            return QStringLiteral("os golpes são um número inteiro, de 0 para cima");
        case COL_P1:
        case COL_P2:
        case COL_P3:
            return QStringLiteral("a penetração é em centímetros inteiros, de 0 para cima (15 é o padrão)");
        case COL_FRAC:
            return QStringLiteral("a fração é golpes/centímetros em números inteiros (ex.: 2/45)");
        default:
            return {};
    }
}

// The text is trimmed once here, so the helpers see a cell of blanks as empty. The sample name and
// the drilling column take whatever text is left.
bool aplicar_celula(AmostraCampo& a, int coluna, const QString& texto) {
    const QString t = texto.trimmed();
    switch (coluna) {
        case COL_N_AMOSTRA:
            a.n_amostra = t;
            return true;
        case COL_PROF: {
            // Depths are counted down from the mouth of the borehole.
            auto v = ler_decimal(t);
            if (!v || *v < 0) return false;
            a.profundidade = *v;
            return true;
        }
        case COL_PERF:
            a.perfuracao = t;
            return true;
        case COL_G1:
            return golpes(a.g1, t);
        case COL_G2:
            return golpes(a.g2, t);
        case COL_G3:
            return golpes(a.g3, t);
        case COL_P1:
            return penetracao(a.p1_cm, t);
        case COL_P2:
            return penetracao(a.p2_cm, t);
        case COL_P3:
            return penetracao(a.p3_cm, t);
        case COL_FRAC: {
            if (t.isEmpty()) {
                a.frac_golpes.reset();
                a.frac_cm.reset();
                return true;
            }
            const qsizetype barra = t.indexOf(QLatin1Char('/'));
            // Without a slash the whole text is the blow count, and centimetres from an earlier
            // fraction are dropped so they do not attach to the new count.
            if (barra < 0) {
                auto g = ler_contagem(t);
                if (!g) return false;
                a.frac_golpes = g;
                a.frac_cm.reset();
                sem_fracao_nula(a);
                return true;
            }
            auto g = ler_contagem(t.left(barra));
            if (!g) return false;
            a.frac_golpes = g;
            sem_fracao_nula(a);
            auto cm = ler_contagem(t.mid(barra + 1).trimmed().remove(QStringLiteral("cm")));
            if (!cm) return false;
            // Blows are absent here when zero was typed: "0/45" is accepted but stores no
            // fraction, and the 45 is not kept. With "2/45" both numbers are stored.
            if (a.frac_golpes) a.frac_cm = cm;
            return true;
        }
        default:
            return false;  // computed columns
    }
}

}  // namespace taludex::planilha
