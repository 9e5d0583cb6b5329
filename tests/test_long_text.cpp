// Fields that hold far more text than they can show: what the audience sees
// and what the keys do stay those of a plain field, while the field's widget
// is handed no more than a few screenfuls (laying out the whole text for every
// paint and key would stop the clock), and a trace value far wider than its
// window is measured and painted only as far as it shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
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

// The same key to a plain QLineEdit, the reference.
void SendPlain(QLineEdit& plain, const Press& p)
{
    Qt::KeyboardModifiers mods;
    if (p.shift & ssShift)
        mods |= Qt::ShiftModifier;
    if (p.shift & ssCtrl)
        mods |= Qt::ControlModifier;
    QString text;
    if (p.vk >= 'A' && p.vk <= 'Z')
        text = QString(QChar((p.shift & ssShift) ? p.vk : p.vk - 'A' + 'a'));
    for (int i = 0; i <= p.repeats; ++i) {
        QKeyEvent down(QEvent::KeyPress, QtKeyOf(p.vk), mods, text, i > 0);
        QApplication::sendEvent(&plain, &down);
    }
    QKeyEvent up(QEvent::KeyRelease, QtKeyOf(p.vk), mods, text);
    QApplication::sendEvent(&plain, &up);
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
        if (f.form() == Form2)
            co_await OpenControlPanel(s);  // modal: the script goes on inside it
        else
            f.form()->Show();
        co_await s.After(100);
        TWinControl* c = f.field();
        SetFieldText(c, start);
        co_await s.Focus(c);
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

INSTANTIATE_TEST_SUITE_P(Fields, LongField, ::testing::ValuesIn([] {
                             std::vector<FieldCase> unlimited;
                             for (const FieldCase& f : kFields)
                                 if (f.limit == 0)
                                     unlimited.push_back(f);
                             return unlimited;
                         }()),
                         [](const auto& info) {
    std::string n;
    for (char ch : std::string(info.param.name))
        if (std::isalnum(static_cast<unsigned char>(ch)))
            n += ch;
    return n;
});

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
