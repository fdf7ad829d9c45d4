#include "reports/taludex_relatorio.h"

#include <algorithm>
#include <stdexcept>

#include "core/taludex_config.h"
#include "core/taludex_identidade.h"
#include "core/taludex_nomes.h"
#include "pdf/taludex_caber.h"
#include "pdf/taludex_canvas.h"
#include "reports/taludex_croquis_pdf.h"
#include "reports/taludex_boletim.h"
#include "reports/taludex_estacas_pdf.h"
#include "reports/taludex_capa_pdf.h"
#include "reports/taludex_laudo.h"
#include "reports/taludex_mista_pdf.h"
#include "reports/taludex_secao_pdf.h"
#include "reports/taludex_sintetico.h"

namespace taludex::relatorio {

// Reuses the synthetic report's cleaning of the reference and swaps the prefix:
// "Relatorio_Sintetico_OS12-2024.pdf" gives "OS12-2024.pdf", then
// "Relatorio_Completo_OS12-2024.pdf". If the prefix isn't found, the whole name is kept after the
// new one.
QString nome_arquivo(const models::Contrato& contrato) {
    static const QString sintetico_prefixo = QStringLiteral("Relatorio_Sintetico_");
    QString nome = sintetico::nome_arquivo(contrato);
    if (nome.startsWith(sintetico_prefixo)) nome = nome.mid(sintetico_prefixo.size());
    return nomes::componente_seguro(QStringLiteral("Relatorio_Completo_") + nome);
}

std::vector<const mista::FuroMisto*> mistos_da_obra(const std::vector<mista::FuroMisto>& mistos) {
    std::vector<const mista::FuroMisto*> out;
    // A link to a borehole since renamed or removed still says the user meant
    // this work: its log comes with the notice of the broken link, rather
    // than vanishing from the client's report.
    for (const mista::FuroMisto& fm : mistos)
        if (!fm.furo_spt_nome.trimmed().isEmpty()) out.push_back(&fm);
    return out;
}

QStringList avisos(const Fontes& f) {
    QStringList out;
    out << croquis::avisos(f.projeto);
    for (const models::Furo& furo : f.projeto.furos)
        for (const QString& a : laudo::avisos(furo)) out << furo.nome() + QStringLiteral(" — ") + a;
    for (const mista::FuroMisto* fm : mistos_da_obra(f.mistos))
        if (const QString a = mista::aviso_vinculo(*fm, mista::furo_spt(*fm, f.projeto.furos)); !a.isEmpty())
            out << fm->nome + QStringLiteral(": ") + a;
    return out;
}

namespace {

// A section of the work, built as it is drawn: one that cannot be drawn
// stops the report with the engine's reason, as any part that fails does.
class PerfilDaObra : public documento::Documento {
public:
    PerfilDaObra(const Fontes& f, const models::Secao& s) : f_(f), s_(s) {}
    void desenhar(pdf::Canvas& c) const override {
        secao_pdf::PerfilPDF(f_.projeto, s_, f_.data, f_.mistos).desenhar(c);
    }
    QString nome_arquivo() const override { return secao_pdf::nome_arquivo(s_); }

private:
    const Fontes& f_;
    const models::Secao& s_;
};

}  // namespace

QString titulo_secao(const models::Secao& s) {
    const QString nome = s.nome.simplified();
    if (nome.isEmpty()) return PARTE_SECAO + QStringLiteral("sem nome");
    for (const QString& ja : {QStringLiteral("seção"), QStringLiteral("secao"), QStringLiteral("perfil"),
                              QStringLiteral("corte")})
        if (nome.startsWith(ja, Qt::CaseInsensitive)) return nome;
    return PARTE_SECAO + nome;
}

std::vector<Parte> partes(const Fontes& f) {
    const models::Projeto& p = f.projeto;
    std::vector<Parte> lista;
    const auto juntar = [&](const QString& grupo, const QString& marcador, const QString& etapa, auto doc) {
        lista.push_back({grupo, marcador, etapa, std::make_unique<decltype(doc)>(std::move(doc))});
    };
    juntar({}, TITULO_CAPA, TITULO_CAPA, capa::CapaPDF(f.capa, &p.empresa, {&p.contrato, f.data}));
    juntar({}, TITULO_SINTETICO, TITULO_SINTETICO, sintetico::RelatorioSintetico(p, f.data));
    for (const models::Secao& s : p.secoes)
        juntar(TITULO_PERFIS, titulo_secao(s), QStringLiteral("Perfil ") + s.nome.simplified(),
               PerfilDaObra(f, s));
    if (!p.croquis.empty()) juntar({}, TITULO_CROQUIS, TITULO_CROQUIS, croquis::CroquisPDF(p));
    for (const models::Furo& furo : p.furos) {
        juntar(TITULO_SONDAGENS, furo.nome() + PARTE_BOLETIM, QStringLiteral("Boletim de ") + furo.nome(),
               boletim::BoletimPDF(furo, p.contrato, p.empresa, p.responsavel));
        if (!furo.fotos.empty())
            juntar(TITULO_SONDAGENS, furo.nome() + PARTE_LAUDO,
                   QStringLiteral("Laudo fotográfico de ") + furo.nome(),
                   laudo::LaudoPDF(furo, p.empresa, p.contrato, f.data));
        // A borehole's pile estimate, when the work's pile settings ask for it.
        if (p.estacas.no_relatorio && !furo.amostras.empty())
            if (auto pedido = estacas_pdf::pedido_da_obra(p))
                juntar(TITULO_SONDAGENS, furo.nome() + PARTE_ESTACAS,
                       QStringLiteral("Estimativa de estacas de ") + furo.nome(),
                       estacas_pdf::EstimativaPDF(p, furo, std::move(*pedido), f.data));
    }
    for (const mista::FuroMisto* fm : mistos_da_obra(f.mistos))
        juntar(TITULO_MISTOS, fm->nome, QStringLiteral("Boletim misto ") + fm->nome,
               mista::BoletimMistoPDF({*fm, p.contrato, p.empresa, &p.responsavel, f.capa,
                                       mista::furo_spt(*fm, p.furos), mista::Modo::Tecnico}));
    return lista;
}

QString rodape_pagina(int pagina, int total) {
    return QStringLiteral("Página %1 de %2").arg(pagina).arg(total);
}

namespace {

// Counts the steps and tells the caller of each.
struct Passos {
    const Fontes& f;
    int total;
    int feitas = 0;
    // Reports before counting, so the first step is announced with 0 done. An empty std::function
    // would throw if called, hence the test.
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
    // A part on other sheets (a section on A3) leaves them behind it.
    c.set_page_size(pdf::A4_WIDTH, pdf::A4_HEIGHT);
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

// --- table of contents and footer ----------------------------------------------

constexpr double PW = pdf::A4_WIDTH;
constexpr double PH = pdf::A4_HEIGHT;
constexpr double M_SUMARIO = 56;
constexpr double TOPO_SUMARIO = PH - 150;  // first entry's baseline
constexpr double PISO_SUMARIO = 70;
constexpr double PASSO_SUMARIO = 17;
constexpr int ENTRADAS_POR_PAGINA = int((TOPO_SUMARIO - PISO_SUMARIO) / PASSO_SUMARIO) + 1;
constexpr double RECUO_NIVEL = 16;
constexpr double BASE_RODAPE = 10;
constexpr double M_RODAPE = 26;

const pdf::TextStyle TITULO_PAGINA_SUMARIO =
    pdf::text_style(pdf::Font::HelveticaBold, 20, config::COLOR_TEXT);
const pdf::TextStyle GRUPO_SUMARIO = pdf::text_style(pdf::Font::HelveticaBold, 10.5, config::COLOR_TEXT);
const pdf::TextStyle ITEM_SUMARIO = pdf::text_style(pdf::Font::Helvetica, 10, config::COLOR_TEXT);
const pdf::TextStyle PONTOS_SUMARIO = pdf::text_style(pdf::Font::Helvetica, 10, config::COLOR_MUTED);
const pdf::TextStyle RODAPE = pdf::text_style(pdf::Font::Helvetica, 6.5, config::COLOR_MUTED);

// The entries of the parts after the cover: a part of its own, or a group's
// head (at its first part's page) followed by its parts.
std::vector<Entrada> entradas(const std::vector<Parte>& lista, const std::vector<int>& inicios) {
    std::vector<Entrada> out;
    const QString* grupo = nullptr;
    for (std::size_t i = 1; i < lista.size(); ++i) {
        const Parte& x = lista[i];
        if (x.grupo.isEmpty()) {
            grupo = nullptr;
            out.push_back({x.marcador, 0, inicios[i]});
            continue;
        }
        if (!grupo || *grupo != x.grupo) out.push_back({x.grupo, 0, inicios[i]});
        grupo = &x.grupo;
        out.push_back({x.marcador, 1, inicios[i]});
    }
    return out;
}

int paginas_do_sumario(std::size_t n) {
    return std::max(1, int((n + ENTRADAS_POR_PAGINA - 1) / ENTRADAS_POR_PAGINA));
}

// The title at the left, the page number right-aligned at the margin, a row
// of dots between them; a title too long for its line is cut with "…".
void linha_sumario(pdf::Canvas& c, double y, const Entrada& e, const pdf::TextStyle& estilo) {
    const double x = M_SUMARIO + RECUO_NIVEL * e.nivel;
    const double direita = PW - M_SUMARIO;
    const QString numero = QString::number(e.pagina);
    const double w_numero = pdf::Canvas::string_width(numero, estilo);
    const double livre = direita - w_numero - 24 - x;
    const double w = caber::escrever(c, x, y, livre, e.titulo, estilo, pdf::Align::Left);
    c.draw_text(direita, y, numero, estilo, pdf::Align::Right);
    const QString ponto = QStringLiteral(".");
    const double passo = 4;
    const double w_ponto = pdf::Canvas::string_width(ponto, PONTOS_SUMARIO);
    const int n = int((direita - w_numero - 4 - (x + w + 4)) / passo);
    if (n < 2) return;
    // One text per leader, its dots evenly spaced, ending clear of the number.
    c.set_text_style(PONTOS_SUMARIO);
    const double fim = direita - w_numero - 4 - w_ponto;
    for (int i = 0; i < n; ++i) c.draw_string(fim - passo * double(n - 1 - i), y, ponto);
}

void desenhar_sumario(pdf::Canvas& c, int primeira, const std::vector<Entrada>& lista) {
    const int paginas = paginas_do_sumario(lista.size());
    for (int pg = 0; pg < paginas; ++pg) {
        c.reopen_page(primeira + pg);
        c.draw_text(M_SUMARIO, PH - 100,
                    pg == 0 ? TITULO_SUMARIO : TITULO_SUMARIO + QStringLiteral(" (continuação)"),
                    TITULO_PAGINA_SUMARIO);
        c.set_stroke_color(config::COLOR_BORDER);
        c.set_line_width(0.8);
        c.line(M_SUMARIO, PH - 112, PW - M_SUMARIO, PH - 112);
        const std::size_t de = std::size_t(pg) * ENTRADAS_POR_PAGINA;
        const std::size_t ate = std::min(lista.size(), de + ENTRADAS_POR_PAGINA);
        double y = TOPO_SUMARIO;
        for (std::size_t i = de; i < ate; ++i, y -= PASSO_SUMARIO)
            linha_sumario(c, y, lista[i], lista[i].nivel == 0 ? GRUPO_SUMARIO : ITEM_SUMARIO);
        c.show_page();
    }
}

// The report's own footer over every page after the cover.
void desenhar_rodapes(pdf::Canvas& c, const models::Projeto& p, int primeira) {
    const int total = c.page_count();
    QStringList quem;
    for (const QString& s : {p.contrato.referencia, p.contrato.obra, p.empresa.nome}) {
        const QString t = QString(s).replace('\n', ' ').trimmed();
        if (!t.isEmpty()) quem << t;
    }
    const QString esquerda = quem.join(QStringLiteral("  ·  "));
    for (int pg = primeira; pg <= total; ++pg) {
        c.reopen_page(pg);
        c.set_line_width(1);
        c.clear_dash();
        // At the foot of the sheet the part drew on, A4 or larger.
        const double largura = c.page_size(pg).first;
        const QString numero = rodape_pagina(pg, total);
        c.draw_text(largura - M_RODAPE, BASE_RODAPE, numero, RODAPE, pdf::Align::Right);
        const double w_numero = pdf::Canvas::string_width(numero, RODAPE);
        caber::escrever(c, M_RODAPE, BASE_RODAPE, largura - 2 * M_RODAPE - w_numero - 16, esquerda, RODAPE,
                        pdf::Align::Left);
        c.show_page();
    }
}

// Draws the parts, one step each, the table of contents on the pages kept
// for it after the cover, then the footers.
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

