// animation: the whole staging as an animated PNG, filmed on the stage.
//
//   animation OUT.png [--frames DIR | --check]
//
// The prankster opens the corner door, fills in the control panel and agrees;
// the accomplice logs in; the FBI menu, UNIX MODE and "emit virus"; the upload,
// the trace-back, and the program closing itself. Everything runs headless on
// the stage's virtual clock, so the same tree always films the same pictures:
// a frame every 100 ms of virtual time (and one after each key), composed as a
// 1024 x 768 desktop with the windows where they are designed and a drawn
// mouse pointer.
//
// The file is an APNG: browsers play it, and viewers that know only PNG show
// its first frame, the login window. A frame stores only the rectangle that
// changed since the one before, and a frame equal to the one before only
// lengthens it. --frames also writes every frame as DIR/NNNN.png. --check
// reads the file back, each frame made a plain PNG for Qt's own reader, and
// checks that the frames laid over each other give every filmed picture.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QStyleHints>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "stage.h"
#include "windows/unit1.h"
#include "windows/unit11.h"
#include "windows/unit2.h"
#include "windows/unit4.h"

namespace {

constexpr int kScreenW = 1024, kScreenH = 768;
constexpr std::int64_t kFrame = 100;  // ms of virtual time between frames
constexpr std::int64_t kKey = 110;    // ms between typed characters
const QColor kDesktop(0x00, 0x80, 0x80);

// ---------------------------------------------------------------- the APNG file

std::uint32_t Crc(const QByteArray& bytes)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (char b : bytes)
        c = table[(c ^ static_cast<std::uint8_t>(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void Put32(QByteArray& out, std::uint32_t v)
{
    out.append(static_cast<char>(v >> 24)).append(static_cast<char>(v >> 16));
    out.append(static_cast<char>(v >> 8)).append(static_cast<char>(v));
}

void Put16(QByteArray& out, std::uint16_t v)
{
    out.append(static_cast<char>(v >> 8)).append(static_cast<char>(v));
}

void Chunk(QByteArray& file, const char* type, const QByteArray& data)
{
    Put32(file, static_cast<std::uint32_t>(data.size()));
    QByteArray body(type, 4);
    body.append(data);
    file.append(body);
    Put32(file, Crc(body));
}

// The image's RGB rows, each with the PNG filter that makes it smallest (by
// the usual measure: the least sum of the filtered bytes taken as signed),
// compressed with zlib.
QByteArray Compressed(const QImage& image)
{
    const int w = image.width(), h = image.height(), stride = w * 3;
    std::vector<std::uint8_t> prev(stride, 0), row(stride), best, trial(stride);
    QByteArray raw;
    raw.reserve((stride + 1) * h);
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            row[x * 3] = qRed(line[x]);
            row[x * 3 + 1] = qGreen(line[x]);
            row[x * 3 + 2] = qBlue(line[x]);
        }
        long bestScore = -1;
        int bestFilter = 0;
        for (int filter = 0; filter < 5; ++filter) {
            long score = 0;
            for (int i = 0; i < stride; ++i) {
                const int a = i >= 3 ? row[i - 3] : 0, b = prev[i], c = i >= 3 ? prev[i - 3] : 0;
                int predicted = 0;
                switch (filter) {
                case 1: predicted = a; break;
                case 2: predicted = b; break;
                case 3: predicted = (a + b) / 2; break;
                case 4: {
                    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                    predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                    break;
                }
                }
                trial[i] = static_cast<std::uint8_t>(row[i] - predicted);
                score += std::abs(static_cast<std::int8_t>(trial[i]));
            }
            if (bestScore < 0 || score < bestScore) {
                bestScore = score;
                bestFilter = filter;
                best = trial;
            }
        }
        raw.append(static_cast<char>(bestFilter));
        raw.append(reinterpret_cast<const char*>(best.data()), stride);
        prev = row;
    }
    return qCompress(raw, 9).mid(4);  // qCompress puts the length first: a zlib stream follows
}

struct Frame {
    QRect rect;       // what changed, in screen coordinates
    QImage pixels;    // that rectangle
    std::int64_t ms;  // how long it stays
};

QByteArray Apng(const std::vector<Frame>& frames)
{
    QByteArray file("\x89PNG\r\n\x1a\n", 8);
    QByteArray ihdr;
    Put32(ihdr, kScreenW);
    Put32(ihdr, kScreenH);
    ihdr.append(char(8)).append(char(2)).append(char(0)).append(char(0)).append(char(0));  // 8-bit RGB
    Chunk(file, "IHDR", ihdr);
    QByteArray actl;
    Put32(actl, static_cast<std::uint32_t>(frames.size()));
    Put32(actl, 0);  // plays for ever
    Chunk(file, "acTL", actl);
    std::uint32_t sequence = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        QByteArray fctl;
        Put32(fctl, sequence++);
        Put32(fctl, f.rect.width());
        Put32(fctl, f.rect.height());
        Put32(fctl, f.rect.x());
        Put32(fctl, f.rect.y());
        Put16(fctl, static_cast<std::uint16_t>(std::min<std::int64_t>(f.ms, 65535)));
        Put16(fctl, 1000);
        fctl.append(char(0)).append(char(0));  // keep what is there; replace the rectangle
        Chunk(file, "fcTL", fctl);
        const QByteArray data = Compressed(f.pixels);
        if (i == 0) {
            Chunk(file, "IDAT", data);
        } else {
            QByteArray fdat;
            Put32(fdat, sequence++);
            fdat.append(data);
            Chunk(file, "fdAT", fdat);
        }
    }
    Chunk(file, "IEND", {});
    return file;
}

// Reads an APNG back: each frame's rectangle and lasting, and its pixels
// through Qt's PNG reader (the frame's data as the one image of a plain PNG).
// Fails on a bad checksum, a sequence number out of order or a frame count
// that does not match.
bool ReadBack(const QByteArray& file, std::vector<Frame>& frames, QString& why)
{
    auto get32 = [&](qsizetype at) {
        const auto* b = reinterpret_cast<const std::uint8_t*>(file.constData() + at);
        return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
    };
    if (!file.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8)))
        return why = QStringLiteral("no PNG signature"), false;
    QByteArray ihdr;
    std::uint32_t declared = 0, sequence = 0;
    QByteArray data;
    auto finish = [&] {
        if (frames.empty())
            return;
        QByteArray png("\x89PNG\r\n\x1a\n", 8);
        QByteArray header = ihdr;
        header.replace(0, 8, QByteArray());
        QByteArray sized;
        Put32(sized, frames.back().rect.width());
        Put32(sized, frames.back().rect.height());
        Chunk(png, "IHDR", sized + header);
        Chunk(png, "IDAT", data);
        Chunk(png, "IEND", {});
        frames.back().pixels = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
        data.clear();
    };
    for (qsizetype at = 8; at < file.size();) {
        if (at + 12 > file.size())
            return why = QStringLiteral("a chunk runs past the end"), false;
        const std::uint32_t length = get32(at);
        const QByteArray type = file.mid(at + 4, 4);
        const QByteArray body = file.mid(at + 4, 4 + length);
        if (Crc(body) != get32(at + 8 + length))
            return why = QStringLiteral("bad checksum in ") + QString::fromLatin1(type), false;
        const QByteArray content = body.mid(4);
        const qsizetype c = at + 8;
        if (type == "IHDR") {
            ihdr = content;
        } else if (type == "acTL") {
            declared = get32(c);
        } else if (type == "fcTL" || type == "fdAT") {
            if (get32(c) != sequence++)
                return why = QStringLiteral("sequence number out of order"), false;
            if (type == "fcTL") {
                finish();
                const auto* b = reinterpret_cast<const std::uint8_t*>(content.constData());
                const int num = b[20] << 8 | b[21], den = b[22] << 8 | b[23];
                frames.push_back({QRect(static_cast<int>(get32(c + 12)), static_cast<int>(get32(c + 16)),
                                        static_cast<int>(get32(c + 4)), static_cast<int>(get32(c + 8))),
                                  {},
                                  std::int64_t(num) * 1000 / (den ? den : 100)});
            } else {
                data.append(content.mid(4));
            }
        } else if (type == "IDAT") {
            data.append(content);
        }
        at += 12 + length;
    }
    finish();
    if (declared != frames.size())
        return why = QStringLiteral("acTL declares %1 frames, the file has %2").arg(declared).arg(frames.size()), false;
    return true;
}

