// Windowed controls: edit fields, the masked password field, the combo box,
// check box, list box, memo, push button, progress bar and group box are real
// Qt widgets in the classic look, so text editing, the caret, scroll bars and
// input methods are Qt's. What the program adds on every one of them:
//   - key-downs (auto-repeats too) reach the control's OnKeyDown before the
//     widget handles the key, and one OnKeyUp comes at the real release;
//   - no context menus and no drops (nothing of the period, and reading a drop
//     waits on the program that drops);
//   - with the form's 3-D look off, edit fields, the combo box, list box,
//     memo and group box have a flat one-pixel border in the window-frame
//     colour (black in the classic scheme, whatever the text's colour);
//   - a paste from another program is inserted when its text has come
//     (ui/clipboard.cpp), never waited for;
//   - an edit field's limit counts characters, not UTF-16 units.
// Every handler runs under the application's guard.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOption>
#include <QStyleOptionProgressBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QValidator>
#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "ui/application.h"
#include "ui/clipboard.h"
#include "ui/controls.h"
#include "ui/faces.h"
#include "ui/form.h"
#include "ui/frame.h"
#include "ui/keys.h"
#include "ui/layer.h"
#include "ui/longfield.h"
#include "ui/scheme.h"
#include "ui/sharedtext.h"
#include "ui/surface.h"

namespace ui {

namespace {

// Key delivery shared by every windowed control: key-downs (also the
// auto-repeated ones) before the widget handles the key, one key-up at the
// real release.
template <class Base>
class Keyed : public Base {
public:
    template <class... A>
    explicit Keyed(TWinControl* owner, A&&... a) : Base(std::forward<A>(a)...), owner_(owner)
    {}

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        Layer::KeyDown(owner_, VirtualKey(e->key()), ShiftFromQt(e->modifiers(), Qt::NoButton));
        Base::keyPressEvent(e);
    }
    void keyReleaseEvent(QKeyEvent* e) override
    {
        if (!e->isAutoRepeat())
            Layer::KeyUp(owner_, VirtualKey(e->key()), ShiftFromQt(e->modifiers(), Qt::NoButton));
        Base::keyReleaseEvent(e);
    }
    TWinControl* owner_;
};

// The text line of an edit field or of the server list. A paste from
// another program (Ctrl+V, Shift+Insert, a middle click for the primary
// selection) is inserted when its text has come, so the program never waits
// on that program; the text goes where Qt's own paste would put it.
class PasteLine : public WindowedLine {
public:
    using WindowedLine::WindowedLine;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->matches(QKeySequence::Paste) && !isReadOnly()) {
            e->accept();
            if (PasteLater(false, e->timestamp(), Inserter()))
                return;
            // Qt has the text at hand (the program copied it itself).
            const QString clip = QGuiApplication::clipboard()->text();
            if (!clip.isEmpty() || hasSelectedText())
                InsertText(clip);
            return;
        }
        WindowedLine::keyPressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::MiddleButton && !isReadOnly() && QGuiApplication::clipboard()->supportsSelection() &&
            PasteLater(true, e->timestamp(), Inserter())) {
            deselect();
            return;
        }
        WindowedLine::mouseReleaseEvent(e);
    }

private:
    std::function<void(const QString&)> Inserter()
    {
        return [field = QPointer<PasteLine>(this)](const QString& text) {
            if (field && field->isEnabled() && !field->isReadOnly())
                field->InsertText(text);
        };
    }
};

