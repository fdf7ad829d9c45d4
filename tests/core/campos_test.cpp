// One list of fields drives both the exact writing and the tolerant reading
// of a record; a file with rules of its own changes only what differs.
#include <gtest/gtest.h>

#include <QStringList>

#include <optional>
#include <vector>

#include "core/taludex_campos.h"
#include "core/taludex_models.h"

using namespace taludex;
using campos_json::json;

namespace {

// The default text is visibly not empty, so a record read without "nome" can be told from one
// whose name was lost.
struct Filho {
    QString nome = QStringLiteral("sem nome");
    bool operator==(const Filho&) const = default;
};

// The defaults differ from what an empty value would hold, so a field that is skipped shows up in
// a comparison. The two optionals start differently on purpose: talvez is empty while talvez_int
// holds 3, so a null that clears and a missing key that keeps the default give different results.
struct Registro {
    QString texto = QStringLiteral("padrão");
    double numero = 1.5;
    int inteiro = 7;
    bool marcado = true;
    std::optional<double> talvez;
    std::optional<int> talvez_int = 3;
    QStringList rotulos;
    std::vector<Filho> filhos;
    bool operator==(const Registro&) const = default;
};

// The order of the calls to f is the order of the keys in the written text. R can be deduced as
// const when a record is only read from, hence remove_const_t before the comparison.
template <class R, class F>
void campos(R& r, F&& f) {
    if constexpr (std::is_same_v<std::remove_const_t<R>, Filho>) {
        f("nome", r.nome);
    } else {
        f("texto", r.texto);
        f("numero", r.numero);
        f("inteiro", r.inteiro);
        f("marcado", r.marcado);
        f("talvez", r.talvez);
        f("talvez_int", r.talvez_int);
        f("rotulos", r.rotulos);
        f("filhos", r.filhos);
    }
}

// A function template cannot be passed as a template argument, so this callable type carries
// campos into para_json and de_json.
struct Lista {
    template <class R, class F>
    void operator()(R& r, F&& f) const {
        campos(r, f);
    }
};

// Lists that are not lists are counted and left out instead of failing.
struct Brandas : campos_json::Regras {
    // A reference, because the rules are passed as a temporary and the count must outlive them.
    // The const methods below can still raise it: const on the object does not reach what the
    // reference names.
    int& ignorados;
    std::optional<int> inteiro(const json& v) const {
        return campos_json::inteiro_de(v, numero(v, 0.0), true);
    }
    void nao_lista(const char*) const { ++ignorados; }
    void nao_registro(const char*) const { ++ignorados; }
};

Registro ler(const char* texto) {
    return campos_json::de_json<Lista, Registro>(json::parse(texto), campos_json::Regras{});
}

}  // namespace

TEST(Campos, WritesEveryFieldInListOrderAndReadsItBack) {
    Registro r;
    r.texto = QStringLiteral("Condomínio γ 🏗");
    r.numero = -0.0;
    r.inteiro = -2147483647;
    r.marcado = false;
    r.talvez = 2.25;
    // The default is 3, so reading the written null back as "empty" is told apart from falling
    // back to the default.
    r.talvez_int.reset();
    r.rotulos = {QStringLiteral("a"), QStringLiteral("ç")};
    r.filhos = {Filho{QStringLiteral("x")}, Filho{}};
    const json j = campos_json::para_json<Lista>(r);
    EXPECT_EQ(
        j.dump(),
        R"({"texto":"Condomínio γ 🏗","numero":-0.0,"inteiro":-2147483647,"marcado":false,"talvez":2.25,)"
        R"("talvez_int":null,"rotulos":["a","ç"],"filhos":[{"nome":"x"},{"nome":"sem nome"}]})");
    // Comparing records cannot see the sign of zero, since -0.0 == 0.0; the dumped text above is
    // what checks it. The extra parentheses keep the macro from splitting at the comma between the
    // template arguments.
    EXPECT_EQ((campos_json::de_json<Lista, Registro>(j, campos_json::Regras{})), r);
}

TEST(Campos, ReadingIsTolerant) {
    struct Caso {
        const char* texto;
        Registro esperado;
    };
    Registro padrao;
    auto com = [&](auto muda) {
        Registro r = padrao;
        muda(r);
        return r;
    };
    // Each expected record is the defaults plus what the text changes. A null text keeps "padrão",
    // but a null talvez_int clears the 3. The number 9.9 is cut to 9, while 1e12 does not fit an
    // int and leaves the 7.
    const Caso casos[] = {
        {"{}", padrao},
        {R"({"desconhecido": 1, "texto": null})", padrao},
        {R"({"texto": 12.5, "numero": "2.5", "inteiro": 9.9})",
         com([](Registro& r) { r.texto = "12.5", r.numero = 2.5, r.inteiro = 9; })},
        {R"({"inteiro": 1e12, "marcado": 0, "talvez": "3", "talvez_int": null})",
         com([](Registro& r) { r.marcado = false, r.talvez = 3.0, r.talvez_int.reset(); })},
        {R"({"rotulos": ["a", 1, null, "b"], "filhos": null})", com([](Registro& r) {
             r.rotulos = {"a", "b"};
         })},
        {R"({"rotulos": "a", "filhos": [{"nome": 5}]})", com([](Registro& r) { r.filhos = {Filho{"5"}}; })},
    };
    for (const auto& c : casos) EXPECT_EQ(ler(c.texto), c.esperado) << c.texto;
}

TEST(Campos, TheProjectRulesRefuseABadListAndOtherRulesCountIt) {
    for (const char* texto : {R"({"filhos": 5})", R"({"filhos": [{"nome": "a"}, 3]})"}) {
        EXPECT_THROW(ler(texto), models::FormatoInvalido) << texto;
        int ignorados = 0;
        // The empty braces initialise the Regras base; the second value binds the counter.
        const auto r = campos_json::de_json<Lista, Registro>(json::parse(texto), Brandas{{}, ignorados});
        EXPECT_EQ(ignorados, 1) << texto;
        // The first text has no list to take from, and the second has one good entry beside the 3,
        // so at most one child can remain.
        EXPECT_LE(r.filhos.size(), 1u);
    }
    int ignorados = 0;
    const auto r =
        campos_json::de_json<Lista, Registro>(json::parse(R"({"inteiro": 2.5})"), Brandas{{}, ignorados});
    EXPECT_EQ(r.inteiro, 3);  // rounded by these rules, cut by the project's
    EXPECT_EQ(ler(R"({"inteiro": 2.5})").inteiro, 2);
}
