// The face table: each face a window names, mapped to the installed face
// that stands in for it, with the size and scale that give the designed
// letter widths. At start-up the designed names become substitutions of the
// installed faces; once the login window is on the screen, a face that is not
// installed is said once on stderr (a fallback face is used). Each check asks
// fontconfig to resolve the name, which costs more than drawing a line of
// text: the first paint does not wait for them. A face may be drawn from one
// copy of it, which the program loads from the copy's file itself. Letters
// are drawn without antialiasing, as on the desktops the windows were
// designed for, and a line of text is as high as the face's design says,
// whatever the Qt release rounds.
#include "ui/faces.h"

#include <fontconfig/fontconfig.h>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace ui {

namespace {

struct Face {
    const char* designed;
    const char* installed;
    double scale = 1.0;             // the stand-in's size for the same design height
    const char* ahead = nullptr;    // tried first; the installed face fills in what it lacks
    int onlySize = 0;               // a bitmap face made in one size: smaller heights get it too
    bool madeBold = false;          // no bold of its own: Qt makes one from the regular letters
    const char* foundry = nullptr;  // of the face's copies, the one drawn with (the others fill in)
    const char* file = nullptr;     // that copy's file, which the program loads itself
};

// The faces the windows name, and the installed faces that stand in for them.
// The IPA faces' Latin letters are about a tenth wider than the designed
// proportional gothic's, so that face gets Ume P Gothic ahead of it, whose
// letters have the designed widths; the fixed-pitch gothic's half-width letters
// are half an em in both, so IPAGothic serves it alone.
constexpr Face kFaces[] = {
    {"ＭＳ Ｐゴシック", "IPAPGothic", 1.0, "Ume P Gothic", 0, true},
    {"ＭＳ ゴシック", "IPAGothic", 1.0, nullptr, 0, true},
    {"ＭＳ Ｐ明朝", "IPAPMincho", 1.0, nullptr, 0, true},
    {"ＭＳ 明朝", "IPAMincho", 1.0, nullptr, 0, true},
    {"Times New Roman", "Liberation Serif"},
    // "System" is a bold bitmap face of one size, whose 16-pixel height is
    // the whole cell; its letters are about 13 pixels, and so are the
    // stand-in's, for the 12-pixel command field as for the 16-pixel memos.
    // The stand-in's small marks keep their shapes and gaps at that size, as
    // the bitmap face's do: each star of "***" stands alone. That holds for
    // its Type 1 copy ("urw"); the same face is also installed as OpenType
    // (CFF) outlines, which Qt draws with FreeType's stem darkening, and
    // darkened, the 13-pixel star grows a pixel and runs into its neighbours.
    // Which copy Qt takes of its own accord changes between releases, and a
    // system's font configuration may hide the Type 1 copy altogether (newer
    // Debian hides every Type 1 font, for the libraries that can no longer
    // draw them, though Qt can): so the program loads that copy from its file.
    {"System", "Nimbus Sans", 0.8125, nullptr, 16, false, "urw", "NimbusSans-Bold.t1"},
    {"Terminal", "IPAGothic"},
    {"Small Fonts", "Liberation Sans"},
};

const Face* InstalledFace(const std::string& designed)
{
    for (const Face& f : kFaces)
        if (designed == f.designed)
            return &f;
    return nullptr;
}

// Loads the face's own copy from its file, once: the file is looked for in the
// font folders fontconfig knows, wherever the system keeps its fonts. Says
// whether the copy is there.
bool LoadOwnCopy(const Face& face)
{
    static std::map<const Face*, bool> loaded;
    if (!face.file)
        return true;
    const auto known = loaded.find(&face);
    if (known != loaded.end())
        return known->second;
    bool found = false;
    FcStrList* folders = FcConfigGetFontDirs(FcConfigGetCurrent());
    while (const FcChar8* folder = folders ? FcStrListNext(folders) : nullptr) {
        const QString path =
            QFile::decodeName(reinterpret_cast<const char*>(folder)) + '/' + QString::fromUtf8(face.file);
        if (QFile::exists(path) && QFontDatabase::addApplicationFont(path) >= 0) {
            found = true;
            break;
        }
    }
    if (folders)
        FcStrListDone(folders);
    loaded[&face] = found;
    return found;
}

}  // namespace

void InstallFontSubstitutions()
{
    for (const Face& f : kFaces)
        QFont::insertSubstitution(QString::fromUtf8(f.designed), QString::fromUtf8(f.installed));
}

