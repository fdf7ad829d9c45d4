#pragma once
// The documents of the registry in the window: the buttons the registry puts
// on a page, and each document written through the window's one publishing
// operation: write, open, say so.
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "reports/taludex_registro.h"
#include "ui/taludex_janela.h"

class QPushButton;

namespace taludex::ui {

// Writes `doc` from the open project and what `d` holds (the borehole, the
// mixed borehole, the values of its options); the mixed boreholes and the
// cover settings it reads come from the data folder. A document that refuses
// what it was given says why and nothing is written.
void publicar(Janela& janela, const registro::Registro& doc, registro::Dados d = {});

// What a place of the window hands a document: the record selected there, or
// nothing once it has told the user that none is.
using Selecao = std::function<std::optional<registro::Dados>(const registro::Registro& doc)>;

// The window's current borehole for the documents of one borehole; without
// one, `sem_furo` as a warning.
Selecao selecao_furo_atual(Janela& janela, const QString& sem_furo);

// The document of the command `comando` for the current borehole, as the top
// bar writes it.
void publicar(Janela& janela, const QString& comando);

// The buttons the registry puts at `lugar`, in its order, parented to `pai`;
// each publishes its document for what `selecao` gives.
std::vector<QPushButton*> botoes_documentos(Janela& janela, registro::Lugar lugar, const Selecao& selecao,
                                            QWidget* pai = nullptr);

}  // namespace taludex::ui
