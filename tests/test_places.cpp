// Where the windows stand: on the primary monitor of any layout, moved onto a
// screen too small for them, at their own place at every show whatever the
// desktop reports; and the frame's drags: a move from the first motion with
// the button held, a tap that moves nothing, a size with no window manager.
#include <gtest/gtest.h>

#include <qpa/qwindowsysteminterface.h>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <optional>
#include <string>
#include <vector>

#include "app/windowset.h"
#include "pictures.h"
#include "road.h"
#include "stage.h"
#include "ui/frame.h"
#include "ui/layer.h"
#include "ui/place.h"
#include "windows/unit1.h"
#include "windows/unit12.h"
#include "windows/unit2.h"

using namespace ui;

namespace {

QRect FrameOf(TForm* f)
{
    return QRect(f->Left(), f->Top(), f->Window()->width(), f->Window()->height());
}

QPoint DesignedPlace(TForm* f)
{
    return QPoint(f->Design().left, f->Design().top);
}

// The window set made on the desktop's monitors, the primary one first.
Stage* StageOn(const std::vector<QRect>& monitors)
{
    return new Stage([monitors] {
        SetMonitors(monitors);
        app::StartWindowSet();
    });
}

TForm* TheLoginWindow()
{
    return Form1;
}
TForm* TheControlPanel()
{
    return Form2;
}
TForm* TheEmittingWindow()
{
    return Form12;
}

struct Layout {
    const char* name;
    std::vector<QRect> monitors;  // the primary one first
};

const Layout kLargeLayouts[] = {
    {"one monitor of 1024 x 768", {QRect(0, 0, 1024, 768)}},
    {"one monitor of 1920 x 1080", {QRect(0, 0, 1920, 1080)}},
    {"primary on the left, a smaller one on its right", {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1366, 768)}},
    {"primary on the right of a laptop", {QRect(1366, 0, 1920, 1080), QRect(0, 0, 1366, 768)}},
    {"primary below another", {QRect(0, 768, 1024, 768), QRect(0, 0, 1280, 768)}},
    {"primary right of and lower than another", {QRect(1280, 300, 1280, 1024), QRect(0, 0, 1280, 1024)}},
};

// A window that a fake desktop puts where it likes: it reports the window
// shifted by a frame of its own, as i3 does.
void ReportPlace(TForm* f, QPoint p)
{
    QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
        f->Window()->windowHandle(), QRect(p, f->Window()->size()));
}

class Sizeable : public TForm {
public:
    Sizeable()
        : TForm({.caption = "sizeable",
                 .border = TBorderStyle::bsSizeable,
                 .icons = {.systemMenu = true},
                 .left = 100,
                 .top = 100,
                 .width = 400,
                 .height = 300,
                 .outerSize = true,
                 .font = {},
                 .icon = {}})
    {
        Picture = Add<TImage>(10, 10, pic::white_corner)->Click(this, &Sizeable::PictureClick);
        Layer::RunCreate(this);
    }
    void PictureClick() { ++clicks; }
    TImage* Picture;
    int clicks = 0;
};

}  // namespace