void CheckInstalledFaces()
{
    static bool checked = false;
    if (checked)
        return;
    checked = true;
    // The font list names a face in the desktop's language ("IPAゴシック"
    // under a Japanese locale). hasFamily knows it by its other names too,
    // but only once the face has been looked up by one of them: a face not
    // found at once is looked up, and asked for again.
    std::set<std::string> warned;
    auto installed = [](const QString& name) {
        if (QFontDatabase::hasFamily(name))
            return true;
        (void)QFontInfo(QFont(name)).family();
        return QFontDatabase::hasFamily(name);
    };
    auto check = [&](const char* family) {
        if (family && !installed(QString::fromUtf8(family)) && warned.insert(family).second)
            std::fprintf(stderr, "morvane: font \"%s\" is not installed; a fallback face is used\n", family);
    };
    for (const Face& f : kFaces) {
        check(f.ahead);
        check(f.installed);
        if (!LoadOwnCopy(f) && installed(QString::fromUtf8(f.installed)))
            std::fprintf(stderr, "morvane: font file \"%s\" is not installed; \"%s\" is drawn from another copy\n",
                         f.file, f.installed);
    }
}

QFont ToQFont(const TFont& font)
{
    QFont f;
    const Face* face = InstalledFace(font.name);
    QStringList families;
    if (face && face->ahead)
        families << QString::fromUtf8(face->ahead);
    if (face)
        LoadOwnCopy(*face);
    if (face && face->foundry)
        families << QStringLiteral("%1 [%2]").arg(QString::fromUtf8(face->installed), QString::fromUtf8(face->foundry));
    families << (face ? QString::fromUtf8(face->installed) : QString::fromStdString(font.name))
             << QStringLiteral("IPAPGothic") << QStringLiteral("Liberation Sans");
    f.setFamilies(families);
    int height = font.height > 0 ? font.height : 12;
    if (face && face->onlySize)
        height = std::max(height, face->onlySize);
    int pixels = std::max(1, static_cast<int>(std::lround(height * (face ? face->scale : 1.0))));
    // Qt draws letters of 64 pixels and more as outlines, which get none of its
    // made-up bold ("WARNING!!" of the trace window came out regular). Just
    // above that limit such a face is set at 63 pixels, where the bold is
    // made, with its letters as close as the desktop's own made-up bold spaces
    // them: a pixel wider than the regular ones, where Qt's widens them by a
    // twenty-fourth of the size.
    if (font.bold && face && face->madeBold && pixels >= 64 && pixels <= 67) {
        pixels = 63;
        f.setLetterSpacing(QFont::AbsoluteSpacing, 1.0 - std::round(pixels / 24.0));
    }
    f.setPixelSize(pixels);
    f.setBold(font.bold);
    // Period look: no antialiasing, as on the desktops the windows were designed for.
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

// Qt rounds a fully hinted face's ascent and descent to whole pixels on some
// releases (6.8: a 19-pixel Times New Roman line 17 + 4) and not on others
// (6.4: 16.94 + 4.11); unhinted, every release gives the design's. The
// letters are drawn hinted all the same: only the line is measured so.
int LineHeight(const TFont& font)
{
    QFont f = ToQFont(font);
    f.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF m(f);
    return static_cast<int>(std::ceil(m.ascent()) + std::ceil(m.descent()));
}

namespace {

// Caption letters are drawn without antialiasing, so FreeType hints them for
// one-bit output with the font's own instructions. Liberation Sans 1.x's
// instructions draw its bold at the caption's 11 pixels with strokes two pixels
// wide; 2.x's draw them one pixel wide, and the caption reads as regular.
// FreeType's auto-hinter draws the 2.x bold with two-pixel strokes, evenly
// spaced. Qt asks for the auto-hinter only where fontconfig says a font wants
// it, so the caption face tells fontconfig so for the 2.x files (font version
// 2.0 and later) at caption sizes: the 1.x files keep their own hints. The
// rule goes into the configuration Qt's font database reads, and must be in
// place before Qt first loads the face at that size.
void AutohintCaptionFace()
{
    static const char kRule[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <match target="font">
    <test name="family"><string>Liberation Sans</string></test>
    <test name="weight" compare="more_eq"><const>bold</const></test>
    <test name="fontversion" compare="more_eq"><int>131072</int></test>
    <test name="pixelsize" compare="less_eq"><double>12</double></test>
    <edit name="autohint" mode="assign"><bool>true</bool></edit>
  </match>
</fontconfig>)";
    FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(kRule), FcTrue);
}

}  // namespace

QFont CaptionFont()
{
    static const bool ruled = (AutohintCaptionFace(), true);
    (void)ruled;
    return ToQFont(TFont{"Liberation Sans", 11, true});
}

}  // namespace ui
