/*
 * Edits one photo record in a form. The constructor fills the fields from the record, the browse
 * button passes a chosen image to the file field, and OK closes the dialog only if the image check
 * agrees. The caller's record is never written to: the result is read with para_foto().
 */
#include "ui/taludex_foto_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "ui/taludex_estilo.h"
#include "ui/taludex_interacao.h"
#include "ui/taludex_expressoes_campo.h"
#include "ui/taludex_imagens.h"

namespace taludex::ui {

const QStringList TIPOS_FOTO = {
    QStringLiteral("Campo"),       QStringLiteral("Amostra"),     QStringLiteral("Caixa de amostras"),
    QStringLiteral("Localização"), QStringLiteral("Equipamento"), QStringLiteral("Outro")};

FotoDialog::FotoDialog(Interacao& interacao, const models::FotoFuro* foto, QWidget* pai)
    : FormularioDialog(QStringLiteral("Foto do furo"), 560, pai), interacao_(interacao) {
    // A null record opens the form with a default one.
    const models::FotoFuro f = foto ? *foto : models::FotoFuro{};
    // Trimmed like the path in para_foto(), and kept for the check made on OK.
    arquivo_inicial_ = f.arquivo.trimmed();
    ed_arquivo = campo_texto(f.arquivo);
    btn_procurar = _sbtn(QStringLiteral("Procurar imagem..."));
    // Push buttons in a dialog are auto-default, so Enter could otherwise open the file chooser.
    btn_procurar->setAutoDefault(false);
    auto* arquivo = new QHBoxLayout;
    arquivo->addWidget(ed_arquivo, 1);
    arquivo->addWidget(btn_procurar);
    ed_titulo = campo_texto(f.titulo);
    // A type the list does not offer (typed in an older file) is shown and kept.
    cb_tipo = lista_fixa(TIPOS_FOTO, f.tipo, TIPOS_FOTO.front());
    // A stored depth of 12000 raises the maximum to 12000 instead of being cut to 9999.
    sp_profundidade = new CampoNumero(0, 9999, 2, f.profundidade_m);
    ed_data = campo_texto(f.data);
    ed_observacao = campo_texto(f.observacao);
    oferecer_expressoes(ed_observacao);

    linha(QStringLiteral("Arquivo"), arquivo);
    linha(QStringLiteral("Título"), ed_titulo);
    linha(QStringLiteral("Tipo"), cb_tipo);
    linha(QStringLiteral("Profundidade (m)"), sp_profundidade);
    linha(QStringLiteral("Data"), ed_data);
    linha(QStringLiteral("Observação"), ed_observacao);

    connect(btn_procurar, &QPushButton::clicked, this, [this] { _pick(); });
}

void FotoDialog::_pick() {
    const auto escolhido =
        interacao_.abrir_arquivo(this, QStringLiteral("Selecionar foto"), QString(),
                                 QStringLiteral("Imagens (*.png *.jpg *.jpeg *.bmp *.webp)"));
    // Cancelling the chooser leaves the current path as it was.
    if (!escolhido || escolhido->isEmpty()) return;
    imagens::usar(this, interacao_, ed_arquivo, *escolhido);
}

void FotoDialog::accept() {
    if (imagens::aceito(this, interacao_, ed_arquivo, arquivo_inicial_)) FormularioDialog::accept();
}

// Starts from a default record, so a member added to the model must be copied here too or its
// stored value is lost.
models::FotoFuro FotoDialog::para_foto() const {
    models::FotoFuro f;
    f.arquivo = ed_arquivo->text().trimmed();
    f.titulo = ed_titulo->text().trimmed();
    f.tipo = cb_tipo->currentText();
    f.profundidade_m = sp_profundidade->value();
    f.data = ed_data->text().trimmed();
    f.observacao = ed_observacao->text().trimmed();
    return f;
}

}  // namespace taludex::ui
