// Controls and containers: a control's place, visibility and enabled state,
// a container's ownership of its children (it destroys them), and the graphic
// controls that the surface paints: image, label, bevel, shape and gauge.
// How the mouse reaches them is ui/surface.cpp.
#include "ui/controls.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "ui/application.h"
#include "ui/faces.h"
#include "ui/form.h"
#include "ui/picturepaint.h"
#include "ui/scheme.h"
#include "ui/sharedtext.h"
#include "ui/surface.h"

namespace ui {

// ---------------------------------------------------------------- TControl

TControl::TControl(TContainer* parent, int left, int top, int width, int height)
    : form_(parent->OwnerForm()), parent_(parent), left_(left), top_(top), width_(width), height_(height)
{}

TControl::~TControl() = default;

void TControl::SetVisible(bool visible)
{
    if (visible == visible_)
        return;
    visible_ = visible;
    VisibilityChanged();
    Changed();
}

void TControl::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    EnabledChanged();
    Changed();
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    if (left == left_ && top == top_ && width == width_ && height == height_)
        return;
    Changed();
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    BoundsChanged();
    Changed();
}

int TControl::ClientLeft() const
{
    return left_ + parent_->OriginX();
}
int TControl::ClientTop() const
{
    return top_ + parent_->OriginY();
}

void TControl::Changed()
{
    // Only a window on the screen needs repainting.
    Surface* s = parent_->GetSurface();
    if (s && s->isVisible())
        s->update(QRect(left_, top_, Width(), Height()));
}

// ---------------------------------------------------------------- TContainer

TContainer::~TContainer()
{
    DestroyControls();
}

void TContainer::Adopt(TControl* control)
{
    controls_.push_back(control);
    if (auto* g = dynamic_cast<TGraphicControl*>(control))
        graphics_.push_back(g);
    if (surface_)
        surface_->update();
}

void TContainer::DestroyControls()
{
    graphics_.clear();
    while (!controls_.empty()) {
        TControl* c = controls_.back();
        controls_.pop_back();
        delete c;
    }
}

// ---------------------------------------------------------------- shared texts

namespace {
// The long texts that fields handed out lately (as Text()), to be shared by
// whoever keeps them.
std::vector<std::weak_ptr<const std::string>>& Offered()
{
    static std::vector<std::weak_ptr<const std::string>> offered;
    return offered;
}
constexpr std::size_t kShareFrom = 65536;  // shorter texts are copied: that costs nothing
}  // namespace

void OfferText(const std::shared_ptr<const std::string>& text)
{
    if (text->size() < kShareFrom)
        return;
    auto& offered = Offered();
    std::erase_if(offered, [](const auto& w) { return w.expired(); });
    offered.push_back(text);
}

std::shared_ptr<const std::string> SharedText(const std::string& text)
{
    if (text.size() >= kShareFrom)
        for (const auto& w : Offered())
            if (auto shared = w.lock(); shared && shared.get() == &text)
                return shared;
    return std::make_shared<const std::string>(text);
}

// ---------------------------------------------------------------- graphic controls

TGraphicControl::TGraphicControl(TContainer* parent, int left, int top, int width, int height)
    : TControl(parent, left, top, width, height)
{}

TImage::TImage(TContainer* parent, int left, int top, Picture picture)
    : GraphicDesigned(parent, left, top, picture.width, picture.height), picture_(picture)
{}

void TImage::Paint(QPainter& p)
{
    DrawPicture(p, picture_);
}

namespace {
QString Displayed(const QString& s)
{
    // The text without its accelerator marks: "&&" is one "&", a lone "&" vanishes.
    QString out;
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == u'&') {
            if (i + 1 < s.size() && s[i + 1] == u'&') {
                out += u'&';
                ++i;
            }
            continue;
        }
        out += s[i];
    }
    return out;
}
}  // namespace

