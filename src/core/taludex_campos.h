#pragma once
// Records described by one list of their fields, in file order: the same list
// writes the exact layout of the file and reads it back tolerantly (an absent
// member keeps its default, unknown members are ignored, a value of the wrong
// type is read as safe_float would read it).
//
// A module hands its list over as a type whose call operator forwards to its
// own `campos(r, f)`, where the list is visible:
//   struct Lista {
//       template <class R, class F>
//       void operator()(R& r, F&& f) const { campos(r, f); }
//   };
//   json j = campos_json::para_json<Lista>(registro);
//   auto r = campos_json::de_json<Lista, Registro>(j, campos_json::Regras{});
// A file with rules of its own derives from Regras and hides what differs.
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace taludex::campos_json {

using json = nlohmann::ordered_json;

template <class Lista>
struct Escritor;

template <class Lista, class R>
json para_json(const R& r) {
    json j = json::object();
    Lista{}(r, Escritor<Lista>{j});
    return j;
}

template <class Lista>
struct Escritor {
    json& j;
    void operator()(const char* k, const QString& v) { j.emplace(k, v.toStdString()); }
    void operator()(const char* k, double v) { j.emplace(k, v); }
    void operator()(const char* k, int v) { j.emplace(k, v); }
    void operator()(const char* k, bool v) { j.emplace(k, v); }
    void operator()(const char* k, const std::optional<double>& v) {
        j.emplace(k, v ? json(*v) : json(nullptr));
    }
    void operator()(const char* k, const std::optional<int>& v) {
        j.emplace(k, v ? json(*v) : json(nullptr));
    }
    void operator()(const char* k, const QStringList& v) {
        json a = json::array();
        for (const auto& s : v) a.push_back(s.toStdString());
        j.emplace(k, std::move(a));
    }
    template <class T>
    void operator()(const char* k, const std::vector<T>& v) {
        json a = json::array();
        for (const auto& e : v) a.push_back(para_json<Lista>(e));
        j.emplace(k, std::move(a));
    }
};

// The project file's rules. A text keeps numbers and booleans as written; a
// number is read as safe_float reads it; a whole number is cut toward zero and
// one that cannot stand in an int keeps the default; a list that is not a list,
// or an element of it that is not a record, makes the file unreadable
// (models::FormatoInvalido), so that nothing is half read.
struct Regras {
    QString texto(const json& v, const QString& padrao) const;
    double numero(const json& v, double padrao) const;
    std::optional<int> inteiro(const json& v) const;
    bool booleano(const json& v, bool padrao) const;
    void nao_lista(const char* chave) const;
    void nao_registro(const char* chave) const;
};

// A whole number held by a value: one stored as such when it stands in an int;
// else `como_numero` (the value as the rules read a number), cut toward zero
// or rounded, when it is finite and stands in an int; else nothing.
std::optional<int> inteiro_de(const json& v, double como_numero, bool arredondar);

template <class Lista, class Rg>
struct Leitor;

// A list may complete a record once its fields are read (a value derived
// from others when the file does not give it) with a static concluir(R&).
template <class Lista, class R, class Rg>
R de_json(const json& d, const Rg& regras) {
    R r;
    Lista{}(r, Leitor<Lista, Rg>{d, regras});
    if constexpr (requires { Lista::concluir(r); }) Lista::concluir(r);
    return r;
}

template <class Lista, class Rg>
struct Leitor {
    const json& d;
    const Rg& regras;

    const json* get(const char* k) const {
        auto it = d.find(k);
        return it == d.end() ? nullptr : &*it;
    }
    void operator()(const char* k, QString& v) const {
        if (auto p = get(k)) v = regras.texto(*p, v);
    }
    void operator()(const char* k, double& v) const {
        if (auto p = get(k)) v = regras.numero(*p, v);
    }
    void operator()(const char* k, int& v) const {
        if (auto p = get(k)) v = regras.inteiro(*p).value_or(v);
    }
    void operator()(const char* k, bool& v) const {
        if (auto p = get(k)) v = regras.booleano(*p, v);
    }
    void operator()(const char* k, std::optional<double>& v) const {
        if (auto p = get(k)) v = p->is_null() ? std::nullopt : std::optional<double>(regras.numero(*p, 0.0));
    }
    void operator()(const char* k, std::optional<int>& v) const {
        if (auto p = get(k)) v = p->is_null() ? std::nullopt : regras.inteiro(*p);
    }
    // Only the texts of a list of texts; anything else there keeps the default.
    void operator()(const char* k, QStringList& v) const {
        auto p = get(k);
        if (!p || !p->is_array()) return;
        v.clear();
        for (const auto& e : *p)
            if (e.is_string()) v << QString::fromStdString(e.template get<std::string>());
    }
    template <class T>
    void operator()(const char* k, std::vector<T>& v) const {
        auto p = get(k);
        if (!p || p->is_null()) return;
        v.clear();
        if (!p->is_array()) {
            regras.nao_lista(k);
            return;
        }
        v.reserve(p->size());
        for (const auto& e : *p) {
            if (e.is_object())
                v.push_back(de_json<Lista, T>(e, regras));
            else
                regras.nao_registro(k);
        }
    }
};

}  // namespace taludex::campos_json
