// Pasting from another program without waiting for it.
//
// On X11 the text of the clipboard (and of the primary selection, which a
// middle click pastes) belongs to the program that copied it; Qt asks that
// program for it and waits for the answer on the thread of the windows, up to
// five seconds a question. A program that hangs would stop the whole prank
// meanwhile: no timer ticks, nothing is painted. So a paste from another
// program is read here, on a thread of its own with its own connection to the
// X server, and the text is inserted when it has come; the windows and their
// timers go on meanwhile. What the program copied itself Qt holds at hand:
// that paste stays Qt's own, and so does every paste off X11.
//
// Pastes are read one at a time, in order; a few may wait their turn, more are
// dropped (a held Ctrl+V over a hung program must not pile up questions).
// A question that gets no answer within five seconds pastes nothing, and so
// do the pastes that were asked of the same program meanwhile: nothing more
// is asked of it for them. A paste brings only what the owner held when it
// was asked for: the owner is noted at the key (or the click), and a paste
// whose turn comes after another program has taken the clipboard brings
// nothing; the question carries the key's time, so that an owner that took
// the clipboard after it refuses. An answer that comes after the program has
// given up on its question goes to a window that is no more.
#include "ui/clipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMetaObject>
#include <QObject>
#include <QString>

#include <poll.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "ui/x11.h"

namespace ui {

namespace {

constexpr int kAnswerMs = 5000;  // how long the other program gets for each answer
constexpr std::size_t kWaiting = 8;

using Clock = std::chrono::steady_clock;

// The reading side: one connection to the X server, one question at a time.
class SelectionReader {
public:
    ~SelectionReader()
    {
        if (c_)
            xcb_disconnect(c_);
    }

    // The text of the clipboard or of the primary selection; nothing when the
    // owner refuses, sends no text or does not answer in time.
    std::optional<QString> Read(bool primary, xcb_window_t ownerAsked, xcb_timestamp_t time)
    {
        lastTimedOut_ = false;
        if (!Connect())
            return std::nullopt;
        const xcb_atom_t selection = primary ? static_cast<xcb_atom_t>(XCB_ATOM_PRIMARY) : Atom("CLIPBOARD");
        // Another program has taken the clipboard since the paste was asked for.
        if (ownerAsked == XCB_NONE || SelectionOwner(c_, selection) != ownerAsked)
            return std::nullopt;
        time_ = time;
        // A window of its own for each question, so that a late answer to an
        // earlier one never mixes in.
        const xcb_window_t w = xcb_generate_id(c_);
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, w, root_, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
        std::optional<QString> text = Convert(w, selection, Atom("UTF8_STRING"));
        if (!text && !lastTimedOut_)
            text = Convert(w, selection, XCB_ATOM_STRING);
        xcb_destroy_window(c_, w);
        xcb_flush(c_);
        return text;
    }

    bool LastTimedOut() const { return lastTimedOut_; }

private:
    bool Connect()
    {
        if (c_ && !xcb_connection_has_error(c_))
            return true;
        if (c_)
            xcb_disconnect(c_);
        int screen = 0;
        c_ = xcb_connect(nullptr, &screen);
        if (xcb_connection_has_error(c_))
            return false;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c_));
        for (int i = 0; i < screen && it.rem; ++i)
            xcb_screen_next(&it);
        if (!it.rem)
            return false;
        root_ = it.data->root;
        atoms_.clear();
        return true;
    }

    xcb_atom_t Atom(const char* name)
    {
        if (auto found = atoms_.find(name); found != atoms_.end())
            return found->second;
        const xcb_atom_t atom = ui::Atom(c_, name);
        atoms_[name] = atom;
        return atom;
    }

