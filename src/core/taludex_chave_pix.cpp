/*
 * Settles the type of a PIX key, checks the key against that type and rewrites it in one canonical
 * form; it also reduces a city name to plain ASCII. normalizar drives the key work: tipo_efetivo
 * picks the type, then one branch per type strips punctuation, validates and returns the result,
 * with the CPF and CNPJ branch relying on the check digit functions. Nothing is kept between calls
 * except the compiled patterns, and each refusal goes through recusa.
 */
#include "core/taludex_chave_pix.h"

#include <QRegularExpression>

namespace taludex::chave_pix {

namespace {

// Tests for ASCII digits rather than QChar::isDigit, which also accepts other scripts' digits;
// digito subtracts '0' and would get wrong values from those.
QString digitos(const QString& s) {
    QString d;
    for (QChar c : s)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) d += c;
    return d;
}

// Only digits and the punctuation documents and phones are printed with.
bool so_numero_pontuado(const QString& s, const QString& pontuacao) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && !pontuacao.contains(c) && !c.isSpace())
            return false;
    return true;
}

int digito(const QString& d, int i) {
    return d.at(i).unicode() - '0';
}

// Needs a non-empty string, so callers test the length first. The check digits alone would not do:
// 11111111111 sums to 54 and then 65, both 10 mod 11, which gives the matching digits 1 and 1.
bool repetido(const QString& d) {
    return d.count(d.front()) == d.size();
}

// The check digit over d[0..n) with the weights given, by the rule both
// documents share: 11 − (sum mod 11), 0 when that is 10 or 11.
int verificador(const QString& d, int n, const std::initializer_list<int>& pesos) {
    // For 123456789 with weights 10 to 2 the sum is 210, 210 mod 11 is 1, and 11 - 1 = 10 becomes
    // 0. The second pass includes that 0: the sum is 255, the remainder 2 and the digit 9, so
    // 12345678909 is valid.
    int soma = 0, i = 0;
    for (int p : pesos) {
        if (i >= n) break;
        soma += digito(d, i++) * p;
    }
    const int r = 11 - soma % 11;
    return r >= 10 ? 0 : r;
}

std::optional<QString> recusa(QString* erro, const QString& motivo) {
    if (erro) *erro = motivo;
    return std::nullopt;
}

}  // namespace

bool cpf_valido(const QString& d) {
    if (d.size() != 11 || digitos(d) != d || repetido(d)) return false;
    return verificador(d, 9, {10, 9, 8, 7, 6, 5, 4, 3, 2}) == digito(d, 9) &&
           verificador(d, 10, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}) == digito(d, 10);
}