// ---------------------------------------------------------------- filming

class Camera {
public:
    explicit Camera(Stage& s) : s_(s) {}

    void PointAt(ui::TControl* c)
    {
        ui::TForm* f = c->Form();
        pointer_ = QPoint(f->Left() + f->FrameLeft() + c->ClientLeft() + c->Width() / 2,
                          f->Top() + f->FrameTop() + c->ClientTop() + c->Height() / 2);
    }
    QPoint Pointer() const { return pointer_; }
    void SetPointer(QPoint p) { pointer_ = p; }

    // The screen as it is now, at the stage's present time.
    void Take()
    {
        QImage screen(kScreenW, kScreenH, QImage::Format_RGB32);
        screen.fill(kDesktop);
        if (!s_.Ended()) {
            // Stacking: a window comes to the top when it appears or becomes the active one.
            std::erase_if(stack_, [this](ui::TForm* f) { return !s_.Shown(f); });
            for (ui::TForm* f : ui::Application->Forms())
                if (s_.Shown(f) && std::find(stack_.begin(), stack_.end(), f) == stack_.end())
                    stack_.push_back(f);
            ui::TForm* active = ui::Application->ActiveForm();
            if (active != lastActive_ && active && s_.Shown(active)) {
                std::erase(stack_, active);
                stack_.push_back(active);
            }
            lastActive_ = active;
            QPainter p(&screen);
            for (ui::TForm* f : stack_)
                p.drawImage(f->Left(), f->Top(), s_.Snapshot(f));
            DrawPointer(p);
        }
        const std::int64_t now = s_.Now();
        if (!shots_.empty() && shots_.back().at == now)
            shots_.back().image = screen;
        else
            shots_.push_back({now, screen});
    }

