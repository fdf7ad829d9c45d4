// PIX keys by their type: how each is written for the bank, which are no
// key, the type an older file's key is taken for, and the merchant city.
#include "core/taludex_chave_pix.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace {

using namespace taludex;

// normalizar returns the form sent to the bank, or an empty optional with the reason in erro. The
// declared type picks the rule: digits only for cpf and cnpj, +55 and digits for a phone, lower
// case for an e-mail or a random key.
TEST(ChavePix, NormalizadaPeloTipo) {
    const struct {
        const char *chave, *tipo, *esperado;
    } casos[] = {
        {"123.456.789-09", "cpf", "12345678909"},
        {" 12345678909 ", "cpf", "12345678909"},
        {"12.345.678/0001-95", "cnpj", "12345678000195"},
        {"11.222.333/0001-81", "cnpj", "11222333000181"},
        {"+55 (61) 99999-8888", "telefone", "+5561999998888"},
        {"61999998888", "telefone", "+5561999998888"},  // a CPF's length: only the type tells
        {"(61) 3333-4455", "telefone", "+556133334455"},
        {"55 61 99999-8888", "telefone", "+5561999998888"},
        {"061 99999-8888", "telefone", "+5561999998888"},
        {"Financeiro@Empresa.COM.br", "email", "financeiro@empresa.com.br"},
        {"123E4567-E89B-12D3-A456-426614174000", "aleatoria", "123e4567-e89b-12d3-a456-426614174000"},
    };
    // Phone rows traced: "061 99999-8888" loses its punctuation and leading 0, leaving
    // 61999998888, and then gains +55. "55 61 99999-8888" already has 13 digits starting with 55,
    // so the country code is not added twice.
    for (const auto& c : casos) {
        QString erro;
        const auto k = chave_pix::normalizar(QString::fromUtf8(c.chave), c.tipo, &erro);
        // Stops the test before *k would read an empty optional.
        ASSERT_TRUE(k.has_value()) << c.chave << ": " << erro.toStdString();
        EXPECT_EQ(*k, QString::fromUtf8(c.esperado)) << c.chave;
    }
}

TEST(ChavePix, RecusadasComMotivo) {
    // trecho is just a fragment of the message, so the rest of the wording may change. The row
    // 111.111.111-11 satisfies the check digit arithmetic (54 * 10 mod 11 = 1, 65 * 10 mod 11 = 1)
    // and is refused only by a rule against repeated digits. "(00) 9999-8888" has a valid length
    // and falls on its area code.
    const struct {
        const char *chave, *tipo, *trecho;
    } casos[] = {
        {"123.456.789-00", "cpf", "dígitos verificadores"},
        {"111.111.111-11", "cpf", "dígitos verificadores"},
        {"1234567890", "cpf", "11 dígitos"},
        {"12.345.678/0001-90", "cnpj", "dígitos verificadores"},
        {"12345678000", "cnpj", "14 dígitos"},
        {"abc", "cpf", "só números"},
        {"+1 555 123 4567", "telefone", "+55"},
        {"9999-8888", "telefone", "10 ou 11"},
        {"(00) 9999-8888", "telefone", "DDD"},
        {"fulano.empresa.com", "email", "E-mail"},
        {"a@b", "email", "E-mail"},
        {"minha-chave", "aleatoria", "36 caracteres"},
        {"", "email", "Informe"},
    };
    for (const auto& c : casos) {
        QString erro;
        EXPECT_FALSE(chave_pix::normalizar(QString::fromUtf8(c.chave), c.tipo, &erro).has_value()) << c.chave;
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.trecho))) << c.chave << ": " << erro.toStdString();
    }
}

// Files written before the type was chosen: the key is read by its look.
TEST(ChavePix, TipoProvavelDeArquivoAntigo) {
    const std::pair<const char*, const char*> casos[] = {
        {"12345678909", "cpf"},
        {"123.456.789-09", "cpf"},
        {"12.345.678/0001-95", "cnpj"},
        {"+5561999998888", "telefone"},
        {"(61) 99999-8888", "telefone"},
        {"6133334455", "telefone"},
        {"a@b.com", "email"},
        {"123e4567-e89b-12d3-a456-426614174000", "aleatoria"},
        {"qualquer coisa", "aleatoria"},
    };
    for (const auto& [chave, tipo] : casos) EXPECT_EQ(chave_pix::tipo_provavel(chave), tipo) << chave;
    EXPECT_EQ(chave_pix::tipo_efetivo("", "a@b.com"), "email");
    // A known type wins over the look of the key.
    EXPECT_EQ(chave_pix::tipo_efetivo("telefone", "61999998888"), "telefone");
    // An unknown type is treated like an empty one and the look decides. Eleven bare digits read
    // as cpf even when the check digits do not match: here the first would have to be 6, not 8.
    // The punctuated "(61) 99999-8888" above reads as a phone.
    EXPECT_EQ(chave_pix::tipo_efetivo("outro", "61999998888"), "cpf");
}

TEST(ChavePix, DigitosVerificadores) {
    // 12345678909 traced: weights 10 down to 2 give 210, remainder 1 by 11, so the first digit is
    // 0; weights 11 down to 2 give 255, remainder 2, so the second is 11 - 2 = 9.
    for (const char* d : {"12345678909", "52998224725", "11144477735"})
        EXPECT_TRUE(chave_pix::cpf_valido(d)) << d;
    // "1234567890a" has the right length, so the letter itself must be refused.
    for (const char* d : {"12345678900", "00000000000", "1234567890", "1234567890a"})
        EXPECT_FALSE(chave_pix::cpf_valido(d)) << d;
    for (const char* d : {"12345678000195", "11222333000181", "11444777000161"})
        EXPECT_TRUE(chave_pix::cnpj_valido(d)) << d;
    // The first row differs from a valid number only in its last digit, 0 in place of 5. The last
    // one has 13 digits.
    for (const char* d : {"12345678000190", "11111111111111", "1234567800019"})
        EXPECT_FALSE(chave_pix::cnpj_valido(d)) << d;
}

TEST(ChavePix, CidadeSemAcentosEmQuinzeCaracteres) {
    // "Sao Jose dos Campos" is cut at 15 characters, in the middle of a word. A hyphen becomes a
    // blank, outer blanks go, and a name with nothing usable left gives SaoPaulo, so the field is
    // not left empty.
    const std::pair<const char*, const char*> casos[] = {
        {"Brasília", "Brasilia"},   {"São José dos Campos", "Sao Jose dos Ca"},
        {"  Goiânia  ", "Goiania"}, {"Embu-Guaçu", "Embu Guacu"},
        {"", "SaoPaulo"},           {"???", "SaoPaulo"},
    };
    for (const auto& [cidade, esperado] : casos) {
        const QString c = chave_pix::cidade_pix(QString::fromUtf8(cidade));
        EXPECT_EQ(c, QString::fromUtf8(esperado)) << cidade;
        EXPECT_LE(c.size(), 15);
    }
}

}  // namespace
