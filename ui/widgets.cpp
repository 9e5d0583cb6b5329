// Windowed controls: real Qt widgets in the classic look.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QPainter>
#include <QPointer>
#include <QValidator>
#include <algorithm>
#include <limits>

#include "ui/application.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/internal.h"

namespace ui {

namespace {

// Key delivery shared by every windowed control: key-downs (also the
// auto-repeated ones) before the widget handles the key, one key-up at the
// real release.
template <class Base>
class Keyed : public Base {
public:
    template <class... A>
    explicit Keyed(TWinControl* owner, A&&... a) : Base(std::forward<A>(a)...), owner_(owner) {}

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        owner_->DeliverKeyDown(VirtualKey(e->key()), ShiftFromQt(e->modifiers(), Qt::NoButton));
        Base::keyPressEvent(e);
    }
    void keyReleaseEvent(QKeyEvent* e) override
    {
        if (!e->isAutoRepeat())
            owner_->DeliverKeyUp(VirtualKey(e->key()), ShiftFromQt(e->modifiers(), Qt::NoButton));
        Base::keyReleaseEvent(e);
    }
    TWinControl* owner_;
};

// The text line of an edit field or of the server list. A paste from
// another program (Ctrl+V, Shift+Insert, a middle click for the primary
// selection) is inserted when its text has come, so the program never waits
// on that program; the text goes where Qt's own paste would put it.
class PasteLine : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->matches(QKeySequence::Paste) && !isReadOnly() && PasteLater(false, Inserter())) {
            e->accept();
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::MiddleButton && !isReadOnly() && QGuiApplication::clipboard()->supportsSelection()
            && PasteLater(true, Inserter())) {
            deselect();
            return;
        }
        QLineEdit::mouseReleaseEvent(e);
    }

private:
    std::function<void(const QString&)> Inserter()
    {
        return [field = QPointer<QLineEdit>(this)](const QString& text) {
            if (field && field->isEnabled() && !field->isReadOnly())
                field->insert(text);
        };
    }
};

