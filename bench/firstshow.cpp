// morvane-firstshow: what the first show of one window costs the loop thread,
// on Qt's offscreen platform: from Show() to the end of its first paint.
//
//   morvane-firstshow N prepared     the program's start and a key in the login window:
//                                    every window readied at idle
//   morvane-firstshow N unprepared   the window set made, nothing readied ahead
//   morvane-firstshow N again        a later show of a window readied and shown once before
//
// N is the window's number (2..13). Prints "<ms>". Each run is a fresh
// process, since what a first show pays for is only paid once per process.
// bench/firstshow.sh runs every window each way.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/windowset.h"
#include "stage.h"
#include "ui/frame.h"
#include "windows/unit1.h"

namespace {
// Counts the paints of a window.
class PaintCount : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Shows the window and runs the events until it has been painted once more.
void ShowAndPaint(ui::TForm* f, PaintCount& count)
{
    const int before = count.paints;
    f->Show();
    while (count.paints == before)
        QCoreApplication::processEvents();
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: morvane-firstshow N prepared|unprepared\n");
        return 2;
    }
    const int n = std::atoi(argv[1]);
    const bool prepared = std::strcmp(argv[2], "unprepared") != 0;
    const bool again = std::strcmp(argv[2], "again") == 0;
    double ms = -1;
    {
        Stage s(prepared ? std::function<void()>([] { app::StartWindowSet(); }) : std::function<void()>([] {
            app::CreateWindowSet([] { ui::Application->ShowMainForm(); });
        }));
        const auto& forms = ui::Application->Forms();
        if (n < 1 || n > static_cast<int>(forms.size()))
            return 2;
        ui::TForm* f = forms[static_cast<std::size_t>(n - 1)];
        s.Run([&]() -> Script {
            // The start is over, and the prankster's first key has come: the
            // windows are readied from then on.
            co_await s.Key(Form1->Edit1, 'A');
            co_await s.After(200);
            PaintCount count;
            f->Window()->installEventFilter(&count);
            if (again) {
                ShowAndPaint(f, count);
                f->Hide();
                co_await s.After(100);
            }
            QElapsedTimer t;
            t.start();
            ShowAndPaint(f, count);
            ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
            f->Window()->removeEventFilter(&count);
        });
    }
    std::printf("%.3f\n", ms);
    return 0;
}
