// A picture is decoded once, on a helper thread as soon as a control names it
// (PreparePicture), so that no window waits for its pictures when it is first
// painted; the loop thread decodes one itself only when nobody asked earlier.
// While the program starts, only the pictures that the login window shows
// are decoded: the others are held until it is on the screen, so that their
// decoding does not compete with its first paint.
// Every picture of the program has a handful of colours, so it is kept as a
// colour table and one byte a pixel, or one bit for the many that have two
// colours: all of them together take a tenth of what they would as
// full-colour pixmaps. They are painted through a band of full-colour
// pixels, which costs about as much as painting full-colour pixmaps does.
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QThreadPool>
#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/internal.h"

namespace ui {

namespace {

struct PictureSlot {
    enum State { Queued, Decoding, Ready } state = Queued;
    QImage image;
};

struct PictureStore {
    std::mutex lock;
    std::condition_variable decoded;
    std::unordered_map<std::string, PictureSlot> entries;  // nodes stay put: a ready image never moves
};

PictureStore& Store()
{
    static auto* store = new PictureStore;  // never destroyed: a helper thread may still be at work at the end
    return *store;
}

int picturesDecodedOnDemand = 0;

// The pictures named while the decoding is held, in the order they were named.
bool holding = false;
std::vector<Picture> held;

QThreadPool* Decoders()
{
    // One thread, gone soon after the start: an idle program keeps none
    // waiting. More would decode no sooner what the login window needs
    // first, and each would keep a heap of its own.
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(1);
        p->setExpiryTimeout(2000);
        // A decode still under way when the process ends finishes before
        // the libraries it uses are torn down.
        std::atexit([] { pool->waitForDone(); });
        return p;
    }();
    return pool;
}

// The picture's resource: on a high-density screen the 2x rendering of a
// drawn picture, where there is one.
QString PicturePath(const Picture& picture, qreal* ratio)
{
    QString base = QStringLiteral(":/pictures/") + QString::fromUtf8(picture.name ? picture.name : "");
    *ratio = 1.0;
    if (qApp && qApp->devicePixelRatio() > 1.0 && QFile::exists(base + QStringLiteral("@2x"))) {
        *ratio = 2.0;
        return base + QStringLiteral("@2x");
    }
    return base;
}

// Opaque pixels of at most 256 colours as a colour table and one byte a
// pixel (one bit for two colours), exactly; anything else stays as it is.
QImage Compact(const QImage& source)
{
    if (source.format() == QImage::Format_Indexed8)
        return source;
    // The pixels are read as they stand: Qt's own conversion of a big picture
    // would start a crowd of threads, each with a heap of its own.
    const QImage::Format f = source.format();
    const bool direct =
        f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
    const QRgb opaque = f == QImage::Format_RGB32 ? 0xFF000000u : 0u;
    const int width = source.width(), height = source.height();
    QImage out(source.size(), QImage::Format_Indexed8);
    QList<QRgb> table;
    QHash<QRgb, uchar> index;
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* line = out.scanLine(y);
        QRgb last = 0;
        uchar lastIndex = 0;
        bool haveLast = false;
        for (int x = 0; x < width; ++x) {
            const QRgb c = direct ? (in[x] | opaque) : source.pixel(x, y);
            if (!haveLast || c != last) {
                if (qAlpha(c) != 255)
                    return source;
                auto it = index.constFind(c);
                if (it == index.constEnd()) {
                    if (table.size() == 256)
                        return source;
                    it = index.insert(c, static_cast<uchar>(table.size()));
                    table.push_back(c);
                }
                last = c;
                lastIndex = *it;
                haveLast = true;
            }
            line[x] = lastIndex;
        }
    }
    out.setColorTable(table);
    if (table.size() > 2)
        return out;
    // In the bit order of Qt's bitmaps, so that making one converts nothing.
    QImage mono(out.size(), QImage::Format_MonoLSB);
    if (table.size() == 1)
        table.push_back(table.front());
    mono.setColorTable(table);
    mono.fill(0);
    for (int y = 0; y < height; ++y) {
        const uchar* in = out.constScanLine(y);
        uchar* bits = mono.scanLine(y);
        for (int x = 0; x < width; ++x)
            if (in[x])
                bits[x >> 3] |= static_cast<uchar>(1 << (x & 7));
    }
    return mono;
}

QImage Decode(const QString& path, const Picture& picture, qreal ratio)
{
    QImage image;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        // The format from the file's first bytes: asked to guess, Qt would
        // load every image plugin to consult it.
        const QByteArray head = file.peek(9);
        const char* format = head.startsWith("\x89PNG") ? "png" : head.contains("XPM") ? "xpm" : nullptr;
        QImageReader reader(&file, format);
        reader.setAutoDetectImageFormat(!format);
        image = reader.read();
    }
    if (image.isNull()) {
        image = QImage(std::max(1, picture.width), std::max(1, picture.height), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        ratio = 1.0;
    }
    image = Compact(image);
    image.setDevicePixelRatio(ratio);
    return image;
}

