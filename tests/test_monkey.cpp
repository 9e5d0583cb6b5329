// The audience at the keyboard: random input over the whole window set, with
// random spans of time between, from fixed seeds. Clicks, drags and double
// clicks anywhere (frames and captions too), key strokes with any shift state,
// typing and pasting of odd text (ten thousand characters, emoji, combining
// marks, right-to-left text, control characters, invalid UTF-8 on the
// clipboard), close requests from the desktop, and now and then a step of the
// prankster's own road (the control panel and its target server, the right
// login, UNIX MODE, "emit virus", DISCONNECT from the Defense department
// window) so that the deep windows get their share.
//
// After every single event the program must still hold together:
//   - the login window shows exactly one banner, and the seal that goes with it;
//   - no window is in the modal stack unless it is on the screen;
//   - the clock goes on: a span of time passes in full, and no timer is left
//     overdue (a loop that stopped the timer service fails here at once; one
//     that never hands control back fails the watchdog: 30 s of real time
//     with no event ended, no virtual time passed and no input delivered);
//   - the fields keep their limits (18 characters for the IDs and the login
//     password, 30 for the agent search's name), and the ones without a limit
//     keep all of a paste of 40 000 characters;
//   - the program has not ended, or it ended through one of its roads: CANCEL,
//     a click on "ACCESS DENIED", the trace window's end, or the desktop's close.
// When the program ends, a fresh window set takes the stage; the ends are
// counted by road.
//
// MORVANE_MONKEY_EVENTS sets the number of events over all seeds (default
// 20000, the short form of the normal suite); a long run by hand:
//   MORVANE_MONKEY_EVENTS=1000000 ./morvane_tests --gtest_filter='Monkey*'
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QApplication>
#include <QByteArray>
#include <QClipboard>
#include <QDrag>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "app/sequencer.h"
#include "fields.h"
#include "stage.h"
#include "windows/unit1.h"
#include "windows/unit10.h"
#include "windows/unit11.h"
#include "windows/unit12.h"
#include "windows/unit13.h"
#include "windows/unit2.h"
#include "windows/unit3.h"
#include "windows/unit4.h"
#include "windows/unit7.h"
#include "windows/unit8.h"
#include "windows/unit9.h"

using namespace ui;

