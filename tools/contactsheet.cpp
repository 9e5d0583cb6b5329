// contact-sheet: draws every built-in picture at its real size on one labelled
// sheet (name and size under each), so that the pictures can be checked by eye
// against what the windows need.   Usage: contact-sheet [OUT.png]
//
// contact-sheet --closeup [OUT.png] [NAME...]: the pictures people lean in to
// read (the seals, the notices, the banners; or the ones named), each at four
// times its size in square pixels, and beside it its drawing at twice the size
// (where it has one) at two times, so both show at the same size.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "all_pictures.h"

namespace {

// The pictures whose small lettering and marks an onlooker reads up close.
const char* const kCloseUp[] = {
    "fbi_seal_panel",   "dod_seal_panel",      "koan_notice_panel",
    "fbi_banner_strip", "security_act_notice", "classified_notice",
    "sequrity_notice",  "fbi_banner",          "dod_banner",
    "koan_banner",      "virus_emitting",      "succeeded",
    "plaque_quonrel",   "plaque_japanism",     "letter_r",
    "connecting",       "about_button_raised", "i_agree_button_pressed",
    "ok_button_raised",
};

int CloseUp(const QString& out, std::vector<QString> names)
{
    if (names.empty())
        for (const char* n : kCloseUp)
            names.push_back(QString::fromLatin1(n));
    constexpr int zoom = 4, margin = 12, labelHeight = 18, gap = 24;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    struct Row {
        QString name;
        QImage x1, x2;
    };
    std::vector<Row> rows;
    int width = 0, height = margin;
    for (const QString& n : names) {
        Row r{n, QImage(QStringLiteral(":/pictures/") + n),
              QImage(QStringLiteral(":/pictures/") + n + QStringLiteral("@2x"))};
        if (r.x1.isNull()) {
            std::fprintf(stderr, "contact-sheet: no picture %s\n", qPrintable(n));
            return 1;
        }
        const int w = r.x1.width() * zoom * (r.x2.isNull() ? 1 : 2) + (r.x2.isNull() ? 0 : gap);
        width = std::max(width, w + 2 * margin);
        height += r.x1.height() * zoom + labelHeight + gap;
        rows.push_back(r);
    }
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor(0x70, 0xA0, 0xA0));
    QPainter p(&sheet);
    p.setFont(font);
    int y = margin;
    for (const Row& r : rows) {
        const QSize size = r.x1.size() * zoom;
        p.drawImage(QRect(QPoint(margin, y), size), r.x1);  // no smoothing: square pixels
        if (!r.x2.isNull())
            p.drawImage(QRect(QPoint(margin + size.width() + gap, y), size), r.x2);
        p.setPen(Qt::black);
        p.drawText(
            margin, y + size.height() + labelHeight - 4,
            r.name + QStringLiteral(" at 4x") + (r.x2.isNull() ? QString() : QStringLiteral("; its 2x drawing at 2x")));
        y += size.height() + labelHeight + gap;
    }
    p.end();
    if (!sheet.save(out)) {
        std::fprintf(stderr, "contact-sheet: cannot write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("%s: %zu pictures close up\n", qPrintable(out), rows.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--closeup") == 0) {
        std::vector<QString> names;
        for (int i = 3; i < argc; ++i)
            names.push_back(QString::fromLocal8Bit(argv[i]));
        return CloseUp(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("closeup-sheet.png"), names);
    }
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("contact-sheet.png");

    constexpr int sheetWidth = 1400, margin = 12, labelHeight = 16, gap = 16;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);

    struct Placed {
        const ui::Picture* pic;
        QImage image;
        int x, y;
    };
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
        QString label =
            QStringLiteral("%1 %2x%3").arg(QString::fromLatin1(e.pic->name)).arg(e.pic->width).arg(e.pic->height);
        if (e.image.isNull()) {
            ++missing;
            painter.fillRect(QRect(e.x, e.y, e.pic->width, e.pic->height), Qt::magenta);
            label += QStringLiteral(" MISSING");
        } else {
            // Transparent icon pixels show as a checker, so they can be told from white.
            painter.setClipRect(QRect(e.x, e.y, e.pic->width, e.pic->height));
            for (int cy = 0; cy < e.pic->height; cy += 4)
                for (int cx = 0; cx < e.pic->width; cx += 4)
                    painter.fillRect(e.x + cx, e.y + cy, 4, 4,
                                     ((cx + cy) / 4) % 2 ? QColor(0xD0, 0xD0, 0xD0) : QColor(0xF8, 0xF8, 0xF8));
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
