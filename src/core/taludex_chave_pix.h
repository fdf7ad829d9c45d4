#pragma once
// A PIX key as banks register it, by its type: CPF and CNPJ as bare digits
// (checked by their check digits), a phone as "+55" and its digits, an e-mail
// in lower case, a random key as the 36 characters the bank gave, in lower
// case. Also the merchant city the payment code carries.
#include <QString>
#include <QStringList>

#include <optional>

namespace taludex::chave_pix {

// The key types as stored ("tipo_chave_pix") and as the company page names
// them, in the same order.
inline const QStringList TIPOS = {QStringLiteral("cpf"), QStringLiteral("cnpj"), QStringLiteral("telefone"),
                                  QStringLiteral("email"), QStringLiteral("aleatoria")};
inline const QStringList ROTULOS = {QStringLiteral("CPF"), QStringLiteral("CNPJ"), QStringLiteral("Telefone"),
                                    QStringLiteral("E-mail"), QStringLiteral("Chave aleatória")};

// The type a key without a stored one is taken for (files written before the
// type was chosen): an "@" makes an e-mail, a "+" or a parenthesis a phone,
// 11 digits a CPF and 14 a CNPJ (with or without their punctuation), 10, 12
// or 13 digits a phone; anything else a random key.
QString tipo_provavel(const QString& chave);

// The stored type when it is one of TIPOS, otherwise the probable one.
QString tipo_efetivo(const QString& tipo, const QString& chave);

// The key as the payment code carries it, or nothing when it is no key of
// that type; `erro` then says why, in Portuguese.
std::optional<QString> normalizar(const QString& chave, const QString& tipo, QString* erro = nullptr);

// Check digits of a CPF (11 digits) and of a CNPJ (14 digits); a number of
// one repeated digit is no document.
bool cpf_valido(const QString& digitos);
bool cnpj_valido(const QString& digitos);

// The merchant city: accents removed, only ASCII letters, digits and single
// blanks, at most 15 characters; "SaoPaulo" when nothing is left.
QString cidade_pix(const QString& cidade);

}  // namespace taludex::chave_pix
