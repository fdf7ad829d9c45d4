#pragma once
// Blocks of field-sheet cells to and from a spreadsheet's clipboard text:
// pasting a block into the samples, cell by cell as if typed, and the text
// of copied cells.
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

#include "core/taludex_models.h"

namespace taludex::planilha {

// Rows at line breaks, cells at tabs (or at ';' when the text has no tab), as
// spreadsheets and text files put them on the clipboard. The line break that
// ends the last row adds no empty row.
QList<QStringList> ler_bloco(const QString& texto);

// Rows of cell texts as a spreadsheet takes them from the clipboard: cells
// separated by tabs, each row ended by a line break.
QString texto_bloco(const QList<QStringList>& linhas);

// The sample the sheet adds after the last one: next number, one metre
// deeper, drilled by "CL".
models::AmostraCampo nova_amostra(const std::vector<models::AmostraCampo>& amostras);

// More samples than any borehole has (one every metre down to the deepest log
// the program writes, and then some): a block that would go past it is taken
// for a wrong clipboard and its extra rows are left out.
inline constexpr int MAX_AMOSTRAS_COLAGEM = 2000;

struct Colagem {
    std::vector<std::pair<int, int>> invalidas;  // (row, column) of texts not understood
    int celulas_cortadas = 0;                    // cells beyond the sheet's last column, left out
    int linhas_cortadas = 0;                     // rows beyond MAX_AMOSTRAS_COLAGEM, left out
    int linhas_novas = 0;                        // samples appended for the block's lower rows
};

// Pastes the block with its first cell at (linha, coluna): each text is
// stored as a typed cell is (an unreadable one keeps the stored value and is
// listed); rows past the last sample are appended as the sheet adds them;
// the computed N column is skipped and the PH / PM column takes "PH", "PM"
// or nothing.
Colagem colar_bloco(std::vector<models::AmostraCampo>& amostras, int linha, int coluna,
                    const QList<QStringList>& bloco);

}  // namespace taludex::planilha
