// Msg and the scripted boxes: every box is recorded, questions take their answers in
// order, and a script that runs dry or has answers left fails the test.

#include "support/MsgScript.h"
#include "support/Widgets.h"

#include "ui/FileDialogs.h"
#include "ui/Msg.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QAbstractTextDocumentLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <optional>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using raridi::test::FileDialogScript;
using raridi::test::MsgScript;
using raridi::ui::Msg;
using raridi::ui::MsgKind;

TEST(Msg, ScriptRecordsEveryBoxAndAnswersInOrder)
{
    MsgScript msgs;
    msgs.yes().no().input(QStringLiteral("3"));
    Msg::information(QStringLiteral("Record Saved !!!"));
    EXPECT_TRUE(Msg::question(QStringLiteral("Delete  !!!\rAre you Sure ?")));
    EXPECT_FALSE(Msg::question(QStringLiteral("Quit  !!!\rAre you Sure ?"), QStringLiteral("raridi")));
    Msg::error(QStringLiteral("Please Enter Form Name !!!"), QStringLiteral("Error"));
    EXPECT_EQ(Msg::input(QStringLiteral("Enter New Column Position:"), QStringLiteral("Move Column")), "3");

    EXPECT_EQ(msgs.texts(), QStringList({"Record Saved !!!", "Delete  !!!\rAre you Sure ?", "Quit  !!!\rAre you Sure ?",
                                         "Please Enter Form Name !!!", "Enter New Column Position:"}));
    ASSERT_EQ(msgs.count(), 5);
    EXPECT_EQ(msgs.shown()[0].kind, MsgKind::Information);
    EXPECT_EQ(msgs.shown()[0].title, QCoreApplication::applicationName()) << "the title defaults to the program's name";
    EXPECT_EQ(msgs.shown()[1].kind, MsgKind::Question);
    EXPECT_EQ(msgs.shown()[3].kind, MsgKind::Error);
    EXPECT_EQ(msgs.shown()[3].title, "Error");
    EXPECT_EQ(msgs.shown()[4].title, "Move Column");
    EXPECT_TRUE(msgs.saw(QStringLiteral("Form Name")));
    EXPECT_EQ(msgs.answersLeft(), 0);
}

namespace {
void askWithoutAnswer()
{
    MsgScript msgs;
    Msg::question(QStringLiteral("Reject  !!!\rAre you Sure ?"));
}
void leaveAnAnswer()
{
    MsgScript msgs;
    msgs.yes();
}
void wrongKindOfAnswer()
{
    MsgScript msgs;
    msgs.input(QStringLiteral("x"));
    Msg::question(QStringLiteral("Delete ?"));
}
} // namespace

TEST(Msg, AScriptThatRunsDryOrHasAnswersLeftFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(askWithoutAnswer(), "Reject  !!!");
    EXPECT_NONFATAL_FAILURE(leaveAnAnswer(), "never asked for");
    EXPECT_NONFATAL_FAILURE(wrongKindOfAnswer(), "met a scripted answer for an input box");
}

TEST(Msg, LenientScriptAnswersNoWithoutFailing)
{
    MsgScript msgs(MsgScript::Lenient);
    EXPECT_FALSE(Msg::question(QStringLiteral("Delete ?")));
    EXPECT_EQ(Msg::input(QStringLiteral("Position")), "");
    EXPECT_EQ(msgs.count(), 2);
}

TEST(Msg, ScriptsNestAndRestoreTheOuterOne)
{
    MsgScript outer;
    {
        MsgScript inner;
        Msg::information(QStringLiteral("inner"));
        EXPECT_EQ(inner.texts(), QStringList({"inner"}));
    }
    Msg::information(QStringLiteral("outer"));
    EXPECT_EQ(outer.texts(), QStringList({"outer"}));
}

