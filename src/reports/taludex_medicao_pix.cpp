// The PIX payment code of the billing PDF: the BR Code payload (EMV
// merchant-presented layout) that bank apps read from the QR code.
#include <QRegularExpression>

#include "core/taludex_chave_pix.h"
#include "core/taludex_config.h"
#include "core/taludex_dinheiro.h"
#include "reports/taludex_medicao.h"

namespace taludex::medicao {

namespace {

// Each field is id, two-digit length, value. A value longer than 99 bytes has
// no valid encoding, so the caller must not print a code at all.
std::optional<QByteArray> campo(const char* id, const QByteArray& valor) {
    if (valor.isEmpty() || valor.size() > 99) return std::nullopt;
    return QByteArray(id) + QByteArray::number(valor.size()).rightJustified(2, '0') + valor;
}

// The amount as the document prints it. A total that rounds to no centavos,
// or a negative one, is no payable amount: the field is left out and the
// payer types the amount. Nothing at all for a total with no centavos to
// count (beyond any field).
std::optional<std::optional<QByteArray>> valor_pix(double total) {
    const auto c = dinheiro::centavos(config::safe_float(total));
    if (!c) return std::nullopt;
    if (*c <= 0) return std::optional<QByteArray>{};
    return std::optional<QByteArray>{dinheiro::com_ponto(*c)};
}

}  // namespace

std::uint16_t crc16_ccitt(const QByteArray& dados) {
    std::uint16_t crc = 0xFFFF;
    for (char ch : dados) {
        crc ^= std::uint16_t(std::uint8_t(ch)) << 8;
        for (int b = 0; b < 8; ++b)
            crc = (crc & 0x8000) ? std::uint16_t((crc << 1) ^ 0x1021) : std::uint16_t(crc << 1);
    }
    return crc;
}

QString nome_recebedor_pix(const QString& titular, const QString& nome_empresa) {
    auto limpo = [](const QString& texto) {
        // Decomposing splits "ã" into "a" and its accent; the accent, like any
        // other character outside the plain set, is then dropped.
        const QString decomposto = texto.normalized(QString::NormalizationForm_KD);
        QString s;
        for (QChar c : decomposto) {
            const char16_t u = c.unicode();
            const bool ascii_alnum =
                (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
            if (ascii_alnum)
                s += c;
            else if (c.isSpace())
                s += QChar(' ');
        }
        s = s.simplified();
        return s.left(25).trimmed();
    };
    QString nome = limpo(titular);
    if (nome.isEmpty()) nome = limpo(nome_empresa);
    // The field is mandatory and may not be empty; the receiver's bank shows
    // the name registered for the key anyway.
    if (nome.isEmpty()) nome = QStringLiteral("RECEBEDOR");
    return nome;
}

QString chave_pix_normalizada(const QString& chave, const QString& tipo) {
    return chave_pix::normalizar(chave, tipo).value_or(chave.trimmed());
}

std::optional<QString> payload_pix(const QString& chave, double total, const QString& recebedor,
                                   const QString& tipo, const QString& cidade) {
    const auto normalizada = chave_pix::normalizar(chave, tipo);
    if (!normalizada) return std::nullopt;
    const QByteArray k = normalizada->toUtf8();

    const auto gui = campo("00", "BR.GOV.BCB.PIX");
    const auto chave_campo = campo("01", k);
    if (!gui || !chave_campo) return std::nullopt;
    const auto conta = campo("26", *gui + *chave_campo);
    const auto nome = campo("59", nome_recebedor_pix(recebedor, QString()).toUtf8());
    const auto adicional = campo("62", *campo("05", "***"));
    if (!conta || !nome || !adicional) return std::nullopt;
    // The amount field holds at most 13 characters (up to 9.999.999.999,99);
    // a larger total, only possible from a mistyped item, gets no code
    // rather than one that charges another amount.
    std::optional<QByteArray> valor;
    const auto v = valor_pix(total);
    if (!v) return std::nullopt;
    if (*v) {
        if ((*v)->size() > 13) return std::nullopt;
        valor = campo("54", **v);
    }

    QByteArray p = *campo("00", "01");
    p += *conta;
    p += *campo("52", "0000");
    p += *campo("53", "986");
    if (valor) p += *valor;
    p += *campo("58", "BR");
    p += *nome;
    p += *campo("60", chave_pix::cidade_pix(cidade).toUtf8());
    p += *adicional;
    p += "6304";
    p += QByteArray::number(crc16_ccitt(p), 16).toUpper().rightJustified(4, '0');
    return QString::fromUtf8(p);
}

}  // namespace taludex::medicao