// An edit field. With the 3-D look off it has a flat one-pixel border in the
// window-frame colour, drawn here.
class LineEdit : public Keyed<PasteLine> {
public:
    using Keyed::Keyed;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        Keyed::paintEvent(e);
        if (hasFrame())
            return;
        QPainter p(this);
        p.setPen(ToQColor(clWindowFrame));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

class CheckBox : public Keyed<QCheckBox> {
public:
    using Keyed::Keyed;
};

class ListBox : public Keyed<QListWidget> {
public:
    using Keyed::Keyed;
};

// A push button whose mouse-down and mouse-up go to the program with any
// button. A press whose window is hidden before the release loses that
// release: it must not act on a window that is gone.
//
// It is drawn as the classic desktop draws its push buttons (the style's own
// edge has the face's grey where the light grey belongs): the button edge of
// the caption boxes; the button that holds its window's focus is the
// window's default one, framed in one pixel of black, with the dotted focus
// frame round its caption while its window is active; pressed, the default
// button is flat, its black frame lined with the shadow's grey, and the
// caption moves a pixel right and down.
class PushButton : public Keyed<QPushButton> {
public:
    PushButton(TButton* owner, const QString& caption, QWidget* parent) : Keyed(owner, caption, parent), button_(owner)
    {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStyleOptionButton option;
        initStyleOption(&option);
        QPainter p(this);
        QRect edge = rect();
        const bool down = isDown(), isDefault = window()->focusWidget() == this;
        if (isDefault) {
            p.fillRect(edge, ToQColor(clBtnFace));
            p.setPen(ToQColor(clWindowFrame));
            p.drawRect(edge.adjusted(0, 0, -1, -1));
            edge.adjust(1, 1, -1, -1);
            if (down) {
                p.setPen(ToQColor(clBtnShadow));
                p.drawRect(edge.adjusted(0, 0, -1, -1));
            }
        }
        if (!down || !isDefault)
            PaintButtonEdge(p, edge, down);
        option.rect = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        style()->drawControl(QStyle::CE_PushButtonLabel, &option, &p, this);
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
        }
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        hideCountAtPress_ = button_->Form()->HideCount();
        pressed_ = true;
        const QPoint p = e->position().toPoint();
        const TMouse m{ButtonFromQt(e->button()), ShiftFromQt(e->modifiers(), e->buttons()), p.x(), p.y()};
        Keyed::mousePressEvent(e);
        if (button_->OnMouseDown)
            Application->Guard([&] { button_->OnMouseDown(m); });
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        const bool lost = !pressed_ || button_->Form()->HideCount() != hideCountAtPress_ || !button_->Form()->Visible();
        pressed_ = false;
        const QPoint p = e->position().toPoint();
        const TMouse m{ButtonFromQt(e->button()), ShiftFromQt(e->modifiers(), e->buttons()), p.x(), p.y()};
        Keyed::mouseReleaseEvent(e);
        if (!lost && button_->OnMouseUp)
            Application->Guard([&] { button_->OnMouseUp(m); });
    }

private:
    TButton* button_;
    int hideCountAtPress_ = 0;
    bool pressed_ = false;
};

QWidget* ParentWidget(TContainer* c)
{
    return c->GetSurface();
}

// A field with no limit takes any amount of text, as far as memory goes; Qt's
// own default would stop it at 32 767 UTF-16 units. Limits are counted by
// CharacterLimit.
constexpr int kUnlimited = std::numeric_limits<int>::max();

}  // namespace

