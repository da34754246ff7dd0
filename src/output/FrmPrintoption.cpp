/*
 * Runs the print dialog of a form: prepare() empties it and loads the default style, the clerk
 * edits the settings, a button records an action and closes the window, and choice() turns the box
 * texts into values for the caller. The state lives in the edit boxes, hidden ones included, so
 * setting a box can set off work: a new number in Text13 loads that style, a new paper name in
 * Text7 shows or hides the page size boxes. Names typed by the clerk are resolved when the focus
 * leaves their box and again when a button is pressed. Call prepare() before each showing and
 * choice() after the window has closed.
 */
#include "output/FrmPrintoption.h"

#include "common/FocusHighlight.h"
#include "common/ReadOrNone.h"
#include "output/PaperSizes.h"
#include "output/PrintDialogParts.h"
#include "output/PrintStyles.h"
#include "picklists/PickLists.h"
#include "ui/KeyRouter.h"
#include "ui/Msg.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace raridi::output {

namespace {
// Ten significant digits without trailing zeros, so 8.50 shows as 8.5 and 11.0 as 11.
QString numText(double v) { return QString::number(v, 'g', 10); }

QLineEdit *box(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}
} // namespace

FrmPrintoption::FrmPrintoption(db::Connection &cnn, QWidget *parent) : QDialog(parent), cnn_(cnn)
{
    setObjectName(QStringLiteral("FrmPrintoption"));
    setWindowTitle(QStringLiteral(" Print"));
    Text1 = box(this, "Text1"); Text2 = box(this, "Text2"); Text3 = box(this, "Text3");
    Text4 = box(this, "Text4"); Text5 = box(this, "Text5"); Text6 = box(this, "Text6");
    Text7 = box(this, "Text7"); Text8 = box(this, "Text8"); Text9 = box(this, "Text9");
    Text10 = box(this, "Text10"); Text11 = box(this, "Text11"); Text12 = box(this, "Text12");
    Text13 = box(this, "Text13"); Text14 = box(this, "Text14"); Text15 = box(this, "Text15");
    // These boxes are never shown; they carry values between the methods: the paper code (Text10),
    // the form number (Text12), the style number (Text13), the report file name (Text14) and the
    // chosen action (Text15).
    for (QLineEdit *h : {Text10, Text12, Text13, Text14, Text15})
        h->hide();
    Check1 = new QCheckBox(QStringLiteral("Save As Default Print Style "), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2 = new QCheckBox(QStringLiteral("Save As Default Print Style Setting"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check3 = new QCheckBox(this);
    Check3->setObjectName(QStringLiteral("Check3"));
    Check3->hide();
    Option1 = new QRadioButton(QStringLiteral("Portrait"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Landscape"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Command2 = new QPushButton(QStringLiteral("Previe&w"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command3 = new QPushButton(QStringLiteral("&Print"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command1 = new QPushButton(QStringLiteral("&Designer"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command4 = new QPushButton(QStringLiteral("&Reject"), this);
    Command4->setObjectName(QStringLiteral("Command4"));
    for (QPushButton *b : {Command2, Command3, Command1, Command4})
        stylePrintButton(b);

    // This limits the characters, not the shape of the number: an empty box or "1.2.3" passes here
    // too, and the text becomes a number when db::val reads it.
    auto *numbers = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.\\-]*")), this);
    for (QLineEdit *e : {Text1, Text2, Text3, Text4, Text5, Text6, Text8, Text9}) {
        e->setValidator(numbers);
        e->setAlignment(Qt::AlignRight);
    }
    for (QLineEdit *e : {Text1, Text2, Text3, Text4, Text8, Text9})
        e->setToolTip(QStringLiteral("Value In Inch"));

    auto *root = new QVBoxLayout(this);
    auto *p1 = new QGroupBox(this);
    auto *g1 = new QGridLayout(p1);
    auto addPair = [](QGridLayout *g, int row, int col, const QString &label, QLineEdit *e) {
        g->addWidget(new QLabel(label), row, col * 2);
        g->addWidget(e, row, col * 2 + 1);
    };
    addPair(g1, 0, 0, QStringLiteral("Left Margins"), Text1);
    addPair(g1, 0, 1, QStringLiteral("Right Margins"), Text2);
    addPair(g1, 1, 0, QStringLiteral("Top Margins"), Text3);
    addPair(g1, 1, 1, QStringLiteral("Bottom Margins"), Text4);
    addPair(g1, 2, 0, QStringLiteral("Lines Per Page"), Text5);
    addPair(g1, 2, 1, QStringLiteral("Char Per Inch"), Text6);
    root->addWidget(p1);
    auto *p2 = new QGroupBox(this);
    auto *g2 = new QGridLayout(p2);
    g2->addWidget(new QLabel(QStringLiteral("Paper Size")), 0, 0);
    g2->addWidget(Text7, 1, 0);
    lblWidth_ = new QLabel(QStringLiteral("Page Width"));
    lblHeight_ = new QLabel(QStringLiteral("Page Height"));
    g2->addWidget(lblWidth_, 0, 1);
    g2->addWidget(Text8, 1, 1);
    g2->addWidget(lblHeight_, 0, 2);
    g2->addWidget(Text9, 1, 2);
    g2->setColumnStretch(0, 2);
    root->addWidget(p2);
    auto *p3 = new QGroupBox(this);
    auto *g3 = new QHBoxLayout(p3);
    g3->addWidget(new QLabel(QStringLiteral("Print Style")));
    g3->addWidget(Text11, 1);
    root->addWidget(p3);
    auto *row = new QHBoxLayout;
    auto *orient = new QGroupBox(QStringLiteral(" Orientation "), this);
    auto *og = new QVBoxLayout(orient);
    og->addWidget(Option1);
    og->addWidget(Option2);
    row->addWidget(orient);
    auto *checks = new QVBoxLayout;
    checks->addWidget(Check1);
    checks->addWidget(Check2);
    row->addLayout(checks, 1);
    root->addLayout(row);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Command2, Command3, Command1, Command4})
        buttons->addWidget(b);
    root->addLayout(buttons);
    // The size is taken while the page width and height boxes still count in the layout, so the
    // window keeps its size when paperChanged() hides them later.
    setFixedSize(sizeHint().expandedTo(QSize(520, 0)));

    QWidget::setTabOrder(Text1, Text2); QWidget::setTabOrder(Text2, Text3);
    QWidget::setTabOrder(Text3, Text4); QWidget::setTabOrder(Text4, Text5);
    QWidget::setTabOrder(Text5, Text6); QWidget::setTabOrder(Text6, Text7);
    QWidget::setTabOrder(Text7, Text8); QWidget::setTabOrder(Text8, Text9);
    QWidget::setTabOrder(Text9, Text11); QWidget::setTabOrder(Text11, Option1);
    QWidget::setTabOrder(Option1, Check1); QWidget::setTabOrder(Check1, Check2);
    QWidget::setTabOrder(Check2, Command2); QWidget::setTabOrder(Command2, Command3);
    QWidget::setTabOrder(Command3, Command1); QWidget::setTabOrder(Command1, Command4);

    for (QWidget *w : std::initializer_list<QWidget *>{Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9,
                                                       Text11, Option1, Option2, Check1, Check2, Command1,
                                                       Command2, Command3, Command4})
        w->installEventFilter(this);

    // Capitals as the clerk types. textEdited does not fire for setText, so the rewrite cannot
    // call itself. Just a to z change, one character for one, so the old cursor position stays
    // valid; setText moves the cursor to the end, and it is put back. Typing b between A and C
    // gives "AbC" with the cursor at 2, then "ABC" with the cursor at 2 again instead of 3.
    auto upper = [](QLineEdit *e) {
        connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
            const int pos = e->cursorPosition();
            QString u = t;
            for (QChar &c : u)
                if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                    c = c.toUpper();
            if (u != t) {
                e->setText(u);
                e->setCursorPosition(pos);
            }
        });
    };
    upper(Text11);
    upper(Text7);
    // Enter in the Print Style box: a style named moves on, a blank or unknown name opens
    // the list. No style is the form's own print: once the list left the box blank (Esc),
    // the next Enter goes on instead of opening the list again.
    keys_ = new ui::KeyRouter(this);
    keys_->onKey(Text11, Qt::Key_Return, [this] {
        if (!Text11->text().trimmed().isEmpty() && lookupStyle())
            focusNextChild();
        else
            openStyleList();
    });
    keys_->setOptionalBox(Text11, true);
    // The style number box is the trigger for loading: whoever puts a different number in it gets
    // that style's settings in the window. Setting the same number again emits no signal and loads
    // nothing.
    connect(Text13, &QLineEdit::textChanged, this, [this] { LoadPrintOptionStyle(); });
    connect(Text7, &QLineEdit::textChanged, this, [this] { paperChanged(); });
    connect(Command2, &QPushButton::clicked, this, [this] { choose(PrintAction::Preview); });
    connect(Command3, &QPushButton::clicked, this, [this] { choose(PrintAction::Print); });
    connect(Command1, &QPushButton::clicked, this, [this] { choose(PrintAction::Designer); });
    connect(Command4, &QPushButton::clicked, this, [this] { reject(); });
    Text11->setFocus();
    // Set by hand because the focus event may not arrive until the window is active, and choose()
    // needs to know which box to check.
    editing_ = Text11;
}

