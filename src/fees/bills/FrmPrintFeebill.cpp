#include "fees/bills/FrmPrintFeebill.h"

#include "common/AppState.h"
#include "common/Combo.h"
#include "common/FocusHighlight.h"
#include "fees/bills/FrmFeebillHF.h"
#include "fees/bills/ModStudentFeeBillPrint.h"
#include "common/ReadOrNone.h"
#include "ui/EmptyMeansAll.h"
#include "ui/FocusEntry.h"
#include "masters/MasterWindowParts.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/TickList.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace raridi::fees {

namespace parts = masters::parts;

namespace {

const QString kTitle = QStringLiteral("Monthly Fee Bill Print");
const QString kBoxLook = QStringLiteral("color: rgb(255, 255, 0); background-color: rgb(0, 0, 0);");

QComboBox *combo(QWidget *parent, const QString &name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setStyleSheet(kBoxLook);
    return c;
}

QListWidget *list(QWidget *parent)
{
    auto *l = new ui::TickList(parent);
    l->setObjectName(QStringLiteral("List1"));
    l->setStyleSheet(kBoxLook);
    return l;
}

void fill(QComboBox *c, const std::vector<CodeName> &rows)
{
    const QString text = c->currentText();
    c->clear();
    for (const CodeName &r : rows)
        c->addItem(r.name, r.code);
    c->setCurrentIndex(-1);
    c->setEditText(text);
}

void fill(QListWidget *l, const std::vector<CodeName> &rows)
{
    l->clear();
    for (const CodeName &r : rows) {
        auto *item = new QListWidgetItem(r.name, l);
        item->setData(Qt::UserRole, r.code);
    }
}

std::vector<qint64> chosenCodes(const QListWidget *l, bool allWhenNone = false)
{
    std::vector<qint64> out;
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->isSelected())
            out.push_back(l->item(i)->data(Qt::UserRole).toLongLong());
    if (out.empty() && allWhenNone)
        for (int i = 0; i < l->count(); ++i)
            out.push_back(l->item(i)->data(Qt::UserRole).toLongLong());
    return out;
}

qint64 code(const QLineEdit *box)
{
    return qint64(db::val(box->text()));
}

// The window's frame: heading band, an empty caption, a top-level window.
void frameWindow(QWidget *w, const QString &name, int width, int height)
{
    w->setObjectName(name);
    w->setWindowFlag(Qt::Window, true);
    w->setAttribute(Qt::WA_DeleteOnClose, true);
    w->setWindowTitle(QString());
    parts::sizeTw(w, width, height);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, ui::vbColor(parts::kSteelBlue));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
    auto header = parts::buildHeader(w, width);
    parts::setHeaderTitle(header, kTitle);
}

// A combo must match one of its entries when it is left (a blank one passes). One that does
// not says why, with the text typed in place of %1, and the keyboard stays in it to be
// corrected; where `first` is given, a box whose entries come from it, the refusal of a box
// with no entries because `first` is left empty names `first`, and the keyboard goes there.
void matchOnLeave(ui::KeyRouter *keys, QComboBox *c, QLineEdit *codeBox, const QString &refusal,
                  QComboBox *first = nullptr, QLineEdit *firstCode = nullptr, const QString &firstMissing = {})
{
    keys->setValidator(c, [=] {
        if (common::MatchComboText(c, codeBox))
            return true;
        if (first && c->count() == 0 && code(firstCode) <= 0) {
            ui::Msg::information(firstMissing);
            keys->sendRefusalTo(first);
        } else {
            ui::Msg::information(refusal.arg(c->currentText().trimmed()));
        }
        return false;
    });
}

const QString kNoSuchMonth = QStringLiteral("No Bills For Fee Month \"%1\" !!!\rChoose one from the list.");

