#pragma once
// "Estimativa de Capacidade de Carga — Estacas": the pile capacity of one
// borehole for one pile, by tip depth, by Aoki–Velloso and Décourt–Quaresma,
// with the coefficients used and their sources, a chart of the allowable load
// against depth beside the soil column, the methods' notes and the
// responsible's signature.
#include <QDate>
#include <QString>

#include <optional>
#include <vector>

#include "core/taludex_models.h"
#include "geotech/taludex_estacas.h"
#include "reports/taludex_documento.h"

namespace taludex::estacas_pdf {

inline const QString TITULO = QStringLiteral("Estimativa de Capacidade de Carga — Estacas");
inline const QString NOTA = QStringLiteral(
    "Estimativa por métodos semiempíricos a partir do SPT; não substitui o projeto de fundações (ABNT NBR "
    "6122).");

// What the estimate is drawn for.
struct Pedido {
    estacas::Tipo tipo = estacas::Tipo::Franki;
    estacas::Secao secao;
    bool circular = true;  // the section was given by its diameter
    std::vector<estacas::Ajuste> ajustes;
    std::optional<double> comprimento_maximo;
};

// The pile a work's stored settings describe, with its overrides and deepest
// tip; nothing when they name no pile (an unknown type, no section).
std::optional<Pedido> pedido_da_obra(const models::Projeto& p);

// "Estacas_<borehole>_<type>.pdf", safe as a file name.
QString nome_arquivo(const models::Furo& furo, estacas::Tipo tipo);

// "Ø 0,40 m" or "A = 0,0120 m² · U = 0,900 m".
QString texto_secao(const Pedido& p);

class EstimativaPDF : public documento::Documento {
public:
    EstimativaPDF(const models::Projeto& projeto, const models::Furo& furo, Pedido pedido,
                  QDate data = QDate::currentDate());
    void desenhar(pdf::Canvas& c) const override;
    QString nome_arquivo() const override;
    std::optional<Metadados> metadados() const override;

private:
    struct Estado;
    double _nova_pagina(pdf::Canvas& c, Estado& e) const;
    double _header(pdf::Canvas& c) const;
    double _parametros(pdf::Canvas& c, double y) const;
    double _coeficientes(pdf::Canvas& c, Estado& e, double y) const;
    double _tabela(pdf::Canvas& c, Estado& e, double y) const;
    double _grafico(pdf::Canvas& c, Estado& e, double y) const;
    double _notas(pdf::Canvas& c, Estado& e, double y) const;
    void _assinatura(pdf::Canvas& c, Estado& e, double y) const;
    void _rodape(pdf::Canvas& c, int pagina) const;

    const models::Projeto& projeto_;
    const models::Furo& furo_;
    Pedido pedido_;
    QDate data_;
    estacas::Calculo calculo_;
    QString destaque_;
};

}  // namespace taludex::estacas_pdf
