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

    int Limit() const { return limit_; }

private:
    int limit_;
};

// A line that holds any amount of text at the cost of a screenful.
//
// A QLineEdit lays out its whole text for every paint (the caret's blink
// included), every key and every move of the caret: with a million
// characters that is hundreds of milliseconds each time, on the windows'
// thread. So a line whose text is longer than kWindowMax hands the widget
// only a window of it, about kWindow characters around the caret, and keeps
// the whole text itself. The field shows and edits just as a plain line edit
// holding the whole text: the visible part always lies well inside the window
// (the caret stays at least kMargin characters from an edge of the window
// that is no end of the text; when it comes nearer, the window moves, and the
// text stays where it was on the screen), and a caret that goes beyond the
// window comes into view from the side it went to. What reaches beyond the
// window is done on the whole text here: Home and End and their selecting
// forms, selecting all (Ctrl+A, the triple click, the Tab that selects the
// field), copying, cutting or replacing a selection that reaches beyond it,
// deleting to either end, a paste longer than a short text, and a word move
// across a word longer than the margin. A selection's far end may
// lie outside the window; the widget then holds it at the window's edge.
// Undo keeps what was done since the window last moved.
class WindowedLine : public QLineEdit {
public:
    explicit WindowedLine(const QString& text, QWidget* parent = nullptr) : QLineEdit(parent)
    {
        QObject::connect(this, &QLineEdit::textChanged, this, [this](const QString& shown) { WidgetChanged(shown); });
        SetFullText(text);
    }
    explicit WindowedLine(QWidget* parent = nullptr) : WindowedLine(QString(), parent) {}

    const QString& FullText() const { return full_; }

    // Replaces the whole text, as QLineEdit::setText does: the caret at its end.
    void SetFullText(const QString& text)
    {
        const bool changed = text != full_;
        full_ = text;
        Place(full_.size(), full_.size(), false);
        if (changed)
            Notify();
    }

    // Inserts text at the caret in place of the selection, as typing would.
    void InsertText(QString text)
    {
        if (isReadOnly())
            return;
        // A field with a limit takes at most that many characters: the
        // validator keeps the first of them, so no more need go in.
        if (const auto* limit = dynamic_cast<const CharacterLimit*>(validator())) {
            qsizetype cut = 0;
            for (int chars = 0; cut < text.size() && chars < limit->Limit(); ++chars)
                cut += (text[cut].isHighSurrogate() && cut + 1 < text.size() && text[cut + 1].isLowSurrogate()) ? 2 : 1;
            text.truncate(cut);
        }
        // A selection inside what the widget holds, replaced by a text that
        // leaves it no longer than a short text: the widget's own insert,
        // which undo can take back (the window moves with the next input).
        const auto [from, to] = Selection();
        if (!farAnchor_ && shown_.size() - (to - from) + text.size() <= kWindowMax) {
            Input input(this);
            insert(text);
            return;
        }
        Replace(from, to, text);
    }

    // Called with every text change of the whole text.
    std::function<void()> OnFullTextChanged;
    // Called when a field that holds a long text loses the focus or hides.
    std::function<void()> OnLeft;

protected:
    bool event(QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::FocusIn: {
            Input input(this);
            const bool handled = QLineEdit::event(e);
            Settle();
            return handled;
        }
        case QEvent::FocusOut:
        case QEvent::Hide: {
            const bool handled = QLineEdit::event(e);
            if (full_.size() > kWindowMax && OnLeft)
                OnLeft();
            return handled;
        }
        default: return QLineEdit::event(e);
        }
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        if (Windowed() && WholeTextKey(e)) {
            e->accept();
            return;
        }
        const qsizetype before = FullCursor();
        QLineEdit::keyPressEvent(e);
        if (Windowed() && WordMove(e))
            AcrossLongWord(e, before);
    }

