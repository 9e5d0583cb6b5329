// The key table: key codes and shift state from Qt's (ui/keys.cpp).
#pragma once

#include <Qt>
#include <vector>

#include "ui/types.h"

namespace ui {

// Key codes and shift state from Qt's (ui/keys.cpp). The key table holds
// each Qt key that has a virtual-key code, with that code; where two share
// one (Return and Enter, Tab and Backtab) the first is the code's own key.
// VirtualKey reads it (0 for a key it lacks); the stage sends keys by it.
struct KnownKey {
    int qtKey;
    int vk;
};
const std::vector<KnownKey>& KeyTable();
int VirtualKey(int qtKey);
TShiftState ShiftFromQt(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons, bool doubleClick = false);
TMouseButton ButtonFromQt(Qt::MouseButton b);

}  // namespace ui