// A sheet whose empty fee month or class means every one of them is said first, with
// its bills; a sheet that would hold no bill is refused, the keyboard sent to the first
// empty box (the fee month's when none is empty). False: the clerk said No (the keyboard
// is back in the first empty box), the sheet holds no bill (said), or the bills could not
// be counted (said).
bool goOnWithSheet(const BillSheetRequest &r, QWidget *monthBox, QWidget *classBox)
{
    BillSheetScope scope;
    if (!common::readOrNone([&](db::Connection &cnn) { scope = billSheetScope(cnn, r); }))
        return false;
    if (scope.bills <= 0) {
        ui::Msg::information(r.feeMonth <= 0 && r.classes.empty()
                                 ? QStringLiteral("No Bills To Print !!!\rNo fee month has bills yet.")
                                 : QStringLiteral("No Bills To Print !!!\rThe fee month and class chosen have no bills."));
        ui::sendBackToCorrect(r.feeMonth > 0 && r.classes.empty() ? classBox : monthBox);
        return false;
    }
    if (r.feeMonth > 0 && !r.classes.empty())
        return true;
    QList<ui::EmptyMeansAll> empties;
    if (r.feeMonth <= 0 && scope.months > 1)
        empties.push_back({QStringLiteral("All fee months"), monthBox});
    if (r.classes.empty() && scope.classes > 1)
        empties.push_back({QStringLiteral("every class"), classBox});
    return ui::goOnWithAll(empties, scope.bills, QStringLiteral("bills"));
}

} // namespace

// ---- class-wise --------------------------------------------------------------------------

FrmPrintFeebill::FrmPrintFeebill(QWidget *parent) : QWidget(parent)
{
    const int width = 6600;
    frameWindow(this, QStringLiteral("FrmPrintFeebill"), width, 6000);
    auto *boxes = parts::frame(this, QStringLiteral("Frame1"), QString());
    parts::placeTw(boxes, 60, 780, width - 120, 3600);
    parts::placeTw(parts::label(boxes, QStringLiteral("Label1"), QStringLiteral("Fee Month")), 120, 240, 1200, 315);
    combo1_ = combo(boxes, QStringLiteral("Combo1"));
    parts::placeTw(combo1_, 1400, 200, 4800, 360);
    parts::placeTw(parts::label(boxes, QStringLiteral("Label2"), QStringLiteral("Class")), 120, 700, 1200, 315);
    list1_ = list(boxes);
    parts::placeTw(list1_, 1400, 680, 4800, 2760);
    text1_ = parts::hiddenBox(this, QStringLiteral("Text1"));

    auto *buttons = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(buttons, 60, 4440, width - 120, 1440);
    command2_ = parts::button(buttons, QStringLiteral("Command2"), QStringLiteral("Previe&w"));
    command3_ = parts::button(buttons, QStringLiteral("Command3"), QStringLiteral("&Print"));
    command1_ = parts::button(buttons, QStringLiteral("Command1"), QStringLiteral("&Reject"));
    command4_ = parts::button(buttons, QStringLiteral("Command4"), QStringLiteral("&Setting"));
    parts::placeTw(command2_, 300, 240, 1800, 405);
    parts::placeTw(command3_, 2300, 240, 1800, 405);
    parts::placeTw(command1_, 4300, 240, 1800, 405);
    parts::placeTw(command4_, 4300, 800, 1800, 405);
    users::registerButtonRole(command2_, users::Role::Print);
    users::registerButtonRole(command3_, users::Role::Print);

    keys_ = new ui::KeyRouter(this);
    keys_->setFields({combo1_, list1_, command2_, command1_, command4_, command3_});
    keys_->setButtons({command2_, command1_, command4_, command3_}, combo1_);
    keys_->setCausesValidation(command1_, false);
    matchOnLeave(keys_, combo1_, text1_, kNoSuchMonth);
    setTabOrder(combo1_, list1_);
    setTabOrder(list1_, command2_);
    setTabOrder(command2_, command1_);
    setTabOrder(command1_, command4_);
    setTabOrder(command4_, command3_);

    connect(text1_, &QLineEdit::textChanged, this, [this] { fill(list1_, billedClasses(common::Cnn(), code(text1_))); });
    connect(command2_, &QPushButton::clicked, this, [this] {
        if (ui::Msg::question(QStringLiteral("Preview Bills  !!!\rAre you Sure ?")))
            PrintClassFeeBills(0);
    });
    connect(command3_, &QPushButton::clicked, this, [this] {
        if (ui::Msg::question(QStringLiteral("Are you Sure ?")))
            PrintClassFeeBills(1);
    });
    connect(command1_, &QPushButton::clicked, this, [this] {
        if (parts::areYouSure(QStringLiteral("Reject")))
            close();
    });
    connect(command4_, &QPushButton::clicked, this, [this] { ShowBillHeaderFooterWindow(this); });
    common::attachFocusHighlight(this);
    users::ApplyFormRights(this, QString::fromLatin1(kClassBillSheetMenuKey));
    LoadFeeBillPrintLists();
}

