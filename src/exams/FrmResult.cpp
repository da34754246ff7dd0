#include "exams/FrmResult.h"

#include "common/AmountEntry.h"
#include "common/LoadTabStops.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/NumberReservation.h"
#include "common/StartupHooks.h"
#include "exams/ExamWindowParts.h"
#include "masters/NarrationNoteKeys.h"
#include "picklists/Dialogs.h"
#include "picklists/PickLists.h"
#include "staff/EmployeePickList.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRegularExpression>

namespace raridi::exams {

namespace parts = masters::parts;

namespace {

const QString kMenuKey = QString::fromLatin1(kResultMenuKey);
const QString kDuplicate = QStringLiteral("Duplicate Class Subject Result Not Allowed ???");
constexpr quint32 kEditorOrange = 0xC0E0FF; // red 255, green 224, blue 192
constexpr quint32 kEditorYellow = 0x00FFFF;

bool isNumeric(const QString &text)
{
    static const QRegularExpression numeric(QStringLiteral("^-?\\d+(\\.\\d*)?$"));
    return numeric.match(text.trimmed()).hasMatch();
}

// Digits, ".", "-", Backspace and Enter pass, with two decimals at most.
bool marksKeyPasses(QLineEdit *b, QKeyEvent *k)
{
    const QString t = k->text();
    if (t.isEmpty() || k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
        k->key() == Qt::Key_Escape || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
        return true;
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return true;
    const QChar c = t.at(0);
    if (!(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-')))
        return false;
    return keepsTwoDecimals(b->text(), b->cursorPosition(), b->selectionStart(), int(b->selectedText().size()), t);
}

class MarksKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress)
            if (auto *b = qobject_cast<QLineEdit *>(o))
                return !marksKeyPasses(b, static_cast<QKeyEvent *>(e));
        return false;
    }
};

void paintBox(QWidget *w, quint32 bgr)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, ui::vbColor(bgr));
    p.setColor(QPalette::Window, ui::vbColor(bgr));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

// A number is looked up as a code, any other text as a name (letter case ignored).
std::optional<ui::LookupMatch> findMasterRow(const QString &table, const QString &codeField, const QString &nameField,
                                       const QString &text)
{
    try {
        db::Connection &cnn = common::Cnn();
        if (isNumeric(text)) {
            auto rs = cnn.query(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 = ?").arg(codeField, nameField, table),
                                {db::val(text)});
            if (rs.next())
                return ui::LookupMatch{rs.text(0), rs.text(1)};
        }
        auto rs = cnn.query(QStringLiteral("SELECT %1, %2 FROM %3 WHERE upper(trim(%2)) = upper(?) ORDER BY %1")
                                .arg(codeField, nameField, table),
                            {text.trimmed()});
        if (rs.next())
            return ui::LookupMatch{rs.text(0), rs.text(1)};
    } catch (const db::Error &) {
    }
    return std::nullopt;
}

void showSheetList(ui::FlexGrid *list, QGroupBox *frame, QLabel *note, const SheetKind &k,
                   const QString &examHeading)
{
    note->clear();
    ListRows rows;
    try {
        rows = listSheets(common::Cnn(), k);
    } catch (const db::Error &) {
    }
    constexpr int cols = 11;
    const QSignalBlocker quiet(list);
    list->Clear();
    list->setRows(2);
    list->setCols(cols);
    list->setFixedRows(1);
    list->setFixedCols(0);
    if (!rows.empty()) {
        list->setRows(int(rows.size()) + 1);
        for (size_t i = 0; i < rows.size(); ++i)
            for (int c = 0; c < cols; ++c)
                list->setTextMatrix(int(i) + 1, c, rows[i][c]);
    }
    const QStringList headings{"S.No.",   "S.Date",     "Session",    examHeading, "Class",  "Section",
                               "Subject", "Full Marks", "Pass Marks", "Examiner",  "Remarks"};
    const int widths[] = {700, 1200, 2000, 2000, 1500, 1000, 3000, 1200, 1200, 3000, 4000};
    for (int c = 0; c < cols; ++c) {
        list->setTextMatrix(0, c, headings[c]);
        list->setColWidth(c, widths[c]);
        list->setColAlignment(c, 1);
        list->setColAlignmentFixed(c, 1);
    }
    parts::placeTw(frame, 6480, 960, 6675, 7935);
    parts::placeTw(list, 60, 150, 6555, 7400);
    parts::placeTw(note, 60, 7600, 6555, 270);
    frame->show();
    frame->raise();
    list->setCurrentCell(1, 1);
    parts::paintCurrentCell(list, parts::kCellOrange);
    list->setFocus(Qt::OtherFocusReason);
}

void zeroBlankSheetCodes(const QHash<QString, QWidget *> &controls)
{
    const auto box = [&controls](const char *name) {
        return qobject_cast<QLineEdit *>(controls.value(QString::fromLatin1(name)));
    };
    for (const auto &[name, code] : {std::pair{"Text23", "Text7"}, std::pair{"Text24", "Text8"},
                                     std::pair{"Text25", "Text9"}, std::pair{"Text27", "Text10"},
                                     std::pair{"Text26", "Text11"}})
        if (box(name)->text().trimmed().isEmpty()) {
            const QSignalBlocker quiet(box(code));
            box(code)->setText(QStringLiteral("0"));
        }
}

bool sheetMarksRead(const QHash<QString, QWidget *> &controls,
                    std::initializer_list<std::pair<const char *, const char *>> boxes, ui::FlexGrid *grid,
                    int marksCol)
{
    for (const auto &[name, caption] : boxes)
        if (!common::marksOfBox(qobject_cast<QLineEdit *>(controls.value(QString::fromLatin1(name))),
                                QString::fromLatin1(caption)))
            return false;
    for (int r = 1; r < grid->Rows(); ++r) {
        QString why;
        if (!common::readMarks(grid->TextMatrix(r, marksCol), &why)) {
            ui::Msg::information(common::boxRefusal(QStringLiteral("Marks of ") + grid->TextMatrix(r, 0).trimmed(), why));
            grid->setCurrentCell(r, marksCol);
            grid->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

SheetSaved saveShownSheet(const QString &menuKey, const SheetKind &k, const QString &noun, const ResultSheetEntry &e,
                          bool isNew, std::optional<QString> &shownStamp, const QPushButton *accept,
                          const QLineEdit *number, const std::function<void(const ExamRefusal &)> &refuse)
{
    const QString notSaved = noun + QStringLiteral(" Not Saved: ");
    db::Connection &cnn = common::Cnn();
    std::optional<ExamRefusal> refusal;
    try {
        refusal = checkSheet(cnn, k, e, isNew, shownStamp);
        QString holder;
        if (!refusal && isNew && !common::ReserveEnteredNumber(k.key, k.header, e.number, &holder))
            refusal = ExamRefusal{common::reservationRefusal(QStringLiteral("Rsult Serial No "), e.number.trimmed(),
                                                             holder),
                                  QStringLiteral("Text1"), true};
    } catch (const db::Error &err) {
        ui::Msg::error(notSaved + err.message() + QStringLiteral(" ???"));
        return SheetSaved::No;
    }
    if (refusal) {
        refuse(*refusal);
        return SheetSaved::No;
    }
    if (!users::checkRight(menuKey, isNew ? users::Role::Save : users::Role::Modify))
        return SheetSaved::No;
    const bool accepting = accept->text() == QLatin1String("&Accept");
    if (!parts::areYouSure(accepting ? QStringLiteral("Accept") : QStringLiteral("Modify")))
        return SheetSaved::No;
    const ExamSaveOutcome out = saveSheet(cnn, k, e, isNew, shownStamp);
    if (out.status == ExamSaveOutcome::Refused) {
        refuse(out.refusal);
        return SheetSaved::No;
    }
    if (out.status == ExamSaveOutcome::Failed) {
        ui::Msg::error(notSaved + out.error + QStringLiteral(" ???"));
        return SheetSaved::No;
    }
    if (accepting)
        return SheetSaved::Accepted;
    try {
        shownStamp = sheetLinesStamp(cnn, k, number->text());
    } catch (const db::Error &) {
        shownStamp.reset();
    }
    return SheetSaved::Modified;
}

void deleteShownSheet(const QString &menuKey, const SheetKind &k, const QString &noun, QLineEdit *number,
                      masters::parts::RecordNumberBox *numberBox)
{
    if (!deleteConfirmed(menuKey))
        return;
    const masters::DeleteOutcome out = deleteSheet(common::Cnn(), k, number->text());
    if (out.status == masters::DeleteOutcome::Failed) {
        ui::Msg::error(noun + QStringLiteral(" Not Deleted: ") + out.message + QStringLiteral(" ???"));
        return;
    }
    numberBox->retype();
    number->setFocus(Qt::OtherFocusReason);
}

void previewShownSheet(const QString &menuKey, bool stored, const QString &numberText,
                       void (*preview)(const QString &))
{
    if (!users::checkRight(menuKey, users::Role::Print))
        return;
    if (!stored) {
        ui::Msg::information(QStringLiteral("Please Save The Sheet First ???"));
        return;
    }
    preview(numberText.trimmed());
}

void installMarksKeyFilter(QLineEdit *box)
{
    box->installEventFilter(new MarksKeyFilter(box));
}

ui::LookupBoxConfig masterLookupConfig(const QString &table, const QString &codeField, const QString &nameField,
                                       const QString &query, const QString &title)
{
    ui::LookupBoxConfig cfg;
    cfg.find = [table, codeField, nameField](const QString &t) { return findMasterRow(table, codeField, nameField, t); };
    cfg.openList = [query, title](QLineEdit *bx, QWidget *next) { picklists::ShowPickList(bx, query, title, next); };
    return cfg;
}

FrmResult::FrmResult(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmResult"));
    setWindowTitle(QString());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ui::vbColor(parts::kSteelBlue));
    setPalette(pal);
    setAutoFillBackground(true);
    parts::sizeTw(this, 13260, 9345);

    parts::Header header = parts::buildHeader(this, 13260);
    parts::setHeaderTitle(header, QStringLiteral("Raridi Exam Result Entry"));
    setHeaderBanners(header, "Raridi", "Exam Result", false);
    if (header.product)
        header.product->setText(QStringLiteral("Brinor Raridi Veraduvozo"));
    // "Exam Result" is longer than the band's word it replaces.
    if (auto *w = header.band->findChild<QLineEdit *>(QStringLiteral("Text4")))
        w->resize(std::max(w->width(), w->fontMetrics().horizontalAdvance(w->text()) + 12), w->height());

    // The header.
    auto *head = parts::frame(this, QStringLiteral("Frame1"), QString());
    parts::placeTw(head, 60, 720, 13140, 1335);
    auto label = [](QWidget *frame, const QString &name, const QString &caption, int left, int top, int width) {
        parts::placeTw(parts::label(frame, name, caption), left, top + 30, width, 285);
    };
    label(head, QStringLiteral("Label1"), QStringLiteral("Serial No."), 120, 200, 1120);
    number_ = parts::entryBox(head, QStringLiteral("Text1"));
    number_->setToolTip(parts::numberBoxToolTip());
    parts::placeTw(number_, 1250, 200, 1000, 315);
    controls_.insert(QStringLiteral("Text1"), number_);
    label(head, QStringLiteral("Label3"), QStringLiteral("S. Date"), 2350, 200, 700);
    parts::placeTw(maskedDateBox(head, QStringLiteral("MaskEdBox1"), controls_), 3050, 200, 1300, 315);
    label(head, QStringLiteral("Label5"), QStringLiteral("Session"), 4500, 200, 750);
    parts::placeTw(lookup(head, QStringLiteral("Text24"), QStringLiteral("Text8"), QStringLiteral("[Session]"),
                          QStringLiteral("Sessionno"), QStringLiteral("[Session]"),
                          QStringLiteral("Select [Session] As B From [Session] order By [Session]"),
                          QStringLiteral("SESSION LIST"), QStringLiteral("Text23")),
                   5250, 200, 2200, 315);
    label(head, QStringLiteral("Label6"), QStringLiteral("Exam Name     "), 7900, 200, 1100);
    parts::placeTw(lookup(head, QStringLiteral("Text23"), QStringLiteral("Text7"), QStringLiteral("Exam"),
                          QStringLiteral("Examno"), QStringLiteral("Examname"),
                          QStringLiteral("Select Examname As B From Exam order By Examname"),
                          QStringLiteral("EXAMS LIST"), QStringLiteral("Text25")),
                   9000, 200, 3600, 315);
    label(head, QStringLiteral("Label7"), QStringLiteral("Class/Course  "), 120, 590, 1120);
    parts::placeTw(lookup(head, QStringLiteral("Text25"), QStringLiteral("Text9"), QStringLiteral("Class"),
                          QStringLiteral("Classcode"), QStringLiteral("Class"),
                          QStringLiteral("Select Class As B From Class order By Classcode"),
                          QStringLiteral("CLASS LIST"), QStringLiteral("Text26")),
                   1250, 590, 2150, 315);
    parts::placeTw(lookup(head, QStringLiteral("Text26"), QStringLiteral("Text11"), QStringLiteral("[Section]"),
                          QStringLiteral("Sectioncode"), QStringLiteral("[Section]"),
                          QStringLiteral("Select [Section] As B From [Section] order By [Section]"),
                          QStringLiteral("SECTION LIST"), QStringLiteral("Text27")),
                   3800, 590, 900, 315);
    label(head, QStringLiteral("Label8"), QStringLiteral("Subject"), 5150, 590, 700);
    parts::placeTw(lookup(head, QStringLiteral("Text27"), QStringLiteral("Text10"), QStringLiteral("Subject"),
                          QStringLiteral("Subcode"), QStringLiteral("Subname"),
                          QStringLiteral("Select Subname As B From Subject order By Subname"),
                          QStringLiteral("SUBJECTS LIST"), QStringLiteral("Text28")),
                   5900, 590, 3000, 315);
    const struct {
        const char *name, *caption;
        int labelLeft, left;
    } marks[] = {{"Text14", "Full", 9350, 9750}, {"Text12", "Pass", 10550, 10950}, {"Text35", "WTG%", 11650, 12330}};
    for (const auto &m : marks) {
        label(head, QStringLiteral("Label11"), QString::fromLatin1(m.caption), m.labelLeft, 590, 550);
        QLineEdit *b = parts::entryBox(head, QString::fromLatin1(m.name), 30);
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        b->installEventFilter(new MarksKeyFilter(b));
        parts::placeTw(b, m.left, 590, 720, 315);
        controls_.insert(b->objectName(), b);
    }
    label(head, QStringLiteral("Label12"), QStringLiteral("Examiner"), 120, 980, 1120);
    parts::placeTw(lookup(head, QStringLiteral("Text28"), QStringLiteral("Text20"), QStringLiteral("Empmaster"),
                          QStringLiteral("Empno"), QStringLiteral("Empname"), QString(), QString(),
                          QStringLiteral("Text2")),
                   1250, 980, 3350, 315);
    label(head, QStringLiteral("Label13"), QStringLiteral("Remarks"), 4800, 980, 850);
    QLineEdit *remarks = parts::entryBox(head, QStringLiteral("Text2"), 255);
    parts::upperCaseTyping(remarks);
    parts::placeTw(remarks, 5700, 980, 7300, 315);
    controls_.insert(remarks->objectName(), remarks);
    masters::attachNarrationNoteKeys(remarks, objectName(), QStringLiteral("Remarks"), QStringLiteral("Result"));

    // The quick-add buttons beside their boxes.
    const struct {
        const char *name, *box, *tip;
        int left, top;
    } pluses[] = {{"Command8", "Text24", "Click Here To Add New Session", 7480, 200},
                  {"Command5", "Text23", "Click Here To Add New Exam", 12640, 200},
                  {"Command7", "Text25", "Click Here To Add New Class", 3430, 590},
                  {"Command9", "Text26", "Click Here To Add New Section", 4730, 590},
                  {"Command6", "Text27", "Click Here To Add New Subject", 8930, 590}};
    for (const auto &p : pluses) {
        QPushButton *b = parts::button(head, QString::fromLatin1(p.name), QStringLiteral("+"));
        b->setToolTip(QString::fromLatin1(p.tip));
        parts::placeTw(b, p.left, p.top, 375, 315);
        controls_.insert(b->objectName(), b);
        users::registerButtonRole(b, users::Role::QuickAdd);
    }

    // The marks grid and its cell editor.
    auto *gridFrame = parts::frame(this, QStringLiteral("Frame3"), QString());
    parts::placeTw(gridFrame, 60, 1920, 13140, 6195);
    grid_ = new ui::FlexGrid(gridFrame);
    grid_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    parts::placeTw(grid_, 60, 180, 13035, 5955);
    controls_.insert(grid_->objectName(), grid_);
    editorFrame_ = new QFrame(grid_);
    editorFrame_->setObjectName(QStringLiteral("Picture3"));
    editor_ = new QLineEdit(editorFrame_);
    editor_->setObjectName(QStringLiteral("Text39"));
    editor_->setFrame(false);
    editor_->setProperty(common::kHighlightModeProperty, 2); // keeps its own colour
    editorFrame_->hide();
    editorCode_ = parts::hiddenBox(this, QStringLiteral("Text38"));
    controls_.insert(editor_->objectName(), editor_);

    parts::placeTw(parts::label(this, QStringLiteral("Label9"), QStringLiteral("No. Of Items : ")), 120, 8160, 1300,
                   285);
    items_ = parts::label(this, QStringLiteral("Label10"), QStringLiteral("0"));
    parts::placeTw(items_, 1420, 8160, 800, 285);
    legendPanel_ = new QFrame(this);
    legendPanel_->setObjectName(QStringLiteral("Picture2"));
    paintBox(legendPanel_, 0xC0FFFF);
    parts::placeTw(legendPanel_, 2300, 8140, 10900, 330);
    legend_ = parts::label(legendPanel_, QStringLiteral("Label4"), QString());
    parts::placeTw(legend_, 60, 30, 10780, 270);
    legendPanel_->hide();

    auto *buttons = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(buttons, 60, 8520, 13140, 735);
    accept_ = parts::button(buttons, QStringLiteral("Command2"), QStringLiteral("&Accept"));
    preview_ = parts::button(buttons, QStringLiteral("Command10"), QStringLiteral("&Print Preview"));
    delete_ = parts::button(buttons, QStringLiteral("Command3"), QStringLiteral("&Delete"));
    reject_ = parts::button(buttons, QStringLiteral("Command4"), QStringLiteral("&Reject"));
    int x = 2200;
    for (QPushButton *b : {accept_, preview_, delete_, reject_}) {
        parts::placeTw(b, x, 200, 1900, 375);
        controls_.insert(b->objectName(), b);
        x += 2300;
    }

    frame10_ = parts::frame(this, QStringLiteral("Frame10"), QString());
    frame10_->setAutoFillBackground(true);
    list_ = new ui::FlexGrid(frame10_);
    list_->setObjectName(QStringLiteral("MSHFlexGrid3"));
    label2_ = parts::label(frame10_, QStringLiteral("Label2"), QString());
    frame10_->hide();

    reserved_ = parts::hiddenBox(this, QStringLiteral("Text22"));
    reserved_->setText(QStringLiteral("0"));
    typed_ = parts::hiddenCheck(this, QStringLiteral("Check3"));

    users::registerButtonRole(accept_, users::Role::Save);
    users::registerButtonRole(delete_, users::Role::Delete);
    users::registerButtonRole(preview_, users::Role::Print);

    numberBox_ = new parts::RecordNumberBox(this, number_, reserved_, typed_, QStringLiteral("Resultno"),
                                            QStringLiteral("Result"));
    numberBox_->heldPrefix = QStringLiteral("Rsult Serial No ");
    numberBox_->onShow = [this] { showResult(); };
    numberBox_->afterKey = [this] { users::ApplyRightsToFormControls(this); };

    keys_ = new ui::KeyRouter(this);
    QList<QWidget *> fields;
    for (const char *n : {"Text1", "MaskEdBox1", "Text24", "Command8", "Text23", "Command5", "Text25", "Command7",
                          "Text26", "Command9", "Text27", "Command6", "Text14", "Text12", "Text35", "Text28", "Text2",
                          "MSHFlexGrid1", "Command2", "Command10", "Command3", "Command4"})
        fields << control(QString::fromLatin1(n));
    keys_->setFields(fields);
    keys_->setNavigation(grid_, ui::KeyRouter::NoMove);
    keys_->setButtons({accept_, preview_, delete_, reject_}, number_);
    // The number and date: no tab stops until the session or the exam box has the focus.
    common::holdTabStopsUntilFocus({number_, control(QStringLiteral("MaskEdBox1"))},
                                   {control(QStringLiteral("Text24")), control(QStringLiteral("Text23"))});
    keys_->setCausesValidation(reject_, false);
    keys_->setValidator(number_, [this] { return numberBox_->leaveCheck(); });
    {
        QLineEdit *d = box(QStringLiteral("MaskEdBox1"));
        keys_->setValidator(d, [d] { return !common::IsDateOutsideFinYear(d); });
    }
    for (QWidget *w : lookups_) {
        auto *lb = ui::LookupBox::of(w);
        lb->setFocusAfterChoice(control(lb->property("focusAfter").toString()));
        if (w == control(QStringLiteral("Text27")))
            keys_->setValidator(w, [this] { return subjectCheck(); });
        else
            keys_->setValidator(w, [lb] { return lb->resolve(); });
        keys_->onKey(w, Qt::Key_Return, [this, lb, w] {
            auto *b = static_cast<QLineEdit *>(w);
            if (b->text().trimmed().isEmpty() || !lb->resolve()) {
                pickFromList(b);
                return;
            }
            keys_->focusNext(w);
        });
        // Before the look-up's own double-click.
        w->installEventFilter(this);
        const QString plus = lb->property("plus").toString();
        if (auto *b = qobject_cast<QPushButton *>(control(plus))) {
            connect(b, &QPushButton::clicked, lb, [this, lb, w] {
                lb->runQuickAdd();
                if (w == control(QStringLiteral("Text27")))
                    subjectCheck();
            });
            // Passed over by Enter and Tab while its box holds a name.
            auto tabStop = [b](const QString &t) {
                b->setFocusPolicy(t.trimmed().isEmpty() ? Qt::StrongFocus : Qt::NoFocus);
            };
            connect(static_cast<QLineEdit *>(w), &QLineEdit::textChanged, b, tabStop);
            tabStop(static_cast<QLineEdit *>(w)->text());
        }
    }
    keys_->onKey(number_, Qt::Key_Escape, [this] { numberBox_->leaveCheck(); });
    keys_->onKey(number_, Qt::Key_F2, [this] { listResults(); });
    keys_->onKey(remarks, Qt::Key_Escape, [this] {
        (grid_->Rows() > 1 ? accept_ : reject_)->setFocus(Qt::OtherFocusReason);
    });

    // A scheme that changes (the subject or the exam) or a Full or WTG% the clerk
    // corrects grades the lines with marks again.
    connect(box(QStringLiteral("Text10")), &QLineEdit::textChanged, this, [this] { loadScheme(); });
    connect(box(QStringLiteral("Text7")), &QLineEdit::textChanged, this, [this] { loadScheme(); });
    for (const char *n : {"Text14", "Text35"})
        connect(box(QString::fromLatin1(n)), &QLineEdit::textEdited, this, [this] { recomputeMarkedRows(); });

    connect(accept_, &QPushButton::clicked, this, &FrmResult::save);
    connect(delete_, &QPushButton::clicked, this, &FrmResult::deleteClicked);
    connect(preview_, &QPushButton::clicked, this, &FrmResult::previewClicked);
    connect(reject_, &QPushButton::clicked, this, &FrmResult::rejectClicked);

    grid_->installEventFilter(this);
    connect(grid_, &ui::FlexGrid::GotFocus, this, [this] {
        parts::paintCurrentCell(grid_, parts::kCellOrange);
        placeEditor();
    });
    connect(grid_, &ui::FlexGrid::EnterCell, this, [this] {
        if (grid_->Row() >= 1)
            parts::paintCurrentCell(grid_, parts::kCellOrange);
    });
    connect(grid_, &ui::FlexGrid::LeaveCell, this, [this] {
        if (grid_->Row() >= 1)
            parts::clearCurrentCell(grid_);
    });
    // The open editor follows its cell when the grid scrolls.
    connect(grid_, &ui::FlexGrid::Scroll, this, [this] {
        if (editorOpen())
            editorFrame_->setGeometry(grid_->cellRect(gridRow_, gridCol_));
    });
    editor_->installEventFilter(this);
    list_->setFocusPolicy(Qt::ClickFocus);
    list_->installEventFilter(this);
    parts::paintCurrentCellOnEnter(list_);
    common::attachFocusHighlight(this);

    // A new sheet: today's date, the next free number.
    box(QStringLiteral("MaskEdBox1"))->setText(Date::today().toString());
    setupGrid();
    users::ApplyFormRights(this, kMenuKey);
    numberBox_->offerNextNumber();
}

QLineEdit *FrmResult::box(const QString &name) const
{
    return qobject_cast<QLineEdit *>(controls_.value(name));
}

void FrmResult::focusControl(const QString &name)
{
    if (QWidget *w = control(name))
        w->setFocus(Qt::OtherFocusReason);
}

QLineEdit *FrmResult::lookup(QWidget *frame, const QString &name, const QString &code, const QString &table,
                             const QString &codeField, const QString &nameField, const QString &query,
                             const QString &title, const QString &focusAfter)
{
    const LookupPair boxes = lookupBoxes(this, frame, name, code, controls_, LookupLook::PurpleText);
    QLineEdit *b = boxes.name;
    ui::LookupBoxConfig cfg;
    const bool examiner = table == QLatin1String("Empmaster");
    if (examiner) {
        // The staff windows' employee list and look-up: a number, an employee code or
        // a name; the list holds the employees who have not left.
        cfg = staff::employeeLookup(nullptr);
    } else {
        cfg = masterLookupConfig(table, codeField, nameField, query, title);
    }
    // The quick-add windows: session, class and section hand back the name saved; the
    // exam and subject windows hand back nothing and the box keeps its text.
    QString kind;
    QString masterTitle;
    if (table == QLatin1String("Exam"))
        kind = QStringLiteral("exam");
    else if (table == QLatin1String("Subject"))
        kind = QStringLiteral("subject");
    else if (!examiner) {
        kind = QStringLiteral("master");
        masterTitle = table == QLatin1String("Class")       ? QStringLiteral("Class")
                      : table == QLatin1String("[Section]") ? QStringLiteral("Section")
                                                            : QStringLiteral("Session");
    }
    if (!kind.isEmpty()) {
        cfg.quickAdd = [this, kind, masterTitle, table, codeField, nameField](QLineEdit *bx) -> QString {
            const QString before = bx->text();
            if (!users::checkRight(kMenuKey, users::Role::QuickAdd))
                return before;
            ui::QuickAddRequest r;
            r.kind = kind;
            r.title = masterTitle;
            r.codeField = codeField;
            r.nameField = nameField;
            r.table = table;
            r.parent = window();
            const QString added = ui::runQuickAddWindow(r);
            return kind == QLatin1String("master") ? added : before;
        };
    }
    const QString plus = table == QLatin1String("[Session]")   ? QStringLiteral("Command8")
                         : table == QLatin1String("Exam")      ? QStringLiteral("Command5")
                         : table == QLatin1String("Class")     ? QStringLiteral("Command7")
                         : table == QLatin1String("[Section]") ? QStringLiteral("Command9")
                         : table == QLatin1String("Subject")   ? QStringLiteral("Command6")
                                                               : QString();
    ui::LookupBox *lb = attachLookup(boxes, cfg, focusAfter, lookups_);
    lb->setProperty("plus", plus);
    return b;
}

void FrmResult::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!focusWidget() || focusWidget() == number_)
        focusControl(QStringLiteral("Text24"));
}

void FrmResult::setupGrid()
{
    const QSignalBlocker quiet(grid_);
    grid_->Clear();
    grid_->setRows(2);
    grid_->setCols(kResultColumns);
    grid_->setFixedCols(0);
    grid_->setFixedRows(1);
    const QStringList headings{QStringLiteral("Student Name"), QStringLiteral("Regd. No"), QStringLiteral("Roll No"),
                               QStringLiteral("Father Name"),  QStringLiteral("Marks"),   QStringLiteral("ADMNO"),
                               QStringLiteral("Grade"),        QStringLiteral("Point"),   QStringLiteral("WTG"),
                               QStringLiteral("Indicator"),    QStringLiteral("Indicatorno")};
    const int widths[] = {3000, 1350, 800, 2650, 700, 1, 700, 1, 1, 3500, 1};
    const int aligns[] = {1, 1, 1, 1, 7, 1, 1, 7, 7, 1, 1};
    for (int c = 0; c < kResultColumns; ++c) {
        grid_->setTextMatrix(0, c, headings[c]);
        grid_->setColWidth(c, widths[c]);
        grid_->setColAlignment(c, aligns[c]);
        grid_->setColAlignmentFixed(c, 1);
    }
    grid_->setRows(1);
    hideEditor();
}

void FrmResult::appendRow(const ResultGridRow &row)
{
    const int r = grid_->Rows();
    grid_->setRows(r + 1);
    for (int c = 0; c < kResultColumns; ++c)
        grid_->setTextMatrix(r, c, row[c]);
}

void FrmResult::setItems()
{
    items_->setText(QString::number(grid_->Rows() - 1));
}

void FrmResult::applyLegend(const QString &legend)
{
    legend_->setText(legend);
    legendPanel_->setVisible(!legend.trimmed().isEmpty());
}

ResultSheetEntry FrmResult::entry() const
{
    auto code = [this](const char *name) { return qint64(db::val(box(QString::fromLatin1(name))->text().trimmed())); };
    auto text = [this](const char *name) { return box(QString::fromLatin1(name))->text(); };
    ResultSheetEntry e;
    e.number = number_->text();
    e.sheetDate = common::maskedText(box(QStringLiteral("MaskEdBox1")));
    e.examName = text("Text23");
    e.examNo = code("Text7");
    e.sessionName = text("Text24");
    e.sessionNo = code("Text8");
    e.className = text("Text25");
    e.classCode = code("Text9");
    e.subjectName = text("Text27");
    e.subcode = code("Text10");
    e.sectionName = text("Text26");
    e.sectionCode = code("Text11");
    e.examiner = text("Text28").trimmed().isEmpty() ? 0 : code("Text20");
    e.fullMarks = Marks::fromText(text("Text14"));
    e.passMarks = Marks::fromText(text("Text12"));
    e.remarks = text("Text2");
    for (int r = 1; r < grid_->Rows(); ++r) {
        ResultLine l;
        l.admissionNo = qint64(db::val(grid_->TextMatrix(r, kColAdmission)));
        l.obtained = Marks::fromText(grid_->TextMatrix(r, kColMarks));
        l.grade = grid_->TextMatrix(r, kColGrade);
        l.gradePoint = Marks::fromText(grid_->TextMatrix(r, kColPoint));
        l.credit = Marks::fromText(grid_->TextMatrix(r, kColWeighted));
        l.remarks = grid_->TextMatrix(r, kColIndicator);
        l.indicatorNo = qint64(db::val(grid_->TextMatrix(r, kColIndicatorNo)));
        e.lines.push_back(l);
    }
    return e;
}

void FrmResult::refuse(const ExamRefusal &r)
{
    if (r.information)
        ui::Msg::information(r.message);
    else
        ui::Msg::warning(r.message);
    focusControl(r.focus);
}

bool FrmResult::leaveFocused()
{
    if (editorOpen())
        leaveEditor();
    QWidget *f = focusWidget();
    if (f == number_)
        return numberBox_->leaveCheck();
    if (f == control(QStringLiteral("MaskEdBox1")) && common::IsDateOutsideFinYear(box(QStringLiteral("MaskEdBox1")))) {
        f->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Every look-up resolves first: a name its table lacks keeps the focus in its box.
    for (QWidget *w : lookups_)
        if (!ui::LookupBox::of(w)->resolve()) {
            w->setFocus(Qt::OtherFocusReason);
            return false;
        }
    return true;
}

// ---- header ------------------------------------------------------------------------

void FrmResult::pickFromList(QLineEdit *b)
{
    auto *lb = ui::LookupBox::of(b);
    lb->openList();
    const bool found = lb->resolve();
    if (b == control(QStringLiteral("Text25")) || b == control(QStringLiteral("Text26"))) {
        if (found)
            fillClass();
    } else if (b == control(QStringLiteral("Text27"))) {
        if (found && !b->text().trimmed().isEmpty())
            subjectCheck();
    }
}

bool FrmResult::subjectCheck()
{
    QLineEdit *subject = box(QStringLiteral("Text27"));
    if (!ui::LookupBox::of(subject)->resolve())
        return false;
    if (subject->text().trimmed().isEmpty())
        return true;
    bool duplicate = false;
    try {
        duplicate = FindDuplicateResultSheet(common::Cnn(), entry());
    } catch (const db::Error &) {
        // The save reads again and refuses when it cannot.
    }
    if (duplicate) {
        ui::Msg::information(kDuplicate);
        subject->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void FrmResult::fillClass()
{
    hideEditor();
    setupGrid();
    if (!box(QStringLiteral("Text25"))->text().trimmed().isEmpty()) {
        try {
            // An emptied section box is the whole class, whatever code it held.
            const qint64 section = box(QStringLiteral("Text26"))->text().trimmed().isEmpty()
                                       ? 0
                                       : qint64(db::val(box(QStringLiteral("Text11"))->text()));
            for (const ResultGridRow &r :
                 FillResultGridWithClass(common::Cnn(), qint64(db::val(box(QStringLiteral("Text9"))->text())), section))
                appendRow(r);
        } catch (const db::Error &) {
        }
    }
    if (grid_->Rows() > 1) {
        const QSignalBlocker quiet(grid_);
        grid_->setCurrentCell(1, kColMarks);
    }
    setItems();
}

void FrmResult::loadScheme()
{
    const qint64 subcode = qint64(db::val(box(QStringLiteral("Text10"))->text()));
    const qint64 exam = qint64(db::val(box(QStringLiteral("Text7"))->text()));
    scheme_ = MarksScheme();
    try {
        scheme_ = LoadSubjectMarksScheme(common::Cnn(), subcode, exam);
    } catch (const db::Error &) {
    }
    box(QStringLiteral("Text14"))->setText(scheme_.fullMarks);
    box(QStringLiteral("Text12"))->setText(scheme_.passMarks);
    box(QStringLiteral("Text35"))->setText(scheme_.wtgPercent);
    applyLegend(scheme_.legend);
    recomputeMarkedRows();
}

void FrmResult::recomputeMarkedRows()
{
    if (showing_)
        return; // a stored sheet shows what it stored
    for (int r = 1; r < grid_->Rows(); ++r)
        if (!grid_->TextMatrix(r, kColMarks).trimmed().isEmpty())
            computeRow(r);
}

void FrmResult::computeRow(int r)
{
    if (r < 1 || r >= grid_->Rows())
        return;
    const LineMarks m = ComputeResultLineMarks(grid_->TextMatrix(r, kColMarks),
                                               Marks::fromText(box(QStringLiteral("Text14"))->text()),
                                               Marks::fromText(box(QStringLiteral("Text35"))->text()),
                                               scheme_.nonTeaching, scheme_.bands);
    grid_->setTextMatrix(r, kColGrade, m.grade);
    grid_->setTextMatrix(r, kColPoint, m.point);
    grid_->setTextMatrix(r, kColWeighted, m.weighted);
    // A band's remark replaces the indicator (and its number); without one the
    // indicator stays with its number.
    if (!m.remark.trimmed().isEmpty()) {
        grid_->setTextMatrix(r, kColIndicator, m.remark);
        grid_->setTextMatrix(r, kColIndicatorNo, QStringLiteral("0"));
    }
}

// ---- sheets ------------------------------------------------------------------------

void FrmResult::showResult()
{
    showing_ = true;
    hideEditor();
    setupGrid();
    applyLegend(QString());
    items_->setText(QStringLiteral("0"));
    for (const char *n : {"Text2", "Text7", "Text8", "Text9", "Text10", "Text11", "Text20", "Text14", "Text12",
                          "Text23", "Text24", "Text25", "Text27", "Text26", "Text28"})
        box(QString::fromLatin1(n))->clear();
    bool found = false;
    shownStamp_.reset();
    try {
        db::Connection &cnn = common::Cnn();
        for (const ResultGridRow &r : resultSheetLines(cnn, number_->text()))
            appendRow(r);
        if (auto r = findResultSheet(cnn, number_->text())) {
            found = true;
            shownStamp_ = resultLinesStamp(cnn, number_->text());
            if (!r->remarks.trimmed().isEmpty())
                box(QStringLiteral("Text2"))->setText(r->remarks);
            if (!r->sheetDate.isEmpty())
                box(QStringLiteral("MaskEdBox1"))->setText(r->sheetDate);
            const struct {
                const char *code, *name;
                qint64 value;
                QString text;
            } pairs[] = {{"Text7", "Text23", r->examNo, r->examName},      {"Text8", "Text24", r->sessionNo, r->sessionName},
                         {"Text9", "Text25", r->classCode, r->className},  {"Text10", "Text27", r->subcode, r->subjectName},
                         {"Text11", "Text26", r->sectionCode, r->sectionName}, {"Text20", "Text28", r->examiner, r->examinerName}};
            for (const auto &p : pairs) {
                box(QString::fromLatin1(p.code))->setText(QString::number(p.value));
                box(QString::fromLatin1(p.name))->setText(p.text);
                ui::LookupBox::of(box(QString::fromLatin1(p.name)))->markResolved();
            }
            box(QStringLiteral("Text14"))->setText(r->fullMarks);
            box(QStringLiteral("Text12"))->setText(r->passMarks);
        }
    } catch (const db::Error &) {
    }
    setItems();
    if (grid_->Rows() > 1) {
        // The marks of the first line are where the keyboard goes on.
        const QSignalBlocker quiet(grid_);
        grid_->setCurrentCell(1, kColMarks);
    }
    stored_ = found;
    accept_->setText(found ? QStringLiteral("&Modify") : QStringLiteral("&Accept"));
    users::ApplyRightsToFormControls(this);
    showing_ = false;
}

void FrmResult::listResults()
{
    showSheetList(list_, frame10_, label2_, examSheetKind(), QStringLiteral("Exam Name"));
}

void FrmResult::save()
{
    if (!leaveFocused())
        return;
    if (!sheetMarksRead(controls_, {{"Text14", "Full"}, {"Text12", "Pass"}, {"Text35", "WTG%"}}, grid_, kColMarks))
        return;
    zeroBlankSheetCodes(controls_);
    const auto refuseThis = [this](const ExamRefusal &r) { refuse(r); };
    switch (saveShownSheet(kMenuKey, examSheetKind(), QStringLiteral("Result"), entry(), !stored_, shownStamp_, accept_,
                           number_, refuseThis)) {
    case SheetSaved::No:
        break;
    case SheetSaved::Accepted:
        numberBox_->offerNextNumber();
        focusControl(QStringLiteral("Text23"));
        break;
    case SheetSaved::Modified:
        stored_ = true;
        setItems();
        number_->setFocus(Qt::OtherFocusReason);
        break;
    }
}

void FrmResult::deleteClicked()
{
    if (leaveFocused())
        deleteShownSheet(kMenuKey, examSheetKind(), QStringLiteral("Result"), number_, numberBox_);
}

void FrmResult::previewClicked()
{
    if (leaveFocused())
        previewShownSheet(kMenuKey, stored_, number_->text(), previewResultSheet);
}

void FrmResult::rejectClicked()
{
    if (parts::areYouSure(QStringLiteral("Reject")))
        ui::ScreenRegistry::closeScreen(this);
}

void FrmResult::closeEvent(QCloseEvent *event)
{
    numberBox_->windowClosing();
    event->accept();
}

// ---- the cell editor ---------------------------------------------------------------

bool FrmResult::editorOpen() const
{
    return editorOpen_ && editorFrame_->isVisible();
}

void FrmResult::hideEditor()
{
    editorOpen_ = false;
    if (editorFrame_)
        editorFrame_->hide();
}

void FrmResult::placeEditor()
{
    if (grid_->Rows() <= 1)
        return;
    const int col = grid_->Col();
    if (col != kColMarks && col != kColGrade && col != kColIndicator)
        return;
    const int row = std::max(1, grid_->Row());
    gridRow_ = row;
    gridCol_ = col;
    {
        const QSignalBlocker quiet(grid_);
        grid_->setCurrentCell(row, col);
    }
    grid_->ensureCellVisible(row, col);
    editor_->setMaxLength(32767);
    const quint32 colour = (col == kColMarks) ? kEditorOrange : kEditorYellow;
    paintBox(editorFrame_, colour);
    paintBox(editor_, colour);
    editor_->setText(grid_->TextMatrix(row, col));
    editor_->setAlignment(col == kColMarks ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    editorCode_->clear();
    const QRect cell = grid_->cellRect(row, col);
    editorFrame_->setGeometry(cell);
    editor_->setGeometry(1, 1, std::max(4, cell.width() - 2), std::max(4, cell.height() - 2));
    editorFrame_->show();
    editorFrame_->raise();
    editorOpen_ = true;
    editor_->setFocus(Qt::OtherFocusReason);
    editor_->selectAll();
}

void FrmResult::closeEditorToGrid(int nextRow)
{
    editorOpen_ = false;
    parts::clearCurrentCell(grid_);
    {
        const QSignalBlocker quiet(grid_);
        grid_->setCurrentCell(std::clamp(nextRow, 1, grid_->Rows() - 1), gridCol_);
    }
    grid_->setFocus(Qt::OtherFocusReason);
    if (!editorOpen_)
        editorFrame_->hide();
}

bool FrmResult::commitEditor(bool listOnMiss)
{
    const int r = gridRow_;
    if (r < 1 || r >= grid_->Rows())
        return false;
    const QString text = editor_->text();
    if (gridCol_ == kColGrade || gridCol_ == kColIndicator) {
        const bool grade = gridCol_ == kColGrade;
        auto resolveText = [&]() -> bool {
            if (editor_->text().trimmed().isEmpty())
                return false;
            const auto m = grade ? findMasterRow(QStringLiteral("Grade"), QStringLiteral("Gradeno"),
                                           QStringLiteral("Gradename"), editor_->text())
                                 : findMasterRow(QStringLiteral("DIndicator"), QStringLiteral("DIndicatorno"),
                                           QStringLiteral("DIndicatorname"), editor_->text());
            if (!m)
                return false;
            editor_->setText(m->name);
            editorCode_->setText(m->code);
            return true;
        };
        if (resolveText()) {
            // A typed or picked grade writes the grade cell only.
            grid_->setTextMatrix(r, gridCol_, editor_->text());
            if (!grade)
                grid_->setTextMatrix(r, kColIndicatorNo, QString::number(qint64(db::val(editorCode_->text()))));
            return true;
        }
        if (listOnMiss) {
            editorList();
            if (resolveText()) {
                grid_->setTextMatrix(r, gridCol_, editor_->text());
                if (!grade)
                    grid_->setTextMatrix(r, kColIndicatorNo, QString::number(qint64(db::val(editorCode_->text()))));
                editor_->setFocus(Qt::OtherFocusReason);
                editor_->selectAll();
            }
        }
        return false;
    }
    // Marks: stored as typed, the line graded again.
    grid_->setTextMatrix(r, gridCol_, text);
    if (gridCol_ == kColMarks)
        computeRow(r);
    return true;
}

void FrmResult::leaveEditor()
{
    // Left for another control: what was typed is stored by Enter's rules, without
    // moving on; an editor left as it opened changes nothing.
    if (gridRow_ >= 1 && gridRow_ < grid_->Rows() && editor_->text() != grid_->TextMatrix(gridRow_, gridCol_))
        commitEditor(false);
    hideEditor();
}

void FrmResult::editorList()
{
    inEditorList_ = true;
    if (gridCol_ == kColGrade)
        picklists::ShowPickList(editor_,
                                QStringLiteral("Select Gradename As B From Grade Where Subgroup = ? And SubSection = ? "
                                               "order By Gradename"),
                                QStringLiteral("SUBJECTS LIST"), editor_, {scheme_.subgroup, scheme_.subsection});
    else if (gridCol_ == kColIndicator)
        picklists::ShowPickList(editor_, QStringLiteral("Select DIndicatorname As B From DIndicator order By DIndicatorname"),
                                QStringLiteral("SUBJECTS LIST"), editor_);
    inEditorList_ = false;
}

void FrmResult::editorEnter()
{
    const int r = gridRow_;
    if (gridCol_ == kColGrade || gridCol_ == kColIndicator) {
        if (commitEditor(true))
            closeEditorToGrid(r + 1);
        return;
    }
    commitEditor(false);
    closeEditorToGrid(r + 1);
}

bool FrmResult::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == list_ && parts::routeListKey(event, list_, number_, label2_, frame10_, false))
        return true;
    if (watched == editor_) {
        if (event->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            switch (k->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                editorEnter();
                return true;
            case Qt::Key_Escape: {
                // Nothing typed is stored; the editor opens again on the cell.
                const int r = gridRow_;
                closeEditorToGrid(r);
                return true;
            }
            case Qt::Key_Up:
                if (k->modifiers() == Qt::NoModifier) {
                    focusControl(QStringLiteral("Text2"));
                    return true;
                }
                break;
            default:
                break;
            }
            if (gridCol_ == kColMarks)
                return !marksKeyPasses(editor_, k);
            const QString t = k->text();
            if (t.size() == 1 && t.at(0) >= QLatin1Char('a') && t.at(0) <= QLatin1Char('z')) {
                QKeyEvent upper(QEvent::KeyPress, k->key(), k->modifiers(), t.toUpper(), k->isAutoRepeat(), k->count());
                QCoreApplication::sendEvent(editor_, &upper);
                return true;
            }
            return false;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            if (gridCol_ == kColGrade || gridCol_ == kColIndicator) {
                editorList();
                const auto m = gridCol_ == kColGrade
                                   ? findMasterRow(QStringLiteral("Grade"), QStringLiteral("Gradeno"),
                                             QStringLiteral("Gradename"), editor_->text())
                                   : findMasterRow(QStringLiteral("DIndicator"), QStringLiteral("DIndicatorno"),
                                             QStringLiteral("DIndicatorname"), editor_->text());
                if (m) {
                    editor_->setText(m->name);
                    editorCode_->setText(m->code);
                }
            }
            return true;
        }
        if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            if (!editorOpen_ || inEditorList_ || reason == Qt::ActiveWindowFocusReason ||
                reason == Qt::PopupFocusReason)
                return false;
            leaveEditor();
            return false;
        }
        return false;
    }
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Escape) {
            accept_->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (k->key() == Qt::Key_Delete && grid_->Col() == kColMarks && grid_->Row() >= 1) {
            grid_->setTextMatrix(grid_->Row(), kColMarks, QString());
            computeRow(grid_->Row());
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            return true;
        return false;
    }
    if (event->type() == QEvent::MouseButtonDblClick)
        if (auto *b = qobject_cast<QLineEdit *>(watched); b && lookups_.contains(b)) {
            pickFromList(b);
            return true;
        }
    return QWidget::eventFilter(watched, event);
}

// ---- choosers ----------------------------------------------------------------------

namespace {
struct ChooserEntry {
    const char *text;
    const char *menuName; // "" opens nothing
    int index;
};

void runChooser(const std::vector<ChooserEntry> &entries)
{
    QStringList items;
    QList<bool> enabled; // an entry that opens nothing is shown greyed
    for (const ChooserEntry &e : entries) {
        items << QString::fromLatin1(e.text);
        enabled << (*e.menuName != 0);
    }
    QMdiArea *mdi = ui::ScreenRegistry::instance().mdiArea();
    const picklists::TaskChoice choice =
        picklists::ShowTaskPicker(items, 2850, mdi ? mdi->window() : nullptr, enabled);
    if (!choice || choice.index < 0 || choice.index >= int(entries.size()))
        return; // Esc
    const ChooserEntry &e = entries[size_t(choice.index)];
    if (!*e.menuName)
        return;
    const QString name = QString::fromLatin1(e.menuName);
    if (!common::hooks::mayUse(name, e.index))
        return; // the operator does not see that menu item
    ui::ScreenRegistry::instance().open(name + QLatin1Char('(') + QString::number(e.index) + QLatin1Char(')'));
}
} // namespace

void ChooseExamScreen()
{
    runChooser({{"EXAM SCHEDULE CREATION", "mnuExamSchedule", 0},
                {"QUESTION PAPER CREATION", "", 0},
                {"QUESTION BANK", "mnuQuestionbank", 0},
                {"QUESTION PAPER PREVIEW", "", 0}});
}

void ChooseResultScreen()
{
    runChooser({{"EXAMS RESULT ENTRY", "mnuExamResult", 0},
                {"CLASS EXAM RESULT", "mnuExCrosslist", 0},
                {"STUDENT REPORT CARD", "mnuExamsReportcard", 0},
                {"RESULT GRADE MASTER", "mnuExammastercreation", 7}});
}

} // namespace raridi::exams
