/*
 * Puts notices, questions and the choice of files, colours and options to the user through Qt's
 * modal dialogs, and hands files and folders to the system's own programs. A call that shows a
 * dialog returns only once it is closed, so callers read the answer as a plain return value.
 * Backing out has its own result: nullopt, an empty list, false or the last option, depending on
 * the method.
 */
#include "taludex_interacao.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "core/taludex_config.h"

namespace taludex::ui {

// The folder that holds a written file.
static QString pasta_de(const QString& caminho) {
    // "/obras/furo/perfil.pdf" gives "/obras/furo".
    return config::path_text(config::text_path(caminho).parent_path());
}

void InteracaoQt::aviso(QWidget* pai, const QString& texto, bool erro) {
    QMessageBox box(erro ? QMessageBox::Warning : QMessageBox::Information, config::APP_NAME, texto,
                    QMessageBox::Ok, pai);
    box.exec();
}

void InteracaoQt::aviso_arquivo(QWidget* pai, const QString& texto, const QString& caminho) {
    QMessageBox box(QMessageBox::Information, config::APP_NAME, texto, QMessageBox::Ok, pai);
    // A notice that already names the file says it once.
    if (!texto.contains(caminho)) box.setInformativeText(QStringLiteral("Arquivo gravado em:\n") + caminho);
    // Lets the user copy the path out of the notice.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPushButton* pasta = box.addButton(QStringLiteral("Abrir pasta"), QMessageBox::ActionRole);
    // Enter just closes the notice; the folder opens only on a deliberate click.
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    // exec's return value does not identify a button added by hand, so the clicked button is
    // compared instead.
    if (box.clickedButton() != pasta) return;
    const QString dir = pasta_de(caminho);
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(dir)))
        aviso(pai, QStringLiteral("Não foi possível abrir a pasta:\n") + dir, true);
}

bool InteracaoQt::pergunta(QWidget* pai, const QString& titulo, const QString& texto) {
    QMessageBox box(QMessageBox::Question, titulo, texto, QMessageBox::Yes | QMessageBox::No, pai);
    // Only the captions change; the buttons stay Yes and No to Qt, so the comparison with exec's
    // result below still works.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Sim"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Não"));
    // Every question removes or replaces something: Enter keeps it.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> InteracaoQt::entrada(QWidget* pai, const QString& titulo, const QString& rotulo,
                                            const QString& inicial) {
    QInputDialog d(pai);
    d.setWindowTitle(titulo);
    d.setLabelText(rotulo);
    d.setTextValue(inicial);
    d.setOkButtonText(QStringLiteral("OK"));
    d.setCancelButtonText(QStringLiteral("Cancelar"));
    // Cancelling gives nullopt, while OK on an emptied field gives an empty string: callers can
    // tell the two apart. The text is returned untrimmed.
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return d.textValue();
}

std::optional<QString> InteracaoQt::abrir_arquivo(QWidget* pai, const QString& titulo, const QString& pasta,
                                                  const QString& filtro) {
    QString f = QFileDialog::getOpenFileName(pai, titulo, pasta, filtro);
    // Qt reports a cancelled dialog as an empty name.
    if (f.isEmpty()) return std::nullopt;
    return f;
}

QStringList InteracaoQt::abrir_arquivos(QWidget* pai, const QString& titulo, const QString& pasta,
                                        const QString& filtro) {
    // Cancelling gives an empty list, so no optional is needed here.
    return QFileDialog::getOpenFileNames(pai, titulo, pasta, filtro);
}

std::optional<QString> InteracaoQt::salvar_arquivo(QWidget* pai, const QString& titulo,
                                                   const QString& caminho, const QString& filtro) {
    // Qt's dialog itself asks before an existing file is chosen, so a returned name may be one the
    // user agreed to replace.
    QString f = QFileDialog::getSaveFileName(pai, titulo, caminho, filtro);
    if (f.isEmpty()) return std::nullopt;
    return f;
}

std::optional<QColor> InteracaoQt::cor(QWidget* pai, const QColor& inicial, const QString& titulo) {
    QColor c = QColorDialog::getColor(inicial, pai, titulo);
    // A cancelled colour dialog returns an invalid colour, not `inicial`.
    if (!c.isValid()) return std::nullopt;
    return c;
}

bool InteracaoQt::executar(QDialog& dialogo) {
    return dialogo.exec() == QDialog::Accepted;
}

void InteracaoQt::abrir_externo(const QString& caminho) {
    // fromLocalFile escapes the path: a "#" in a file name would otherwise start a URL fragment.
    // The result is dropped; tentar_abrir is the variant that reports it.
    QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
}

void InteracaoQt::aviso_titulado(QWidget* pai, const QString& titulo, const QString& texto, bool erro) {
    QMessageBox box(erro ? QMessageBox::Warning : QMessageBox::Information, titulo, texto, QMessageBox::Ok,
                    pai);
    box.exec();
}

bool InteracaoQt::tentar_abrir(const QString& caminho) {
    // True means the system took the request, not that the file was shown.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
}

// Returns an index into `botoes`, whatever order the platform gives the buttons on screen. The
// caller lists the main option first, as Enter takes it, and the harmless one last, as Escape or
// closing the box takes it.
int InteracaoQt::escolha(QWidget* pai, const QString& titulo, const QString& texto,
                         const QStringList& botoes) {
    QMessageBox box(QMessageBox::Question, titulo, texto, QMessageBox::NoButton, pai);
    std::vector<QAbstractButton*> criados;
    for (int i = 0; i < botoes.size(); ++i) {
        // The last button is tested first: of three, the roles are accept, destructive, reject; a
        // single button gets reject and serves both Enter and Escape.
        const bool ultimo = i == botoes.size() - 1;
        criados.push_back(box.addButton(
            botoes[i], ultimo ? QMessageBox::RejectRole
                              : (i == 0 ? QMessageBox::AcceptRole : QMessageBox::DestructiveRole)));
    }
    if (!criados.empty()) {
        box.setDefaultButton(qobject_cast<QPushButton*>(criados.front()));
        box.setEscapeButton(criados.back());
    }
    box.exec();
    for (size_t i = 0; i < criados.size(); ++i)
        if (box.clickedButton() == criados[i]) return int(i);
    // Reached when no listed button was clicked; an empty `botoes` gives -1.
    return int(botoes.size()) - 1;
}

}  // namespace taludex::ui