    // The frames: each the rectangle that changed, lasting until the next.
    std::vector<Frame> Frames(std::int64_t hold) const
    {
        std::vector<Frame> frames;
        const QImage* before = nullptr;
        for (std::size_t i = 0; i < shots_.size(); ++i) {
            const std::int64_t until = i + 1 < shots_.size() ? shots_[i + 1].at : shots_[i].at + hold;
            const QImage& now = shots_[i].image;
            const QRect changed = before ? Changed(*before, now) : now.rect();
            if (changed.isEmpty()) {
                frames.back().ms += until - shots_[i].at;
                continue;
            }
            frames.push_back({changed, now.copy(changed), until - shots_[i].at});
            before = &now;
        }
        return frames;
    }

    std::vector<std::int64_t> Times() const
    {
        std::vector<std::int64_t> times;
        times.reserve(shots_.size());
        for (const Shot& s : shots_)
            times.push_back(s.at);
        return times;
    }

    const std::vector<QImage> Images() const
    {
        std::vector<QImage> images;
        images.reserve(shots_.size());
        for (const Shot& s : shots_)
            images.push_back(s.image);
        return images;
    }

private:
    static QRect Changed(const QImage& a, const QImage& b)
    {
        int left = kScreenW, right = -1, top = kScreenH, bottom = -1;
        for (int y = 0; y < kScreenH; ++y) {
            const QRgb* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
            const QRgb* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
            if (std::memcmp(ra, rb, kScreenW * sizeof(QRgb)) == 0)
                continue;
            top = std::min(top, y);
            bottom = y;
            for (int x = 0; x < kScreenW; ++x)
                if (ra[x] != rb[x]) {
                    left = std::min(left, x);
                    break;
                }
            for (int x = kScreenW - 1; x >= 0; --x)
                if (ra[x] != rb[x]) {
                    right = std::max(right, x);
                    break;
                }
        }
        return bottom < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
    }

