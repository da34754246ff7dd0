#include "exams/FrmClassWtg.h"
#include "common/AmountEntry.h"
#include "exams/ExamWindowParts.h"
#include "exams/MasterRowLookup.h"

#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "exams/ModClassWtg.h"
#include "masters/ScreenBuilders.h"
#include "masters/QuickAdd.h"
#include "picklists/PickLists.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/Msg.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace raridi::exams {

namespace parts = masters::parts;

namespace {

QString numberText(double v)
{
    return QString::number(v, 'g', 15);
}

} // namespace

ClassWtgForm::ClassWtgForm(QWidget *parent) : QWidget(parent)
{
    parts::steelBlueForm(this, QStringLiteral("FrmClassWtgForm"), QStringLiteral(" Class Wise Exam Waitage"), 9645,
                         6990);

    parts::Header header = parts::buildHeader(this, 9660);
    parts::setHeaderTitle(header, QStringLiteral("Class Wise Exam Waitage"));
    for (const char *banner : {"Text9", "Text10"})
        if (QWidget *b = header.band->findChild<QWidget *>(QString::fromLatin1(banner))) {
            b->setObjectName(QString());
            b->hide();
        }

    auto *entry = parts::frame(this, QStringLiteral("Frame1"), QString());
    entryFrame_ = entry;
    parts::placeTw(entry, 60, 840, 9495, 795);
    class_ = lookup(QStringLiteral("Text1"), QStringLiteral("Text2"), masterlist::kClass, 60);
    classCode_ = findChild<QLineEdit *>(QStringLiteral("Text2"));
    auto *classLabel = parts::label(entry, QStringLiteral("Label14"), QStringLiteral("Class Name"));
    parts::placeTw(classLabel, 60, 120, 2000, 270);
    classPlus_ = parts::button(entry, QStringLiteral("Command6"), QStringLiteral("+"));
    parts::placeTw(classPlus_, 3540, 420, 375, 315);
    exam_ = lookup(QStringLiteral("Text3"), QStringLiteral("Text4"), masterlist::kExam, 3960);
    examCode_ = findChild<QLineEdit *>(QStringLiteral("Text4"));
    auto *examLabel = parts::label(entry, QStringLiteral("Label14"), QStringLiteral("Exam Name"));
    parts::placeTw(examLabel, 3960, 120, 2000, 270);
    examPlus_ = parts::button(entry, QStringLiteral("Command9"), QStringLiteral("+"));
    parts::placeTw(examPlus_, 7440, 420, 375, 315);
    weightage_ = parts::entryBox(entry, QStringLiteral("Text5"), 30);
    weightage_->setAlignment(Qt::AlignRight);
    common::installKeyFilter(weightage_, &common::FilterAmountKey);
    parts::placeTw(weightage_, 7860, 420, 975, 315);
    auto *wtgLabel = parts::label(entry, QStringLiteral("Label14"), QStringLiteral("WTG"));
    parts::placeTw(wtgLabel, 7860, 120, 900, 270);
    ok_ = parts::button(entry, QStringLiteral("Command1"), QStringLiteral("&Ok"));
    parts::placeTw(ok_, 8880, 240, 555, 495);

    auto *list = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(list, 60, 1680, 9495, 4755);
    grid_ = new ui::FlexGrid(list);
    grid_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    parts::placeTw(grid_, 60, 180, 9375, 4515);
    reject_ = parts::button(this, QStringLiteral("Command4"), QStringLiteral("&Reject"));
    parts::placeTw(reject_, 3720, 6540, 1935, 375);

    // The "+" buttons are passed over while their box holds a name.
    for (auto [box, plus] : {std::pair{class_, classPlus_}, std::pair{exam_, examPlus_}})
        connect(box, &QLineEdit::textChanged, plus, [plus](const QString &t) {
            plus->setFocusPolicy(t.trimmed().isEmpty() ? Qt::StrongFocus : Qt::NoFocus);
        });
    connect(classPlus_, &QPushButton::clicked, this, [this] { plusClicked(true); });
    connect(examPlus_, &QPushButton::clicked, this, [this] { plusClicked(false); });
    connect(ok_, &QPushButton::clicked, this, &ClassWtgForm::okClicked);
    connect(reject_, &QPushButton::clicked, this, &ClassWtgForm::rejectClicked);
    connect(grid_, &ui::FlexGrid::DblClick, this, &ClassWtgForm::pickLine);
    users::registerButtonRole(ok_, users::Role::Save);
    users::registerButtonRole(classPlus_, users::Role::QuickAdd);
    users::registerButtonRole(examPlus_, users::Role::QuickAdd);

    keys_ = new ui::KeyRouter(this);
    keys_->setFields({class_, classPlus_, exam_, examPlus_, weightage_, ok_, grid_, reject_});
    keys_->setNavigation(grid_, ui::KeyRouter::NoMove);
    keys_->setButtons({ok_, reject_}, class_);
    keys_->setCausesValidation(reject_, false);
    for (QLineEdit *box : {class_, exam_}) {
        auto *lb = ui::LookupBox::of(box);
        keys_->setValidator(box, [lb] { return lb->resolve(); });
        lb->setFocusAfterChoice(box == class_ ? static_cast<QWidget *>(exam_) : weightage_);
        keys_->onKey(box, Qt::Key_Return, [this, lb, box] {
            const bool blank = box->text().trimmed().isEmpty();
            if (blank || !lb->resolve()) {
                lb->openList();
                return;
            }
            keys_->focusNext(box);
        });
    }
    grid_->installEventFilter(this);
    parts::paintCurrentCellOnEnter(grid_);
    common::attachFocusHighlight(this);
    fillGrid();
}