void FrmPrintoption::prepare(qint64 formno)
{
    Text12->setText(QString::number(formno));
    Check1->setChecked(false);
    Check2->setChecked(false);
    // Emptied before the default style is read, so a form without one starts with blank boxes and
    // Portrait instead of the settings of the previous print.
    for (QLineEdit *e : {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10, Text11})
        e->clear();
    Option1->setChecked(true);
    Check3->setChecked(false);
    // With no action recorded, choice() answers Reject until a button is pressed.
    Text15->clear();
    editing_ = Text11;
    // The direct load is needed because Text13 keeps its number between showings. If it still
    // holds 7 and the default is 7 again, setText emits no signal and the boxes just emptied would
    // stay blank. With a different number the style is loaded twice, with the same result.
    common::readOrNone([&](db::Connection &) {
        if (auto d = formDefaultStyle(cnn_, formno)) {
            Text13->setText(QString::number(*d));
            LoadPrintOptionStyle();
        }
    });
    Text11->setFocus();
}

// A failed read or a number without a style returns before any box is touched, so the window keeps
// what it showed.
void FrmPrintoption::LoadPrintOptionStyle()
{
    std::optional<PrintStyle> s;
    if (!common::readOrNone([&](db::Connection &) { s = loadPrintStyle(cnn_, qint64(db::val(Text13->text()))); }))
        return;
    if (!s)
        return;
    Text11->setText(s->sname);
    // The paper name goes in first: the code lookup on the next line works from this box, and the
    // change also decides whether the width and height boxes are visible.
    Text7->setText(s->paperSize);
    LookupPaperSizeCode(Text7, Text10);
    Text8->setText(numText(s->paperWidth));
    Text9->setText(numText(s->paperHeight));
    Text1->setText(numText(s->leftMargin));
    Text2->setText(numText(s->rightMargin));
    Text3->setText(numText(s->topMargin));
    Text4->setText(numText(s->bottomMargin));
    Text5->setText(numText(s->linesPerPage));
    Text6->setText(numText(s->charPerInch));
    Text14->setText(s->reportFilename);
    Check3->setChecked(s->dosPrinting);
    // A stored orientation other than 1 or 2 leaves the buttons as they were.
    if (s->orientation == 1)
        Option1->setChecked(true);
    else if (s->orientation == 2)
        Option2->setChecked(true);
}