bool cnpj_valido(const QString& d) {
    if (d.size() != 14 || digitos(d) != d || repetido(d)) return false;
    return verificador(d, 12, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == digito(d, 12) &&
           verificador(d, 13, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == digito(d, 13);
}

QString tipo_provavel(const QString& chave) {
    const QString k = chave.trimmed();
    if (k.contains(QLatin1Char('@'))) return QStringLiteral("email");
    if (so_numero_pontuado(k, QStringLiteral("+()-./"))) {
        // Tested before the digits are counted, so "(61) 99999-8888" is a phone although it has 11
        // digits.
        if (k.startsWith(QLatin1Char('+')) || k.contains(QLatin1Char('('))) return QStringLiteral("telefone");
        const qsizetype n = digitos(k).size();
        // A bare mobile number with its area code also has 11 digits and is taken for a CPF here;
        // only a stored type or the marks above make it a phone.
        if (n == 11) return QStringLiteral("cpf");
        if (n == 14) return QStringLiteral("cnpj");
        if (n == 10 || n == 12 || n == 13) return QStringLiteral("telefone");
    }
    return QStringLiteral("aleatoria");
}

QString tipo_efetivo(const QString& tipo, const QString& chave) {
    return TIPOS.contains(tipo) ? tipo : tipo_provavel(chave);
}

// Writes to erro only on refusal, so a caller's old message survives a success; the returned
// optional is what tells the outcome.
std::optional<QString> normalizar(const QString& chave, const QString& tipo, QString* erro) {
    const QString k = chave.trimmed();
    if (k.isEmpty()) return recusa(erro, QStringLiteral("Informe a chave PIX."));
    const QString t = tipo_efetivo(tipo, k);
    if (t == QStringLiteral("cpf") || t == QStringLiteral("cnpj")) {
        const bool cpf = t == QStringLiteral("cpf");
        const QString nome = cpf ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
        if (!so_numero_pontuado(k, QStringLiteral("-./")))
            return recusa(
                erro, QStringLiteral("A chave %1 deve ter só números (pontos, barra e traço são aceitos).")
                          .arg(nome));
        const QString d = digitos(k);
        if (d.size() != (cpf ? 11 : 14))
            return recusa(erro, QStringLiteral("A chave %1 deve ter %2 dígitos; \"%3\" tem %4.")
                                    .arg(nome)
                                    .arg(cpf ? 11 : 14)
                                    .arg(k)
                                    .arg(d.size()));
        if (!(cpf ? cpf_valido(d) : cnpj_valido(d)))
            return recusa(
                erro, QStringLiteral("%1 %2 inválido: os dígitos verificadores não conferem.").arg(nome, k));
        return d;
    }
    if (t == QStringLiteral("telefone")) {
        if (!so_numero_pontuado(k, QStringLiteral("+()-.")) || k.indexOf(QLatin1Char('+'), 1) >= 0)
            return recusa(erro, QStringLiteral("Telefone \"%1\" não entendido: use DDD e número, "
                                               "como +55 (61) 99999-8888.")
                                    .arg(k));
        // "+55 (061) 99999-8888" gives 55061999998888, loses the 55, then the trunk zero, and
        // returns as +5561999998888. Without a "+", 55 is dropped only from 12 or 13 digits: in
        // 55999998888 it is the area code and stays.
        QString d = digitos(k);
        if (k.startsWith(QLatin1Char('+'))) {
            if (!d.startsWith(QStringLiteral("55")))
                return recusa(erro,
                              QStringLiteral("A chave PIX de telefone é de um número do Brasil (+55)."));
            d.remove(0, 2);
        } else if ((d.size() == 12 || d.size() == 13) && d.startsWith(QStringLiteral("55"))) {
            d.remove(0, 2);
        }
        // A trunk zero before the area code ("061 ...") is no digit of the number.
        if ((d.size() == 11 || d.size() == 12) && d.startsWith(QLatin1Char('0'))) d.remove(0, 1);
        // Also catches input with punctuation but no digits, which would otherwise reach d.front()
        // empty.
        if (d.size() != 10 && d.size() != 11)
            return recusa(erro,
                          QStringLiteral("Telefone \"%1\" deve ter DDD e número (10 ou 11 dígitos).").arg(k));
        if (d.front() == QLatin1Char('0'))
            return recusa(erro, QStringLiteral("Telefone \"%1\": o DDD não começa com 0.").arg(k));
        return QStringLiteral("+55") + d;
    }
    if (t == QStringLiteral("email")) {
        const QString e = k.toLower();
        static const QRegularExpression forma(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
        if (!forma.match(e).hasMatch())
            return recusa(erro, QStringLiteral("E-mail \"%1\" não é um endereço válido.").arg(k));
        if (e.size() > 77) return recusa(erro, QStringLiteral("A chave PIX tem no máximo 77 caracteres."));
        return e;
    }
    // Only "aleatoria" is left at this point, since tipo_efetivo returns one of the five types.
    const QString a = k.toLower();
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    if (!uuid.match(a).hasMatch())
        return recusa(erro, QStringLiteral("Chave aleatória \"%1\" não tem a forma que o banco fornece "
                                           "(36 caracteres, como 123e4567-e89b-12d3-a456-426614174000).")
                                .arg(k));
    return a;
}

QString cidade_pix(const QString& cidade) {
    // Decomposition splits "ã" into "a" and a combining mark; the loop keeps the letter and drops
    // the mark. Other signs vanish without leaving a blank, so "d'Oeste" becomes "dOeste".
    const QString decomposto = cidade.normalized(QString::NormalizationForm_KD);
    QString s;
    for (QChar c : decomposto) {
        const char16_t u = c.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9'))
            s += c;
        else if (c.isSpace() || c == QLatin1Char('-'))
            s += QLatin1Char(' ');
    }
    // Blanks are collapsed before the cut so that they do not use up the 15 places, and trimmed
    // again after it: "São Gonçalo do Amarante" is cut to "Sao Goncalo do " and loses the final
    // blank.
    s = s.simplified().left(15).trimmed();
    return s.isEmpty() ? QStringLiteral("SaoPaulo") : s;
}

}  // namespace taludex::chave_pix
