// What every window shares: Alt with a letter is an accelerator and never types into
// the focused box, whatever kind of box it is; AltGr (Ctrl+Alt) and plain keys still
// type, and Alt with keys that type nothing still reach the screen. Every window
// carries the program's icon.

#include "support/Widgets.h"

#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/Msg.h"
#include "ui/ProgramLook.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace raridi;
using raridi::test::focus;

namespace {

enum class Box { Line, Combo, Plain };

struct Screen : QWidget
{
    QLineEdit *line = new QLineEdit(QStringLiteral("III"), this);
    QComboBox *combo = new QComboBox(this);
    QPlainTextEdit *plain = new QPlainTextEdit(QStringLiteral("III"), this);
    QPushButton *del = new QPushButton(QStringLiteral("&Delete"), this);
    int deletes = 0;

    Screen()
    {
        combo->setEditable(true);
        combo->setEditText(QStringLiteral("III"));
        auto *lay = new QVBoxLayout(this);
        lay->addWidget(line);
        lay->addWidget(combo);
        lay->addWidget(plain);
        lay->addWidget(del);
        connect(del, &QPushButton::clicked, this, [this] { ++deletes; });
    }
    QWidget *box(Box b) const
    {
        switch (b) {
        case Box::Line: return line;
        case Box::Combo: return combo;
        case Box::Plain: return plain;
        }
        return nullptr;
    }
    QString text(Box b) const
    {
        switch (b) {
        case Box::Line: return line->text();
        case Box::Combo: return combo->currentText();
        case Box::Plain: return plain->toPlainText();
        }
        return {};
    }
};

// One key press with its text, sent as the keyboard sends it (shortcuts first).
void press(QWidget *w, Qt::Key key, Qt::KeyboardModifiers mods, const QString &text)
{
    QTest::sendKeyEvent(QTest::Click, w, key, text, mods);
    QCoreApplication::processEvents();
}

} // namespace

TEST(ProgramLook, AltWithALetterNeverTypesIntoABox)
{
    struct Case {
        const char *what;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char *text;
        bool withButton;   // a "&Delete" button is on the screen
        const char *after; // the box's text afterwards ("III" + typed)
        int deletes;       // clicks of "&Delete"
    };
    const Case cases[] = {
        {"Alt+D with a &Delete button clicks it", Qt::Key_D, Qt::AltModifier, "d", true, "III", 1},
        {"Alt+D with no such button does nothing", Qt::Key_D, Qt::AltModifier, "d", false, "III", 0},
        {"Alt+Shift+D", Qt::Key_D, Qt::AltModifier | Qt::ShiftModifier, "D", false, "III", 0},
        {"Alt+7", Qt::Key_7, Qt::AltModifier, "7", false, "III", 0},
        {"Meta+X", Qt::Key_X, Qt::MetaModifier, "x", false, "III", 0},
        {"AltGr as Ctrl+Alt types its character", Qt::Key_At, Qt::ControlModifier | Qt::AltModifier, "@", false,
         "III@", 0},
        {"a plain letter types", Qt::Key_D, Qt::NoModifier, "d", true, "IIId", 0},
    };
    for (const Box kind : {Box::Line, Box::Combo, Box::Plain}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << " in box kind " << int(kind));
            Screen s;
            s.del->setVisible(c.withButton);
            s.del->setEnabled(c.withButton);
            focus(s.box(kind));
            if (kind == Box::Line)
                s.line->end(false);
            else if (kind == Box::Combo)
                s.combo->lineEdit()->end(false);
            else
                s.plain->moveCursor(QTextCursor::End);
            QWidget *target = kind == Box::Combo ? static_cast<QWidget *>(s.combo->lineEdit()) : s.box(kind);
            press(target, c.key, c.mods, QString::fromUtf8(c.text));
            EXPECT_EQ(s.text(kind), QString::fromUtf8(c.after));
            // A mnemonic clicks its button after the button's short press animation.
            if (c.deletes)
                (void)QTest::qWaitFor([&] { return s.deletes >= c.deletes; }, 1000);
            else if (c.withButton)
                QTest::qWait(150);
            EXPECT_EQ(s.deletes, c.deletes);
        }
    }
}

