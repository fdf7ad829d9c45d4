#pragma once
// What the program knows of the AGS4 standard data dictionary (4.1.1): the
// groups it writes or reads, each heading's status, data type and unit in the
// standard order, the standard data types and units, and the abbreviations of
// the headings it fills with listed codes. The tables are generated from the
// published dictionary (scripts/gerar_ags_dicionario.py).
#include <QString>

#include <optional>
#include <vector>

namespace taludex::ags::dicionario {

struct GrupoPadrao {
    const char* nome;
    const char* descricao;
    const char* pai;  // "" for a group without a parent
};

struct CabecalhoPadrao {
    const char* grupo;
    const char* nome;
    const char* status;  // "KEY", "REQUIRED", "KEY+REQUIRED" or "OTHER"
    const char* tipo;    // "2DP", "X", "PA"...
    const char* unidade;
};

struct Definicao {
    const char* codigo;
    const char* descricao;
};

struct AbreviacaoPadrao {
    const char* cabecalho;
    const char* codigo;
    const char* descricao;
};

const std::vector<GrupoPadrao>& grupos();
const std::vector<CabecalhoPadrao>& cabecalhos();
const std::vector<Definicao>& tipos();
const std::vector<Definicao>& unidades();
const std::vector<AbreviacaoPadrao>& abreviacoes();

// Look-ups over the tables above; nothing when the dictionary holds none.
const GrupoPadrao* grupo(const QString& nome);
std::vector<const CabecalhoPadrao*> cabecalhos_do_grupo(const QString& grupo);
const CabecalhoPadrao* cabecalho(const QString& grupo, const QString& nome);
const char* descricao_tipo(const QString& tipo);
const char* descricao_unidade(const QString& unidade);
const char* descricao_abreviacao(const QString& cabecalho, const QString& codigo);

// True for a key heading ("KEY" or "KEY+REQUIRED").
bool chave(const CabecalhoPadrao& c);
bool obrigatorio(const CabecalhoPadrao& c);

}  // namespace taludex::ags::dicionario
