// snapshot: renders windows of MORVANE to PNG on the offscreen platform.
//
//   snapshot OUT_DIR [FormN[@MS] ...]
//
// Each named window (all thirteen when none is named) is shown on its own in a
// fresh window set on the virtual clock; MS milliseconds later (default 0) its
// frame and client area are written to OUT_DIR/FormN.png. Windows whose show
// handler starts an animation (the about window, the emitting window, the
// trace window) thus appear as they look MS ms into it.
#include <QDir>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "stage.h"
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
    ui::TForm* forms[] = {Form1, Form2, Form3, Form4, Form5, Form6, Form7,
                          Form8, Form9, Form10, Form11, Form12, Form13};
    return n >= 1 && n <= 13 ? forms[n - 1] : nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: snapshot OUT_DIR [FormN[@MS] ...]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    std::vector<std::string> wanted(argv + 2, argv + argc);
    if (wanted.empty())
        for (int n = 1; n <= 13; ++n)
            wanted.push_back("Form" + std::to_string(n));
    int failures = 0;
    for (const std::string& w : wanted) {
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
        const QString file = out + QStringLiteral("/Form%1.png").arg(n);
        s.Run([&]() -> Script {
            if (f != Form1)
                f->Show();
            co_await s.After(ms);
            s.Snapshot(f).save(file);
        });
        std::printf("%s\n", file.toLocal8Bit().constData());
    }
    return failures ? 1 : 0;
}
