// The sheet of the mixed-borehole log around its tables: header band, title,
// identification grid, legends, synthesis, observations, signatures and
// footer, and the small helpers every part of the log shares.
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "core/taludex_config.h"
#include "core/taludex_identidade.h"
#include "core/taludex_numeros.h"
#include "pdf/taludex_pdf_util.h"
#include "reports/taludex_blocos.h"
#include "pdf/taludex_caber.h"
#include "reports/taludex_capa_pdf.h"
#include "reports/taludex_mista_pdf_partes.h"

namespace taludex::mista {

using pdf::Align;
using pdf::Canvas;
using pdf::Font;

// --- helpers -----------------------------------------------------------------

Cores cores_de(const capa::CapaConfig& conf) {
    Cores c;
    // Each configured colour is passed with its default, so cor_valida settles which one applies;
    // the other members of Cores are not touched here.
    c.primaria = capa::cor_valida(conf.cor_primaria, capa::COR_PRIMARIA_PADRAO);
    c.secundaria = capa::cor_valida(conf.cor_secundaria, capa::COR_SECUNDARIA_PADRAO);
    return c;
}

Cores cores_da_empresa(const models::Empresa& e) {
    Cores c;
    c.primaria = identidade::cor_primaria(e);
    c.secundaria = identidade::cor_secundaria(e);
    return c;
}

pdf::Color _hc(const QString& hex) {
    return pdf::hex_color(hex);
}

// A whole run of breaks and tabs becomes one space, so "a\r\n\tb" gives "a b". A break at either
// end leaves a blank there, which is why callers that test for emptiness or print the text trim
// the result.
QString uma_linha(const QString& s) {
    static const QRegularExpression quebras(QStringLiteral("[\\r\\n\\t]+"));
    return QString(s).replace(quebras, QStringLiteral(" "));
}

QString num(double v, int casas) {
    QString t = config::num_br(v, casas);
    // "-0,00" for a tiny negative value reads as a sign error on a log.
    static const QRegularExpression zero_negativo(QStringLiteral("^-0(,0*)?$"));
    if (zero_negativo.match(t).hasMatch()) t.remove(0, 1);
    return t;
}

QString _rock_cor(const QString& grau_alt) {
    switch (grau_alteracao(grau_alt).value_or(GrauAlteracao::A3)) {
        case GrauAlteracao::A1:
            return QStringLiteral("#8E9AA6");
        case GrauAlteracao::A2:
            return QStringLiteral("#9DA6A6");
        case GrauAlteracao::A3:
            return QStringLiteral("#B4A88C");
        case GrauAlteracao::A4:
            return QStringLiteral("#C2A87B");
        case GrauAlteracao::A5:
            return QStringLiteral("#CBB99B");
    }
    return QStringLiteral("#B4A88C");
}

void _hatch_rect_m(Canvas& c, double x, double y, double w, double h, const QString& cor,
                   const QString& padrao) {
    pdf::hatch_rect(c, x, y, w, h, cor, padrao);
}

// Places one table row of n_linhas text lines, splitting it over pages if it must. altura(n) gives
// the height of n lines; quebrar has to turn the page and set f.y to its top; desenhar receives
// whether this is the row's first piece, the index of its first line, its line count, its top and
// its height. f.y ends just below the last piece.
void colocar_linha(Folha& f, int n_linhas, double piso, const std::function<double(int)>& altura,
                   const std::function<void()>& quebrar,
                   const std::function<void(bool, int, int, double, double)>& desenhar) {
    // A row without text still takes the height of one line, so an empty row stays visible in the
    // table.
    n_linhas = std::max(1, n_linhas);
    int inicio = 0;
    bool pagina_nova = false;  // the row stands at the top of a page turned for it
    while (true) {
        const int resta = n_linhas - inicio;
        if (altura(resta) <= f.y - piso) {
            // Also reached for the last piece of a split row; inicio is then above 0, and desenhar
            // is told that this is not the first piece.
            desenhar(inicio == 0, inicio, resta, f.y, altura(resta));
            f.y -= altura(resta);
            return;
        }
        // A row that does not fit moves to a new page; only one taller than a
        // whole page is split, from the top of that page on.
        if (!pagina_nova) {
            quebrar();
            pagina_nova = true;
            continue;
        }
        // Counting starts at 1, so each pass draws at least one line and the loop moves on even
        // when a single line is taller than the room. With altura(n) = 4 + 10n, 74 pt of room and
        // 10 lines left, 7 are drawn here (74 pt) and 3 go to the next page (34 pt).
        int cabem = 1;
        while (cabem < resta && altura(cabem + 1) <= f.y - piso) ++cabem;
        desenhar(inicio == 0, inicio, cabem, f.y, altura(cabem));
        f.y -= altura(cabem);
        inicio += cabem;
        quebrar();
    }
}

namespace {

// The natural breaks: each row that does not fit what is left of its page
// opens the next; `primeira` is the room the first page leaves.
std::vector<std::size_t> quebras_naturais(const std::vector<double>& alturas, double primeira,
                                          double no_inicio, double seguinte) {
    std::vector<std::size_t> q;
    double livre = primeira;
    for (std::size_t i = 0; i < alturas.size(); ++i) {
        if (alturas[i] > livre + 1e-9) {
            q.push_back(i);
            livre = i == 0 ? no_inicio : seguinte;
        }
        livre -= alturas[i];
    }
    return q;
}

}  // namespace

std::vector<std::size_t> quebras_tabela(const std::vector<double>& alturas, double aqui, double no_inicio,
                                        double seguinte) {
    const std::size_t n = alturas.size();
    if (n == 0) return {};
    for (double h : alturas)
        if (!(h <= std::min(no_inicio, seguinte) + 1e-9)) return {};
    std::vector<std::size_t> q = quebras_naturais(alturas, aqui, no_inicio, seguinte);
    const bool no_topo = aqui >= no_inicio - 1e-9;

    // One or two rows under the head at the foot of a page: the table moves.
    const std::size_t juntas = std::min(LINHAS_JUNTAS, n);
    const std::size_t na_primeira = q.empty() ? n : q.front();
    if (na_primeira > 0 && na_primeira < juntas && !no_topo)
        q = quebras_naturais(alturas, -1, no_inicio, seguinte);

    // One or two rows alone on the table's last page: the page before gives
    // it some while it keeps three.
    if (!q.empty() && q.back() > 0) {
        const std::size_t ultima = q.back();
        const std::size_t antes = q.size() > 1 ? q[q.size() - 2] : 0;
        const std::size_t restam = n - ultima;
        for (std::size_t dar = LINHAS_JUNTAS > restam ? LINHAS_JUNTAS - restam : 0; dar > 0; --dar) {
            if (ultima - antes < dar + LINHAS_JUNTAS) continue;
            double altura = 0;
            for (std::size_t i = ultima - dar; i < n; ++i) altura += alturas[i];
            if (altura > seguinte + 1e-9) continue;
            q.back() = ultima - dar;
            break;
        }
        // Too few rows to leave three on each page: a table begun at the foot
        // of a page goes whole to the next when it fits there.
        double toda = 0;
        for (double h : alturas) toda += h;
        if (n - q.back() < juntas && q.size() == 1 && !no_topo && toda <= no_inicio + 1e-9) q = {0};
    }
    return q;
}

bool quebra_em(const std::vector<std::size_t>& quebras, std::size_t i) {
    return std::binary_search(quebras.begin(), quebras.end(), i);
}

namespace {

// The error_code overload reports a path that cannot be examined as false instead of throwing, so
// a bad logo path leads to the next choice of logo and not to a failed log.
bool arquivo_existe(const QString& caminho) {
    std::error_code ec;
    return !caminho.isEmpty() && std::filesystem::is_regular_file(config::text_path(caminho), ec);
}

// A value of the identification grid: "—" when missing, empty or zero.
QString valor_ident(const QString& v) {
    const QString t = uma_linha(v).trimmed();
    return t.isEmpty() ? TRACO : t;
}

// An SPT value given as a number: nothing when zero (or not a number).
QString numero_spt(double v) {
    // The empty text lets the grid treat an SPT value of zero like a missing one: valor_ident then
    // prints the dash.
    return (std::isfinite(v) && v != 0.0) ? num(v, 2) : QString();
}

// A depth or elevation typed as a number is written as every other number
// of the log (7.45 -> 7,45, "12 m" -> 12,00); a text that is no number, or
// whose point may separate thousands ("1.050"), stays as typed.
QString metros_digitados(const QString& texto) {
    static const QRegularExpression milhares(QStringLiteral("^[+-]?[0-9]{1,3}(\\.[0-9]{3})+$"));
    const QString t = uma_linha(texto).trimmed();
    if (milhares.match(t).hasMatch()) return texto;
    const auto v = numeros::ler_metros(t);
    return v ? num(*v, 2) : texto;
}

}  // namespace

// --- header band ---------------------------------------------------------------

void _draw_taludex_logo(Canvas& c, double x, double y, double s) {
    pdf::draw_emblem(c, x, y, s);
}

double _logo_header(Canvas& c, const models::Empresa& empresa, const capa::CapaConfig& conf, double y0,
                    double largura_pagina, const Cores& cores) {
    blocos::Faixa f;
    f.cor = cores.primaria;
    f.cor_filete = cores.secundaria;
    f.altura = 60;
    f.recuo = 4;
    f.base_nome = 16;
    f.base_linhas = 28;
    f.passo = 11;
    f.estilo_nome = pdf::text_style(Font::HelveticaBold, 9, COR_BRANCO);
    f.estilo_linha = pdf::text_style(Font::Helvetica, 7.5, COR_BRANCO, 0.85);
    // The company's logo on a white plate; a firm without one (or whose
    // picture cannot be drawn) gets none, and its name takes the room. Long
    // names shrink and are then cut, never reaching the plate.
    const auto logo = [&] {
        const double px = M + 5, py = y0 - 54, pw = 152, ph = 48;
        if (!arquivo_existe(empresa.logo_path)) return px;
        const auto tamanho = Canvas::image_size(empresa.logo_path);
        if (!tamanho || tamanho->isEmpty()) return px;
        c.set_fill_color(COR_BRANCO);
        c.round_rect(px, py, pw, ph, 5, false, true);
        c.draw_image(empresa.logo_path, px + 6, py + 4, 140, 40, true, pdf::Anchor::SW, true);
        return px + pw + 10;
    };
    QStringList linhas;
    for (const QString* l : {&conf.cabecalho_linha1, &conf.cabecalho_linha2, &conf.cabecalho_linha3})
        linhas << uma_linha(*l).trimmed();
    const pdf::SavedState guarda(c);
    return blocos::faixa(c, M, y0, largura_pagina - 2 * M, f,
                         uma_linha(empresa.nome.trimmed().isEmpty() ? conf.empresa : empresa.nome).trimmed(),
                         linhas, logo) -
           8;
}

// Both lines hang from y, at 18 and 32 pt below it, and the grid starts 50 pt below, so no page
// check is made: the title directly follows the band at the top of the first page.
double _draw_titulo(Canvas& c, double y, bool tecnico, const Cores& cores) {
    c.draw_text(M, y - 18, QStringLiteral("BOLETIM DE SONDAGEM MISTA — SPT + ROTATIVA"),
                cores.em_primaria(Font::HelveticaBold, 14));
    c.draw_text(
        M, y - 32,
        QStringLiteral("Conforme NBR 6484:2020 (SPT) · ISRM/ABGE (Rotativa) · RQD ASTM D6032   ·   ") +
            (tecnico ? QStringLiteral("Técnico (perfil completo)") : QStringLiteral("Resumo executivo")),
        cores.em_apagada(Font::Helvetica, 8.5));
    return y - 50;
}

// --- identification grid -------------------------------------------------------

double _draw_ident(Canvas& c, const models::Contrato& contrato, const FuroMisto& fm, const models::Furo* spt,
                   double y, const Cores& cores) {
    auto ou = [](const QString& a, const QString& b) { return a.trimmed().isEmpty() ? b : a; };
    const QString cota_spt = spt ? numero_spt(spt->cota_boca) : QString();
    const QString rev_spt = spt ? numero_spt(spt->revestimento) : QString();
    const QString coord_spt = spt ? spt->coordenadas : QString();
    const std::pair<QString, QString> pares[18] = {
        {QStringLiteral("Cliente"), contrato.cliente},
        {QStringLiteral("Obra"), contrato.obra},
        {QStringLiteral("Local"), fm.local},
        {QStringLiteral("Furo"), fm.nome},
        {QStringLiteral("Coord. N"), ou(fm.coord_n, coord_spt)},
        {QStringLiteral("Coord. E"), fm.coord_e},
        {QStringLiteral("Cota (m)"), ou(metros_digitados(fm.cota_boca), cota_spt)},
        {QStringLiteral("Dir./Incl."), fm.dir_incl},
        {QStringLiteral("Diâmetro"), fm.diametro_furo},
        {QStringLiteral("Revest."), ou(metros_digitados(fm.revestimento), rev_spt)},
        {QStringLiteral("Caixas"), fm.num_caixas},
        {QStringLiteral("Cam. rochosa (m)"),
         ou(metros_digitados(fm.prof_camada_rochosa), num(fm.prof_inicio_rot, 2))},
        {QStringLiteral("Início rot. (m)"), num(fm.prof_inicio_rot, 2)},
        {QStringLiteral("Data início"), fm.data_ini},
        {QStringLiteral("Data fim"), fm.data_fim},
        {QStringLiteral("Operador"), fm.operador},
        {QStringLiteral("Sondador"), fm.sondador},
        {QStringLiteral("Equipamento"), fm.equipamento},
    };
    const double col_w = CW / 3;
    c.set_stroke_color(cores.texto);
    c.set_line_width(0.8);
    c.rect(M, y - 84, CW, 84, true, false);
    for (int k = 0; k < 18; ++k) {
        const int r = k / 3, col = k % 3;
        const double x = M + col * col_w + 6;
        const double base = y - 11 - 13 * r;
        const double lw = Canvas::string_width(pares[k].first + QStringLiteral(": "), Font::Helvetica, 6.4);
        const bool negrito = k == 3 || k == 12;
        const blocos::EstiloCampo estilo{
            pdf::text_style(Font::Helvetica, 6.4, cores.apagada),
            pdf::text_style(negrito ? Font::HelveticaBold : Font::Helvetica, 7, cores.texto)};
        // The value ends 4 pt short of the column's edge; a cut one says so.
        const double livre = col_w - 6 - lw - 3 - 4;
        blocos::campo(c, x, base, pares[k].first + QStringLiteral(":"), x + lw + 3, livre,
                      valor_ident(pares[k].second), estilo);
    }
    return y - 96;
}

// --- legends -------------------------------------------------------------------

double _draw_legendas(Folha& f, const Cores& cores) {
    Canvas& c = f.c;
    // The two legend lines stay together, clear of the page's foot.
    if (f.y - 16 - 14 - 2 < M) f.nova_pagina();
    double y = f.y - 16;
    c.draw_text(M, y, QStringLiteral("Legenda RQD:"), cores.titulo_bloco());
    // Label texts and colours are for display only: the ranges are plain text and nothing is
    // computed from them, so a change of limits here does not alter how a run is classed.
    const struct {
        const char* faixa;
        const char* rotulo;
        const char* cor;
    } rqd[5] = {{"<25%", "Muito fraca", "#D64045"},
                {"25-50%", "Fraca", "#F4B63F"},
                {"50-75%", "Regular", "#0AAE9C"},
                {"75-90%", "Boa", "#0B4EA2"},
                {">90%", "Excelente", "#0B4EA2"}};
    for (int i = 0; i < 5; ++i) {
        const double x = M + 70 + 70 * i;
        c.set_fill_color(QString::fromLatin1(rqd[i].cor));
        // The swatch starts 1 pt below the baseline to sit level with the small text beside it.
        c.rect(x, y - 1, 7, 7, false, true);
        c.draw_text(x + 9, y,
                    QString::fromUtf8(rqd[i].faixa) + QStringLiteral(": ") + QString::fromUtf8(rqd[i].rotulo),
                    cores.significado());
    }
    y -= 14;
    c.draw_text(M, y, QStringLiteral("Graus de Alteração (ISRM):"), cores.titulo_bloco());
    // These grades are the ones _rock_cor recognises by their first two characters.
    const char* graus[5][2] = {
        {"A1", "Sã"}, {"A2", "Pouco alt."}, {"A3", "Méd. alt."}, {"A4", "Muito alt."}, {"A5", "Solo res."}};
    for (int i = 0; i < 5; ++i) {
        const double x = M + 130 + 70 * i;
        c.draw_text(x, y, QString::fromUtf8(graus[i][0]) + QStringLiteral(":"), cores.chave());
        c.draw_text(x + 14, y, QString::fromUtf8(graus[i][1]), cores.significado());
    }
    f.y = y - 20;
    return f.y;
}

double _draw_legendas_tecnicas(Folha& f, const Cores& cores) {
    Canvas& c = f.c;
    // The second row lies 13 pt under the first, so 50 pt above the margin keep both rows on one
    // page.
    if (f.y < M + 50) f.nova_pagina();
    const struct {
        const char* titulo;
        const char* itens[5][2];
    } linhas[2] = {{"Grau de Coerência:",
                    {{"C1", "Consistente"},
                     {"C2", "Med. consist."},
                     {"C3", "Pouco consist."},
                     {"C4", "Friável"},
                     {"C5", "Sem consist."}}},
                   {"Grau de Fraturamento:",
                    {{"F1", "Ocasional"},
                     {"F2", "Pouco frat."},
                     {"F3", "Med. frat."},
                     {"F4", "Muito frat."},
                     {"F5", "Extrem. frat."}}}};
    double y = f.y;
    for (int l = 0; l < 2; ++l) {
        if (l == 1) y -= 13;
        c.draw_text(M, y, QString::fromUtf8(linhas[l].titulo), cores.titulo_bloco());
        for (int i = 0; i < 5; ++i) {
            // Both rows use the same column positions, so C1 stands above F1, C2 above F2 and so
            // on; 100 pt are left for the longer of the two titles.
            const double x = M + 100 + 76 * i;
            c.draw_text(x, y, QString::fromUtf8(linhas[l].itens[i][0]) + QStringLiteral(":"), cores.chave());
            c.draw_text(x + 14, y, QString::fromUtf8(linhas[l].itens[i][1]), cores.significado());
        }
    }
    f.y = y - 18;
    return f.y;
}

// --- synthesis ----------------------------------------------------------------

double _draw_sintese(Folha& f, const FuroMisto& fm, const Cores& cores) {
    if (fm.manobras.empty()) return f.y;
    Canvas& c = f.c;
    if (f.y - 30 < M + 30) f.nova_pagina();
    // Recovery over the whole rotary part weighs each run by its length, as
    // geologists quote it; RQD as typed, averaged over the runs. A run that
    // did not measure a value stays out of its figure.
    const SinteseRotativa s = sintese(fm.manobras);
    const double y = f.y;
    c.set_fill_color(QStringLiteral("#EEF9F8"));
    c.set_stroke_color(COR_BORDA);
    c.set_line_width(0.5);
    c.rect(M, y - 30, CW, 30, true, true);
    c.draw_text(M + 8, y - 12, QStringLiteral("SÍNTESE DO TRECHO ROTATIVO"), cores.titulo_bloco());
    // "(3 de 4 manobras)" when some runs did not measure the value.
    const auto quantas = [&](int medidas) {
        return medidas < s.manobras ? QStringLiteral(" (%1 de %2 manobras)").arg(medidas).arg(s.manobras)
                                    : QString();
    };
    const QString linha =
        QStringLiteral("Perfurado: ") + num(s.perfurado, 2) + QStringLiteral(" m   ·   Recuperado: ") +
        (s.recuperado ? num(*s.recuperado, 2) + QStringLiteral(" m") + quantas(s.com_recuperacao) : TRACO) +
        QStringLiteral("   ·   Recuperação média (PR%): ") + pct_ou_traco(s.recuperacao) +
        QStringLiteral("   ·   RQD médio: ") + pct_ou_traco(s.rqd_medio) +
        (s.rqd_medio ? quantas(s.com_rqd) : QString());
    caber::escrever(c, M + 8, y - 24, CW - 16, linha, cores.em_texto(Font::Helvetica, 7.5), Align::Left);
    f.y = y - 42;
    return f.y;
}

// --- observations ---------------------------------------------------------------

double _draw_observacoes(Folha& f, const FuroMisto& fm, const Cores& cores) {
    if (fm.observacoes.isEmpty()) return f.y;
    Canvas& c = f.c;
    const pdf::TextStyle estilo = cores.em_texto(Font::Helvetica, 8);
    // Wrapped before anything is drawn, because the page decision below needs the number of lines.
    const QStringList linhas =
        caber::quebrar_paragrafos_partindo(fm.observacoes, estilo.font, estilo.size, CW - 16);
    constexpr double PISO = M + 40;
    // Draws at f.y and moves it down 13 pt, so the line that follows can be written at f.y
    // directly, both at the start and after a page turn.
    auto titulo = [&](bool continuacao) {
        c.draw_text(M, f.y,
                    continuacao ? QStringLiteral("OBSERVAÇÕES DOS TÉCNICOS (continuação)")
                                : QStringLiteral("OBSERVAÇÕES DOS TÉCNICOS"),
                    cores.titulo_bloco());
        f.y -= 13;
    };
    // The whole block moves to a new page when it fits there; a longer one
    // starts here (when a few lines fit) and goes on page after page.
    const double altura = 16 + 11.0 * linhas.size();
    const double pagina = TOPO_CONT - PISO;
    // Ten lines need 126 pt, so with 100 pt left they move together to a new page. A text longer
    // than a page stays and starts here, since 100 pt exceed the 46 pt asked for the title and
    // three lines.
    if (f.y - altura < PISO && (altura <= pagina || f.y - 13 - 3 * 11 < PISO)) f.nova_pagina();
    titulo(false);
    for (const QString& l : linhas) {
        // Tested before each line and not after it, so no baseline falls below PISO and a
        // continuation title is only written when a line follows it.
        if (f.y < PISO) {
            f.nova_pagina();
            titulo(true);
        }
        c.draw_text(M, f.y, l, estilo);
        f.y -= 11;
    }
    f.y -= 6;
    return f.y;
}

// --- signatures and footer -------------------------------------------------------

void _draw_assinaturas(Folha& f, const FuroMisto& fm, const models::ResponsavelTecnico* rt,
                       const Cores& cores) {
    Canvas& c = f.c;
    if (f.y - 44 < M + 30) f.nova_pagina();
    constexpr double Y = M + 26;
    auto assinatura = [&](double x, double largura, const QString& nome, const QString& papel,
                          const QString& imagem = {}) {
        blocos::Assinatura a;
        a.imagem = imagem;
        a.nome = uma_linha(nome).trimmed();
        a.papel = papel;
        a.cor_linha = cores.texto;
        a.espessura = 0.6;
        a.estilo_nome = cores.em_texto(Font::HelveticaBold, 7.5);
        a.estilo_papel = cores.em_apagada(Font::Helvetica, 7);
        a.nome_abaixo = 12;
        a.papel_abaixo = 22;
        blocos::assinatura(c, x, Y, largura, a);
    };
    QString nome_rt = rt ? uma_linha(rt->nome).trimmed() : QString();
    if (nome_rt.isEmpty()) nome_rt = QStringLiteral("Responsável Técnico");
    QStringList papel;
    if (rt) {
        if (!uma_linha(rt->profissao).trimmed().isEmpty()) papel << uma_linha(rt->profissao).trimmed();
        if (!uma_linha(rt->registro).trimmed().isEmpty()) papel << uma_linha(rt->registro).trimmed();
    }
    assinatura(M, 170, nome_rt, papel.join(QStringLiteral(" · ")), rt ? rt->assinatura_path : QString());
    if (!fm.classificado_por.trimmed().isEmpty())
        assinatura(M + 0.37 * CW, 150, fm.classificado_por, QStringLiteral("Classificado por"));
    if (!fm.aprovado_por.trimmed().isEmpty())
        assinatura(M + 0.72 * CW, 150, fm.aprovado_por, QStringLiteral("Aprovado por"));
    f.y = M;
}

void _draw_paginas(Canvas& c, int primeira, double base_titulo, const models::Empresa& empresa,
                   const FuroMisto& fm, const Cores& cores) {
    const int total = c.page_count() - primeira + 1;
    const auto estilo_numero = cores.em_apagada(Font::Helvetica, 7.5);
    const auto estilo_empresa = cores.em_primaria(Font::HelveticaBold, 8);
    const QString empresa_nome = uma_linha(empresa.nome).trimmed();
    for (int k = 1; k <= total; ++k) {
        c.reopen_page(primeira + k - 1);
        const QString numero = blocos::numero_pagina(c, k, total);
        if (k == 1) {
            // The title's line ends with the count, clear of the title.
            c.draw_text(PW - M, base_titulo, numero, estilo_numero, Align::Right);
            c.show_page();
            continue;
        }
        const double base = PH - M - 8;
        const QString direita = QStringLiteral("Boletim misto ") + uma_linha(fm.nome).trimmed() +
                                QStringLiteral("   ·   ") + numero;
        const double w = caber::escrever(c, PW - M, base, CW / 2, direita, estilo_numero, Align::Right);
        if (!empresa_nome.isEmpty())
            caber::escrever(c, M, base, CW - w - 16, empresa_nome, estilo_empresa, Align::Left);
        c.set_stroke_color(cores.secundaria);
        c.set_line_width(1.2);
        c.line(M, PH - M - CABECALHO_CONT + 3, PW - M, PH - M - CABECALHO_CONT + 3);
        c.show_page();
    }
}

void _draw_rodape(Canvas& c, const models::Empresa& empresa, const Cores& cores) {
    // Inside the complete report the report's own footer names the company
    // at the foot of every page.
    if (c.part_of_whole()) return;
    c.set_fill_color(cores.primaria);
    c.rect(0, 0, PW, M - 6, false, true);
    c.set_fill_color(cores.secundaria);
    c.rect(0, M - 8, PW, 2, false, true);
    const auto estilo = pdf::text_style(Font::Helvetica, 6.5, COR_BRANCO);
    const QString norma = QStringLiteral("Conforme NBR 6484:2020 (SPT) · ISRM/ABGE (Rotativa)");
    c.draw_text(PW - M, 8, norma, estilo, Align::Right);
    // No dangling separator when the company's name or contact is missing.
    QStringList partes;
    for (const QString* s : {&empresa.nome, &empresa.contato})
        if (!uma_linha(*s).trimmed().isEmpty()) partes << uma_linha(*s).trimmed();
    const double livre = CW - Canvas::string_width(norma, estilo) - 12;
    if (!partes.isEmpty())
        caber::escrever(c, M, 8, livre, partes.join(QStringLiteral("  ·  ")), estilo, Align::Left);
}

}  // namespace taludex::mista
