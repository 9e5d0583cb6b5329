// Basic vocabulary of the window layer: colours, fonts, mouse and key events.
// Windows use only these types and the classes of ui/, never Qt itself.
#pragma once

#include <cstdint>
#include <string>

namespace ui {

// A colour is 0x00RRGGBB, or one of the scheme colours below, which follow the
// desktop's classic colour scheme (see ui/scheme.cpp), or clNone.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0xFF0000;
inline constexpr TColor clBlue = 0x0000FF;
inline constexpr TColor clYellow = 0xFFFF00;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clAqua = 0x00FFFF;
inline constexpr TColor clGray = 0x808080;

inline constexpr TColor clSchemeBit = 0x80000000;
inline constexpr TColor clBtnFace = clSchemeBit | 1;
inline constexpr TColor clWindow = clSchemeBit | 2;
inline constexpr TColor clWindowText = clSchemeBit | 3;
inline constexpr TColor clBtnShadow = clSchemeBit | 4;
inline constexpr TColor clBtnHighlight = clSchemeBit | 5;
inline constexpr TColor clHighlight = clSchemeBit | 6;
inline constexpr TColor clHighlightText = clSchemeBit | 7;
inline constexpr TColor clGrayText = clSchemeBit | 8;
inline constexpr TColor cl3DDkShadow = clSchemeBit | 9;
inline constexpr TColor cl3DLight = clSchemeBit | 10;
inline constexpr TColor clWindowFrame = clSchemeBit | 11;
inline constexpr TColor clNone = 0x1FFFFFFF;

// A font as a window designs it: face name, character height in pixels, weight,
// colour. Text is Unicode throughout and the face table maps each named face
// to an installed one of the same script, so a font needs no character set.
struct TFont {
    std::string name = "ＭＳ Ｐゴシック";
    int height = 12;
    bool bold = false;
    TColor color = clWindowText;
};

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Shift state bits, as handed to mouse and key handlers.
enum : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };
using TShiftState = unsigned;

struct TMouse {
    TMouseButton button = TMouseButton::mbLeft;
    TShiftState shift = 0;
    int x = 0, y = 0;  // relative to the control
};

// Key codes are the classic virtual-key codes: Enter is 13 (both Enter keys),
// Tab 9, Escape 27, Space 32, '0'..'9' and 'A'..'Z' their ASCII codes.
enum : int {
    VK_BACK = 8,
    VK_TAB = 9,
    VK_RETURN = 13,
    VK_SHIFT = 16,
    VK_CONTROL = 17,
    VK_MENU = 18,
    VK_ESCAPE = 27,
    VK_SPACE = 32,
    VK_PRIOR = 33,
    VK_NEXT = 34,
    VK_END = 35,
    VK_HOME = 36,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
    VK_INSERT = 45,
    VK_DELETE = 46,
    VK_F1 = 112
};

struct TKey {
    int key = 0;
    TShiftState shift = 0;
};

enum class TBorderStyle { bsSingle, bsDialog, bsSizeable };

struct TBorderIcons {
    bool systemMenu = false;  // the close box (and, on single frames, the window icon)
    bool minimize = false;
};

enum class TCursor { crDefault, crHandPoint };

// A picture built into the program: generated handles pic::NAME carry its name and size.
struct Picture {
    const char* name;
    int width, height;
};

}  // namespace ui
