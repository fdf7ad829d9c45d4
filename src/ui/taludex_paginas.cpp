/*
 * Keeps one constant table with a row per page: its menu texts, the function that builds it,
 * whether it reloads when shown and its turn in the full refresh. The table is built and checked
 * on first use and does not change afterwards, so the other functions can index it by Pag, keep
 * pointers into it and hand out references. A new page needs its row at the position of its Pag
 * value.
 */
#include "taludex_paginas.h"

#include <algorithm>

#include "taludex_page_camadas.h"
#include "taludex_page_capa.h"
#include "taludex_page_contrato.h"
#include "taludex_page_criterios.h"
#include "taludex_page_croqui.h"
#include "taludex_page_dashboard.h"
#include "taludex_page_empresa.h"
#include "taludex_page_estacas.h"
#include "taludex_page_expressoes.h"
#include "taludex_page_fotos.h"
#include "taludex_page_medicao.h"
#include "taludex_page_mista.h"
#include "taludex_page_perfil.h"
#include "taludex_page_permeabilidade.h"
#include "taludex_page_planilha.h"
#include "taludex_page_sondagens.h"

namespace taludex::ui {

namespace {

// Gives every page class the same plain function type, so that the table can hold a pointer to its
// builder. The unique_ptr<P> turns into a unique_ptr<Pagina> on return, and Pagina's virtual
// destructor lets it be deleted through the base.
template <class P>
std::unique_ptr<Pagina> fazer(Janela& j) {
    return std::make_unique<P>(j);
}

// The last column is a turn in the full refresh, not a place in the stack: Medição is row 12 but
// refreshes at 2, right after Sondagens. The turns run from 0 to 11 without repeats, and -1 leaves
// a page out.
std::vector<DescricaoPagina> montar_tabela() {
    const QString projeto = QStringLiteral("PROJETO");
    const QString spt = QStringLiteral("SONDAGEM SPT");
    const QString ferramentas = QStringLiteral("FERRAMENTAS");
    const QString mais = QStringLiteral("TALUDEX+");
    // The full refresh runs dashboard, boreholes, billing, the borehole
    // selectors of the field sheet and layers, then photos, stop criteria,
    // permeability, sketches and quick expressions.
    // clang-format off
    return {
        {Pag::Painel,         projeto,     QStringLiteral("🏠  Painel"),              fazer<PaginaDashboard>,      false, 0},
        {Pag::Contrato,       projeto,     QStringLiteral("📄  Contrato"),            fazer<PaginaContrato>,       false, -1},
        {Pag::Sondagens,      spt,         QStringLiteral("⊞   Sondagens"),           fazer<PaginaSondagens>,      true,  1},
        {Pag::Planilha,       spt,         QStringLiteral("✎   Planilha de Campo"),   fazer<PaginaPlanilha>,       true,  3},
        {Pag::Camadas,        spt,         QStringLiteral("🗂   Camadas"),             fazer<PaginaCamadas>,        true,  4},
        {Pag::Fotos,          spt,         QStringLiteral("📸  Fotos / Laudo"),       fazer<PaginaFotos>,          true,  5},
        {Pag::Croqui,         spt,         QStringLiteral("🗺   Croqui"),              fazer<PaginaCroqui>,         true,  8},
        {Pag::Permeabilidade, spt,         QStringLiteral("💧  Permeabilidade"),      fazer<PaginaPermeabilidade>, true,  7},
        {Pag::Criterios,      spt,         QStringLiteral("✅  Critérios NBR"),       fazer<PaginaCriterios>,      true,  6},
        {Pag::Expressoes,     ferramentas, QStringLiteral("📚  Expressões Rápidas"),  fazer<PaginaExpressoes>,     true,  9},
        {Pag::Capa,           ferramentas, QStringLiteral("🖼   Capa Personalizada"),  fazer<PaginaCapa>,           true,  -1},
        {Pag::Empresa,        ferramentas, QStringLiteral("🏢  Empresa / RT"),        fazer<PaginaEmpresa>,        false, -1},
        {Pag::Medicao,        ferramentas, QStringLiteral("💰  Medição"),             fazer<PaginaMedicao>,        false, 2},
        {Pag::Mista,          mais,        QStringLiteral("🔬  Sondagem Mista"),      fazer<PaginaMista>,          true,  -1},
        {Pag::Estacas,        mais,        QStringLiteral("🏗   Estacas"),             fazer<PaginaEstacas>,        true,  10},
        {Pag::Perfil,         mais,        QStringLiteral("📐  Perfil Geotécnico"),   fazer<PaginaPerfil>,         true,  11},
    };
    // clang-format on
}

}  // namespace

// The size is tested first: a table that stops early would otherwise pass the row check and leave
// the last pages without a row.
bool na_ordem_de_pag(const std::vector<DescricaoPagina>& tabela) {
    if (tabela.size() != size_t(N_PAGINAS)) return false;
    for (size_t i = 0; i < tabela.size(); ++i)
        if (tabela[i].id != Pag(i)) return false;
    return true;
}

const std::vector<DescricaoPagina>& tabela_paginas() {
    // A local static is initialised once, even with several threads calling, so the check below
    // runs a single time and the returned reference stays valid.
    static const std::vector<DescricaoPagina> tabela = [] {
        auto t = montar_tabela();
        // The stack, the menu and descricao() reach a page by its number: a
        // row out of place would show one page under another's name.
        if (!na_ordem_de_pag(t)) qFatal("A tabela de páginas não segue a ordem de Pag.");
        return t;
    }();
    return tabela;
}

// A plain index without a search, which the order check makes correct. `p` must be a real page.
const DescricaoPagina& descricao(Pag p) {
    return tabela_paginas()[size_t(p)];
}

std::vector<Pag> ordem_refresh_geral() {
    std::vector<const DescricaoPagina*> com_parte;
    for (const auto& d : tabela_paginas())
        if (d.ordem_refresh >= 0) com_parte.push_back(&d);
    // std::sort does not keep the order of equal elements, so two pages with the same turn would
    // have no defined order between them.
    std::sort(com_parte.begin(), com_parte.end(), [](const DescricaoPagina* a, const DescricaoPagina* b) {
        return a->ordem_refresh < b->ordem_refresh;
    });
    std::vector<Pag> ordem;
    for (const auto* d : com_parte) ordem.push_back(d->id);
    return ordem;
}

// The page comes back without a parent, owned by the caller until it is handed on.
std::unique_ptr<Pagina> criar_pagina(Pag p, Janela& j) {
    return descricao(p).criar(j);
}

}  // namespace taludex::ui