// Decodes a picture whose slot is queued, on whichever thread gets to it first.
const QImage& DecodeInto(std::unique_lock<std::mutex>& g, PictureSlot& slot, const Picture& picture)
{
    slot.state = PictureSlot::Decoding;
    g.unlock();
    qreal ratio;
    const QString path = PicturePath(picture, &ratio);
    QImage image = Decode(path, picture, ratio);
    g.lock();
    slot.image = std::move(image);
    slot.state = PictureSlot::Ready;
    Store().decoded.notify_all();
    return slot.image;
}
// A picture asked for first goes ahead of the others in the queue (it may
// stand in it twice: whichever turn comes first decodes it).
void Queue(const Picture& picture, bool first)
{
    const std::string name = picture.name ? picture.name : "";
    Decoders()->start(QRunnable::create([picture, name] {
                          PictureStore& store = Store();
                          std::unique_lock<std::mutex> g(store.lock);
                          PictureSlot& slot = store.entries[name];
                          if (slot.state == PictureSlot::Queued)
                              DecodeInto(g, slot, picture);
                      }),
                      first ? 1 : 0);
}
}  // namespace

void PreparePicture(const Picture& picture, bool first)
{
    PictureStore& store = Store();
    const std::string name = picture.name ? picture.name : "";
    {
        std::lock_guard<std::mutex> g(store.lock);
        auto [it, fresh] = store.entries.try_emplace(name);
        if (!fresh && !(first && it->second.state == PictureSlot::Queued))
            return;  // decoded or on its way
    }
    if (holding && !first)
        held.push_back(picture);
    else
        Queue(picture, first);
}

void HoldPictures()
{
    holding = true;
}

void ReleasePictures()
{
    holding = false;
    std::vector<Picture> waiting;
    waiting.swap(held);
    for (const Picture& p : waiting)
        Queue(p, false);
}

const QImage& PictureImage(const Picture& picture)
{
    PictureStore& store = Store();
    const std::string name = picture.name ? picture.name : "";
    std::unique_lock<std::mutex> g(store.lock);
    PictureSlot& slot = store.entries[name];
    if (slot.state == PictureSlot::Queued) {
        // Nobody asked for it, or it still waits for the helper thread:
        // decoding it here is sooner than waiting for its turn.
        ++picturesDecodedOnDemand;
        return DecodeInto(g, slot, picture);
    }
    store.decoded.wait(g, [&] { return slot.state == PictureSlot::Ready; });
    return slot.image;
}

void DrawPicture(QPainter& painter, const Picture& picture)
{
    const QImage& image = PictureImage(picture);
    const QImage::Format format = image.format();
    const QList<QRgb> table = image.colorTable();
    const bool opaque =
        !table.isEmpty() && std::all_of(table.begin(), table.end(), [](QRgb c) { return qAlpha(c) == 255; });
    if ((format != QImage::Format_Indexed8 && format != QImage::Format_MonoLSB) || !opaque) {
        // A band at a time all the same: Qt shares out the drawing of an
        // indexed picture of 96 rows or more among the threads of its pool,
        // starting them and keeping them.
        for (int y = 0; y < image.height(); y += 64)
            painter.drawImage(QPointF(0, y / image.devicePixelRatio()), image,
                              QRect(0, y, image.width(), std::min(64, image.height() - y)));
        return;
    }
    // A compact picture is looked up into full-colour pixels a band at a
    // time, and Qt copies those as they are: several times quicker than its
    // own drawing of a picture with a colour table.
    constexpr int kBand = 32;
    const qreal ratio = image.devicePixelRatio();
    const int width = image.width(), height = image.height();
    const QRgb* colours = table.constData();
    static auto& band = *new QImage;
    if (band.width() < width)
        band = QImage(width, kBand, QImage::Format_RGB32);
    band.setDevicePixelRatio(ratio);
    for (int y = 0; y < height; y += kBand) {
        const int rows = std::min(kBand, height - y);
        for (int r = 0; r < rows; ++r) {
            const uchar* in = image.constScanLine(y + r);
            auto* out = reinterpret_cast<QRgb*>(band.scanLine(r));
            if (format == QImage::Format_Indexed8) {
                for (int x = 0; x < width; ++x)
                    out[x] = colours[in[x]];
            } else {
                for (int x = 0; x < width; ++x)
                    out[x] = colours[(in[x >> 3] >> (x & 7)) & 1];
            }
        }
        painter.drawImage(QPointF(0, y / ratio), band, QRect(0, 0, width, rows));
    }
}

int PicturesDecodedOnDemand()
{
    return picturesDecodedOnDemand;
}

QPixmap LoadPixmap(const Picture& picture)
{
    return QPixmap::fromImage(PictureImage(picture));
}

}  // namespace ui