// An edit field. With the 3-D look off it has a flat one-pixel border in its
// text's colour (black on the usual white field), drawn here.
class LineEdit : public Keyed<PasteLine> {
public:
    using Keyed::Keyed;
    bool flat = false;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        Keyed::paintEvent(e);
        if (!flat)
            return;
        QPainter p(this);
        p.setPen(palette().color(QPalette::Text));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// The limit of an edit field counts characters (code points), not UTF-16
// units: typing past it is refused, and a paste is cut to what fits.
class CharacterLimit : public QValidator {
public:
    CharacterLimit(int limit, QObject* parent) : QValidator(parent), limit_(limit) {}
    State validate(QString& input, int& pos) const override
    {
        const auto length = [](QStringView s) { return static_cast<int>(s.toUcs4().size()); };
        int excess = length(input) - limit_;
        if (excess <= 0)
            return Acceptable;
        // Drop the newest characters: those just before the cursor.
        int cut = pos;
        while (excess > 0 && cut > 0) {
            --cut;
            if (cut > 0 && input[cut].isLowSurrogate() && input[cut - 1].isHighSurrogate())
                --cut;
            --excess;
        }
        if (excess > 0)
            return Invalid;
        input.remove(cut, pos - cut);
        pos = cut;
        return Acceptable;
    }

private:
    int limit_;
};

class ComboBox : public Keyed<QComboBox> {
public:
    using Keyed::Keyed;
};

class CheckBox : public Keyed<QCheckBox> {
public:
    using Keyed::Keyed;
};

class ListBox : public Keyed<QListWidget> {
public:
    using Keyed::Keyed;
};

// A memo. In automatic drag mode the mouse neither places the caret nor
// selects: presses start a drag that nothing receives. Otherwise selected
// text is not dragged out: a press inside the selection starts a new one
// there, as a press anywhere else does (Shift and a press still extend it).
class Memo : public Keyed<QTextEdit> {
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

// A push button whose mouse-down and mouse-up go to the program with any
// button. A press whose window is hidden before the release loses that
// release: it must not act on a window that is gone.
class PushButton : public Keyed<QPushButton> {
public:
    PushButton(TButton* owner, const QString& caption, QWidget* parent)
        : Keyed(owner, caption, parent), button_(owner)
    {
    }

protected:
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

// ---------------------------------------------------------------- TWinControl

TWinControl::TWinControl(TContainer* parent, int left, int top, int width, int height)
    : TControl(parent, left, top, width, height), font_(parent->OwnerForm()->Font()),
      flat_(!parent->OwnerForm()->Ctl3D())
{
}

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

void TWinControl::Changed() {}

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

// ---------------------------------------------------------------- TEdit

TEdit::TEdit(TContainer* parent, int left, int top, int width, int height, std::string text)
    : WinDesigned(parent, left, top, width, height), lastText_(text)
{
    auto* e = new LineEdit(this, QString::fromStdString(text), ParentWidget(parent));
    e->setMaxLength(kUnlimited);
    QObject::connect(e, &QLineEdit::textChanged, e, [this] { TextChangedByWidget(); });
    Adopt(e);
}

std::string TEdit::Text() const
{
    return static_cast<QLineEdit*>(widget_)->text().toStdString();
}

void TEdit::SetText(const std::string& text)
{
    if (text == Text())
        return;
    static_cast<QLineEdit*>(widget_)->setText(QString::fromStdString(text));
}

void TEdit::TextChangedByWidget()
{
    const std::string now = Text();
    if (now == lastText_)
        return;
    lastText_ = now;
    if (OnChange)
        Application->Guard(OnChange);
}

TEdit* TEdit::MaxLength(int characters)
{
    auto* e = static_cast<QLineEdit*>(widget_);
    delete e->validator();
    e->setValidator(characters > 0 ? new CharacterLimit(characters, e) : nullptr);
    return this;
}

TEdit* TEdit::PasswordChar(char32_t c)
{
    auto* e = static_cast<QLineEdit*>(widget_);
    e->setProperty(kPasswordCharProperty, static_cast<uint>(c));
    // The field takes its password character from the style, on a style change.
    QEvent styleChange(QEvent::StyleChange);
    QApplication::sendEvent(e, &styleChange);
    e->setEchoMode(QLineEdit::Password);
    return this;
}

TEdit* TEdit::ReadOnly()
{
    static_cast<QLineEdit*>(widget_)->setReadOnly(true);
    return this;
}

void TEdit::ApplyLook()
{
    TWinControl::ApplyLook();
    auto* e = static_cast<LineEdit*>(widget_);
    e->flat = flat_;
    e->setFrame(!flat_);
    if (flat_)
        e->setTextMargins(1, 1, 1, 1);
    QPalette p = e->palette();
    p.setColor(QPalette::Disabled, QPalette::Base, ToQColor(clBtnFace));
    p.setColor(QPalette::Disabled, QPalette::Text, ToQColor(clGrayText));
    e->setPalette(p);
}

// ---------------------------------------------------------------- TComboBox

TComboBox::TComboBox(TContainer* parent, int left, int top, int width, int height, std::vector<std::string> items,
                     std::string text)
    : WinDesigned(parent, left, top, width, height)
{
    auto* c = new ComboBox(this, ParentWidget(parent));
    c->setEditable(true);
    c->setLineEdit(new PasteLine(c));
    c->lineEdit()->setMaxLength(kUnlimited);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr);  // typed text stays as typed: "Pentagon" names no server
    for (const auto& i : items)
        c->addItem(QString::fromStdString(i));
    c->setEditText(QString::fromStdString(text));
    Adopt(c);
}

std::string TComboBox::Text() const
{
    return static_cast<QComboBox*>(widget_)->currentText().toStdString();
}

void TComboBox::SetText(const std::string& text)
{
    static_cast<QComboBox*>(widget_)->setEditText(QString::fromStdString(text));
}

std::vector<std::string> TComboBox::Items() const
{
    auto* c = static_cast<QComboBox*>(widget_);
    std::vector<std::string> out;
    for (int i = 0; i < c->count(); ++i)
        out.push_back(c->itemText(i).toStdString());
    return out;
}

TComboBox* TComboBox::ItemHeight(int pixels)
{
    auto* c = static_cast<QComboBox*>(widget_);
    c->view()->setStyleSheet(QStringLiteral("QAbstractItemView::item { height: %1px; }").arg(pixels));
    return this;
}

void TComboBox::ApplyLook()
{
    TWinControl::ApplyLook();
    if (auto* e = static_cast<QComboBox*>(widget_)->lineEdit())
        e->setFont(ToQFont(font_));
}

// ---------------------------------------------------------------- TCheckBox

TCheckBox::TCheckBox(TContainer* parent, int left, int top, int width, int height, std::string caption)
    : WinDesigned(parent, left, top, width, height)
{
    auto* c = new CheckBox(this, QString::fromStdString(caption), ParentWidget(parent));
    QObject::connect(c, &QCheckBox::toggled, c, [this] {
        if (OnClick)
            Application->Guard(OnClick);
    });
    Adopt(c);
}

bool TCheckBox::Checked() const
{
    return static_cast<QCheckBox*>(widget_)->isChecked();
}

void TCheckBox::SetChecked(bool checked)
{
    static_cast<QCheckBox*>(widget_)->setChecked(checked);
}

void TCheckBox::ApplyLook()
{
    TWinControl::ApplyLook();
    QPalette p = widget_->palette();
    p.setColor(QPalette::Window, ToQColor(parent_->BackgroundColor()));
    widget_->setPalette(p);
}

// ---------------------------------------------------------------- TListBox

TListBox::TListBox(TContainer* parent, int left, int top, int width, int height, std::vector<std::string> items)
    : WinDesigned(parent, left, top, width, height)
{
    auto* l = new ListBox(this, ParentWidget(parent));
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setUniformItemSizes(true);
    l->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    l->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    for (const auto& i : items)
        l->addItem(QString::fromStdString(i));
    Adopt(l);
}

TListBox* TListBox::ItemHeight(int pixels)
{
    auto* l = static_cast<QListWidget*>(widget_);
    for (int i = 0; i < l->count(); ++i)
        l->item(i)->setSizeHint(QSize(0, pixels));
    return this;
}

int TListBox::ItemIndex() const
{
    // The chosen row; -1 until one is chosen (the focus alone chooses none).
    const auto rows = static_cast<QListWidget*>(widget_)->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void TListBox::SetItemIndex(int index)
{
    static_cast<QListWidget*>(widget_)->setCurrentRow(index);
}

int TListBox::TopIndex() const
{
    auto* l = static_cast<QListWidget*>(widget_);
    QListWidgetItem* top = l->itemAt(2, 2);
    return top ? l->row(top) : 0;
}

int TListBox::Count() const
{
    return static_cast<QListWidget*>(widget_)->count();
}

std::string TListBox::Item(int index) const
{
    auto* item = static_cast<QListWidget*>(widget_)->item(index);
    return item ? item->text().toStdString() : std::string();
}

void TListBox::ApplyLook()
{
    TWinControl::ApplyLook();
    auto* l = static_cast<QListWidget*>(widget_);
    if (flat_) {
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
        l->setLineWidth(1);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(p);
    }
}

// ---------------------------------------------------------------- TMemo

TMemo::TMemo(TContainer* parent, int left, int top, int width, int height, std::vector<std::string> lines)
    : WinDesigned(parent, left, top, width, height)
{
    auto* m = new Memo(this, ParentWidget(parent));
    m->setTabChangesFocus(true);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m->setLineWrapMode(QTextEdit::WidgetWidth);
    m->setAcceptRichText(false);
    QString text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i)
            text += u'\n';
        text += QString::fromStdString(lines[i]);
    }
    m->setPlainText(text);
    Adopt(m);
}

TMemo* TMemo::ReadOnly()
{
    static_cast<QTextEdit*>(widget_)->setReadOnly(true);
    return this;
}

TMemo* TMemo::WordWrap(bool on)
{
    static_cast<QTextEdit*>(widget_)->setLineWrapMode(on ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    return this;
}

TMemo* TMemo::Scroll(ScrollBars bars)
{
    static_cast<QTextEdit*>(widget_)->setVerticalScrollBarPolicy(bars == ssVertical ? Qt::ScrollBarAlwaysOn
                                                                                        : Qt::ScrollBarAlwaysOff);
    return this;
}

TMemo* TMemo::DragModeAutomatic()
{
    auto* m = static_cast<Memo*>(widget_);
    m->dragMode = true;
    m->viewport()->setCursor(Qt::ArrowCursor);
    return this;
}

std::vector<std::string> TMemo::Lines() const
{
    std::vector<std::string> out;
    for (const QString& l : static_cast<QTextEdit*>(widget_)->toPlainText().split(u'\n'))
        out.push_back(l.toStdString());
    return out;
}

std::string TMemo::Text() const
{
    return static_cast<QTextEdit*>(widget_)->toPlainText().toStdString();
}

void TMemo::ApplyLook()
{
    TWinControl::ApplyLook();
    auto* m = static_cast<QTextEdit*>(widget_);
    if (flat_) {
        m->setFrameStyle(QFrame::Box | QFrame::Plain);
        m->setLineWidth(1);
        QPalette p = m->palette();
        p.setColor(QPalette::WindowText, ToQColor(font_.color));
        m->setPalette(p);
    }
    m->document()->setDocumentMargin(1);
    // Lines stand one design height apart, as the named face spaces them,
    // whatever the stand-in face's own line spacing.
    QTextCursor all(m->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat lines;
    lines.setLineHeight(font_.height, QTextBlockFormat::FixedHeight);
    all.mergeBlockFormat(lines);
}

// ---------------------------------------------------------------- TButton

TButton::TButton(TContainer* parent, int left, int top, int width, int height, std::string caption)
    : WinDesigned(parent, left, top, width, height)
{
    auto* b = new PushButton(this, QString::fromStdString(caption), ParentWidget(parent));
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, b, [this] {
        if (OnClick)
            Application->Guard(OnClick);
    });
    Adopt(b);
}

std::string TButton::Caption() const
{
    return static_cast<QPushButton*>(widget_)->text().toStdString();
}

void TButton::SetCaption(const std::string& caption)
{
    static_cast<QPushButton*>(widget_)->setText(QString::fromStdString(caption));
}

void TButton::ApplyLook()
{
    TWinControl::ApplyLook();
}

// ---------------------------------------------------------------- TProgressBar

TProgressBar::TProgressBar(TContainer* parent, int left, int top, int width, int height, int min, int max)
    : WinDesigned(parent, left, top, width, height), min_(min), max_(max), position_(min)
{
    auto* b = new QProgressBar(ParentWidget(parent));
    b->setTextVisible(false);
    b->setRange(min_, max_);
    b->setValue(position_);
    Adopt(b);
}

void TProgressBar::SetPosition(int position)
{
    position_ = std::clamp(position, min_, max_);
    static_cast<QProgressBar*>(widget_)->setValue(position_);
}

TProgressBar* TProgressBar::Range(int min, int max)
{
    min_ = min;
    max_ = max;
    static_cast<QProgressBar*>(widget_)->setRange(min, max);
    SetPosition(position_);
    return this;
}

// ---------------------------------------------------------------- TGroupBox

TGroupBox::TGroupBox(TContainer* parent, int left, int top, int width, int height, std::string caption)
    : WinDesigned(parent, left, top, width, height)
{
    ownerForm_ = parent->OwnerForm();
    parentContainer_ = parent;
    auto* g = new QGroupBox(QString::fromStdString(caption), ParentWidget(parent));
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

int TGroupBox::OriginX() const { return ClientLeft(); }
int TGroupBox::OriginY() const { return ClientTop(); }

void TGroupBox::ApplyLook()
{
    TWinControl::ApplyLook();
}

}  // namespace ui