// A question that comes on its own, while the clerk is typing elsewhere: the letters of
// a name and an Enter meant for the login answer nothing, nor does Esc; Alt+Y and Alt+N
// answer, and so do Enter or Space on a button reached with Tab.
TEST(Msg, AQuestionThatComesOnItsOwnTakesNoAnswerFromTyping)
{
    using raridi::ui::MsgRequest;
    struct Case
    {
        const char *what;
        std::function<void(QWidget *box)> keys;
        std::optional<bool> answer; // none: the box is still up afterwards
    } cases[] = {
        {"a name typed, then Enter and Esc",
         [](QWidget *box) {
             QTest::keyClicks(box->focusWidget(), QStringLiteral("Administrator yes no"));
             QTest::keyClick(box->focusWidget(), Qt::Key_Return);
             QTest::keyClick(box->focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
             QTest::keyClick(box->focusWidget(), Qt::Key_Escape);
         },
         std::nullopt},
        {"Alt+N", [](QWidget *box) { QTest::keyClick(box->focusWidget(), Qt::Key_N, Qt::AltModifier); }, false},
        {"Alt+Y", [](QWidget *box) { QTest::keyClick(box->focusWidget(), Qt::Key_Y, Qt::AltModifier); }, true},
        {"Tab to Yes, Enter",
         [](QWidget *box) {
             QTest::keyClick(box->focusWidget(), Qt::Key_Tab);
             QTest::keyClick(box->focusWidget(), Qt::Key_Return);
         },
         true},
        {"Tab twice to No, Space",
         [](QWidget *box) {
             QTest::keyClick(box->focusWidget(), Qt::Key_Tab);
             QTest::keyClick(box->focusWidget(), Qt::Key_Tab);
             QTest::keyClick(box->focusWidget(), Qt::Key_Space);
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        bool stillUp = false;
        raridi::test::whenModal(QStringLiteral("MsgUnaskedQuestion"), [&](QWidget *box) {
            c.keys(box);
            stillUp = !QTest::qWaitFor([box] { return !box->isVisible(); }, 400);
            if (stillUp) // answered at last, as the clerk would once he reads it
                QTest::keyClick(box->focusWidget(), Qt::Key_N, Qt::AltModifier);
        });
        MsgRequest req;
        req.kind = MsgKind::Question;
        req.text = QStringLiteral("Copy Data ???\rAre You Sure ?");
        req.title = QStringLiteral("raridi");
        req.unasked = true;
        const bool yes = Msg::showBox(req).yes;
        EXPECT_EQ(stillUp, !c.answer.has_value());
        EXPECT_EQ(yes, c.answer.value_or(false));
    }

}

// A button's letter answers at once, and the key typed just after the letter goes to the window
// behind, never to the box that is going: N then Enter (one at once after the other, as the
// keyboard gives them to the box's window) answers "Delete ?" No, and so does Alt+N then Enter;
// a dialog's Alt+C (its Cancel, OK the default button) then Enter cancels it. Each time the
// Enter reaches the box the keyboard was in behind.
TEST(Msg, ALettersAnswerIsTakenAtOnceAndTheKeyAfterGoesToTheWindowBehind)
{
    QWidget behind;
    auto *box = new QLineEdit(&behind);
    (new QVBoxLayout(&behind))->addWidget(box);
    raridi::test::focus(box);
    struct Enters : QObject
    {
        int count = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            count += e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Return;
            return false;
        }
    };
    // The keys, as the keyboard gives them to the window of the modal window once it is up.
    const auto typeWhenUp = [](Qt::Key key, Qt::KeyboardModifiers mods) {
        auto *timer = new QTimer;
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [timer, key, mods] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isActiveWindow())
                return;
            timer->stop();
            timer->deleteLater();
            const QPointer<QWindow> window = modal->windowHandle();
            QTest::keyClick(window, key, mods);
            QTest::keyClick(window, Qt::Key_Return);
        });
        timer->start();
    };
    struct Case
    {
        const char *what;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool dialog; // a dialog of its own, else the question
    } cases[] = {
        {"N, then Enter", Qt::Key_N, Qt::NoModifier, false},
        {"Alt+N, then Enter", Qt::Key_N, Qt::AltModifier, false},
        {"a dialog's Alt+C, then Enter", Qt::Key_C, Qt::AltModifier, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        raridi::test::focus(box);
        Enters enters;
        box->installEventFilter(&enters);
        typeWhenUp(c.key, c.mods);
        bool yes = false;
        if (c.dialog) {
            QDialog d(&behind);
            auto *cancel = new QPushButton(QStringLiteral("&Cancel"), &d);
            auto *ok = new QPushButton(QStringLiteral("&OK"), &d);
            auto *lay = new QVBoxLayout(&d);
            lay->addWidget(cancel);
            lay->addWidget(ok);
            ok->setDefault(true);
            QObject::connect(cancel, &QPushButton::clicked, &d, &QDialog::reject);
            QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
            yes = d.exec() == QDialog::Accepted;
            behind.activateWindow(); // as the desktop gives it the keyboard back
        } else {
            raridi::ui::MsgRequest req;
            req.kind = MsgKind::Question;
            req.text = QStringLiteral("Delete  !!!\rAre you Sure ?");
            req.title = QStringLiteral("raridi");
            yes = Msg::showBox(req).yes;
        }
        EXPECT_FALSE(yes);
        EXPECT_TRUE(QTest::qWaitFor([&] { return enters.count > 0; }, 2000)) << "the Enter did not reach the box behind";
        box->removeEventFilter(&enters);
    }
}

