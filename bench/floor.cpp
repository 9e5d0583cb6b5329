// morvane-floor: the toolkit's floor for the start-up figure. The least a Qt
// Widgets program can do to put a window on the screen: one frameless white
// window of the login window's outer size (802 x 643) at its place.
// With --text it also draws one line in one of the program's faces: the floor
// of any window with text, which pays for the font system's start (fontconfig
// reads its configuration and the cache of every installed face, Qt fills its
// font database, FreeType opens the face).
//
// It starts Qt as MORVANE does (ui/platform.cpp): the X11 platform, the
// accessibility bridge pointed at a bus that is not there when the session
// has none (or Qt forks a D-Bus launcher and waits for it), the desktop's
// settings left unread. Whatever the program saves itself that way, the
// floor saves too.
//
//   morvane-floor [--text]
#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {
class Plain : public QWidget {
public:
    explicit Plain(bool text) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), text_(text) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        if (text_) {
            p.setFont(QFont(QStringLiteral("IPAPGothic"), 12));
            p.drawText(20, 40, QStringLiteral("Login ID  PASS  ACCESS GRANTED"));
        }
    }

private:
    bool text_;
};
}  // namespace

int main(int argc, char** argv)
{
    const bool text = argc > 1 && QByteArray(argv[1]) == "--text";
    qputenv("QT_QPA_PLATFORM", "xcb");
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") && qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS"))
        qputenv("AT_SPI_BUS_ADDRESS", "unix:path=/nonexistent/morvane-no-session-bus");
    QApplication::setDesktopSettingsAware(false);
    QApplication app(argc, argv);
    Plain w(text);
    w.setWindowTitle(QStringLiteral("floor"));
    w.setGeometry(122, 65, 802, 643);
    w.show();
    return app.exec();
}