// The system's progress bar, painted by the loop: QProgressBar::setValue
// repaints at once, so a position that the program sets and changes again
// within one handler would reach the screen. This one paints the position it
// holds when the loop next paints.
//
// It is the standard bar, not the smooth one: inside its sunken border and a
// pixel of face, separate blocks in the highlight colour, each two thirds of
// the bar's inner height wide with two pixels of face between them. The
// blocks reach the position, rounded up to a whole block, so the bar grows
// block by block; the last one is cut by the border.
class ProgressBar : public QProgressBar {
public:
    using QProgressBar::QProgressBar;
    static constexpr int kBlockGap = 2;
    void SetShown(int position)
    {
        if (position == shown_)
            return;
        shown_ = position;
        update();
    }

protected:
    void initStyleOption(QStyleOptionProgressBar* option) const override
    {
        QProgressBar::initStyleOption(option);
        option->progress = shown_;
    }
    void paintEvent(QPaintEvent*) override
    {
        QStyleOptionProgressBar option;
        initStyleOption(&option);
        QPainter p(this);
        style()->drawControl(QStyle::CE_ProgressBarGroove, &option, &p, this);
        const QRect inner = rect().adjusted(2, 2, -2, -2);
        const int span = maximum() - minimum();
        if (inner.isEmpty() || span <= 0)
            return;
        const int reach = static_cast<int>(static_cast<long long>(inner.width()) * (shown_ - minimum()) / span);
        const int block = std::max(1, inner.height() * 2 / 3);
        p.setClipRect(inner);
        for (int x = 0; x < reach; x += block + kBlockGap)
            p.fillRect(inner.left() + x, inner.top(), block, inner.height(), palette().color(QPalette::Highlight));
    }

private:
    int shown_ = 0;
};

// A drop-down combo box. With the 3-D look off its border is one flat pixel
// in the window-frame colour and its button is flat too: a face-coloured box in the
// same outline, with the arrow.
class ComboBox : public Keyed<QComboBox> {
public:
    using Keyed::Keyed;
    bool flat = false;

protected:
    // The combo's text is selected whenever it gets the focus other than by
    // the mouse (whose press places the caret): tabbed into, given it at its
    // window's first show, or given it back when its window is active again.
    void focusInEvent(QFocusEvent* e) override
    {
        Keyed::focusInEvent(e);
        if (e->reason() != Qt::MouseFocusReason && e->reason() != Qt::PopupFocusReason && lineEdit())
            lineEdit()->selectAll();
    }
    void paintEvent(QPaintEvent* e) override
    {
        Keyed::paintEvent(e);
        if (!flat)
            return;
        QStyleOptionComboBox option;
        initStyleOption(&option);
        const QRect button = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
        const QColor ink = ToQColor(clWindowFrame);
        QPainter p(this);
        // The sunken frame's inner ring becomes the field's own colour.
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Base));
        p.drawRect(rect().adjusted(1, 1, -2, -2));
        const QRect box(button.left(), 0, width() - button.left(), height());
        p.fillRect(box, palette().color(QPalette::Button));
        p.setPen(ink);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.drawLine(box.left(), 0, box.left(), height() - 1);
        // The arrow: a solid triangle, seven pixels across, pointing down.
        const int cx = box.left() + (box.width() + 1) / 2, cy = height() / 2 - 1;
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        for (int row = 0; row < 4; ++row)
            p.drawLine(cx - 3 + row, cy + row, cx + 3 - row, cy + row);
    }
};

// A group box. With the 3-D look off its frame is one flat line in the
// window-frame colour instead of the etched pair, broken by the caption as usual.
class GroupBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;
    bool flat = false;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        if (!flat) {
            QGroupBox::paintEvent(e);
            return;
        }
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        const QRect frame = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);
        const QRect label = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
        QPainter p(this);
        p.setPen(ToQColor(clWindowFrame));
        const int y = label.center().y();
        p.drawRect(QRect(frame.left(), y, frame.width() - 1, frame.bottom() - y));
        p.fillRect(label.adjusted(-1, 0, 1, 0), palette().color(QPalette::Window));
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, title());
    }
};

// A memo. In automatic drag mode the mouse neither places the caret nor
// selects: presses start a drag that nothing receives. Otherwise selected
// text is not dragged out: a press inside the selection starts a new one
// there, as a press anywhere else does (Shift and a press still extend it).
class MemoWidget : public Keyed<QTextEdit> {
public:
    using Keyed::Keyed;
    bool dragMode = false;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        if (dragMode) {
            setFocus(Qt::MouseFocusReason);
            return;
        }
        if (e->button() == Qt::LeftButton && e->modifiers() != Qt::ShiftModifier) {
            QTextCursor c = textCursor();
            if (c.hasSelection()) {
                c.clearSelection();
                setTextCursor(c);
            }
        }
        Keyed::mousePressEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (!dragMode)
            Keyed::mouseDoubleClickEvent(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (!dragMode)
            Keyed::mouseMoveEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (!dragMode)
            Keyed::mouseReleaseEvent(e);
    }
};