// A tick the clerk gave that could not be kept is said: the print goes on with the
// settings on the window, and the style stays as it was in the data file.
static void tellStyleNotSaved(const QString &what, const db::Error &e)
{
    ui::Msg::warning(what + QLatin1Char('\r') + e.message() + QLatin1Char('\r')
                     + QStringLiteral("This print takes the settings as typed; tick the box again at the next print "
                                      "to keep them."));
}

// Ties the form number to the style number, both read from hidden boxes. The error is caught here
// so that choose() still goes on to print.
void FrmPrintoption::SaveFormDefaultPrintStyle()
{
    try {
        saveFormDefaultPrintStyle(cnn_, qint64(db::val(Text12->text())), qint64(db::val(Text13->text())));
    } catch (const db::Error &e) {
        tellStyleNotSaved(QStringLiteral("Default Print Style Not Saved ???"), e);
    }
}

void FrmPrintoption::SavePrintOptionsToStyle()
{
    // Carries the style number and the page settings on the window; the name, the report file and
    // the text-mode flag are not filled in.
    PrintStyle s;
    s.sno = qint64(db::val(Text13->text()));
    s.paperSize = Text7->text();
    s.paperWidth = db::val(Text8->text());
    s.paperHeight = db::val(Text9->text());
    s.leftMargin = db::val(Text1->text());
    s.rightMargin = db::val(Text2->text());
    s.topMargin = db::val(Text3->text());
    s.bottomMargin = db::val(Text4->text());
    s.linesPerPage = db::val(Text5->text());
    s.charPerInch = db::val(Text6->text());
    s.orientation = Option1->isChecked() ? 1 : Option2->isChecked() ? 2 : 0;
    try {
        savePrintOptionsToStyle(cnn_, s);
    } catch (const db::Error &e) {
        tellStyleNotSaved(QStringLiteral("Print Style Not Saved ???"), e);
    }
}

