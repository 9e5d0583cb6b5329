// Layer: the window layer's own way into its public classes.
#pragma once

#include <cstdint>

#include "ui/activation.h"
#include "ui/application.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/timer.h"
#include "ui/types.h"

namespace ui {

// The layer's own way into its public classes: the calls that the layer's
// files and the stage make, and that the windows cannot (the public headers
// keep them private, with Layer the one friend of each class).
struct Layer {
    // The window set and the modal stack (ui/application.h).
    static void RegisterForm(TForm* f) { Application->RegisterForm(f); }
    static void UnregisterForm(TForm* f) { Application->UnregisterForm(f); }
    static void PushModal(TForm* f) { Application->PushModal(f); }
    static void PopModal(TForm* f) { Application->PopModal(f); }
    static void WakeUpFired() { Application->WakeUpFired(); }

    // The activation, which the application holds (ui/activation.h).
    static void SetActiveForm(TForm* f) { Application->activation_->SetActiveForm(f); }
    static void PlatformActivated(TForm* f) { Application->activation_->PlatformActivated(f); }
    static void BringToFront(TForm* f) { Application->activation_->BringToFront(f); }
    static void BringBackOver(TForm* pressed) { Application->activation_->BringBackOver(pressed); }
    static void LetGo(TForm* f) { Application->activation_->LetGo(f); }
    static constexpr std::int64_t kOwnChoiceMs = Activation::kOwnChoiceMs;

    // The timer service (ui/timer.h).
    static void RegisterTimer(TTimer* t) { Application->RegisterTimer(t); }
    static void UnregisterTimer(TTimer* t) { Application->UnregisterTimer(t); }
    static std::int64_t Due(const TTimer* t) { return t->Due(); }
    static void Fire(TTimer* t, std::int64_t now) { t->Fire(now); }

    // A form's life below the windows' reach (ui/form.h).
    static void RunCreate(TForm* f) { f->RunCreate(); }
    static void Deactivated(TForm* f) { f->Deactivated(); }
    static void CloseFromDesktop(TForm* f) { f->CloseFromDesktop(); }
    static void Minimize(TForm* f) { f->Minimize(); }
    static bool PrepareStep(TForm* f) { return f->PrepareStep(); }
    static void ReleaseImage(TForm* f, std::int64_t now) { f->ReleaseImage(now); }
    static constexpr std::int64_t kKeepImageMs = TForm::kKeepImageMs;

    // Keys that a windowed control's widget hands on (ui/widgets.cpp).
    static void KeyDown(TWinControl* c, int key, TShiftState shift) { c->DeliverKeyDown(key, shift); }
    static void KeyUp(TWinControl* c, int key, TShiftState shift) { c->DeliverKeyUp(key, shift); }
};

}  // namespace ui