    void DrawPointer(QPainter& p) const
    {
        // The classic arrow: white with a black outline, its tip on the point.
        static const int arrow[][2] = {{0, 0}, {0, 16}, {4, 12}, {7, 19}, {9, 18}, {6, 11}, {11, 11}};
        QPolygon shape;
        for (const auto& xy : arrow)
            shape << pointer_ + QPoint(xy[0], xy[1]);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawPolygon(shape);
    }

    struct Shot {
        std::int64_t at;
        QImage image;
    };
    Stage& s_;
    std::vector<ui::TForm*> stack_;
    ui::TForm* lastActive_ = nullptr;
    QPoint pointer_{512, 400};
    std::vector<Shot> shots_;
};

// Texts typed in the film (at namespace scope: see the pitfall in stage.h).
const char kEmail[] = "prankster@example.org";
const char kPhone[] = "03-1234-5678";
const char kId[] = "root";
const char kPassword[] = "fern";
const char kCommand[] = "emit virus";

}  // namespace

// Lets ms of virtual time pass, a frame at each step.
#define FILM(ms)                                                            \
    for (const std::int64_t until_ = s.Now() + (ms); s.Now() < until_;) {   \
        co_await s.After(std::min<std::int64_t>(kFrame, until_ - s.Now())); \
        camera.Take();                                                      \
    }

// Types a text into a field, one key at a time, a frame after each.
#define TYPE(field, text)                                    \
    for (std::size_t i_ = 0; i_ < std::strlen(text); ++i_) { \
        co_await s.Type(field, std::string(1, (text)[i_]));  \
        co_await s.After(kKey);                              \
        camera.Take();                                       \
    }

// Glides the pointer to a control in a few frames.
#define GLIDE(control)                                         \
    {                                                          \
        const QPoint from_ = camera.Pointer();                 \
        camera.PointAt(control);                               \
        const QPoint to_ = camera.Pointer();                   \
        for (int k_ = 1; k_ <= 5; ++k_) {                      \
            camera.SetPointer(from_ + (to_ - from_) * k_ / 5); \
            co_await s.After(40);                              \
            camera.Take();                                     \
        }                                                      \
    }