namespace {

// ---------------------------------------------------------------- the step counters
//
// The counters are private to their windows; the monkey reads them from the
// step counters' registry, by name, and knows each one's designed modulus.
struct CounterCheck {
    const char* name;  // as the registry knows it
    const char* what;  // as a failure names it
    int modulus;       // as the window designs it
};

const CounterCheck kCounters[] = {
    {"Form1.deniedSteps", "login window, denied", 11},
    {"Form1.fbiSteps", "login window, FBI granted", 11},
    {"Form1.cancelBlink", "login window, CANCEL", 11},
    {"Form1.pentagonSteps", "login window, Pentagon granted", 11},
    {"Form2.okSteps", "control panel, OK", 12},
    {"Form3.revealSteps", "about window, heading", 20},
    {"Form3.plaqueSteps", "about window, plaques", 17},
    {"Form4.exitBlink", "FBI menu, DISCONNECT", 11},
    {"Form7.searchSteps", "agent search", 45},
    {"Form9.successBlink", "analyzer, SUCCEEDED", 10},
    {"Form10.exitBlink", "Defense window, DISCONNECT", 11},
    {"Form10.noticeBlink", "Defense window, notice", 3},
    {"Form12.skullSteps", "emitting window, skulls", 7},
    {"Form13.revealSteps", "trace window, reveal", 9},
    {"Form13.countdownSteps", "trace window, countdown", 17},
    {"Form13.warningSteps", "trace window, warning", 3},
};

int CounterValue(const char* name)
{
    const app::StepCounter* c = app::FindStepCounter(name);
    return c ? c->value() : -1;
}

// ---------------------------------------------------------------- odd text

std::string Repeat(const std::string& piece, std::size_t length)
{
    std::string s;
    while (s.size() < length)
        s += piece;
    return s;
}

// Longer than the 32 767 UTF-16 units at which a toolkit's default limit would
// stop a field.
const std::string& LongPlain()
{
    static const std::string text = Repeat("x", 40000);
    return text;
}

std::size_t Characters(const std::string& utf8)
{
    return static_cast<std::size_t>(QString::fromStdString(utf8).toUcs4().size());
}

const std::vector<std::string>& OddTexts()
{
    // clang-format off
    static const std::vector<std::string> texts = {
        "root", "fern", "emit virus", "EMIT VIRUS", "emit  virus", " emit virus",
        "%s%s%s%n%n%x%p", "$(touch /tmp/morvane-pwned); `id`; rm -rf ~ &",
        "\xF0\x9F\x98\x80\xF0\x9F\x94\xA5\xF0\x9F\x91\xBE\xF0\x9F\x8F\xB4\xE2\x80\x8D\xE2\x98\xA0\xEF\xB8\x8F",  // emoji, a ZWJ sequence
        "e\xCC\x81\xCC\x88\xCC\xA7" "a\xCC\xB8\xCC\x81o\xCD\xA3\xCD\xAB\xCD\xA4",  // NOLINT(bugprone-suspicious-missing-comma): one text, combining marks piled up
        "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD8\xB9\xD8\xA7\xD9\x84\xD9\x85 abc \xE2\x80\xAE" "dlrow\xE2\x80\xAC",  // Hebrew, Arabic, RLO
        std::string("\x01\x02\x03\t\r\n\x1B[2J\x7F\x08", 12), std::string("nul\0inside", 10),
        "\xE2\x80\x8B\xE2\x80\x8D\xEF\xBB\xBF\xE2\x81\xA0",                             // zero-width characters
        "\xE5\x85\xAC\xE5\xAE\x89\xE8\xAA\xBF\xE6\x9F\xBB\xE5\xBA\x81",                 // 公安調査庁
        "\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF",
        Repeat("\xEA\xA7\x81W", 300),
        Repeat("0123456789abcdefghij", 10000),                                        // 10 000 characters
        Repeat("\xF0\x9F\x92\xA9\xCC\x81", 2000),
        LongPlain(),
    };
    // clang-format on
    return texts;
}

// Bytes that are not UTF-8 at all, as another program may leave them on the clipboard.
const std::vector<QByteArray>& InvalidUtf8()
{
    static const std::vector<QByteArray> bytes = {
        QByteArray("\xFF\xFE\xFD", 3),
        QByteArray("\xC0\xAF\xC1\xBF", 4),
        QByteArray("\xED\xA0\x80\xED\xBF\xBF", 6),
        QByteArray("abc\xE2\x82", 5),
        QByteArray("\xF8\x88\x80\x80\x80 \x80\x80", 8),
        QByteArray(20000, '\xA9'),
    };
    return bytes;
}

// ---------------------------------------------------------------- the audience

enum class Temper {
    Wild,     // pure random input, nothing spared
    Guided,   // random input, and now and then a step of the prankster's road
    Patient,  // guided, and the exits are spared: CANCEL, ACCESS DENIED, Form1's close
};

enum class Road { Cancel, Denied, Trace, Desktop, Unknown };
const char* RoadName(Road r)
{
    switch (r) {
    case Road::Cancel: return "CANCEL";
    case Road::Denied: return "ACCESS DENIED";
    case Road::Trace: return "trace";
    case Road::Desktop: return "desktop close";
    default: return "UNKNOWN";
    }
}

enum class Kind { Mouse, Time, DesktopClose, Other };

struct Event {
    Step step;
    Kind kind;
    TForm* form;
    std::int64_t span = 0;              // a span of time: how much must pass
    TWinControl* pasteField = nullptr;  // a paste of LongPlain() into a field without a limit
};

bool Unlimited(TWinControl* c)
{
    for (const FieldCase& f : kFields)
        if (f.field() == c)
            return f.limit == 0;
    return false;
}

void Collect(TContainer* c, std::vector<TControl*>& all)
{
    for (TControl* child : c->Controls()) {
        all.push_back(child);
        if (auto* box = dynamic_cast<TContainer*>(child))
            Collect(box, all);
    }
}

bool Inside(TControl* c, int x, int y)
{
    return x >= c->ClientLeft() && y >= c->ClientTop() && x < c->ClientLeft() + c->Width() &&
           y < c->ClientTop() + c->Height();
}

class Audience {
public:
    Audience(Stage& s, std::uint64_t seed, Temper t) : s_(s), rng_(seed), temper_(t) {}

