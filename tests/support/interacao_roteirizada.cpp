/*
 * Answers the window's questions from queues a test fills beforehand and logs requests for it to
 * check later. A call that needs an answer goes through roteirizada, which reports an empty queue
 * to the sem_roteiro hook and then falls back to a refusal; calls with a normal default go
 * straight to proxima. Answers are used up in the order of the calls, so a test must queue them in
 * that order.
 */
#include "support/interacao_roteirizada.h"

#include <QDialog>

#include "core/taludex_config.h"

namespace taludex::test {

namespace {

// Takes the front answer, or hands back vazio when the queue is empty. The swap moves the answer
// out before pop_front destroys its slot.
template <class T>
T proxima(std::deque<T>& fila, T vazio) {
    if (fila.empty()) return vazio;
    using std::swap;
    swap(vazio, fila.front());
    fila.pop_front();
    return vazio;
}

// The next scripted answer to a question that must have one.
template <class T>
T roteirizada(std::deque<T>& fila, T vazio, const QString& pedido) {
    // sem_roteiro is static, so one hook serves all instances. It is tested first because calling
    // an unset std::function throws. If the hook returns, the caller still gets the fallback.
    if (fila.empty() && InteracaoRoteirizada::sem_roteiro) InteracaoRoteirizada::sem_roteiro(pedido);
    return proxima(fila, std::move(vazio));
}

}  // namespace

void InteracaoRoteirizada::aviso(QWidget*, const QString& texto, bool erro) {
    avisos.push_back({texto, erro});
}

bool InteracaoRoteirizada::pergunta(QWidget*, const QString& titulo, const QString& texto) {
    // Logged before the answer is taken, so the request is on record even when the hook reports
    // it.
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
    // Not logged in a vector; only the hook sees the title. The empty list stands for a cancelled
    // dialog.
    return roteirizada(listas_arquivos, QStringList{}, QStringLiteral("arquivos: ") + titulo);
}

std::optional<QString> InteracaoRoteirizada::salvar_arquivo(QWidget*, const QString& titulo, const QString&,
                                                            const QString&) {
    // Draws on the same queue as abrir_arquivo, so a test mixing both must queue the paths in the
    // order the dialogs come up.
    return roteirizada(arquivos, std::optional<QString>{}, QStringLiteral("salvar como: ") + titulo);
}

std::optional<QColor> InteracaoRoteirizada::cor(QWidget*, const QColor& inicial, const QString& titulo) {
    pedidos_cor.push_back({inicial, titulo});
    return roteirizada(cores, std::optional<QColor>{}, QStringLiteral("cor: ") + titulo);
}

// The dialog is never run here: the queued step works on it directly and its result stands for
// accepted or not. With no step, or an empty one, the dialog counts as rejected.
bool InteracaoRoteirizada::executar(QDialog& dialogo) {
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
    // An empty queue means the file opened, which is the normal case, so the hook is not told.
    return proxima(aberturas, true);
}

int InteracaoRoteirizada::escolha(QWidget*, const QString& titulo, const QString& texto,
                                  const QStringList& botoes) {
    pedidos_escolha.push_back({titulo, texto});
    // Falls back to the last button: with three buttons, index 2.
    return roteirizada(escolhas, int(botoes.size()) - 1, QStringLiteral("escolha: ") + texto);
}

void InteracaoRoteirizada::aviso_arquivo(QWidget*, const QString& texto, const QString& caminho) {
    avisos.push_back({texto, false, caminho});
    // Only a queued true records the folder, which is the parent of caminho.
    if (proxima(abrir_pasta, false))
        pastas_abertas.push_back(config::path_text(config::text_path(caminho).parent_path()));
}

}  // namespace taludex::test
