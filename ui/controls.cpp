// Graphic controls, containers and the surface that paints and routes them.
#include "ui/controls.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/application.h"
#include "ui/form.h"
#include "ui/internal.h"

namespace ui {

// ---------------------------------------------------------------- TControl

TControl::TControl(TContainer* parent, int left, int top, int width, int height)
    : form_(parent->OwnerForm()), parent_(parent), left_(left), top_(top), width_(width), height_(height)
{
}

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

int TControl::ClientLeft() const { return left_ + parent_->OriginX(); }
int TControl::ClientTop() const { return top_ + parent_->OriginY(); }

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

// ---------------------------------------------------------------- graphic controls

TGraphicControl::TGraphicControl(TContainer* parent, int left, int top, int width, int height)
    : TControl(parent, left, top, width, height)
{
}

bool TGraphicControl::HitTest(int, int) const
{
    return true;
}

TImage::TImage(TContainer* parent, int left, int top, Picture picture)
    : GraphicDesigned(parent, left, top, picture.width, picture.height), picture_(picture)
{
    PreparePicture(picture_);
}

void TImage::Paint(QPainter& p)
{
    DrawPicture(p, picture_);
}

namespace {
QString Displayed(const std::string& caption)
{
    // The text without its accelerator marks: "&&" is one "&", a lone "&" vanishes.
    const QString s = QString::fromStdString(caption);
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
    : GraphicDesigned(parent, left, top, 0, 0), caption_(std::move(caption)), font_(std::move(font))
{
}

void TLabel::SetCaption(const std::string& caption)
{
    if (caption == caption_)
        return;
    Changed();
    caption_ = caption;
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

void TLabel::Measure() const
{
    if (measured_ || !autoSize_)
        return;
    measured_ = true;
    const QFont f = ToQFont(font_);
    const QFontMetrics fm(f);
    const QFontMetricsF fmf(f);
    QString text = Displayed(caption_);
    if (text.isEmpty())
        text = QStringLiteral(" ");
    // A line is as high as the font's ascent and descent, each rounded up.
    width_ = fm.horizontalAdvance(text);
    height_ = static_cast<int>(std::ceil(fmf.ascent()) + std::ceil(fmf.descent()));
}

void TLabel::Paint(QPainter& p)
{
    if (!transparent_)
        p.fillRect(0, 0, width_, height_, ToQColor(color_ == clNone ? parent_->BackgroundColor() : color_));
    p.setFont(ToQFont(font_));
    p.setPen(ToQColor(font_.color));
    p.drawText(QRect(0, 0, width_, height_), Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextSingleLine,
               QString::fromStdString(caption_));
}

TBevel::TBevel(TContainer* parent, int left, int top, int width, int height, Shape shape)
    : GraphicDesigned(parent, left, top, width, height), shape_(shape)
{
}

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
{
}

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
{
}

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
    if (!showText_)
        return;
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

// ---------------------------------------------------------------- Surface

Surface::Surface(TContainer* owner, QWidget* parent, bool fillBackground)
    : QWidget(parent), owner_(owner), fill_(fillBackground)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    if (fill_)
        setAttribute(Qt::WA_OpaquePaintEvent);
}

void Surface::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    if (fill_)
        p.fillRect(e->rect(), ToQColor(owner_->BackgroundColor()));
    for (TGraphicControl* g : owner_->Graphics()) {
        if (!g->Visible())
            continue;
        const QRect r(g->Left(), g->Top(), g->Width(), g->Height());
        if (!r.intersects(e->rect()))
            continue;
        p.save();
        p.translate(r.topLeft());
        p.setClipRect(0, 0, r.width(), r.height());
        g->Paint(p);
        p.restore();
    }
}

TGraphicControl* Surface::ControlAt(const QPoint& pt) const
{
    const auto& g = owner_->Graphics();
    for (auto it = g.rbegin(); it != g.rend(); ++it) {
        TGraphicControl* c = *it;
        if (c->Visible() && QRect(c->Left(), c->Top(), c->Width(), c->Height()).contains(pt) &&
            c->HitTest(pt.x() - c->Left(), pt.y() - c->Top()))
            return c;
    }
    return nullptr;
}

namespace {
TMouse MouseAt(QMouseEvent* e, TGraphicControl* c, bool doubleClick)
{
    const QPoint p = e->position().toPoint();
    return TMouse{ButtonFromQt(e->button()), ShiftFromQt(e->modifiers(), e->buttons(), doubleClick),
                  p.x() - c->Left(), p.y() - c->Top()};
}
}  // namespace

void Surface::Press(QMouseEvent* e, bool doubleClick)
{
    // A press with no other button held starts a new capture (a window
    // hidden mid-press never saw the release of the old one).
    if (e->buttons() == e->button() || !captured_) {
        captured_ = ControlAt(e->position().toPoint());
        clickCandidate_ = e->button() == Qt::LeftButton && !doubleClick;
    } else {
        clickCandidate_ = false;
    }
    TGraphicControl* c = captured_;
    if (c && c->OnMouseDown)
        Application->Guard([&] { c->OnMouseDown(MouseAt(e, c, doubleClick)); });
}

void Surface::mousePressEvent(QMouseEvent* e)
{
    Press(e, false);
}

void Surface::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The second press of a double click: a mouse-down again, but no click.
    Press(e, true);
}

void Surface::mouseReleaseEvent(QMouseEvent* e)
{
    TGraphicControl* c = captured_;
    if (e->buttons() == Qt::NoButton)
        captured_ = nullptr;
    if (!c)
        return;
    const TMouse m = MouseAt(e, c, false);
    const bool click = clickCandidate_ && e->button() == Qt::LeftButton && m.x >= 0 && m.y >= 0 &&
                       m.x < c->Width() && m.y < c->Height();
    clickCandidate_ = false;
    if (click && c->OnClick)
        Application->Guard(c->OnClick);
    if (c->OnMouseUp)
        Application->Guard([&] { c->OnMouseUp(m); });
}

void Surface::mouseMoveEvent(QMouseEvent* e)
{
    if (captured_) {
        TGraphicControl* c = captured_;
        if (c->OnMouseMove)
            Application->Guard([&] { c->OnMouseMove(MouseAt(e, c, false)); });
        return;
    }
    TGraphicControl* c = ControlAt(e->position().toPoint());
    setCursor(c && c->Cursor() == TCursor::crHandPoint ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (c) {
        if (c->OnMouseMove)
            Application->Guard([&] { c->OnMouseMove(MouseAt(e, c, false)); });
        return;
    }
    TForm* form = owner_->OwnerForm();
    if (owner_ == form && form->OnMouseMove) {
        const QPoint p = e->position().toPoint();
        Application->Guard([&] {
            form->OnMouseMove(TMouse{TMouseButton::mbLeft, ShiftFromQt(e->modifiers(), e->buttons()), p.x(), p.y()});
        });
    }
}

}  // namespace ui
