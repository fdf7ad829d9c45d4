/*
 * Moves company data between the project's company record and the cover settings, in both
 * directions, touching only fields that are blank. herdar_da_capa fills the record from the cover
 * and reports a change; capa_efetiva builds a separate copy of the cover settings filled from the
 * record and leaves both inputs alone. Text that trims to nothing counts as blank throughout, and
 * what is copied is trimmed.
 */
#include "core/taludex_identidade.h"

#include <QRegularExpression>

#include "core/taludex_config.h"

namespace taludex::identidade {

std::filesystem::path EMPRESA_DIR() {
    return config::DATA_DIR() / "empresa";
}

copias::Copia copiar_imagem(const QString& caminho, const std::filesystem::path& pasta) {
    return copias::copiar(caminho, {pasta, QStringLiteral("imagens da empresa"), QString(),
                                    copias::Destino::Numeracao::Parenteses});
}

namespace {

bool vazio(const QString& s) {
    return s.trimmed().isEmpty();
}

// Returns true only when something was written: a filled target or a blank source leaves `destino`
// untouched, so a second call with the same arguments returns false.
bool herdar(QString& destino, const QString& origem) {
    if (!vazio(destino) || vazio(origem)) return false;
    destino = origem.trimmed();
    return true;
}

void se_vazio(QString& destino, const QString& origem) {
    if (vazio(destino)) destino = origem.trimmed();
}

bool cor_hex(const QString& s) {
    static const QRegularExpression hex(QStringLiteral("^#([0-9A-Fa-f]{3}|[0-9A-Fa-f]{6})$"));
    return hex.match(s.trimmed()).hasMatch();
}

QString cor_ou(const QString& s, const QString& padrao) {
    return cor_hex(s) ? s.trimmed() : padrao;
}

}  // namespace

QString cor_primaria(const models::Empresa& e) {
    return cor_ou(e.cor_primaria, capa::COR_PRIMARIA_PADRAO);
}

QString cor_secundaria(const models::Empresa& e) {
    return cor_ou(e.cor_secundaria, capa::COR_SECUNDARIA_PADRAO);
}

bool herdar_da_capa(models::Empresa& e, const capa::CapaConfig& conf) {
    bool mudou = false;
    // `|=` does not short-circuit as `||` would, so every field gets its turn even after one has
    // changed.
    mudou |= herdar(e.nome, conf.empresa);
    mudou |= herdar(e.subtitulo, conf.subtitulo);
    mudou |= herdar(e.cnpj, conf.cnpj);
    mudou |= herdar(e.endereco, conf.endereco);
    mudou |= herdar(e.telefone, conf.telefone);
    mudou |= herdar(e.email, conf.email);
    mudou |= herdar(e.site, conf.site);
    mudou |= herdar(e.logo_path, conf.logo_path);
    // Colours only when they are colours: a default cover file (whose colours
    // are the program's own) is as good as none.
    if (cor_hex(conf.cor_primaria) && conf.cor_primaria.trimmed() != capa::COR_PRIMARIA_PADRAO)
        mudou |= herdar(e.cor_primaria, conf.cor_primaria);
    if (cor_hex(conf.cor_secundaria) && conf.cor_secundaria.trimmed() != capa::COR_SECUNDARIA_PADRAO)
        mudou |= herdar(e.cor_secundaria, conf.cor_secundaria);
    // City and state are taken together or not at all: a record holding either keeps what it has,
    // so a city never gets paired with the state of another place.
    if (!vazio(conf.cidade_uf) && vazio(e.cidade) && vazio(e.uf)) {
        // The separator counts only before two final letters: "Campinas - sp" gives "Campinas" and
        // "SP", while "Ji-Paraná" does not match and goes whole into the city, leaving the state
        // blank.
        static const QRegularExpression separador(QStringLiteral("\\s*[/–-]\\s*([A-Za-z]{2})\\s*$"));
        const QString t = conf.cidade_uf.trimmed();
        const auto m = separador.match(t);
        if (m.hasMatch()) {
            e.cidade = t.left(m.capturedStart()).trimmed();
            e.uf = m.captured(1).toUpper();
        } else {
            e.cidade = t;
        }
        mudou = true;
    }
    return mudou;
}

QString cidade_uf(const models::Empresa& e) {
    const QString c = e.cidade.trimmed(), u = e.uf.trimmed();
    if (c.isEmpty() || u.isEmpty()) return c.isEmpty() ? u : c;
    return c + QLatin1Char('/') + u;
}

capa::CapaConfig capa_efetiva(const capa::CapaConfig& conf, const models::Empresa& e) {
    capa::CapaConfig c = conf;
    se_vazio(c.empresa, e.nome);
    se_vazio(c.subtitulo, e.subtitulo);
    se_vazio(c.cnpj, e.cnpj);
    se_vazio(c.endereco, e.endereco);
    se_vazio(c.cidade_uf, cidade_uf(e));
    se_vazio(c.telefone, e.telefone);
    se_vazio(c.email, e.email);
    se_vazio(c.site, e.site);
    se_vazio(c.logo_path, e.logo_path);
    // Colours are the exception to filling blanks: without the flag, even a colour set on the
    // cover is replaced by the company's or its default.
    if (!conf.usar_cores_proprias) {
        c.cor_primaria = cor_primaria(e);
        c.cor_secundaria = cor_secundaria(e);
    }
    return c;
}

}  // namespace taludex::identidade
