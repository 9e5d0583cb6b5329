// The built-in pictures: each loads at the size the windows lay it out with,
// and the pictures whose pixels the windows rely on hold those pixels (pure
// colours the audience must see, pressed looks that differ only where they
// should, the search frame's black panel, the seal that the trace window clips).
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QSet>
#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "all_pictures.h"

namespace {

QImage load(const ui::Picture& p)
{
    return QImage(QStringLiteral(":/pictures/") + QString::fromLatin1(p.name)).convertToFormat(QImage::Format_ARGB32);
}

constexpr QRgb kWhite = 0xFFFFFFFF, kBlack = 0xFF000000, kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kSilver = 0xFFC0C0C0,
               kCyan = 0xFF00FFFF;

// Ink box of the pixels for which isInk holds: left, top, right, bottom (inclusive).
QRect inkBox(const QImage& im, const std::function<bool(QRgb)>& isInk)
{
    int l = im.width(), t = im.height(), r = -1, b = -1;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if (isInk(im.pixel(x, y))) {
                l = std::min(l, x);
                t = std::min(t, y);
                r = std::max(r, x);
                b = std::max(b, y);
            }
    return r < 0 ? QRect() : QRect(QPoint(l, t), QPoint(r, b));
}

bool notWhite(QRgb c)
{
    return c != kWhite;
}

}  // namespace

TEST(Pictures, EveryPictureLoadsAtItsListedSize)
{
    QSet<QString> listed;
    for (const ui::Picture& p : pic::all) {
        SCOPED_TRACE(p.name);
        EXPECT_FALSE(listed.contains(QString::fromLatin1(p.name))) << "listed twice";
        listed.insert(QString::fromLatin1(p.name));
        const QImage im = load(p);
        ASSERT_FALSE(im.isNull());
        EXPECT_EQ(im.size(), QSize(p.width, p.height));
    }
    // Every resource built into the program is a picture of the table or its
    // drawing at twice the size, so nothing escapes these checks.
    // A drawing at twice the size, where a picture has one, is exactly twice the size.
    for (const QString& entry : QDir(QStringLiteral(":/pictures")).entryList(QDir::Files)) {
        if (entry.endsWith(QStringLiteral("@2x"))) {
            const QString name = entry.chopped(3);
            EXPECT_TRUE(listed.contains(name)) << qPrintable(entry) << " has no picture";
            for (const ui::Picture& p : pic::all) {
                if (name == QLatin1String(p.name)) {
                    EXPECT_EQ(QImage(QStringLiteral(":/pictures/") + entry).size(), QSize(2 * p.width, 2 * p.height))
                        << qPrintable(entry);
                }
            }
            continue;
        }
        EXPECT_TRUE(listed.contains(entry)) << qPrintable(entry) << " is built in but is not a picture of pic::all";
    }
}

TEST(Pictures, SolidPicturesAreOneColour)
{
    struct Case {
        ui::Picture pic;
        QRgb colour;
    };
    for (const Case& c : {Case{pic::dot, kBlack}, Case{pic::white_corner, kWhite}, Case{pic::letter_i, kWhite},
                          Case{pic::heading_dot, kWhite}}) {
        SCOPED_TRACE(c.pic.name);
        const QImage im = load(c.pic);
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x)
                ASSERT_EQ(im.pixel(x, y), c.colour) << x << "," << y;
    }
}

TEST(Pictures, LoginLetteringUsesItsPureColourOnWhite)
{
    struct Case {
        ui::Picture pic;
        QRgb ink;
    };
    for (const Case& c :
         {Case{pic::access_granted, kRed}, Case{pic::access_denied, kSilver}, Case{pic::connecting, kBlack},
          Case{pic::login_prompt, kBlack}, Case{pic::id_pass_captions, kBlack}, Case{pic::koan_notice_panel, kBlack}}) {
        SCOPED_TRACE(c.pic.name);
        const QImage im = load(c.pic);
        int ink = 0;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x) {
                const QRgb px = im.pixel(x, y);
                ASSERT_TRUE(px == kWhite || px == c.ink) << x << "," << y << " is " << std::hex << px;
                ink += px == c.ink;
            }
        EXPECT_GT(ink, im.width() * im.height() / 10);
    }
}