TLabel::TLabel(TContainer* parent, int left, int top, std::string caption, TFont font)
    : GraphicDesigned(parent, left, top, 0, 0),
      caption_(std::make_shared<const std::string>(std::move(caption))),
      font_(std::move(font))
{}

void TLabel::SetCaption(const std::string& caption)
{
    if (caption == *caption_)
        return;
    Changed();
    caption_ = SharedText(caption);
    measured_ = false;
    Changed();
}

TLabel* TLabel::FixedSize(int width, int height)
{
    autoSize_ = false;
    measured_ = true;
    SetBounds(left_, top_, width, height);
    return this;
}

namespace {
int PrimaryScreenReach()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry().width() : 0;
}

// Whether UTF-8 text may hold a right-to-left run (Hebrew, Arabic and their
// neighbours, the right-to-left marks and overrides): in such text the part
// that shows at the left need not be the text's beginning.
bool MayRunRightToLeft(const std::string& s, std::size_t from)
{
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    for (std::size_t i = from; i < n; ++i) {
        // Eight bytes of ASCII at a time, the usual case.
        while (i + 8 <= n) {
            std::uint64_t eight;
            std::memcpy(&eight, p + i, 8);
            if (eight & 0x8080808080808080ull)
                break;
            i += 8;
        }
        if (i >= n)
            break;
        const unsigned char b = p[i];
        if (b < 0xD6)
            continue;
        const unsigned char b1 = i + 1 < n ? p[i + 1] : 0, b2 = i + 2 < n ? p[i + 2] : 0;
        if (b <= 0xDF || (b == 0xE0 && b1 >= 0xA0 && b1 <= 0xA3) ||
            (b == 0xE2 && ((b1 == 0x80 && (b2 == 0x8F || b2 == 0xAB || b2 == 0xAE)) || (b1 == 0x81 && b2 == 0xA7))) ||
            (b == 0xEF && b1 >= 0xAC && b1 <= 0xBB) || (b == 0xF0 && ((b1 == 0x90 && b2 >= 0xA0) || b1 == 0x9E)))
            return true;
    }
    return false;
}
}  // namespace

void TLabel::Measure() const
{
    if (measured_ || !autoSize_)
        return;
    measured_ = true;
    const QFont f = ToQFont(font_);
    const QFontMetrics fm(f);
    height_ = LineHeight(font_);
    // The label grows to the right with its text, and its window cuts it off
    // at the window's right edge (or the screen's): a text that reaches
    // beyond is measured, and painted, only as far as it can show.
    const int reach = std::max(form_->ClientWidth(), PrimaryScreenReach()) - ClientLeft() + 64;
    const std::string& caption = *caption_;
    std::size_t bytes = 0, piece = 256;
    QString shown;
    int width = 0;
    while (bytes < caption.size()) {
        std::size_t end = std::min(caption.size(), bytes + piece);
        while (end < caption.size() && (static_cast<unsigned char>(caption[end]) & 0xC0) == 0x80)
            ++end;  // whole characters only
        shown += QString::fromUtf8(caption.data() + bytes, static_cast<qsizetype>(end - bytes));
        bytes = end;
        const QString displayed = Displayed(shown);
        width = fm.horizontalAdvance(displayed.isEmpty() ? QStringLiteral(" ") : displayed);
        // Past the reach (or a pile of characters that take no room): the rest cannot show.
        if ((width > reach || shown.size() > 65536) && !MayRunRightToLeft(caption, bytes))
            break;
        piece *= 2;
    }
    shownBytes_ = bytes;
    width_ = caption.empty() ? fm.horizontalAdvance(QStringLiteral(" ")) : width;
    if (bytes < caption.size())
        width_ = std::max(width_, reach);
}