void FrmPrintFeebill::LoadFeeBillPrintLists()
{
    fill(combo1_, billedFeeMonths(common::Cnn()));
    fill(list1_, allClasses(common::Cnn()));
}

void FrmPrintFeebill::PrintClassFeeBills(int printFlag)
{
    if (!users::checkRight(QString::fromLatin1(kClassBillSheetMenuKey), users::Role::Print))
        return;
    const std::vector<qint64> classes = chosenCodes(list1_);
    const qint64 month = code(text1_);
    if (!goOnWithSheet(BillSheetRequest{month, classes, {}}, combo1_, list1_))
        return;
    close();
    PrintClassBillSheets(month, classes, printFlag);
}

// ---- student-wise ------------------------------------------------------------------------

FrmPrintSFeebill::FrmPrintSFeebill(QWidget *parent) : QWidget(parent)
{
    const int width = 6600;
    frameWindow(this, QStringLiteral("FrmPrintSFeebill"), width, 6900);
    auto *boxes = parts::frame(this, QStringLiteral("Frame1"), QString());
    parts::placeTw(boxes, 60, 780, width - 120, 4500);
    const char *captions[4] = {"Fee Month", "Class", "Section", "Students"};
    for (int i = 0; i < 4; ++i)
        parts::placeTw(parts::label(boxes, QStringLiteral("Label%1").arg(i + 1), QString::fromLatin1(captions[i])), 120,
                       240 + i * 460, 1200, 315);
    combo1_ = combo(boxes, QStringLiteral("Combo1"));
    combo2_ = combo(boxes, QStringLiteral("Combo2"));
    combo3_ = combo(boxes, QStringLiteral("Combo3"));
    int y = 200;
    for (QComboBox *c : {combo1_, combo2_, combo3_}) {
        parts::placeTw(c, 1400, y, 4800, 360);
        y += 460;
    }
    list1_ = list(boxes);
    parts::placeTw(list1_, 1400, 1580, 4800, 2760);
    text1_ = parts::hiddenBox(this, QStringLiteral("Text1"));
    text2_ = parts::hiddenBox(this, QStringLiteral("Text2"));
    text3_ = parts::hiddenBox(this, QStringLiteral("Text3"));

    auto *buttons = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(buttons, 60, 5340, width - 120, 900);
    command2_ = parts::button(buttons, QStringLiteral("Command2"), QStringLiteral("&Accept"));
    command1_ = parts::button(buttons, QStringLiteral("Command1"), QStringLiteral("&Reject"));
    parts::placeTw(command2_, 1200, 240, 1800, 405);
    parts::placeTw(command1_, 3400, 240, 1800, 405);
    users::registerButtonRole(command2_, users::Role::Print);

    keys_ = new ui::KeyRouter(this);
    keys_->setFields({combo1_, combo2_, combo3_, list1_, command2_, command1_});
    keys_->setButtons({command2_, command1_}, combo1_);
    keys_->setCausesValidation(command1_, false);
    matchOnLeave(keys_, combo1_, text1_, kNoSuchMonth);
    matchOnLeave(keys_, combo2_, text2_, QStringLiteral("No Bills For Class \"%1\" In This Fee Month !!!\rChoose one from the list."),
                 combo1_, text1_,
                 QStringLiteral("Please Select Fee Month First !!!\rThe Class list holds the classes billed in it."));
    matchOnLeave(keys_, combo3_, text3_, ui::notListedText(QStringLiteral("Section"), QStringLiteral("%1")));
    setTabOrder(combo1_, combo2_);
    setTabOrder(combo2_, combo3_);
    setTabOrder(combo3_, list1_);
    setTabOrder(list1_, command2_);
    setTabOrder(command2_, command1_);

    // The section list follows the table whenever the box is entered.
    keys_->setFocusHook([this](QWidget *w, bool in) {
        if (!in)
            return;
        if (w == combo3_)
            common::RefreshComboFromTable(combo3_, QStringLiteral("[Section]"), QStringLiteral("[Sectioncode]"),
                                          QStringLiteral("[Section]"));
        if (auto *c = qobject_cast<QComboBox *>(w); c && c->currentText().isEmpty() && c->count() > 0 && isVisible()) {
            QPointer<QComboBox> guard = c;
            QTimer::singleShot(0, c, [guard] {
                if (guard && guard->hasFocus())
                    common::DropDownComboOnEntry(guard);
            });
        }
    });

    connect(text1_, &QLineEdit::textChanged, this, [this] { fill(combo2_, billedClasses(common::Cnn(), code(text1_))); });
    connect(text2_, &QLineEdit::textChanged, this, &FrmPrintSFeebill::FillBilledStudentList);
    connect(text3_, &QLineEdit::textChanged, this, &FrmPrintSFeebill::FillBilledStudentList);
    connect(command2_, &QPushButton::clicked, this, [this] { PrintStudentFeeBills(0); });
    connect(command1_, &QPushButton::clicked, this, [this] {
        if (parts::areYouSure(QStringLiteral("Reject")))
            close();
    });
    common::attachFocusHighlight(this);
    users::ApplyFormRights(this, QString::fromLatin1(kStudentBillSheetMenuKey));
    LoadStudentBillPrintLists();
}