    // The next gesture: one or more events, in order.
    std::vector<Event> Next()
    {
        std::vector<Event> g;
        if (temper_ != Temper::Wild && Chance(0.04)) {
            RoadStep(g);
            if (!g.empty())
                return g;
        }
        TForm* f = PickForm();
        const int r = Int(0, 999);
        if (!f || r < 260) {
            const std::int64_t span = PickSpan();
            g.push_back({s_.After(span), Kind::Time, nullptr, span});
        } else if (r < 430) {  // click somewhere
            auto [x, y] = PickPoint(f);
            const auto b = PickButton();
            g.push_back({s_.PressAt(f, x, y, b), Kind::Mouse, f});
            g.push_back({s_.ReleaseAt(f, x, y, b), Kind::Mouse, f});
        } else if (r < 560) {  // on a control
            if (TControl* c = PickControl(f)) {
                switch (Int(0, 5)) {
                case 0: g.push_back({s_.Click(c, PickButton()), Kind::Mouse, f}); break;
                case 1: g.push_back({s_.DoubleClick(c), Kind::Mouse, f}); break;
                case 2: g.push_back({s_.Press(c, PickButton()), Kind::Mouse, f}); break;
                case 3: g.push_back({s_.Release(c, PickButton()), Kind::Mouse, f}); break;
                default: g.push_back({s_.MoveOver(c), Kind::Mouse, f}); break;
                }
            }
        } else if (r < 620) {  // a drag
            auto [x, y] = PickPoint(f);
            const auto b = PickButton();
            g.push_back({s_.PressAt(f, x, y, b), Kind::Mouse, f});
            for (int i = Int(1, 5); i > 0; --i) {
                auto [mx, my] = PickPoint(f);
                g.push_back({s_.MoveTo(f, mx, my), Kind::Mouse, f});
                if (Chance(0.3))
                    g.push_back({s_.After(Int(0, 120)), Kind::Time, nullptr});
            }
            auto [rx, ry] = PickPoint(f);
            g.push_back({s_.ReleaseAt(f, rx, ry, b), Kind::Mouse, f});
        } else if (r < 680) {  // the pointer wanders
            auto [x, y] = PickPoint(f);
            g.push_back({s_.MoveTo(f, x, y), Kind::Mouse, f});
        } else if (r < 820) {  // key strokes
            if (TWinControl* c = PickField(f)) {
                const int vk = PickKey();
                const TShiftState shift = PickShift();
                switch (Int(0, 4)) {
                case 0: g.push_back({s_.KeyDown(c, vk, shift), Kind::Other, f}); break;
                case 1: g.push_back({s_.KeyUp(c, vk, shift), Kind::Other, f}); break;
                case 2:  // held: auto-repeat, then the release
                    g.push_back({s_.KeyDown(c, vk, shift), Kind::Other, f});
                    for (int i = Int(1, 4); i > 0; --i)
                        g.push_back({s_.KeyDown(c, vk, shift, true), Kind::Other, f});
                    g.push_back({s_.KeyUp(c, vk, shift), Kind::Other, f});
                    break;
                default: g.push_back({s_.Key(c, vk, shift), Kind::Other, f}); break;
                }
            } else {
                g.push_back({s_.KeyDownOn(f, PickKey()), Kind::Other, f});
            }
        } else if (r < 900) {  // typing and pasting
            if (TWinControl* c = PickField(f)) {
                const auto& texts = OddTexts();
                std::size_t i = static_cast<std::size_t>(Int(0, static_cast<int>(texts.size()) - 1));
                // Typing key by key is dear: the long texts are mostly pasted.
                const bool longText = texts[i].size() > 1000;
                if (Chance(0.5) && (!longText || Chance(0.02))) {
                    g.push_back({s_.Type(c, texts[i]), Kind::Other, f});
                } else {
                    // Whether the paste can go in at all: its window takes input, the field too.
                    const bool takes = &texts[i] == &texts.back() && Unlimited(c) && s_.Shown(f) && f->Enabled() &&
                                       c->Enabled() && c->Visible();
                    // The long one replaces what the field holds (all selected first),
                    // so that it does not pile up.
                    if (takes)
                        g.push_back({s_.Key(c, 'A', ssCtrl), Kind::Other, f});
                    g.push_back({s_.Paste(c, texts[i]), Kind::Other, f, 0, takes ? c : nullptr});
                }
            }
        } else if (r < 930) {  // junk on the clipboard
            if (TWinControl* c = PickField(f)) {
                const auto& junk = InvalidUtf8();
                const QByteArray& bytes = junk[static_cast<std::size_t>(Int(0, static_cast<int>(junk.size()) - 1))];
                g.push_back({Step{&s_,
                                  [bytes] {
                    auto* data = new QMimeData;
                    data->setData(QStringLiteral("text/plain;charset=utf-8"), bytes);
                    data->setData(QStringLiteral("text/plain"), bytes);
                    QGuiApplication::clipboard()->setMimeData(data);
                                  }},
                             Kind::Other, f});
                g.push_back({s_.Key(c, 'V', ssCtrl), Kind::Other, f});
            }
        } else if (r < 955) {
            if (TWinControl* c = PickField(f))
                g.push_back({s_.Focus(c), Kind::Other, f});
        } else if (r < 975) {
            g.push_back({s_.ClickCaption(f), Kind::Mouse, f});
        } else if (r < 985) {
            g.push_back({s_.CloseBox(f), Kind::Mouse, f});
        } else if (r < 992) {
            g.push_back({s_.DismissError(), Kind::Other, nullptr});
        } else {
            if (!(temper_ == Temper::Patient && f == Form1) && Chance(0.3))
                g.push_back({s_.DesktopClose(f), Kind::DesktopClose, f});
        }
        return g;
    }

private:
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    std::int64_t PickSpan()
    {
        const int r = Int(0, 99);
        if (r < 40)
            return Int(0, 20);
        if (r < 70)
            return Int(20, 200);
        if (r < 90)
            return Int(200, 2000);
        if (r < 99)
            return Int(2000, 10000);
        return Int(10000, 30000);
    }

