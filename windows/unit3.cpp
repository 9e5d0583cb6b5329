/*
 * Runs an animated credits window: a heading appears piece by piece, then a stack of plaques grows
 * and shrinks in an endless loop beside a fixed notice board. The constructor creates the animated
 * pieces hidden, and each timer tick asks a step counter which one to change. Showing the window
 * starts the first timer, which starts the second near its end and then stops itself. Losing
 * activation stops both timers, while closing also changes the control panel, so that form must
 * exist by then.
 */
#include "windows/unit3.h"

#include "pictures.h"
#include "windows/unit2.h"

using namespace ui;

// The control panel calls Show and Close through this pointer without a null test, so it must be
// set before the panel's buttons or OK sequence can run.
TForm3* Form3 = nullptr;

namespace {

// The notice board, line by line.
const std::vector<std::string> kNoticeBoard = {
    "Quonrelのホームページ",
    "http://www.example.com/quonrel/",
    "Quonrelへの連絡",
    "quonrel@example.com",
    "",
    "協力者募集！",
    "音楽、グラフィック、プログラミング、",
    "アドバイス等なんでも大歓迎。",
    "但し報酬とかはでないんだけど。",
    "",
    "ちょっと一句",
    "「笑っても泣いてもたうたう2000年」",
    std::string(40, ' ') + "DRAVO",
    "",
    "FormSmith3.0で作成",
    "",
    "このバージョンは2.3．",
    "前回のバグフィックスと機能強化を兼ねて。",
    "",
    "",
    "",
    "  ",
};

}  // namespace

// clang-format off
TForm3::TForm3()
    : TForm({.caption = "About this software",
             .border = TBorderStyle::bsSingle,
             .icons = {.systemMenu = true},
             .left = 84, .top = 173, .width = 881, .height = 409,
             .color = ui::clBlue,
             .font = {"ＭＳ Ｐゴシック", 12},
             .ctl3D = false,
             .icon = {pic::icon_com_32}})
{
    const TFont questionFont{"Small Fonts", 32, false, clWhite};
    const TFont boardHeadingFont{"ＭＳ Ｐゴシック", 19, true, clWhite};
    const TFont boardFont{"ＭＳ Ｐゴシック", 13, false, clWhite};

    // The heading's first letter is img, because Image1 is the title picture further down.
    img     = Add<TImage>(16, 16, pic::letter_s)->Hidden();
    Image2  = Add<TImage>(40, 16, pic::letter_o)->Hidden();
    Image3  = Add<TImage>(64, 16, pic::letter_r)->Hidden();
    Image4  = Add<TImage>(88, 16, pic::letter_r)->Hidden();
    Image5  = Add<TImage>(112, 16, pic::letter_y)->Hidden();
    Image6  = Add<TImage>(160, 16, pic::letter_b)->Hidden();
    Image7  = Add<TImage>(184, 16, pic::letter_u)->Hidden();
    Image8  = Add<TImage>(208, 16, pic::letter_t)->Hidden();
    Image9  = Add<TImage>(248, 16, pic::letter_i)->Hidden();
    Image10 = Add<TImage>(256, 16, pic::letter_t)->Hidden();
    Image11 = Add<TImage>(280, 16, pic::heading_apostrophe)->Hidden();
    Image12 = Add<TImage>(288, 16, pic::letter_s)->Hidden();
    // The eight plaques share one corner, so creation order decides which lies on top; the
    // animation relies on Image13 being lowest and Image20 highest.
    Image13 = Add<TImage>(248, 304, pic::plaque_quonrel)->Hidden();
    Image14 = Add<TImage>(248, 304, pic::plaque_composer_cool)->Hidden();
    Image15 = Add<TImage>(248, 304, pic::plaque_japanism)->Hidden();
    Image16 = Add<TImage>(248, 304, pic::plaque_composer)->Hidden();
    Image17 = Add<TImage>(248, 304, pic::plaque_question)->Hidden();
    Image18 = Add<TImage>(248, 304, pic::plaque_tragedy)->Hidden();
    Image19 = Add<TImage>(248, 304, pic::plaque_trust_no_one)->Hidden();
    Image20 = Add<TImage>(248, 304, pic::plaque_cellist)->Hidden();
    Image21 = Add<TImage>(312, 32, pic::heading_dot)->Hidden();
    Image22 = Add<TImage>(328, 32, pic::heading_dot)->Hidden();
    Image23 = Add<TImage>(344, 32, pic::heading_dot)->Hidden();
    Label1  = Add<TLabel>(356, 3, "?", questionFont)->FixedSize(20, 40)->Hidden();
    // Added before Shape1, which has the same corner, so that the frame is drawn over the picture.
    Image1  = Add<TImage>(16, 48, pic::morvane_title);
    // A black pen in merge-not-pen mode paints the line white over anything.
    Shape1  = Add<TShape>(16, 48, 481, 241, clBlack, TShape::pmMergeNotPen);
    Label2  = Add<TLabel>(520, 16, "Quonrel掲示板", boardHeadingFont);
    Memo1   = Add<TMemo>(520, 48, 345, 241, kNoticeBoard)->Color(clBlue)->Font(boardFont)->ReadOnly()
                  ->WordWrap(true)->Scroll(TMemo::ssNone)->Tab(0);
    Timer1  = AddTimer(111, this, &TForm3::Timer1Timer);
    Timer2  = AddTimer(700, this, &TForm3::Timer2Timer);

    OnShow       = Bind(this, &TForm3::FormShow);
    OnDeactivate = Bind(this, &TForm3::FormDeactivate);
    OnClose      = Bind(this, &TForm3::FormClose);
}
// clang-format on

