#pragma once
// The synthetic report of a whole work ("Relatório Sintético de Sondagens"):
// header, identification of the work, the summary table of the boreholes and
// the synthesis of each borehole's layers, with a footer on every page.
#include <QDate>
#include <QString>

#include <filesystem>
#include <optional>

#include "core/taludex_models.h"
#include "reports/taludex_documento.h"

namespace taludex::pdf {
class Canvas;
}

namespace taludex::sintetico {

// N-SPT minimum, mean and maximum of a borehole's samples that have one.
struct EstatisticaNspt {
    int minimo = 0;
    double media = 0;
    int maximo = 0;
    bool operator==(const EstatisticaNspt&) const = default;
};
std::optional<EstatisticaNspt> _nspt_stats(const models::Furo& furo);

// The company's colour when it is a hex colour, else BRAND_DEEP_BLUE.
QString cor_destaque(const models::Empresa& empresa);

// The framed header of the work's A4 reports at the top of the page: the
// company with its logo, `titulo`, the reference and the date, in the colour
// `destaque`. Returns the y below it.
double cabecalho(pdf::Canvas& c, const models::Projeto& projeto, const QString& titulo, QDate data,
                 const QString& destaque);
// The same header with `linha` (one line, may be empty) where the company's
// contact stands.
double cabecalho(pdf::Canvas& c, const models::Empresa& empresa, const models::Contrato& contrato,
                 const QString& titulo, QDate data, const QString& destaque, const QString& linha);

// "Relatorio_Sintetico_" + the reference ("/" as "-", only letters, digits,
// "-" and "_"; "obra" when nothing is left) + ".pdf".
QString nome_arquivo(const models::Contrato& contrato);

// The document. Pages break so that the summary table goes on under a
// repeated head band, a borehole's synthesis (under 24 layers) is not split,
// and every page ends with its footer.
class RelatorioSintetico : public documento::Documento {
public:
    explicit RelatorioSintetico(const models::Projeto& projeto, QDate data = QDate::currentDate());

    // Draws every page on `c`, ending each.
    void desenhar(pdf::Canvas& c) const override;
    QString nome_arquivo() const override;
    std::optional<Metadados> metadados() const override;

private:
    struct Estado;
    double _nova_pagina(pdf::Canvas& c, Estado& e) const;
    double _header(pdf::Canvas& c) const;
    double _identificacao(pdf::Canvas& c, double y) const;
    double _cabeca_quadro(pdf::Canvas& c, double y) const;
    double _quadro(pdf::Canvas& c, Estado& e, double y) const;
    double _sintese_furos(pdf::Canvas& c, Estado& e, double y) const;
    void _rodape(pdf::Canvas& c, int pagina) const;

    const models::Projeto& projeto_;
    QDate data_;
    QString destaque_;
};

// Writes the report of the project's boreholes and returns the path written.
// Without `saida` the file goes to config::REPORTS_DIR() under nome_arquivo.
// Throws io::ErroGravacao (or another std::exception) with a Portuguese
// message when the file cannot be written.
std::filesystem::path gerar_sintetico(const models::Projeto& projeto,
                                      const std::optional<std::filesystem::path>& saida = std::nullopt);

}  // namespace taludex::sintetico