    // Mostly the window in front (the innermost modal one, else the active
    // one), else any window on the screen.
    TForm* PickForm()
    {
        std::vector<TForm*> shown;
        for (TForm* f : Application->Forms())
            if (s_.Shown(f))
                shown.push_back(f);
        if (shown.empty())
            return nullptr;
        if (Chance(0.6)) {
            if (TForm* front = s_.TopModal(); front && s_.Shown(front))
                return front;
            if (TForm* a = Application->ActiveForm(); a && s_.Shown(a))
                return a;
        }
        return shown[static_cast<std::size_t>(Int(0, static_cast<int>(shown.size()) - 1))];
    }

    // Anywhere on the window, its frame and caption bar included.
    std::pair<int, int> PickPoint(TForm* f)
    {
        for (;;) {
            const int x = Int(-f->FrameLeft(), f->ClientWidth() + f->FrameLeft() - 1);
            const int y = Int(-f->FrameTop(), f->ClientHeight() + f->FrameLeft() - 1);
            if (!Spared(f, x, y))
                return {x, y};
        }
    }

    // The exits that a patient audience leaves alone.
    bool Spared(TForm* f, int x, int y) const
    {
        if (temper_ != Temper::Patient || f != Form1)
            return false;
        return Inside(Form1->Image7, x, y) || Inside(Form1->Image8, x, y) ||
               (Form1->Image10->Visible() && Inside(Form1->Image10, x, y));
    }