    // How many entries the contents will hold is known before any page is
    // drawn, so its pages are kept right after the cover.
    std::size_t n_entradas = 0;
    {
        std::vector<int> zeros(lista.size(), 0);
        n_entradas = entradas(lista, zeros).size();
    }
    const QString* grupo = nullptr;
    int marcador_grupo = -1;
    std::vector<int> inicios(lista.size(), 0);
    int pagina_sumario = 0;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        const Parte& x = lista[i];
        if (i == 1) {
            c.add_outline(TITULO_SUMARIO);
            pagina_sumario = c.page_count() + 1;
            for (int k = 0; k < paginas_do_sumario(n_entradas); ++k) c.show_page();
            c.set_part_of_whole(true);
        }
        inicios[i] = c.page_count() + 1;
        if (x.grupo.isEmpty()) {
            grupo = nullptr;
            c.add_outline(x.marcador);
        } else {
            if (!grupo || *grupo != x.grupo) marcador_grupo = c.add_outline(x.grupo);
            grupo = &x.grupo;
            c.add_outline(x.marcador, marcador_grupo);
        }
        parte(c, passos, x.etapa, [&] { x.documento->desenhar(c); });
    }
    c.set_part_of_whole(false);
    if (pagina_sumario > 0) {
        desenhar_sumario(c, pagina_sumario, entradas(lista, inicios));
        desenhar_rodapes(c, p, pagina_sumario);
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