// Through a handler the question is a question like any other, marked as unasked.
TEST(Msg, AnUnaskedQuestionReachesTheScriptAsAQuestion)
{
    std::vector<raridi::ui::MsgRequest> seen;
    const auto before = Msg::setHandler([&](const raridi::ui::MsgRequest &r) {
        seen.push_back(r);
        return raridi::ui::MsgAnswer{true, {}};
    });
    EXPECT_TRUE(Msg::unaskedQuestion(QStringLiteral("Copy Data ???\rAre You Sure ?")));
    Msg::setHandler(before);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, MsgKind::Question);
    EXPECT_TRUE(seen[0].unasked);
}

TEST(Msg, CarriageReturnsBreakTheShownText)
{
    EXPECT_EQ(Msg::displayText(QStringLiteral("Delete  !!!\rAre you Sure ?")), "Delete  !!!\nAre you Sure ?");
    EXPECT_EQ(Msg::displayText(QStringLiteral("a\r\nb")), "a\nb");
}

TEST(FileDialogs, ScriptAnswersAndRecordsTheRequests)
{
    FileDialogScript files;
    files.answer(QStringLiteral("/tmp/report.txt")).cancel();
    EXPECT_EQ(raridi::ui::FileDialogs::getOpenFileName(nullptr, QStringLiteral("Open"), QStringLiteral("/tmp"),
                                                       QStringLiteral("Text File(*.TXT)")),
              "/tmp/report.txt");
    EXPECT_EQ(raridi::ui::FileDialogs::getSaveFileName(nullptr, QStringLiteral("Save")), "");
    ASSERT_EQ(files.requests().size(), 2);
    EXPECT_EQ(files.requests()[0].kind, raridi::ui::FileDialogKind::Open);
    EXPECT_EQ(files.requests()[0].filter, "Text File(*.TXT)");
    EXPECT_EQ(files.requests()[1].kind, raridi::ui::FileDialogKind::Save);
}

TEST(FileDialogs, FiltersWithPipesBecomeDialogFilters)
{
    using raridi::ui::FileDialogs;
    EXPECT_EQ(FileDialogs::filterFromPipes(QStringLiteral("Text File(*.TXT)|*.TXT")), "Text File(*.TXT) (*.TXT)");
    EXPECT_EQ(FileDialogs::filterFromPipes(QStringLiteral("Pictures|*.bmp;*.jpg|All Files|*.*")),
              "Pictures (*.bmp *.jpg);;All Files (*.*)");
    EXPECT_EQ(FileDialogs::filterFromPipes(QStringLiteral("Images (*.png)")), "Images (*.png)");
}

namespace {
// Shows an information box of the lines, one a line, as the program tells a note.
void tellNote(const QStringList &lines)
{
    raridi::ui::MsgRequest req;
    req.kind = MsgKind::Information;
    req.text = lines.join(QLatin1Char('\r'));
    req.title = QStringLiteral("raridi");
    Msg::showBox(req);
}
} // namespace

