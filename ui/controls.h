// Controls of the window layer.
//
// Graphic controls (TImage, TLabel, TBevel, TShape, TGauge) are not native
// widgets: their container paints them in creation order (later above
// earlier) and routes the mouse to the topmost visible one under the pointer,
// with capture from press to release. Windowed controls (TEdit and the rest)
// are real Qt widgets and always lie above the graphic controls.
//
// Every control is created by its container (a form or a group box) with
// Add<Kind>(...) and lives as long as its form. Design-time settings chain:
//
//     Image2 = Add<TImage>(67, 8, pic::dod_banner)->Hidden();
//     Edit1  = Add<TEdit>(216, 360, 510, 61)->MaxLength(18)->Change(this, &TForm1::Edit1Change);
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/types.h"

class QWidget;
class QPainter;
class QLineEdit;
class QComboBox;
class QCheckBox;
class QListWidget;
class QPushButton;

namespace ui {

class TForm;
class TContainer;
class Surface;
class MemoWidget;
class ComboBox;
class GroupBox;
class ProgressBar;

// Adapts a member function to a handler slot: the method may take the event's
// argument or none at all (then it fits any slot, whatever the event carries).
template <class O, class R, class C>
auto Bind(O* o, R (C::*m)())
{
    return [o, m](auto&&...) { (o->*m)(); };
}

template <class O, class R, class C, class A>
auto Bind(O* o, R (C::*m)(A))
{
    return [o, m](A a) { (o->*m)(std::forward<A>(a)); };
}

class TControl {
public:
    virtual ~TControl();
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // clang-format off
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { Measure(); return width_; }
    int Height() const { Measure(); return height_; }
    // clang-format on
    void SetBounds(int left, int top, int width, int height);

    TForm* Form() const { return form_; }

    // Position of the control's top-left corner in its form's client area.
    int ClientLeft() const;
    int ClientTop() const;

protected:
    TControl(TContainer* parent, int left, int top, int width, int height);
    virtual void Changed();          // repaint after a change of state
    virtual void Measure() const {}  // a control that sizes itself does it here, when first asked
    virtual void VisibilityChanged() {}
    virtual void EnabledChanged() {}
    virtual void BoundsChanged() {}

    TForm* form_;
    TContainer* parent_;
    int left_, top_;
    mutable int width_, height_;
    bool visible_ = true;
    bool enabled_ = true;
};

// Chainable design-time settings shared by every kind of control.
template <class Self, class Base>
class Designed : public Base {
public:
    using Base::Base;
    // clang-format off
    Self* Hidden() { this->SetVisible(false); return self(); }
    // clang-format on
    Self* Size(int width, int height)
    {
        this->SetBounds(this->Left(), this->Top(), width, height);
        return self();
    }

protected:
    Self* self() { return static_cast<Self*>(this); }
};

// ---------------------------------------------------------------- graphic controls

class TGraphicControl : public TControl {
public:
    std::function<void(const TMouse&)> OnMouseDown, OnMouseUp, OnMouseMove;
    std::function<void()> OnClick;

    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor c) { cursor_ = c; }

    virtual void Paint(QPainter& painter) = 0;

protected:
    TGraphicControl(TContainer* parent, int left, int top, int width, int height);
    TCursor cursor_ = TCursor::crDefault;
};

template <class Self>
class GraphicDesigned : public Designed<Self, TGraphicControl> {
public:
    using Designed<Self, TGraphicControl>::Designed;
    // clang-format off
    template <class O, class M> Self* MouseDown(O* o, M m) { this->OnMouseDown = Bind(o, m); return this->self(); }
    template <class O, class M> Self* MouseUp(O* o, M m) { this->OnMouseUp = Bind(o, m); return this->self(); }
    template <class O, class M> Self* MouseMove(O* o, M m) { this->OnMouseMove = Bind(o, m); return this->self(); }
    template <class O, class M> Self* Click(O* o, M m) { this->OnClick = Bind(o, m); return this->self(); }
    Self* HandCursor() { this->SetCursor(TCursor::crHandPoint); return this->self(); }
    // clang-format on
};

