// The whole staging in one scene: the prankster sets up the control panel,
// the accomplice logs in, the FBI menu, UNIX MODE, "emit virus", the trace
// window, and the program closing itself with every modal window unwound.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "road.h"
#include "stage.h"
#include "windows/unit1.h"
#include "windows/unit11.h"
#include "windows/unit12.h"
#include "windows/unit13.h"
#include "windows/unit2.h"
#include "windows/unit4.h"

using namespace ui;

TEST(Road, FromTheLoginWindowToTheProgramClosingItself)
{
    Stage s;
    // Every window that becomes visible, and when: nothing may appear once the
    // end has been asked for.
    std::vector<std::pair<TForm*, std::int64_t>> appeared;
    for (TForm* f : Application->Forms()) {
        auto own = f->OnShow;
        f->OnShow = [f, own, &appeared, &s] {
            appeared.emplace_back(f, s.Now());
            if (own)
                own();
        };
    }

    s.Run([&]() -> Script {
        co_await s.After(500);
        EXPECT_TRUE(s.Shown(Form1));

        // The prankster's corner door opens the control panel.
        co_await OpenControlPanel(s);
        EXPECT_EQ(s.TopModal(), Form2);
        EXPECT_EQ(Form2->ComboBox1->Text(), TForm2::kFbi);
        co_await s.Focus(Form2->Edit3);
        Form2->Edit3->SetText("");
        co_await s.Type(Form2->Edit3, "prankster@example.org");
        co_await s.Focus(Form2->Edit4);
        Form2->Edit4->SetText("");
        co_await s.Type(Form2->Edit4, "03-1234-5678");
        co_await s.Click(Form2->Image2);  // "I agree": blinks, then the panel closes
        co_await s.After(500);
        EXPECT_FALSE(s.Shown(Form2));
        EXPECT_EQ(s.TopModal(), nullptr);
        EXPECT_TRUE(Form1->Image1->Visible());  // still the FBI's terminal

        // In front of the audience: the defaults "root" and "fern", Enter in the password.
        co_await LogIn(s);
        const std::int64_t login = s.Now();
        EXPECT_EQ(s.sounds, std::vector<std::string>{"granted.wav"});
        co_await s.Until(login + 9890);
        EXPECT_FALSE(s.Shown(Form4));
        co_await s.Until(login + 9910);
        EXPECT_EQ(s.TopModal(), Form4);

        // UNIX MODE, then the command typed into the console.
        co_await s.Click(Form4->Label13);
        EXPECT_TRUE(s.Shown(Form11));
        co_await s.Click(Form11->Edit1);
        co_await EmitVirus(s);
        const std::int64_t command = s.Now();
        EXPECT_FALSE(s.Shown(Form11));
        EXPECT_TRUE(s.Shown(Form12));
        EXPECT_EQ(s.TopModal(), Form4);

        co_await s.Until(command + 9790);
        EXPECT_TRUE(s.Shown(Form12));
        EXPECT_FALSE(s.Shown(Form13));
        co_await s.Until(command + 9810);
        EXPECT_FALSE(s.Shown(Form12));
        EXPECT_EQ(Application->ModalStack(), (std::vector<TForm*>{Form4, Form13}));
        EXPECT_EQ(Form13->Label9->Caption(), "prankster@example.org");

        co_await s.Until(command + 9800 + 12500);
        EXPECT_TRUE(Form13->Label14->Visible());
        EXPECT_EQ(Form13->Label14->Caption(), "03-1234-5678");
        EXPECT_EQ(Form13->Label7->Caption(), "2");

        co_await s.Until(command + 24790);
        EXPECT_FALSE(s.Ended());
        EXPECT_EQ(Form13->Label7->Caption(), "0");
        co_await s.Until(command + 24810);
        EXPECT_TRUE(s.Ended());
        EXPECT_EQ(s.EndedAt(), command + 24800);

        // Both modal runs have unwound; only the login window, which the end
        // does not hide, is still up, and no window appeared after the end.
        EXPECT_TRUE(Application->ModalStack().empty());
        for (TForm* f : Application->Forms())
            EXPECT_EQ(f->Visible(), f == Form1) << f->Caption();
        for (const auto& [f, t] : appeared)
            EXPECT_LT(t, s.EndedAt()) << f->Caption() << " appeared at " << t << " ms";
        EXPECT_FALSE(Form1->Timer2->Enabled());
        EXPECT_TRUE(s.Errors().empty());
    });
}
