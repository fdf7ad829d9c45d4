#pragma once
// The annotated picture of a core box: the photo with its depth balloons
// burnt in, written as a JPEG of at most LADO_MAXIMO pixels on its long side
// (a 12-megapixel photo gives a file of a megabyte or two, written in a
// fraction of a second). It is made and written away from the window's
// thread; the record that shows it is pointed at it only once the file is
// completely written.
#include <QFont>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <map>
#include <mutex>
#include <vector>

class QPainter;
class QRectF;

namespace taludex::ui::anotada {

inline constexpr int LADO_MAXIMO = 3000;
inline constexpr int QUALIDADE_JPEG = 90;

// Told while the window waits for a picture still being written.
inline const QString AGUARDANDO = QStringLiteral("Terminando de gravar a imagem anotada…");

// The font of a balloon of size `tamanho`: bold, at its integer part, at
// least 7 points.
QFont fonte_balao(double tamanho);
// The label's rectangle around its centre (the origin).
QRectF retangulo_balao(const QString& texto, const QFont& fonte);
// Paints one balloon around the painter's origin; `borda` is its border's
// colour and `largura` the border's width.
void pintar_balao(QPainter& p, const QString& texto, const QFont& fonte, const QColor& borda,
                  double largura = 1.6);

// Where a balloon whose label is `balao` (around its centre) goes when asked
// to stand at `centro`: there, or moved the least that keeps the whole label,
// border included, inside `imagem`; centred on it along a side the label is
// longer than. A balloon near the edge is never cut ("5,45 FIM", not "5,45 F").
QPointF dentro_da_imagem(QPointF centro, const QRectF& balao, const QRectF& imagem);

struct Balao {
    QPointF centro;  // in pixels of the photo at its own size
    QString texto;
};

// Everything needed to make the picture, copied out of the dialog.
struct Pedido {
    QString foto;   // the photo's file
    QSize tamanho;  // the photo's own upright size: the balloons' coordinates
    double tamanho_balao = 22;
    std::vector<Balao> baloes;
    QString destino;  // where the JPEG goes
};

// The photo reduced to at most LADO_MAXIMO on its long side with the balloons
// drawn at that resolution; null when the photo cannot be read.
QImage achatar(const Pedido& pedido);

// achatar, then the JPEG written atomically through the program's writer
// (a failed write leaves any previous file as it was). Empty when written,
// else a Portuguese message saying why not. Safe on any thread.
QString gravar(const Pedido& pedido);

// The annotated pictures being written, for the whole program. While any is,
// the pointer shows the busy cursor.
class Gravacoes : public QObject {
public:
    // Starts writing `pedido` on a worker thread; `pronto` is called on this
    // object's thread with gravar's answer once the file is completely
    // written (or has failed). `contexto` going away first drops the call.
    void iniciar(Pedido pedido, QObject* contexto, std::function<void(const QString& erro)> pronto);
    // Pictures started and not yet handed to their `pronto`.
    int pendentes() const;
    // Waits until every picture started is written and its `pronto` has run:
    // nothing is cut short by closing the window or leaving the work. While
    // there is anything to wait for, `progresso` is told so first.
    void aguardar(const std::function<void(const QString&)>& progresso = {});

private:
    void entregar();

    struct Espera {
        std::function<void(const QString&)> pronto;
        bool terminado = false;
        QString erro;
    };
    mutable std::mutex mutex_;
    std::map<int, Espera> esperas_;
    std::map<int, QPointer<QObject>> guardas_;  // this thread's only
    bool cursor_ = false;
    int proximo_ = 0;
    QThreadPool pool_;
};

Gravacoes& gravacoes();

}  // namespace taludex::ui::anotada