// ---------------------------------------------------------------- TWinControl

TWinControl::TWinControl(TContainer* parent, int left, int top, int width, int height)
    : TControl(parent, left, top, width, height),
      font_(parent->OwnerForm()->Font()),
      flat_(!parent->OwnerForm()->Ctl3D())
{}

TWinControl::~TWinControl()
{
    delete widget_;
}

void TWinControl::Adopt(QWidget* widget)
{
    // No Qt context menus: they are not of the period. Nor drops: nothing in
    // the program takes any, and reading what another program drops waits on
    // that program.
    widget->setContextMenuPolicy(Qt::NoContextMenu);
    widget->setAcceptDrops(false);
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        child->setContextMenuPolicy(Qt::NoContextMenu);
        child->setAcceptDrops(false);
    }
    widget_ = widget;
    widget_->setGeometry(left_, top_, width_, height_);
    widget_->setVisible(visible_);
    ApplyLook();
}

void TWinControl::Changed()
{}

void TWinControl::VisibilityChanged()
{
    if (widget_)
        widget_->setVisible(visible_);
}

void TWinControl::EnabledChanged()
{
    if (widget_)
        widget_->setEnabled(enabled_);
}

void TWinControl::BoundsChanged()
{
    if (widget_)
        widget_->setGeometry(left_, top_, width_, height_);
}

void TWinControl::SetTabOrder(int order)
{
    tabOrder_ = order;
}

bool TWinControl::Focused() const
{
    QWidget* f = QApplication::focusWidget();
    return widget_ && f && (f == widget_ || widget_->isAncestorOf(f));
}

void TWinControl::SetFocus()
{
    if (widget_)
        widget_->setFocus(Qt::OtherFocusReason);
}

void TWinControl::SetFont(const TFont& font)
{
    font_ = font;
    ApplyLook();
}

void TWinControl::SetColor(TColor color)
{
    color_ = color;
    ApplyLook();
}

void TWinControl::ApplyLook()
{
    if (!widget_)
        return;
    // A control in the default font takes it from its window, as every
    // window takes it from the application, unless it has had one of its own:
    // a field made in the default font and then given its own lays out its
    // text in each, and each face laid out in is loaded.
    const TFont plain;
    if (font_.name != plain.name || font_.height != plain.height || font_.bold != plain.bold ||
        widget_->testAttribute(Qt::WA_SetFont))
        widget_->setFont(ToQFont(font_));
    QPalette p = widget_->palette();
    p.setColor(QPalette::Base, ToQColor(color_));
    p.setColor(QPalette::Text, ToQColor(font_.color));
    p.setColor(QPalette::WindowText, ToQColor(font_.color));
    p.setColor(QPalette::ButtonText, ToQColor(font_.color));
    widget_->setPalette(p);
}

void TWinControl::DeliverKeyDown(int key, TShiftState shift)
{
    if (OnKeyDown)
        Application->Guard([&] { OnKeyDown(TKey{key, shift}); });
}

void TWinControl::DeliverKeyUp(int key, TShiftState shift)
{
    if (OnKeyUp)
        Application->Guard([&] { OnKeyUp(TKey{key, shift}); });
}

// ---------------------------------------------------------------- TEdit, TMaskEdit

namespace {
WindowedLine* Line(QLineEdit* line)
{
    return static_cast<WindowedLine*>(line);
}
}  // namespace

