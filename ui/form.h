// TForm: a top-level window of the program with a custom-drawn classic frame.
//
// Window behaviour (ui/form.cpp; the frame window that draws and hit-tests
// the frame is ui/frame.cpp):
//   Show       make visible, bring to front, activate; on a visible window only
//              bring to front and activate (no OnShow).
//   ShowModal  refused with EInvalidOperation on a visible window; otherwise
//              disables every visible window (they keep their look and timers),
//              shows this one and runs a nested loop until Close() or the end
//              of the program; then hides it, re-enables the others and gives
//              the activation back.
//   Close      modal: end the modal run (OnClose runs when the loop next gets
//              control, unless the program is ending); the main window: ask
//              the program to end; any other: OnClose, then hide -- also when
//              the window is hidden already.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/controls.h"
#include "ui/timer.h"
#include "ui/types.h"

namespace ui {

class FormWindow;

// The classic frame around a form's client area: `side` on the left, the
// right and the bottom; `top` above it, the border, the caption bar
// (kCaptionHeight) and the line under it. The one definition of the frame's
// sizes: the frame window, the error box and the tests all ask it.
inline constexpr int kCaptionHeight = 18;
struct TFrameSize {
    int side;
    int top;
};
TFrameSize FrameSize(TBorderStyle border);

// The error the window layer raises for a refused operation; caught around
// every handler and reported in the error box.
class EInvalidOperation : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TFormDesign {
    std::string caption;
    TBorderStyle border = TBorderStyle::bsSingle;
    TBorderIcons icons;
    int left = 0, top = 0;
    int width = 0, height = 0;  // client size, or the outer size when outerSize
    bool outerSize = false;
    TColor color = clBtnFace;
    TFont font;
    bool ctl3D = true;
    // The window's own icon, in up to two sizes; none: the application icon.
    // A fixed array rather than a vector: with an allocating member after the
    // font, GCC 12 at -O3 warns, wrongly, that the font's name may be destroyed
    // uninitialised when that allocation fails.
    std::array<Picture, 2> icon{};
    // A point of the client area that stays within the pointer's reach when
    // the window is larger than the screen's work area (a hidden door in a
    // corner); x < 0: none.
    struct Reach {
        int x = -1, y = -1;
    } reach{};
};

class TForm : public TContainer {
public:
    explicit TForm(const TFormDesign& design);
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    void Show();
    void ShowModal();
    void Close();
    void Hide();

    bool Visible() const { return visible_; }
    bool Enabled() const { return enabled_; }
    bool Active() const;

    const std::string& Caption() const { return design_.caption; }
    void SetCaption(const std::string& caption);
    const TFormDesign& Design() const { return design_; }
    int Left() const;  // screen position of the outer frame
    int Top() const;
    int ClientWidth() const;
    int ClientHeight() const;
    // Offset of the client area from the frame's top-left corner.
    int FrameLeft() const;
    int FrameTop() const;
    const TFont& Font() const { return design_.font; }
    bool Ctl3D() const { return design_.ctl3D; }
    TColor BackgroundColor() const override { return design_.color; }

    // A window binds its own handlers, as its controls' are bound:
    //     OnShow = Bind(this, &TForm3::FormShow);
    std::function<void()> OnCreate, OnShow, OnClose, OnDeactivate;
    std::function<void(const TKey&)> OnKeyDown;
    std::function<void(const TMouse&)> OnMouseMove;

    template <class O, class M>
    TTimer* AddTimer(int interval, O* o, M m, bool enabled = false)
    {
        timers_.push_back(std::make_unique<TTimer>(interval, Bind(o, m), enabled));
        return timers_.back().get();
    }

    virtual bool IsErrorBox() const { return false; }
    // Counts the hides of the window: a press whose window was hidden before
    // its release loses that release.
    int HideCount() const { return hideCount_; }

    // The native window (defined in ui/frame.h: an opaque handle outside
    // the layer).
    FormWindow* Window() const { return window_; }

private:
    // The layer's own calls, out of the windows' reach: the layer's files and
    // the stage make them through Layer (ui/layer.h), this class's one friend.
    friend struct Layer;
    void SetEnabledByModal(bool enabled);
    void RunCreate();
    void Deactivated();       // the activation passed to another form
    void CloseFromDesktop();  // close box, or the desktop's close request
    void Minimize();          // the minimise box
    void ApplyTabOrder();
    // Does ahead what the first show would: the native window, the polish and
    // layout of the controls, the fonts of every text and every picture,
    // shown or hidden; the first show then costs what any later show does.
    // One step a call (the native window, a band of the window's rows, the
    // hidden controls), so that a key that comes meanwhile waits for one
    // step at most; returns whether steps remain.
    bool PrepareStep();
    // Gives back the image the window is painted into (shared with the X
    // server, a megabyte or two for the larger windows) once the window has
    // been hidden for kKeepImageMs; a later show makes a new one and paints
    // it whole. Called by the loop when it is idle.
    void ReleaseImage(std::int64_t now);
    static constexpr std::int64_t kKeepImageMs = 1000;

    void HideWindow(TForm* successor, bool ending);
    void MakeVisible();

    TFormDesign design_;
    FormWindow* window_ = nullptr;
    std::vector<std::unique_ptr<TTimer>> timers_;
    bool visible_ = false;
    int prepared_ = 0;  // the steps of PrepareStep done
    bool enabled_ = true;
    bool modal_ = false;
    bool modalEnded_ = false;
    bool minimized_ = false;  // visible, but off the screen until shown again
    int hideCount_ = 0;
    std::int64_t hiddenAt_ = 0;
    bool imageHeld_ = false;  // hidden, and its image not given back yet
};

}  // namespace ui