void TLabel::Paint(QPainter& p)
{
    p.fillRect(0, 0, width_, height_, ToQColor(color_ == clNone ? parent_->BackgroundColor() : color_));
    p.setFont(ToQFont(font_));
    p.setPen(ToQColor(font_.color));
    const std::string& caption = *caption_;
    const std::size_t bytes = autoSize_ ? shownBytes_ : caption.size();
    p.drawText(QRect(0, 0, width_, height_), Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextSingleLine,
               QString::fromUtf8(caption.data(), static_cast<qsizetype>(bytes)));
}

TBevel::TBevel(TContainer* parent, int left, int top, int width, int height, Shape shape)
    : GraphicDesigned(parent, left, top, width, height), shape_(shape)
{}

void TBevel::Paint(QPainter& p)
{
    const QColor shadow = ToQColor(clBtnShadow), light = ToQColor(clBtnHighlight);
    if (shape_ == bsBottomLine) {
        p.fillRect(0, height_ - 2, width_, 1, shadow);
        p.fillRect(0, height_ - 1, width_, 1, light);
        return;
    }
    // A lowered frame: shadow at the top and left, highlight at the bottom and right.
    p.fillRect(0, 0, width_, 1, shadow);
    p.fillRect(0, 0, 1, height_, shadow);
    if (height_ > 1)
        p.fillRect(0, height_ - 1, width_, 1, light);
    if (width_ > 1)
        p.fillRect(width_ - 1, 1, 1, height_ - 1, light);
}

TShape::TShape(TContainer* parent, int left, int top, int width, int height, TColor pen, PenMode mode)
    : GraphicDesigned(parent, left, top, width, height), pen_(pen), mode_(mode)
{}

void TShape::Paint(QPainter& p)
{
    if (mode_ == pmMergeNotPen)
        p.setCompositionMode(QPainter::RasterOp_NotSourceOrDestination);
    // The one-pixel outline as four strips, the upright ones in pieces of
    // fewer than 96 rows: Qt would share out a taller strip among the threads
    // of its pool. A corner that two strips cover merges the same either way.
    const QColor pen = ToQColor(pen_);
    p.fillRect(0, 0, width_, 1, pen);
    p.fillRect(0, height_ - 1, width_, 1, pen);
    for (int y = 0; y < height_; y += 64) {
        const int rows = std::min(64, height_ - y);
        p.fillRect(0, y, 1, rows, pen);
        p.fillRect(width_ - 1, y, 1, rows, pen);
    }
}

TGauge::TGauge(TContainer* parent, int left, int top, int width, int height)
    : GraphicDesigned(parent, left, top, width, height)
{}

void TGauge::SetProgress(int progress)
{
    progress = std::clamp(progress, min_, max_);
    if (progress == progress_)
        return;
    progress_ = progress;
    Changed();
}

int TGauge::PercentDone() const
{
    return max_ == min_ ? 0 : static_cast<int>(static_cast<long long>(progress_ - min_) * 100 / (max_ - min_));
}

void TGauge::Paint(QPainter& p)
{
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, width_ - 1, height_ - 1);
    const QRect inner(1, 1, width_ - 2, height_ - 2);
    const QColor back = ToQColor(back_ == clNone ? parent_->BackgroundColor() : back_);
    if (back_ != clNone)
        p.fillRect(inner, back);
    const int barWidth = inner.width() * PercentDone() / 100;
    const QRect bar(inner.left(), inner.top(), barWidth, inner.height());
    const QColor fore = ToQColor(fore_);
    p.fillRect(bar, fore);
    // The text in the inverse of what lies beneath it: two clipped passes.
    const QString text = QString::asprintf("%d%%", PercentDone());
    p.setFont(ToQFont(font_));
    p.save();
    p.setClipRect(bar);
    p.setPen(Inverse(fore));
    p.drawText(inner, Qt::AlignCenter, text);
    p.restore();
    p.save();
    p.setClipRect(QRect(bar.right() + 1, inner.top(), inner.width() - barWidth, inner.height()));
    p.setPen(Inverse(back));
    p.drawText(inner, Qt::AlignCenter, text);
    p.restore();
}

}  // namespace ui