// The program's start and every window's first show: the login window painted
// before the other windows are made, no input handed out until the whole
// window set exists, and every window ready for its first show -- its native
// window made, its controls polished, its pictures decoded -- before it comes.
#include <gtest/gtest.h>

#include <qpa/qplatformbackingstore.h>
#include <qpa/qwindowsysteminterface.h>
#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <string>
#include <vector>

#include "all_pictures.h"
#include "app/windowset.h"
#include "stage.h"
#include "ui/faces.h"
#include "ui/frame.h"
#include "ui/layer.h"
#include "ui/picturepaint.h"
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

using ui::Application;

namespace {

std::vector<ui::TForm*> TheWindowSet()
{
    return {Form1, Form2, Form3, Form4, Form5, Form6, Form7, Form8, Form9, Form10, Form11, Form12, Form13};
}

void CollectWinControls(ui::TContainer* c, std::vector<ui::TWinControl*>& out)
{
    for (ui::TControl* child : c->Controls())
        if (auto* w = dynamic_cast<ui::TWinControl*>(child)) {
            out.push_back(w);
            if (auto* box = dynamic_cast<ui::TContainer*>(w))
                CollectWinControls(box, out);
        }
}

}  // namespace

// A key struck while the login window is coming up waits in the queue: it
// reaches the ID field only once all thirteen windows are made. Delivered
// earlier, its change handler would close the password analyzer, which does
// not exist yet.
TEST(StartUp, LoginWindowIsPaintedAloneAndEarlyInputWaitsForTheWholeWindowSet)
{
    std::size_t formsAtFirstPaint = 0;
    bool painted = false;
    std::string typedMeanwhile = "?";
    Stage s([&] {
        app::CreateWindowSet([&] {
            Form1->Show();
            QWindow* w = Form1->Window()->windowHandle();
            QWindowSystemInterface::handleKeyEvent(w, QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QWindowSystemInterface::handleKeyEvent(w, QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier,
                                                   QStringLiteral("a"));
            Application->ShowMainForm();
            formsAtFirstPaint = Application->Forms().size();
            painted = Form1->Window()->Painted();
            typedMeanwhile = Form1->Edit1->Text();
        });
    });
    EXPECT_EQ(formsAtFirstPaint, 1u);
    EXPECT_TRUE(painted);
    EXPECT_EQ(typedMeanwhile, "");
    EXPECT_EQ(Application->Forms(), TheWindowSet());
    s.Run([&]() -> Script {
        co_await s.After(0);
        EXPECT_EQ(Form1->Edit1->Text(), "a");
    });
}

// The program's own start: the thirteen windows in their order with their
// create handlers' effects, only the login window up. Untouched, the login
// window is all the program holds: however long the loop idles, no other
// window has its native window. From the first key on it readies them at
// idle: by the next idle every other window has its native window and
// polished controls.
TEST(StartUp, EveryWindowIsReadiedForItsFirstShowFromTheFirstKeyOn)
{
    Stage s;
    EXPECT_EQ(Application->Forms(), TheWindowSet());
    EXPECT_EQ(Form13->Label9->Caption(), Form2->Edit3->Text());
    EXPECT_FALSE(Form7->Label4->Visible());
    for (ui::TForm* f : Application->Forms())
        EXPECT_EQ(s.Shown(f), f == Form1) << f->Caption();
    s.Run([&]() -> Script {
        co_await s.After(5000);
        for (ui::TForm* f : Application->Forms())
            EXPECT_EQ(f->Window()->testAttribute(Qt::WA_WState_Created), f == Form1) << f->Caption();
        co_await s.Key(Form1->Edit1, 'A');
        co_await s.After(0);
        for (ui::TForm* f : Application->Forms()) {
            SCOPED_TRACE(f->Caption());
            EXPECT_TRUE(f->Window()->testAttribute(Qt::WA_WState_Created));
            std::vector<ui::TWinControl*> controls;
            CollectWinControls(f, controls);
            for (ui::TWinControl* c : controls)
                EXPECT_TRUE(c->Widget()->testAttribute(Qt::WA_WState_Polished));
        }
    });
}

// Every windowed control shows its text in its own face, the default one
// too, which it takes from its window: on the main window, made while the
// application's font was the caption's, as on the others.
TEST(StartUp, EveryWindowedControlIsInItsOwnFace)
{
    Stage s;
    for (ui::TForm* f : Application->Forms()) {
        std::vector<ui::TWinControl*> controls;
        CollectWinControls(f, controls);
        for (ui::TWinControl* c : controls)
            EXPECT_TRUE(c->Widget()->font() == ui::ToQFont(c->Font()))
                << f->Caption() << ": " << c->Widget()->font().toString().toStdString() << " where "
                << ui::ToQFont(c->Font()).toString().toStdString() << " was designed";
    }
    EXPECT_EQ(QApplication::font(), ui::ToQFont(ui::TFont{}));
}

// Every picture is kept as its colours and runs of one colour, and still
// holds, and paints, every pixel of its source exactly.
TEST(StartUp, PicturesAreKeptSmallAndPaintEveryPixelOfTheirSource)
{
    Stage s;  // a display to paint on
    qsizetype bytes = 0;
    for (const ui::Picture& p : pic::all) {
        SCOPED_TRACE(p.name);
        const QImage kept = ui::PictureImage(p);
        const QImage source(QStringLiteral(":/pictures/") + QString::fromLatin1(p.name));
        ASSERT_FALSE(source.isNull());
        EXPECT_EQ(kept.convertToFormat(QImage::Format_ARGB32), source.convertToFormat(QImage::Format_ARGB32));
        bytes += static_cast<qsizetype>(ui::PictureBytes(p));
        QImage expected(source.size(), QImage::Format_RGB32), painted(source.size(), QImage::Format_RGB32);
        expected.fill(Qt::magenta);
        painted.fill(Qt::magenta);
        QPainter(&expected).drawImage(0, 0, source);
        QPainter pp(&painted);
        ui::DrawPicture(pp, p);
        pp.end();
        EXPECT_EQ(painted, expected);
    }
    // As 32-bit pixels they would take about 9 MB; as runs, 0.35 MB.
    EXPECT_LT(bytes, 512 * 1024);
}

// A handle that names no picture of the program shows as magenta, at its size.
TEST(StartUp, AHandleWithoutAPictureShowsMagenta)
{
    Stage s;
    const ui::Picture none{"no_such_picture", 300, 7};
    const QImage image = ui::PictureImage(none);
    EXPECT_EQ(image.size(), QSize(300, 7));
    EXPECT_EQ(image.pixel(299, 6), 0xFFFF00FFu);
    QImage painted(320, 10, QImage::Format_RGB32);
    painted.fill(Qt::white);
    QPainter p(&painted);
    ui::DrawPicture(p, none);
    p.end();
    EXPECT_EQ(painted.pixel(299, 6), 0xFFFF00FFu);
    EXPECT_EQ(painted.pixel(300, 6), 0xFFFFFFFFu);
}

namespace {
// The region a widget has painted.
class PaintedRegion : public QObject {
public:
    QRegion region;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};
}  // namespace

// A window coming up in front takes the activation: the window behind greys
// its caption bar on the screen and repaints no more of itself than that bar
// and the field that loses its caret; a full repaint would only hold up the
// new window's first paint.
TEST(StartUp, ActivationRepaintsOnlyTheCaptionBar)
{
    Stage s;
    s.Run([&]() -> Script {
        co_await s.After(0);
        PaintedRegion frame, client;
        Form1->Window()->installEventFilter(&frame);
        Form1->Window()->Client()->installEventFilter(&client);
        Form4->Show();
        co_await s.After(1);
        Form1->Window()->removeEventFilter(&frame);
        Form1->Window()->Client()->removeEventFilter(&client);
        const int fl = Form1->FrameLeft();
        EXPECT_EQ(frame.region.boundingRect(), QRect(fl, fl, Form1->Window()->width() - 2 * fl, 18));
        EXPECT_EQ(client.region.boundingRect(),
                  QRect(Form1->Edit1->Left(), Form1->Edit1->Top(), Form1->Edit1->Width(), Form1->Edit1->Height()));
        const QImage screen = Form1->Window()->backingStore()->handle()->toImage();
        EXPECT_EQ(screen.pixel(fl + 1, fl + 1), 0xFF808080u);  // the inactive caption's grey
    });
}

// A window hidden for a while gives its image back; shown again, it gets a
// new one and is painted whole, as it was. A window shown again soon keeps
// its image.
QImage ImageOf(ui::TForm* f)
{
    return f->Window()->backingStore()->handle()->toImage().copy();
}

TEST(StartUp, AHiddenWindowGivesItsImageBackAndComesBackWhole)
{
    Stage s;
    s.Run([&]() -> Script {
        co_await s.After(0);
        Form6->Show();
        co_await s.After(1);
        const QImage first = ImageOf(Form6);
        EXPECT_EQ(first.size(), Form6->Window()->size());
        Form6->Close();
        co_await s.After(ui::Layer::kKeepImageMs / 2);
        EXPECT_EQ(Form6->Window()->backingStore()->size(), Form6->Window()->size()) << "given back too soon";
        co_await s.After(ui::Layer::kKeepImageMs);
        EXPECT_LT(Form6->Window()->backingStore()->size().width(), 2);
        Form6->Show();
        co_await s.After(1);
        EXPECT_EQ(ImageOf(Form6), first);
    });
}

// The merge-not-pen outline of the about window's frame, over a background of
// every shade, is the one-pixel rectangle that Qt's own pen draws.
TEST(StartUp, TheMergeNotPenOutlineIsAOnePixelRectangle)
{
    Stage s;
    ui::TShape* shape = Form3->Shape1;
    QImage ground(shape->Width() + 8, shape->Height() + 8, QImage::Format_RGB32);
    for (int y = 0; y < ground.height(); ++y)
        for (int x = 0; x < ground.width(); ++x)
            ground.setPixel(x, y, qRgb((x * 7) & 255, (y * 5) & 255, ((x + y) * 3) & 255));
    QImage expected = ground, painted = ground;
    {
        QPainter p(&expected);
        p.translate(4, 4);
        p.setCompositionMode(QPainter::RasterOp_NotSourceOrDestination);
        p.setPen(QPen(Qt::black, 0));
        p.drawRect(0, 0, shape->Width() - 1, shape->Height() - 1);
    }
    {
        QPainter p(&painted);
        p.translate(4, 4);
        shape->Paint(p);
    }
    EXPECT_EQ(painted, expected);
}
