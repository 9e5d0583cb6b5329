// The colour scheme and the style: the desktop's named colours (the classic
// grey scheme) and plain RGB colours as Qt's, and the application-wide look
// set once at start-up: Qt's "Windows" style with the classic palette, the
// password character that a field sets, and the designed default face.
#include "ui/scheme.h"

#include <QApplication>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QWidget>

#include "ui/faces.h"

namespace ui {

namespace {

struct SchemeColour {
    TColor name;
    QRgb value;
};

// "The desktop's colour scheme": the classic grey scheme.
constexpr SchemeColour kScheme[] = {
    {clBtnFace, 0xC0C0C0},      {clWindow, 0xFFFFFF},    {clWindowText, 0x000000},    {clBtnShadow, 0x808080},
    {clBtnHighlight, 0xFFFFFF}, {clHighlight, 0x000080}, {clHighlightText, 0xFFFFFF}, {clGrayText, 0x808080},
    {cl3DDkShadow, 0x000000},   {cl3DLight, 0xDFDFDF},   {clWindowFrame, 0x000000},
};

// Qt's "Windows" style, with the password character that a field sets (and
// no delay before a typed character turns into it).
class ClassicStyle : public QProxyStyle {
public:
    explicit ClassicStyle(QStyle* base) : QProxyStyle(base) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter && widget) {
            const uint c = widget->property(kPasswordCharProperty).toUInt();
            if (c)
                return static_cast<int>(c);
        }
        if (hint == SH_LineEdit_PasswordMaskDelay)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

}  // namespace

QColor ToQColor(TColor color)
{
    if (color & clSchemeBit) {
        for (const SchemeColour& s : kScheme)
            if (s.name == color)
                return QColor(s.value);
        return QColor(0xC0C0C0);
    }
    return QColor(QRgb(color & 0xFFFFFF));
}

QColor Inverse(const QColor& c)
{
    return QColor(255 - c.red(), 255 - c.green(), 255 - c.blue());
}
void ApplyClassicLook()
{
    if (QStyle* style = QStyleFactory::create("Windows"))
        QApplication::setStyle(new ClassicStyle(style));
    QPalette p;
    const QColor face = ToQColor(clBtnFace);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Window, face);
        p.setColor(g, QPalette::Button, face);
        p.setColor(g, QPalette::Base, ToQColor(clWindow));
        p.setColor(g, QPalette::AlternateBase, ToQColor(clWindow));
        p.setColor(g, QPalette::Light, ToQColor(clBtnHighlight));
        p.setColor(g, QPalette::Midlight, ToQColor(cl3DLight));
        p.setColor(g, QPalette::Mid, ToQColor(clBtnShadow));
        p.setColor(g, QPalette::Dark, ToQColor(clBtnShadow));
        p.setColor(g, QPalette::Shadow, ToQColor(cl3DDkShadow));
        p.setColor(g, QPalette::Highlight, ToQColor(clHighlight));
        p.setColor(g, QPalette::HighlightedText, ToQColor(clHighlightText));
        const QColor text = g == QPalette::Disabled ? ToQColor(clGrayText) : ToQColor(clWindowText);
        p.setColor(g, QPalette::WindowText, text);
        p.setColor(g, QPalette::Text, text);
        p.setColor(g, QPalette::ButtonText, text);
        p.setColor(g, QPalette::ToolTipBase, QColor(0xFFFFE1));
        p.setColor(g, QPalette::ToolTipText, text);
    }
    QApplication::setPalette(p);
    ApplyClassicFont();
}

void ApplyClassicFont()
{
    QApplication::setFont(ToQFont(TFont{}));  // every control's default font
}

}  // namespace ui