    TControl* PickControl(TForm* f)
    {
        std::vector<TControl*> all;
        Collect(f, all);
        if (temper_ == Temper::Patient && f == Form1)
            all.erase(std::remove_if(
                          all.begin(), all.end(),
                          [](TControl* c) {
                return c == Form1->Image7 || c == Form1->Image8 || c == Form1->Image10 || c == Form1->Image11 ||
                       c == Form1->Image9 || c == Form1->Image16;
                          }),
                      all.end());
        if (all.empty())
            return nullptr;
        return all[static_cast<std::size_t>(Int(0, static_cast<int>(all.size()) - 1))];
    }

    TWinControl* PickField(TForm* f)
    {
        std::vector<TControl*> all;
        Collect(f, all);
        std::vector<TWinControl*> fields;
        for (TControl* c : all)
            if (auto* w = dynamic_cast<TWinControl*>(c))
                fields.push_back(w);
        if (fields.empty())
            return nullptr;
        return fields[static_cast<std::size_t>(Int(0, static_cast<int>(fields.size()) - 1))];
    }

    TMouseButton PickButton()
    {
        const int r = Int(0, 9);
        return r < 7 ? TMouseButton::mbLeft : r < 9 ? TMouseButton::mbRight : TMouseButton::mbMiddle;
    }

    int PickKey()
    {
        static constexpr std::array<int, 20> special = {
            VK_RETURN, VK_RETURN, VK_RETURN, VK_TAB,     VK_BACK, VK_ESCAPE, VK_SPACE,  VK_LEFT,   VK_UP,      VK_RIGHT,
            VK_DOWN,   VK_DELETE, VK_SHIFT,  VK_CONTROL, VK_MENU, VK_F1,     VK_F1 + 3, VK_F1 + 9, VK_F1 + 11, 'V'};
        const int r = Int(0, 2);
        if (r == 0)
            return special[static_cast<std::size_t>(Int(0, static_cast<int>(special.size()) - 1))];
        if (r == 1)
            return Int('A', 'Z');
        return Int('0', '9');
    }

    TShiftState PickShift()
    {
        const int r = Int(0, 9);
        if (r < 6)
            return 0;
        if (r < 8)
            return ssShift;
        if (r < 9)
            return ssCtrl;
        return static_cast<TShiftState>(Int(1, 7));
    }

