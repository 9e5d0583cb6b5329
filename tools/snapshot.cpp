// snapshot: renders windows of MORVANE to PNG on the offscreen platform, or
// prints their layout.
//
//   snapshot OUT_DIR [FormN[@MS][-minimised] ...]
//   snapshot --layout [FILE]
//   snapshot --places MONITOR_X MONITOR_Y AREA_X AREA_Y AREA_WIDTH AREA_HEIGHT
//
// Each named window (all thirteen when none is named) is shown on its own in a
// fresh window set on the virtual clock; MS milliseconds later (default 0) its
// frame and client area are written to OUT_DIR/FormN.png. Windows whose show
// handler starts an animation (the about window, the emitting window, the
// trace window) thus appear as they look MS ms into it. With -minimised the
// window is then minimised by its minimise box, and the caption bar that
// stands for it is written to OUT_DIR/FormN-minimised.png.
//
// --layout writes (to FILE, or to stdout) where the window set lays out its
// windows and the controls that the real-display tests press, type into and
// look at, as read from the live window set:
//
//   window FormN LEFT TOP WIDTH HEIGHT CLIENT_WIDTH CLIENT_HEIGHT
//       the outer frame's place on the screen and size, the client area's size
//   control FormN.Name LEFT TOP WIDTH HEIGHT
//       the control's rectangle in its window's client area
//
// The tests learn every place from it (tests/e2e/lib.sh), so a window or a
// control that moves in its unit moves in the tests too.
//
// --places prints where each window stands on a primary monitor whose
// top-left corner is at MONITOR and whose work area (the monitor less the
// desktop's panels) is AREA, by the layer's own fitting (FittedPlace):
//
//   place FormN LEFT TOP WIDTH HEIGHT
//       the outer frame's place on the screen and size
//
// The real-display tests read there where a desktop of that work area must
// leave each window (tests/e2e/test_desktops.sh).
#include <QDir>
#include <QImage>
#include <QSaveFile>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "stage.h"
#include "ui/frame.h"
#include "windows/unit1.h"
#include "windows/unit10.h"
#include "windows/unit11.h"
#include "windows/unit12.h"
#include "windows/unit13.h"
#include "windows/unit2.h"
#include "windows/unit3.h"
#include "windows/unit4.h"
#include "windows/unit5.h"
#include "windows/unit6.h"
#include "windows/unit7.h"
#include "windows/unit8.h"
#include "windows/unit9.h"

namespace {

ui::TForm* FormByNumber(int n)
{
    ui::TForm* forms[] = {Form1, Form2, Form3,  Form4,  Form5,  Form6, Form7,
                          Form8, Form9, Form10, Form11, Form12, Form13};
    return n >= 1 && n <= 13 ? forms[n - 1] : nullptr;
}

struct NamedControl {
    const char* name;
    ui::TControl* control;
};

// The controls the real-display tests use, by the names their units give them.
std::vector<NamedControl> TestedControls()
{
    return {
        {"Form1.Image1", Form1->Image1},        // FBI banner
        {"Form1.Image6", Form1->Image6},        // LOGIN
        {"Form1.Image8", Form1->Image8},        // CANCEL
        {"Form1.Image10", Form1->Image10},      // "ACCESS DENIED"
        {"Form1.Image16", Form1->Image16},      // the prompt
        {"Form1.Image20", Form1->Image20},      // the corner hotspot
        {"Form1.Image21", Form1->Image21},      // the tiny face
        {"Form1.Edit1", Form1->Edit1},          // ID
        {"Form1.MaskEdit1", Form1->MaskEdit1},  // password
        {"Form2.Image2", Form2->Image2},        // "I agree"
        {"Form2.Image3", Form2->Image3},        // the title picture
        {"Form2.Image5", Form2->Image5},        // ABOUT
        {"Form2.ComboBox1", Form2->ComboBox1},  // the server list
        {"Form2.CheckBox2", Form2->CheckBox2},  // the analyzer switch
        {"Form2.Edit3", Form2->Edit3},          // e-mail
        {"Form2.Edit4", Form2->Edit4},          // phone
        {"Form3.Memo1", Form3->Memo1},          // the notice board
        {"Form4.Image2", Form4->Image2},        // FBI agents search
        {"Form4.Image8", Form4->Image8},        // who's online
        {"Form4.Label10", Form4->Label10},      // FBI central server
        {"Form4.Image4", Form4->Image4},        // the first download
        {"Form4.Label12", Form4->Label12},      // the second download
        {"Form4.Image12", Form4->Image12},      // DISCONNECT
        {"Form4.Label13", Form4->Label13},      // UNIX MODE
        {"Form5.Image2", Form5->Image2},        // OK
        {"Form7.Edit1", Form7->Edit1},          // NAME
        {"Form7.Image11", Form7->Image11},      // SEARCH
        {"Form7.Label4", Form7->Label4},        // "DOESN'T EXSIST"
        {"Form9.Image2", Form9->Image2},        // "SUCCEEDED!"
        {"Form9.Bar1", Form9->Bar1},            // the sweeping bar
        {"Form9.Button1", Form9->Button1},      // process / stop
        {"Form10.Image1", Form10->Image1},      // the seal banner
        {"Form10.Image3", Form10->Image3},      // DISCONNECT
        {"Form10.ListBox1", Form10->ListBox1},  // the secret files
        {"Form11.Edit1", Form11->Edit1},        // the command field
        {"Form12.pb", Form12->pb},              // the upload bar
    };
}

std::string Layout()
{
    std::string out;
    char line[160];
    for (int n = 1; n <= 13; ++n) {
        const ui::TForm* f = FormByNumber(n);
        std::snprintf(line, sizeof line, "window Form%d %d %d %d %d %d %d\n", n, f->Left(), f->Top(),
                      f->ClientWidth() + 2 * f->FrameLeft(), f->ClientHeight() + f->FrameTop() + f->FrameLeft(),
                      f->ClientWidth(), f->ClientHeight());
        out += line;
    }
    for (const NamedControl& c : TestedControls()) {
        std::snprintf(line, sizeof line, "control %s %d %d %d %d\n", c.name, c.control->ClientLeft(),
                      c.control->ClientTop(), c.control->Width(), c.control->Height());
        out += line;
    }
    return out;
}

int WriteLayout(const char* path)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::string layout;
    Stage s;
    s.Run([&]() -> Script {
        co_await s.After(0);  // every window readied, as for its first show
        layout = Layout();
    });
    if (!path) {
        std::fputs(layout.c_str(), stdout);
        return 0;
    }
    // Written whole or not at all: a test never reads half a layout.
    QSaveFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(layout.data(), qint64(layout.size())) != qint64(layout.size()) ||
        !file.commit()) {
        std::fprintf(stderr, "snapshot: cannot write %s\n", path);
        return 1;
    }
    return 0;
}