TCustomEdit::TCustomEdit(TContainer* parent, int left, int top, int width, int height, const std::string& text)
    : TWinControl(parent, left, top, width, height)
{
    auto* line = new LineEdit(this, QString::fromStdString(text), ParentWidget(parent));
    line_ = line;
    line_->setMaxLength(kUnlimited);
    line->OnFullTextChanged = [this] { TextChangedByWidget(); };
    // A long text is read out when the field is left (the prankster moves on,
    // the window closes), not at the moment another window needs it.
    line->OnLeft = [this] { (void)Text(); };
    Adopt(line_);
}

TCustomEdit::~TCustomEdit()
{
    // The widget goes with the control's base: it must not call back into this part of it.
    Line(line_)->OnFullTextChanged = nullptr;
    Line(line_)->OnLeft = nullptr;
}

const std::string& TCustomEdit::Text() const
{
    // A long text is converted once for all the readers of the same text
    // (and shared with those who keep it).
    if (!text_) {
        text_ = std::make_shared<const std::string>(Line(line_)->FullText().toStdString());
        OfferText(text_);
    }
    return *text_;
}

void TCustomEdit::SetText(const std::string& text)
{
    const QString t = QString::fromStdString(text);
    if (t != Line(line_)->FullText())  // the same text: the caret stays where it is
        Line(line_)->SetFullText(t);
}

void TCustomEdit::TextChangedByWidget()
{
    text_.reset();
    if (OnChange)
        Application->Guard(OnChange);
}

void TCustomEdit::SetMaxLength(int characters)
{
    delete line_->validator();
    line_->setValidator(characters > 0 ? new CharacterLimit(characters, line_) : nullptr);
}

void TCustomEdit::SetPasswordChar(char32_t c)
{
    line_->setProperty(kPasswordCharProperty, static_cast<uint>(c));
    // The field takes its password character from the style, on a style change.
    QEvent styleChange(QEvent::StyleChange);
    QApplication::sendEvent(line_, &styleChange);
    line_->setEchoMode(QLineEdit::Password);
}

void TCustomEdit::SetReadOnly()
{
    line_->setReadOnly(true);
}

void TCustomEdit::ApplyLook()
{
    TWinControl::ApplyLook();
    line_->setFrame(!flat_);  // a flat field draws its own border
    if (flat_)
        line_->setTextMargins(1, 1, 1, 1);
    QPalette p = line_->palette();
    p.setColor(QPalette::Disabled, QPalette::Base, ToQColor(clBtnFace));
    p.setColor(QPalette::Disabled, QPalette::Text, ToQColor(clGrayText));
    line_->setPalette(p);
}

// ---------------------------------------------------------------- TComboBox

TComboBox::TComboBox(TContainer* parent, int left, int top, int width, int height,
                     const std::vector<std::string>& items, const std::string& text)
    : WinDesigned(parent, left, top, width, height)
{
    combo_ = new ComboBox(this, ParentWidget(parent));
    combo_->setEditable(true);
    auto* line = new PasteLine(combo_);
    combo_->setLineEdit(line);
    line->OnFullTextChanged = [this] { text_.reset(); };
    combo_->lineEdit()->setMaxLength(kUnlimited);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->setCompleter(nullptr);  // typed text stays as typed: "Pentagon" names no server
    for (const auto& i : items)
        combo_->addItem(QString::fromStdString(i));
    combo_->setEditText(QString::fromStdString(text));
    Adopt(combo_);
}

TComboBox::~TComboBox()
{
    Line(combo_->lineEdit())->OnFullTextChanged = nullptr;
}

const std::string& TComboBox::Text() const
{
    if (!text_)
        text_ = std::make_shared<const std::string>(Line(combo_->lineEdit())->FullText().toStdString());
    return *text_;
}

void TComboBox::SetText(const std::string& text)
{
    Line(combo_->lineEdit())->SetFullText(QString::fromStdString(text));
}

std::vector<std::string> TComboBox::Items() const
{
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(combo_->count()));
    for (int i = 0; i < combo_->count(); ++i)
        out.push_back(combo_->itemText(i).toStdString());
    return out;
}

