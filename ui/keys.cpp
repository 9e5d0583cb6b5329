// Key translation: the key table, Qt's key codes beside the virtual-key codes
// the windows compare with (letters and digits are their own codes; a key
// with no virtual-key code is 0), and Qt's modifiers and buttons as a shift
// state and a mouse button.

#include "ui/keys.h"

#include <algorithm>

namespace ui {

const std::vector<KnownKey>& KeyTable()
{
    static const std::vector<KnownKey> table = [] {
        std::vector<KnownKey> t = {
            {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN},   {Qt::Key_Tab, VK_TAB},
            {Qt::Key_Backtab, VK_TAB},   {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Escape, VK_ESCAPE},
            {Qt::Key_Space, VK_SPACE},   {Qt::Key_Shift, VK_SHIFT},    {Qt::Key_Control, VK_CONTROL},
            {Qt::Key_Alt, VK_MENU},      {Qt::Key_Left, VK_LEFT},      {Qt::Key_Up, VK_UP},
            {Qt::Key_Right, VK_RIGHT},   {Qt::Key_Down, VK_DOWN},      {Qt::Key_Delete, VK_DELETE},
            {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Home, VK_HOME},      {Qt::Key_End, VK_END},
            {Qt::Key_PageUp, VK_PRIOR},  {Qt::Key_PageDown, VK_NEXT},
        };
        for (int k = Qt::Key_A; k <= Qt::Key_Z; ++k)
            t.push_back({k, k});
        for (int k = Qt::Key_0; k <= Qt::Key_9; ++k)
            t.push_back({k, k});
        for (int i = 0; i < 24; ++i)
            t.push_back({Qt::Key_F1 + i, VK_F1 + i});
        return t;
    }();
    return table;
}

int VirtualKey(int qtKey)
{
    const std::vector<KnownKey>& t = KeyTable();
    const auto known = std::find_if(t.begin(), t.end(), [qtKey](const KnownKey& k) { return k.qtKey == qtKey; });
    return known == t.end() ? 0 : known->vk;
}

TShiftState ShiftFromQt(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons, bool doubleClick)
{
    TShiftState s = 0;
    if (mods & Qt::ShiftModifier)
        s |= ssShift;
    if (mods & Qt::AltModifier)
        s |= ssAlt;
    if (mods & Qt::ControlModifier)
        s |= ssCtrl;
    if (buttons & Qt::LeftButton)
        s |= ssLeft;
    if (buttons & Qt::RightButton)
        s |= ssRight;
    if (buttons & Qt::MiddleButton)
        s |= ssMiddle;
    if (doubleClick)
        s |= ssDouble;
    return s;
}

TMouseButton ButtonFromQt(Qt::MouseButton b)
{
    switch (b) {
    case Qt::RightButton: return TMouseButton::mbRight;
    case Qt::MiddleButton: return TMouseButton::mbMiddle;
    default: return TMouseButton::mbLeft;
    }
}

}  // namespace ui