void TForm3::Timer1Timer()  // the heading, one letter every 111 ms
{
    // clang-format off
    switch (revealSteps.next()) {     // counter of 0..19, never reset
    case 1:  img->Show(); break;
    case 2:  Image2->Show(); break;
    case 3:  Image3->Show(); break;
    case 4:  Image4->Show(); break;
    case 5:  Image5->Show(); break;
    case 6:  Image6->Show(); break;
    case 7:  Image7->Show(); break;
    case 8:  Image8->Show(); break;
    case 9:  Image9->Show(); break;
    case 10: Image10->Show(); break;
    case 11: Image11->Show(); break;
    case 12: Image12->Show(); break;
    // The dots follow Image12 directly; Image13 to Image20 are plaques, so the numbering jumps
    // here.
    case 13: Image21->Show(); break;
    case 14: Image22->Show(); break;
    case 15: Image23->Show(); break;
    case 16: Label1->Show(); break;
    // The lowest plaque appears at tick 17, about 1.9 seconds in (17 x 111 ms), and no step hides
    // it again.
    case 17: Image13->Show(); break;
    // The plaque loop starts only here, so a heading stopped before this step leaves Timer2 off.
    case 18: Timer2->SetEnabled(true); break;
    // Without this stop the counter would wrap through 0 and switch Timer2 on again at each later
    // step 18.
    case 19: Timer1->SetEnabled(false); break;
    }
    // clang-format on
}

void TForm3::Timer2Timer()  // the plaques rise one by one and fall back
{
    // clang-format off
    switch (plaqueSteps.next()) {     // counter of 0..16, never reset
    case 1:  Image13->Show(); break;
    case 2:  Image14->Show(); break;
    case 3:  Image15->Show(); break;
    case 4:  Image16->Show(); break;
    case 5:  Image17->Show(); break;
    case 6:  Image18->Show(); break;
    case 7:  Image19->Show(); break;
    case 8:  Image20->Show(); break;
    // Plaques leave from the top down, each uncovering the one beneath.
    case 9:  Image20->Hide(); break;
    case 10: Image19->Hide(); break;
    case 11: Image18->Hide(); break;
    case 12: Image17->Hide(); break;
    case 13: Image16->Hide(); break;
    case 14: Image15->Hide(); break;
    // Steps 16 and 0 have no case and step 1 shows a plaque already visible, so Image13 stands
    // alone for four ticks, 2.8 seconds, until step 2. A full round is 17 ticks, or 11.9 seconds.
    case 15: Image14->Hide(); break;
    }
    // clang-format on
}

void TForm3::FormShow()
{
    Timer1->SetEnabled(true);
}

// A click elsewhere freezes the credits where they are, for good.
void TForm3::FormDeactivate()
{
    Timer1->SetEnabled(false);
    Timer2->SetEnabled(false);
}

// The credits are shown at most once a run: closing them takes the control
// panel's ABOUT button away.
void TForm3::FormClose()
{
    // Both pictures must go: they share one position, and hiding only the raised one would leave
    // the pressed one in view.
    Form2->Image4->Hide();
    Form2->Image5->Hide();
    Timer2->SetEnabled(false);
}
