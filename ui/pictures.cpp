// The pictures are laid down at build time as their colours and their rows as
// runs of one colour (ui/picturedata.h): read-only data in the program, so
// nothing is decoded when it runs and the pictures take no heap. They are
// painted through a band of full-colour pixels, which costs about as much
// as painting full-colour pixmaps does.
#include <QApplication>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "ui/picturedata.h"
#include "ui/picturepaint.h"

namespace ui {

namespace {

const PictureData* Find(const Picture& picture)
{
    if (!picture.name)
        return nullptr;
    const PictureData* end = kPictureData + kPictureDataCount;
    const PictureData* it = std::lower_bound(kPictureData, end, picture.name, [](const PictureData& d, const char* n) {
        return std::strcmp(d.name, n) < 0;
    });
    return it != end && std::strcmp(it->name, picture.name) == 0 ? it : nullptr;
}

// The picture's runs: on a high-density screen its drawing at twice the
// size, where it has one. None for a handle that names no picture of the
// program (one made by hand): it shows as magenta.
const PictureRuns* RunsOf(const Picture& picture, qreal* ratio)
{
    *ratio = 1.0;
    const PictureData* d = Find(picture);
    if (!d)
        return nullptr;
    if (d->twice.width && qApp && qApp->devicePixelRatio() > 1.0) {
        *ratio = 2.0;
        return &d->twice;
    }
    return &d->normal;
}

QImage Missing(const Picture& picture)
{
    QImage image(std::max(1, picture.width), std::max(1, picture.height), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    return image;
}

// One row of the runs, as full-colour pixels.
void ExpandRow(const PictureRuns& runs, int y, QRgb* out)
{
    const std::uint8_t* d = runs.data + runs.rowStart[y];
    const std::uint8_t* end = runs.data + runs.rowStart[y + 1];
    while (d < end) {
        int colour = *d++;
        if (runs.wide)
            colour |= *d++ << 8;
        const int length = *d++;
        std::fill_n(out, length, runs.colours[colour]);
        out += length;
    }
}

}  // namespace

QImage PictureImage(const Picture& picture)
{
    qreal ratio;
    const PictureRuns* runs = RunsOf(picture, &ratio);
    if (!runs)
        return Missing(picture);
    QImage image(runs->width, runs->height, runs->opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    for (int y = 0; y < runs->height; ++y)
        ExpandRow(*runs, y, reinterpret_cast<QRgb*>(image.scanLine(y)));
    image.setDevicePixelRatio(ratio);
    return image;
}

std::size_t PictureBytes(const Picture& picture)
{
    qreal ratio;
    const PictureRuns* runs = RunsOf(picture, &ratio);
    if (!runs)
        return 0;
    return runs->rowStart[runs->height] + (static_cast<std::size_t>(runs->height) + 1) * sizeof(std::uint32_t) +
           runs->colourCount * sizeof(std::uint32_t);
}

void DrawPicture(QPainter& painter, const Picture& picture)
{
    qreal ratio;
    const PictureRuns* found = RunsOf(picture, &ratio);
    if (!found) {
        painter.drawImage(QPointF(0, 0), Missing(picture));
        return;
    }
    const PictureRuns& runs = *found;
    // The runs are laid out into full-colour pixels a band at a time, and Qt
    // copies those as they are: quicker than its own drawing of a picture
    // with a colour table. (A band of fewer than 96 rows also keeps Qt from
    // sharing out the drawing among the threads of its pool.) Eight rows of
    // the widest picture are all the band holds for the program's life.
    constexpr int kBand = 8;
    static auto& opaqueBand = *new QImage;
    static auto& alphaBand = *new QImage;
    QImage& band = runs.opaque ? opaqueBand : alphaBand;
    if (band.width() < runs.width)
        band = QImage(runs.width, kBand, runs.opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    band.setDevicePixelRatio(ratio);
    for (int y = 0; y < runs.height; y += kBand) {
        const int rows = std::min(kBand, runs.height - y);
        for (int r = 0; r < rows; ++r)
            ExpandRow(runs, y + r, reinterpret_cast<QRgb*>(band.scanLine(r)));
        painter.drawImage(QPointF(0, y / ratio), band, QRect(0, 0, runs.width, rows));
    }
}

// One pixmap a picture: the windows share their icon.
QPixmap LoadPixmap(const Picture& picture)
{
    static auto& made = *new std::map<std::string, QPixmap>;
    const std::string name = picture.name ? picture.name : "";
    auto [at, added] = made.try_emplace(name);
    if (added)
        at->second = QPixmap::fromImage(PictureImage(picture));
    return at->second;
}

}  // namespace ui