    // The next event that `wanted` accepts, or nothing at the deadline.
    template <class Wanted>
    xcb_generic_event_t* WaitFor(Wanted wanted, Clock::time_point deadline)
    {
        for (;;) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
                if (wanted(e))
                    return e;
                std::free(e);
            }
            if (xcb_connection_has_error(c_))
                return nullptr;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) {
                lastTimedOut_ = true;
                return nullptr;
            }
            pollfd p{xcb_get_file_descriptor(c_), POLLIN, 0};
            poll(&p, 1, static_cast<int>(left));
        }
    }

    // Reads the property and deletes it; its type in *type.
    std::optional<QByteArray> Take(xcb_window_t w, xcb_atom_t property, xcb_atom_t* type)
    {
        auto* r = xcb_get_property_reply(
            c_, xcb_get_property(c_, 1, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4), nullptr);
        if (!r)
            return std::nullopt;
        *type = r->type;
        QByteArray bytes(static_cast<const char*>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
        const bool eight = r->format == 8 || r->type == Atom("INCR");
        std::free(r);
        if (!eight)
            return std::nullopt;
        return bytes;
    }

    // One question to the owner: the selection as `target`, through our
    // property; large answers come in pieces (the INCR protocol).
    std::optional<QString> Convert(xcb_window_t w, xcb_atom_t selection, xcb_atom_t target)
    {
        lastTimedOut_ = false;
        const xcb_atom_t property = Atom("MORVANE_PASTE");
        xcb_convert_selection(c_, w, selection, target, property, time_);
        xcb_flush(c_);
        xcb_generic_event_t* e = WaitFor(
            [w](xcb_generic_event_t* ev) {
            return (ev->response_type & 0x7f) == XCB_SELECTION_NOTIFY &&
                   reinterpret_cast<xcb_selection_notify_event_t*>(ev)->requestor == w;
            },
            Clock::now() + std::chrono::milliseconds(kAnswerMs));
        if (!e)
            return std::nullopt;
        const bool refused = reinterpret_cast<xcb_selection_notify_event_t*>(e)->property == XCB_ATOM_NONE;
        std::free(e);
        if (refused)
            return std::nullopt;
        xcb_atom_t type = XCB_ATOM_NONE;
        std::optional<QByteArray> bytes = Take(w, property, &type);
        if (!bytes)
            return std::nullopt;
        if (type == Atom("INCR")) {
            // Deleting the property asked for the first piece; each piece
            // comes as a new value of it, and an empty one ends the text.
            bytes->clear();
            for (;;) {
                xcb_flush(c_);
                xcb_generic_event_t* p = WaitFor(
                    [w, property](xcb_generic_event_t* ev) {
                    if ((ev->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
                        return false;
                    auto* n = reinterpret_cast<xcb_property_notify_event_t*>(ev);
                    return n->window == w && n->atom == property && n->state == XCB_PROPERTY_NEW_VALUE;
                    },
                    Clock::now() + std::chrono::milliseconds(kAnswerMs));
                if (!p)
                    return std::nullopt;
                std::free(p);
                std::optional<QByteArray> piece = Take(w, property, &type);
                if (!piece)
                    return std::nullopt;
                if (piece->isEmpty())
                    break;
                bytes->append(*piece);
            }
        }
        return type == XCB_ATOM_STRING ? QString::fromLatin1(*bytes) : QString::fromUtf8(*bytes);
    }

    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
    std::map<std::string, xcb_atom_t> atoms_;
    bool lastTimedOut_ = false;
    xcb_timestamp_t time_ = XCB_CURRENT_TIME;
};

// The thread that reads, and the pastes waiting for it. Both live as long as
// the process: the thread may wait on a hung program when the program ends.
class PasteThread {
public:
    static PasteThread& Get()
    {
        static PasteThread* thread = new PasteThread;
        return *thread;
    }

    // Called on the thread of the windows.
    bool Queue(QObject* receiver, bool primary, xcb_window_t owner, xcb_timestamp_t time,
               std::function<void(const QString&)> insert)
    {
        std::lock_guard lock(mutex_);
        if (waiting_.size() >= kWaiting)
            return false;
        const int id = ++lastId_;
        inserts_[id] = std::move(insert);
        waiting_.push_back({id, primary, owner, time});
        receiver_ = receiver;
        wake_.notify_one();
        return true;
    }

    // At the end of the program nothing more is handed back.
    void End()
    {
        std::lock_guard lock(mutex_);
        ended_ = true;
    }

private:
    struct Request {
        int id;
        bool primary;
        xcb_window_t owner;    // the clipboard's owner when the paste was asked for
        xcb_timestamp_t time;  // the key's (or click's) time
    };

    PasteThread()
    {
        std::thread([this] { Run(); }).detach();
    }

    void Run()
    {
        SelectionReader reader;
        for (;;) {
            Request r;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return !waiting_.empty(); });
                r = waiting_.front();
            }
            // Asked of a program that has since failed to answer: nothing
            // more is asked of it for the pastes of that time.
            const bool givenUp = r.owner == hungOwner_ && r.id <= hungUpTo_;
            const std::optional<QString> text = givenUp ? std::nullopt : reader.Read(r.primary, r.owner, r.time);
            std::lock_guard lock(mutex_);
            if (!givenUp && reader.LastTimedOut()) {
                hungOwner_ = r.owner;
                hungUpTo_ = lastId_;
            }
            waiting_.pop_front();
            if (ended_)
                continue;
            QMetaObject::invokeMethod(
                receiver_,
                [this, id = r.id, text] {
                std::function<void(const QString&)> insert;
                {
                    std::lock_guard inner(mutex_);
                    insert = std::move(inserts_[id]);
                    inserts_.erase(id);
                }
                if (text && !text->isEmpty() && insert)
                    insert(*text);
                },
                Qt::QueuedConnection);
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> waiting_;
    std::map<int, std::function<void(const QString&)>> inserts_;
    QObject* receiver_ = nullptr;
    int lastId_ = 0;
    bool ended_ = false;
    xcb_window_t hungOwner_ = XCB_NONE;  // the owner that last failed to answer
    int hungUpTo_ = 0;                   // the last paste asked for before it failed
};

// The object that the text is handed back to, on the thread of the windows.
QObject* Receiver()
{
    static QObject* receiver = [] {
        auto* r = new QObject;
        qAddPostRoutine([] { PasteThread::Get().End(); });
        return r;
    }();
    return receiver;
}

// The owner of the clipboard (or the primary selection) now, asked on the
// program's own connection: the X server answers that itself, at once.
xcb_window_t OwnerNow(bool primary)
{
    xcb_connection_t* c = XConnection();
    if (!c)
        return XCB_NONE;
    static const xcb_atom_t clipboardAtom = Atom(c, "CLIPBOARD");
    return SelectionOwner(c, primary ? static_cast<xcb_atom_t>(XCB_ATOM_PRIMARY) : clipboardAtom);
}

}  // namespace

bool PasteLater(bool primary, unsigned long time, std::function<void(const QString&)> insert)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (primary ? clipboard->ownsSelection() : clipboard->ownsClipboard())
        return false;
    PasteThread::Get().Queue(Receiver(), primary, OwnerNow(primary), static_cast<xcb_timestamp_t>(time),
                             std::move(insert));
    return true;
}

}  // namespace ui
