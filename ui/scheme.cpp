// The classic desktop look: the colour scheme, the style, the face table,
// the pictures, and the translation of Qt's keys and buttons.
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>

#include "ui/internal.h"

namespace ui {

namespace {

struct SchemeColour {
    TColor name;
    QRgb value;
};

// "The desktop's colour scheme": the classic grey scheme.
constexpr SchemeColour kScheme[] = {
    {clBtnFace, 0xC0C0C0},       {clWindow, 0xFFFFFF},    {clWindowText, 0x000000},
    {clBtnShadow, 0x808080},     {clBtnHighlight, 0xFFFFFF}, {clHighlight, 0x000080},
    {clHighlightText, 0xFFFFFF}, {clGrayText, 0x808080},  {cl3DDkShadow, 0x000000},
    {cl3DLight, 0xDFDFDF},
};

struct Face {
    const char* designed;
    const char* installed;
    double scale = 1.0;  // the stand-in's size for the same design height
};

// The faces the windows name, and the installed faces that stand in for them.
constexpr Face kFaces[] = {
    {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"ＭＳ ゴシック", "IPAGothic"},
    {"ＭＳ Ｐ明朝", "IPAPMincho"},
    {"ＭＳ 明朝", "IPAMincho"},
    {"Times New Roman", "Liberation Serif"},
    // "System" is a bitmap face whose 16-pixel height is the whole cell; its
    // letters are about 13 pixels, and so is the stand-in's.
    {"System", "Liberation Sans", 0.8125},
    {"Terminal", "IPAGothic"},
    {"Small Fonts", "Liberation Sans"},
};

const Face* InstalledFace(const std::string& designed)
{
    for (const Face& f : kFaces)
        if (designed == f.designed)
            return &f;
    return nullptr;
}

// Qt's "Windows" style, with the password character that a field sets (and
// no delay before a typed character turns into it).
class ClassicStyle : public QProxyStyle {
public:
    explicit ClassicStyle(QStyle* base) : QProxyStyle(base) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter && widget) {
            const uint c = widget->property(kPasswordCharProperty).toUInt();
            if (c)
                return static_cast<int>(c);
        }
        if (hint == SH_LineEdit_PasswordMaskDelay)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

}  // namespace

QColor ToQColor(TColor color)
{
    if (color & clSchemeBit) {
        for (const SchemeColour& s : kScheme)
            if (s.name == color)
                return QColor(s.value);
        return QColor(0xC0C0C0);
    }
    return QColor(QRgb(color & 0xFFFFFF));
}

QColor Inverse(const QColor& c)
{
    return QColor(255 - c.red(), 255 - c.green(), 255 - c.blue());
}

void ApplyClassicLook()
{
    if (QStyle* style = QStyleFactory::create("Windows"))
        QApplication::setStyle(new ClassicStyle(style));
    QPalette p;
    const QColor face = ToQColor(clBtnFace);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Window, face);
        p.setColor(g, QPalette::Button, face);
        p.setColor(g, QPalette::Base, ToQColor(clWindow));
        p.setColor(g, QPalette::AlternateBase, ToQColor(clWindow));
        p.setColor(g, QPalette::Light, ToQColor(clBtnHighlight));
        p.setColor(g, QPalette::Midlight, ToQColor(cl3DLight));
        p.setColor(g, QPalette::Mid, ToQColor(clBtnShadow));
        p.setColor(g, QPalette::Dark, ToQColor(clBtnShadow));
        p.setColor(g, QPalette::Shadow, ToQColor(cl3DDkShadow));
        p.setColor(g, QPalette::Highlight, ToQColor(clHighlight));
        p.setColor(g, QPalette::HighlightedText, ToQColor(clHighlightText));
        const QColor text = g == QPalette::Disabled ? ToQColor(clGrayText) : ToQColor(clWindowText);
        p.setColor(g, QPalette::WindowText, text);
        p.setColor(g, QPalette::Text, text);
        p.setColor(g, QPalette::ButtonText, text);
        p.setColor(g, QPalette::ToolTipBase, QColor(0xFFFFE1));
        p.setColor(g, QPalette::ToolTipText, text);
    }
    QApplication::setPalette(p);
    QFont f = ToQFont(TFont{"ＭＳ Ｐゴシック", 12});
    QApplication::setFont(f);
}

