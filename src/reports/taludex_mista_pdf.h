#pragma once
// The log of a mixed borehole ("Boletim de Sondagem Mista"): header band from
// the cover settings, identification grid, the SPT part read from the linked
// SPT borehole, the rotary runs with recovery and RQD, legends, synthesis,
// core-box photo, observations and signatures. The technical mode adds the
// rock characterisation, the grade legends and a page with the graphic
// profile. Numbers on this log are written with a decimal point.
#include <QString>

#include <filesystem>

#include "core/taludex_capa.h"
#include "core/taludex_mista.h"
#include "core/taludex_models.h"
#include "reports/taludex_documento.h"

namespace taludex::pdf {
class Canvas;
}

namespace taludex::mista {

enum class Modo { Limpo, Tecnico };

// "tecnico" is the technical mode; any other text the clean one.
Modo modo_de(const QString& texto);
// "Limpo" or "Tecnico", as file names carry it.
QString rotulo_arquivo(Modo modo);

// "Boletim_Misto_" + name + "_" + "Limpo" or "Tecnico" + ".pdf", made safe as
// a file name (nothing in it can lead out of the reports folder).
QString nome_arquivo_boletim(const FuroMisto& fm, Modo modo);

// Deeper than this (or negative) a depth is taken for a typing mistake in a
// hand-edited file, as for the borehole log.
inline constexpr double PROFUNDIDADE_MAXIMA = 1000;
// Throws std::runtime_error with a Portuguese message naming the value when a
// depth of the mixed borehole or of its SPT part is negative, not a number or
// beyond PROFUNDIDADE_MAXIMA.
void validar_profundidades(const FuroMisto& fm, const models::Furo* spt);

// Everything one log is drawn from. `rt` and `spt` may be absent.
struct DadosBoletim {
    const FuroMisto& furo;
    const models::Contrato& contrato;
    const models::Empresa& empresa;
    const models::ResponsavelTecnico* rt;
    const capa::CapaConfig& capa;
    const models::Furo* spt;
    Modo modo;
};

// Draws every page on `c`, ending each. Throws like validar_profundidades.
void desenhar_boletim_pdf(pdf::Canvas& c, const DadosBoletim& d);

// The log as a document: named by nome_arquivo_boletim, titled
// "Boletim de Sondagem Mista " + the borehole's name and signed by the
// company. Holds the references of `d`.
class BoletimMistoPDF : public documento::Documento {
public:
    explicit BoletimMistoPDF(const DadosBoletim& d) : d_(d) {}
    void desenhar(pdf::Canvas& c) const override;
    QString nome_arquivo() const override;
    std::optional<Metadados> metadados() const override;

private:
    DadosBoletim d_;
};

// Writes the log to `saida` (atomically, replacing it) and returns it. Throws
// io::ErroGravacao or std::runtime_error with a Portuguese message when the
// depths are refused or the file cannot be written.
std::filesystem::path gerar_boletim_pdf(const FuroMisto& fm, const models::Contrato& contrato,
                                        const models::Empresa& empresa, const models::ResponsavelTecnico* rt,
                                        const capa::CapaConfig& capa, const std::filesystem::path& saida,
                                        const models::Furo* spt,
                                        const QString& modo = QStringLiteral("limpo"));

}  // namespace taludex::mista