PrintChoice FrmPrintoption::choice() const
{
    PrintChoice c;
    // The enum has int as its base, so a number outside its values can be held here and tested on
    // the next line. 0 to 3 stand as they are; 4 or -1 becomes Reject.
    c.action = PrintAction(int(db::val(Text15->text())));
    if (int(c.action) < 0 || int(c.action) > 3)
        c.action = PrintAction::Reject;
    c.leftMargin = db::val(Text1->text());
    c.rightMargin = db::val(Text2->text());
    c.topMargin = db::val(Text3->text());
    c.bottomMargin = db::val(Text4->text());
    c.linesPerPage = db::val(Text5->text());
    c.charPerInch = db::val(Text6->text());
    c.paperCode = int(db::val(Text10->text()));
    c.pageWidth = db::val(Text8->text());
    c.pageHeight = db::val(Text9->text());
    c.orientation = Option1->isChecked() ? 1 : Option2->isChecked() ? 2 : 0;
    c.dosPrinting = Check3->isChecked();
    c.layoutName = Text14->text().trimmed();
    return c;
}

// Turns the typed name into a style. True means the box may be left, which includes a blank one,
// so a caller that needs a name must test for blank first, as the Enter handler does. A name found
// is replaced by its stored spelling; a failed read counts as not found.
bool FrmPrintoption::lookupStyle()
{
    if (Text11->text().trimmed().isEmpty())
        return true;
    std::optional<PrintStyle> s;
    common::readOrNone([&](db::Connection &) {
        s = findPrintStyle(cnn_, Text11->text());
    });
    if (!s)
        return false;
    Text11->setText(s->sname);
    // Another style loads; the style already shown keeps what the clerk changed.
    if (Text13->text() != QString::number(s->sno))
        Text13->setText(QString::number(s->sno));
    return true;
}

void FrmPrintoption::openStyleList()
{
    // The list is limited to the styles of the current form, whose number is bound to the
    // placeholder.
    picklists::ShowPickList(Text11, QStringLiteral("SELECT Sname AS B FROM PrintFiledetail WHERE Formno = ? ORDER BY Sname"),
                            QStringLiteral("PRINT STYLE LIST"), Check1, {qint64(db::val(Text12->text()))});
    // Resolves the name now in the box, so a style picked from the list is loaded at once. If the
    // list left the box blank, nothing changes.
    lookupStyle();
}

void FrmPrintoption::openPaperList()
{
    // After a choice the focus stays in the Paper Size box.
    picklists::ShowFixedChoiceList(Text7, paperSizeNames().join(QLatin1Char(',')),
                                   QStringLiteral("AVAILABLE REPORT FILES"), Text7);
    // Brings the paper code in line with the name now in the box; a name that gives no code keeps
    // the clerk here.
    if (!LookupPaperSizeCode(Text7, Text10))
        Text7->setFocus();
}

// Shows the page width and height with their labels for the two papers whose size is typed,
// whatever the case or outer spaces: " custom " shows them, "A4" hides them. Hiding does not clear
// the boxes, so choice() and SavePrintOptionsToStyle() still read their values.
void FrmPrintoption::paperChanged()
{
    const QString t = Text7->text();
    // The capitals rewrite can signal one keystroke twice; the box's own text is compared, so a
    // repeat does nothing.
    if (t == lastPaper_)
        return;
    lastPaper_ = t;
    const QString u = t.trimmed().toUpper();
    const bool show = u == QLatin1String("CUSTOM") || u == QLatin1String("EXACT HEIGHT");
    for (QWidget *w : std::initializer_list<QWidget *>{Text8, Text9, lblWidth_, lblHeight_})
        w->setVisible(show);
}

