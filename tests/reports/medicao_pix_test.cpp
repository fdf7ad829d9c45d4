// The PIX payload of the billing PDF: BR Code fields, lengths and CRC.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "reports/taludex_medicao.h"
#include "support/test_support.h"

namespace {

using namespace taludex::medicao;

// Payloads are built with payload_pix, turned into UTF-8 bytes and taken apart again, so that
// fields are compared by id and value instead of by offset. ler_tlv cuts the bytes into Campo
// entries in their order, and por_id makes a map of them. Fields 26 and 62 hold such lists
// themselves, so their values go through the same two helpers once more. Where no code may be
// made, the tests expect an empty optional. The CRC, the key normaliser and the recipient's name
// are also checked by direct calls.
struct Campo {
    QByteArray id, valor;
};

// Reads id / two-digit length / value triples; fails the test when a length
// does not match what follows or bytes are left over.
std::vector<Campo> ler_tlv(const QByteArray& s) {
    std::vector<Campo> campos;
    int i = 0;
    while (i < s.size()) {
        EXPECT_LE(i + 4, s.size()) << "campo truncado em " << i;
        // EXPECT_LE records the failure and lets the loop run on, so the way out has to be taken
        // here: fewer than four bytes hold no complete id and length.
        if (i + 4 > s.size()) break;
        bool ok = false;
        const int n = s.mid(i + 2, 2).toInt(&ok);
        EXPECT_TRUE(ok) << "comprimento não numérico em " << i;
        EXPECT_LE(i + 4 + n, s.size()) << "valor curto em " << i;
        campos.push_back({s.mid(i, 2), s.mid(i + 4, n)});
        // With "5802BR" the id is "58", n is 2 and the value "BR"; i goes from 0 to 6, the size of
        // the input, and the loop ends.
        i += 4 + n;
    }
    return campos;
}

// A repeated id keeps its last value and the order is lost, so a test of order or duplicates must
// look at the vector. The callers' m["54"] inserts an empty value when the id is missing; to ask
// whether a field exists, use count().
std::map<QByteArray, QByteArray> por_id(const std::vector<Campo>& v) {
    std::map<QByteArray, QByteArray> m;
    for (const auto& c : v) m[c.id] = c.valor;
    return m;
}

TEST(Crc16, ValorDeVerificacaoPublicado) {
    // The catalogued check value of CRC-16/CCITT-FALSE.
    EXPECT_EQ(crc16_ccitt("123456789"), 0x29B1);
    // With no bytes to work on, the result is the register's starting value.
    EXPECT_EQ(crc16_ccitt(""), 0xFFFF);
}

struct ChaveCaso {
    // Becomes the end of the test's name in INSTANTIATE_TEST_SUITE_P, so it must be unique in the
    // list and made of ASCII letters, digits and underscores, as GoogleTest demands.
    const char* nome;
    QByteArray chave;
};

class PayloadChaves : public ::testing::TestWithParam<ChaveCaso> {};

TEST_P(PayloadChaves, CamposComprimentosECrc) {
    const QByteArray chave = GetParam().chave;
    const auto p = payload_pix(QString::fromUtf8(chave), 2700, QStringLiteral("Sondagens Alfa"));
    ASSERT_TRUE(p.has_value());
    const QByteArray b = p->toUtf8();

    const auto campos = ler_tlv(b);
    std::vector<QByteArray> ids;
    for (const auto& c : campos) ids.push_back(c.id);
    // Comparing the whole vector catches a missing, extra or swapped field, which the map made
    // below would hide.
    const std::vector<QByteArray> esperado = {"00", "26", "52", "53", "54", "58", "59", "60", "62", "63"};
    EXPECT_EQ(ids, esperado);

    auto m = por_id(campos);
    EXPECT_EQ(m["00"], "01");
    EXPECT_EQ(m["52"], "0000");
    EXPECT_EQ(m["53"], "986");
    EXPECT_EQ(m["54"], "2700.00");
    EXPECT_EQ(m["58"], "BR");
    EXPECT_EQ(m["59"], "Sondagens Alfa");
    EXPECT_EQ(m["60"], "SaoPaulo");

    auto conta = por_id(ler_tlv(m["26"]));
    EXPECT_EQ(conta["00"], "BR.GOV.BCB.PIX");
    EXPECT_EQ(conta["01"], chave);
    // 18 is the first subfield, 2 + 2 + 14 bytes for "BR.GOV.BCB.PIX", and 4 the id and length of
    // the key. The "limite" key has 71 + 6 = 77 bytes, which gives 99, the most a two-digit length
    // can say.
    EXPECT_EQ(m["26"].size(), 18 + 4 + chave.size());
    EXPECT_EQ(por_id(ler_tlv(m["62"]))["05"], "***");

    ASSERT_GE(b.size(), 8);
    EXPECT_TRUE(b.mid(b.size() - 8, 4) == "6304");
    // The sum covers the field's own "6304" and leaves out just the four digits it produces.
    // number() writes lower case without leading zeros, hence toUpper and the padding: 0xA3 must
    // read "00A3".
    const QByteArray crc =
        QByteArray::number(crc16_ccitt(b.left(b.size() - 4)), 16).toUpper().rightJustified(4, '0');
    EXPECT_EQ(b.right(4), crc);
}

INSTANTIATE_TEST_SUITE_P(Chaves, PayloadChaves,
                         ::testing::Values(ChaveCaso{"curta", "a@b.co"}, ChaveCaso{"nove", "abc@de.fg"},
                                           ChaveCaso{"cpf", "12345678909"},
                                           ChaveCaso{"telefone", "+5561999998888"},
                                           ChaveCaso{"email", "financeiro@sondagens-alfa.com.br"},
                                           ChaveCaso{"aleatoria", "123e4567-e89b-12d3-a456-426614174000"},
                                           // The longest key whose account field still fits 99 characters.
                                           ChaveCaso{"limite", QByteArray(71, 'k') + "@b.com"}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(Payload, ChaveLongaDemaisNaoGeraCodigo) {
    // 72 + 6 = 78 bytes of key would make field 26 100 bytes long, one more than two digits can
    // state.
    EXPECT_FALSE(payload_pix(QString(72, 'k') + "@b.com", 100, "X").has_value());
    EXPECT_FALSE(payload_pix(QString(200, 'k') + "@b.com", 100, "X").has_value());
}

// A key that is no key of its type gets no code: the payer's bank would not
// find it.
TEST(Payload, ChaveInvalidaParaOTipoNaoGeraCodigo) {
    // The first two are the CPF and CNPJ accepted in other tests with a changed last digit (09 to
    // 00, 95 to 90); the last is that accepted CPF under a type it does not fit.
    const std::pair<const char*, const char*> casos[] = {
        {"12345678900", "cpf"},    {"12.345.678/0001-90", ""}, {"k", ""},
        {"9999-8888", "telefone"}, {"a@b", "email"},           {"12345678909", "aleatoria"},
    };
    for (const auto& [chave, tipo] : casos)
        EXPECT_FALSE(payload_pix(chave, 100, "X", tipo).has_value()) << chave;
}

// The key goes in as its type says, and the city is the company's.
TEST(Payload, ChavePeloTipoECidadeDaEmpresa) {
    // An empty cidade gives "SaoPaulo". Accents go and 15 characters stay: "Sao Jose dos Campos"
    // ends as "Sao Jose dos Ca".
    const struct {
        const char *chave, *tipo, *cidade, *chave_lida, *cidade_lida;
    } casos[] = {
        {"61999998888", "telefone", "Brasília", "+5561999998888", "Brasilia"},
        {"12345678909", "", "", "12345678909", "SaoPaulo"},  // no type: read as it looks, a CPF
        {"+55 (61) 99999-8888", "telefone", "São José dos Campos", "+5561999998888", "Sao Jose dos Ca"},
        {"Financeiro@Empresa.com.br", "email", "Goiânia", "financeiro@empresa.com.br", "Goiania"},
    };
    for (const auto& c : casos) {
        const auto p = payload_pix(c.chave, 10, "X", c.tipo, QString::fromUtf8(c.cidade));
        ASSERT_TRUE(p) << c.chave;
        auto m = por_id(ler_tlv(p->toUtf8()));
        EXPECT_EQ(por_id(ler_tlv(m["26"]))["01"], c.chave_lida) << c.chave;
        EXPECT_EQ(m["60"], c.cidade_lida) << c.chave;
    }
}

TEST(Payload, ChaveVaziaNaoGeraCodigo) {
    EXPECT_FALSE(payload_pix("", 100, "X").has_value());
    EXPECT_FALSE(payload_pix("   ", 100, "X").has_value());
}

TEST(Payload, BrancosEmVoltaDaChaveNaoEntram) {
    const auto p = payload_pix("  12345678909 \n", 10, "X");
    ASSERT_TRUE(p);
    EXPECT_EQ(por_id(ler_tlv(por_id(ler_tlv(p->toUtf8()))["26"]))["01"], "12345678909");
}

TEST(Payload, ChaveNormalizada) {
    // Without a stored type (older files) the key is read by its look.
    const std::pair<const char*, const char*> casos[] = {
        {"123.456.789-09", "12345678909"},
        {"12.345.678/0001-95", "12345678000195"},
        {" 12345678909 ", "12345678909"},
        {"+55 61 99999-8888", "+5561999998888"},
        {"Financeiro@Empresa.com.br", "financeiro@empresa.com.br"},
        {"123E4567-e89b-12d3-a456-426614174000", "123e4567-e89b-12d3-a456-426614174000"},
        // No key of the type it looks like: given back without its blanks.
        {" 123.456-7 ", "123.456-7"},
    };
    for (const auto& [chave, esperado] : casos) EXPECT_EQ(chave_pix_normalizada(chave), esperado) << chave;
    const auto p = payload_pix("12.345.678/0001-95", 1, "X");
    ASSERT_TRUE(p);
    EXPECT_EQ(por_id(ler_tlv(por_id(ler_tlv(p->toUtf8()))["26"]))["01"], "12345678000195");
}

TEST(Payload, Valor) {
    // Amounts that cannot be paid leave the field out, so the payer types it.
    const std::pair<double, const char*> casos[] = {
        {2700, "2700.00"},
        {1234.5, "1234.50"},
        {0.01, "0.01"},
        {1234567.891, "1234567.89"},
        {0, nullptr},
        {0.004, nullptr},
        {-50, nullptr},
        {std::nan(""), nullptr},
        // Half-centavo totals carry the centavos the document prints:
        // rounded half away from zero on the typed figures.
        {0.125, "0.13"},
        {0.015, "0.02"},
        {1.005, "1.01"},
        {4426.425, "4426.43"},
        {0.005, "0.01"}};
    // A null texto means that the code is made without field 54. 1.005 is stored slightly below
    // its typed value, so rounding the stored double would give 1.00 where 1.01 is expected.
    for (const auto& [valor, texto] : casos) {
        const auto p = payload_pix("12345678909", valor, "X");
        ASSERT_TRUE(p) << valor;
        auto m = por_id(ler_tlv(p->toUtf8()));
        if (texto)
            EXPECT_EQ(m["54"], texto) << valor;
        else
            EXPECT_EQ(m.count("54"), 0u) << valor;
    }
}

TEST(Payload, ValorQueNaoCabeNoCampoNaoGeraCodigo) {
    const auto maior = payload_pix("12345678909", 9999999999.99, "X");
    ASSERT_TRUE(maior);
    EXPECT_EQ(por_id(ler_tlv(maior->toUtf8()))["54"], "9999999999.99");
    // One centavo more than the 13 characters above hold gives no code at all, unlike zero or a
    // negative amount, which merely drops the field.
    for (double v : {10000000000.0, 1e300}) EXPECT_FALSE(payload_pix("12345678909", v, "X").has_value()) << v;
}

TEST(NomeRecebedor, LimpezaEFallback) {
    const struct {
        const char* titular;
        const char* empresa;
        const char* esperado;
    } casos[] = {
        {"José da Conceição", "Outra", "Jose da Conceicao"},
        {"", "Sondagens Ávila Ltda", "Sondagens Avila Ltda"},
        {"   ", "Empresa", "Empresa"},
        {"Ação & Cia. / ME", "", "Acao Cia ME"},
        // At most 25 characters, never ending in a blank.
        {"Sondagens Geotecnicas do Brasil", "", "Sondagens Geotecnicas do"},
        {"ÇÑÜ ßø 123", "", "CNU 123"},
        {"", "", "RECEBEDOR"},
        {"!!!", "???", "RECEBEDOR"},
    };
    for (const auto& c : casos) {
        const QString nome = nome_recebedor_pix(QString::fromUtf8(c.titular), QString::fromUtf8(c.empresa));
        EXPECT_EQ(nome, QString::fromUtf8(c.esperado)) << c.titular;
        EXPECT_LE(nome.size(), 25);
    }
}

TEST(Payload, NomeLimpoNoCampo59) {
    const auto p = payload_pix("12345678909", 1, QStringLiteral("Geotécnica São João do Rio Preto"));
    ASSERT_TRUE(p);
    EXPECT_EQ(por_id(ler_tlv(p->toUtf8()))["59"], "Geotecnica Sao Joao do Ri");
}

}  // namespace
