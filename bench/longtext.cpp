// morvane-longtext: what a long text costs the loop thread, on Qt's offscreen
// platform, for texts of 10^3, 10^6 and 4 x 10^6 characters. In the console's
// command field: a paint of the console, a key typed at the end, the caret
// moved one character, Home and End, a held key (30 repeats), select all and
// copy, a paste of the text; in the trace window: the e-mail line taking the
// e-mail address setting and being painted. Prints one row per case, the wall
// time of each action in ms (the worst of five runs).
//
//   morvane-longtext [N...]     (default: 1000 1000000 4000000)
#include <QElapsedTimer>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "stage.h"
#include "windows/unit11.h"
#include "windows/unit13.h"
#include "windows/unit2.h"

namespace {

// An address-like text of n characters.
std::string LongText(std::size_t n)
{
    static const std::string piece = "prankster.";
    std::string s;
    s.reserve(n);
    while (s.size() < n)
        s += piece;
    s.resize(n);
    return s;
}

struct Row {
    const char* what;
    double ms = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::size_t> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(static_cast<std::size_t>(std::strtoull(argv[i], nullptr, 10)));
    if (sizes.empty())
        sizes = {1000, 1000000, 4000000};
    std::vector<std::vector<Row>> table;
    for (std::size_t n : sizes) {
        std::vector<Row> rows;
        Stage s;
        s.Run([&]() -> Script {
            const std::string text = LongText(n);
            QElapsedTimer t;
            std::size_t k = 0;
            const auto time = [&](const char* what, double ms) {
                if (rows.size() <= k)
                    rows.push_back({what, 0});
                rows[k].ms = std::max(rows[k].ms, ms);
                ++k;
            };
            const auto ms = [&] { return static_cast<double>(t.nsecsElapsed()) / 1e6; };
            Form11->Show();
            co_await s.After(50);
            Form11->Edit1->SetText(text);
            co_await s.Focus(Form11->Edit1);
            co_await s.After(50);
            for (int run = 0; run < 5; ++run) {
                k = 0;
                t.start();
                (void)s.Snapshot(Form11);
                time("paint the console", ms());
                t.start();
                co_await s.Type(Form11->Edit1, "y");
                (void)s.Snapshot(Form11);
                time("key typed, painted", ms());
                t.start();
                co_await s.Key(Form11->Edit1, ui::VK_LEFT);
                (void)s.Snapshot(Form11);
                time("caret left, painted", ms());
                t.start();
                co_await s.Key(Form11->Edit1, ui::VK_HOME);
                (void)s.Snapshot(Form11);
                time("Home, painted", ms());
                t.start();
                co_await s.Key(Form11->Edit1, ui::VK_END);
                (void)s.Snapshot(Form11);
                time("End, painted", ms());
                t.start();
                co_await s.KeyDown(Form11->Edit1, 'Z');
                for (int i = 0; i < 30; ++i)
                    co_await s.KeyDown(Form11->Edit1, 'Z', 0, true);
                co_await s.KeyUp(Form11->Edit1, 'Z');
                (void)s.Snapshot(Form11);
                time("key held, 30 repeats, per repeat", ms() / 31);
                t.start();
                co_await s.Key(Form11->Edit1, 'A', ui::ssCtrl);
                co_await s.Key(Form11->Edit1, 'C', ui::ssCtrl);
                (void)s.Snapshot(Form11);
                time("select all and copy, painted", ms());
                t.start();
                co_await s.Paste(Form11->Edit1, text);
                (void)s.Snapshot(Form11);
                time("paste in place of all, painted", ms());
                const std::string address = text + std::to_string(run);
                t.start();
                Form2->Edit3->SetText(address);
                time("e-mail address set", ms());
                t.start();
                (void)Form2->Edit3->Text();
                time("e-mail address read", ms());
                t.start();
                Form13->Label9->SetCaption(Form2->Edit3->Text());
                Form13->Label9->Show();
                (void)Form13->Label9->Width();
                time("e-mail line takes the setting", ms());
                co_await s.After(20);
            }
            // The trace window's show with the e-mail address and the phone
            // number of that length.
            Form2->Edit3->SetText(text + "@");
            Form2->Edit4->SetText(text + "#");
            co_await s.After(50);
            t.start();
            Form13->Show();
            (void)s.Snapshot(Form13);
            rows.push_back({"trace window shown, e-mail and phone", ms()});
        });
        table.push_back(rows);
    }
    std::printf("%-40s", "wall time, ms (worst of 5)");
    for (std::size_t n : sizes)
        std::printf(" %12zu", n);
    std::printf("\n");
    for (std::size_t r = 0; r < table.front().size(); ++r) {
        std::printf("%-40s", table.front()[r].what);
        for (const auto& rows : table)
            std::printf(" %12.2f", rows[r].ms);
        std::printf("\n");
    }
    return 0;
}