TComboBox* TComboBox::ItemHeight(int pixels)
{
    // Each row's own height, as the list box sets it: a style sheet on the
    // list would make a style of its own for it.
    for (int i = 0; i < combo_->count(); ++i)
        combo_->setItemData(i, QSize(0, pixels), Qt::SizeHintRole);
    return this;
}

void TComboBox::ApplyLook()
{
    TWinControl::ApplyLook();
    combo_->flat = flat_;
    if (QLineEdit* e = combo_->lineEdit())
        e->setFont(ToQFont(font_));
}

// ---------------------------------------------------------------- TCheckBox

TCheckBox::TCheckBox(TContainer* parent, int left, int top, int width, int height, const std::string& caption)
    : WinDesigned(parent, left, top, width, height)
{
    check_ = new CheckBox(this, QString::fromStdString(caption), ParentWidget(parent));
    QObject::connect(check_, &QCheckBox::toggled, check_, [this] {
        if (OnClick)
            Application->Guard(OnClick);
    });
    Adopt(check_);
}

bool TCheckBox::Checked() const
{
    return check_->isChecked();
}

void TCheckBox::ApplyLook()
{
    TWinControl::ApplyLook();
    QPalette p = widget_->palette();
    p.setColor(QPalette::Window, ToQColor(parent_->BackgroundColor()));
    widget_->setPalette(p);
}

// ---------------------------------------------------------------- TListBox

TListBox::TListBox(TContainer* parent, int left, int top, int width, int height, const std::vector<std::string>& items)
    : WinDesigned(parent, left, top, width, height)
{
    list_ = new ListBox(this, ParentWidget(parent));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setUniformItemSizes(true);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    for (const auto& i : items)
        list_->addItem(QString::fromStdString(i));
    Adopt(list_);
}

TListBox* TListBox::ItemHeight(int pixels)
{
    for (int i = 0; i < list_->count(); ++i)
        list_->item(i)->setSizeHint(QSize(0, pixels));
    return this;
}

int TListBox::ItemIndex() const
{
    // The chosen row; -1 until one is chosen (the focus alone chooses none).
    const auto rows = list_->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

int TListBox::TopIndex() const
{
    QListWidgetItem* top = list_->itemAt(2, 2);
    return top ? list_->row(top) : 0;
}

int TListBox::Count() const
{
    return list_->count();
}

std::string TListBox::Item(int index) const
{
    QListWidgetItem* item = list_->item(index);
    return item ? item->text().toStdString() : std::string();
}

void TListBox::ApplyLook()
{
    TWinControl::ApplyLook();
    if (flat_) {
        list_->setFrameStyle(QFrame::Box | QFrame::Plain);
        list_->setLineWidth(1);
        QPalette p = list_->palette();
        p.setColor(QPalette::WindowText, ToQColor(clWindowFrame));
        list_->setPalette(p);
    }
}

// ---------------------------------------------------------------- TMemo

TMemo::TMemo(TContainer* parent, int left, int top, int width, int height, std::vector<std::string> lines)
    : WinDesigned(parent, left, top, width, height)
{
    memo_ = new MemoWidget(this, ParentWidget(parent));
    memo_->setTabChangesFocus(true);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo_->setLineWrapMode(QTextEdit::WidgetWidth);
    memo_->setAcceptRichText(false);
    QString text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i)
            text += u'\n';
        text += QString::fromStdString(lines[i]);
    }
    memo_->setPlainText(text);
    Adopt(memo_);
}

TMemo* TMemo::ReadOnly()
{
    memo_->setReadOnly(true);
    return this;
}

