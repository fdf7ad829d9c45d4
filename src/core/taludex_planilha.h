#pragma once
// The cells of the field sheet: what each column shows for a sample and how
// a typed (or pasted) text is stored into it, as a driller's paper sheet is
// read. No widgets: the sheet page, the clipboard blocks and any importer of
// typed sheets use the same rules.
#include <QString>

#include <optional>

#include "core/taludex_models.h"

namespace taludex::planilha {

// Columns of the sheet.
enum ColunaPlanilha {
    COL_N_AMOSTRA = 0,
    COL_PROF = 1,
    COL_PERF = 2,
    COL_G1 = 3,
    COL_P1 = 4,
    COL_G2 = 5,
    COL_P2 = 6,
    COL_G3 = 7,
    COL_P3 = 8,
    COL_NSPT = 9,
    COL_FRAC = 10,
    COL_PHPM = 11,
    N_COLUNAS_PLANILHA = 12,
};
inline constexpr int _COLS_GOLPES[3] = {COL_G1, COL_G2, COL_G3};

// What a cell shows for a sample. The computed N column shows `n_spt` (the
// SPT arithmetic's, given by the caller), or "—" without one.
QString texto_celula(const models::AmostraCampo& a, int coluna, std::optional<int> n_spt);
// Stores a typed cell text into the sample. A text that cannot be read leaves
// the field as it was; returns false then (for a partial drive, the blows may
// already have been stored when only the penetration is unreadable). The
// computed N column and the PH / PM marks take nothing from here.
bool aplicar_celula(models::AmostraCampo& a, int coluna, const QString& texto);
// What a column takes, in the user's words, to tell why a text was not
// understood there; empty for a column that takes any text.
QString regra_coluna(int coluna);

}  // namespace taludex::planilha
