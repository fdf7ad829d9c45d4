#pragma once
// One identity for every document a firm sends: the company record of the
// project is its source; the cover settings keep what belongs to the cover
// alone and borrow the rest from the company.
#include <QString>

#include <filesystem>

#include "core/taludex_capa.h"
#include "core/taludex_copias.h"
#include "core/taludex_models.h"

namespace taludex::identidade {

// DATA_DIR / "empresa": the copies of the company's logo and of the
// responsible's signature.
std::filesystem::path EMPRESA_DIR();

// The path to store for a logo or signature the user chose, copied into
// `pasta` by copias::copiar under its own name.
copias::Copia copiar_imagem(const QString& caminho, const std::filesystem::path& pasta = EMPRESA_DIR());

// The company's colours, each a valid hex colour (the cover's defaults when
// the record's text is empty or not a colour).
QString cor_primaria(const models::Empresa& e);
QString cor_secundaria(const models::Empresa& e);

// Fills every empty field of the company that the cover settings know (name,
// subtitle, CNPJ, address, city and state, phone, e-mail, site, logo and the
// two colours) from them, so that settings written before the company page
// held these fields are taken over once. "Cidade/UF" and "Cidade - UF" split
// into city and state. Returns whether anything changed.
bool herdar_da_capa(models::Empresa& e, const capa::CapaConfig& conf);

// "Cidade/UF" of the company, or the one that is given, or empty.
QString cidade_uf(const models::Empresa& e);

// The settings the cover is drawn from: every company field left empty on
// the cover takes the company's value, and unless usar_cores_proprias the
// colours are the company's.
capa::CapaConfig capa_efetiva(const capa::CapaConfig& conf, const models::Empresa& e);

}  // namespace taludex::identidade
