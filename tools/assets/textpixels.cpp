// text-pixels: sets text for the picture generators the way the windows set
// their labels: hinted, unantialiased, at whole pixel sizes, on whole-pixel
// baselines. Small lettering inside a picture then keeps every stroke at 1x.
//
//   text-pixels OUT.png < JOB          (OUT.png: the canvas, transparent where no ink)
//   text-pixels - < JOB                (measure only)
//
// JOB, one command a line:
//   canvas W H
//   font SIZE regular|bold FAMILY[,FAMILY...]   pixel size, weight, faces in order
//   spacing PX                                  extra pixels after every letter
//   text X BASELINE #RRGGBB TEXT...             X: where the first letter's advance starts
//   measure TEXT...                             prints: advance inkLeft inkTop inkRight inkBottom
//                                               (ink relative to X and the baseline, inclusive)
//   picture PATH X Y W H                        a PNG drawn over the canvas, reduced to W x H
//                                               by averaging (for drawings rendered large)
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <cstdio>

namespace {

QRect InkOf(const QFont& font, const QString& text)
{
    const QFontMetrics fm(font);
    const int pad = font.pixelSize() * 2;
    QImage im(fm.horizontalAdvance(text) + 2 * pad, fm.height() + 2 * pad, QImage::Format_ARGB32);
    im.fill(Qt::transparent);
    QPainter p(&im);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(pad, pad + fm.ascent(), text);
    p.end();
    QRect ink;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if (qAlpha(im.pixel(x, y)))
                ink |= QRect(x - pad, y - pad - fm.ascent(), 1, 1);
    return ink;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: text-pixels OUT.png|- < JOB\n");
        return 2;
    }
    QImage canvas;
    QFont font;
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    QTextStream in(stdin);
    in.setEncoding(QStringConverter::Utf8);
    QTextStream out(stdout);
    int lineNo = 0;
    for (QString line; in.readLineInto(&line);) {
        ++lineNo;
        const QString command = line.section(QLatin1Char(' '), 0, 0);
        const auto arg = [&](int i) { return line.section(QLatin1Char(' '), i, i); };
        const auto rest = [&](int i) { return line.section(QLatin1Char(' '), i); };
        if (command.isEmpty() || command.startsWith(QLatin1Char('#'))) {
            continue;
        } else if (command == QLatin1String("canvas")) {
            canvas = QImage(arg(1).toInt(), arg(2).toInt(), QImage::Format_ARGB32);
            canvas.fill(Qt::transparent);
        } else if (command == QLatin1String("font")) {
            font.setPixelSize(arg(1).toInt());
            font.setBold(arg(2) == QLatin1String("bold"));
            font.setFamilies(rest(3).split(QLatin1Char(',')));
        } else if (command == QLatin1String("spacing")) {
            font.setLetterSpacing(QFont::AbsoluteSpacing, arg(1).toDouble());
        } else if (command == QLatin1String("text") && !canvas.isNull()) {
            QPainter p(&canvas);
            p.setFont(font);
            p.setPen(QColor(arg(3)));
            p.drawText(arg(1).toInt(), arg(2).toInt(), rest(4));
        } else if (command == QLatin1String("picture") && !canvas.isNull()) {
            const QImage picture(arg(1));
            if (picture.isNull()) {
                std::fprintf(stderr, "text-pixels: cannot read %s\n", qPrintable(arg(1)));
                return 1;
            }
            const QRect r(arg(2).toInt(), arg(3).toInt(), arg(4).toInt(), arg(5).toInt());
            QPainter p(&canvas);
            p.drawImage(r.topLeft(), picture.scaled(r.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        } else if (command == QLatin1String("measure")) {
            const QString text = rest(1);
            const QRect ink = InkOf(font, text);
            out << QFontMetrics(font).horizontalAdvance(text) << ' ' << ink.left() << ' ' << ink.top() << ' '
                << ink.right() << ' ' << ink.bottom() << '\n';
            out.flush();
        } else {
            std::fprintf(stderr, "text-pixels: line %d: cannot read '%s'\n", lineNo, qPrintable(line));
            return 1;
        }
    }
    if (QString::fromLocal8Bit(argv[1]) != QLatin1String("-") && !canvas.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "text-pixels: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
