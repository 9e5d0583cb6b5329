// The long field: what a text line does with a text longer than it hands its
// widget, and the edit field's limit in characters (ui/longfield.h says how).
#include "ui/longfield.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QRegion>
#include <algorithm>

namespace ui {

QValidator::State CharacterLimit::validate(QString& input, int& pos) const
{
    // toUcs4 yields one element per code point, so a surrogate pair counts as one character
    // although it takes two positions in input.
    const auto length = [](QStringView s) { return static_cast<int>(s.toUcs4().size()); };
    int excess = length(input) - limit_;
    if (excess <= 0)
        return Acceptable;
    // Drop the newest characters: those just before the cursor.
    int cut = pos;
    // With a limit of 5, "abXYZcd" and the cursor at 5, the excess is 2: cut goes from 5 to 3 and
    // "abXcd" is left with the cursor at 3. The text after the cursor stays whole.
    while (excess > 0 && cut > 0) {
        --cut;
        if (cut > 0 && input[cut].isLowSurrogate() && input[cut - 1].isHighSurrogate())
            --cut;
        --excess;
    }
    // Too few characters stood before the cursor to make up the excess, so the whole change is
    // refused; input and pos are still untouched here.
    if (excess > 0)
        return Invalid;
    input.remove(cut, pos - cut);
    pos = cut;
    return Acceptable;
}

WindowedLine::WindowedLine(const QString& text, QWidget* parent) : QLineEdit(parent)
{
    QObject::connect(this, &QLineEdit::textChanged, this, [this](const QString& shown) { WidgetChanged(shown); });
    SetFullText(text);
}

void WindowedLine::SetFullText(const QString& text)
{
    // Compared before full_ is overwritten. Setting the same text again still moves the caret to
    // the end but notifies nobody.
    const bool changed = text != full_;
    full_ = text;
    Place(full_.size(), full_.size(), false);
    if (changed)
        Notify();
}

void WindowedLine::InsertText(QString text)
{
    if (isReadOnly())
        return;
    // A field with a limit takes at most that many characters: the
    // validator keeps the first of them, so no more need go in.
    if (const auto* limit = dynamic_cast<const CharacterLimit*>(validator())) {
        // cut counts UTF-16 units and chars counts characters, so a pair moves cut by 2 and is not
        // split by the truncation.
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
        // Without this mark WidgetChanged would take the widget's text for a new whole text and
        // drop what lies outside the window.
        Input input(this);
        insert(text);
        return;
    }
    Replace(from, to, text);
}

bool WindowedLine::event(QEvent* e)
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
        // The mark spans the widget's handling of the event, so WidgetChanged splices an edit into
        // the window's place in full_. Settle follows once the widget's caret and selection are
        // final.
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

void WindowedLine::keyPressEvent(QKeyEvent* e)
{
    if (Windowed() && WholeTextKey(e)) {
        e->accept();
        return;
    }
    // Taken before the widget moves the caret; AcrossLongWord tells the direction of the move by
    // it.
    const qsizetype before = FullCursor();
    QLineEdit::keyPressEvent(e);
    if (Windowed() && WordMove(e))
        AcrossLongWord(e, before);
}

qsizetype WindowedLine::FullAnchor() const
{
    if (farAnchor_)
        return *farAnchor_;
    if (!hasSelectedText())
        return FullCursor();
    // The anchor is the end of the selection where the cursor is not. With start_ 1000 and the
    // widget's 10 to 15 selected, a cursor at 10 gives 1015 and a cursor at 15 gives 1010.
    const int c = cursorPosition(), s = selectionStart();
    return start_ + (c == s ? s + static_cast<int>(selectedText().size()) : s);
}

std::pair<qsizetype, qsizetype> WindowedLine::Selection() const
{
    const qsizetype c = FullCursor(), a = FullAnchor();
    return {std::min(c, a), std::max(c, a)};
}

void WindowedLine::Notify()
{
    if (OnFullTextChanged)
        OnFullTextChanged();
}

void WindowedLine::Replace(qsizetype from, qsizetype to, const QString& text)
{
    const bool changed = QStringView(full_).mid(from, to - from) != text;
    full_.replace(from, to - from, text);
    // full_ is already changed here, but start_ and the widget are not, so FullCursor() is still
    // the old caret. Only if it stood at or before from is the text up to it unchanged, which is
    // what Place needs to hold the view still.
    Place(from + text.size(), from + text.size(), FullCursor() <= from);
    if (changed)
        Notify();
}

void WindowedLine::WidgetChanged(const QString& shown)
{
    // Place sets the widget's text itself while full_ is already right; taking that for an edit
    // would write the window back over the whole text.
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
    // The old window's stretch gives way to the widget's new text: with start_ 1000 and 2048 units
    // shown, typing one letter replaces 1000 to 3048 by 2049 units.
    full_.replace(start_, before.size(), shown);
    if (farAnchor_) {
        // A selection that reached beyond the window and was replaced:
        // the widget took out its own part, the rest goes here.
        const qsizetype caret = std::min<qsizetype>(lastCaret_, before.size());
        // The widget removed only its part, from its start to the old caret, so what followed that
        // caret must still end the text. With the anchor at 200 and start_ at 1000, the 800 units
        // between them go too and the window now starts at 200.
        if (*farAnchor_ < start_ && shown.endsWith(QStringView(before).mid(caret))) {
            full_.remove(*farAnchor_, start_ - *farAnchor_);
            start_ = *farAnchor_;
            changed = true;
        } else if (*farAnchor_ > oldEnd && shown.startsWith(QStringView(before).left(caret))) {
            // The same to the right: with a window of 1000 to 3048 and the anchor at 5000, the
            // 1952 units behind the window's new text are removed.
            full_.remove(start_ + shown.size(), *farAnchor_ - oldEnd);
            changed = true;
        }
        farAnchor_.reset();
    }
    shown_ = shown;
    if (changed)
        Notify();
}

void WindowedLine::Settle()
{
    // WidgetChanged needs the caret from before an edit, and the widget's own has moved by then,
    // so it is kept after each input.
    lastCaret_ = cursorPosition();
    if (farAnchor_) {
        // A far anchor holds only while the widget's selection is still anchored at the edge that
        // stands for it. A click or a plain arrow key ends that, and the anchor is dropped.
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
        // A far anchor rules this case out: after selecting from 100 to the end the widget may
        // also be selected throughout, yet the selection must not grow to the whole text. The
        // caret keeps its side.
        const bool caretAtStart = cursorPosition() == 0;
        Place(caretAtStart ? 0 : full_.size(), caretAtStart ? full_.size() : 0, true);
        return;
    }
    const qsizetype c = FullCursor();
    const bool fits = (c - start_ >= kMargin || start_ == 0) &&
                      (WindowEnd() - c >= kMargin || WindowEnd() == full_.size()) && text().size() <= kWindowMax;
    // The window is also placed anew when a text held whole has outgrown kWindowMax, or when a
    // windowed one has shrunk to it and can be handed over whole. Otherwise the widget is left
    // alone, and its undo history with it.
    if (!fits || (!Windowed() && full_.size() > kWindowMax) || (Windowed() && full_.size() <= kWindowMax))
        Place(c, FullAnchor(), true);
}

void WindowedLine::Place(qsizetype caret, qsizetype anchor, bool kept)
{
    const qsizetype n = full_.size();
    qsizetype from = 0, to = n;
    if (n > kWindowMax) {
        // Half a window goes before the caret, shifted inward at the ends of the text. For 10000
        // units, a caret at 5000 gives 3976 to 6024, one at 100 gives 0 to 2048 and one at 10000
        // gives 7952 to 10000.
        from = std::clamp<qsizetype>(caret - kWindow / 2, 0, n - kWindow);
        to = from + kWindow;
        // Never between the halves of a surrogate pair.
        if (from > 0 && full_[from].isLowSurrogate())
            --from;
        if (to < n && full_[to].isLowSurrogate())
            ++to;
    }
    // The old caret and its place on the screen must be read before setText and the new start_
    // change what they mean.
    const qsizetype wasAt = FullCursor();
    const int oldX = cursorRect().x();
    // setText clears the line edit's undo history, so it is called only if the widget's text or
    // its place in the whole text really differs.
    const bool moves = from != start_ || to != WindowEnd() || QStringView(full_).mid(from, to - from) != text();
    const bool onScreen = moves && isVisible();
    const bool stays = onScreen && kept && wasAt >= from && wasAt <= to;
    placing_ = true;
    if (moves)
        setText(full_.mid(from, to - from));
    start_ = from;
    shown_ = text();
    // The old caret is first put back on its own character and scrolled to its old x; the move to
    // the new caret below then starts from the view the user had.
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
    // A negative length puts the cursor at the selection's left end, so the cursor lands on c
    // whichever side the anchor is on. With from 3976, caret 5000 and anchor 100, a is 0 and c is
    // 1024.
    if (a == c)
        setCursorPosition(c);
    else
        setSelection(a, c - a);
    placing_ = false;
    lastCaret_ = c;
    if (onScreen && !stays)
        PutCaretBeyond(caret < wasAt);
}

int WindowedLine::CaretPaintedWithRightMargin(int right)
{
    const QMargins m = textMargins();
    // The changed margin stays set on return; the callers save the margins first and restore them
    // when done.
    setTextMargins(m.left(), m.top(), right, m.bottom());
    QImage pixel(1, 1, QImage::Format_RGB32);
    render(&pixel, QPoint(), QRegion(0, 0, 1, 1), {});
    return cursorRect().x();
}

void WindowedLine::PutCaretAt(int x)
{
    const QMargins margins = textMargins();
    // The caret comes to the line's end, which the added margin has shifted left by kFar; adding
    // kFar back gives the end under the normal margins. If that is 200 and x is 80, a right margin
    // 120 wider ends the line at 80.
    const int lineEnd = CaretPaintedWithRightMargin(margins.right() + kFar) + kFar;
    if (CaretPaintedWithRightMargin(margins.right() - kFar) > x)
        CaretPaintedWithRightMargin(margins.right() + lineEnd - x);
    setTextMargins(margins);
}

void WindowedLine::PutCaretBeyond(bool left)
{
    const QMargins margins = textMargins();
    CaretPaintedWithRightMargin(margins.right() - kFar);
    if (left)
        CaretPaintedWithRightMargin(margins.right() + width() + 1);
    setTextMargins(margins);
}

bool WindowedLine::WholeTextKey(QKeyEvent* e)
{
    const qsizetype n = full_.size();
    const qsizetype c = FullCursor(), a = FullAnchor();
    const auto [from, to] = Selection();
    if (e == QKeySequence::MoveToStartOfLine || e == QKeySequence::MoveToStartOfBlock) {
        Place(0, 0, true);
    } else if (e == QKeySequence::MoveToEndOfLine || e == QKeySequence::MoveToEndOfBlock) {
        Place(n, n, true);
    } else if (e == QKeySequence::SelectStartOfLine || e == QKeySequence::SelectStartOfBlock) {
        // The anchor is handed on unchanged, so a selection already begun is extended or turned
        // round, even if its anchor lies outside the window.
        Place(0, a, true);
    } else if (e == QKeySequence::SelectEndOfLine || e == QKeySequence::SelectEndOfBlock) {
        Place(n, a, true);
    } else if (e == QKeySequence::SelectAll) {
        Place(n, 0, true);
    } else if (e == QKeySequence::Copy && farAnchor_) {
        // Without a far anchor, copy and cut fall through to the last branch and the widget does
        // them, as it holds the whole selection.
        CopyOut(from, to);
    } else if (e == QKeySequence::Cut && farAnchor_) {
        // Returning true uses up the key without any effect, so the widget does not get to act on
        // its part of the selection alone.
        if (echoMode() != Normal || isReadOnly())
            return true;
        CopyOut(from, to);
        Replace(from, to, QString());
    } else if (e == QKeySequence::DeleteEndOfLine) {
        if (isReadOnly())
            return true;
        // The text is copied before Replace takes it out of full_. Here and for the whole line,
        // the deleted text goes to the clipboard, as with the line edit's own key.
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

void WindowedLine::CopyOut(qsizetype from, qsizetype to)
{
    // An empty range, or a field that does not show its text plainly, leaves the clipboard as it
    // is.
    if (to > from && echoMode() == Normal)
        QGuiApplication::clipboard()->setText(full_.mid(from, to - from));
}

bool WindowedLine::WordMove(QKeyEvent* e)
{
    return e == QKeySequence::MoveToNextWord || e == QKeySequence::MoveToPreviousWord ||
           e == QKeySequence::SelectNextWord || e == QKeySequence::SelectPreviousWord;
}

void WindowedLine::AcrossLongWord(QKeyEvent* e, qsizetype before)
{
    const qsizetype n = full_.size(), c = FullCursor();
    const bool forward = c > before;
    // Only a caret stopped at an edge with more text beyond it goes on; at a true end of the text
    // the move is complete.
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
        // One short of the word's end, so that the repeated key still has a letter to start from.
        // If a word runs to 7000, j becomes 6999. Where no word goes on at c, max keeps j from
        // falling behind it.
        j = std::max(c, j - 1);
    } else {
        while (j > 0 && inWord(j - 1))
            --j;
        j = std::min(c, j + 1);
    }
    // With Shift the anchor stays where the selection began; otherwise caret and anchor go
    // together and nothing is selected.
    Place(j, e->modifiers() & Qt::ShiftModifier ? FullAnchor() : j, true);
    // The base class is called directly, so the key is not examined again here; the window now
    // lies around j, which gives the widget's own move room to finish.
    QLineEdit::keyPressEvent(e);
}

}  // namespace ui
