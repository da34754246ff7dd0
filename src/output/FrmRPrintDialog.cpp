/*
 * Asks how a text printout should look and hands the answers to the caller, without printing
 * anything itself. The constructor builds the controls, then loads their values from the settings.
 * The buttons end in finish(), which leaves a code in the hidden Text3 and closes the dialog
 * through done(); the caller then reads resultCode() and settings(). Neither Save nor Check1
 * stores anything here: the answers become defaults when the caller runs saveAsDefaults().
 */
#include "output/FrmRPrintDialog.h"

#include "common/FocusHighlight.h"
#include "db/Connection.h"
#include "output/PrintDialogParts.h"
#include "platform/Settings.h"
#include "ui/Msg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace raridi::output {

namespace {
const char *kSection = "RPRINT";
QCheckBox *check(QWidget *p, const char *name, const QString &caption)
{
    auto *c = new QCheckBox(caption, p);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}
QPushButton *button(QWidget *p, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, p);
    b->setObjectName(QString::fromLatin1(name));
    stylePrintButton(b);
    return b;
}
// The comparison is exact and case-sensitive, so a stored "Yes" or "1" counts as off; def decides
// when the key has not been saved.
bool yes(const QString &key, const char *def)
{
    return platform::GetAppSetting(QString::fromLatin1(kSection), key, QString::fromLatin1(def)) == QLatin1String("YES");
}
} // namespace

FrmRPrintDialog::FrmRPrintDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmRPrintDialog"));
    setWindowTitle(QStringLiteral(" Print"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text3 = new QLineEdit(this);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->hide();
    // Creation order is also the tab order, since no setTabOrder() call changes it, and
    // eventFilter() walks it with focusNextChild(). The boxes are therefore created in the order
    // in which the layout shows them, not by number: 2, 3, 6, 7, 4, 5, 1.
    Check2 = check(this, "Check2", QStringLiteral("Print Header On First Page Only"));
    Check3 = check(this, "Check3", QStringLiteral("Print Header On All Pages"));
    Check6 = check(this, "Check6", QStringLiteral("Print Report Title On First Page Only"));
    Check7 = check(this, "Check7", QStringLiteral("Print Report Title On Each Pages"));
    Check4 = check(this, "Check4", QStringLiteral("Print Page No. At The End of Page (Page Footer)"));
    // "&&" shows as a single "&"; one alone would turn the next character into a shortcut key.
    Check5 = check(this, "Check5", QStringLiteral("Print Date && Time At The End of Page (Page Footer)"));
    Check1 = check(this, "Check1", QStringLiteral("Save As Default Print Setting"));
    Command2 = button(this, "Command2", QStringLiteral("Previe&w"));
    Command3 = button(this, "Command3", QStringLiteral("&Print"));
    Command1 = button(this, "Command1", QStringLiteral("&Save"));
    Command4 = button(this, "Command4", QStringLiteral("&Reject"));

    auto *root = new QVBoxLayout(this);
    auto *top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Lines Per Page")), 0, 0);
    top->addWidget(Text1, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Characters Per Line")), 1, 0);
    top->addWidget(Text2, 1, 1);
    root->addLayout(top);
    for (QCheckBox *c : {Check2, Check3, Check6, Check7, Check4, Check5, Check1})
        root->addWidget(c);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Command2, Command3, Command1, Command4})
        buttons->addWidget(b);
    root->addLayout(buttons);

    // Load: the stored defaults of this desktop.
    const QString sec = QString::fromLatin1(kSection);
    // The key names have to match those in saveAsDefaults(), or a saved answer would not come
    // back. With nothing saved the dialog opens with 60 lines, 110 characters, and the page number
    // and both title boxes ticked.
    Text1->setText(platform::GetAppSetting(sec, QStringLiteral("LinesperPage"), QStringLiteral("60")));
    Text2->setText(platform::GetAppSetting(sec, QStringLiteral("CharPerLine"), QStringLiteral("110")));
    Check2->setChecked(yes(QStringLiteral("PHF"), "NO"));
    Check3->setChecked(yes(QStringLiteral("PHA"), "NO"));
    Check4->setChecked(yes(QStringLiteral("PGN"), "YES"));
    Check5->setChecked(yes(QStringLiteral("PDF"), "NO"));
    Check6->setChecked(yes(QStringLiteral("PRF"), "YES"));
    Check7->setChecked(yes(QStringLiteral("PRA"), "YES"));

    for (QWidget *w : std::initializer_list<QWidget *>{Text1, Text2, Check1, Check2, Check3, Check4, Check5, Check6,
                                                       Check7, Command1, Command2, Command3, Command4})
        w->installEventFilter(this);
    connect(Command2, &QPushButton::clicked, this, [this] { finish(5); });
    connect(Command1, &QPushButton::clicked, this, [this] { finish(25); });
    // Print and Reject ask first; a No leaves the dialog open with its answers unchanged, while
    // Preview and Save close at once.
    connect(Command3, &QPushButton::clicked, this, [this] {
        if (ui::Msg::question(QStringLiteral("Print  !!!\rAre you Sure ?")))
            finish(15);
    });
    connect(Command4, &QPushButton::clicked, this, [this] {
        if (ui::Msg::question(QStringLiteral("Reject  !!!\rAre you Sure ?")))
            finish(0);
    });
    Text1->setFocus();
}