TMemo* TMemo::WordWrap(bool on)
{
    memo_->setLineWrapMode(on ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    return this;
}

TMemo* TMemo::Scroll(ScrollBars bars)
{
    memo_->setVerticalScrollBarPolicy(bars == ssVertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    return this;
}

TMemo* TMemo::DragModeAutomatic()
{
    memo_->dragMode = true;
    memo_->viewport()->setCursor(Qt::ArrowCursor);
    return this;
}

std::vector<std::string> TMemo::Lines() const
{
    std::vector<std::string> out;
    for (const QString& l : memo_->toPlainText().split(u'\n'))
        out.push_back(l.toStdString());
    return out;
}

std::string TMemo::Text() const
{
    return memo_->toPlainText().toStdString();
}

void TMemo::ApplyLook()
{
    TWinControl::ApplyLook();
    if (flat_) {
        memo_->setFrameStyle(QFrame::Box | QFrame::Plain);
        memo_->setLineWidth(1);
        QPalette p = memo_->palette();
        p.setColor(QPalette::WindowText, ToQColor(clWindowFrame));
        memo_->setPalette(p);
    }
    memo_->document()->setDocumentMargin(1);
    // Lines stand one design height apart, as the named face spaces them,
    // whatever the stand-in face's own line spacing.
    QTextCursor all(memo_->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat lines;
    lines.setLineHeight(font_.height, QTextBlockFormat::FixedHeight);
    // The spacing is the memo's look, not an edit of its text: nothing to
    // undo, and no copy of every line's format kept for an undo.
    memo_->document()->setUndoRedoEnabled(false);
    all.mergeBlockFormat(lines);
    memo_->document()->setUndoRedoEnabled(true);
}

// ---------------------------------------------------------------- TButton

TButton::TButton(TContainer* parent, int left, int top, int width, int height, const std::string& caption)
    : WinDesigned(parent, left, top, width, height)
{
    button_ = new PushButton(this, QString::fromStdString(caption), ParentWidget(parent));
    button_->setAutoDefault(false);
    QObject::connect(button_, &QPushButton::clicked, button_, [this] {
        if (OnClick)
            Application->Guard(OnClick);
    });
    Adopt(button_);
}

std::string TButton::Caption() const
{
    return button_->text().toStdString();
}

void TButton::SetCaption(const std::string& caption)
{
    button_->setText(QString::fromStdString(caption));
}

// ---------------------------------------------------------------- TProgressBar

TProgressBar::TProgressBar(TContainer* parent, int left, int top, int width, int height, int min, int max)
    : WinDesigned(parent, left, top, width, height), min_(min), max_(max), position_(min)
{
    bar_ = new ProgressBar(ParentWidget(parent));
    bar_->setTextVisible(false);
    bar_->setRange(min_, max_);
    bar_->SetShown(position_);
    Adopt(bar_);
}

void TProgressBar::SetPosition(int position)
{
    position_ = std::clamp(position, min_, max_);
    bar_->SetShown(position_);
}

// ---------------------------------------------------------------- TGroupBox

TGroupBox::TGroupBox(TContainer* parent, int left, int top, int width, int height, const std::string& caption)
    : WinDesigned(parent, left, top, width, height)
{
    ownerForm_ = parent->OwnerForm();
    auto* g = group_ = new GroupBox(QString::fromStdString(caption), ParentWidget(parent));
    g->setFocusPolicy(Qt::NoFocus);
    TWinControl::Adopt(g);
    // The group box's own graphic controls and windowed controls live on a
    // transparent surface over the whole box.
    surface_ = new Surface(this, g, false);
    surface_->setGeometry(0, 0, width, height);
}

TGroupBox::~TGroupBox()
{
    DestroyControls();
}

TColor TGroupBox::BackgroundColor() const
{
    return parent_->BackgroundColor();
}

int TGroupBox::OriginX() const
{
    return ClientLeft();
}
int TGroupBox::OriginY() const
{
    return ClientTop();
}

void TGroupBox::ApplyLook()
{
    TWinControl::ApplyLook();
    group_->flat = flat_;
}

}  // namespace ui
