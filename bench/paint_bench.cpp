// morvane_paint_bench: the time to paint each window of MORVANE in full, in its
// busiest state, on Qt's offscreen platform (Google Benchmark).
//
// Each benchmark takes a fresh window set on the stage, brings its window to
// the moment with the most on it (every picture of a sequence lit, the bars
// half full, the fields filled), and then times a complete repaint of the
// window -- frame, caption, every graphic control and every widget -- into a
// pixmap, which is the same painting the window does on the screen.
//
//   QT_QPA_PLATFORM=offscreen morvane_paint_bench
//   MORVANE_BENCH_SHOTS=/tmp/shots morvane_paint_bench   also saves each window as painted
#include <benchmark/benchmark.h>

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <string>

#include "road.h"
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

using Setup = std::function<Script(Stage&)>;

// Shows a window on its own and lets its animation run for ms.
Setup ShownFor(ui::TForm** form, std::int64_t ms)
{
    return [form, ms](Stage& s) -> Script {
        (*form)->Show();
        co_await s.After(ms);
    };
}

struct Busiest {
    const char* name;
    ui::TForm** form;
    Setup setup;
};

// The busiest moment of each window.
const Busiest kWindows[] = {
    // The login typed, "CONNECTING" with three dots, banner and seal.
    {"Form1_login_connecting", reinterpret_cast<ui::TForm**>(&Form1),
     [](Stage& s) -> Script {
         co_await LogIn(s);
         co_await s.After(7750);
         co_await s.MoveOver(Form1->Image20);  // and the tiny face in the corner
     }},
    {"Form2_control_panel", reinterpret_cast<ui::TForm**>(&Form2), ShownFor(reinterpret_cast<ui::TForm**>(&Form2), 50)},
    // Every letter of the heading, the dots, and the plaques on the move.
    {"Form3_about", reinterpret_cast<ui::TForm**>(&Form3), ShownFor(reinterpret_cast<ui::TForm**>(&Form3), 5000)},
    {"Form4_fbi_menu", reinterpret_cast<ui::TForm**>(&Form4), ShownFor(reinterpret_cast<ui::TForm**>(&Form4), 50)},
    {"Form5_refused", reinterpret_cast<ui::TForm**>(&Form5), ShownFor(reinterpret_cast<ui::TForm**>(&Form5), 50)},
    {"Form6_whos_online", reinterpret_cast<ui::TForm**>(&Form6), ShownFor(reinterpret_cast<ui::TForm**>(&Form6), 50)},
    // A record card flipping past during a search.
    {"Form7_agent_search", reinterpret_cast<ui::TForm**>(&Form7),
     [](Stage& s) -> Script {
         Form7->Show();
         co_await s.Type(Form7->Edit1, "Fox Mulder");
         co_await s.Click(Form7->Image11);
         co_await s.After(700);
     }},
    // The gauge half full over the memo of binary digits.
    {"Form8_download", reinterpret_cast<ui::TForm**>(&Form8), ShownFor(reinterpret_cast<ui::TForm**>(&Form8), 5000)},
    // A run under way: "Processing....", the sweeping bar.
    {"Form9_analyzer", reinterpret_cast<ui::TForm**>(&Form9),
     [](Stage& s) -> Script {
         Form9->Show();
         co_await s.Click(Form9->Button1);
         co_await s.After(5020);
     }},
    {"Form10_defense", reinterpret_cast<ui::TForm**>(&Form10), ShownFor(reinterpret_cast<ui::TForm**>(&Form10), 1100)},
    {"Form11_console", reinterpret_cast<ui::TForm**>(&Form11),
     [](Stage& s) -> Script {
         Form11->Show();
         co_await s.Type(Form11->Edit1, "emit viru");
     }},
    // A skull lit and the upload bar at a third.
    {"Form12_emitting", reinterpret_cast<ui::TForm**>(&Form12), ShownFor(reinterpret_cast<ui::TForm**>(&Form12), 4000)},
    // Every traced value revealed, the countdown at 2 and "WARNING!!" lit.
    {"Form13_trace", reinterpret_cast<ui::TForm**>(&Form13), ShownFor(reinterpret_cast<ui::TForm**>(&Form13), 12080)},
};

void PaintWindow(benchmark::State& state, const Busiest* w)
{
    Stage s;
    s.Run([&]() -> Script {
        co_await s.After(10);
        co_await w->setup(s);
        QWidget* window = (*w->form)->Window();
        if (const char* dir = std::getenv("MORVANE_BENCH_SHOTS")) {
            QDir().mkpath(QString::fromUtf8(dir));
            window->grab().save(QString::fromUtf8(dir) + "/" + QString::fromUtf8(w->name) + ".png");
        }
        for (auto _ : state) {
            QPixmap p = window->grab();
            benchmark::DoNotOptimize(p);
        }
        state.counters["width"] = window->width();
        state.counters["height"] = window->height();
    });
}

const bool registered = [] {
    for (const Busiest& w : kWindows)
        benchmark::RegisterBenchmark(w.name, PaintWindow, &w)->Unit(benchmark::kMillisecond)->MinTime(0.5);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