TEST(ProgramLook, AltWithAKeyThatTypesNothingStillReachesTheScreen)
{
    // A screen's own Alt+F2 (a pick window's "remove the filter", say) must not be
    // taken for a stray accelerator.
    QLineEdit box;
    int altF2 = 0;
    struct Hook : QObject {
        int *count;
        explicit Hook(int *c) : count(c) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::KeyPress) {
                auto *k = static_cast<QKeyEvent *>(e);
                if (k->key() == Qt::Key_F2 && k->modifiers() == Qt::AltModifier)
                    ++*count;
            }
            return false;
        }
    } hook(&altF2);
    box.installEventFilter(&hook);
    focus(&box);
    press(&box, Qt::Key_F2, Qt::AltModifier, QString());
    EXPECT_EQ(altF2, 1);
}

// A look-up box that no KeyRouter routes checks itself as the keyboard leaves it (a name
// no row has keeps the keyboard): a button of its window pressed by its access key runs
// that check first, as Tab out of the box would. A name that resolves has its code in the
// code box before the button works; one that does not keeps the keyboard and the button
// is not pressed, the clerk told why in the look-ups' words.
TEST(ProgramLook, AnAccessKeyRunsTheCheckOfALookupBoxOfItsOwn)
{
    struct Case {
        const char *what;
        const char *typed;
        int presses;
        const char *codeAtPress;
        const char *said;
    };
    const Case cases[] = {{"a name of a row", "known", 1, "7", ""},
                          {"a name of no row", "nobody", 0, "", "No Entry \"NOBODY\" In Its List !!!\rChoose one from the list."}};
    QStringList said;
    const auto previous = ui::Msg::setHandler([&said](const ui::MsgRequest &r) {
        said << r.text;
        return ui::MsgAnswer{};
    });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        auto *name = new QLineEdit(&window);
        auto *code = new QLineEdit(&window);
        code->hide();
        auto *other = new QLineEdit(&window);
        auto *accept = new QPushButton(QStringLiteral("&Accept"), &window);
        auto *lay = new QVBoxLayout(&window);
        lay->addWidget(name);
        lay->addWidget(other);
        lay->addWidget(accept);
        ui::LookupBoxConfig cfg;
        cfg.find = [](const QString &text) -> std::optional<ui::LookupMatch> {
            if (text.compare(QStringLiteral("KNOWN"), Qt::CaseInsensitive) == 0)
                return ui::LookupMatch{QStringLiteral("7"), QStringLiteral("KNOWN")};
            return std::nullopt;
        };
        new ui::LookupBox(name, code, cfg);
        int presses = 0;
        QString codeAtPress;
        QObject::connect(accept, &QPushButton::clicked, [&] {
            ++presses;
            codeAtPress = code->text();
        });
        test::showWindow(&window);
        focus(name);
        QTest::keyClicks(name, QString::fromLatin1(c.typed));
        press(name, Qt::Key_A, Qt::AltModifier, QStringLiteral("a"));
        QTest::qWait(150);
        EXPECT_EQ(presses, c.presses);
        EXPECT_EQ(codeAtPress, QString::fromLatin1(c.codeAtPress));
        if (!c.presses) {
            EXPECT_EQ(QApplication::focusWidget(), name) << "the name of no row let the keyboard go";
        }
        EXPECT_EQ(said.join(QLatin1Char('|')), QString::fromLatin1(c.said));
        said.clear();
    }
    ui::Msg::setHandler(previous);
}

TEST(ProgramLook, WindowsCarryTheProgramIcon)
{
    const QIcon icon = ui::programIcon();
    ASSERT_FALSE(icon.isNull()) << "the icon is missing from the program's resources";
    EXPECT_FALSE(icon.pixmap(32, 32).isNull());
    QWidget w;
    EXPECT_EQ(w.windowIcon().pixmap(32, 32).toImage(), icon.pixmap(32, 32).toImage());
}