TEST(Pictures, LoginLetteringStandsWhereTheWindowNeedsIt)
{
    // CONNECTING ends at x 548 of the window (the picture stands at x 200), left of the first dot at 560,
    // and its ten letters stand apart: ten runs of inked columns with bare ones between.
    const QImage connecting = load(pic::connecting);
    EXPECT_EQ(inkBox(connecting, notWhite).right(), 348);
    int letters = 0;
    bool inLetter = false;
    for (int x = 0; x < connecting.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < connecting.height() && !ink; ++y)
            ink = notWhite(connecting.pixel(x, y));
        letters += ink && !inLetter;
        inLetter = ink;
    }
    EXPECT_EQ(letters, 10) << "separate letters: some of CONNECTING's touch their neighbours";
    // The captions are level with the fields: ID in rows 7..42, PASS in rows 97..132, right-aligned.
    const QImage captions = load(pic::id_pass_captions);
    const QRect id = inkBox(captions.copy(0, 0, 129, 70), notWhite);
    const QRect pass = inkBox(captions.copy(0, 70, 129, 71), notWhite).translated(0, 70);
    EXPECT_GE(id.top(), 7);
    EXPECT_LE(id.bottom(), 42);
    EXPECT_GE(pass.top(), 97);
    EXPECT_LE(pass.bottom(), 132);
    EXPECT_NEAR(id.right(), pass.right(), 1);
}

TEST(Pictures, AgentSearchFramesHaveTheBlackPanel)
{
    const QRect panel(QPoint(10, 10), QPoint(412, 274));
    std::vector<ui::Picture> frames = {pic::agent_panel_blank, pic::agent_card_1, pic::agent_card_2, pic::agent_card_3,
                                       pic::agent_card_4,      pic::agent_card_5, pic::agent_card_6, pic::agent_card_7};
    for (const ui::Picture& p : frames) {
        SCOPED_TRACE(p.name);
        const QImage im = load(p);
        int white = 0;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x) {
                const QRgb px = im.pixel(x, y);
                if (!panel.contains(x, y))
                    ASSERT_EQ(px, kWhite) << x << "," << y;
                else if (x == panel.left() || x == panel.right() || y == panel.top() || y == panel.bottom())
                    ASSERT_EQ(px, kBlack) << x << "," << y;
                else
                    ASSERT_TRUE(px == kBlack || px == kWhite) << x << "," << y;
                white += panel.contains(x, y) && px == kWhite;
            }
        if (std::strcmp(p.name, pic::agent_panel_blank.name) == 0)
            EXPECT_EQ(white, 0);
        else
            EXPECT_GT(white, 500);  // ten lines of white text
    }
}

TEST(Pictures, FbiSealFitsTheTraceWindowsClip)
{
    // The trace window shows only the left 145 columns: they must hold the whole seal
    // and nothing of the warning beside it, which starts right of a white gap.
    const QImage im = load(pic::fbi_seal_panel);
    const QRect seal = inkBox(im.copy(0, 0, 145, 147), notWhite);
    EXPECT_GT(seal.width(), 120);
    EXPECT_GT(seal.height(), 120);
    for (int y = 0; y < im.height(); ++y) {
        ASSERT_EQ(im.pixel(0, y), kWhite);
        ASSERT_EQ(im.pixel(144, y), kWhite) << "seal cut off at row " << y;
        ASSERT_EQ(im.pixel(145, y), kWhite);
    }
    EXPECT_FALSE(inkBox(im.copy(146, 0, 350, 147), [](QRgb c) { return c == kBlue; }).isNull());
}

TEST(Pictures, PressedComputerDiffersOnlyInItsScreen)
{
    const QImage raised = load(pic::computer_screen_blue), pressed = load(pic::computer_screen_black);
    QRect screen;
    int differing = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (raised.pixel(x, y) != pressed.pixel(x, y)) {
                ASSERT_EQ(raised.pixel(x, y), kBlue) << x << "," << y;
                ASSERT_EQ(pressed.pixel(x, y), kBlack) << x << "," << y;
                screen |= QRect(x, y, 1, 1);
                ++differing;
            }
    EXPECT_GT(differing, 20);
    EXPECT_EQ(differing, screen.width() * screen.height());  // one solid screen rectangle
}

