/*
 * Carries out the program's questions, notices and file requests in two interchangeable ways.
 * InteracaoQt shows modal Qt dialogs and turns a cancelled one into an empty result, false or the
 * last choice. InteracaoRoteirizada shows nothing: it takes answers from queues filled beforehand
 * and logs most requests in lists that can be inspected afterwards. Its answers are consumed in
 * call order, so each queue must be filled in the order the calls will come.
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

// The by-value fallback doubles as the holder of the result: the front answer is swapped into it
// before the pop destroys the slot. With {true, false} queued the call returns true and leaves
// {false}; an empty queue returns the fallback.
template <class T>
static T proxima(std::deque<T>& fila, T vazio) {
    if (fila.empty()) return vazio;
    using std::swap;
    swap(vazio, fila.front());
    fila.pop_front();
    return vazio;
}

// The next scripted answer to a question that must have one.
template <class T>
static T roteirizada(std::deque<T>& fila, T vazio, const QString& pedido) {
    // The hook runs only when the queue is empty, and it may be unset. If it returns, the fallback
    // is still the answer.
    if (fila.empty() && InteracaoRoteirizada::sem_roteiro) InteracaoRoteirizada::sem_roteiro(pedido);
    return proxima(fila, std::move(vazio));
}

// The folder that holds a written file.
static QString pasta_de(const QString& caminho) {
    return config::path_text(config::text_path(caminho).parent_path());
}

// --- Qt ----------------------------------------------------------------

void InteracaoQt::aviso(QWidget* pai, const QString& texto, bool erro) {
    QMessageBox box(erro ? QMessageBox::Warning : QMessageBox::Information, config::APP_NAME, texto,
                    QMessageBox::Ok, pai);
    box.exec();
}

void InteracaoQt::aviso_arquivo(QWidget* pai, const QString& texto, const QString& caminho) {
    QMessageBox box(QMessageBox::Information, config::APP_NAME, texto, QMessageBox::Ok, pai);
    // A notice that already names the file says it once.
    if (!texto.contains(caminho)) box.setInformativeText(QStringLiteral("Arquivo gravado em:\n") + caminho);
    // Lets the user select and copy the path with the mouse.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPushButton* pasta = box.addButton(QStringLiteral("Abrir pasta"), QMessageBox::ActionRole);
    // Keeps Enter on OK, so that opening the folder takes a deliberate choice.
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    // The added button has no standard code, so it is recognised by its pointer.
    if (box.clickedButton() != pasta) return;
    const QString dir = pasta_de(caminho);
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(dir)))
        aviso(pai, QStringLiteral("Não foi possível abrir a pasta:\n") + dir, true);
}

bool InteracaoQt::pergunta(QWidget* pai, const QString& titulo, const QString& texto) {
    QMessageBox box(QMessageBox::Question, titulo, texto, QMessageBox::Yes | QMessageBox::No, pai);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Sim"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Não"));
    // Esc counts as "Não", the only button with the No role, so true comes only from "Sim".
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
    // Cancelling gives no value, whereas OK on an empty field gives an empty string; callers can
    // tell the two apart.
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return d.textValue();
}

std::optional<QString> InteracaoQt::abrir_arquivo(QWidget* pai, const QString& titulo, const QString& pasta,
                                                  const QString& filtro) {
    QString f = QFileDialog::getOpenFileName(pai, titulo, pasta, filtro);
    if (f.isEmpty()) return std::nullopt;
    return f;
}

QStringList InteracaoQt::abrir_arquivos(QWidget* pai, const QString& titulo, const QString& pasta,
                                        const QString& filtro) {
    // Cancelling yields an empty list, so no optional is needed here.
    return QFileDialog::getOpenFileNames(pai, titulo, pasta, filtro);
}

std::optional<QString> InteracaoQt::salvar_arquivo(QWidget* pai, const QString& titulo,
                                                   const QString& caminho, const QString& filtro) {
    QString f = QFileDialog::getSaveFileName(pai, titulo, caminho, filtro);
    if (f.isEmpty()) return std::nullopt;
    return f;
}

std::optional<QColor> InteracaoQt::cor(QWidget* pai, const QColor& inicial, const QString& titulo) {
    QColor c = QColorDialog::getColor(inicial, pai, titulo);
    // Qt reports a cancelled colour dialog as an invalid colour.
    if (!c.isValid()) return std::nullopt;
    return c;
}

bool InteracaoQt::executar(QDialog& dialogo) {
    // The caller owns the dialog, so its fields can still be read after it closes.
    return dialogo.exec() == QDialog::Accepted;
}

void InteracaoQt::abrir_externo(const QString& caminho) {
    // The outcome is dropped here; tentar_abrir makes the same call and reports whether it
    // succeeded.
    QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
}

void InteracaoQt::aviso_titulado(QWidget* pai, const QString& titulo, const QString& texto, bool erro) {
    QMessageBox box(erro ? QMessageBox::Warning : QMessageBox::Information, titulo, texto, QMessageBox::Ok,
                    pai);
    box.exec();
}

bool InteracaoQt::tentar_abrir(const QString& caminho) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
}

// Returns the index of the chosen button in botoes. Callers must put the cancelling choice last,
// because Esc is bound to it: with three buttons, Esc returns 2.
int InteracaoQt::escolha(QWidget* pai, const QString& titulo, const QString& texto,
                         const QStringList& botoes) {
    QMessageBox box(QMessageBox::Question, titulo, texto, QMessageBox::NoButton, pai);
    std::vector<QAbstractButton*> criados;
    for (int i = 0; i < botoes.size(); ++i) {
        // Tested before the first position, so a single button gets the reject role.
        const bool ultimo = i == botoes.size() - 1;
        criados.push_back(box.addButton(
            botoes[i], ultimo ? QMessageBox::RejectRole
                              : (i == 0 ? QMessageBox::AcceptRole : QMessageBox::DestructiveRole)));
    }
    // front() and back() are undefined on an empty vector, so an empty list skips this and the
    // method ends up returning -1.
    if (!criados.empty()) {
        box.setDefaultButton(qobject_cast<QPushButton*>(criados.front()));
        box.setEscapeButton(criados.back());
    }
    box.exec();
    // Matching pointers gives the caller's index even where the platform lays the buttons out in
    // another order.
    for (size_t i = 0; i < criados.size(); ++i)
        if (box.clickedButton() == criados[i]) return int(i);
    return int(botoes.size()) - 1;
}

// --- scripted ----------------------------------------------------------

void InteracaoRoteirizada::aviso(QWidget*, const QString& texto, bool erro) {
    avisos.push_back({texto, erro});
}

bool InteracaoRoteirizada::pergunta(QWidget*, const QString& titulo, const QString& texto) {
    // Logged before the answer is fetched, so the question is on record even if the hook throws.
    // The fallback is false, the same as "Não".
    perguntas.push_back({titulo, texto});
    return roteirizada(respostas, false, QStringLiteral("pergunta: ") + texto);
}

std::optional<QString> InteracaoRoteirizada::entrada(QWidget*, const QString& titulo, const QString& rotulo,
                                                     const QString& inicial) {
    pedidos_entrada.push_back({titulo, rotulo, inicial});
    return roteirizada(entradas, std::optional<QString>{}, QStringLiteral("entrada: ") + rotulo);
}

std::optional<QString> InteracaoRoteirizada::abrir_arquivo(QWidget*, const QString& titulo,
                                                           const QString& pasta, const QString& filtro) {
    pedidos_arquivo.push_back({titulo, pasta, filtro});
    return roteirizada(arquivos, std::optional<QString>{}, QStringLiteral("arquivo: ") + titulo);
}

QStringList InteracaoRoteirizada::abrir_arquivos(QWidget*, const QString& titulo, const QString&,
                                                 const QString&) {
    // Uses its own queue of whole lists and leaves no entry in pedidos_arquivo.
    return roteirizada(listas_arquivos, QStringList{}, QStringLiteral("arquivos: ") + titulo);
}

std::optional<QString> InteracaoRoteirizada::salvar_arquivo(QWidget*, const QString& titulo, const QString&,
                                                            const QString&) {
    // Shares the arquivos queue with abrir_arquivo, so an open followed by a save needs the input
    // path queued first and the output path second. The save request itself is not logged.
    return roteirizada(arquivos, std::optional<QString>{}, QStringLiteral("salvar como: ") + titulo);
}

std::optional<QColor> InteracaoRoteirizada::cor(QWidget*, const QColor& inicial, const QString& titulo) {
    pedidos_cor.push_back({inicial, titulo});
    return roteirizada(cores, std::optional<QColor>{}, QStringLiteral("cor: ") + titulo);
}

bool InteracaoRoteirizada::executar(QDialog& dialogo) {
    // Each queued step is a function that receives the unshown dialog, can fill its fields, and
    // returns whether it counts as accepted. Without a step, or with an empty one, the dialog
    // counts as cancelled.
    auto passo = roteirizada(dialogos, std::function<bool(QDialog&)>{},
                             QStringLiteral("diálogo: ") + dialogo.windowTitle());
    return passo ? passo(dialogo) : false;
}

void InteracaoRoteirizada::abrir_externo(const QString& caminho) {
    abertos.push_back(caminho);
}

void InteracaoRoteirizada::aviso_titulado(QWidget*, const QString& titulo, const QString& texto, bool erro) {
    avisos_titulados.push_back({titulo, texto, erro});
}

bool InteracaoRoteirizada::tentar_abrir(const QString& caminho) {
    abertos.push_back(caminho);
    // Calls proxima directly, so an unscripted opening succeeds without reaching the hook. The
    // path joins the same list abrir_externo uses.
    return proxima(aberturas, true);
}

int InteracaoRoteirizada::escolha(QWidget*, const QString& titulo, const QString& texto,
                                  const QStringList& botoes) {
    pedidos_escolha.push_back({titulo, texto});
    // The fallback is the last button, matching Esc in the Qt version.
    return roteirizada(escolhas, int(botoes.size()) - 1, QStringLiteral("escolha: ") + texto);
}

void InteracaoRoteirizada::aviso_arquivo(QWidget*, const QString& texto, const QString& caminho) {
    // Goes into the same list as plain notices, marked as no error and carrying the path.
    avisos.push_back({texto, false, caminho});
    // The folder offer is optional, so a missing answer means declined and the hook is not called.
    // What gets logged is the folder, not the file.
    if (proxima(abrir_pasta, false)) pastas_abertas.push_back(pasta_de(caminho));
}

}  // namespace taludex::ui
