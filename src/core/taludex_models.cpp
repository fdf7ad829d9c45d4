/*
 * Turns a project's records into ordered JSON and back, and reads and writes the project file.
 * Each record type has one campos overload naming its JSON keys; Lista hands that overload to the
 * campos_json templates, which run it over a const record to write and over a mutable one to read.
 * Loading goes from text to JSON to Projeto, then resolves the stored paths against the file's
 * folder; saving makes them relative to that folder first. Wrongly shaped JSON raises
 * FormatoInvalido inside, which the file functions turn into an empty optional. The remaining
 * functions derive values from a record: names, coordinates, money totals and the driving system's
 * text.
 */
#include "taludex_models.h"

#include <cmath>
#include <concepts>

#include "taludex_arquivo.h"
#include "taludex_caminhos.h"
#include "taludex_campos.h"
#include "taludex_config.h"
#include "taludex_numeros.h"

namespace taludex::models {

using config::safe_float;

// With tipo "SP", numero "7" gives "SP-007", "1234" stays "SP-1234" and "12A" stays "SP-12A",
// since one non-digit turns the padding off.
QString Furo::nome() const {
    if (!nome_fixo.isEmpty()) return nome_fixo;
    QString n = numero;
    // all_of holds for an empty range, so without the isEmpty test an empty number would be padded
    // to "000"; as it is, the name ends at the dash.
    bool digitos = !n.isEmpty() && std::all_of(n.begin(), n.end(), [](QChar c) { return c.isDigit(); });
    if (digitos && n.size() < 3) n = n.rightJustified(3, QLatin1Char('0'));
    return tipo + QLatin1Char('-') + n;
}

std::optional<double> CriterioParada::profundidade() const {
    return numeros::ler_metros(profundidade_m);
}

// Both numbers are replaced on each call: text that cannot be read as coordinates clears them, so
// the easting and northing of an earlier text never stay beside a new one.
void definir_coordenadas(Furo& f, const QString& texto) {
    f.coordenadas = texto;
    const auto c = numeros::ler_coordenadas(texto);
    f.coord_e = c ? std::optional(c->e) : std::nullopt;
    f.coord_n = c ? std::optional(c->n) : std::nullopt;
}

std::optional<dinheiro::Centavos> ItemMedicao::centavos() const {
    return dinheiro::centavos_do_produto(safe_float(medido), safe_float(valor_unitario));
}

// An item that cannot be counted in centavos still gets a figure, the plain unrounded product, so
// a caller that needs to tell the two cases apart has to ask centavos().
double ItemMedicao::total() const {
    if (const auto c = centavos()) return dinheiro::em_reais(*c);
    return safe_float(medido) * safe_float(valor_unitario);
}

// An empty list totals 0, which is a value and not "nothing". A single uncountable item empties
// the whole result rather than being skipped, so a partial sum is never returned.
std::optional<dinheiro::Centavos> Medicao::total_centavos() const {
    dinheiro::Centavos t = 0;
    for (const auto& i : itens) {
        // The limit is tested before adding, with the item moved to the other side of the
        // comparison, so the test itself stays in range. With t at 9e17 and an item of 2e17, 1e18
        // - 2e17 = 8e17 is below t and the sum is refused. The second half does the same for
        // negative items.
        const auto c = i.centavos();
        // Each item holds at most 18 digits; the sum is kept inside the same
        // range rather than allowed to wrap.
        if (!c || (*c > 0 && t > dinheiro::Centavos(1e18) - *c) ||
            (*c < 0 && t < -dinheiro::Centavos(1e18) - *c))
            return std::nullopt;
        t += *c;
    }
    return t;
}

// Rounding is all or nothing. Three items of 1 × 0.333 count 33 centavos each and total 0.99; if a
// fourth item cannot be counted, the fallback adds the raw products of all four, including those
// that could have been rounded.
double Medicao::total() const {
    if (const auto c = total_centavos()) return dinheiro::em_reais(*c);
    double t = 0.0;
    for (const auto& i : itens) t += safe_float(i.medido) * safe_float(i.valor_unitario);
    return t;
}

// --- the fields of each record, in file order ---------------------------
// One list per record serves both writing and reading.

template <class R, class T>
concept Eh = std::same_as<std::remove_const_t<R>, T>;

// R is deduced as const Empresa when writing and Empresa when reading, and Eh strips the const so
// that both reach this list. The constraint is also what tells the campos overloads apart, as
// their parameters are otherwise the same. The strings are the keys in the file: renaming one
// leaves the value in existing files unread and the field at its default.
template <class R, class F>
requires Eh<R, Empresa>
void campos(R& r, F&& f) {
    f("nome", r.nome);
    f("subtitulo", r.subtitulo);
    f("endereco", r.endereco);
    f("contato", r.contato);
    f("logo_path", r.logo_path);
    f("banco", r.banco);
    f("agencia", r.agencia);
    f("conta", r.conta);
    f("chave_pix", r.chave_pix);
    f("titular_pix", r.titular_pix);
    f("cor_primaria", r.cor_primaria);
    f("cnpj", r.cnpj);
    f("cidade", r.cidade);
    f("uf", r.uf);
    f("telefone", r.telefone);
    f("email", r.email);
    f("site", r.site);
    f("cor_secundaria", r.cor_secundaria);
    f("tipo_chave_pix", r.tipo_chave_pix);
}

template <class R, class F>
requires Eh<R, ResponsavelTecnico>
void campos(R& r, F&& f) {
    f("nome", r.nome);
    f("profissao", r.profissao);
    f("registro", r.registro);
    f("assinatura_path", r.assinatura_path);
}

template <class R, class F>
requires Eh<R, Contrato>
void campos(R& r, F&& f) {
    f("referencia", r.referencia);
    f("cliente", r.cliente);
    f("obra", r.obra);
    f("local", r.local);
    f("cpf_cnpj", r.cpf_cnpj);
    f("municipio", r.municipio);
    f("uf", r.uf);
    f("cep", r.cep);
    f("fuso_utm", r.fuso_utm);
}

template <class R, class F>
requires Eh<R, AmostraCampo>
void campos(R& r, F&& f) {
    f("n_amostra", r.n_amostra);
    f("profundidade", r.profundidade);
    f("perfuracao", r.perfuracao);
    f("g1", r.g1);
    f("g2", r.g2);
    f("g3", r.g3);
    f("p1_cm", r.p1_cm);
    f("p2_cm", r.p2_cm);
    f("p3_cm", r.p3_cm);
    f("frac_golpes", r.frac_golpes);
    f("frac_cm", r.frac_cm);
    f("ph", r.ph);
    f("pm", r.pm);
}

template <class R, class F>
requires Eh<R, Camada>
void campos(R& r, F&& f) {
    f("profundidade_topo", r.profundidade_topo);
    f("classificacao", r.classificacao);
    f("familia", r.familia);
    f("fracao1", r.fracao1);
    f("fracao2", r.fracao2);
    f("comp1", r.comp1);
    f("comp2", r.comp2);
    f("resistencia", r.resistencia);
    f("cor", r.cor);
    f("genese", r.genese);
    f("unidade", r.unidade);
}

template <class R, class F>
requires Eh<R, Anotacao>
void campos(R& r, F&& f) {
    f("x", r.x);
    f("y", r.y);
    f("texto", r.texto);
}

template <class R, class F>
requires Eh<R, FotoFuro>
void campos(R& r, F&& f) {
    f("arquivo", r.arquivo);
    f("titulo", r.titulo);
    f("tipo", r.tipo);
    f("profundidade_m", r.profundidade_m);
    f("data", r.data);
    f("observacao", r.observacao);
    // A list of records inside a record: its elements have their own campos overload, so a change
    // to Anotacao's keys is made there and not here.
    f("anotacoes", r.anotacoes);
    f("arquivo_anotado", r.arquivo_anotado);
    f("id", r.id);
}

template <class R, class F>
requires Eh<R, CriterioParada>
void campos(R& r, F&& f) {
    f("tipo", r.tipo);
    // This key holds text as typed, while the same key in FotoFuro and EnsaioPermeabilidade holds
    // a number.
    f("profundidade_m", r.profundidade_m);
    f("referencia_normativa", r.referencia_normativa);
    f("atendido", r.atendido);
    f("descricao", r.descricao);
    f("justificativa", r.justificativa);
}

template <class R, class F>
requires Eh<R, EnsaioPermeabilidade>
void campos(R& r, F&& f) {
    f("tipo", r.tipo);
    f("profundidade_m", r.profundidade_m);
    f("nivel_inicial_m", r.nivel_inicial_m);
    f("nivel_final_m", r.nivel_final_m);
    f("tempo_min", r.tempo_min);
    f("vazao_l_min", r.vazao_l_min);
    f("coeficiente_k", r.coeficiente_k);
    f("observacao", r.observacao);
}

template <class R, class F>
requires Eh<R, Furo>
void campos(R& r, F&& f) {
    f("tipo", r.tipo);
    f("numero", r.numero);
    f("descricao", r.descricao);
    f("data_inicio", r.data_inicio);
    f("data_termino", r.data_termino);
    f("cota_boca", r.cota_boca);
    f("revestimento", r.revestimento);
    f("na_inicial", r.na_inicial);
    f("na_estabilizado", r.na_estabilizado);
    f("na_final", r.na_final);
    f("na_ausente", r.na_ausente);
    f("amostrador_externo", r.amostrador_externo);
    f("amostrador_interno", r.amostrador_interno);
    f("altura_queda_cm", r.altura_queda_cm);
    f("peso_pp_kgf", r.peso_pp_kgf);
    f("escala_vertical", r.escala_vertical);
    f("avanco_circ_agua", r.avanco_circ_agua);
    f("coordenadas", r.coordenadas);
    // The two numbers are optional and sit beside the text they come from; Lista::concluir fills
    // them from that text when both are empty.
    f("coord_e", r.coord_e);
    f("coord_n", r.coord_n);
    f("datum", r.datum);
    f("endereco", r.endereco);
    f("sondador", r.sondador);
    f("observacao", r.observacao);
    f("rascunho", r.rascunho);
    f("limite_sondagem", r.limite_sondagem);
    f("amostras", r.amostras);
    f("camadas", r.camadas);
    f("fotos", r.fotos);
    f("criterios_parada", r.criterios_parada);
    f("ensaios_permeabilidade", r.ensaios_permeabilidade);
    f("nome_fixo", r.nome_fixo);
    f("sistema_cravacao", r.sistema_cravacao);
    f("eficiencia_energia", r.eficiencia_energia);
}

template <class R, class F>
requires Eh<R, CroquiProjeto>
void campos(R& r, F&& f) {
    f("titulo", r.titulo);
    f("arquivo", r.arquivo);
    f("coordenadas_referencia", r.coordenadas_referencia);
    f("escala", r.escala);
    f("observacao", r.observacao);
}

template <class R, class F>
requires Eh<R, ExpressaoRapida>
void campos(R& r, F&& f) {
    f("categoria", r.categoria);
    f("texto", r.texto);
    f("traducao_en", r.traducao_en);
}

template <class R, class F>
requires Eh<R, ItemMedicao>
void campos(R& r, F&& f) {
    f("descricao", r.descricao);
    f("medido", r.medido);
    f("unidade", r.unidade);
    f("valor_unitario", r.valor_unitario);
    // This and the three charges below are stored only; centavos() and total() use medido and
    // valor_unitario alone.
    f("tipo_cobranca", r.tipo_cobranca);
    f("valor_por_furo", r.valor_por_furo);
    f("prof_base_furo", r.prof_base_furo);
    f("valor_adicional_metro", r.valor_adicional_metro);
}

template <class R, class F>
requires Eh<R, DetalheMedicao>
void campos(R& r, F&& f) {
    f("sondagem", r.sondagem);
    f("termino", r.termino);
    f("executado", r.executado);
    f("medido", r.medido);
    f("coordenadas", r.coordenadas);
    f("observacao", r.observacao);
}

// The file lists "observacao" before the two arrays.
template <class R, class F>
requires Eh<R, Medicao>
void campos(R& r, F&& f) {
    f("numero", r.numero);
    f("data", r.data);
    f("data_vencimento", r.data_vencimento);
    f("observacao", r.observacao);
    f("itens", r.itens);
    // The details take no part in the totals, which are summed from itens alone.
    f("detalhes", r.detalhes);
}

template <class R, class F>
requires Eh<R, AjusteCoeficiente>
void campos(R& r, F&& f) {
    f("chave", r.chave);
    f("valor", r.valor);
}

template <class R, class F>
requires Eh<R, ConfigEstacas>
void campos(R& r, F&& f) {
    f("tipo", r.tipo);
    f("diametro", r.diametro);
    f("area", r.area);
    f("perimetro", r.perimetro);
    f("comprimento_maximo", r.comprimento_maximo);
    f("ajustes", r.ajustes);
    f("no_relatorio", r.no_relatorio);
}

template <class R, class F>
requires Eh<R, LigacaoSecao>
void campos(R& r, F&& f) {
    f("furo_a", r.furo_a);
    f("camada_a", r.camada_a);
    f("furo_b", r.furo_b);
    f("camada_b", r.camada_b);
}

template <class R, class F>
requires Eh<R, Secao>
void campos(R& r, F&& f) {
    f("nome", r.nome);
    // These are plain strings, not Furo records, so a section does not carry its boreholes with
    // it.
    f("furos", r.furos);
    f("escala_h", r.escala_h);
    f("escala_v", r.escala_v);
    f("projecao", r.projecao);
    f("espacamento_uniforme", r.espacamento_uniforme);
    f("folha", r.folha);
    f("ligacoes", r.ligacoes);
}

// --- writing -------------------------------------------------------------

struct Lista {
    // The single entry point through which campos_json reaches the field lists; overload
    // resolution on R picks the record's own. A new record type needs a campos overload or this
    // call does not compile.
    template <class R, class F>
    void operator()(R& r, F&& f) const {
        campos(r, f);
    }
    // Files written before the numeric coordinates existed hold them in the
    // free text only; when a file gives either number, the file's win.
    static void concluir(Furo& f) {
        // One number is enough to stop here: a file with only coord_e keeps coord_n empty, rather
        // than pairing its easting with a northing read from the text.
        if (f.coord_e || f.coord_n) return;
        if (const auto c = numeros::ler_coordenadas(f.coordenadas)) {
            f.coord_e = c->e;
            f.coord_n = c->n;
        }
    }
};

template <class R>
json dict(const R& r) {
    return campos_json::para_json<Lista>(r);
}

json to_dict(const Empresa& r) {
    return dict(r);
}
json to_dict(const ResponsavelTecnico& r) {
    return dict(r);
}
json to_dict(const Contrato& r) {
    return dict(r);
}
json to_dict(const Furo& r) {
    return dict(r);
}
json to_dict(const Medicao& r) {
    return dict(r);
}
json to_dict(const ConfigEstacas& r) {
    return dict(r);
}

// Projeto has no campos overload, so its members are listed here and again in projeto_from_dict; a
// new member has to be added to both or it is lost on a save and reload.
json projeto_to_dict(const Projeto& p) {
    json j = json::object();
    j.emplace("empresa", dict(p.empresa));
    j.emplace("responsavel", dict(p.responsavel));
    j.emplace("contrato", dict(p.contrato));
    // The writer appends to j itself. As ordered_json keeps insertion order, the calls to e and to
    // j.emplace are interleaved to put furos between contrato and medicao; moving a line moves its
    // key in the file.
    campos_json::Escritor<Lista> e{j};
    e("furos", p.furos);
    j.emplace("medicao", dict(p.medicao));
    e("croquis", p.croquis);
    e("expressoes_rapidas", p.expressoes_rapidas);
    j.emplace("estacas", dict(p.estacas));
    e("secoes", p.secoes);
    return j;
}

// --- reading -------------------------------------------------------------

namespace {

// Hands back the same reference it was given, so the check can be wrapped around an argument.
// Null, arrays and plain values all throw, with onde naming the place in the message.
const json& objeto(const json& v, const char* onde) {
    if (!v.is_object()) throw FormatoInvalido(std::string("'") + onde + "' não é um objeto");
    return v;
}

// Does not check that d is an object; the callers pass it through objeto first.
template <class R>
R carregar(const json& d) {
    return campos_json::de_json<Lista, R>(d, campos_json::Regras{});
}

}  // namespace

template <class R>
R _safe_load(const json& d) {
    return carregar<R>(objeto(d, "registro"));
}

// The template's body is in this source file, so other sources can link only against the types
// instantiated here. A record type newly loaded from elsewhere needs its own line; Furo goes
// through _furo_from_dict instead.
template Empresa _safe_load<Empresa>(const json&);
template ResponsavelTecnico _safe_load<ResponsavelTecnico>(const json&);
template Contrato _safe_load<Contrato>(const json&);
template AmostraCampo _safe_load<AmostraCampo>(const json&);
template Camada _safe_load<Camada>(const json&);
template FotoFuro _safe_load<FotoFuro>(const json&);
template CriterioParada _safe_load<CriterioParada>(const json&);
template EnsaioPermeabilidade _safe_load<EnsaioPermeabilidade>(const json&);
template CroquiProjeto _safe_load<CroquiProjeto>(const json&);
template ExpressaoRapida _safe_load<ExpressaoRapida>(const json&);
template ItemMedicao _safe_load<ItemMedicao>(const json&);
template DetalheMedicao _safe_load<DetalheMedicao>(const json&);
template Medicao _safe_load<Medicao>(const json&);
template ConfigEstacas _safe_load<ConfigEstacas>(const json&);
template Secao _safe_load<Secao>(const json&);

Furo _furo_from_dict(const json& d) {
    return carregar<Furo>(objeto(d, "furos"));
}

Projeto projeto_from_dict(const json& d) {
    // Called only for its exception, before any member is looked up.
    objeto(d, "projeto");
    Projeto p;
    // Tells an absent member from a null one. For {} it returns nullptr and the record keeps its
    // defaults; for {"medicao": null} it returns a pointer to the null, which objeto then rejects.
    auto membro = [&](const char* k) -> const json* {
        auto it = d.find(k);
        return it == d.end() ? nullptr : &*it;
    };
    if (auto m = membro("medicao")) p.medicao = carregar<Medicao>(objeto(*m, "medicao"));
    if (auto m = membro("empresa")) p.empresa = carregar<Empresa>(objeto(*m, "empresa"));
    if (auto m = membro("responsavel"))
        p.responsavel = carregar<ResponsavelTecnico>(objeto(*m, "responsavel"));
    if (auto m = membro("contrato")) p.contrato = carregar<Contrato>(objeto(*m, "contrato"));
    if (auto m = membro("estacas")) p.estacas = carregar<ConfigEstacas>(objeto(*m, "estacas"));
    const campos_json::Regras regras;
    campos_json::Leitor<Lista, campos_json::Regras> l{d, regras};
    l("furos", p.furos);
    l("croquis", p.croquis);
    l("expressoes_rapidas", p.expressoes_rapidas);
    l("secoes", p.secoes);
    return p;
}

// --- the file ------------------------------------------------------------

namespace {

// Joins two failures, text that is not JSON and JSON of the wrong shape, into one empty result.
// Only FormatoInvalido is caught; other exceptions pass through. It serves both as the loader and
// as the test that saving and loading hand to io.
std::optional<Projeto> projeto_de_texto(const std::string& texto) {
    auto j = io::parse_json(texto);
    if (!j) return std::nullopt;
    try {
        return projeto_from_dict(*j);
    } catch (const FormatoInvalido&) {
        return std::nullopt;
    }
}

}  // namespace

std::filesystem::path salvar_projeto(const Projeto& p, const std::optional<std::filesystem::path>& path) {
    config::ensure_dirs();
    const auto destino = path.value_or(config::PROJECT_FILE());
    // relativo_a yields the project to be written while p, being const, keeps its own paths. The
    // base is the destination's folder, so saving elsewhere stores different relative paths. The
    // predicate accepts a text only if it reads back as a whole project.
    io::gravar_json(destino, projeto_to_dict(caminhos::relativo_a(p, destino.parent_path())),
                    [](const std::string& t) { return projeto_de_texto(t).has_value(); });
    return destino;
}

std::optional<Projeto> carregar_projeto_ou_falhar(const std::optional<std::filesystem::path>& path) {
    const auto texto = io::ler_guardado(path.value_or(config::PROJECT_FILE()), QStringLiteral("de projeto"),
                                        [](const std::string& t) { return projeto_de_texto(t).has_value(); });
    if (!texto) return std::nullopt;
    const auto origem = path.value_or(config::PROJECT_FILE());
    io::marcar_legivel(origem);
    // The predicate above reports only yes or no and drops the project it parsed, so the text is
    // parsed again here.
    auto p = projeto_de_texto(*texto);
    // Uses the folder of the file just read, the same base that salvar_projeto made the paths
    // relative to.
    if (p) caminhos::resolver_em(*p, origem.parent_path());
    return p;
}

// The quiet counterpart of carregar_projeto_ou_falhar: a missing file and a malformed one look the
// same to the caller.
std::optional<Projeto> carregar_projeto(const std::optional<std::filesystem::path>& path) {
    const auto origem = path.value_or(config::PROJECT_FILE());
    auto texto = io::ler_arquivo(origem);
    if (!texto) return std::nullopt;
    auto p = projeto_de_texto(*texto);
    if (p) {
        // Marked only once the text has parsed as a project, so a file that failed is not recorded
        // as readable.
        io::marcar_legivel(origem);
        caminhos::resolver_em(*p, origem.parent_path());
    }
    return p;
}

QString texto_sistema(const Furo& f) {
    // Blanks around the word and its case are ignored, so " Mecanizado " counts as a rig. Anything
    // else, an empty field included, reads as manual, and a stored energy ratio is then left out.
    if (f.sistema_cravacao.trimmed().toLower() != QLatin1String("mecanizado"))
        return QStringLiteral("manual");
    // An absent, infinite or NaN ratio leaves the bare word, so no meaningless figure is printed.
    if (!f.eficiencia_energia || !std::isfinite(*f.eficiencia_energia)) return QStringLiteral("mecanizado");
    const double er = *f.eficiencia_energia;
    // Drops the decimal when it would print as zero: 82.04 is 0.04 from 82 and shows as 82, 82.96
    // shows as 83, while 82.5 keeps one decimal place.
    const int casas = std::abs(er - std::round(er)) < 0.05 ? 0 : 1;
    return QStringLiteral("mecanizado (ER ") + config::num_br(er, casas) + QStringLiteral(" %)");
}

}  // namespace taludex::models