void FrmPrintSFeebill::LoadStudentBillPrintLists()
{
    fill(combo1_, billedFeeMonths(common::Cnn()));
    common::RefreshComboFromTable(combo3_, QStringLiteral("[Section]"), QStringLiteral("[Sectioncode]"),
                                  QStringLiteral("[Section]"));
}

void FrmPrintSFeebill::FillBilledStudentList()
{
    const bool bySection = !combo3_->currentText().trimmed().isEmpty();
    fill(list1_, billedStudents(common::Cnn(), code(text1_), code(text2_), bySection, code(text3_)));
}

void FrmPrintSFeebill::PrintStudentFeeBills(int printFlag)
{
    if (!users::checkRight(QString::fromLatin1(kStudentBillSheetMenuKey), users::Role::Print))
        return;
    // With a section and no student chosen, the students listed (that section's).
    const bool bySection = !combo3_->currentText().trimmed().isEmpty();
    const std::vector<qint64> students = chosenCodes(list1_, bySection);
    const qint64 month = code(text1_);
    const qint64 classCode = code(text2_);
    const bool sectionWithoutStudents = bySection && students.empty();
    if (students.empty() && !sectionWithoutStudents
        && !goOnWithSheet(BillSheetRequest{month, classCode > 0 ? std::vector<qint64>{classCode} : std::vector<qint64>{}, {}},
                          combo1_, combo2_))
        return;
    close();
    if (!students.empty())
        PrintStudentBillSheets(students, month, classCode, printFlag);
    else if (!sectionWithoutStudents)
        PrintClassBillSheets(month, classCode > 0 ? std::vector<qint64>{classCode} : std::vector<qint64>{}, printFlag);
    else
        ui::Msg::information(QStringLiteral("No Bill In This Section ???"));
}

} // namespace raridi::fees