QLineEdit *ClassWtgForm::lookup(const QString &box, const QString &code, const NamedMaster &master, int left)
{
    QLineEdit *b = parts::entryBox(entryFrame_, box);
    b->setToolTip(QStringLiteral("Press 'Enter Key' or 'Double Click' To Open List For Selection"));
    parts::placeTw(b, left, 420, 3435, 315);
    QLineEdit *c = parts::hiddenBox(this, code);
    ui::LookupBoxConfig cfg;
    const QString table = QString::fromLatin1(master.table);
    const QString codeField = QString::fromLatin1(master.codeField);
    const QString nameField = QString::fromLatin1(master.nameField);
    const QString query = QString::fromLatin1(master.query);
    const QString title = QString::fromLatin1(master.title);
    cfg.find = [table, codeField, nameField](const QString &text) {
        return findCodeOrNameRow(table, codeField, nameField, text);
    };
    cfg.openList = [query, title](QLineEdit *bx, QWidget *next) { picklists::ShowPickList(bx, query, title, next); };
    new ui::LookupBox(b, c, cfg, nullptr, nullptr);
    return b;
}

void ClassWtgForm::paintEmptyHeading()
{
    // Only the heading row: it keeps the look of a heading.
    if (grid_->Rows() == 1)
        for (int c = 0; c < grid_->Cols(); ++c) {
            grid_->setCurrentCell(0, c);
            grid_->setCellBackColor(grid_->palette().color(QPalette::Button));
        }
}

void ClassWtgForm::fillGrid()
{
    const QSignalBlocker quiet(grid_);
    grid_->Clear();
    grid_->setRows(2);
    grid_->setCols(5);
    grid_->setFixedCols(0);
    grid_->setFixedRows(1);
    std::vector<ClassWtgRow> rows;
    try {
        rows = listClassWeightages(common::Cnn());
    } catch (const db::Error &) {
    }
    grid_->setRows(int(rows.size()) + 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = int(i) + 1;
        grid_->setTextMatrix(r, 0, rows[i].className);
        grid_->setTextMatrix(r, 1, rows[i].examName);
        grid_->setTextMatrix(r, 2, numberText(rows[i].weightage));
        grid_->setTextMatrix(r, 3, QString::number(rows[i].classCode));
        grid_->setTextMatrix(r, 4, QString::number(rows[i].examNo));
    }
    const QStringList headings{QStringLiteral("CLASS NAME"), QStringLiteral("EXAM NAME"), QStringLiteral("WTG"),
                               QStringLiteral("Classcode"), QStringLiteral("Examno")};
    const int widths[] = {3900, 3900, 950, 1, 1};
    for (int c = 0; c < 5; ++c) {
        grid_->setTextMatrix(0, c, headings[c]);
        grid_->setColWidth(c, widths[c]);
        grid_->setColAlignment(c, c == 2 ? 7 : 1);
        grid_->setColAlignmentFixed(c, 1);
    }
    if (grid_->Rows() > 1)
        grid_->setCurrentCell(1, 0);
}

bool ClassWtgForm::leaveFocused()
{
    return allResolved({class_, exam_});
}