void InstallFontSubstitutions()
{
    const QStringList families = QFontDatabase::families();
    std::set<std::string> warned;
    for (const Face& f : kFaces) {
        QFont::insertSubstitution(QString::fromUtf8(f.designed), QString::fromUtf8(f.installed));
        if (!families.contains(QString::fromUtf8(f.installed)) && warned.insert(f.installed).second)
            std::fprintf(stderr, "morvane: font \"%s\" is not installed; a fallback face is used\n", f.installed);
    }
}

QFont ToQFont(const TFont& font)
{
    QFont f;
    const Face* face = InstalledFace(font.name);
    f.setFamilies({face ? QString::fromUtf8(face->installed) : QString::fromStdString(font.name),
                   QStringLiteral("IPAPGothic"), QStringLiteral("Liberation Sans")});
    const int height = font.height > 0 ? font.height : 12;
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(height * (face ? face->scale : 1.0)))));
    f.setBold(font.bold);
    // Period look: no antialiasing, as on the desktops the windows were designed for.
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

QFont CaptionFont()
{
    return ToQFont(TFont{"Liberation Sans", 11, true});
}

// ---------------------------------------------------------------- pictures
//
// A picture is decoded once, on a helper thread as soon as a control names it
// (PreparePicture), so that no window waits for its pictures when it is first
// painted; the loop thread decodes one itself only when nobody asked earlier.
// Every picture of the program has a handful of colours, so it is kept as a
// colour table and one byte a pixel, or one bit for the many that have two
// colours: all of them together take a tenth of what they would as
// full-colour pixmaps. They are painted through a band of full-colour
// pixels, which costs about as much as painting full-colour pixmaps does.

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
    const QString base = QStringLiteral(":/pictures/") + QString::fromUtf8(picture.name ? picture.name : "");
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
    const bool direct = f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
                        f == QImage::Format_ARGB32_Premultiplied;
    const QRgb opaque = f == QImage::Format_RGB32 ? 0xFF000000u : 0u;
    QImage out(source.size(), QImage::Format_Indexed8);
    QList<QRgb> table;
    QHash<QRgb, uchar> index;
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* line = out.scanLine(y);
        QRgb last = 0;
        uchar lastIndex = 0;
        bool haveLast = false;
        for (int x = 0; x < source.width(); ++x) {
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
    for (int y = 0; y < out.height(); ++y) {
        const uchar* in = out.constScanLine(y);
        uchar* bits = mono.scanLine(y);
        for (int x = 0; x < out.width(); ++x)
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

}  // namespace

namespace {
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
    // A picture asked for first goes ahead of the others in the queue (it may
    // stand in it twice: whichever turn comes first decodes it).
    Decoders()->start(QRunnable::create([picture, name] {
        PictureStore& store = Store();
        std::unique_lock<std::mutex> g(store.lock);
        PictureSlot& slot = store.entries[name];
        if (slot.state == PictureSlot::Queued)
            DecodeInto(g, slot, picture);
    }), first ? 1 : 0);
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
    const bool opaque = !table.isEmpty() &&
                        std::all_of(table.begin(), table.end(), [](QRgb c) { return qAlpha(c) == 255; });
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

int VirtualKey(int k)
{
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9))
        return k;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return VK_F1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Return: case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Tab: case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Insert: return 45;
    default: return 0;
    }
}

TShiftState ShiftFromQt(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons, bool doubleClick)
{
    TShiftState s = 0;
    if (mods & Qt::ShiftModifier) s |= ssShift;
    if (mods & Qt::AltModifier) s |= ssAlt;
    if (mods & Qt::ControlModifier) s |= ssCtrl;
    if (buttons & Qt::LeftButton) s |= ssLeft;
    if (buttons & Qt::RightButton) s |= ssRight;
    if (buttons & Qt::MiddleButton) s |= ssMiddle;
    if (doubleClick) s |= ssDouble;
    return s;
}

TMouseButton ButtonFromQt(Qt::MouseButton b)
{
    switch (b) {
    case Qt::RightButton: return TMouseButton::mbRight;
    case Qt::MiddleButton: return TMouseButton::mbMiddle;
    default: return TMouseButton::mbLeft;
    }
}

}  // namespace ui
