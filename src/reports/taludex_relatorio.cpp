#include "reports/taludex_relatorio.h"

#include <algorithm>
#include <stdexcept>

#include "core/taludex_config.h"
#include "core/taludex_nomes.h"
#include "pdf/taludex_canvas.h"
#include "reports/taludex_boletim.h"
#include "reports/taludex_capa_pdf.h"
#include "reports/taludex_laudo.h"
#include "reports/taludex_mista_pdf.h"
#include "reports/taludex_sintetico.h"

namespace taludex::relatorio {

QString nome_arquivo(const models::Contrato& contrato) {
    static const QString sintetico_prefixo = QStringLiteral("Relatorio_Sintetico_");
    QString nome = sintetico::nome_arquivo(contrato);
    if (nome.startsWith(sintetico_prefixo)) nome = nome.mid(sintetico_prefixo.size());
    return nomes::componente_seguro(QStringLiteral("Relatorio_Completo_") + nome);
}

std::vector<const mista::FuroMisto*> mistos_da_obra(const std::vector<mista::FuroMisto>& mistos,
                                                    const std::vector<models::Furo>& furos) {
    std::vector<const mista::FuroMisto*> out;
    for (const mista::FuroMisto& fm : mistos)
        if (mista::furo_spt(fm, furos)) out.push_back(&fm);
    return out;
}

std::vector<Parte> partes(const Fontes& f) {
    const models::Projeto& p = f.projeto;
    std::vector<Parte> lista;
    const auto juntar = [&](const QString& grupo, const QString& marcador, const QString& etapa, auto doc) {
        lista.push_back({grupo, marcador, etapa, std::make_unique<decltype(doc)>(std::move(doc))});
    };
    juntar({}, TITULO_CAPA, TITULO_CAPA, capa::CapaPDF(f.capa, &p.empresa, {&p.contrato, f.data}));
    juntar({}, TITULO_SINTETICO, TITULO_SINTETICO, sintetico::RelatorioSintetico(p, f.data));
    for (const models::Furo& furo : p.furos)
        juntar(TITULO_BOLETINS, furo.nome(), QStringLiteral("Boletim de ") + furo.nome(),
               boletim::BoletimPDF(furo, p.contrato, p.empresa, p.responsavel));
    for (const models::Furo& furo : p.furos)
        if (!furo.fotos.empty())
            juntar(TITULO_LAUDOS, furo.nome(), QStringLiteral("Laudo fotográfico de ") + furo.nome(),
                   laudo::LaudoPDF(furo, p.empresa, p.contrato));
    for (const mista::FuroMisto* fm : mistos_da_obra(f.mistos, p.furos))
        juntar(TITULO_MISTOS, fm->nome, QStringLiteral("Boletim misto ") + fm->nome,
               mista::BoletimMistoPDF({*fm, p.contrato, p.empresa, &p.responsavel, f.capa,
                                       mista::furo_spt(*fm, p.furos), mista::Modo::Tecnico}));
    return lista;
}

namespace {

// Counts the steps and tells the caller of each.
struct Passos {
    const Fontes& f;
    int total;
    int feitas = 0;
    void proximo(const QString& etapa) {
        if (f.progresso) f.progresso(feitas, total, etapa);
        ++feitas;
    }
    void fim() {
        if (f.progresso) f.progresso(total, total, QString());
    }
};

// Runs one part's writer from the state a new canvas starts in (colours,
// line and font carry over from page to page, and a writer may count on the
// defaults); a failure names the part it stopped at.
template <typename F>
void parte(pdf::Canvas& c, Passos& passos, const QString& nome, F&& desenho) {
    passos.proximo(nome);
    c.set_stroke_color(pdf::Color{});
    c.set_fill_color(pdf::Color{});
    c.set_line_width(1);
    c.clear_dash();
    c.set_font(pdf::Font::Helvetica, 12);
    try {
        desenho();
    } catch (const std::exception& e) {
        throw std::runtime_error((nome + QStringLiteral(": ") + QString::fromUtf8(e.what())).toStdString());
    }
}

documento::Documento::Metadados titulo_e_autor(const models::Projeto& p) {
    const QString obra = p.contrato.obra.trimmed().isEmpty() ? p.contrato.referencia : p.contrato.obra;
    return {QStringLiteral("Relatório completo de sondagens - ") + obra, p.empresa.nome};
}

// Draws the parts, one step each.
void desenhar_partes(pdf::Canvas& c, const Fontes& f, const std::vector<Parte>& lista, Passos& passos) {
    const models::Projeto& p = f.projeto;
    if (p.furos.empty()) throw std::runtime_error(SEM_SONDAGENS.toStdString());

    const auto m = titulo_e_autor(p);
    c.set_metadata(m.titulo, m.autor);
    // Every photo of the work decoded at once, on all cores, before the
    // parts are drawn in order.
    std::vector<pdf::ImageRequest> fotos;
    for (const models::Furo& furo : p.furos) {
        const auto daqui = laudo::imagens(furo);
        fotos.insert(fotos.end(), daqui.begin(), daqui.end());
    }
    c.prepare_images(fotos);

    const QString* grupo = nullptr;
    int marcador_grupo = -1;
    for (const Parte& x : lista) {
        if (x.grupo.isEmpty()) {
            c.add_outline(x.marcador);
        } else {
            if (!grupo || *grupo != x.grupo) marcador_grupo = c.add_outline(x.grupo);
            grupo = &x.grupo;
            c.add_outline(x.marcador, marcador_grupo);
        }
        parte(c, passos, x.etapa, [&] { x.documento->desenhar(c); });
    }
}

}  // namespace

void desenhar(pdf::Canvas& c, const Fontes& f) {
    const auto lista = partes(f);
    Passos passos{f, int(lista.size())};
    desenhar_partes(c, f, lista, passos);
    passos.fim();
}

void RelatorioCompleto::desenhar(pdf::Canvas& c) const {
    const auto lista = partes(f_);
    Passos passos{f_, int(lista.size()) + 1};
    desenhar_partes(c, f_, lista, passos);
    passos.proximo(ETAPA_GRAVAR);
}

QString RelatorioCompleto::nome_arquivo() const {
    return relatorio::nome_arquivo(f_.projeto.contrato);
}

std::optional<documento::Documento::Metadados> RelatorioCompleto::metadados() const {
    return titulo_e_autor(f_.projeto);
}

std::filesystem::path gerar_relatorio(const Fontes& f, const std::optional<std::filesystem::path>& saida) {
    if (f.projeto.furos.empty()) throw std::runtime_error(SEM_SONDAGENS.toStdString());
    // Written whole or not at all: an earlier report of the same name stays
    // as it was when this one cannot be written.
    const RelatorioCompleto relatorio(f);
    const auto caminho = saida ? documento::gravar_em(relatorio, *saida) : documento::gravar(relatorio);
    if (f.progresso) {
        const int total = int(partes(f).size()) + 1;
        f.progresso(total, total, QString());
    }
    return caminho;
}

}  // namespace taludex::relatorio
