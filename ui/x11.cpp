// The window layer's X11 helpers (ui/x11.h says what each does): every word
// the layer says to the X server on Qt's connection goes through here. The
// frame window decides which hints its windows carry (ui/frame.cpp); the
// platform start-up decides when the keyboard is set (ui/platform.cpp); the
// clipboard's reader keeps a connection of its own on a thread of its own
// (ui/clipboard.cpp) and shares only the atoms and the selection owner.
#include "ui/x11.h"

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <QWidget>

#include <cstdlib>
#include <cstring>

// xcb's XKB header names a member "explicit", a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

namespace ui {

xcb_connection_t* XConnection()
{
    // The application object must exist before this runs, since it is asked for its X11 interface;
    // on another platform that interface is null, which every helper here passes on or tests for.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

void FlushDisplay()
{
    if (xcb_connection_t* c = XConnection())
        xcb_flush(c);
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    xcb_atom_t atom = XCB_ATOM_NONE;
    // The 0 has the server create an atom it does not know yet, so an unanswered request is what
    // leaves XCB_ATOM_NONE. The length leaves out the terminating zero. The reply is malloc'd by
    // xcb and belongs to the caller, hence the free.
    if (auto* r =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr)) {
        atom = r->atom;
        std::free(r);
    }
    return atom;
}

xcb_window_t SelectionOwner(xcb_connection_t* c, xcb_atom_t selection)
{
    xcb_window_t owner = XCB_NONE;
    // XCB_NONE stands both for a selection without an owner and for a request that failed; the
    // caller cannot tell them apart.
    if (auto* r = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr)) {
        owner = r->owner;
        std::free(r);
    }
    return owner;
}

void SetAtomsProperty(QWidget* w, const char* property, std::initializer_list<const char*> atoms)
{
    xcb_connection_t* c = XConnection();
    if (!c)
        return;
    // Each name costs its own round trip, and the property's name one more: three atoms make four.
    std::vector<xcb_atom_t> values;
    for (const char* name : atoms)
        values.push_back(Atom(c, name));
    // winId() creates a missing native window, where internalWinId() in the other helpers only
    // reports it. With format 32 the length counts atoms, not bytes; the old list is replaced
    // whole.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(w->winId()), Atom(c, property),
                        XCB_ATOM_ATOM, 32, static_cast<uint32_t>(values.size()), values.data());
}

void SendToWindowManager(QWidget* w, const char* type, const std::array<std::uint32_t, 5>& data)
{
    xcb_connection_t* c = XConnection();
    if (!c || !w->internalWinId())
        return;
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = static_cast<xcb_window_t>(w->internalWinId());
    ev.type = Atom(c, type);
    for (std::size_t i = 0; i < data.size(); ++i)
        ev.data.data32[i] = data[i];
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // The event goes to whoever selected these masks on the root window, which is how a window
    // manager listens for requests.
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&ev));
    xcb_flush(c);
}

void RaiseWindow(QWidget* w)
{
    // Worked out once, at the first call, so the platform must be settled by then.
    static const bool canRaise = QGuiApplication::platformName() != QLatin1String("offscreen");
    if (canRaise)
        w->raise();
}

void UnmapAtOnce(const std::vector<QWidget*>& windows)
{
    xcb_connection_t* c = XConnection();
    if (!c)
        return;
    for (QWidget* w : windows)
        if (w && w->isVisible() && w->internalWinId())
            xcb_unmap_window(c, static_cast<xcb_window_t>(w->internalWinId()));
    xcb_flush(c);
}

void MapAgain(QWidget* w)
{
    xcb_connection_t* c = XConnection();
    if (!c || !w->internalWinId())
        return;
    const auto id = static_cast<xcb_window_t>(w->internalWinId());
    // Mapping a mapped window does nothing in X, so the unmap has to come first.
    xcb_unmap_window(c, id);
    xcb_map_window(c, id);
    xcb_flush(c);
}

std::optional<QPoint> PlaceOnScreen(QWidget* w)
{
    xcb_connection_t* c = XConnection();
    if (!c || !w->internalWinId())
        return std::nullopt;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // Translates the window's own (0, 0) into root coordinates: a window whose corner lies at
    // (122, 65) yields exactly that.
    xcb_translate_coordinates_reply_t* r = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, static_cast<xcb_window_t>(w->internalWinId()), root, 0, 0), nullptr);
    if (!r)
        return std::nullopt;
    const QPoint at(r->dst_x, r->dst_y);
    std::free(r);
    return at;
}

xcb_window_t InputFocus()
{
    xcb_connection_t* c = XConnection();
    if (!c)
        return XCB_NONE;
    xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    // X may also answer with PointerRoot (1), which is no real window; it is returned as it is.
    const xcb_window_t focus = r ? r->focus : XCB_NONE;
    std::free(r);
    return focus;
}

void DetectableAutoRepeat()
{
    xcb_connection_t* c = XConnection();
    if (!c)
        return;
    const auto flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    // The flag is given twice, as the bit to change and as its new value. Waiting for the reply
    // also pushes the request out; a refusal goes unreported.
    std::free(xcb_xkb_per_client_flags_reply(
        c, xcb_xkb_per_client_flags(c, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0), nullptr));
}

}  // namespace ui
