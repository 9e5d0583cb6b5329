// picture-runs: lays the pictures down as the program keeps them (ui/picturedata.h),
// a C++ source of read-only data, so that the program decodes no picture
// when it runs. Each picture is read by Qt's own image readers, the same
// that would read it at run time, so its pixels are those of its source.
//
//   picture-runs LIST OUT.cpp
//
// LIST, one picture a line, sorted by name, the fields parted by tabs:
//   NAME  WIDTH  HEIGHT  PATH  [PATH@2x]
// A picture whose file cannot be read, or whose size is not the listed one,
// fails the build.
#include <QFile>
#include <QHash>
#include <QImage>
#include <QStringList>
#include <QTextStream>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Runs {
    bool wide = false, opaque = true;
    std::vector<std::uint32_t> colours, rowStart;
    std::vector<std::uint8_t> data;
};

Runs Encode(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    QHash<QRgb, std::uint32_t> index;
    std::vector<std::pair<std::uint32_t, int>> runs;  // (colour, length)
    Runs out;
    out.rowStart.push_back(0);
    std::vector<std::size_t> rowRuns{0};
    for (int y = 0; y < image.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width();) {
            const QRgb c = in[x];
            int end = x + 1;
            while (end < image.width() && in[end] == c)
                ++end;
            auto it = index.constFind(c);
            if (it == index.constEnd()) {
                it = index.insert(c, static_cast<std::uint32_t>(out.colours.size()));
                out.colours.push_back(c);
                out.opaque = out.opaque && qAlpha(c) == 255;
            }
            for (int left = end - x; left > 0; left -= 255)
                runs.emplace_back(*it, std::min(left, 255));
            x = end;
        }
        rowRuns.push_back(runs.size());
    }
    out.wide = out.colours.size() > 256;
    const std::size_t step = out.wide ? 3 : 2;
    for (std::size_t i = 1; i < rowRuns.size(); ++i)
        out.rowStart.push_back(static_cast<std::uint32_t>(rowRuns[i] * step));
    for (const auto& [colour, length] : runs) {
        out.data.push_back(static_cast<std::uint8_t>(colour));
        if (out.wide)
            out.data.push_back(static_cast<std::uint8_t>(colour >> 8));
        out.data.push_back(static_cast<std::uint8_t>(length));
    }
    return out;
}

template <typename T>
void WriteNumbers(std::FILE* out, const char* type, const std::string& name, const std::vector<T>& values)
{
    std::fprintf(out, "const std::%s %s[] = {", type, name.c_str());
    for (std::size_t i = 0; i < values.size(); ++i)
        std::fprintf(out, "%s%lu,", i % 16 ? "" : "\n", static_cast<unsigned long>(values[i]));
    std::fprintf(out, "};\n");
}

// The bytes as a string literal (compiled far faster than a list of numbers),
// each as three octal digits, so that no digit after it joins its escape.
void WriteBytes(std::FILE* out, const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    std::fprintf(out, "const char %s[] =", name.c_str());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % 40 == 0)
            std::fprintf(out, "%s\n\"", i ? "\"" : "");
        std::fprintf(out, "\\%03o", bytes[i]);
    }
    std::fprintf(out, "%s;\n", bytes.empty() ? "\"\"" : "\"");
}

// Writes one picture's arrays; returns its PictureRuns initialiser.
std::string WriteRuns(std::FILE* out, const std::string& id, const Runs& runs, int width, int height)
{
    WriteNumbers(out, "uint32_t", id + "_colours", runs.colours);
    WriteNumbers(out, "uint32_t", id + "_rows", runs.rowStart);
    WriteBytes(out, id + "_data", runs.data);
    return "{" + std::to_string(width) + ", " + std::to_string(height) + ", " + (runs.wide ? "true" : "false") + ", " +
           (runs.opaque ? "true" : "false") + ", " + id + "_colours, " + id + "_rows, " +
           "reinterpret_cast<const std::uint8_t*>(" + id + "_data), " + std::to_string(runs.colours.size()) + "}";
}

[[noreturn]] void Fail(const QString& message)
{
    std::fprintf(stderr, "picture-runs: %s\n", qPrintable(message));
    std::exit(1);
}

QImage Read(const QString& path, int width, int height)
{
    QImage image(path);
    if (image.isNull())
        Fail(path + QStringLiteral(" cannot be read as a picture"));
    if (image.size() != QSize(width, height))
        Fail(QStringLiteral("%1 is %2x%3, not %4x%5")
                 .arg(path)
                 .arg(image.width())
                 .arg(image.height())
                 .arg(width)
                 .arg(height));
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        Fail(QStringLiteral("usage: picture-runs LIST OUT.cpp"));
    QFile list(QString::fromLocal8Bit(argv[1]));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        Fail(list.fileName() + QStringLiteral(" cannot be read"));
    const std::string outPath = argv[2];
    const std::string partial = outPath + ".part";
    std::FILE* out = std::fopen(partial.c_str(), "w");
    if (!out)
        Fail(QString::fromStdString(partial) + QStringLiteral(" cannot be written"));
    std::fprintf(out,
                 "// Generated by picture-runs from assets/pictures.list: every picture as runs of one colour.\n"
                 "#include \"ui/picturedata.h\"\n\nnamespace {\n");
    std::vector<std::string> entries;
    QTextStream lines(&list);
    while (!lines.atEnd()) {
        const QStringList f = lines.readLine().split(QLatin1Char('\t'), Qt::SkipEmptyParts);
        if (f.isEmpty())
            continue;
        if (f.size() < 4)
            Fail(QStringLiteral("cannot read the line for ") + f.value(0));
        const std::string name = f[0].toStdString();
        const int width = f[1].toInt(), height = f[2].toInt();
        std::string entry =
            "{\"" + name + "\", " + WriteRuns(out, "p_" + name, Encode(Read(f[3], width, height)), width, height);
        if (f.size() > 4)
            entry += ", " + WriteRuns(out, "p_" + name + "_2x", Encode(Read(f[4], 2 * width, 2 * height)), 2 * width,
                                      2 * height);
        else
            entry += ", {}";
        entries.push_back(entry + "}");
    }
    std::fprintf(out, "}  // namespace\n\nnamespace ui {\nconst PictureData kPictureData[] = {\n");
    for (const std::string& e : entries)
        std::fprintf(out, "    %s,\n", e.c_str());
    std::fprintf(out, "};\nconst int kPictureDataCount = %zu;\n}  // namespace ui\n", entries.size());
    if (std::fclose(out) != 0 || std::rename(partial.c_str(), outPath.c_str()) != 0)
        Fail(QString::fromStdString(outPath) + QStringLiteral(" cannot be written"));
    return 0;
}