// A picture at its natural size, opaque, unscaled. A control smaller than its
// picture shows the picture's top-left part.
class TImage : public GraphicDesigned<TImage> {
public:
    TImage(TContainer* parent, int left, int top, Picture picture);
    const Picture& GetPicture() const { return picture_; }
    void Paint(QPainter& painter) override;

private:
    Picture picture_;
};

// Text on one line. Auto-sized to its caption; opaque on its own colour (by
// default its container's) unless transparent. "&" marks the accelerator: it
// is not shown and the next character is underlined; "&&" shows one "&".
class TLabel : public GraphicDesigned<TLabel> {
public:
    TLabel(TContainer* parent, int left, int top, std::string caption, TFont font);
    const std::string& Caption() const { return *caption_; }
    void SetCaption(const std::string& caption);

    // clang-format off
    TLabel* Color(TColor background) { color_ = background; Changed(); return this; }
    // clang-format on
    TLabel* FixedSize(int width, int height);
    const TFont& Font() const { return font_; }

    void Paint(QPainter& painter) override;

protected:
    // A label measures its text only when its size is first needed (painting,
    // the mouse, a query): the windows that are not shown at start cost
    // nothing to make.
    void Measure() const override;

private:
    // Shared with the field it was read from, where it is a field's whole
    // text: a long e-mail address is not copied again for its line.
    std::shared_ptr<const std::string> caption_;
    TFont font_;
    TColor color_ = clNone;  // clNone: the container's colour
    bool autoSize_ = true;
    mutable bool measured_ = false;
    mutable std::size_t shownBytes_ = 0;  // how much of the caption can show (all of a short one)
};

// A bevel: a lowered line along the bottom of its rectangle, or a lowered frame.
class TBevel : public GraphicDesigned<TBevel> {
public:
    enum Shape { bsBottomLine, bsFrame };
    TBevel(TContainer* parent, int left, int top, int width, int height, Shape shape);
    void Paint(QPainter& painter) override;

private:
    Shape shape_;
};

// A rectangle outline drawn with a one-pixel pen. With the merge-not-pen mode
// each pixel of the line becomes (colour already there) OR (NOT pen colour).
class TShape : public GraphicDesigned<TShape> {
public:
    enum PenMode { pmCopy, pmMergeNotPen };
    TShape(TContainer* parent, int left, int top, int width, int height, TColor pen, PenMode mode);
    void Paint(QPainter& painter) override;

private:
    TColor pen_;
    PenMode mode_;
};

// A horizontal gauge: a black one-pixel border, the background, a bar growing
// from the left and the percentage "%d%%" in the middle, each pixel of the
// text in the inverse of the colour beneath it.
class TGauge : public GraphicDesigned<TGauge> {
public:
    TGauge(TContainer* parent, int left, int top, int width, int height);
    int Progress() const { return progress_; }
    void SetProgress(int progress);  // stored within MinValue..MaxValue
    int MinValue() const { return min_; }
    int MaxValue() const { return max_; }
    int PercentDone() const;

    // clang-format off
    TGauge* ForeColor(TColor c) { fore_ = c; return this; }
    TGauge* BackColor(TColor c) { back_ = c; return this; }
    TGauge* Font(TFont f) { font_ = std::move(f); return this; }
    // clang-format on

    void Paint(QPainter& painter) override;

private:
    int min_ = 0, max_ = 100, progress_ = 0;
    TColor fore_ = clBlack, back_ = clWhite;
    TFont font_;
};

// ---------------------------------------------------------------- windowed controls

class TWinControl : public TControl {
public:
    ~TWinControl() override;

    std::function<void(const TKey&)> OnKeyDown, OnKeyUp;

    QWidget* Widget() const { return widget_; }
    // A control's place in its container's tab order; one with none comes
    // after every numbered one, in creation order.
    static constexpr int kNoTabOrder = -1;
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int order);
    bool Focused() const;
    void SetFocus();
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);
    TColor Color() const { return color_; }
    void SetColor(TColor color);

