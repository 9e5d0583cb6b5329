// The text line of the edit fields and of the server list: a QLineEdit that
// holds any amount of text at the cost of a screenful (WindowedLine), and the
// limit of an edit field, counted in characters (CharacterLimit).
#pragma once

#include <QLineEdit>
#include <QString>
#include <QValidator>
#include <functional>
#include <optional>
#include <utility>

class QEvent;
class QKeyEvent;

namespace ui {

// The limit of an edit field counts characters (code points), not UTF-16
// units: typing past it is refused, and a paste is cut to what fits.
class CharacterLimit : public QValidator {
public:
    CharacterLimit(int limit, QObject* parent) : QValidator(parent), limit_(limit) {}
    State validate(QString& input, int& pos) const override;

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
    explicit WindowedLine(const QString& text, QWidget* parent = nullptr);
    explicit WindowedLine(QWidget* parent = nullptr) : WindowedLine(QString(), parent) {}

    const QString& FullText() const { return full_; }

    // Replaces the whole text, as QLineEdit::setText does: the caret at its end.
    void SetFullText(const QString& text);

    // Inserts text at the caret in place of the selection, as typing would.
    void InsertText(QString text);

    // Called with every text change of the whole text.
    std::function<void()> OnFullTextChanged;
    // Called when a field that holds a long text loses the focus or hides.
    std::function<void()> OnLeft;

protected:
    bool event(QEvent* e) override;

    void keyPressEvent(QKeyEvent* e) override;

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
    qsizetype FullAnchor() const;
    std::pair<qsizetype, qsizetype> Selection() const;

    void Notify();

    // The whole text's [from, to) replaced by text, the caret after it.
    void Replace(qsizetype from, qsizetype to, const QString& text);

    // A change of the widget's text: the user's edit inside the window, or a
    // text set from outside (the server list's drop-down sets its choice).
    void WidgetChanged(const QString& shown);

    // After each input: the far end of a selection still held, select-all
    // taken for the whole text, the window moved where the caret needs it.
    void Settle();

    // Hands the widget the window about the caret (all of a short text) with
    // the caret and selection in it, and shows the text where a plain line
    // edit holding the whole text would. `kept`: the text up to the widget's
    // caret is as it was. If the window moves and still holds that caret,
    // the text stays where it was on the screen (the caret then moves from
    // there, as in a plain line edit); if the caret has gone beyond it, the
    // caret comes into view from the side it went to.
    void Place(qsizetype caret, qsizetype anchor, bool kept);

    // The line edit keeps a scroll offset of its own, which it changes only as
    // it paints, and gives no call to set it. It is set here through the line
    // edit's own two rules of scrolling: a text that fits its line stands at
    // the line's start, and a caret right of the line scrolls the text until
    // the caret stands at the line's right end. The line is what the text
    // margins leave of the field, so the field is painted (into one pixel,
    // offscreen) with its right margin set so that a rule does what is needed.
    static constexpr int kFar = 1 << 20;  // pixels: more than any window of the text is wide

    // Paints the field with its right margin at `right`; where the caret then stands.
    int CaretPaintedWithRightMargin(int right);

    // Scrolls the text so that the caret stands at x (in the widget):
    //   1. the line far narrower than nothing: whatever the offset, the caret
    //      lies right of the line and comes to its end, which tells where the
    //      end of a line of any width lies;
    //   2. the line far wider than the text: the text stands at its start;
    //   3. the line's end at x: from there, the caret comes to x, and the text
    //      with it.
    // A caret at or left of x with the text at its start keeps the text there.
    void PutCaretAt(int x);

    // Scrolls the caret out of view on one side, whence the line edit's next
    // paint brings it into view as it brings a caret that has gone far: to
    // the right, the text at its start; to the left, from there the caret
    // just left of a line narrower than nothing.
    void PutCaretBeyond(bool left);

    // The keys whose reach is the whole text; done here while windowed.
    bool WholeTextKey(QKeyEvent* e);

    void CopyOut(qsizetype from, qsizetype to);

    static bool WordMove(QKeyEvent* e);

    // A word move that stopped at an inner edge of the window, inside a word
    // longer than the margin: the caret goes on to where the move would have
    // taken it in the whole text -- past the letters, then the widget's own
    // move from the last of them.
    void AcrossLongWord(QKeyEvent* e, qsizetype before);

    QString full_;                        // the whole text
    QString shown_;                       // what the widget was last known to hold
    qsizetype start_ = 0;                 // where the widget's text begins in the whole text
    std::optional<qsizetype> farAnchor_;  // a selection's anchor outside the window
    int lastCaret_ = 0;                   // the widget's caret after the last input
    bool input_ = false;
    bool placing_ = false;
};

}  // namespace ui
