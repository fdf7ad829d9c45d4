/*
 * Builds one table of the documents that can be generated, each entry joining a command and its
 * help to its options, buttons and functions. A caller takes the table from documentos(), or one
 * entry from achar(), and passes the same Dados to that entry's functions. Those functions
 * dereference the pointers in Dados according to what the entry reads, mostly without testing
 * them. Where an entry has a recusa, it must return nothing before criar or json runs, since these
 * unwrap results that recusa has checked. Options travel as text in Dados::opcoes and are parsed
 * again by each function that needs them.
 */
#include "reports/taludex_registro.h"

#include <QDate>

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "geotech/taludex_estacas.h"
#include "geotech/taludex_calc.h"
#include "reports/taludex_boletim.h"
#include "reports/taludex_estacas_pdf.h"
#include "reports/taludex_capa_pdf.h"
#include "reports/taludex_croquis_pdf.h"
#include "reports/taludex_laudo.h"
#include "reports/taludex_medicao.h"
#include "reports/taludex_mista_pdf.h"
#include "reports/taludex_relatorio.h"
#include "reports/taludex_secao_pdf.h"
#include "reports/taludex_sintetico.h"

namespace taludex::registro {

// Gives two wordings of the same news, the first with the file name and the second without:
// "Medição gerada" and "M.pdf" become "Medição gerada — M.pdf" and "Medição gerada."
Feito feito_padrao(const QString& o_que, const QString& arquivo) {
    return {o_que + QStringLiteral(" — ") + arquivo, o_que + QLatin1Char('.')};
}

std::function<Feito(const Dados&, const QString&, const QString&)> feito(const QString& o_que) {
    // The text is captured by value because the returned function is stored in the table and
    // outlives this call.
    return [o_que](const Dados&, const QString& arquivo, const QString&) {
        return feito_padrao(o_que, arquivo);
    };
}

std::function<std::optional<Recusa>(const Dados&)> sem_sondagens(const QString& documento) {
    return [documento](const Dados& d) -> std::optional<Recusa> {
        // A missing project passes this check: the result says that there is no objection about
        // boreholes, not that a project is loaded.
        if (!d.projeto || !d.projeto->furos.empty()) return std::nullopt;
        // One sentence serves both messages. It follows the colon in lower case in the first, and
        // stands alone in the second with its first letter raised: "Cadastre ao menos uma sondagem
        // para gerar o relatório sintético."
        const QString pedido = QStringLiteral("cadastre ao menos uma sondagem para gerar ") + documento + '.';
        return Recusa{QStringLiteral("O projeto não tem sondagens: ") + pedido,
                      pedido.left(1).toUpper() + pedido.mid(1)};
    };
}

namespace {

// The option's spelling is also its key in Dados::opcoes, so the entry that declares an option and
// the code that reads it must share one constant. The constants further down work the same way.
const QString MODO = QStringLiteral("--modo");

// Needs the mixed borehole and the cover settings; the project alone may be null.
std::unique_ptr<documento::Documento> boletim_misto(const Dados& d) {
    // Without a project there is no SPT part and no responsible record: the
    // signature reads "Responsável Técnico".
    static const models::Projeto sem_projeto;
    // The empty project is static so that p, and whatever refers to its fields, stays valid after
    // this function returns.
    const models::Projeto& p = d.projeto ? *d.projeto : sem_projeto;
    // The responsible record goes as a null pointer without a project, which keeps that case
    // distinct from a project whose record is blank. The mode is read with at(), which throws when
    // the key is missing, so the caller has to fill in the option even when the user left it at
    // its default.
    return fazer<mista::BoletimMistoPDF>(
        mista::DadosBoletim{*d.misto, p.contrato, p.empresa, d.projeto ? &p.responsavel : nullptr, *d.capa,
                            mista::furo_spt(*d.misto, p.furos), mista::modo_de(d.opcoes.at(MODO))});
}

const QString TIPO = QStringLiteral("--tipo"), DIAMETRO = QStringLiteral("--diametro"),
              AREA = QStringLiteral("--area"), PERIMETRO = QStringLiteral("--perimetro");

// Checks an option's text as a finite number above zero, with a decimal comma or point: "0,30"
// passes as 0.3, while "0", an empty text and "1.234,5" (which becomes "1.234.5") fail.
bool positivo(const QString& t) {
    bool ok = false;
    // The text is copied first because replace() changes the string in place.
    const double v = QString(t).replace(u',', u'.').toDouble(&ok);
    return ok && std::isfinite(v) && v > 0;
}

// Text that does not parse comes back as 0, since no success flag is asked for. The options read
// through here carry positivo as their check in the table, and both must accept the same notation.
double numero(const Dados& d, const QString& opcao) {
    return QString(d.opcoes.at(opcao)).replace(u',', u'.').toDouble();
}

const QString FUROS = QStringLiteral("--furos");

// The section named on the line, or the one of the boreholes --furos lists.
std::optional<models::Secao> secao_pedida(const Dados& d) {
    if (d.secao) return *d.secao;
    QStringList furos;
    // Names are trimmed and blank items dropped, but order and repetitions are kept, because the
    // order is that of the profile: "SP-002, ,SP-001" gives SP-002, SP-001.
    for (const auto& f : d.opcoes.at(FUROS).split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!f.trimmed().isEmpty()) furos << f.trimmed();
    if (furos.isEmpty()) return std::nullopt;
    // The section is made from the names alone; whether the project has those boreholes is tested
    // in recusa_perfil.
    return secao_pdf::secao_dos_furos(furos);
}

// The checks run from cheapest to dearest and each leans on the one before: one source for the
// section, a section at all, boreholes that exist, and last a trial layout. The project must be
// loaded.
std::optional<Recusa> recusa_perfil(const Dados& d) {
    const bool nomeada = d.secao != nullptr;
    // This comes first because secao_pedida prefers the named section and would otherwise ignore
    // the list without a word.
    if (nomeada && !d.opcoes.at(FUROS).isEmpty())
        return Recusa{QStringLiteral("Informe a seção ou --furos, não os dois."), {}, true, true};
    const auto s = secao_pedida(d);
    if (!s)
        return Recusa{QStringLiteral("Informe o nome da seção ou --furos SP-001,SP-002,..."),
                      QStringLiteral("Escolha ao menos duas sondagens para o perfil."), true, !nomeada};
    // The unknown names are reported together in one message, and before the layout, which is then
    // given names the project has.
    if (const auto fora = secao::desconhecidos(*d.projeto, s->furos); !fora.isEmpty()) {
        const QString m =
            QStringLiteral("Sondagem não encontrada no projeto: ") + fora.join(QStringLiteral(", "));
        return Recusa{m, m, true, true};
    }
    // Laid out as the document lays it out, with the runs of its mixed
    // boreholes: whatever would stop the document is said before it starts.
    static const std::vector<mista::FuroMisto> nenhum;
    // The document is built here and thrown away, so its layout work is done once more when criar
    // runs. A std::runtime_error becomes a refusal with the document's own text; exceptions of
    // other kinds pass through to the caller.
    try {
        // Keep these arguments the same as in the criar of the "perfil" entry, or the trial would
        // judge a different document from the one written. A null list of mixed boreholes counts
        // as an empty one in both.
        const secao_pdf::PerfilPDF doc(*d.projeto, *s, QDate::currentDate(), d.mistos ? *d.mistos : nenhum);
    } catch (const std::runtime_error& e) {
        const QString m = QString::fromUtf8(e.what());
        return Recusa{m, m, true, false};
    }
    return std::nullopt;
}

// The pile the options name: a type and a section (a diameter, or an area and
// a perimeter); nothing when they do not name one.
std::optional<estacas_pdf::Pedido> pedido_estacas(const Dados& d) {
    // An unknown type code ends the request before the section is looked at; the refusal message
    // of the "estacas" entry follows the same order.
    const auto tipo = estacas::tipo_por_codigo(d.opcoes.at(TIPO));
    if (!tipo) return std::nullopt;
    const bool diametro = !d.opcoes.at(DIAMETRO).isEmpty();
    // Either of the two texts is enough to choose the area form, so a diameter next to a lone
    // perimeter counts as a conflict. With the area given alone, the perimeter reaches por_area as
    // 0.
    const bool area = !d.opcoes.at(AREA).isEmpty() || !d.opcoes.at(PERIMETRO).isEmpty();
    // Equal flags mean that neither form was given or that both were. With "0,30" as diameter and
    // "0,07" as area both are true, and the request is refused rather than one form being picked.
    if (diametro == area) return std::nullopt;
    const auto secao = diametro ? estacas::circular(numero(d, DIAMETRO))
                                : estacas::por_area(numero(d, AREA), numero(d, PERIMETRO));
    // The section functions can also turn the numbers down, and that ends as the same empty
    // result.
    if (!secao) return std::nullopt;
    estacas_pdf::Pedido p{*tipo, *secao, diametro, {}, std::nullopt};
    // The work's overrides and deepest tip, as the engineer stored them.
    if (d.projeto) {
        for (const auto& a : d.projeto->estacas.ajustes) p.ajustes.push_back({a.chave, a.valor});
        // Zero or less is read as "not set": the field stays empty instead of becoming a limit of
        // zero metres.
        if (d.projeto->estacas.comprimento_maximo > 0)
            p.comprimento_maximo = d.projeto->estacas.comprimento_maximo;
    }
    return p;
}

// Lists the load estimates for each pile tip as an indented JSON array. The ordered type keeps the
// keys in the order they are written here.
std::string estacas_json(const Dados& d) {
    using json = nlohmann::ordered_json;
    // Unwrapped without a test, so the entry's recusa must have accepted the same options first.
    const auto p = *pedido_estacas(d);
    json lista = json::array();
    // A method without a result at some depth is written as null, so each element keeps the same
    // keys and a reader can tell "no result" from a load of zero.
    auto metodo = [](const std::optional<estacas::Resultado>& r) {
        return r ? json{{"rp", r->rp}, {"rl", r->rl}, {"padm", r->padm}} : json(nullptr);
    };
    // The loop binds to a member of the temporary result, which keeps the whole result alive until
    // the loop ends. The overrides and the length limit come from the same request the PDF uses,
    // so both outputs start from equal inputs.
    for (const auto& ponta :
         estacas::calcular(*d.furo, p.tipo, p.secao, p.ajustes, p.comprimento_maximo).pontas)
        lista.push_back(json{{"profundidade", ponta.profundidade},
                             {"aoki_velloso", metodo(ponta.aoki_velloso)},
                             {"decourt_quaresma", metodo(ponta.decourt_quaresma)}});
    return lista.dump(2);
}

// The accepted codes are taken from the table of pile types, so a type added there shows up in the
// option's choices and in the refusal message. They are read as Latin-1, which suits plain ASCII
// codes.
QStringList codigos_estacas() {
    QStringList c;
    for (const auto& t : estacas::tipos()) c << QString::fromLatin1(t.codigo);
    return c;
}

QString rotulo_modo(const Dados& d) {
    // Modes other than Tecnico are labelled "Limpo", so a third mode would need its own case here.
    return mista::modo_de(d.opcoes.at(MODO)) == mista::Modo::Tecnico ? QStringLiteral("Técnico")
                                                                     : QStringLiteral("Limpo");
}

// Designated initialisers have to follow the order in which Registro declares its members, and a
// member left out takes its default. The lambdas capture nothing: what they need comes in through
// Dados, so one table serves every project. Each comando should be unique, because achar() stops
// at the first match.
std::vector<Registro> montar() {
    return {
        {.comando = QStringLiteral("boletim"),
         .ajuda = {QStringLiteral("grava o boletim de sondagem do furo FURO (ex.: SP-001)")},
         .le = PROJETO | FURO,
         .falha = QStringLiteral("Falha ao gerar o boletim:"),
         .criar =
             [](const Dados& d) {
                 // PROJETO and FURO are both declared as read by this entry, and both pointers are
                 // dereferenced here without a test.
                 const models::Projeto& p = *d.projeto;
                 return fazer<boletim::BoletimPDF>(*d.furo, p.contrato, p.empresa, p.responsavel);
             },
         .botoes = {{Lugar::BarraSuperior, QStringLiteral("⬇  Gerar Boletim PDF"), Estilo::Principal},
                    {Lugar::Sondagens, QStringLiteral("⬇ Gerar boletim"), Estilo::Principal}},
         .feito =
             [](const Dados& d, const QString& arquivo, const QString&) {
                 // For a borehole named SP-001 the message begins "Boletim SP-001 gerado",
                 // followed by the file name in the first wording.
                 return feito_padrao(QStringLiteral("Boletim ") + d.furo->nome() + QStringLiteral(" gerado"),
                                     arquivo);
             },
         .todos = Todos{{QStringLiteral("grava o boletim de cada sondagem, com o nome usual,"),
                         QStringLiteral("na pasta de relatórios ou em DIR")},
                        QStringLiteral("O projeto não tem sondagens: não há boletim a gravar.")},
         .avisos =
             [](const Dados& d) {
                 // An empty text means that there is nothing to warn about; it must become an
                 // empty list, or a blank warning would be listed.
                 const QString a = calc::aviso_abaixo_do_limite(*d.furo);
                 return a.isEmpty() ? QStringList{} : QStringList{a};
             }},
        {.comando = QStringLiteral("medicao"),
         .ajuda = {QStringLiteral("grava o PDF da medição de serviço")},
         .falha = QStringLiteral("Falha ao gerar a medição:"),
         .criar =
             [](const Dados& d) {
                 // This entry sets no recusa, so a project without boreholes can still have its
                 // measurement made.
                 const models::Projeto& p = *d.projeto;
                 return fazer<medicao::MedicaoPDF>(p.medicao, p.contrato, p.empresa, p.responsavel);
             },
         .botoes = {{Lugar::BarraSuperior, QStringLiteral("⬇  Gerar Medição PDF"), Estilo::Discreto}},
         .feito = feito(QStringLiteral("Medição gerada")),
         .avisos = [](const Dados& d) { return medicao::avisos(d.projeto->medicao, d.projeto->empresa); }},
        {.comando = QStringLiteral("sintetico"),
         .ajuda = {QStringLiteral("grava o relatório sintético da obra")},
         .falha = QStringLiteral("Falha ao gerar o relatório sintético:"),
         .criar = [](const Dados& d) { return fazer<sintetico::RelatorioSintetico>(*d.projeto); },
         .recusa = sem_sondagens(QStringLiteral("o relatório sintético")),
         .botoes = {{Lugar::Sondagens, QStringLiteral("📑 Relatório Sintético"), Estilo::Pequeno,
                     QStringLiteral(
                         "Resumo executivo da obra: contrato, quadro de sondagens, N-SPT e camadas — "
                         "em PDF.")}},
         .feito = feito(QStringLiteral("Relatório sintético gerado"))},
        {.comando = QStringLiteral("relatorio"),
         .ajuda = {QStringLiteral("grava o relatório completo da obra (capa, sintético,"),
                   QStringLiteral("perfis, croquis, boletins, laudos e boletins mistos)")},
         .le = PROJETO | MISTOS | CAPA,
         .falha = QStringLiteral("Falha ao gerar o relatório completo:"),
         .criar =
             [](const Dados& d) {
                 // The progress callback is handed on with the sources, so the report can tell how
                 // far it has got while it is being built.
                 return fazer<relatorio::RelatorioCompleto>(
                     relatorio::Fontes{*d.projeto, *d.capa, *d.mistos, QDate::currentDate(), d.progresso});
             },
         .recusa = sem_sondagens(QStringLiteral("o relatório completo")),
         .botoes = {{Lugar::Sondagens, QStringLiteral("📚 Relatório completo"), Estilo::Pequeno,
                     QStringLiteral(
                         "Um só PDF da obra: capa, relatório sintético, perfis geotécnicos, croquis, "
                         "boletins, laudos fotográficos e boletins mistos.")}},
         .feito = feito(QStringLiteral("Relatório completo gerado")),
         .progresso = QStringLiteral("Gerando o relatório completo"),
         .avisos =
             [](const Dados& d) {
                 // The warnings are worked out from the same project, cover and mixed boreholes as
                 // the report; the date and the progress callback are left at their defaults.
                 return relatorio::avisos(relatorio::Fontes{*d.projeto, *d.capa, *d.mistos});
             }},
        {.comando = QStringLiteral("croquis"),
         .ajuda = {QStringLiteral("grava os croquis de localização da obra, um por página")},
         .falha = QStringLiteral("Falha ao gerar os croquis:"),
         .criar = [](const Dados& d) { return fazer<croquis::CroquisPDF>(*d.projeto); },
         .recusa = [](const Dados& d) -> std::optional<Recusa> {
             // As in sem_sondagens, a missing project raises no objection here; a loaded one
             // without sketches does.
             if (!d.projeto || !d.projeto->croquis.empty()) return std::nullopt;
             return Recusa{croquis::SEM_CROQUIS, croquis::SEM_CROQUIS, false};
         },
         .botoes = {{Lugar::Croqui, QStringLiteral("⬇ Gerar croquis PDF"), Estilo::Pequeno,
                     QStringLiteral(
                         "Cada croqui numa página, com título, coordenadas, escala e observação.")}},
         .feito = feito(QStringLiteral("Croquis gerados")),
         .avisos = [](const Dados& d) { return croquis::avisos(*d.projeto); }},
        // The cover page previews the settings on its screen, saved or not:
        // no button of the registry.
        {.comando = QStringLiteral("capa"),
         .ajuda = {QStringLiteral("grava a capa do relatório (padrão: Capa.pdf)")},
         .le = PROJETO_SE_HOUVER | CAPA,
         .falha = QStringLiteral("Falha ao gerar a capa:"),
         .criar =
             [](const Dados& d) {
                 // Without a project the cover is made from its settings alone.
                 if (!d.projeto) return fazer<capa::CapaPDF>(*d.capa);
                 // Company and contract are passed by address, so the project must stay alive
                 // while the cover uses them.
                 return fazer<capa::CapaPDF>(*d.capa, &d.projeto->empresa,
                                             capa::ObraCapa{&d.projeto->contrato, QDate::currentDate()});
             }},
        {.comando = QStringLiteral("laudo"),
         .ajuda = {QStringLiteral("grava o laudo fotográfico do furo FURO")},
         .le = PROJETO | FURO,
         .falha = QStringLiteral("Falha ao gerar o laudo fotográfico:"),
         .criar =
             [](const Dados& d) {
                 const models::Projeto& p = *d.projeto;
                 return fazer<laudo::LaudoPDF>(*d.furo, p.empresa, p.contrato);
             },
         .recusa = [](const Dados& d) -> std::optional<Recusa> {
             // The borehole must already be loaded: this reads its photos directly, and refuses
             // when there are none to show.
             if (!d.furo->fotos.empty()) return std::nullopt;
             return Recusa{laudo::SEM_FOTOS, laudo::SEM_FOTOS, false};
         },
         .botoes = {{Lugar::Fotos, QStringLiteral("⬇ Gerar laudo fotográfico"), Estilo::Principal}},
         .feito =
             [](const Dados&, const QString& arquivo, const QString& caminho) {
                 // Written out instead of using feito_padrao because the second wording ends with
                 // the path: "Laudo fotográfico gerado: " and then caminho.
                 const QString o_que = QStringLiteral("Laudo fotográfico gerado");
                 return Feito{o_que + QStringLiteral(" — ") + arquivo,
                              o_que + QStringLiteral(": ") + caminho};
             },
         .avisos = [](const Dados& d) { return laudo::avisos(*d.furo); }},
        {.comando = QStringLiteral("mista"),
         .ajuda = {QStringLiteral("grava o boletim do furo misto NOME (padrão: tecnico)")},
         .le = PROJETO_SE_HOUVER | MISTO | CAPA,
         .opcoes = {{MODO,
                     QStringLiteral("MODO"),
                     {QStringLiteral("limpo"), QStringLiteral("tecnico")},
                     QStringLiteral("tecnico"),
                     QStringLiteral("boletim misto limpo (resumo executivo) ou tecnico (com perfil gráfico)"),
                     QStringLiteral("Modo")}},
         .falha = QStringLiteral("Falha ao gerar o boletim misto:"),
         .criar = boletim_misto,
         .botoes = {{Lugar::Mista,
                     QStringLiteral("📄 Boletim Limpo"),
                     Estilo::Principal,
                     {},
                     {{MODO, QStringLiteral("limpo")}}},
                    {Lugar::Mista,
                     QStringLiteral("📑 Boletim Técnico"),
                     Estilo::Discreto,
                     {},
                     {{MODO, QStringLiteral("tecnico")}}}},
         .feito =
             [](const Dados& d, const QString&, const QString&) {
                 // One declaration makes two different things: rotulo is a new string, while nome
                 // is a reference to the name inside the mixed borehole. In technical mode a
                 // borehole named SM-01 gives "Boletim Misto (Técnico) SM-01 gerado."
                 const QString rotulo = rotulo_modo(d), &nome = d.misto->nome;
                 return Feito{QStringLiteral("Boletim Misto (") + rotulo + QStringLiteral(") ") + nome +
                                  QStringLiteral(" gerado."),
                              QStringLiteral("Boletim Misto ") + rotulo + QStringLiteral(" — ") + nome +
                                  QStringLiteral(" — gerado.")};
             },
         .avisos =
             [](const Dados& d) {
                 // The static empty list lets furos be a plain reference in both cases: the
                 // project's list is not copied, and nothing dangles when there is no project.
                 static const std::vector<models::Furo> nenhum;
                 const auto& furos = d.projeto ? d.projeto->furos : nenhum;
                 const QString a = mista::aviso_vinculo(*d.misto, mista::furo_spt(*d.misto, furos));
                 return a.isEmpty() ? QStringList{} : QStringList{a};
             }},
        {.comando = QStringLiteral("estacas"),
         .ajuda = {QStringLiteral("grava a estimativa de capacidade de carga de estacas do"),
                   QStringLiteral("furo FURO (Aoki-Velloso e Décourt-Quaresma); --json: a"),
                   QStringLiteral("tabela por profundidade da ponta, em JSON")},
         .le = PROJETO | FURO,
         .opcoes = {{TIPO, QStringLiteral("TIPO"), codigos_estacas(), QString(),
                     QStringLiteral("tipo de estaca (franki, metalica, pre-moldada, escavada, ..."),
                     QStringLiteral("Tipo de estaca")},
                    {DIAMETRO,
                     QStringLiteral("D"),
                     {},
                     QString(),
                     QStringLiteral("diâmetro da estaca circular, em metros"),
                     QStringLiteral("Diâmetro"),
                     positivo},
                    {AREA,
                     QStringLiteral("A"),
                     {},
                     QString(),
                     QStringLiteral("área da seção em m² (com --perimetro, no lugar do diâmetro)"),
                     QStringLiteral("Área"),
                     positivo},
                    {PERIMETRO,
                     QStringLiteral("P"),
                     {},
                     QString(),
                     QStringLiteral("perímetro da seção em metros (com --area)"),
                     QStringLiteral("Perímetro"),
                     positivo}},
         .falha = QStringLiteral("Falha ao gerar a estimativa de estacas:"),
         .criar =
             [](const Dados& d) {
                 // The request is worked out afresh from the options and unwrapped at once, which
                 // holds because recusa below refuses whenever pedido_estacas returns nothing.
                 return fazer<estacas_pdf::EstimativaPDF>(*d.projeto, *d.furo, *pedido_estacas(d));
             },
         .recusa = [](const Dados& d) -> std::optional<Recusa> {
             // The same function that criar unwraps decides the refusal, so the two cannot
             // disagree over the same Dados. The type is then looked up again just to choose the
             // message: a known type means the section is at fault, an unknown one brings the list
             // of codes.
             if (pedido_estacas(d)) return std::nullopt;
             const QString m =
                 estacas::tipo_por_codigo(d.opcoes.at(TIPO))
                     ? QStringLiteral("Informe a seção da estaca: --diametro D, ou --area A e --perimetro P.")
                     : QStringLiteral("Informe o tipo de estaca com --tipo (") +
                           codigos_estacas().join(", ") + QStringLiteral(").");
             return Recusa{m, m, true, true};
         },
         .botoes = {{Lugar::Estacas, QStringLiteral("⬇ Gerar PDF"), Estilo::Principal}},
         .feito =
             [](const Dados& d, const QString& arquivo, const QString&) {
                 return feito_padrao(
                     QStringLiteral("Estimativa de estacas de ") + d.furo->nome() + QStringLiteral(" gerada"),
                     arquivo);
             },
         .json = estacas_json},
        {.comando = QStringLiteral("perfil"),
         .ajuda = {QStringLiteral("grava o perfil geotécnico da seção NOME da obra, ou o"),
                   QStringLiteral("das sondagens de --furos SP-001,SP-002,... nessa ordem")},
         .le = PROJETO | SECAO | MISTOS,
         .opcoes = {{FUROS,
                     QStringLiteral("LISTA"),
                     {},
                     QString(),
                     QStringLiteral("as sondagens do perfil, na ordem, separadas por vírgula"),
                     QStringLiteral("Lista de sondagens")}},
         .falha = QStringLiteral("Falha ao gerar o perfil geotécnico:"),
         .criar =
             [](const Dados& d) {
                 // Static, so that a document given the empty list never refers to a local that
                 // has gone.
                 static const std::vector<mista::FuroMisto> nenhum;
                 // secao_pedida is unwrapped without a test; recusa_perfil has already refused the
                 // case in which it returns nothing.
                 return fazer<secao_pdf::PerfilPDF>(*d.projeto, *secao_pedida(d), QDate::currentDate(),
                                                    d.mistos ? *d.mistos : nenhum);
             },
         .recusa = recusa_perfil,
         .botoes = {{Lugar::Perfil, QStringLiteral("⬇ Gerar PDF do perfil"), Estilo::Principal,
                     QStringLiteral("A seção selecionada em PDF, em escala, com legenda e carimbo.")}},
         .feito =
             [](const Dados& d, const QString& arquivo, const QString&) {
                 const QString o_que = QStringLiteral("Perfil geotécnico gerado");
                 // A section named "A" appears in the message as "Perfil geotécnico gerado (A)"; a
                 // profile made from a list of boreholes has no name to show.
                 return d.secao
                            ? feito_padrao(o_que + QStringLiteral(" (") + d.secao->nome + QLatin1Char(')'),
                                           arquivo)
                            : feito_padrao(o_que, arquivo);
             }},
    };
}

}  // namespace

// Goes the opposite way to pedido_estacas, from stored settings to option texts. All four keys are
// present even when blank, because the readers use at(), which throws on a missing key.
std::map<QString, QString> opcoes_estacas(const models::ConfigEstacas& c) {
    std::map<QString, QString> o{{TIPO, c.tipo}, {DIAMETRO, {}}, {AREA, {}}, {PERIMETRO, {}}};
    // One form is filled and the other left blank, since pedido_estacas refuses both together. A
    // positive diameter wins over a stored area: 0.3 gives "0.3" with blank area and perimeter.
    // Without it the area form is written even when its values are zero, as "0".
    if (c.diametro > 0) {
        // Twelve significant digits drop binary rounding noise, so 0.1 + 0.2 is written "0.3". The
        // decimal point used here is one of the two signs that numero accepts.
        o[DIAMETRO] = QString::number(c.diametro, 'g', 12);
    } else {
        o[AREA] = QString::number(c.area, 'g', 12);
        o[PERIMETRO] = QString::number(c.perimetro, 'g', 12);
    }
    return o;
}

// The table is built on the first call and kept until the program ends, so references and pointers
// into it stay valid. The option constants above must be initialised by then, so do not call this
// from another file's static initialiser.
const std::vector<Registro>& documentos() {
    static const std::vector<Registro> lista = montar();
    return lista;
}

// The match is exact, including case, and an unknown command gives null, which the caller has to
// test. The entry belongs to the table and must not be deleted.
const Registro* achar(const QString& comando) {
    for (const Registro& r : documentos())
        if (r.comando == comando) return &r;
    return nullptr;
}

}  // namespace taludex::registro