    // One step of the prankster's road from wherever the program stands.
    void RoadStep(std::vector<Event>& g)
    {
        TForm* front = s_.TopModal();
        if (front == Form2 && s_.Shown(Form2) && Form2->Enabled()) {
            // The control panel: a target server, then OK ("I agree").
            const char* server =
                Chance(0.6) ? "Pentagon - U.S. Department of Defense" : "FBI - Federal Bureau of Investigation";
            g.push_back({Step{&s_, [server] { Form2->ComboBox1->SetText(server); }}, Kind::Other, Form2});
            g.push_back({s_.Click(Form2->Image2), Kind::Mouse, Form2});
            g.push_back({s_.After(600), Kind::Time, nullptr, 600});
        } else if (front == Form10 && s_.Shown(Form10) && Form10->Enabled()) {
            // The Defense department window: DISCONNECT, back to the login window.
            g.push_back({s_.Click(Form10->Image3), Kind::Mouse, Form10});
            g.push_back({s_.After(1500), Kind::Time, nullptr, 1500});
        } else if (front == Form4 && !s_.Shown(Form11) && !s_.Shown(Form12)) {
            g.push_back({s_.Click(Form4->Label13), Kind::Mouse, Form4});
        } else if (s_.Shown(Form11) && Form11->Enabled()) {
            g.push_back({s_.Focus(Form11->Edit1), Kind::Other, Form11});
            g.push_back({Step{&s_, [] { Form11->Edit1->SetText(""); }}, Kind::Other, Form11});
            g.push_back({s_.Type(Form11->Edit1, "emit virus"), Kind::Other, Form11});
            g.push_back({s_.Key(Form11->Edit1, VK_RETURN), Kind::Other, Form11});
        } else if (front == nullptr && s_.Shown(Form1) && Form1->Enabled() && Chance(0.3)) {
            // The prankster's door: the corner face opens the control panel.
            g.push_back({s_.MoveTo(Form1, 5, 605), Kind::Mouse, Form1});
            g.push_back({s_.Click(Form1->Image21), Kind::Mouse, Form1});
        } else if (front == nullptr && s_.Shown(Form1) && Form1->Enabled()) {
            // The accomplice types what the control panel holds now.
            g.push_back({s_.Focus(Form1->Edit1), Kind::Other, Form1});
            g.push_back({s_.Type(Form1->Edit1, Form2->Edit2->Text()), Kind::Other, Form1});
            g.push_back({s_.Type(Form1->MaskEdit1, Form2->Edit1->Text()), Kind::Other, Form1});
            g.push_back({s_.Key(Form1->MaskEdit1, VK_RETURN), Kind::Other, Form1});
            const std::int64_t span = Int(9000, 11000);
            g.push_back({s_.After(span), Kind::Time, nullptr, span});
        } else if (s_.Shown(Form12) || s_.Shown(Form13)) {
            const std::int64_t span = Int(2000, 16000);
            g.push_back({s_.After(span), Kind::Time, nullptr, span});
        }
    }

    Stage& s_;
    std::mt19937_64 rng_;
    Temper temper_;
};

// ---------------------------------------------------------------- the checks

struct Tally {
    long events = 0;
    long stages = 0;
    long failures = 0;
    long errorBoxes = 0;
    std::map<std::string, long> ends;
    std::map<std::string, long> reached;  // windows that came up, counted once per stage
};

// The invariants; an empty string when they all hold.
std::string Broken(Stage& s)
{
    const bool banners[3] = {Form1->Image1->Visible(), Form1->Image2->Visible(), Form1->Image3->Visible()};
    const bool seals[3] = {Form1->Image17->Visible(), Form1->Image18->Visible(), Form1->Image19->Visible()};
    if (banners[0] + banners[1] + banners[2] != 1)
        return "the login window shows " + std::to_string(banners[0] + banners[1] + banners[2]) + " banners";
    for (int i = 0; i < 3; ++i)
        if (banners[i] != seals[i])
            return "the login window's seal does not go with its banner " + std::to_string(i + 1);
    if (app::StepCounters().size() != std::size(kCounters))
        return std::to_string(app::StepCounters().size()) + " step counters where the windows design " +
               std::to_string(std::size(kCounters));
    // Each counter is there with the modulus its window designs (the counter
    // wraps itself within it: StepCounter's own test holds that).
    for (const CounterCheck& c : kCounters) {
        const app::StepCounter* counter = app::FindStepCounter(c.name);
        if (!counter)
            return std::string("no step counter of the ") + c.what;
        if (counter->modulus() != c.modulus)
            return std::string("step counter of the ") + c.what + " counts to " + std::to_string(counter->modulus()) +
                   ", not " + std::to_string(c.modulus);
    }
    // The bars and the download gauge move only by their windows' steps, and
    // each window takes its own back before it can be seen there: the upload
    // climbs by 3 from 0 and empties at 84; the analyzer's bar sweeps by 8 from
    // its least, 10, and starts over on reaching 100; the download closes its
    // window, which empties the gauge, at 100 %.
    const int upload = Form12->pb->Position();
    if (upload % 3 != 0 || upload >= 84)
        return "the upload bar stands at " + std::to_string(upload) + ", not a step of 3 below 84";
    const int sweep = Form9->Bar1->Position();
    if ((sweep - 10) % 8 != 0 || sweep >= 100)
        return "the analyzer's bar stands at " + std::to_string(sweep) + ", not 10 and a step of 8 below 100";
    if (Form8->Gauge1->Progress() >= 100)
        return "the download's gauge stands at " + std::to_string(Form8->Gauge1->Progress()) + " %";
    for (TForm* f : Application->ModalStack())
        if (!f->Visible() || !s.Shown(f))
            return "\"" + f->Caption() + "\" is in the modal stack but not on the screen";
    for (const FieldCase& f : kFields)
        if (f.limit && Characters(FieldText(f.field())) > f.limit)
            return "a field of \"" + f.field()->Form()->Caption() + "\" holds " +
                   std::to_string(Characters(FieldText(f.field()))) + " characters, more than its " +
                   std::to_string(f.limit);
    return {};
}

// What one event must have done to the clock and the fields (while the
// program runs: after its end, time stands still).
std::string BrokenBy(Stage& s, const Event& e, std::int64_t before)
{
    if (const auto next = Application->NextDeadline(); next && *next <= s.Now())
        return "a timer is overdue: due at " + std::to_string(*next) + " ms, the clock stands at " +
               std::to_string(s.Now()) + " ms";
    if (e.span && s.Now() != before + e.span)
        return "the clock went from " + std::to_string(before) + " to " + std::to_string(s.Now()) +
               " ms in a span of " + std::to_string(e.span) + " ms";
    if (e.pasteField && Characters(FieldText(e.pasteField)) < LongPlain().size())
        return "a field without a limit of \"" + e.pasteField->Form()->Caption() + "\" kept only " +
               std::to_string(Characters(FieldText(e.pasteField))) + " characters of a paste of " +
               std::to_string(LongPlain().size());
    return {};
}

// Fails the run when for 30 s of real time neither an event of the script
// has ended, nor virtual time has moved, nor any input has reached a window
// (a long text typed key by key is input all along): a loop that is not the
// program's own holds the thread. Then it ends what loops of Qt's it can (a
// drag, a menu, a dialog), so the run ends with the failure.
class Watchdog : public QObject {
public:
    Watchdog(Stage& s, const long& events) : s_(s), events_(events)
    {
        qApp->installEventFilter(this);
        timer_.setInterval(1000);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Check(); });
        timer_.start();
        still_.start();
    }
    bool Barked() const { return barked_; }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: ++input_; break;
        default: break;
        }
        return false;
    }

