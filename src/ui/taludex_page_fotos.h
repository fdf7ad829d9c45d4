#pragma once
// The photo record page: the pictures of the current borehole with
// their title, type, depth, date and remark, copied into the photo folder, a
// preview, the core-box annotator and the photo report.
#include <QHash>
#include <QPixmap>
#include <QString>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "core/taludex_models.h"
#include "ui/taludex_anotada.h"
#include "ui/taludex_pagina.h"
#include "ui/taludex_tabela.h"

class QComboBox;
class QLabel;
class QTableWidget;
class QUndoStack;

namespace taludex::ui {

class AreaPreview;

// Copies a picture chosen by the user into `pasta` as "<borehole>_<file name>"
// by copias::copiar, a name taken by another picture numbered "_2", "_3"...
// before the extension; gives the path to store, or nothing with the reason
// in `erro` when it fails.
std::optional<QString> copiar_foto(const QString& caminho, const QString& nome_furo,
                                   const std::filesystem::path& pasta, QString& erro);

class PaginaFotos : public Pagina {
    Q_OBJECT

public:
    explicit PaginaFotos(Janela& j);
    ~PaginaFotos() override;

    void refresh() override;
    void refresh_geral() override { refresh(); }

    void adicionar();
    void editar();
    void anotar();
    void remover();

    void _refresh_combo();
    void _trocar_furo(int idx);
    // The current borehole's photos; nothing without a current borehole.
    std::vector<models::FotoFuro>* _fotos();
    void _refresh_table();
    void _preview();
    // copiar_foto into the photo folder; a failure is shown and gives nothing.
    std::optional<QString> _copy_to_project(const QString& caminho, const QString& nome_furo);

    QComboBox* fotos_cb_furo = nullptr;
    QTableWidget* fotos_table = nullptr;
    QLabel* fotos_preview = nullptr;
    QLabel* fotos_obs = nullptr;

    // Pictures decoded for the preview, so that going through the table does
    // not decode a photo again; a file changed on disk is read anew.
    int leituras_preview = 0;
    // The removals made while the page is shown, undone with Ctrl+Z.
    QUndoStack* historico = nullptr;

private:
    QPixmap _miniatura(const QString& caminho);
    void _gravar_anotada(const anotada::Pedido& pedido, const QString& id);

    AreaPreview* area_preview_ = nullptr;

    std::unique_ptr<EditorLista<models::FotoFuro>> editor_;
};

}  // namespace taludex::ui