TEST(Pictures, PressedFloppyIsTheNegativeWithWhiteCorners)
{
    const QImage raised = load(pic::floppy), pressed = load(pic::floppy_negative);
    int cyan = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb r = raised.pixel(x, y), p = pressed.pixel(x, y);
            if (r == kCyan) {
                ++cyan;
                EXPECT_TRUE((x == 0 || x == 31) && (y == 0 || y == 31)) << x << "," << y;
                EXPECT_EQ(p, kWhite);
            } else {
                ASSERT_EQ(p, qRgb(255 - qRed(r), 255 - qGreen(r), 255 - qBlue(r))) << x << "," << y;
            }
        }
    EXPECT_EQ(cyan, 3);
}

TEST(Pictures, ApplicationIconIsBlueWithComAndTwoSquares)
{
    const QImage im = load(pic::icon_com_32);
    QSet<QRgb> colours;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            colours.insert(im.pixel(x, y));
    EXPECT_EQ(colours, (QSet<QRgb>{kBlue, kWhite}));  // opaque, within 16 colours
    EXPECT_FALSE(inkBox(im.copy(0, 0, 32, 11), [](QRgb c) { return c == kWhite; }).isNull());  // ".COM"

    // Below the letters: a 6x6 square down-left touching a 5x5 square up-right at one corner.
    std::vector<QRect> squares;
    QImage lower = im.copy(0, 11, 32, 21);
    for (int y = 0; y < lower.height(); ++y)
        for (int x = 0; x < lower.width(); ++x)
            if (lower.pixel(x, y) == kWhite) {
                int w = 0, h = 0;
                while (x + w < 32 && lower.pixel(x + w, y) == kWhite)
                    ++w;
                while (y + h < lower.height() && lower.pixel(x, y + h) == kWhite)
                    ++h;
                const QRect sq(x, y + 11, w, h);
                squares.push_back(sq);
                for (int yy = y; yy < y + h; ++yy)
                    for (int xx = x; xx < x + w; ++xx) {
                        ASSERT_EQ(lower.pixel(xx, yy), kWhite);
                        lower.setPixel(xx, yy, kBlue);
                    }
            }
    ASSERT_EQ(squares.size(), 2u);
    const QRect up = squares[0], down = squares[1];
    EXPECT_EQ(up.size(), QSize(5, 5));
    EXPECT_EQ(down.size(), QSize(6, 6));
    EXPECT_EQ(up.left(), down.right() + 1);
    EXPECT_EQ(up.bottom(), down.top() - 1);
}

TEST(Pictures, WindowIconsKeepTheirGround)
{
    for (const ui::Picture& p : {pic::icon_analyzer_16, pic::icon_analyzer_32, pic::icon_folder_16, pic::icon_folder_32,
                                 pic::icon_folder_yellow_16, pic::icon_folder_yellow_32}) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(qAlpha(load(p).pixel(0, 0)), 0);  // transparent around the drawing
    }
    const QImage emitting = load(pic::icon_emitting_32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(qAlpha(emitting.pixel(x, y)), 255);
    EXPECT_EQ(emitting.pixel(0, 0), 0xFFFFFF00u);  // on a yellow square
}

// The banner strip is cut from a wider banner: its right edge runs through the
// heading's last "N" and through the stem of the big "I", so part of each stays.
TEST(Pictures, BannerStripEdgeCutsThroughTheLastLetters)
{
    const QImage im = load(pic::fbi_banner_strip);
    int heading = 0, big = 0;
    for (int y = 0; y < im.height(); ++y)
        if (im.pixel(im.width() - 1, y) == kBlue)
            ++(y < 30 ? heading : big);
    EXPECT_GE(heading, 3) << "no part of the heading's last letter at the edge";
    EXPECT_GE(big, 80) << "the edge does not run through the I's stem";
}

// The Defense seal panel is a 16-colour picture, at both scales.
TEST(Pictures, DefenseSealPanelHasSixteenColours)
{
    for (const QString& name : {QStringLiteral("dod_seal_panel"), QStringLiteral("dod_seal_panel@2x")}) {
        const QImage im = QImage(QStringLiteral(":/pictures/") + name).convertToFormat(QImage::Format_ARGB32);
        QSet<QRgb> colours;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x)
                colours.insert(im.pixel(x, y));
        EXPECT_LE(colours.size(), 16) << qPrintable(name);
    }
}