protected:
    TWinControl(TContainer* parent, int left, int top, int width, int height);
    // Called by the derived constructor once its widget exists.
    void Adopt(QWidget* widget);
    void Changed() override;
    void VisibilityChanged() override;
    void EnabledChanged() override;
    void BoundsChanged() override;
    virtual void ApplyLook();  // font, colours, flat or 3-D border

    QWidget* widget_ = nullptr;
    int tabOrder_ = kNoTabOrder;
    TFont font_;
    TColor color_ = clWindow;
    bool flat_ = false;  // the form's 3-D look is off

private:
    // Called by the widget on keys (after auto-repeat handling), through
    // Layer (ui/layer.h), this class's one friend.
    friend struct Layer;
    void DeliverKeyDown(int key, TShiftState shift);
    void DeliverKeyUp(int key, TShiftState shift);
};

// The chain setters Font(f) and Color(c) stand beside the getters of the same
// names: Edit1->Font() reads the font, Edit1->Font(f) sets it and chains.
template <class Self, class Base = TWinControl>
class WinDesigned : public Designed<Self, Base> {
public:
    using Designed<Self, Base>::Designed;
    using TWinControl::Color;
    using TWinControl::Font;
    // clang-format off
    Self* Font(const TFont& f) { this->SetFont(f); return this->self(); }
    Self* Color(TColor c) { this->SetColor(c); return this->self(); }
    Self* Tab(int order) { this->SetTabOrder(order); return this->self(); }
    template <class O, class M> Self* KeyDown(O* o, M m) { this->OnKeyDown = Bind(o, m); return this->self(); }
    template <class O, class M> Self* KeyUp(O* o, M m) { this->OnKeyUp = Bind(o, m); return this->self(); }
    // clang-format on
};

// A one-line edit field: TEdit, and TMaskEdit, the masked edit field, used
// here only with a password character. Text changes by typing, deleting,
// pasting or SetText run OnChange once per real change; SetText with the
// current text runs nothing.
class TCustomEdit : public TWinControl {
public:
    TCustomEdit(TContainer* parent, int left, int top, int width, int height, const std::string& text = "");
    ~TCustomEdit() override;
    const std::string& Text() const;  // the whole text; read it afresh after a change
    void SetText(const std::string& text);
    void SetMaxLength(int characters);  // typing beyond it is refused; 0: no limit
    void SetPasswordChar(char32_t c);   // every character shown as c
    void SetReadOnly();

    std::function<void()> OnChange;

protected:
    void ApplyLook() override;

private:
    void TextChangedByWidget();  // the field's text changed: OnChange once
    QLineEdit* line_;
    mutable std::shared_ptr<const std::string> text_;  // the text as last read, while it stands
};

template <class Self>
class EditDesigned : public WinDesigned<Self, TCustomEdit> {
public:
    using WinDesigned<Self, TCustomEdit>::WinDesigned;
    // clang-format off
    Self* MaxLength(int characters) { this->SetMaxLength(characters); return this->self(); }
    Self* PasswordChar(char32_t c) { this->SetPasswordChar(c); return this->self(); }
    Self* ReadOnly() { this->SetReadOnly(); return this->self(); }
    template <class O, class M> Self* Change(O* o, M m) { this->OnChange = Bind(o, m); return this->self(); }
    // clang-format on
};

class TEdit : public EditDesigned<TEdit> {
public:
    using EditDesigned::EditDesigned;
};

class TMaskEdit : public EditDesigned<TMaskEdit> {
public:
    using EditDesigned::EditDesigned;
};

// An editable drop-down list: a text field with a list of items.
class TComboBox : public WinDesigned<TComboBox> {
public:
    TComboBox(TContainer* parent, int left, int top, int width, int height, const std::vector<std::string>& items,
              const std::string& text);
    ~TComboBox() override;
    const std::string& Text() const;  // the whole text; read it afresh after a change
    void SetText(const std::string& text);
    TComboBox* ItemHeight(int pixels);
    std::vector<std::string> Items() const;

protected:
    void ApplyLook() override;

private:
    ComboBox* combo_;
    mutable std::shared_ptr<const std::string> text_;  // the text as last read, while it stands
};