int WritePlaces(char** numbers)
{
    int n[6];
    for (int i = 0; i < 6; ++i) {
        char* end = nullptr;
        const long v = std::strtol(numbers[i], &end, 10);
        if (end == numbers[i] || *end || v < -100000 || v > 100000) {
            std::fprintf(stderr, "snapshot: --places takes six whole numbers, not '%s'\n", numbers[i]);
            return 2;
        }
        n[i] = static_cast<int>(v);
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::string places;
    Stage s;
    s.Run([&]() -> Script {
        co_await s.After(0);  // every window readied, as for its first show
        char line[160];
        for (int k = 1; k <= 13; ++k) {
            const ui::FormWindow* w = FormByNumber(k)->Window();
            const QSize frame = w->FullSize();
            const QPoint p = w->DesignedPlace(QPoint(n[0], n[1]), QRect(n[2], n[3], n[4], n[5]));
            std::snprintf(line, sizeof line, "place Form%d %d %d %d %d\n", k, p.x(), p.y(), frame.width(),
                          frame.height());
            places += line;
        }
    });
    std::fputs(places.c_str(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: snapshot OUT_DIR [FormN[@MS][-minimised] ...]\n       snapshot --layout [FILE]\n"
                     "       snapshot --places MONITOR_X MONITOR_Y AREA_X AREA_Y AREA_WIDTH AREA_HEIGHT\n");
        return 2;
    }
    if (std::string(argv[1]) == "--places") {
        if (argc != 8) {
            std::fprintf(stderr, "usage: snapshot --places MONITOR_X MONITOR_Y AREA_X AREA_Y AREA_WIDTH AREA_HEIGHT\n");
            return 2;
        }
        return WritePlaces(argv + 2);
    }
    if (std::string(argv[1]) == "--layout")
        return WriteLayout(argc > 2 ? argv[2] : nullptr);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    std::vector<std::string> wanted(argv + 2, argv + argc);
    if (wanted.empty())
        for (int n = 1; n <= 13; ++n)
            wanted.push_back("Form" + std::to_string(n));
    int failures = 0;
    for (std::string w : wanted) {
        const std::string minimisedTag = "-minimised";
        const bool minimised = w.size() > minimisedTag.size() &&
                               w.compare(w.size() - minimisedTag.size(), minimisedTag.size(), minimisedTag) == 0;
        if (minimised)
            w.resize(w.size() - minimisedTag.size());
        const auto at = w.find('@');
        const int n = std::atoi(w.substr(4, at == std::string::npos ? std::string::npos : at - 4).c_str());
        const int ms = at == std::string::npos ? 0 : std::atoi(w.c_str() + at + 1);
        Stage s;
        ui::TForm* f = FormByNumber(n);
        if (w.rfind("Form", 0) != 0 || !f) {
            std::fprintf(stderr, "snapshot: no window '%s'\n", w.c_str());
            ++failures;
            continue;
        }
        const QString file = out + QStringLiteral("/Form%1%2.png").arg(n).arg(minimised ? "-minimised" : "");
        bool written = true;
        s.Run([&]() -> Script {
            if (f != Form1)
                f->Show();
            co_await s.After(ms);
            if (!minimised) {
                s.Snapshot(f).save(file);
                co_return;
            }
            co_await s.MinimiseBox(f);
            co_await s.After(20);
            QWidget* bar = s.MinimisedBar(f);
            written = bar && bar->grab().toImage().save(file);
        });
        if (!written) {
            std::fprintf(stderr, "snapshot: %s leaves no caption bar when minimised\n", w.c_str());
            ++failures;
            continue;
        }
        std::printf("%s\n", file.toLocal8Bit().constData());
    }
    return failures ? 1 : 0;
}