// The checks also do work: passing a style name may load that style, and passing a paper name
// refreshes the code in Text10. Other boxes have nothing to look up and pass.
bool FrmPrintoption::validBox(QLineEdit *box)
{
    if (box == Text11)
        return lookupStyle();
    if (box == Text7)
        return LookupPaperSizeCode(Text7, Text10);
    return true;
}

void FrmPrintoption::focusLeaving(QLineEdit *box)
{
    // Only a move inside this window checks the box (a pick list or another window
    // taking the focus does not), and Reject never does.
    QWidget *to = QApplication::focusWidget();
    if (!to || to == Command4 || to->window() != this || validBox(box))
        return;
    // The focus change is still under way here, so the return to the box is put off until it has
    // finished.
    refocusLater(this, box);
}

void FrmPrintoption::choose(PrintAction action)
{
    // The box being left must pass its check first: a style name that names no style
    // keeps the focus in its box, so does a paper size that is not in the paper table,
    // and the button does nothing.
    if (editing_ && !validBox(editing_)) {
        editing_->setFocus();
        return;
    }
    // The saves come before the window closes, while their boxes hold the values just checked. A
    // failed save shows its message and the chosen action still goes ahead.
    if (Check1->isChecked())
        SaveFormDefaultPrintStyle();
    if (Check2->isChecked())
        SavePrintOptionsToStyle();
    Text15->setText(QString::number(int(action)));
    hide();
    done(QDialog::Accepted);
}

// Escape and the window's close button also end up here through QDialog, so an action left in the
// box cannot be taken for a choice.
void FrmPrintoption::reject()
{
    Text15->setText(QStringLiteral("0"));
    QDialog::reject();
}

// Accepting and rejecting both pass through here, so the field highlight is cleared however the
// window closes.
void FrmPrintoption::done(int r)
{
    common::ClearActiveControlHighlight();
    QDialog::done(r);
}

bool FrmPrintoption::eventFilter(QObject *o, QEvent *e)
{
    // Buttons are left out so that editing_ still names the last box when one of them is clicked;
    // choose() checks that box.
    if (e->type() == QEvent::FocusIn && !qobject_cast<QPushButton *>(o)) {
        if (auto *box = qobject_cast<QLineEdit *>(o))
            editing_ = box;
        else
            editing_ = nullptr;   // an option or check box: nothing to check on leaving
        common::HighlightActiveControl(this, static_cast<QWidget *>(o), 0);
    }
    if (e->type() == QEvent::MouseButtonDblClick && (o == Text11 || o == Text7)) {
        if (o == Text11)
            openStyleList();
        else
            openPaperList();
        // Consumed, so the box does not also select a word after the list has closed.
        return true;
    }
    if (e->type() == QEvent::FocusOut && (o == Text11 || o == Text7)) {
        const auto reason = static_cast<QFocusEvent *>(e)->reason();
        // Switching to another window or opening a popup is not leaving the field, so the name is
        // not checked then.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            focusLeaving(static_cast<QLineEdit *>(o));
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto *k = static_cast<QKeyEvent *>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (qobject_cast<QPushButton *>(o)) {
        // Escape on a button goes back to the style box; passed on, it would reach QDialog and
        // reject the print. Other keys keep their normal effect on the button.
        if (k->key() == Qt::Key_Escape) {
            Text11->setFocus();
            return true;
        }
        return false;
    }
    if (o == Text7 && enter) {
        if (!Text7->text().trimmed().isEmpty() && LookupPaperSizeCode(Text7, Text10))
            focusNextChild();
        else
            openPaperList();
        return true;
    }
    // Option2 has no place in the tab order set in the constructor, so both buttons name the next
    // field directly instead of relying on the focus chain.
    if ((o == Option1 || o == Option2) && enter) {
        Check1->setFocus();
        return true;
    }
    // Consumed after moving on, because QDialog would otherwise take Enter as a press of its
    // default button and start a preview or print from the middle of the form.
    if (enter) {
        focusNextChild();
        return true;
    }
    // Up steps back a field. On the orientation buttons this also stops the key from switching the
    // choice.
    if (k->key() == Qt::Key_Up) {
        focusPreviousChild();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

} // namespace raridi::output
