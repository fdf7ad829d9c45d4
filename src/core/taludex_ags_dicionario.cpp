/*
 * Answers questions about the standard by scanning the tables from start to end, with no index or
 * cache. Single look-ups return the first match or nullptr, and the pointers lead into the tables
 * themselves, so callers must not free them.
 */
#include "taludex_ags_dicionario.h"

#include <cstring>

namespace taludex::ags::dicionario {

namespace {
// The comparison is exact, case included.
bool igual(const char* a, const QString& b) {
    return b == QLatin1String(a);
}
}  // namespace

const GrupoPadrao* grupo(const QString& nome) {
    for (const auto& g : grupos())
        if (igual(g.nome, nome)) return &g;
    return nullptr;
}

std::vector<const CabecalhoPadrao*> cabecalhos_do_grupo(const QString& grupo) {
    std::vector<const CabecalhoPadrao*> r;
    for (const auto& c : cabecalhos())
        if (igual(c.grupo, grupo)) r.push_back(&c);
    return r;
}

// Both names must match, so a heading that several groups share resolves to the entry of the group
// asked for.
const CabecalhoPadrao* cabecalho(const QString& grupo, const QString& nome) {
    for (const auto& c : cabecalhos())
        if (igual(c.grupo, grupo) && igual(c.nome, nome)) return &c;
    return nullptr;
}

const char* descricao_tipo(const QString& tipo) {
    for (const auto& t : tipos())
        if (igual(t.codigo, tipo)) return t.descricao;
    return nullptr;
}

const char* descricao_unidade(const QString& unidade) {
    for (const auto& u : unidades())
        if (igual(u.codigo, unidade)) return u.descricao;
    return nullptr;
}

const char* descricao_abreviacao(const QString& cabecalho, const QString& codigo) {
    for (const auto& a : abreviacoes())
        if (igual(a.cabecalho, cabecalho) && igual(a.codigo, codigo)) return a.descricao;
    return nullptr;
}

bool chave(const CabecalhoPadrao& c) {
    return std::strncmp(c.status, "KEY", 3) == 0;
}

// Searches the whole status, so "KEY+REQUIRED" counts both here and in chave.
bool obrigatorio(const CabecalhoPadrao& c) {
    return std::strstr(c.status, "REQUIRED") != nullptr;
}

}  // namespace taludex::ags::dicionario