// A note of more lines than a box holds (the pupils whose roll numbers moved on, say)
// comes whole in a box whose text scrolls, each line on one line: nothing is left out or
// broken in two. Enter closes it. A short message stays a message box.
TEST(Msg, ALongListComesWholeInABoxThatScrolls)
{
    using raridi::ui::MsgRequest;
    QStringList lines{QStringLiteral("Saved. A pupil whose roll number was taken has the number after the highest of her "
                                     "class and section:")};
    for (int i = 1; i <= 115; ++i)
        lines << QStringLiteral("ASHA KUMARI SHARMA %1 (Adm No. %2) in NURSERY A with Roll No. %3: No. %1 was taken")
                     .arg(i)
                     .arg(11000 + i)
                     .arg(200 + i);
    bool seen = false;
    raridi::test::whenModal(QStringLiteral("MsgLongText"), [&](QWidget *box) {
        seen = true;
        auto *pane = box->findChild<QPlainTextEdit *>(QStringLiteral("Text"));
        ASSERT_TRUE(pane);
        EXPECT_EQ(pane->toPlainText().split(QLatin1Char('\n')), lines);
        // One line a pupil as shown: the widest line fits the pane's width.
        int widest = 0;
        for (const QString &l : lines)
            widest = std::max(widest, pane->fontMetrics().horizontalAdvance(l));
        EXPECT_LE(widest, pane->viewport()->width() - 2 * int(pane->document()->documentMargin()));
        EXPECT_GT(pane->verticalScrollBar()->maximum(), 0) << "the list scrolls";
        QTest::keyClick(box->focusWidget(), Qt::Key_Return);
    });
    tellNote(lines);
    EXPECT_TRUE(seen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    MsgRequest req;
    req.kind = MsgKind::Information;
    req.title = QStringLiteral("raridi");
    bool shortOne = false;
    raridi::test::whenModal(QStringLiteral(""), [&](QWidget *box) {
        shortOne = qobject_cast<QMessageBox *>(box) != nullptr;
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
    });
    req.text = QStringLiteral("Record Saved !!!");
    Msg::showBox(req);
    EXPECT_TRUE(shortOne);
}

// The long note's box is read from the keyboard as well: while OK has it, Down and Up scroll
// a line, PgDn and PgUp a pane, Ctrl+End and Ctrl+Home to the end and the start, and Enter or
// Esc close the box (a clerk who could only use the mouse read 36 of 120 lines). The box is as
// tall as its text: a note of three lines shows them whole in a pane no taller than they are,
// and a long one takes the screen's height, within it.
TEST(Msg, TheLongNotesBoxScrollsByKeysAndIsAsTallAsItsText)
{
    QStringList lines;
    for (int i = 1; i <= 120; ++i)
        lines << QStringLiteral("Line %1 of the note: ASHA KUMARI SHARMA (Adm No. %2) moved on to Roll No. %3").arg(i).arg(11000 + i).arg(i);
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    for (const int closer : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(closer == Qt::Key_Return ? "closed by Enter" : "closed by Esc");
        bool seen = false;
        raridi::test::whenModal(QStringLiteral("MsgLongText"), [&](QWidget *box) {
            seen = true;
            auto *pane = box->findChild<QPlainTextEdit *>(QStringLiteral("Text"));
            ASSERT_TRUE(pane);
            QScrollBar *bar = pane->verticalScrollBar();
            ASSERT_GT(bar->maximum(), bar->pageStep()) << "the note does not scroll";
            EXPECT_LE(box->frameGeometry().height(), room.height()) << "the box is taller than the screen";
            EXPECT_GT(pane->height(), room.height() * 7 / 10) << "the box leaves the screen's height unused";
            QWidget *keys = box->focusWidget();
            ASSERT_TRUE(keys);
            EXPECT_EQ(keys->objectName(), QStringLiteral("OK"));
            // Where each key leaves the scroll bar, from where it stood: lines down (up when
            // negative), panes, or the end (kEnd) or the start (kStart).
            constexpr int kEnd = 1000000, kStart = -1000000;
            const struct Step {
                const char *key;
                int code;
                Qt::KeyboardModifiers mods;
                int lines, panes;
            } steps[] = {
                {"Down", Qt::Key_Down, Qt::NoModifier, 1, 0},
                {"PgDn", Qt::Key_PageDown, Qt::NoModifier, 0, 1},
                {"Up", Qt::Key_Up, Qt::NoModifier, -1, 0},
                {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, kEnd, 0},
                {"PgUp", Qt::Key_PageUp, Qt::NoModifier, 0, -1},
                {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, kStart, 0},
            };
            for (const Step &s : steps) {
                const int from = bar->value();
                const int want = s.lines == kEnd     ? bar->maximum()
                                 : s.lines == kStart ? 0
                                                     : std::clamp(from + s.lines + s.panes * bar->pageStep(), 0, bar->maximum());
                QTest::keyClick(keys, Qt::Key(s.code), s.mods);
                // (A pane's page is the lines it shows, one more or less as the pane scrolls.)
                EXPECT_NEAR(bar->value(), want, s.panes ? 1 : 0) << "after " << s.key;
                EXPECT_TRUE(box->isVisible()) << s.key << " closed the box";
            }
            QTest::keyClick(keys, Qt::Key(closer));
        });
        tellNote(lines);
        EXPECT_TRUE(seen);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the box stayed open";
    }

    // Three lines, one wider than a message box's line: whole, in a pane as tall as they are.
    const QStringList three{QStringLiteral("Saved. Two pupils moved on:"),
                            QStringLiteral("ASHA KUMARI SHARMA (Adm No. 11001) in NURSERY A with Roll No. 201: No. 1 "
                                           "was taken by BIJU, who was admitted on another desktop meanwhile"),
                            QStringLiteral("CHITRA (Adm No. 11002) in NURSERY A with Roll No. 202")};
    bool seen = false;
    raridi::test::whenModal(QStringLiteral("MsgLongText"), [&](QWidget *box) {
        seen = true;
        auto *pane = box->findChild<QPlainTextEdit *>(QStringLiteral("Text"));
        ASSERT_TRUE(pane);
        EXPECT_EQ(pane->verticalScrollBar()->maximum(), 0) << "three lines do not show whole";
        // Its lines as shown (a line wider than the pane wraps in two).
        const int shown = int(pane->document()->documentLayout()->documentSize().height());
        EXPECT_GE(shown, 3);
        const int tall = shown * pane->fontMetrics().lineSpacing() + 2 * pane->frameWidth()
                         + 2 * int(pane->document()->documentMargin()) + 8;
        EXPECT_LE(pane->height(), tall) << "the pane is taller than its lines";
        QTest::keyClick(box->focusWidget(), Qt::Key_Return);
    });
    tellNote(three);
    EXPECT_TRUE(seen);
}

// A question of more lines than a box holds (a hundred and twenty pupils to go on with, say)
// keeps its Yes and No in view, below the text, which scrolls as a long note's does; the box
// is no taller than the screen. It is answered as any question is: Y or N at once, Enter the
// default answer, Esc No. Before, its buttons stood below the screen's foot.
TEST(Msg, ALongQuestionKeepsItsAnswersInView)
{
    QStringList lines{QStringLiteral("These pupils have no bill for the month:")};
    for (int i = 1; i <= 120; ++i)
        lines << QStringLiteral("ASHA KUMARI SHARMA %1 (Adm No. %2) in NURSERY A").arg(i).arg(11000 + i);
    lines << QStringLiteral("Bill them now?");
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    const struct Case {
        const char *what;
        int key;
        bool defaultYes;
        bool yes; // the answer
    } cases[] = {
        {"Y", Qt::Key_Y, false, true},
        {"N", Qt::Key_N, true, false},
        {"Enter, No by default", Qt::Key_Return, false, false},
        {"Enter, Yes by default", Qt::Key_Return, true, true},
        {"Esc", Qt::Key_Escape, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        bool seen = false;
        // Whatever box comes (a message box, or one whose text scrolls).
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget *box = QApplication::activeModalWidget();
            if (!box || !box->isVisible() || seen)
                return;
            seen = true;
            poll.stop();
            EXPECT_LE(box->frameGeometry().height(), room.height()) << "the box is taller than the screen";
            QAbstractButton *no = nullptr;
            for (const QString &answer : {QStringLiteral("Yes"), QStringLiteral("No")}) {
                QAbstractButton *button = nullptr;
                for (QAbstractButton *b : box->findChildren<QAbstractButton *>())
                    if (b->isVisible() && b->text().remove(QLatin1Char('&')) == answer)
                        button = b;
                ASSERT_TRUE(button) << "no " << answer.toStdString();
                if (answer == QLatin1String("No"))
                    no = button;
                const QRect shown(button->mapToGlobal(QPoint(0, 0)), button->size());
                EXPECT_TRUE(room.contains(shown)) << answer.toStdString() << " is not in view";
            }
            auto *pane = box->findChild<QPlainTextEdit *>(QStringLiteral("Text"));
            if (!pane || !room.contains(QRect(no->mapToGlobal(QPoint(0, 0)), no->size()))) {
                no->click(); // (answered, for the run to go on)
                return;
            }
            EXPECT_EQ(pane->toPlainText().split(QLatin1Char('\n')), lines);
            EXPECT_GT(pane->verticalScrollBar()->maximum(), 0) << "the text does not scroll";
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key(c.key));
        });
        poll.start();
        raridi::ui::MsgRequest req;
        req.kind = MsgKind::Question;
        req.text = lines.join(QLatin1Char('\r'));
        req.title = QStringLiteral("raridi");
        req.defaultYes = c.defaultYes;
        const bool yes = Msg::showBox(req).yes;
        EXPECT_TRUE(seen);
        EXPECT_EQ(yes, c.yes);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the box stayed open";
    }
}