// The fitting itself, case by case: a designed place (from the monitor's
// top-left corner) moved the least that keeps the frame on the work area; on
// an axis where the frame is larger than the area its top-left corner stays
// on the area, unless the reach point would then leave it; no work area
// known: the designed place.
TEST(Places, AFittedPlaceMovesTheLeastThatKeepsTheFrameOnTheWorkArea)
{
    struct Case {
        const char* name;
        QPoint designed;
        QSize size;
        QPoint monitor;
        QRect area;
        std::optional<QPoint> reach;
        QPoint expected;
    };
    const QPoint door(3, 623);  // the login window's corner face, in its frame
    const Case cases[] = {
        {"room to spare", {122, 65}, {802, 643}, {0, 0}, {0, 0, 1280, 1024}, door, {122, 65}},
        {"a primary monitor right of another",
         {305, 102},
         {441, 525},
         {1366, 0},
         {1366, 0, 1920, 1080},
         {},
         {1671, 102}},
        {"a panel along the top", {511, 5}, {504, 267}, {0, 0}, {0, 30, 1280, 994}, {}, {511, 30}},
        {"a panel along the left", {0, 0}, {400, 300}, {0, 0}, {48, 0, 1232, 1024}, {}, {48, 0}},
        {"past the right and the bottom", {511, 400}, {504, 267}, {0, 0}, {0, 0, 800, 600}, {}, {296, 333}},
        {"wider and taller than the area", {122, 65}, {802, 643}, {0, 0}, {0, 0, 800, 600}, {}, {0, 0}},
        {"taller, the door kept on the last row", {122, 65}, {802, 643}, {0, 0}, {0, 0, 800, 600}, door, {0, -24}},
        {"taller under a top panel, narrower", {122, 65}, {802, 643}, {0, 0}, {0, 30, 1024, 570}, door, {122, -24}},
        {"taller, the door within the area anyway",
         {0, 0},
         {802, 643},
         {0, 0},
         {0, 0, 800, 630},
         QPoint(3, 20),
         {0, 0}},
        {"no work area known", {305, 102}, {441, 525}, {1366, 0}, {}, {}, {1671, 102}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FittedPlace(c.designed, c.size, c.monitor, c.area, c.reach), c.expected) << c.name;
}

// On every layout the show plays on the primary monitor, each window at its
// designed place measured from that monitor's top-left corner, and on one at
// least as large as the design nothing is moved.
TEST(Places, EveryWindowStandsAtItsDesignedPlaceOnThePrimaryMonitor)
{
    for (const Layout& layout : kLargeLayouts) {
        std::unique_ptr<Stage> s(StageOn(layout.monitors));
        const QRect primary = layout.monitors.front();
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), primary) << layout.name;
        for (TForm* f : Application->Forms()) {
            EXPECT_EQ(FrameOf(f).topLeft(), primary.topLeft() + DesignedPlace(f))
                << layout.name << ": " << f->Caption();
            EXPECT_TRUE(primary.contains(FrameOf(f))) << layout.name << ": " << f->Caption();
        }
        s->Run([&]() -> Script {
            co_await s->After(10);
            EXPECT_EQ(FrameOf(Form1).topLeft(), primary.topLeft() + DesignedPlace(Form1)) << layout.name;
            co_await OpenControlPanel(*s);
            EXPECT_EQ(FrameOf(Form2).topLeft(), primary.topLeft() + DesignedPlace(Form2)) << layout.name;
        });
    }
}

// A screen smaller than the design: a window that fits moves the least that
// keeps its frame whole on the screen; the login window, larger than the
// screen, keeps its left edge on it and its corner face in the screen's
// lower-left corner, within the pointer's reach, with LOGIN and CANCEL above.
TEST(Places, OnASmallScreenWindowsMoveTheLeastThatKeepsThemOnIt)
{
    struct Expected {
        TForm* (*form)();
        QPoint place;  // from the monitor's top-left corner
    };
    struct Small {
        const char* name;
        std::vector<QRect> monitors;
        std::vector<Expected> expected;
    };
    const Small smalls[] = {
        {"800 x 600",
         {QRect(0, 0, 800, 600)},
         {{TheLoginWindow, {0, 600 - 1 - (22 + 601)}}, {TheControlPanel, {305, 75}}, {TheEmittingWindow, {5, 120}}}},
        {"a 1024 x 600 laptop right of a larger monitor",
         {QRect(1920, 0, 1024, 600), QRect(0, 0, 1920, 1080)},
         {{TheLoginWindow, {122, 600 - 1 - (22 + 601)}}, {TheControlPanel, {305, 75}}, {TheEmittingWindow, {93, 120}}}},
    };
    for (const Small& small : smalls) {
        std::unique_ptr<Stage> s(StageOn(small.monitors));
        const QRect screen = small.monitors.front();
        for (const Expected& e : small.expected)
            EXPECT_EQ(FrameOf(e.form()).topLeft() - screen.topLeft(), e.place)
                << small.name << ": " << e.form()->Caption();
        for (TForm* f : Application->Forms()) {
            const QRect frame = FrameOf(f);
            if (frame.width() <= screen.width() && frame.height() <= screen.height()) {
                EXPECT_TRUE(screen.contains(frame)) << small.name << ": " << f->Caption();
            }
        }
        // What the prankster and the audience need of the login window.
        auto onScreen = [&](TControl* c) {
            const QPoint at(Form1->Left() + Form1->FrameLeft() + c->ClientLeft(),
                            Form1->Top() + Form1->FrameTop() + c->ClientTop());
            return screen.contains(QRect(at, QSize(c->Width(), c->Height())));
        };
        EXPECT_TRUE(screen.contains(
            QPoint(Form1->Left() + Form1->FrameLeft(), Form1->Top() + Form1->FrameTop() + Form1->Image21->ClientTop())))
            << small.name << ": the corner face is out of reach";
        EXPECT_TRUE(onScreen(Form1->Image6)) << small.name << ": LOGIN";
        EXPECT_TRUE(onScreen(Form1->Image8)) << small.name << ": CANCEL";
        EXPECT_TRUE(onScreen(Form1->Image1)) << small.name << ": the banner";
        s->Run([&]() -> Script {
            co_await s->MoveTo(Form1, 2, 601);  // the screen's last row, at its left edge
            EXPECT_TRUE(Form1->Image21->Visible()) << small.name;
            co_await s->PressAt(Form1, 2, 601);
            co_await s->ReleaseAt(Form1, 2, 601);
            EXPECT_EQ(s->TopModal(), Form2) << small.name;
            EXPECT_TRUE(screen.contains(FrameOf(Form2))) << small.name;
        });
    }
}

