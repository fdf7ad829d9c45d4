#include "taludex_paginas.h"

#include <QVBoxLayout>
#include <QWidget>

#include "taludex_page_contrato.h"
#include "taludex_page_criterios.h"
#include "taludex_page_croqui.h"
#include "taludex_page_dashboard.h"
#include "taludex_page_empresa.h"
#include "taludex_page_expressoes.h"
#include "taludex_page_fotos.h"
#include "taludex_page_medicao.h"
#include "taludex_page_permeabilidade.h"
#include "taludex_page_camadas.h"
#include "taludex_page_capa.h"
#include "taludex_page_planilha.h"
#include "taludex_page_sondagens.h"
#include "taludex_page_mista.h"

namespace taludex::ui {

namespace {

// A page whose module has not landed yet: its heading only.
class PaginaProvisoria : public Pagina {
public:
    PaginaProvisoria(Janela& j, QString titulo, QString subtitulo)
        : Pagina(j), titulo_(std::move(titulo)), subtitulo_(std::move(subtitulo)) {}

    QWidget* create_page() override {
        auto* w = new QWidget;
        auto* lay = new QVBoxLayout(w);
        lay->setContentsMargins(28, 24, 28, 24);
        lay->addLayout(janela._ph(titulo_, subtitulo_));
        lay->addStretch();
        return w;
    }

private:
    QString titulo_;
    QString subtitulo_;
};

std::unique_ptr<Pagina> provisoria(Janela& j, const char* titulo, const char* subtitulo) {
    return std::make_unique<PaginaProvisoria>(j, QString::fromUtf8(titulo), QString::fromUtf8(subtitulo));
}

}  // namespace

// One line per page, so that each page module replaces only its own line.
std::unique_ptr<Pagina> criar_pagina(int indice, Janela& j) {
    switch (indice) {
        // clang-format off
        case 0: return std::make_unique<PaginaDashboard>(j);
        case 1: return std::make_unique<PaginaContrato>(j);
        case 2: return std::make_unique<PaginaSondagens>(j);
        case 3: return std::make_unique<PaginaPlanilha>(j);
        case 4: return std::make_unique<PaginaCamadas>(j);
        case 5: return std::make_unique<PaginaFotos>(j);
        case 6: return std::make_unique<PaginaCroqui>(j);
        case 7: return std::make_unique<PaginaPermeabilidade>(j);
        case 8: return std::make_unique<PaginaCriterios>(j);
        case 9: return std::make_unique<PaginaExpressoes>(j);
        case 10: return std::make_unique<PaginaCapa>(j);
        case 11: return std::make_unique<PaginaEmpresa>(j);
        case 12: return std::make_unique<PaginaMedicao>(j);
        case 13: return std::make_unique<PaginaMista>(j);
            // clang-format on
    }
    return nullptr;
}

}  // namespace taludex::ui