// A question that comes on its own (the server's "... Reconnect?") with a text of more lines
// than the screen holds keeps its Yes and No in view below the text, which scrolls; the box
// is no taller than the screen, and Alt+N still answers it. Before, its buttons stood below
// the screen's foot.
TEST(Msg, ALongQuestionThatComesOnItsOwnKeepsItsAnswersInView)
{
    QStringList lines{QStringLiteral("The connection to the server was lost:")};
    for (int i = 1; i <= 120; ++i)
        lines << QStringLiteral("server closed the connection unexpectedly while line %1 was being read").arg(i);
    lines << QStringLiteral("Reconnect?");
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    bool seen = false;
    raridi::test::whenModal(QStringLiteral("MsgUnaskedQuestion"), [&](QWidget *box) {
        seen = true;
        EXPECT_LE(box->frameGeometry().height(), room.height()) << "the box is taller than the screen";
        for (const char *name : {"Yes", "No"}) {
            auto *button = box->findChild<QAbstractButton *>(QString::fromLatin1(name));
            EXPECT_TRUE(button && button->isVisible()) << name;
            if (button) {
                EXPECT_TRUE(room.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())))
                    << name << " is not in view";
            }
        }
        if (auto *pane = box->findChild<QScrollArea *>()) {
            EXPECT_GT(pane->verticalScrollBar()->maximum(), 0) << "the text does not scroll";
            QTest::keyClick(box->focusWidget(), Qt::Key_PageDown);
            EXPECT_GT(pane->verticalScrollBar()->value(), 0) << "PgDn does not scroll the text";
        } else {
            ADD_FAILURE() << "the text has no pane that scrolls";
        }
        QTest::keyClick(box->focusWidget(), Qt::Key_N, Qt::AltModifier);
    });
    raridi::ui::MsgRequest req;
    req.kind = MsgKind::Question;
    req.text = lines.join(QLatin1Char('\r'));
    req.title = QStringLiteral("raridi");
    req.unasked = true;
    EXPECT_FALSE(Msg::showBox(req).yes);
    EXPECT_TRUE(seen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the box stayed open";
}