private:
    void Check()
    {
        if (events_ != lastEvents_ || s_.Now() != lastNow_ || input_ != lastInput_) {
            lastEvents_ = events_;
            lastNow_ = s_.Now();
            lastInput_ = input_;
            still_.restart();
            return;
        }
        if (still_.elapsed() < 30'000)
            return;
        if (!barked_)
            ADD_FAILURE() << "event " << events_ << ": the clock has stood still for 30 s at " << lastNow_
                          << " ms: a loop that is not the program's own holds the thread";
        barked_ = true;
        QDrag::cancel();
        while (QWidget* popup = QApplication::activePopupWidget())
            if (!popup->close())
                break;
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    }

    Stage& s_;
    const long& events_;
    QTimer timer_;
    QElapsedTimer still_;
    long lastEvents_ = -1;
    std::int64_t lastNow_ = -1;
    long input_ = 0, lastInput_ = -1;
    bool barked_ = false;
};

struct Before {
    Kind kind;
    TForm* form;
    bool deniedShown;
};

Road RoadOfEnd(const Before& b)
{
    if (b.kind == Kind::DesktopClose && b.form == Form1)
        return Road::Desktop;
    if (b.kind == Kind::Time && CounterValue("Form1.cancelBlink") == 10)
        return Road::Cancel;
    if (b.kind == Kind::Time && CounterValue("Form13.countdownSteps") == 15)
        return Road::Trace;
    if (b.kind == Kind::Mouse && b.form == Form1 && b.deniedShown)
        return Road::Denied;
    return Road::Unknown;
}

long EventsWanted()
{
    if (const char* e = std::getenv("MORVANE_MONKEY_EVENTS"))
        return std::max(1L, std::atol(e));
    return 20000;
}

