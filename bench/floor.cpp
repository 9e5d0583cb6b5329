// morvane-floor: the toolkit's floor for the start-up figure. The least a Qt
// Widgets program can do to put a window on the screen: one frameless white
// window of the login window's outer size (802 x 643) at its place.
#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {
class Plain : public QWidget {
public:
    Plain() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {}

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::white); }
};
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Plain w;
    w.setWindowTitle(QStringLiteral("floor"));
    w.setGeometry(122, 65, 802, 643);
    w.show();
    return app.exec();
}