// A desktop that keeps every window's top on the screen (mutter; xfwm4 under
// Xfce's panel) puts the login window, larger than a screen 600 pixels high,
// at the screen's top, its corner door below the screen, and keeps it there
// when asked once more. The window then leaves out the rows the desktop
// pushed it down by, at its top: the rest stands where it asked for it, with
// the door on the screen's last row, LOGIN and CANCEL above it, and the door
// opens the control panel.
TEST(Places, ALoginWindowKeptAtTheScreensTopIsCutThereWithItsDoorInReach)
{
    std::unique_ptr<Stage> s(StageOn({QRect(0, 0, 1024, 600)}));
    const QRect screen(0, 0, 1024, 600);
    s->Run([&]() -> Script {
        co_await s->After(10);
        const QRect asked = FrameOf(Form1);
        EXPECT_EQ(asked.topLeft(), QPoint(122, 600 - 1 - (22 + 601)));
        ReportPlace(Form1, QPoint(asked.left(), 0));
        ReportPlace(Form1, QPoint(asked.left(), 0));  // asked again: the same answer
        co_await s->After(10);
        EXPECT_EQ(Form1->Window()->geometry(), QRect(asked.left(), 0, asked.width(), asked.height() + asked.top()))
            << "the window is not cut at the top by the rows the desktop pushed it down";
        EXPECT_EQ(QPoint(Form1->Left(), Form1->Top()), asked.topLeft()) << "the frame is not where it was asked for";
        auto onScreen = [&](TControl* c) {
            const QPoint at = Form1->Window()->Client()->mapToGlobal(QPoint(c->ClientLeft(), c->ClientTop()));
            return screen.contains(QRect(at, QSize(c->Width(), 1))) &&
                   (c == Form1->Image21 || screen.contains(QRect(at, QSize(c->Width(), c->Height()))));
        };
        EXPECT_TRUE(onScreen(Form1->Image21)) << "the corner face is out of reach";
        EXPECT_TRUE(onScreen(Form1->Image6)) << "LOGIN";
        EXPECT_TRUE(onScreen(Form1->Image8)) << "CANCEL";
        co_await s->MoveTo(Form1, 2, 601);
        EXPECT_TRUE(Form1->Image21->Visible());
        co_await s->PressAt(Form1, 2, 601);
        co_await s->ReleaseAt(Form1, 2, 601);
        EXPECT_EQ(s->TopModal(), Form2);
    });
}

