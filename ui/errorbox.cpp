// The error box: what TApplication shows for an exception that reaches a
// handler. Caption the application title, a stop icon, the message in one
// line and OK; centred on the primary monitor, modal, closed by OK, Enter, Escape or
// Space. Its width follows the message, never under 200.
#include "ui/errorbox.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "ui/application.h"
#include "ui/controls.h"
#include "ui/faces.h"
#include "ui/form.h"
#include "ui/layer.h"

namespace ui {

namespace {

class StopIcon : public GraphicDesigned<StopIcon> {
public:
    StopIcon(TContainer* parent, int left, int top) : GraphicDesigned(parent, left, top, 32, 32) {}
    void Paint(QPainter& p) override
    {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(0xFF0000));
        p.drawEllipse(QRectF(1.5, 1.5, 28, 28));
        p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(10, 10), QPointF(22, 22));
        p.drawLine(QPointF(22, 10), QPointF(10, 22));
    }
};

class ErrorBoxForm : public TForm {
public:
    static TFormDesign DesignFor(const std::string& message)
    {
        const QFont f = ToQFont(TFont{"ＭＳ Ｐゴシック", 12});
        const int textWidth = QFontMetrics(f).horizontalAdvance(QString::fromStdString(message));
        const int w = std::max(200, 70 + textWidth + 20);
        const int h = 100;
        QSize screen(1024, 768);
        if (QScreen* s = QGuiApplication::primaryScreen())
            screen = s->geometry().size();
        TFormDesign d;
        d.caption = Application->Title();
        d.border = TBorderStyle::bsDialog;
        d.icons.systemMenu = true;
        d.width = w;
        d.height = h;
        // Centred on the primary monitor with its frame (the outer size is the
        // client size and the frame); places are measured from that monitor's
        // top-left corner.
        const TFrameSize frame = FrameSize(d.border);
        d.left = (screen.width() - w - 2 * frame.side) / 2;
        d.top = (screen.height() - h - frame.top - frame.side) / 2;
        return d;
    }

    explicit ErrorBoxForm(const std::string& message) : TForm(DesignFor(message))
    {
        Add<StopIcon>(14, 14);
        Add<TLabel>(60, 24, message, TFont{"ＭＳ Ｐゴシック", 12});
        ok_ = Add<TButton>((ClientWidth() - 75) / 2, 64, 75, 23, "OK")->Tab(0);
        ok_->OnClick = [this] { Close(); };
        OnKeyDown = [this](const TKey& k) {
            if (k.key == VK_RETURN || k.key == VK_ESCAPE || k.key == VK_SPACE)
                Close();
        };
        Layer::RunCreate(this);
    }
    bool IsErrorBox() const override { return true; }

private:
    TButton* ok_;
};

}  // namespace

TForm* NewErrorBox(const std::string& message)
{
    return new ErrorBoxForm(message);
}

}  // namespace ui
