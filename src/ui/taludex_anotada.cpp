/*
 * Paints text balloons over a photo and writes the result as a JPEG, on the calling thread through
 * gravar or on a worker through Gravacoes. A started request gets an id and an entry in esperas_;
 * the worker marks the entry finished under the mutex, and entregar, on the object's own thread,
 * removes it and calls its callback. iniciar and aguardar belong on that same thread, because
 * guardas_ and cursor_ are used outside the lock.
 */
#include "ui/taludex_anotada.h"

#include <QBuffer>
#include <QCursor>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMetaObject>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/taludex_arquivo.h"
#include "core/taludex_config.h"
#include "pdf/taludex_canvas_image.h"

namespace taludex::ui::anotada {

namespace {

const QColor COR_BALAO(QStringLiteral("#102033"));

}  // namespace

QFont fonte_balao(double tamanho) {
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPointSize(std::max(7, int(tamanho)));
    return f;
}

// The margin is 6 at each side and 3 above and below: a text 40 wide gives a rectangle from -26 to
// 26. Centring it on the origin makes a balloon's position its centre.
QRectF retangulo_balao(const QString& texto, const QFont& fonte) {
    const QFontMetricsF fm(fonte);
    const double w = fm.horizontalAdvance(texto) + 12;
    const double h = fm.height() + 6;
    return {-w / 2, -h / 2, w, h};
}

void pintar_balao(QPainter& p, const QString& texto, const QFont& fonte, const QColor& borda,
                  double largura) {
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF r = retangulo_balao(texto, fonte);
    p.setBrush(Qt::white);
    p.setPen(QPen(borda, largura));
    p.drawRoundedRect(r, 3, 3);
    p.setFont(fonte);
    p.setPen(COR_BALAO);
    p.drawText(r, Qt::AlignCenter, texto);
}

QPointF dentro_da_imagem(QPointF centro, const QRectF& balao, const QRectF& imagem) {
    // The border is drawn across the label's edge: half of it lies outside.
    const QRectF r = balao.adjusted(-1, -1, 1, 1);
    // menor and maior are the label's edges relative to its centre, de and ate the picture's. With
    // edges -27 and 27 in a picture from 0 to 100, a centre at 90 becomes 73 and one at 10 becomes
    // 27. The first branch also keeps std::clamp from getting a lower bound above its upper one,
    // which is undefined.
    const auto eixo = [](double c, double menor, double maior, double de, double ate) {
        if (maior - menor >= ate - de) return (de + ate) / 2 - (menor + maior) / 2;
        return std::clamp(c, de - menor, ate - maior);
    };
    return {eixo(centro.x(), r.left(), r.right(), imagem.left(), imagem.right()),
            eixo(centro.y(), r.top(), r.bottom(), imagem.top(), imagem.bottom())};
}

QImage achatar(const Pedido& pedido) {
    const QImage foto = pdf::image::read_upright(pedido.foto, QSize(LADO_MAXIMO, LADO_MAXIMO));
    // An empty size would make the scale below divide by zero.
    if (foto.isNull() || pedido.tamanho.isEmpty()) return {};
    QImage img = foto.convertToFormat(QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // The balloons are laid out in the photo's own pixels and drawn at the
    // resolution written, so their edges and letters stay sharp.
    p.scale(double(img.width()) / pedido.tamanho.width(), double(img.height()) / pedido.tamanho.height());
    const QFont fonte = fonte_balao(pedido.tamanho_balao);
    // Balloons are kept inside in the photo's own units, before scaling. A 6000 by 4000 photo
    // written at 3000 by 2000 has scale 0.5, so a balloon at (1000, 800) lands at (500, 400).
    const QRectF foto_inteira(QPointF(0, 0), QSizeF(pedido.tamanho));
    for (const Balao& b : pedido.baloes) {
        p.save();
        p.translate(dentro_da_imagem(b.centro, retangulo_balao(b.texto, fonte), foto_inteira));
        pintar_balao(p, b.texto, fonte, COR_BALAO);
        p.restore();
    }
    p.end();
    return img;
}

QString gravar(const Pedido& pedido) {
    const QImage img = achatar(pedido);
    if (img.isNull()) return QStringLiteral("Não foi possível ler a imagem %1.").arg(pedido.foto);
    QByteArray jpeg;
    QBuffer buf(&jpeg);
    buf.open(QIODevice::WriteOnly);
    QImageWriter escritor(&buf, "jpeg");
    escritor.setQuality(QUALIDADE_JPEG);
    if (!escritor.write(img))
        return QStringLiteral("Não foi possível gravar %1: %2").arg(pedido.destino, escritor.errorString());
    try {
        io::gravar_atomico(config::text_path(pedido.destino), jpeg.toStdString());
    } catch (const std::exception& e) {
        // Turned into text because the caller may be a pool thread, where no one would catch the
        // exception.
        return QString::fromUtf8(e.what());
    }
    return {};
}

// --- writing in the background ------------------------------------------------

void Gravacoes::iniciar(Pedido pedido, QObject* contexto, std::function<void(const QString& erro)> pronto) {
    int id;
    {
        std::lock_guard<std::mutex> l(mutex_);
        id = proximo_++;
        // Registered before the worker starts, so that it finds its entry when it finishes.
        esperas_[id] = Espera{std::move(pronto), false, {}};
    }
    guardas_[id] = contexto;
    // Override cursors stack, so cursor_ lets several writes share a single one. Without a GUI
    // application there is no cursor to set.
    if (!cursor_ && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
        cursor_ = true;
    }
    pool_.start([this, id, pedido = std::move(pedido)] {
        // Runs outside the lock, so pendentes and a further iniciar do not wait for the encoding.
        const QString erro = gravar(pedido);
        {
            std::lock_guard<std::mutex> l(mutex_);
            auto it = esperas_.find(id);
            if (it == esperas_.end()) return;
            it->second.terminado = true;
            it->second.erro = erro;
        }
        QMetaObject::invokeMethod(
            this, [this] { entregar(); }, Qt::QueuedConnection);
    });
}

int Gravacoes::pendentes() const {
    std::lock_guard<std::mutex> l(mutex_);
    return int(esperas_.size());
}

void Gravacoes::entregar() {
    std::vector<std::pair<std::function<void(const QString&)>, QString>> chamar;
    bool vazio;
    {
        std::lock_guard<std::mutex> l(mutex_);
        // One pass may collect several finished writes; the calls queued for the others then find
        // nothing left to deliver.
        for (auto it = esperas_.begin(); it != esperas_.end();) {
            if (!it->second.terminado) {
                ++it;
                continue;
            }
            if (guardas_[it->first]) chamar.emplace_back(std::move(it->second.pronto), it->second.erro);
            guardas_.erase(it->first);
            it = esperas_.erase(it);
        }
        vazio = esperas_.empty();
    }
    if (vazio && cursor_) {
        QGuiApplication::restoreOverrideCursor();
        cursor_ = false;
    }
    // Called with the mutex released, because a callback may use iniciar or pendentes, which lock
    // it again.
    for (auto& [pronto, erro] : chamar) pronto(erro);
}

void Gravacoes::aguardar(const std::function<void(const QString&)>& progresso) {
    if (progresso && pendentes() > 0) progresso(AGUARDANDO);
    pool_.waitForDone();
    // The calls queued by the workers need an event loop to run, so the finished callbacks are
    // delivered here directly.
    entregar();
}

Gravacoes& gravacoes() {
    // Created on the first call, and the thread making that call becomes the one where the
    // callbacks run.
    static Gravacoes g;
    return g;
}

}  // namespace taludex::ui::anotada