// A desktop that puts every window it is asked to place shifted by a frame
// of its own, and reports it there: after its first report the window asks
// once more for its place (i3 honours that one), each show asks for the
// window's own place again, so nothing creeps; a window the user dragged
// comes back where the user left it, in the same terms.
TEST(Places, EveryShowAsksForTheWindowsOwnPlaceNotTheDesktopsReport)
{
    Stage s;
    auto* w = new Sizeable;
    const QPoint designed = DesignedPlace(w);
    const QPoint frame(2, 20);  // the desktop's own frame around the window
    s.Run([&]() -> Script {
        for (int show = 0; show < 5; ++show) {
            w->Show();
            EXPECT_EQ(FrameOf(w).topLeft(), designed) << "show " << show;
            ReportPlace(w, FrameOf(w).topLeft() + frame);
            EXPECT_EQ(FrameOf(w).topLeft(), designed) << "show " << show << ": not asked again after the map";
            ReportPlace(w, FrameOf(w).topLeft() + frame);  // this desktop shifts it all the same
            co_await s.After(20);
            w->Close();
            co_await s.After(20);
        }
        w->Show();
        ReportPlace(w, designed + frame);
        ReportPlace(w, designed + frame);
        co_await s.PressAt(w, 100, -12);  // the caption bar
        co_await s.MoveTo(w, 130, 28);    // 30 right, 40 down
        co_await s.ReleaseAt(w, 100, -12);
        EXPECT_EQ(FrameOf(w).topLeft(), designed + frame + QPoint(30, 40));
        w->Close();
        co_await s.After(20);
        w->Show();
        EXPECT_EQ(FrameOf(w).topLeft(), designed + QPoint(30, 40))
            << "where the user left it, less the desktop's frame";
    });
}

// A press on the caption moves nothing until the pointer moves with the
// button held; then the window follows it. A tap, however long, leaves the
// window where it is, and the next click reaches its control.
TEST(Frame, ACaptionDragMovesFromTheFirstMotionAndATapMovesNothing)
{
    Stage s;
    auto* w = new Sizeable;
    s.Run([&]() -> Script {
        w->Show();
        const QPoint at = FrameOf(w).topLeft();
        co_await s.PressAt(w, 100, -12);
        EXPECT_EQ(FrameOf(w).topLeft(), at);
        co_await s.After(500);  // a long tap
        co_await s.ReleaseAt(w, 100, -12);
        co_await s.MoveTo(w, 160, 50);  // the bare pointer goes on
        EXPECT_EQ(FrameOf(w).topLeft(), at) << "the window follows the pointer after a tap";
        co_await s.Click(w->Picture);
        EXPECT_EQ(w->clicks, 1);
        co_await s.PressAt(w, 100, -12);
        co_await s.MoveTo(w, 110, -7);
        EXPECT_EQ(FrameOf(w).topLeft(), at + QPoint(10, 5));
        co_await s.ReleaseAt(w, 100, -12);
        co_await s.Click(w->Picture);
        EXPECT_EQ(w->clicks, 2);
    });
}

// With no window manager a sizeable frame sizes the window by its edges and
// corners, never below its least size; the client area follows the frame.
TEST(Frame, ASizeableFrameSizesWithNoWindowManager)
{
    Stage s;
    auto* w = new Sizeable;
    s.Run([&]() -> Script {
        w->Show();
        const QRect at = FrameOf(w);
        const int cw = w->ClientWidth(), ch = w->ClientHeight();
        co_await s.PressAt(w, cw + 1, ch + 1);  // the lower-right corner
        co_await s.MoveTo(w, cw + 51, ch + 31);
        co_await s.ReleaseAt(w, cw + 51, ch + 31);
        EXPECT_EQ(FrameOf(w), QRect(at.topLeft(), at.size() + QSize(50, 30)));
        EXPECT_EQ(w->ClientWidth(), cw + 50);
        EXPECT_EQ(w->ClientHeight(), ch + 30);
        co_await s.PressAt(w, -2, 100);  // the left edge, 60 right
        co_await s.MoveTo(w, 58, 100);
        co_await s.ReleaseAt(w, -2, 100);  // where the pointer is, the window having followed
        EXPECT_EQ(FrameOf(w), QRect(at.left() + 60, at.top(), at.width() + 50 - 60, at.height() + 30));
        co_await s.PressAt(w, w->ClientWidth() + 1, 100);  // the right edge, far past the left one
        co_await s.MoveTo(w, -1000, 100);
        co_await s.ReleaseAt(w, -1000, 100);
        EXPECT_EQ(FrameOf(w).width(), w->Window()->minimumWidth());
        EXPECT_EQ(FrameOf(w).left(), at.left() + 60);
    });
}