int main(int argc, char** argv)
{
    const bool check = argc == 3 && std::strcmp(argv[2], "--check") == 0;
    if (argc != 2 && !check && !(argc == 4 && std::strcmp(argv[2], "--frames") == 0)) {
        std::fprintf(stderr, "usage: animation OUT.png [--frames DIR | --check]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Stage s;
    // Qt blinks a field's caret on the wall clock, not on the stage's: a
    // steady caret keeps every filming of the staging the same to the byte.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    Camera camera(s);
    s.Run([&]() -> Script {
        camera.Take();
        FILM(1500);

        // The prankster's corner door, and the control panel.
        GLIDE(Form1->Image20);
        co_await s.MoveOver(Form1->Image20);
        FILM(300);
        GLIDE(Form1->Image21);
        co_await s.MoveOver(Form1->Image21);
        FILM(400);
        co_await s.Click(Form1->Image21);
        FILM(800);
        GLIDE(Form2->Edit3);
        co_await s.Click(Form2->Edit3);
        Form2->Edit3->SetText("");
        TYPE(Form2->Edit3, kEmail);
        GLIDE(Form2->Edit4);
        co_await s.Click(Form2->Edit4);
        Form2->Edit4->SetText("");
        TYPE(Form2->Edit4, kPhone);
        FILM(500);
        GLIDE(Form2->Image2);
        co_await s.Click(Form2->Image2);  // "I agree": the button blinks, the panel closes
        FILM(1200);

        // In front of the audience.
        GLIDE(Form1->Edit1);
        co_await s.Click(Form1->Edit1);
        TYPE(Form1->Edit1, kId);
        GLIDE(Form1->MaskEdit1);
        co_await s.Click(Form1->MaskEdit1);
        TYPE(Form1->MaskEdit1, kPassword);
        FILM(300);
        co_await s.Key(Form1->MaskEdit1, ui::VK_RETURN);
        camera.Take();
        FILM(11500);  // ACCESS GRANTED, CONNECTING, the FBI menu

        // UNIX MODE, and the command.
        GLIDE(Form4->Label13);
        FILM(500);
        co_await s.Click(Form4->Label13);
        FILM(700);
        GLIDE(Form11->Edit1);
        co_await s.Click(Form11->Edit1);
        TYPE(Form11->Edit1, kCommand);
        FILM(400);
        co_await s.Key(Form11->Edit1, ui::VK_RETURN);
        camera.Take();
        FILM(26500);  // the upload, the trace-back, the end
    });

    const std::vector<Frame> frames = camera.Frames(2500);
    const QByteArray apng = Apng(frames);
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly) || out.write(apng) < 0) {
        std::fprintf(stderr, "animation: cannot write %s\n", argv[1]);
        return 1;
    }
    out.close();
    if (argc == 4) {
        QDir().mkpath(QString::fromLocal8Bit(argv[3]));
        const std::vector<QImage> images = camera.Images();
        for (std::size_t i = 0; i < images.size(); ++i)
            images[i].save(
                QStringLiteral("%1/%2.png").arg(QString::fromLocal8Bit(argv[3])).arg(i, 4, 10, QLatin1Char('0')));
    }
    if (check) {
        // Every filmed picture, in order, is what the frames laid over each
        // other show at its time; the frames last as long as the film.
        std::vector<Frame> back;
        QString why;
        if (!ReadBack(apng, back, why)) {
            std::fprintf(stderr, "animation: %s does not read back: %s\n", argv[1], qPrintable(why));
            return 1;
        }
        const std::vector<QImage> images = camera.Images();
        const std::vector<std::int64_t> times = camera.Times();
        QImage canvas(kScreenW, kScreenH, QImage::Format_RGB32);
        std::size_t shot = 0;
        std::int64_t start = times.front();
        for (std::size_t i = 0; i < back.size(); ++i) {
            if (back[i].pixels.size() != back[i].rect.size()) {
                std::fprintf(stderr, "animation: frame %zu does not decode\n", i);
                return 1;
            }
            QPainter(&canvas).drawImage(back[i].rect.topLeft(), back[i].pixels);
            const std::int64_t end = start + back[i].ms;
            for (; shot < images.size() && times[shot] < end; ++shot)
                if (times[shot] < start || canvas != images[shot]) {
                    std::fprintf(stderr, "animation: frame %zu does not show the picture filmed at %lld ms\n", i,
                                 static_cast<long long>(times[shot]));
                    return 1;
                }
            start = end;
        }
        if (shot != images.size()) {
            std::fprintf(stderr, "animation: the frames end before the film\n");
            return 1;
        }
        std::printf("%s: read back, %zu frames give all %zu pictures filmed\n", argv[1], back.size(), images.size());
    }
    std::int64_t total = 0;
    for (const Frame& f : frames)
        total += f.ms;
    std::printf("%s: %zu frames, %.1f s, %lld bytes\n", argv[1], frames.size(), static_cast<double>(total) / 1000.0,
                static_cast<long long>(out.size()));
    return 0;
}
