// Fields that hold far more text than they can show: what the audience sees
// and what the keys do stay those of a plain field, while the field's widget
// is handed no more than a few screenfuls (laying out the whole text for every
// paint and key would stop the clock), and a trace value far wider than its
// window is measured and painted only as far as it shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <cctype>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "fields.h"
#include "road.h"
#include "stage.h"
#include "windows/unit11.h"
#include "windows/unit13.h"
#include "windows/unit2.h"

using namespace ui;

namespace {

QLineEdit* LineOf(TWinControl* c)
{
    if (auto* combo = qobject_cast<QComboBox*>(c->Widget()))
        return combo->lineEdit();
    return qobject_cast<QLineEdit*>(c->Widget());
}

void SetFieldText(TWinControl* c, const std::string& text)
{
    if (auto* e = dynamic_cast<TCustomEdit*>(c))
        e->SetText(text);
    else if (auto* b = dynamic_cast<TComboBox*>(c))
        b->SetText(text);
}

// Words of several lengths, one of them far longer than a screenful, so that
// the word moves have a word to cross.
std::string Prose(std::size_t length)
{
    static const char* words[] = {"emit", "virus", "the", "prankster", "x", "trace-back", "FBI", "13"};
    std::mt19937 rng(7);
    std::string s;
    while (s.size() < length) {
        if (s.size() > length / 2 && s.size() < length / 2 + 16)
            s += std::string(3000, 'w') + ' ';
        s += words[rng() % 8];
        s += rng() % 5 ? " " : ", ";
    }
    s.resize(length);
    return s;
}

// One key of a script: down and up, or held with repeats.
struct Press {
    int vk;
    TShiftState shift;
    int repeats = 0;
};

Qt::Key QtKeyOf(int vk)
{
    switch (vk) {
    case VK_LEFT: return Qt::Key_Left;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_HOME: return Qt::Key_Home;
    case VK_END: return Qt::Key_End;
    case VK_BACK: return Qt::Key_Backspace;
    case VK_DELETE: return Qt::Key_Delete;
    default: return static_cast<Qt::Key>(vk);
    }
}

// One event of the same key to a plain QLineEdit, the reference.
void SendPlain(QLineEdit& plain, const Press& p, QEvent::Type type, bool autoRepeat = false)
{
    Qt::KeyboardModifiers mods;
    if (p.shift & ssShift)
        mods |= Qt::ShiftModifier;
    if (p.shift & ssCtrl)
        mods |= Qt::ControlModifier;
    QString text;
    if (p.vk >= 'A' && p.vk <= 'Z')
        text = QString(QChar((p.shift & ssShift) ? p.vk : p.vk - 'A' + 'a'));
    QKeyEvent key(type, QtKeyOf(p.vk), mods, text, autoRepeat);
    QApplication::sendEvent(&plain, &key);
}

// The whole press, its repeats too.
void SendPlain(QLineEdit& plain, const Press& p)
{
    for (int i = 0; i <= p.repeats; ++i)
        SendPlain(plain, p, QEvent::KeyPress, i > 0);
    SendPlain(plain, p, QEvent::KeyRelease);
}

// A long script of the keys a prankster (or the audience) may press: moves of
// every kind, held ones that run far across the text, selections by keys,
// typing, deleting, cutting, copying and pasting.
std::vector<Press> KeyScript(std::uint32_t seed, int count)
{
    static const Press kinds[] = {
        {VK_LEFT, 0},
        {VK_RIGHT, 0},
        {VK_HOME, 0},
        {VK_END, 0},
        {VK_LEFT, ssCtrl},
        {VK_RIGHT, ssCtrl},
        {VK_LEFT, ssShift},
        {VK_RIGHT, ssShift},
        {VK_HOME, ssShift},
        {VK_END, ssShift},
        {VK_LEFT, ssShift | ssCtrl},
        {VK_RIGHT, ssShift | ssCtrl},
        {VK_BACK, 0},
        {VK_DELETE, 0},
        {'Q', 0},
        {'K', ssShift},
        {'C', ssCtrl},
        {'X', ssCtrl},
        {'V', ssCtrl},
    };
    std::mt19937 rng(seed);
    std::vector<Press> script;
    for (int i = 0; i < count; ++i) {
        Press p = kinds[rng() % std::size(kinds)];
        if (p.vk == VK_LEFT || p.vk == VK_RIGHT || p.vk == VK_BACK || p.vk == VK_DELETE || p.vk == 'Q')
            p.repeats = rng() % 4 == 0 ? static_cast<int>(rng() % 600) : 0;
        script.push_back(p);
    }
    // All of it selected and copied, the selection given up at either end.
    script.insert(script.begin() + count / 3, {{'A', ssCtrl}, {'C', ssCtrl}, {VK_LEFT, 0}});
    script.insert(script.begin() + 2 * count / 3, {{'A', ssCtrl}, {'C', ssCtrl}, {VK_RIGHT, 0}});
    return script;
}

// A field's name as a test's: its letters and digits.
std::string CaseName(const ::testing::TestParamInfo<FieldCase>& info)
{
    std::string n;
    for (char ch : std::string(info.param.name))
        if (std::isalnum(static_cast<unsigned char>(ch)))
            n += ch;
    return n;
}

// Shows the field's window (the control panel modal: the script goes on
// inside it), gives the field the text and the focus.
Script FocusFieldHolding(Stage& s, const FieldCase& f, const std::string& text)
{
    if (f.form() == Form2)
        co_await OpenControlPanel(s);
    else
        f.form()->Show();
    co_await s.After(100);
    SetFieldText(f.field(), text);
    co_await s.Focus(f.field());
}

class LongField : public ::testing::TestWithParam<FieldCase> {};

// Every field without a limit, holding a text of 12 000 characters, against a
// plain QLineEdit holding the same: after every key the two hold the same
// text, and a copy takes the same selection; a typed mark shows the caret at
// the same place. Meanwhile the field's widget never holds more than a few
// screenfuls.
TEST_P(LongField, KeysDoWhatTheyDoInAPlainField)
{
    const FieldCase f = GetParam();
    Stage s;
    s.Run([&]() -> Script {
        const std::string start = Prose(12000);
        co_await FocusFieldHolding(s, f, start);
        TWinControl* c = f.field();
        QLineEdit plain;
        plain.setMaxLength(std::numeric_limits<int>::max());
        plain.setText(QString::fromStdString(start));
        EXPECT_EQ(FieldText(c), start);
        std::size_t most = 0;
        int step = 0;
        for (const Press& p : KeyScript(21, 160)) {
            ++step;
            QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
            if (p.repeats == 0) {
                co_await s.Key(c, p.vk, p.shift);
            } else {
                co_await s.KeyDown(c, p.vk, p.shift);
                for (int i = 0; i < p.repeats; ++i)
                    co_await s.KeyDown(c, p.vk, p.shift, true);
                co_await s.KeyUp(c, p.vk, p.shift);
            }
            const QString copied = QGuiApplication::clipboard()->text();
            QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
            SendPlain(plain, p);
            const QString plainCopied = QGuiApplication::clipboard()->text();
            most = std::max(most, static_cast<std::size_t>(LineOf(c)->text().size()));
            if (FieldText(c) != plain.text().toStdString() || copied != plainCopied) {
                ADD_FAILURE() << f.name << ": after key " << step << " (vk " << p.vk << ", shift " << p.shift
                              << ", repeats " << p.repeats << ") the field holds " << FieldText(c).size()
                              << " bytes, a plain field " << plain.text().size() << " characters"
                              << (copied != plainCopied ? "; the copies differ" : "");
                break;
            }
            // A selection to one end deleted: the text is made long again.
            if (plain.text().size() < 6000) {
                SetFieldText(c, start);
                plain.setText(QString::fromStdString(start));
            }
        }
        // Where the caret is: a mark typed there lands where it lands in the plain field.
        co_await s.Type(c, "#");
        plain.insert(QStringLiteral("#"));
        const std::string field = FieldText(c), reference = plain.text().toStdString();
        EXPECT_TRUE(field == reference) << f.name << ": the caret stands at byte " << field.find('#')
                                        << ", in a plain field at " << reference.find('#');
        EXPECT_LE(most, 8192u) << f.name << ": the field's widget was handed " << most << " characters";
    });
}

// Where a line edit shows its caret once it has painted what it holds now,
// twice (the caret's blink paints it again: a line edit whose text has shrunk
// far under its view may take a second paint to bring the caret into it):
// with the same text and caret, the same place means the text stands in the
// same place.
int CaretPlace(QLineEdit* line)
{
    QImage pixel(1, 1, QImage::Format_RGB32);
    for (int paint = 0; paint < 2; ++paint)
        line->render(&pixel, QPoint(), QRegion(0, 0, 1, 1), {});
    return line->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
}

// A field against a plain QLineEdit laid out as the field's line, on the same
// kind of script: after every key event (each repeat of a held key too), once
// both have painted, the field shows its caret, and so its text, just where
// the plain field does, as the field's window of the text moves under it or
// the caret goes beyond it. The text is shorter than above (the plain field
// lays all of it out for each paint), but still several windows long; the
// edit fields all work alike, and the server list is the combo box's line.
class LongFieldPlace : public ::testing::TestWithParam<FieldCase> {};

TEST_P(LongFieldPlace, TextStandsWhereItStandsInAPlainField)
{
    const FieldCase f = GetParam();
    Stage s;
    s.Run([&]() -> Script {
        const std::string start = Prose(5000);
        co_await FocusFieldHolding(s, f, start);
        TWinControl* c = f.field();
        QLineEdit* line = LineOf(c);
        QLineEdit plain;
        plain.setMaxLength(std::numeric_limits<int>::max());
        plain.setFont(line->font());
        plain.resize(line->size());
        plain.setFrame(false);
        // A flat edit field keeps a pixel between its border and its text;
        // the server list's line lies inside the combo box's own border.
        if (!qobject_cast<QComboBox*>(c->Widget()))
            plain.setTextMargins(1, 1, 1, 1);
        plain.setText(QString::fromStdString(start));
        EXPECT_EQ(CaretPlace(line), CaretPlace(&plain)) << f.name << ": the caret at the text's end stands elsewhere";
        int step = 0, event = 0;
        // First a held key that runs the caret further than the field's
        // widget holds text on either side of it, and a key typed there.
        std::vector<Press> script = KeyScript(5, 100);
        script.insert(script.begin(), {{VK_LEFT, 0, 2500}, {'Q', 0}});
        for (const Press& p : script) {
            ++step;
            bool apart = false;
            for (int i = 0; i <= p.repeats + 1 && !apart; ++i) {
                const bool up = i == p.repeats + 1;
                if (up)
                    co_await s.KeyUp(c, p.vk, p.shift);
                else
                    co_await s.KeyDown(c, p.vk, p.shift, i > 0);
                SendPlain(plain, p, up ? QEvent::KeyRelease : QEvent::KeyPress, i > 0 && !up);
                ++event;
                const int field = CaretPlace(line), reference = CaretPlace(&plain);
                apart = field != reference || FieldText(c) != plain.text().toStdString();
                if (apart)
                    ADD_FAILURE() << f.name << ": at key " << step << " (vk " << p.vk << ", shift " << p.shift
                                  << ", event " << i << " of its " << p.repeats + 2
                                  << ") the field shows its caret at x " << field << ", a plain field at " << reference
                                  << (FieldText(c) != plain.text().toStdString() ? "; the texts differ" : "");
            }
            if (apart)
                break;
            // A selection to one end deleted: the text is made long again,
            // emptied first so that both show it from its start.
            if (plain.text().size() < 4300) {
                for (const std::string& text : {std::string(), start}) {
                    SetFieldText(c, text);
                    plain.setText(QString::fromStdString(text));
                    apart = CaretPlace(line) != CaretPlace(&plain);
                }
                EXPECT_FALSE(apart) << f.name << ": with its text set again, the field shows its caret elsewhere";
            }
        }
        EXPECT_GT(event, 4000) << f.name << ": the script ran short";
    });
}

INSTANTIATE_TEST_SUITE_P(Fields, LongField, ::testing::ValuesIn([] {
                             std::vector<FieldCase> unlimited;
                             for (const FieldCase& f : kFields)
                                 if (f.limit == 0)
                                     unlimited.push_back(f);
                             return unlimited;
                         }()),
                         CaseName);

INSTANTIATE_TEST_SUITE_P(Fields, LongFieldPlace, ::testing::ValuesIn([] {
                             std::vector<FieldCase> two;
                             for (const FieldCase& f : kFields)
                                 if (f.name == std::string("console command") || f.name == std::string("server list"))
                                     two.push_back(f);
                             return two;
                         }()),
                         CaseName);

// The trace window's e-mail line with an address of a million characters: it
// shows what an address of just the characters that fit shows, cut off at the
// window's edge, and it is measured only that far.
struct TraceShot {
    QImage client;
    int width = 0;
};

TraceShot TraceWithAddress(const std::string& address)
{
    TraceShot shot;
    Stage s;
    s.Run([&]() -> Script {
        Form2->Edit3->SetText(address);
        Form13->Show();
        co_await s.After(2100);  // the e-mail line revealed
        EXPECT_TRUE(Form13->Label9->Visible());
        shot.client = s.ClientSnapshot(Form13);
        shot.width = Form13->Label9->Width();
    });
    return shot;
}

struct AddressCase {
    const char* name;
    const char* head;  // what the address begins with
};

const AddressCase kAddresses[] = {
    {"plain", "prankster@example.org."},
    {"with accelerator marks", "&prank&&ster@example.org."},
    {"Japanese", "\xE3\x81\x84\xE3\x81\x9F\xE3\x81\x9A\xE3\x82\x89@example.jp."},
};

TEST(LongTraceValue, ShowsWhatFitsAndIsMeasuredNoFurther)
{
    for (const AddressCase& a : kAddresses) {
        std::string address;
        while (address.size() < 1000000)
            address += a.head;
        const TraceShot full = TraceWithAddress(address);
        const TraceShot fits = TraceWithAddress(address.substr(0, 40 * std::string(a.head).size()));
        EXPECT_TRUE(full.client == fits.client) << a.name << ": the long line shows otherwise";
        EXPECT_LT(full.width, 4000) << a.name << ": the line was measured to " << full.width << " pixels";
        EXPECT_GT(full.width, 616 - 336) << a.name << ": the line stops short of the window's edge";
    }
}

}  // namespace