void ClassWtgForm::okClicked()
{
    if (!leaveFocused())
        return;
    auto refuse = [](const QString &message, QWidget *focus) {
        ui::Msg::information(message);
        focus->setFocus(Qt::OtherFocusReason);
    };
    if (class_->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Please Enter Class Name ???"), class_);
    if (exam_->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Please Enter Exam Name ???"), exam_);
    const QString c = class_->text().trimmed().toUpper();
    const QString e = exam_->text().trimmed().toUpper();
    for (int r = 1; r < grid_->Rows(); ++r)
        if (grid_->TextMatrix(r, 0).trimmed().toUpper() == c && grid_->TextMatrix(r, 1).trimmed().toUpper() == e)
            return refuse(QStringLiteral("Please Class Waitage Not Allowed ???"), class_);
    QString why;
    const auto typed = common::readQuantity(weightage_->text(), &why);
    if (!typed)
        return refuse(why, weightage_);
    const double wtg = *typed;
    if (wtg == 0)
        return refuse(QStringLiteral("Please Enter Waitage ???"), weightage_);
    if (!users::checkRight(QString::fromLatin1(kClassWtgMenuKey), users::Role::Save))
        return;
    const qint64 classCode = qint64(db::val(classCode_->text()));
    const qint64 examNo = qint64(db::val(examCode_->text()));
    const ExamSaveOutcome out = addClassWeightage(common::Cnn(), classCode, examNo, wtg);
    if (out.status == ExamSaveOutcome::Refused)
        return refuse(out.refusal.message, class_);
    if (out.status == ExamSaveOutcome::Failed) {
        ui::Msg::error(QStringLiteral("Class Waitage Not Saved: ") + out.error + QStringLiteral(" ???"));
        return;
    }
    const int r = grid_->Rows();
    grid_->setRows(r + 1);
    grid_->setTextMatrix(r, 0, class_->text());
    grid_->setTextMatrix(r, 1, exam_->text());
    grid_->setTextMatrix(r, 2, numberText(wtg));
    grid_->setTextMatrix(r, 3, QString::number(classCode));
    grid_->setTextMatrix(r, 4, QString::number(examNo));
    if (grid_->FixedRows() < 1)
        grid_->setFixedRows(1);
    for (QLineEdit *b : {class_, classCode_, exam_, examCode_, weightage_})
        b->clear();
    class_->setFocus(Qt::OtherFocusReason);
}

void ClassWtgForm::pickLine()
{
    const int r = grid_->Row();
    if (r < 1 || r >= grid_->Rows())
        return;
    if (!deleteConfirmed(QString::fromLatin1(kClassWtgMenuKey)))
        return;
    const qint64 classCode = qint64(db::val(grid_->TextMatrix(r, 3)));
    const qint64 examNo = qint64(db::val(grid_->TextMatrix(r, 4)));
    try {
        deleteClassWeightage(common::Cnn(), classCode, examNo);
    } catch (const db::Error &e) {
        ui::Msg::error(QStringLiteral("Class Waitage Not Deleted ??? ") + e.message());
        return;
    }
    {
        const QSignalBlocker a(class_), b(exam_);
        class_->setText(grid_->TextMatrix(r, 0));
        exam_->setText(grid_->TextMatrix(r, 1));
    }
    classPlus_->setFocusPolicy(class_->text().trimmed().isEmpty() ? Qt::StrongFocus : Qt::NoFocus);
    examPlus_->setFocusPolicy(exam_->text().trimmed().isEmpty() ? Qt::StrongFocus : Qt::NoFocus);
    weightage_->setText(grid_->TextMatrix(r, 2));
    classCode_->setText(grid_->TextMatrix(r, 3));
    examCode_->setText(grid_->TextMatrix(r, 4));
    grid_->RemoveItem(r);
    paintEmptyHeading();
    class_->setFocus(Qt::OtherFocusReason);
}

void ClassWtgForm::rejectClicked()
{
    parts::closeConfirmed(closeWindow);
}

void ClassWtgForm::plusClicked(bool classBox)
{
    if (!users::checkRight(QString::fromLatin1(kClassWtgMenuKey), users::Role::QuickAdd))
        return;
    if (classBox) {
        const QString before = class_->text();
        const auto added = masters::OpenQuickMasterEntry(class_, QStringLiteral("Class"));
        if (!added.saved())
            class_->setText(before);
        else
            ui::LookupBox::of(class_)->resolve();
        class_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The exam pop-up hands nothing back: the exam box keeps its text.
    ui::QuickAddRequest r;
    r.kind = QStringLiteral("exam");
    r.parent = window();
    ui::runQuickAddWindow(r);
    exam_->setFocus(Qt::OtherFocusReason);
}

void ClassWtgForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!focusWidget())
        class_->setFocus(Qt::OtherFocusReason);
}

bool ClassWtgForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            pickLine();
            return true;
        }
        if (k->key() == Qt::Key_A && (k->modifiers() & Qt::ControlModifier)) {
            class_->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            reject_->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

FrmClassWtg::FrmClassWtg(QWidget *parent) : parts::ModalWindow(QStringLiteral("FrmClassWtg"), parent)
{
    form_ = new ClassWtgForm(this);
    setWindowTitle(form_->windowTitle());
    setForm(form_, [] {});
    form_->closeWindow = [this] { reject(); };
}

} // namespace raridi::exams