// Text3 must hold the code before done() runs, because closing ends exec() and the caller reads
// resultCode() next. 0 gives Rejected; 5, 15 and 25 give Accepted, so it takes resultCode() to
// tell Preview, Print and Save apart.
void FrmRPrintDialog::finish(int code)
{
    Text3->setText(QString::number(code));
    hide();
    done(code ? QDialog::Accepted : QDialog::Rejected);
}

// QDialog's own closing, such as Esc in a text box, comes through here too, so the highlight is
// cleared however the dialog ends. That route skips finish() and leaves Text3 as it was.
void FrmRPrintDialog::done(int r)
{
    common::ClearActiveControlHighlight();
    QDialog::done(r);
}

int FrmRPrintDialog::resultCode() const { return int(db::val(Text3->text())); }

TextPrintSettings FrmRPrintDialog::settings() const
{
    TextPrintSettings s;
    s.linesPerPage = int(db::val(Text1->text()));
    s.charsPerLine = int(db::val(Text2->text()));
    s.headerFirstPage = Check2->isChecked();
    s.headerAllPages = Check3->isChecked();
    s.titleFirstPage = Check6->isChecked();
    s.titleAllPages = Check7->isChecked();
    s.pageNumber = Check4->isChecked();
    s.dateTime = Check5->isChecked();
    return s;
}

void FrmRPrintDialog::saveAsDefaults() const
{
    const QString sec = QString::fromLatin1(kSection);
    auto yn = [](bool on) { return on ? QStringLiteral("YES") : QStringLiteral("NO"); };
    // The box text goes through db::val() first, so what is stored is a number and not the raw
    // typing.
    platform::SaveAppSetting(sec, QStringLiteral("LinesperPage"), QString::number(db::val(Text1->text())));
    platform::SaveAppSetting(sec, QStringLiteral("CharPerLine"), QString::number(db::val(Text2->text())));
    platform::SaveAppSetting(sec, QStringLiteral("PHF"), yn(Check2->isChecked()));
    platform::SaveAppSetting(sec, QStringLiteral("PHA"), yn(Check3->isChecked()));
    platform::SaveAppSetting(sec, QStringLiteral("PGN"), yn(Check4->isChecked()));
    platform::SaveAppSetting(sec, QStringLiteral("PDF"), yn(Check5->isChecked()));
    platform::SaveAppSetting(sec, QStringLiteral("PRF"), yn(Check6->isChecked()));
    platform::SaveAppSetting(sec, QStringLiteral("PRA"), yn(Check7->isChecked()));
}

// Returning true swallows a key; returning false or calling the base lets the control have it. On
// the check boxes Enter moves forward and Up moves back; on the buttons Esc goes to Text1 instead
// of closing the dialog.
bool FrmRPrintDialog::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn && !qobject_cast<QPushButton *>(o))
        common::HighlightActiveControl(this, static_cast<QWidget *>(o), 0);
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto *k = static_cast<QKeyEvent *>(e);
    if (qobject_cast<QPushButton *>(o)) {
        if (k->key() == Qt::Key_Escape) {
            Text1->setFocus();
            return true;
        }
        return false;
    }
    if (o == Text1 || o == Text2)
        return QDialog::eventFilter(o, e);   // Enter does nothing in the number boxes
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        focusNextChild();
        return true;
    }
    if (k->key() == Qt::Key_Up) {
        focusPreviousChild();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

} // namespace raridi::output
