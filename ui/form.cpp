// TForm's semantics: show, modal show, close, hide, minimise, the tab chain,
// preparing a hidden window, and what happens to the mouse capture and the
// activation when a window goes (ui/form.h says how each behaves).
#include "ui/form.h"

#include <QApplication>
#include <QBackingStore>
#include <QPainter>
#include <algorithm>
#include <limits>
#include <optional>

#include "ui/application.h"
#include "ui/frame.h"
#include "ui/layer.h"
#include "ui/surface.h"

// Qt Widgets' record of the widget that took the last press (the library
// exports it). It is cleared by the release; a press whose window is hidden
// before its release keeps it, and Qt then sends every later mouse event of
// the program to that hidden widget until the next press.
extern QWidget* qt_button_down;

namespace ui {

namespace {

void ReleaseCaptures(TContainer* c)
{
    if (Surface* s = c->GetSurface())
        s->ReleaseCapture();
    for (TControl* child : c->Controls())
        if (auto* box = dynamic_cast<TContainer*>(child))
            ReleaseCaptures(box);
}

void CollectTabChain(TContainer* c, std::vector<QWidget*>& chain)
{
    std::vector<TWinControl*> wins;
    for (TControl* child : c->Controls())
        if (auto* w = dynamic_cast<TWinControl*>(child))
            wins.push_back(w);
    // Numbered ones by number, then those with none (a stable sort keeps each
    // group in creation order).
    const auto place = [](const TWinControl* w) {
        return w->TabOrder() == TWinControl::kNoTabOrder ? std::numeric_limits<int>::max() : w->TabOrder();
    };
    std::stable_sort(wins.begin(), wins.end(),
                     [&](const TWinControl* a, const TWinControl* b) { return place(a) < place(b); });
    for (TWinControl* w : wins) {
        if (auto* box = dynamic_cast<TContainer*>(w))
            CollectTabChain(box, chain);
        else
            chain.push_back(w->Widget());
    }
}
}  // namespace

// ---------------------------------------------------------------- TForm

TForm::TForm(const TFormDesign& design) : design_(design)
{
    ownerForm_ = this;
    Layer::RegisterForm(this);
    window_ = new FormWindow(this);
    surface_ = window_->Client();
}

TForm::~TForm()
{
    DestroyControls();
    timers_.clear();
    Layer::UnregisterForm(this);
    delete window_;
}

int TForm::FrameLeft() const
{
    return FrameSize(design_.border).side;
}
int TForm::FrameTop() const
{
    return FrameSize(design_.border).top;
}
int TForm::Left() const
{
    return window_->FrameTopLeft().x();
}
int TForm::Top() const
{
    return window_->FrameTopLeft().y();
}
int TForm::ClientWidth() const
{
    return window_->Client()->width();
}
int TForm::ClientHeight() const
{
    return window_->Client()->height();
}

bool TForm::Active() const
{
    return Application->ActiveForm() == this;
}

void TForm::SetCaption(const std::string& caption)
{
    design_.caption = caption;
    if (this != Application->MainForm())
        window_->setWindowTitle(QString::fromStdString(caption));
    window_->update();
}

void TForm::RunCreate()
{
    ApplyTabOrder();
    if (OnCreate)
        Application->Guard(OnCreate);
}

void TForm::ApplyTabOrder()
{
    std::vector<QWidget*> chain;
    CollectTabChain(this, chain);
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

namespace {
// A window is painted ahead of its first show band by band, through an image
// of its width and this many rows: a whole window's image would be 1-2.5 MB
// more for the moment.
constexpr int kBandRows = 128;

// Paints what is hidden in a container now, so that its fonts and pictures
// are ready when it is first shown: each hidden control at the band's origin,
// a band of its rows at a time.
void PaintHidden(TContainer* c, QPainter& p)
{
    for (TControl* child : c->Controls()) {
        if (auto* g = dynamic_cast<TGraphicControl*>(child); g && !g->Visible()) {
            for (int y = 0; y < g->Height(); y += kBandRows) {
                p.save();
                p.translate(0, -y);
                p.setClipRect(0, y, g->Width(), std::min(kBandRows, g->Height() - y));
                g->Paint(p);
                p.restore();
            }
        } else if (auto* w = dynamic_cast<TWinControl*>(child)) {
            if (!w->Visible())
                for (int y = 0; y < w->Height(); y += kBandRows)
                    w->Widget()->render(&p, QPoint(), QRegion(0, y, w->Width(), kBandRows));
            if (auto* box = dynamic_cast<TContainer*>(w))
                PaintHidden(box, p);
        }
    }
}
}  // namespace

bool TForm::PrepareStep()
{
    const int bands = (window_->height() + kBandRows - 1) / kBandRows;
    const int step = prepared_++;
    if (step == 0) {
        window_->PrepareNative();
        // The image the window is painted into, shared with the X server:
        // made now (a round trip), its pages still untouched, so it takes no
        // memory before the window is first painted.
        if (QBackingStore* store = window_->backingStore())
            store->resize(window_->size());
        return true;
    }
    QImage band(window_->width(), kBandRows, QImage::Format_ARGB32_Premultiplied);
    if (step <= bands) {
        window_->render(&band, QPoint(), QRegion(0, (step - 1) * kBandRows, window_->width(), kBandRows));
        return true;
    }
    QPainter p(&band);
    PaintHidden(this, p);
    return false;
}

void TForm::MakeVisible()
{
    window_->PrepareNative();
    window_->ShowAtPlace();
}

void TForm::Show()
{
    if (!visible_) {
        visible_ = true;
        struct ShowAnyway {
            TForm* f;
            ~ShowAnyway()
            {
                if (f->visible_)
                    f->MakeVisible();
            }
        } showAnyway{this};
        // The show handler runs before the window is drawn.
        if (OnShow)
            OnShow();
    }
    if (!visible_)
        return;
    // A minimised window comes back: visible means on the screen.
    if (minimized_) {
        minimized_ = false;
        window_->HideMinimised();
        window_->ShowAtPlace();
    }
    if (window_->windowState() & Qt::WindowMinimized)
        window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    Layer::BringToFront(this);
    // The first activation gives the focus to the first field in tab order;
    // later ones give it back to the field that had it last.
    if (!window_->focusWidget()) {
        std::vector<QWidget*> chain;
        CollectTabChain(this, chain);
        for (QWidget* w : chain)
            if (w->isVisibleTo(window_) && w->isEnabled() && w->focusPolicy() != Qt::NoFocus) {
                w->setFocus(Qt::ActiveWindowFocusReason);
                break;
            }
    }
}

void TForm::ShowModal()
{
    if (visible_)
        throw EInvalidOperation("Cannot make a visible window modal");
    for (TForm* f : Application->Forms())
        ReleaseCaptures(f);
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();

    TForm* before = Application->ActiveForm();
    std::vector<TForm*> disabled;
    for (TForm* f : Application->Forms())
        if (f != this && f->visible_ && f->enabled_) {
            f->SetEnabledByModal(false);
            disabled.push_back(f);
        }
    modal_ = true;
    modalEnded_ = false;
    Layer::PushModal(this);

    auto finish = [&] {
        const bool ending = Application->Terminated();
        modal_ = false;
        Layer::PopModal(this);
        for (TForm* f : disabled)
            f->SetEnabledByModal(true);  // before the hide, so the activation can go back
        TForm* successor = (before && before != this && before->visible_) ? before : nullptr;
        HideWindow(successor, ending);
    };
    try {
        Show();
    } catch (...) {
        finish();
        throw;
    }
    Application->RunLoop([this] { return modalEnded_; });
    if (!Application->Terminated() && OnClose)
        Application->Guard(OnClose);
    finish();
}

void TForm::Close()
{
    if (modal_) {
        modalEnded_ = true;
        return;
    }
    if (OnClose)
        OnClose();
    if (this == Application->MainForm()) {
        Application->Terminate();
        return;
    }
    Hide();
}

void TForm::Hide()
{
    // The activation passes to the innermost modal window, else the main window.
    TForm* successor = nullptr;
    const auto& modal = Application->ModalStack();
    for (auto it = modal.rbegin(); it != modal.rend() && !successor; ++it)
        if (*it != this && (*it)->visible_)
            successor = *it;
    if (!successor && Application->MainForm() != this && Application->MainForm() && Application->MainForm()->visible_ &&
        Application->MainForm()->enabled_)
        successor = Application->MainForm();
    HideWindow(successor, false);
}

// The minimise box. Only the main window has a task bar entry; any other
// window leaves the screen, and a small caption bar at the lower left of the
// work area stands for it until it is shown again (a click on that bar shows
// it). Window managers minimise a transient window together with the main
// window and its other transients, so the window is taken off the screen,
// not minimised. The activation passes to the window under it.
void TForm::Minimize()
{
    if (!visible_ || minimized_)
        return;
    ReleaseCaptures(this);
    if (this == Application->MainForm()) {
        Layer::LetGo(this);
        window_->showMinimized();
        return;
    }
    minimized_ = true;
    window_->hide();
    // The bar keeps clear of the point a shown window keeps within reach.
    std::optional<QPoint> reach;
    for (TForm* f : Application->Forms()) {
        reach = f->Window()->ReachOnScreen();
        if (reach)
            break;
    }
    window_->ShowMinimised(reach);
    // Once it is off the screen: the platform takes the activation from a
    // window that it hides.
    Layer::LetGo(this);
}

void TForm::HideWindow(TForm* successor, bool ending)
{
    if (!visible_)
        return;
    visible_ = false;
    minimized_ = false;
    window_->HideMinimised();
    ++hideCount_;
    ReleaseCaptures(this);
    window_->hide();
    hiddenAt_ = Application->Now();
    imageHeld_ = true;
    // A control of this window that holds the mouse lets it go: the release
    // will not come to a hidden window.
    if (qt_button_down && window_->isAncestorOf(qt_button_down))
        qt_button_down = nullptr;
    if (QWidget* grabber = QWidget::mouseGrabber(); grabber && (grabber == window_ || window_->isAncestorOf(grabber)))
        grabber->releaseMouse();
    if (Application->ActiveForm() == this) {
        if (successor && !ending) {
            Layer::BringToFront(successor);
        } else {
            Layer::SetActiveForm(nullptr);
        }
    }
}

void TForm::ReleaseImage(std::int64_t now)
{
    // Not at the hide itself: giving the image back waits for the X server,
    // and the window shown next in the same handler would pay for it.
    if (!imageHeld_ || visible_ || now - hiddenAt_ < kKeepImageMs)
        return;
    imageHeld_ = false;
    if (QBackingStore* store = window_->backingStore())
        store->resize(QSize(1, 1));
}

void TForm::SetEnabledByModal(bool enabled)
{
    enabled_ = enabled;
}

void TForm::Deactivated()
{
    if (OnDeactivate)
        Application->Guard(OnDeactivate);
}

void TForm::CloseFromDesktop()
{
    if (this == Application->MainForm()) {
        Application->Guard([this] { Close(); });
        return;
    }
    if (design_.icons.systemMenu && enabled_)
        Application->Guard([this] { Close(); });
}

}  // namespace ui
