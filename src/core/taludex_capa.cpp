/*
 * Converts the cover settings to JSON and back and moves them between memory and disk. One field
 * list drives both directions through campos_json. Reading parses the text, fills the record with
 * from_dict and then resolves picture paths against the file's folder; salvar makes them relative
 * again before writing. The test in de_texto serves both strict loading and saving.
 */
#include "taludex_capa.h"

#include "taludex_arquivo.h"
#include "taludex_caminhos.h"
#include "taludex_campos.h"
#include "taludex_config.h"

namespace taludex::capa {

namespace {

// One list of the fields, in file order, serves writing and reading.
template <class R, class F>
void campos(R& r, F&& f) {
    // The strings are the keys stored on disk: after renaming one, existing files no longer fill
    // that field and it keeps its default. A CapaConfig member without a line here is neither
    // saved nor loaded.
    f("logo_path", r.logo_path);
    f("empresa", r.empresa);
    f("subtitulo", r.subtitulo);
    f("cnpj", r.cnpj);
    f("endereco", r.endereco);
    f("cidade_uf", r.cidade_uf);
    f("telefone", r.telefone);
    f("email", r.email);
    f("site", r.site);
    f("titulo_rel", r.titulo_rel);
    f("subtitulo_rel", r.subtitulo_rel);
    f("observacoes", r.observacoes);
    f("cor_primaria", r.cor_primaria);
    f("cor_secundaria", r.cor_secundaria);
    f("cabecalho_linha1", r.cabecalho_linha1);
    f("cabecalho_linha2", r.cabecalho_linha2);
    f("cabecalho_linha3", r.cabecalho_linha3);
    f("imagens_extra", r.imagens_extra);
    f("usar_cores_proprias", r.usar_cores_proprias);
}

// Wraps campos in a type, because a function template cannot be passed as a type argument.
struct Lista {
    template <class R, class F>
    void operator()(R& r, F&& f) const {
        campos(r, f);
    }
};

// Refuses a non-object before from_dict can turn it into defaults: "[]" gives nothing, while "{}"
// gives a full set of defaults.
std::optional<CapaConfig> de_texto(const std::string& t) {
    auto j = io::parse_json(t);
    if (!j || !j->is_object()) return std::nullopt;
    return from_dict(*j);
}

}  // namespace

std::filesystem::path CAPA_FILE() {
    return config::DATA_DIR() / "capa_config.json";
}

std::filesystem::path CAPA_DIR() {
    return config::DATA_DIR() / "capa";
}

copias::Copia copiar_imagem(const QString& caminho, const std::filesystem::path& pasta) {
    return copias::copiar(caminho, {pasta, QStringLiteral("imagens da capa"), QString(),
                                    copias::Destino::Numeracao::Parenteses});
}

json to_dict(const CapaConfig& c) {
    return campos_json::para_json<Lista>(c);
}

CapaConfig from_dict(const json& d) {
    if (!d.is_object()) return {};
    return campos_json::de_json<Lista, CapaConfig>(d, campos_json::Regras{});
}

namespace {

// The pictures the file names relative to itself are beside it, not in the
// folder the program was started from.
CapaConfig com_imagens_de(CapaConfig c, const std::filesystem::path& arquivo) {
    caminhos::resolver_em(c, arquivo.parent_path());
    return c;
}

}  // namespace

std::optional<CapaConfig> ler(const std::filesystem::path& arquivo) {
    auto t = io::ler_arquivo(arquivo);
    if (!t) return std::nullopt;
    auto c = de_texto(*t);
    if (!c) return std::nullopt;
    io::marcar_legivel(arquivo);
    return com_imagens_de(std::move(*c), arquivo);
}

CapaConfig carregar(const std::optional<std::filesystem::path>& arquivo) {
    return ler(arquivo.value_or(CAPA_FILE())).value_or(CapaConfig{});
}

CapaConfig carregar_ou_falhar(const std::optional<std::filesystem::path>& arquivo) {
    const auto texto =
        io::ler_guardado(arquivo.value_or(CAPA_FILE()), QStringLiteral("de configuração da capa"),
                         [](const std::string& t) { return de_texto(t).has_value(); });
    if (!texto) return {};
    io::marcar_legivel(arquivo.value_or(CAPA_FILE()));
    // This unchecked dereference relies on ler_guardado having applied the same de_texto test to
    // the text.
    return com_imagens_de(*de_texto(*texto), arquivo.value_or(CAPA_FILE()));
}

std::filesystem::path salvar(const CapaConfig& conf, const std::optional<std::filesystem::path>& arquivo) {
    config::ensure_dirs();
    const auto destino = arquivo.value_or(CAPA_FILE());
    // The base is the folder being written to, the same one com_imagens_de resolves from when
    // loading; the caller's conf keeps its own paths.
    io::gravar_json(destino, to_dict(caminhos::relativo_a(conf, destino.parent_path())),
                    [](const std::string& t) { return de_texto(t).has_value(); });
    return destino;
}

}  // namespace taludex::capa
