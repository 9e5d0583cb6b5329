// A picture is decoded once, on a helper thread as soon as a control names it
// (PreparePicture), so that no window waits for its pictures when it is first
// painted; the loop thread decodes one itself only when nobody asked earlier.
// While the program starts, only the pictures that the login window shows
// are decoded: the others are held until it is on the screen, so that their
// decoding does not compete with its first paint.
// The pictures are drawn in flat colours, so each is kept as its colours and
// its rows as runs of one colour: all of them together take 0.35 MB, a
// thirtieth of what they would as full-colour pixmaps. They are painted
// through a band of full-colour pixels, which costs about as much as
// painting full-colour pixmaps does.
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QThreadPool>
#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/internal.h"

namespace ui {

namespace {

// An opaque picture as the program keeps it: its colours and its rows as
// runs of one colour (Encode says how). A tenth of the colour table and
// byte a pixel that it replaces, and it lays out into pixels as fast.
struct Runs {
    int width = 0, height = 0;  // 0: not kept as runs
    qreal ratio = 1.0;
    bool wide = false;  // more than 256 colours: a colour's place takes two bytes
    QList<QRgb> colours;
    std::vector<std::uint32_t> rowStart;  // each row's first byte in data, and the end
    std::vector<std::uint8_t> data;
};

struct PictureSlot {
    enum State { Queued, Decoding, Ready } state = Queued;
    Runs runs;     // an opaque picture
    QImage image;  // any other, as decoded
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
    // first.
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

// An opaque picture, row by row, as runs of one colour: per run the colour's
// place in the table (one byte, two for a table of more than 256 colours)
// and the run's length (1 to 255 pixels; a longer one is cut). Anything
// else (a picture with transparent pixels: the icons) stays as decoded.
bool Encode(const QImage& source, Runs& out)
{
    // The pixels are read as they stand: Qt's own conversion of a big picture
    // would start a crowd of threads, each with a heap of its own.
    const QImage::Format f = source.format();
    const bool direct =
        f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
    const bool indexed = f == QImage::Format_Indexed8;
    const QRgb opaque = f == QImage::Format_RGB32 ? 0xFF000000u : 0u;
    const QList<QRgb> sourceTable = indexed ? source.colorTable() : QList<QRgb>();
    const int width = source.width(), height = source.height();
    QHash<QRgb, int> index;
    std::vector<int> line(static_cast<std::size_t>(width));
    out.colours.clear();
    out.rowStart.assign(static_cast<std::size_t>(height) + 1, 0);
    std::vector<std::pair<int, int>> rows;  // (colour, length), the whole picture
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        const uchar* bytes = source.constScanLine(y);
        int x = 0;
        while (x < width) {
            const QRgb c = direct    ? (in[x] | opaque)
                           : indexed ? (bytes[x] < sourceTable.size() ? sourceTable[bytes[x]] : 0u)
                                     : source.pixel(x, y);
            int end = x + 1;
            if (direct)
                while (end < width && (in[end] | opaque) == c)
                    ++end;
            else if (indexed)
                while (end < width && bytes[end] == bytes[x])
                    ++end;
            else
                while (end < width && source.pixel(end, y) == c)
                    ++end;
            if (qAlpha(c) != 255)
                return false;
            auto it = index.constFind(c);
            if (it == index.constEnd()) {
                if (out.colours.size() == 65536)
                    return false;
                it = index.insert(c, static_cast<int>(out.colours.size()));
                out.colours.push_back(c);
            }
            for (int left = end - x; left > 0; left -= 255)
                rows.emplace_back(*it, std::min(left, 255));
            x = end;
        }
        out.rowStart[static_cast<std::size_t>(y) + 1] = static_cast<std::uint32_t>(rows.size());
    }
    out.wide = out.colours.size() > 256;
    const std::size_t step = out.wide ? 3 : 2;
    out.data.resize(rows.size() * step);
    std::uint8_t* d = out.data.data();
    for (const auto& [colour, length] : rows) {
        *d++ = static_cast<std::uint8_t>(colour);
        if (out.wide)
            *d++ = static_cast<std::uint8_t>(colour >> 8);
        *d++ = static_cast<std::uint8_t>(length);
    }
    for (std::uint32_t& start : out.rowStart)
        start *= static_cast<std::uint32_t>(step);
    out.width = width;
    out.height = height;
    return true;
}

// One row of the runs, as full-colour pixels.
void ExpandRow(const Runs& runs, int y, QRgb* out)
{
    const QRgb* colours = runs.colours.constData();
    const std::uint8_t* d = runs.data.data() + runs.rowStart[static_cast<std::size_t>(y)];
    const std::uint8_t* end = runs.data.data() + runs.rowStart[static_cast<std::size_t>(y) + 1];
    while (d < end) {
        int colour = *d++;
        if (runs.wide)
            colour |= *d++ << 8;
        const int length = *d++;
        std::fill_n(out, length, colours[colour]);
        out += length;
    }
}

void Decode(const QString& path, const Picture& picture, qreal ratio, PictureSlot& slot)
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
    slot.runs.ratio = ratio;
    if (Encode(image, slot.runs)) {
        slot.image = QImage();
    } else {
        slot.runs = Runs{};
        image.setDevicePixelRatio(ratio);
        slot.image = std::move(image);
    }
}

// Decodes a picture whose slot is queued, on whichever thread gets to it first.
void DecodeInto(std::unique_lock<std::mutex>& g, PictureSlot& slot, const Picture& picture)
{
    slot.state = PictureSlot::Decoding;
    g.unlock();
    qreal ratio;
    const QString path = PicturePath(picture, &ratio);
    PictureSlot decoded;
    Decode(path, picture, ratio, decoded);
    g.lock();
    slot.image = std::move(decoded.image);
    slot.runs = std::move(decoded.runs);
    slot.state = PictureSlot::Ready;
    Store().decoded.notify_all();
}

// The picture, decoded: here and now if nobody asked for it or it still
// waits for the helper thread (sooner than waiting for its turn), or once
// the helper thread has it.
const PictureSlot& ReadySlot(const Picture& picture)
{
    PictureStore& store = Store();
    const std::string name = picture.name ? picture.name : "";
    std::unique_lock<std::mutex> g(store.lock);
    PictureSlot& slot = store.entries[name];
    if (slot.state == PictureSlot::Queued) {
        ++picturesDecodedOnDemand;
        DecodeInto(g, slot, picture);
        return slot;
    }
    store.decoded.wait(g, [&] { return slot.state == PictureSlot::Ready; });
    return slot;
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

QImage PictureImage(const Picture& picture)
{
    const PictureSlot& slot = ReadySlot(picture);
    if (slot.runs.width == 0)
        return slot.image;
    const Runs& runs = slot.runs;
    QImage image(runs.width, runs.height, QImage::Format_RGB32);
    for (int y = 0; y < runs.height; ++y)
        ExpandRow(runs, y, reinterpret_cast<QRgb*>(image.scanLine(y)));
    image.setDevicePixelRatio(runs.ratio);
    return image;
}

std::size_t PictureBytes(const Picture& picture)
{
    const PictureSlot& slot = ReadySlot(picture);
    return static_cast<std::size_t>(slot.image.sizeInBytes()) + slot.runs.data.size() +
           slot.runs.rowStart.size() * sizeof(std::uint32_t) +
           static_cast<std::size_t>(slot.runs.colours.size()) * sizeof(QRgb);
}

void DrawPicture(QPainter& painter, const Picture& picture)
{
    const PictureSlot& slot = ReadySlot(picture);
    if (slot.runs.width == 0) {
        // A band at a time all the same: Qt shares out the drawing of a
        // picture of 96 rows or more among the threads of its pool,
        // starting them and keeping them.
        const QImage& image = slot.image;
        for (int y = 0; y < image.height(); y += 64)
            painter.drawImage(QPointF(0, y / image.devicePixelRatio()), image,
                              QRect(0, y, image.width(), std::min(64, image.height() - y)));
        return;
    }
    // The runs are laid out into full-colour pixels a band at a time, and Qt
    // copies those as they are: quicker than its own drawing of a picture
    // with a colour table.
    constexpr int kBand = 32;
    const Runs& runs = slot.runs;
    const qreal ratio = runs.ratio;
    static auto& band = *new QImage;
    if (band.width() < runs.width)
        band = QImage(runs.width, kBand, QImage::Format_RGB32);
    band.setDevicePixelRatio(ratio);
    for (int y = 0; y < runs.height; y += kBand) {
        const int rows = std::min(kBand, runs.height - y);
        for (int r = 0; r < rows; ++r)
            ExpandRow(runs, y + r, reinterpret_cast<QRgb*>(band.scanLine(r)));
        painter.drawImage(QPointF(0, y / ratio), band, QRect(0, 0, runs.width, rows));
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
