// Activation: which window of the program is the active one, and how the
// program's own choice and the desktop's reports are reconciled; the program's
// own stacking; and the input filter (ui/activation.cpp). The application
// holds the one Activation; the layer's files reach it through Layer.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/application.h"

class QObject;
class QTimer;

namespace ui {

class TForm;

class Activation {
public:
    // `monotonic`: the real clock, also under the tests' virtual one (the
    // desktop answers in real time).
    explicit Activation(Clock& monotonic) : monotonic_(monotonic) {}

    TForm* ActiveForm() const { return activeForm_; }
    // Marks a window active (null: none), its caption and the one before
    // repainted; the window that loses the activation is told.
    void SetActiveForm(TForm* form);
    // Raises a window, makes it the active one and asks the desktop for it.
    void BringToFront(TForm* form);
    // A press in a window that a modal window has disabled: the windows that
    // lay over it come back over it, in their order, and the innermost modal
    // window to the front.
    void BringBackOver(TForm* pressed);
    // The active window steps back (minimised): the activation passes to the
    // next window down the program's own stacking that takes input.
    void LetGo(TForm* form);
    // The desktop reports a window of the program active.
    void PlatformActivated(TForm* form);
    // A window goes away: out of the stacking, the answer awaited and the
    // activation.
    void Forget(TForm* form);
    // No window active, and no choice of the program's own still standing.
    void Clear();

    // How long after the program's own choice of the active window a
    // contrary report of the desktop counts as the desktop's late answer.
    static constexpr std::int64_t kOwnChoiceMs = 1000;

private:
    TForm* InnermostModal() const;
    void MoveToTop(TForm* form);
    // The desktop's answer to a request for windows already on the screen:
    // watched for kAnswerMs, then those of them still not in front are
    // mapped anew.
    void AwaitAnswer(std::vector<TForm*> asked);
    void CheckAnswer();
    static constexpr int kAnswerMs = 400;

    Clock& monotonic_;
    std::vector<TForm*> frontOrder_;  // the program's own stacking, back to front
    std::vector<TForm*> asked_;       // shown windows asked for, the chosen one last
    QTimer* answerWatch_ = nullptr;
    TForm* activeForm_ = nullptr;
    std::int64_t ownChoiceAt_ = -kOwnChoiceMs;  // monotonic ms of the last BringToFront
};

// The filter of the whole application that drops input to a window a modal
// window has disabled and brings a pressed window to the front.
QObject* NewInputFilter();

}  // namespace ui