struct Seed {
    std::uint64_t seed;
    Temper temper;
};

// How gtest (and ctest's test names) print a seed.
void PrintTo(const Seed& s, std::ostream* os)
{
    *os << (s.temper == Temper::Wild ? "wild" : s.temper == Temper::Guided ? "guided" : "patient") << " audience";
}

const Seed kSeeds[] = {
    {1, Temper::Wild}, {2, Temper::Guided}, {3, Temper::Patient},
    {4, Temper::Wild}, {5, Temper::Guided}, {6, Temper::Patient},
};

class Monkey : public ::testing::TestWithParam<Seed> {};

TEST_P(Monkey, HoldsTogetherUnderRandomInput)
{
    const Seed seed = GetParam();
    const long wanted = EventsWanted() / static_cast<long>(std::size(kSeeds));
    // A stage that never ends is retired after this many events: the fields
    // would otherwise pile up pasted text without end (the ones with no length
    // limit), and typing into half a million characters is slow in any toolkit.
    const long perStage = 3000;
    Tally tally;

    while (tally.events < wanted && tally.failures == 0) {
        Stage s;
        Watchdog watchdog(s, tally.events);
        ++tally.stages;
        Audience audience(s, seed.seed * 1000003u + static_cast<std::uint64_t>(tally.stages), seed.temper);
        const long budget = std::min(perStage, wanted - tally.events);
        std::map<std::string, bool> seen;
        s.Run([&]() -> Script {
            long here = 0;
            while (here < budget && !s.Ended() && tally.failures == 0) {
                for (Event& e : audience.Next()) {
                    const Before before{e.kind, e.form, Form1->Image10->Visible()};
                    const std::int64_t clockBefore = s.Now();
                    co_await e.step;
                    ++here;
                    ++tally.events;
                    if (!s.Ended())
                        for (TForm* f : Application->Forms())
                            if (s.Shown(f) && !f->IsErrorBox())
                                seen[f->Caption()] = true;
                    std::string broken = Broken(s);
                    if (broken.empty() && !s.Ended())
                        broken = BrokenBy(s, e, clockBefore);
                    if (watchdog.Barked())
                        broken = "the watchdog barked";
                    if (!broken.empty()) {
                        ADD_FAILURE() << "seed " << seed.seed << ", event " << tally.events << ": " << broken;
                        ++tally.failures;
                    }
                    if (s.Ended()) {
                        const Road road = RoadOfEnd(before);
                        ++tally.ends[RoadName(road)];
                        if (road == Road::Unknown) {
                            ADD_FAILURE() << "seed " << seed.seed << ", event " << tally.events
                                          << ": the program ended by no road of its own";
                            ++tally.failures;
                        }
                        break;
                    }
                    if (tally.failures)
                        break;
                }
            }
            tally.errorBoxes += static_cast<long>(s.Errors().size());
        });
        // However it ended, every modal run has unwound.
        EXPECT_TRUE(Application->ModalStack().empty()) << "seed " << seed.seed << ", stage " << tally.stages;
        for (const auto& [caption, _] : seen)
            ++tally.reached[caption];
    }

    std::string ends, reached;
    for (const auto& [road, n] : tally.ends)
        ends += " " + road + "=" + std::to_string(n);
    for (const auto& [caption, n] : tally.reached)
        reached += " [" + caption + "]=" + std::to_string(n);
    std::printf("monkey seed %llu: %ld events, %ld stages, ends:%s, error boxes %ld\n  windows reached (stages):%s\n",
                static_cast<unsigned long long>(seed.seed), tally.events, tally.stages, ends.c_str(), tally.errorBoxes,
                reached.c_str());
    EXPECT_EQ(tally.failures, 0);
    EXPECT_EQ(tally.ends.count("UNKNOWN"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, ::testing::ValuesIn(kSeeds),
                         [](const ::testing::TestParamInfo<Seed>& i) { return "seed" + std::to_string(i.param.seed); });

}  // namespace
