// contact-sheet: draws every built-in picture at its real size on one labelled
// sheet (name and size under each), so that the pictures can be checked by eye
// against what the windows need.   Usage: contact-sheet [OUT.png]
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <cstdio>
#include <vector>

#include "assets/all_pictures.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("contact-sheet.png");

    constexpr int sheetWidth = 1400, margin = 12, labelHeight = 16, gap = 16;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);

    struct Placed { const ui::Picture* pic; QImage image; int x, y; };
    std::vector<Placed> placed;
    int x = margin, y = margin, rowHeight = 0;
    for (const ui::Picture& p : pic::all) {
        QImage image(QStringLiteral(":/pictures/") + QString::fromLatin1(p.name));
        const int cellWidth = std::max(p.width, 7 * int(std::strlen(p.name)) + 60);
        if (x + cellWidth > sheetWidth - margin && x > margin) {
            x = margin;
            y += rowHeight + labelHeight + gap;
            rowHeight = 0;
        }
        placed.push_back({&p, image, x, y});
        x += cellWidth + gap;
        rowHeight = std::max(rowHeight, p.height);
    }
    const int sheetHeight = y + rowHeight + labelHeight + margin;

    QImage sheet(sheetWidth, sheetHeight, QImage::Format_RGB32);
    sheet.fill(QColor(0x70, 0xA0, 0xA0));
    QPainter painter(&sheet);
    painter.setFont(font);
    int missing = 0;
    for (const Placed& e : placed) {
        const QRect frame(e.x - 1, e.y - 1, e.pic->width + 1, e.pic->height + 1);
        painter.setPen(QColor(0xF0, 0xA0, 0x00));
        painter.drawRect(frame);
        QString label = QStringLiteral("%1 %2x%3").arg(QString::fromLatin1(e.pic->name)).arg(e.pic->width).arg(e.pic->height);
        if (e.image.isNull()) {
            ++missing;
            painter.fillRect(QRect(e.x, e.y, e.pic->width, e.pic->height), Qt::magenta);
            label += QStringLiteral(" MISSING");
        } else {
            // Transparent icon pixels show as a checker, so they can be told from white.
            painter.setClipRect(QRect(e.x, e.y, e.pic->width, e.pic->height));
            for (int cy = 0; cy < e.pic->height; cy += 4)
                for (int cx = 0; cx < e.pic->width; cx += 4)
                    painter.fillRect(e.x + cx, e.y + cy, 4, 4, ((cx + cy) / 4) % 2 ? QColor(0xD0, 0xD0, 0xD0) : QColor(0xF8, 0xF8, 0xF8));
            painter.setClipping(false);
            painter.drawImage(e.x, e.y, e.image);
            if (e.image.size() != QSize(e.pic->width, e.pic->height))
                label += QStringLiteral(" (is %1x%2!)").arg(e.image.width()).arg(e.image.height());
        }
        painter.setPen(Qt::black);
        painter.drawText(e.x, e.y + e.pic->height + labelHeight - 3, label);
    }
    painter.end();
    if (!sheet.save(out)) {
        std::fprintf(stderr, "contact-sheet: cannot write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("%s: %zu pictures%s\n", qPrintable(out), placed.size(), missing ? ", some missing" : "");
    return missing ? 1 : 0;
}
