// The window layer's X11 helpers (ui/x11.cpp): what the layer asks of the X
// server and of the window manager beneath Qt, on the program's own
// connection (Qt's). Off X11 (the offscreen platform of the tests and tools)
// there is no connection, and each helper does nothing.
#pragma once

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include <QPoint>

class QWidget;

namespace ui {

// The program's connection to the X server; null on another platform.
xcb_connection_t* XConnection();
// Sends what is queued for the X server now, not at the loop's next wait.
void FlushDisplay();

// The atom of a name on connection c (XCB_ATOM_NONE when the server does not
// answer); a round trip.
xcb_atom_t Atom(xcb_connection_t* c, const char* name);
// The window that owns a selection now on connection c (XCB_NONE: none).
xcb_window_t SelectionOwner(xcb_connection_t* c, xcb_atom_t selection);

// Writes a window's property as a list of atoms, making its native window
// first where it has none yet (queued, not flushed).
void SetAtomsProperty(QWidget* w, const char* property, std::initializer_list<const char*> atoms);
// Sends the window manager a request about a native window: a client message
// of that type to the root window. Nothing when the window has no native
// window yet; flushed.
void SendToWindowManager(QWidget* w, const char* type, const std::array<std::uint32_t, 5>& data);

// Brings a window to the front where the platform can (not offscreen).
void RaiseWindow(QWidget* w);
// Takes the windows off the screen now, with no word to Qt (which still
// thinks them shown): for the program's end, so that the audience does not
// wait for the teardown to see them go. Null and hidden ones are skipped.
void UnmapAtOnce(const std::vector<QWidget*>& windows);
// Maps a shown window anew, unmapped and mapped again in one go: a desktop
// that leaves a window on the screen where it lies when asked for it (sway,
// which only marks it urgent) puts a window it sees mapped in front, with the
// focus. Qt is not told: for it the window stays shown throughout.
void MapAgain(QWidget* w);
// Where a shown window's top-left corner is on the screen, as the X server
// has it now (Qt may take a place it asked for for granted when the desktop
// gives no answer); nothing off X or before the window has a native window.
// A round trip.
std::optional<QPoint> PlaceOnScreen(QWidget* w);
// The window that has the keyboard focus, as the X server has it (XCB_NONE:
// none, or no X); a round trip.
xcb_window_t InputFocus();

// A held key. The X server sends each of its repeats as a release and a
// press with one timestamp, and Qt takes such a release for a real one when
// the press has not been read yet: a key-up in the middle of a hold. Asked
// for it here, the server sends the repeats as presses alone and the one
// release at the real release.
void DetectableAutoRepeat();

}  // namespace ui
