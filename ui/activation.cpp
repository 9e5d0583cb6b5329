// The activation bookkeeping: which window of the program is the active one,
// and how the program's own choice and the desktop's reports are reconciled.
//
// The program chooses (BringToFront: a press in a window, a window shown) and
// marks its choice active at once; the desktop reports activation later
// (PlatformActivated), sometimes with a window of its own choosing. A report
// that contradicts the program's choice within kOwnChoiceMs of it is taken for
// the window manager's late answer and overruled; a later one is the user's
// doing and followed. The moment is measured on the monotonic clock, also
// under the tests' virtual one: the desktop answers in real time. Input to a
// window that a modal window has disabled is dropped here, and a press there
// brings the innermost modal window to the front instead, with the windows
// that lay over the pressed one back over it.
#include "ui/activation.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "ui/application.h"
#include "ui/form.h"
#include "ui/frame.h"
#include "ui/layer.h"
#include "ui/x11.h"

namespace ui {

namespace {

// A window the desktop has mapped and shows: one that is only being shown
// gets the front and the focus from the desktop as any new window does.
bool OnScreen(TForm* f)
{
    const QWindow* w = f->Window()->windowHandle();
    return f->Visible() && f->Window()->isVisible() && w && w->isExposed();
}

// Input to a window that a modal window has disabled is dropped here, so the
// disabled window keeps its look (a disabled QWidget would grey its fields).
// A press anywhere in an enabled window brings it to the front and makes it
// the active one, also when it is active already but lies under another
// window; a press in a disabled window does so for the innermost modal
// window -- as on the desktops the program was designed for, whether or not
// a window manager does so too.
class InputFilter : public QObject {
protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) && o->isWidgetType()) {
            FormWindow* w = WindowOf(static_cast<QWidget*>(o));
            if (w && w->Form()->Visible()) {
                if (w->Form()->Enabled())
                    Layer::BringToFront(w->Form());
                else
                    Layer::BringBackOver(w->Form());
            }
        }
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd: break;
        default: return false;
        }
        if (!o->isWidgetType())
            return false;
        FormWindow* w = WindowOf(static_cast<QWidget*>(o));
        return w && !w->Form()->Enabled();
    }
};

}  // namespace

QObject* NewInputFilter()
{
    return new InputFilter;
}

void Activation::SetActiveForm(TForm* form)
{
    if (form == activeForm_)
        return;
    TForm* old = activeForm_;
    activeForm_ = form;
    if (old) {
        old->Window()->UpdateCaption();
        Layer::Deactivated(old);
    }
    if (form)
        form->Window()->UpdateCaption();
}

TForm* Activation::InnermostModal() const
{
    const std::vector<TForm*>& modalStack = Application->ModalStack();
    for (auto it = modalStack.rbegin(); it != modalStack.rend(); ++it)
        if ((*it)->Visible())
            return *it;
    return nullptr;
}

// The program's own choice of the window in front: raised, marked active at
// once, and asked of the desktop. The window manager answers with a report
// (PlatformActivated) some milliseconds later -- or, after a window of the
// program went away, with a report of a window of its own choosing.
void Activation::BringToFront(TForm* form)
{
    ownChoiceAt_ = monotonic_.Now();
    SetActiveForm(form);
    MoveToTop(form);
    if (OnScreen(form))
        AwaitAnswer({form});
    RaiseWindow(form->Window());
    form->Window()->activateWindow();
}

void Activation::MoveToTop(TForm* form)
{
    frontOrder_.erase(std::remove(frontOrder_.begin(), frontOrder_.end(), form), frontOrder_.end());
    frontOrder_.push_back(form);
}

// A window manager raises the window pressed before the program sees the
// press. Where the desktop restacks only for an activation (i3), raising
// the innermost modal window alone would leave the program's other windows
// under the disabled one: each window that lay over it is asked for in turn,
// back to front, the modal window last. Only the modal window is marked
// active, so no caption flickers and no window sees its activation pass.
void Activation::BringBackOver(TForm* pressed)
{
    TForm* modal = InnermostModal();
    if (!modal)
        return;
    auto it = std::find(frontOrder_.begin(), frontOrder_.end(), pressed);
    const std::vector<TForm*> over(it == frontOrder_.end() ? frontOrder_.begin() : it + 1, frontOrder_.end());
    std::vector<TForm*> asked;
    for (TForm* f : over)
        if (f != modal && f->Visible() && f->Window()->isVisible()) {
            RaiseWindow(f->Window());
            f->Window()->activateWindow();
            if (OnScreen(f))
                asked.push_back(f);
        }
    BringToFront(modal);
    // Awaited with the modal window: the ones over the pressed window too.
    if (!asked_.empty() && asked_.back() == modal)
        asked_.insert(asked_.begin(), asked.begin(), asked.end());
}

