// The mixed-borehole log, page by page.
#include "reports/taludex_mista_pdf.h"

#include <cmath>
#include <stdexcept>

#include "core/taludex_config.h"
#include "core/taludex_identidade.h"
#include "core/taludex_nomes.h"
#include "geotech/taludex_calc.h"
#include "pdf/taludex_caber.h"
#include "pdf/taludex_canvas.h"
#include "reports/taludex_mista_pdf_partes.h"

namespace taludex::mista {

// Only the exact lowercase text "tecnico" selects the technical log; any other text, including an
// empty one or the "Tecnico" that rotulo_arquivo gives, falls back to Limpo.
Modo modo_de(const QString& texto) {
    return texto == QLatin1String("tecnico") ? Modo::Tecnico : Modo::Limpo;
}

QString rotulo_arquivo(Modo modo) {
    return modo == Modo::Tecnico ? QStringLiteral("Tecnico") : QStringLiteral("Limpo");
}

// The mode is part of the name, so the two versions of one borehole's log do not share a file
// name. The typed borehole name is joined in first and the whole text is cleaned after: "SM-01" in
// technical mode enters componente_seguro as "Boletim_Misto_SM-01_Tecnico.pdf".
QString nome_arquivo_boletim(const FuroMisto& fm, Modo modo) {
    return nomes::componente_seguro(QStringLiteral("Boletim_Misto_") + fm.nome + QStringLiteral("_") +
                                    rotulo_arquivo(modo) + QStringLiteral(".pdf"));
}

namespace {

// Both ends are accepted, so 0 and PROFUNDIDADE_MAXIMA pass, while NaN, infinities and negatives
// throw. The three texts go into a single arg call, so a "%2" inside a typed borehole name is not
// taken for a placeholder.
void conferir(double v, const QString& o_que) {
    if (std::isfinite(v) && v >= 0 && v <= PROFUNDIDADE_MAXIMA) return;
    throw std::runtime_error(
        QStringLiteral("%1 (%2 m) está fora do intervalo aceito, de 0 a %3 m; confira o valor "
                       "digitado (uma vírgula ou um sinal a mais?).")
            .arg(o_que, num(v, 2), num(PROFUNDIDADE_MAXIMA, 0))
            .toStdString());
}

}  // namespace

// Stops at the first depth out of range. Runs are numbered from 1 in the message, so index 0 reads
// "manobra 1".
void validar_profundidades(const FuroMisto& fm, const models::Furo* spt) {
    conferir(fm.prof_inicio_rot, QStringLiteral("A profundidade de início da rotativa"));
    for (size_t i = 0; i < fm.manobras.size(); ++i) {
        conferir(fm.manobras[i].prof_ini, QStringLiteral("A profundidade inicial da manobra %1").arg(i + 1));
        conferir(fm.manobras[i].prof_fim, QStringLiteral("A profundidade final da manobra %1").arg(i + 1));
    }
    if (spt)
        conferir(calc::profundidade_final(*spt),
                 QStringLiteral("A profundidade final do furo SPT %1").arg(spt->nome()));
}

// The depths are checked before anything is drawn, so a bad one throws with the canvas untouched.
// After that, f.y is the running height: helpers given only the canvas return the new y, while
// those given the Folha can move it and change page themselves.
void desenhar_boletim_pdf(pdf::Canvas& c, const DadosBoletim& d) {
    validar_profundidades(d.furo, d.spt);
    // The firm as its company record says, completed from the cover settings
    // when there is no project to hold it; its colours are every document's.
    models::Empresa empresa = d.empresa;
    // Fills a local copy, leaving the caller's record as it was, and must come before
    // cores_da_empresa, which reads the completed record.
    identidade::herdar_da_capa(empresa, d.capa);
    const Cores cores = cores_da_empresa(empresa);
    const bool tecnico = d.modo == Modo::Tecnico;
    Folha f{c};

    f.y = _logo_header(c, empresa, d.capa, PH - M, PW, cores);
    // Taken before any section can start a new page, for the numbering at the end.
    const int primeira = c.page_count();
    // Saved now because the next line overwrites f.y.
    const double base_titulo = f.y - 18;
    f.y = _draw_titulo(c, f.y, tecnico, cores);
    f.y = _draw_ident(c, d.contrato, d.furo, d.spt, f.y, cores);
    if (d.spt) {
        _draw_spt_section(f, *d.spt, d.furo.prof_inicio_rot, cores);
        // The rotary log starts on a new page when fewer than 120 points remain above M.
        if (f.y < M + 120) f.nova_pagina();
    } else if (const QString aviso = aviso_vinculo(d.furo, d.spt); !aviso.isEmpty()) {
        // The soil section is missing for a reason the reader must see.
        caber::escrever(c, M, f.y, CW, aviso + QLatin1Char('.'),
                        pdf::text_style(pdf::Font::HelveticaBold, 8.5, COR_PERIGO), pdf::Align::Left, 6);
        f.y -= 18;
    }
    _draw_log_rotativo(f, d.furo, cores);
    _draw_legendas(f, cores);
    if (tecnico) {
        _draw_caracterizacao(f, d.furo, cores);
        _draw_legendas_tecnicas(f, cores);
        // The graphic profile gets a page to itself: it neither receives nor returns a y, so a
        // page break on each side keeps it clear of the running text.
        f.nova_pagina();
        _draw_perfil_grafico(c, d.furo, d.spt, cores);
        f.nova_pagina();
    }
    _draw_sintese(f, d.furo, cores);
    _draw_caixa(f, d.furo, cores);
    _draw_observacoes(f, d.furo, cores);
    _draw_assinaturas(f, d.furo, d.rt, cores);
    _draw_rodape(c, empresa, cores);
    c.show_page();
    // Runs last, once every section has been laid out and the number of pages is settled.
    _draw_paginas(c, primeira, base_titulo, empresa, d.furo, cores);
}

void BoletimMistoPDF::desenhar(pdf::Canvas& c) const {
    desenhar_boletim_pdf(c, d_);
}

QString BoletimMistoPDF::nome_arquivo() const {
    return nome_arquivo_boletim(d_.furo, d_.modo);
}

std::optional<documento::Documento::Metadados> BoletimMistoPDF::metadados() const {
    return Metadados{QStringLiteral("Boletim de Sondagem Mista ") + d_.furo.nome, d_.empresa.nome};
}

// The document object is a temporary that lasts until gravar_em returns, so the arguments need
// only outlive this call. Without `spt`, the soil section and its depth check are skipped.
std::filesystem::path gerar_boletim_pdf(const FuroMisto& fm, const models::Contrato& contrato,
                                        const models::Empresa& empresa, const models::ResponsavelTecnico* rt,
                                        const capa::CapaConfig& capa, const std::filesystem::path& saida,
                                        const models::Furo* spt, const QString& modo) {
    // Written where asked only: the program's own folders are left alone.
    return documento::gravar_em(BoletimMistoPDF({fm, contrato, empresa, rt, capa, spt, modo_de(modo)}),
                                saida);
}

}  // namespace taludex::mista