class TCheckBox : public WinDesigned<TCheckBox> {
public:
    TCheckBox(TContainer* parent, int left, int top, int width, int height, const std::string& caption);
    bool Checked() const;  // a click on the box changes it and runs OnClick
    // clang-format off
    template <class O, class M> TCheckBox* Click(O* o, M m) { OnClick = Bind(o, m); return this; }
    // clang-format on
    std::function<void()> OnClick;

protected:
    void ApplyLook() override;

private:
    QCheckBox* check_;
};

class TListBox : public WinDesigned<TListBox> {
public:
    TListBox(TContainer* parent, int left, int top, int width, int height, const std::vector<std::string>& items);
    TListBox* ItemHeight(int pixels);
    int ItemIndex() const;
    int TopIndex() const;
    int Count() const;
    std::string Item(int index) const;

protected:
    void ApplyLook() override;

private:
    QListWidget* list_;
};

class TMemo : public WinDesigned<TMemo> {
public:
    enum ScrollBars { ssNone, ssVertical };
    TMemo(TContainer* parent, int left, int top, int width, int height, std::vector<std::string> lines);
    TMemo* ReadOnly();
    TMemo* WordWrap(bool on);
    TMemo* Scroll(ScrollBars bars);
    TMemo* DragModeAutomatic();  // the mouse neither places the caret nor selects
    std::vector<std::string> Lines() const;
    std::string Text() const;

protected:
    void ApplyLook() override;

private:
    MemoWidget* memo_;
};

// A push button. Mouse down and up go to its handlers with any button; a
// click handler, if any, runs on a left click or on Space/Return.
class TButton : public WinDesigned<TButton> {
public:
    TButton(TContainer* parent, int left, int top, int width, int height, const std::string& caption);
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    // clang-format off
    template <class O, class M> TButton* MouseDown(O* o, M m) { OnMouseDown = Bind(o, m); return this; }
    template <class O, class M> TButton* MouseUp(O* o, M m) { OnMouseUp = Bind(o, m); return this; }
    // clang-format on
    std::function<void(const TMouse&)> OnMouseDown, OnMouseUp;
    std::function<void()> OnClick;

private:
    QPushButton* button_;
};

// The system's progress bar; a position outside Min..Max is stored as the nearer end.
class TProgressBar : public WinDesigned<TProgressBar> {
public:
    TProgressBar(TContainer* parent, int left, int top, int width, int height, int min = 0, int max = 100);
    int Position() const { return position_; }
    void SetPosition(int position);
    int Min() const { return min_; }
    int Max() const { return max_; }

private:
    ProgressBar* bar_;
    int min_, max_, position_;
};

// ---------------------------------------------------------------- containers

// A form's client area or a group box: holds controls and paints its graphic ones.
class TContainer {
public:
    virtual ~TContainer();

    template <class C, class... Args>
    C* Add(Args&&... args)
    {
        C* c = new C(this, std::forward<Args>(args)...);
        Adopt(c);
        return c;
    }

    TForm* OwnerForm() const { return ownerForm_; }
    Surface* GetSurface() const { return surface_; }
    virtual TColor BackgroundColor() const = 0;
    // Offset of this container's origin within the form's client area.
    virtual int OriginX() const { return 0; }
    virtual int OriginY() const { return 0; }

    const std::vector<TControl*>& Controls() const { return controls_; }
    const std::vector<TGraphicControl*>& Graphics() const { return graphics_; }

protected:
    TContainer() = default;
    void Adopt(TControl* control);
    void DestroyControls();

    TForm* ownerForm_ = nullptr;
    Surface* surface_ = nullptr;
    std::vector<TControl*> controls_;
    std::vector<TGraphicControl*> graphics_;
};

class TGroupBox : public WinDesigned<TGroupBox>, public TContainer {
public:
    TGroupBox(TContainer* parent, int left, int top, int width, int height, const std::string& caption);
    ~TGroupBox() override;
    TColor BackgroundColor() const override;
    int OriginX() const override;
    int OriginY() const override;

protected:
    void ApplyLook() override;

private:
    GroupBox* group_;
};

}  // namespace ui
