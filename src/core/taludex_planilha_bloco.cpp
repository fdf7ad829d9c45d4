/*
 * Turns clipboard text into rows of cells and lays such rows over the field sheet's samples.
 * ler_bloco makes the rows; colar_bloco stores them from a starting cell, adding samples with
 * nova_amostra when the block reaches below the last one. Texts go through aplicar_celula, except
 * in the PH / PM column, which has its own reader here. A cell that cannot be read or placed does
 * not stop the paste: it is listed or counted in the returned Colagem.
 */
#include "core/taludex_planilha_bloco.h"

#include <QRegularExpression>

#include <algorithm>

#include "core/taludex_config.h"
#include "core/taludex_planilha.h"

namespace taludex::planilha {

using models::AmostraCampo;

QList<QStringList> ler_bloco(const QString& texto) {
    static const QRegularExpression quebras(QStringLiteral("\r\n|\r|\n"));
    QStringList linhas = texto.split(quebras);
    if (!linhas.isEmpty() && linhas.back().isEmpty()) linhas.removeLast();
    // The separator is chosen once for the whole text: a single tab anywhere makes every ';'
    // ordinary cell text.
    const QChar separador = texto.contains(QLatin1Char('\t')) ? QLatin1Char('\t') : QLatin1Char(';');
    QList<QStringList> bloco;
    bloco.reserve(linhas.size());
    for (const QString& l : linhas) bloco.push_back(l.split(separador));
    return bloco;
}

QString texto_bloco(const QList<QStringList>& linhas) {
    QString out;
    for (const QStringList& l : linhas) out += l.join(QLatin1Char('\t')) + QLatin1Char('\n');
    return out;
}

AmostraCampo nova_amostra(const std::vector<AmostraCampo>& amostras) {
    AmostraCampo a;
    a.n_amostra = QString::number(amostras.size() + 1).rightJustified(2, QLatin1Char('0'));
    a.profundidade = amostras.empty() ? 0.0 : config::safe_float(amostras.back().profundidade) + 1.0;
    a.perfuracao = QStringLiteral("CL");
    return a;
}

namespace {

// The PH / PM column as pasted: the mark, or none.
bool aplicar_marca(AmostraCampo& a, const QString& texto) {
    // Blank clears both marks and an unknown text changes neither; a mark sets one and clears the
    // other, so a paste never leaves both on.
    const QString t = texto.trimmed().toUpper();
    if (t.isEmpty()) {
        a.ph = a.pm = false;
        return true;
    }
    if (t != QLatin1String("PH") && t != QLatin1String("PM")) return false;
    a.ph = t == QLatin1String("PH");
    a.pm = !a.ph;
    return true;
}

}  // namespace

Colagem colar_bloco(std::vector<AmostraCampo>& amostras, int linha, int coluna,
                    const QList<QStringList>& bloco) {
    Colagem res;
    if (linha < 0 || coluna < 0 || coluna >= N_COLUNAS_PLANILHA) return res;
    for (qsizetype i = 0; i < bloco.size(); ++i) {
        const int r = linha + int(i);
        if (r >= MAX_AMOSTRAS_COLAGEM) {
            res.linhas_cortadas = int(bloco.size() - i);
            break;
        }
        while (r >= int(amostras.size())) {
            amostras.push_back(nova_amostra(amostras));
            ++res.linhas_novas;
        }
        // Taken only after the loop above, because push_back may move the samples and leave an
        // earlier reference dangling.
        AmostraCampo& a = amostras[size_t(r)];
        const QStringList& celulas = bloco[i];
        for (qsizetype j = 0; j < celulas.size(); ++j) {
            const int c = coluna + int(j);
            if (c >= N_COLUNAS_PLANILHA) {
                res.celulas_cortadas += int(celulas.size() - j);
                break;
            }
            if (c == COL_NSPT) continue;  // computed from the blows
            const bool ok = c == COL_PHPM ? aplicar_marca(a, celulas[j]) : aplicar_celula(a, c, celulas[j]);
            if (!ok) res.invalidas.emplace_back(r, c);
        }
    }
    return res;
}

}  // namespace taludex::planilha