private:
    static constexpr qsizetype kWindow = 2048;     // characters handed to the widget, about the caret
    static constexpr qsizetype kWindowMax = 4096;  // a text up to this long is handed over whole
    static constexpr qsizetype kMargin = 512;      // the caret never nearer an inner edge than this

    // Marks what the widget does while it handles input as the user's edits.
    struct Input {
        explicit Input(WindowedLine* l) : line(l), was(l->input_) { line->input_ = true; }
        ~Input() { line->input_ = was; }
        WindowedLine* line;
        bool was;
    };

    qsizetype WindowEnd() const { return start_ + text().size(); }
    bool Windowed() const { return start_ > 0 || WindowEnd() < full_.size(); }
    qsizetype FullCursor() const { return start_ + cursorPosition(); }
    qsizetype FullAnchor() const
    {
        if (farAnchor_)
            return *farAnchor_;
        if (!hasSelectedText())
            return FullCursor();
        const int c = cursorPosition(), s = selectionStart();
        return start_ + (c == s ? s + static_cast<int>(selectedText().size()) : s);
    }
    std::pair<qsizetype, qsizetype> Selection() const
    {
        const qsizetype c = FullCursor(), a = FullAnchor();
        return {std::min(c, a), std::max(c, a)};
    }

    void Notify()
    {
        if (OnFullTextChanged)
            OnFullTextChanged();
    }

    // The whole text's [from, to) replaced by text, the caret after it.
    void Replace(qsizetype from, qsizetype to, const QString& text)
    {
        const bool changed = QStringView(full_).mid(from, to - from) != text;
        full_.replace(from, to - from, text);
        Place(from + text.size(), from + text.size(), FullCursor() <= from);
        if (changed)
            Notify();
    }

    // A change of the widget's text: the user's edit inside the window, or a
    // text set from outside (the server list's drop-down sets its choice).
    void WidgetChanged(const QString& shown)
    {
        if (placing_)
            return;
        if (!input_) {
            const bool changed = shown != full_;
            full_ = shown;
            start_ = 0;
            farAnchor_.reset();
            shown_ = shown;
            if (changed)
                Notify();
            return;
        }
        const QString before = shown_;
        const qsizetype oldEnd = start_ + before.size();
        bool changed = shown != before;
        full_.replace(start_, before.size(), shown);
        if (farAnchor_) {
            // A selection that reached beyond the window and was replaced:
            // the widget took out its own part, the rest goes here.
            const qsizetype caret = std::min<qsizetype>(lastCaret_, before.size());
            if (*farAnchor_ < start_ && shown.endsWith(QStringView(before).mid(caret))) {
                full_.remove(*farAnchor_, start_ - *farAnchor_);
                start_ = *farAnchor_;
                changed = true;
            } else if (*farAnchor_ > oldEnd && shown.startsWith(QStringView(before).left(caret))) {
                full_.remove(start_ + shown.size(), *farAnchor_ - oldEnd);
                changed = true;
            }
            farAnchor_.reset();
        }
        shown_ = shown;
        if (changed)
            Notify();
    }

    // After each input: the far end of a selection still held, select-all
    // taken for the whole text, the window moved where the caret needs it.
    void Settle()
    {
        lastCaret_ = cursorPosition();
        if (farAnchor_) {
            const int edge = *farAnchor_ < start_ ? 0 : static_cast<int>(text().size());
            const int c = cursorPosition(), s = selectionStart();
            const int anchor = !hasSelectedText() ? c : (c == s ? s + static_cast<int>(selectedText().size()) : s);
            if (!hasSelectedText() || anchor != edge)
                farAnchor_.reset();
        }
        // The widget selected all it holds: Ctrl+A, a triple click or the Tab
        // into the field. That selects the whole text.
        if (Windowed() && !farAnchor_ && hasSelectedText() && selectionStart() == 0 &&
            selectedText().size() == text().size()) {
            const bool caretAtStart = cursorPosition() == 0;
            Place(caretAtStart ? 0 : full_.size(), caretAtStart ? full_.size() : 0, true);
            return;
        }
        const qsizetype c = FullCursor();
        const bool fits = (c - start_ >= kMargin || start_ == 0) &&
                          (WindowEnd() - c >= kMargin || WindowEnd() == full_.size()) && text().size() <= kWindowMax;
        if (!fits || (!Windowed() && full_.size() > kWindowMax) || (Windowed() && full_.size() <= kWindowMax))
            Place(c, FullAnchor(), true);
    }

    // Hands the widget the window about the caret (all of a short text) with
    // the caret and selection in it, and shows the text where a plain line
    // edit holding the whole text would. `kept`: the text up to the widget's
    // caret is as it was. If the window moves and still holds that caret,
    // the text stays where it was on the screen (the caret then moves from
    // there, as in a plain line edit); if the caret has gone beyond it, the
    // caret comes into view from the side it went to.
    void Place(qsizetype caret, qsizetype anchor, bool kept)
    {
        const qsizetype n = full_.size();
        qsizetype from = 0, to = n;
        if (n > kWindowMax) {
            from = std::clamp<qsizetype>(caret - kWindow / 2, 0, n - kWindow);
            to = from + kWindow;
            // Never between the halves of a surrogate pair.
            if (from > 0 && full_[from].isLowSurrogate())
                --from;
            if (to < n && full_[to].isLowSurrogate())
                ++to;
        }
        const qsizetype wasAt = FullCursor();
        const int oldX = cursorRect().x();
        const bool moves = from != start_ || to != WindowEnd() || QStringView(full_).mid(from, to - from) != text();
        const bool onScreen = moves && isVisible();
        const bool stays = onScreen && kept && wasAt >= from && wasAt <= to;
        placing_ = true;
        if (moves)
            setText(full_.mid(from, to - from));
        start_ = from;
        shown_ = text();
        if (stays) {
            setCursorPosition(static_cast<int>(wasAt - from));
            if (cursorRect().x() != oldX)
                PutCaretAt(oldX);
        }
        const int c = static_cast<int>(caret - from);
        int a = 0;
        farAnchor_.reset();
        if (anchor < from) {
            farAnchor_ = anchor;
            a = 0;
        } else if (anchor > to) {
            farAnchor_ = anchor;
            a = static_cast<int>(to - from);
        } else {
            a = static_cast<int>(anchor - from);
        }
        if (a == c)
            setCursorPosition(c);
        else
            setSelection(a, c - a);
        placing_ = false;
        lastCaret_ = c;
        if (onScreen && !stays)
            PutCaretBeyond(caret < wasAt);
    }

    // The line edit keeps a scroll offset of its own, which it changes only as
    // it paints, and gives no call to set it. It is set here through the line
    // edit's own two rules of scrolling: a text that fits its line stands at
    // the line's start, and a caret right of the line scrolls the text until
    // the caret stands at the line's right end. The line is what the text
    // margins leave of the field, so the field is painted (into one pixel,
    // offscreen) with its right margin set so that a rule does what is needed.
    static constexpr int kFar = 1 << 20;  // pixels: more than any window of the text is wide

    // Paints the field with its right margin at `right`; where the caret then stands.
    int CaretPaintedWithRightMargin(int right)
    {
        const QMargins m = textMargins();
        setTextMargins(m.left(), m.top(), right, m.bottom());
        QImage pixel(1, 1, QImage::Format_RGB32);
        render(&pixel, QPoint(), QRegion(0, 0, 1, 1), {});
        return cursorRect().x();
    }

    // Scrolls the text so that the caret stands at x (in the widget):
    //   1. the line far narrower than nothing: whatever the offset, the caret
    //      lies right of the line and comes to its end, which tells where the
    //      end of a line of any width lies;
    //   2. the line far wider than the text: the text stands at its start;
    //   3. the line's end at x: from there, the caret comes to x, and the text
    //      with it.
    // A caret at or left of x with the text at its start keeps the text there.
    void PutCaretAt(int x)
    {
        const QMargins margins = textMargins();
        const int lineEnd = CaretPaintedWithRightMargin(margins.right() + kFar) + kFar;
        if (CaretPaintedWithRightMargin(margins.right() - kFar) > x)
            CaretPaintedWithRightMargin(margins.right() + lineEnd - x);
        setTextMargins(margins);
    }

    // Scrolls the caret out of view on one side, whence the line edit's next
    // paint brings it into view as it brings a caret that has gone far: to
    // the right, the text at its start; to the left, from there the caret
    // just left of a line narrower than nothing.
    void PutCaretBeyond(bool left)
    {
        const QMargins margins = textMargins();
        CaretPaintedWithRightMargin(margins.right() - kFar);
        if (left)
            CaretPaintedWithRightMargin(margins.right() + width() + 1);
        setTextMargins(margins);
    }

    // The keys whose reach is the whole text; done here while windowed.
    bool WholeTextKey(QKeyEvent* e)
    {
        const qsizetype n = full_.size();
        const qsizetype c = FullCursor(), a = FullAnchor();
        const auto [from, to] = Selection();
        if (e == QKeySequence::MoveToStartOfLine || e == QKeySequence::MoveToStartOfBlock) {
            Place(0, 0, true);
        } else if (e == QKeySequence::MoveToEndOfLine || e == QKeySequence::MoveToEndOfBlock) {
            Place(n, n, true);
        } else if (e == QKeySequence::SelectStartOfLine || e == QKeySequence::SelectStartOfBlock) {
            Place(0, a, true);
        } else if (e == QKeySequence::SelectEndOfLine || e == QKeySequence::SelectEndOfBlock) {
            Place(n, a, true);
        } else if (e == QKeySequence::SelectAll) {
            Place(n, 0, true);
        } else if (e == QKeySequence::Copy && farAnchor_) {
            CopyOut(from, to);
        } else if (e == QKeySequence::Cut && farAnchor_) {
            if (echoMode() != Normal || isReadOnly())
                return true;
            CopyOut(from, to);
            Replace(from, to, QString());
        } else if (e == QKeySequence::DeleteEndOfLine) {
            if (isReadOnly())
                return true;
            CopyOut(c, n);
            Replace(c, n, QString());
        } else if (e == QKeySequence::DeleteCompleteLine) {
            if (isReadOnly())
                return true;
            CopyOut(0, n);
            Replace(0, n, QString());
        } else {
            return false;
        }
        return true;
    }

    void CopyOut(qsizetype from, qsizetype to)
    {
        if (to > from && echoMode() == Normal)
            QGuiApplication::clipboard()->setText(full_.mid(from, to - from));
    }

    static bool WordMove(QKeyEvent* e)
    {
        return e == QKeySequence::MoveToNextWord || e == QKeySequence::MoveToPreviousWord ||
               e == QKeySequence::SelectNextWord || e == QKeySequence::SelectPreviousWord;
    }

    // A word move that stopped at an inner edge of the window, inside a word
    // longer than the margin: the caret goes on to where the move would have
    // taken it in the whole text -- past the letters, then the widget's own
    // move from the last of them.
    void AcrossLongWord(QKeyEvent* e, qsizetype before)
    {
        const qsizetype n = full_.size(), c = FullCursor();
        const bool forward = c > before;
        if (!(forward ? (c == WindowEnd() && c < n) : (c == start_ && c > 0)))
            return;
        const auto inWord = [this](qsizetype i) {
            const QChar ch = full_[i];
            return ch.isLetterOrNumber() || ch.isMark() || ch.isSurrogate();
        };
        qsizetype j = c;
        if (forward) {
            while (j < n && inWord(j))
                ++j;
            j = std::max(c, j - 1);
        } else {
            while (j > 0 && inWord(j - 1))
                --j;
            j = std::min(c, j + 1);
        }
        Place(j, e->modifiers() & Qt::ShiftModifier ? FullAnchor() : j, true);
        QLineEdit::keyPressEvent(e);
    }

    QString full_;                        // the whole text
    QString shown_;                       // what the widget was last known to hold
    qsizetype start_ = 0;                 // where the widget's text begins in the whole text
    std::optional<qsizetype> farAnchor_;  // a selection's anchor outside the window
    int lastCaret_ = 0;                   // the widget's caret after the last input
    bool input_ = false;
    bool placing_ = false;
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