// A desktop that follows the request gives the chosen window the focus within
// a frame or two. One that leaves windows already on the screen where they
// lie (sway, by default) gives it nothing: once kAnswerMs have gone by with
// the chosen window still the program's choice and another of the program's
// windows holding the X focus, the windows asked for are mapped anew, in their
// order, and such a desktop puts each in front as it maps it. When the
// program does not hold the focus at all, the user is elsewhere and nothing
// is done.
void Activation::AwaitAnswer(std::vector<TForm*> asked)
{
    // Asked again for the window it awaits: the windows asked for with it
    // stay, and so does the moment of the first request.
    const bool again = answerWatch_ && answerWatch_->isActive() && !asked_.empty() && asked_.back() == asked.back();
    if (again)
        return;
    asked_ = std::move(asked);
    if (!answerWatch_) {
        answerWatch_ = new QTimer(qApp);
        answerWatch_->setSingleShot(true);
        QObject::connect(answerWatch_, &QTimer::timeout, answerWatch_, [this] { CheckAnswer(); });
    }
    answerWatch_->start(kAnswerMs);
}

void Activation::CheckAnswer()
{
    const std::vector<TForm*> asked = std::exchange(asked_, {});
    if (asked.empty() || asked.back() != activeForm_ || !OnScreen(activeForm_))
        return;
    // The X server's focus, not Qt's: Qt may take a request for granted.
    const xcb_window_t focus = InputFocus();
    auto holds = [focus](const TForm* f) { return f->Window()->internalWinId() == focus; };
    if (focus == XCB_NONE || holds(activeForm_) ||
        std::none_of(Application->Forms().begin(), Application->Forms().end(), holds))
        return;
    for (TForm* f : asked)
        if (OnScreen(f))
            MapAgain(f->Window());
}

// As on the desktops the program was designed for, a window that is
// minimised hands the activation to the window under it: with no window
// manager nothing else would, and the login window's caption would stay
// grey with typed keys going nowhere until a click. A window manager that
// picks another one is overruled as for any choice of the program's own.
void Activation::LetGo(TForm* form)
{
    if (activeForm_ != form)
        return;
    for (auto it = frontOrder_.rbegin(); it != frontOrder_.rend(); ++it)
        if (*it != form && (*it)->Visible() && (*it)->Enabled() && (*it)->Window()->isVisible()) {
            BringToFront(*it);
            return;
        }
    SetActiveForm(nullptr);
    ownChoiceAt_ = -kOwnChoiceMs;
}

// Activation that the desktop reports. The program's own last choice stands:
//   - a report of the window the program chose changes nothing;
//   - a report of a window that a modal window has disabled hands the
//     activation back: to the program's own choice if it can take input,
//     else to the innermost modal window;
//   - a report of another window that comes within a moment of the
//     program's own choice is the window manager's late or contrary answer
//     (its focus going to a window of its choosing when one closes, a report
//     older than the request): the program's choice is asked for again;
//   - later reports are the user's own doing (a window manager's key or task
//     bar) and are followed.
void Activation::PlatformActivated(TForm* form)
{
    if (!form->Visible() || form == activeForm_)
        return;
    TForm* own = activeForm_ && activeForm_->Visible() && activeForm_->Enabled() ? activeForm_ : nullptr;
    const bool moment = own && monotonic_.Now() - ownChoiceAt_ <= kOwnChoiceMs;
    auto askAgain = [this](TForm* f) {
        if (OnScreen(f))
            AwaitAnswer({f});
        RaiseWindow(f->Window());
        f->Window()->activateWindow();
    };
    if (!form->Enabled()) {
        if (TForm* back = own ? own : InnermostModal()) {
            SetActiveForm(back);
            askAgain(back);
        }
        return;
    }
    if (moment) {
        askAgain(own);
        return;
    }
    SetActiveForm(form);
    MoveToTop(form);
}

void Activation::Forget(TForm* form)
{
    frontOrder_.erase(std::remove(frontOrder_.begin(), frontOrder_.end(), form), frontOrder_.end());
    asked_.erase(std::remove(asked_.begin(), asked_.end(), form), asked_.end());
    if (activeForm_ == form)
        activeForm_ = nullptr;
}

void Activation::Clear()
{
    activeForm_ = nullptr;
    ownChoiceAt_ = -kOwnChoiceMs;
}

}  // namespace ui
