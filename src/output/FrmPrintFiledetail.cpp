#include "output/FrmPrintFiledetail.h"

#include "common/FocusHighlight.h"
#include "common/GridSearch.h"
#include "common/NumberReservation.h"
#include "common/PickGrid.h"
#include "common/ReadOrNone.h"
#include "output/OutputSeams.h"
#include "output/PrintDialogParts.h"
#include "output/PrintStyles.h"
#include "picklists/PickLists.h"
#include "ui/FlexGrid.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace raridi::output {

namespace {
QLineEdit *box(QWidget *p, const char *name)
{
    auto *e = new QLineEdit(p);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}
QPushButton *button(QWidget *p, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, p);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setStyleSheet(QStringLiteral("QPushButton{background:#00C000;color:white;font-weight:bold;padding:4px 14px;}"
                                    "QPushButton:focus{background:#C04000;}"
                                    "QPushButton:disabled{background:#80A080;color:#D0D0D0;}"));
    return b;
}
void upperAsTyped(QLineEdit *e)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        const QString u = t.toUpper();
        if (u != t) {
            const int pos = e->cursorPosition();
            e->setText(u);
            e->setCursorPosition(pos);
        }
    });
}
} // namespace

FrmPrintFiledetail::FrmPrintFiledetail(db::Connection &cnn, QWidget *parent) : QWidget(parent), cnn_(cnn)
{
    setObjectName(QStringLiteral("FrmPrintFiledetail"));
    setWindowTitle(QStringLiteral("Print Files Details"));
    setAttribute(Qt::WA_DeleteOnClose);
    Text1 = box(this, "Text1");
    Text2 = box(this, "Text2");
    Text18 = box(this, "Text18");
    Text5 = box(this, "Text5");
    Text4 = box(this, "Text4");
    Text3 = box(this, "Text3");
    Text5->hide();
    Text3->hide();
    Text2->setMaxLength(30);
    Text1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.\\-]*")), this));
    Text1->setToolTip(QStringLiteral("'INSERT' Key For New Entry , 'PAGEUP' Key For Prev. Record ,  'PAGEDOWN' Key For Next Record , 'F2' For All Records List View"));
    upperAsTyped(Text2);
    upperAsTyped(Text18);
    upperAsTyped(Text4);
    Check3 = new QCheckBox(QStringLiteral("Dos Based Printing "), this);
    Check3->setObjectName(QStringLiteral("Check3"));
    Command2 = button(this, "Command2", QStringLiteral("&Accept"));
    Command3 = button(this, "Command3", QStringLiteral("&Delete"));
    Command4 = button(this, "Command4", QStringLiteral("&Reject"));
    MSHFlexGrid3 = new ui::FlexGrid(this);
    MSHFlexGrid3->setObjectName(QStringLiteral("MSHFlexGrid3"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));

    auto *root = new QVBoxLayout(this);
    auto *header = new QLabel(QStringLiteral("Print Files Details   —   Master Creation"), this);
    header->setStyleSheet(QStringLiteral("background:#000080;color:white;font:bold 14pt;padding:8px;"));
    root->addWidget(header);
    auto *body = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *frame = new QGroupBox(QStringLiteral(" Print File "), this);
    auto *g = new QGridLayout(frame);
    g->addWidget(new QLabel(QStringLiteral("No.")), 0, 0);
    g->addWidget(Text1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Name")), 1, 0);
    g->addWidget(Text2, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Form Name")), 2, 0);
    g->addWidget(Text18, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Report File")), 3, 0);
    g->addWidget(Text4, 3, 1);
    g->addWidget(Check3, 4, 1);
    left->addWidget(frame);
    auto *bframe = new QGroupBox(this);
    auto *bl = new QHBoxLayout(bframe);
    bl->addWidget(Command2);
    bl->addWidget(Command3);
    bl->addWidget(Command4);
    left->addWidget(bframe);
    left->addStretch();
    body->addLayout(left, 2);
    auto *right = new QVBoxLayout;
    right->addWidget(MSHFlexGrid3, 1);
    right->addWidget(Label2);
    body->addLayout(right, 3);
    root->addLayout(body, 1);
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Text18);
    setTabOrder(Text18, Text4);
    setTabOrder(Text4, Check3);
    setTabOrder(Check3, Command2);
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, Command4);

    for (QWidget *w : std::initializer_list<QWidget *>{Text1, Text2, Text18, Text4, Check3, Command2, Command3,
                                                       Command4, MSHFlexGrid3})
        w->installEventFilter(this);
    // Typing in the list searches it (the search text shows in Label2); Enter takes the
    // style of the current row into Text1, Esc goes back to Text1. The list stays.
    common::AttachPickGrid(MSHFlexGrid3, Text1, Label2, nullptr);
    connect(MSHFlexGrid3, &ui::FlexGrid::EnterCell, this, [this] {
        MSHFlexGrid3->setFillStyle(0);
        if (MSHFlexGrid3->Row() >= MSHFlexGrid3->FixedRows())
            MSHFlexGrid3->setCellBackColor(common::pickHighlightColor(common::PickGridKind::Form));
    });
    connect(MSHFlexGrid3, &ui::FlexGrid::LeaveCell, this, [this] {
        MSHFlexGrid3->setFillStyle(0);
        if (MSHFlexGrid3->Row() >= MSHFlexGrid3->FixedRows())
            MSHFlexGrid3->setCellBackColor(QColor());
    });
    connect(Text2, &QLineEdit::textChanged, this, [this](const QString &t) { followNameInList(t); });
    connect(Text1, &QLineEdit::textChanged, this, [this] { numberChanged(); });
    connect(Command2, &QPushButton::clicked, this, [this] { SavePrintStyle(); });
    connect(Command3, &QPushButton::clicked, this, [this] {
        if (editing_ && !validBox(editing_)) {   // the box being left holds the focus
            editing_->setFocus();
            return;
        }
        if (!hasOutputRight(OutputRight::StyleDelete)) {
            ui::Msg::information(outputRefusal(OutputRight::StyleDelete));
            return;
        }
        if (ui::Msg::question(QStringLiteral("Delete  !!!\rAre you Sure ?")))
            DeletePrintStyle();
    });
    connect(Command4, &QPushButton::clicked, this, [this] {
        if (ui::Msg::question(QStringLiteral("Reject  !!!\rAre you Sure ?")))
            ui::ScreenRegistry::closeScreen(this);
    });

    ListPrintStyles();
    newNumber();
    applyRights();
    resize(1000, 520);
    Text2->setFocus();
}

FrmPrintFiledetail::~FrmPrintFiledetail()
{
    if (!released_) {
        try {
            common::ReleaseReservedNumber(QStringLiteral("PrintFiledetail"), Text1, Text3, cnn_);
        } catch (...) {
        }
    }
}

void FrmPrintFiledetail::applyRights()
{
    Command2->setEnabled(hasOutputRight(OutputRight::StyleEntry) || hasOutputRight(OutputRight::StyleModify));
    Command3->setEnabled(hasOutputRight(OutputRight::StyleDelete));
}

ui::NumberTaken FrmPrintFiledetail::nextNumber()
{
    const QString table = QStringLiteral("PrintFiledetail");
    if (auto n = common::ReserveNextNumber(QStringLiteral("Sno"), table, cnn_))
        return {QString::number(*n), {}};
    if (common::lastReservationFailure() == common::ReservationFailure::NotRead)
        return {{}, common::lastReservationError()};
    // A style whose number cannot be held still gets the next number.
    try {
        return {QString::number(common::GetNextNumber(QStringLiteral("Sno"), table, cnn_)), {}};
    } catch (const db::Error &e) {
        return {{}, ui::readFailureReason(e)};
    }
}

void FrmPrintFiledetail::newNumber()
{
    const ui::NumberTaken next = nextNumber();
    // No number in place of one that could not be read: not the style just saved, which
    // the next Accept would modify.
    Text1->setText(next.number);
    if (next.notRead.isEmpty())
        return;
    ui::tellNumberNotRead(next.notRead);
    ui::takeNumberAtAccept(Text1, [this] {
        ui::NumberTaken taken = nextNumber();
        if (!taken.number.isEmpty())
            Text3->setText(taken.number); // given up as the box moves on
        return taken;
    });
}

void FrmPrintFiledetail::numberChanged()
{
    try {
        common::ReleaseReservedNumber(QStringLiteral("PrintFiledetail"), Text1, Text3, cnn_);
        common::ReserveEnteredNumber(QStringLiteral("Sno"), QStringLiteral("PrintFiledetail"), Text1, nullptr, cnn_);
    } catch (const db::Error &) {
    }
    ShowPrintStyle();
}

void FrmPrintFiledetail::ShowPrintStyle()
{
    Text2->clear();
    Text5->clear();
    Text18->clear();
    Text4->clear();
    Check3->setChecked(false);
    std::optional<PrintStyle> s;
    common::readOrNone([&](db::Connection &) {
        s = loadPrintStyle(cnn_, qint64(db::val(Text1->text().trimmed())));
    });
    if (!s)
        return;
    Text2->setText(s->sname);
    if (s->formno) {
        Text5->setText(QString::number(s->formno));
        Text18->setText(formDisplayName(cnn_, s->formno));
    }
    Text4->setText(s->reportFilename);
    Check3->setChecked(s->dosPrinting);
}

void FrmPrintFiledetail::ListPrintStyles()
{
    auto *g = MSHFlexGrid3;
    Label2->clear();
    g->Clear();
    g->setRows(2);
    g->setCols(4);
    g->setFixedRows(1);
    g->setFixedCols(0);
    for (int r = 1; r < g->Rows(); ++r)
        for (int c = 0; c < 4; ++c)
            g->setTextMatrix(r, c, QString());
    std::vector<StyleListRow> rows;
    common::listOrNone([&](db::Connection &) {
        rows = listPrintStyles(cnn_);
    });
    if (!rows.empty()) {
        g->setRows(int(rows.size()) + 1);
        for (size_t i = 0; i < rows.size(); ++i) {
            const int r = int(i) + 1;
            g->setTextMatrix(r, 0, rows[i].sno);
            g->setTextMatrix(r, 1, rows[i].sname);
            g->setTextMatrix(r, 2, rows[i].displayName);
            g->setTextMatrix(r, 3, rows[i].reportFilename);
        }
    }
    const QStringList heads = {QStringLiteral("No."), QStringLiteral("Print Name"), QStringLiteral("Form Name"),
                               QStringLiteral("Report File")};
    const int widths[] = {600, 3000, 2500, 2500};
    for (int c = 0; c < 4; ++c) {
        g->setTextMatrix(0, c, heads.at(c));
        g->setColWidth(c, widths[c]);
        g->setColAlignment(c, 1);
        g->setColAlignmentFixed(c, 1);
    }
}

void FrmPrintFiledetail::SavePrintStyle()
{
    // The box being left must pass its check (Accept does nothing otherwise); and the
    // form name and report file must name a form and a layout before anything is saved.
    if (editing_ && !validBox(editing_)) {
        editing_->setFocus();
        return;
    }
    // A new style whose number could not be read takes it first.
    if (!ui::numberTakenOrNone(Text1))
        return;
    if (!Text18->text().trimmed().isEmpty() && !lookupForm()) {
        Text18->setFocus();
        return;
    }
    if (!Text4->text().trimmed().isEmpty() && !ReportFileExists(cnn_, Text4->text())) {
        Text4->setFocus();
        return;
    }
    StyleEntry e{Text1->text(), Text2->text(), Text18->text(), Text5->text(), Text4->text(), Check3->isChecked()};
    StyleCheck check;
    try {
        check = checkStyleEntry(cnn_, e);
    } catch (const db::Error &err) {
        // The checks could not read the data file: nothing typed is refused.
        ui::tellChecksNotRead(err.message());
        return;
    }
    if (!check.message.isEmpty()) {
        ui::Msg::warning(check.message);
        QLineEdit *focus = check.focus == StyleField::Number ? Text1
            : check.focus == StyleField::Name ? Text2 : check.focus == StyleField::FormName ? Text18 : Text4;
        focus->setFocus();
        return;
    }
    bool exists = false;
    if (!ui::readBeforeSave([&] { exists = loadPrintStyle(cnn_, qint64(db::val(Text1->text().trimmed()))).has_value(); }))
        return;
    const OutputRight needed = exists ? OutputRight::StyleModify : OutputRight::StyleEntry;
    if (!hasOutputRight(needed)) {
        ui::Msg::information(outputRefusal(needed));
        return;
    }
    if (!ui::Msg::question(QStringLiteral("Accept  !!!\rAre you Sure ?")))
        return;
    const ui::ReadWatch watch;
    try {
        savePrintStyle(cnn_, e);
    } catch (const db::Error &err) {
        watch.tellFailure(QStringLiteral("The print style was not saved."),
                          ui::headedReason(QStringLiteral("The print style was not saved."), QString::fromUtf8(err.what())));
        return;
    }
    ListPrintStyles();
    newNumber();
    Text2->setFocus();
}

void FrmPrintFiledetail::DeletePrintStyle()
{
    try {
        deletePrintStyle(cnn_, qint64(db::val(Text1->text().trimmed())));
    } catch (const db::Error &err) {
        ui::Msg::error(ui::headedReason(QStringLiteral("The print style was not deleted."), QString::fromUtf8(err.what())));
    }
    ListPrintStyles();
    const QString keep = Text1->text();
    Text1->clear();
    Text1->setText(keep);
    Text1->setFocus();
}

void FrmPrintFiledetail::followNameInList(const QString &text)
{
    auto *g = MSHFlexGrid3;
    if (g->Rows() <= 1 || g->Cols() < 2)
        return;
    const QString typed = text.trimmed();
    if (typed.isEmpty()) {
        g->setTopRow(1);
        g->setCurrentCell(1, 0);
        return;
    }
    for (int r = 1; r < g->Rows(); ++r) {
        if (g->TextMatrix(r, 1).trimmed().startsWith(typed, Qt::CaseInsensitive)) {
            g->setTopRow(r);
            g->setCurrentCell(r, 1);
            return;
        }
    }
}

bool FrmPrintFiledetail::validBox(QLineEdit *box)
{
    if (box == Text18)   // blank may be left; Accept then asks for the form name
        return Text18->text().trimmed().isEmpty() || lookupForm();
    if (box == Text4)    // must name a layout of the report folder, blank included
        return ReportFileExists(cnn_, Text4->text());
    return true;
}

bool FrmPrintFiledetail::lookupForm()
{
    std::optional<FormRef> f;
    common::readOrNone([&](db::Connection &) {
        f = findPrintForm(cnn_, Text18->text());
    });
    if (!f)
        return false;
    Text18->setText(f->displayName);
    Text5->setText(QString::number(f->formno));
    return true;
}

void FrmPrintFiledetail::openFormList()
{
    picklists::ShowPickList(Text18, QStringLiteral("SELECT Displayname AS B FROM PrintForms ORDER BY Displayname"),
                            QStringLiteral("FORMS NAME LIST"), Text4);
    lookupForm();
}

void FrmPrintFiledetail::openReportList()
{
    picklists::ShowFixedChoiceList(Text4, ListReportFiles(cnn_), QStringLiteral("AVAILABLE REPORT FILES"), Check3);
    if (!ReportFileExists(cnn_, Text4->text()))
        Text4->setFocus();
}

void FrmPrintFiledetail::stepRecord(int direction)
{
    const qint64 now = qint64(db::val(Text1->text()));
    common::readOrNone([&](db::Connection &) {
        const QVariant v = direction < 0
            ? cnn_.scalar("SELECT MAX(Sno) FROM PrintFiledetail WHERE Sno < ?", {now})
            : cnn_.scalar("SELECT MIN(Sno) FROM PrintFiledetail WHERE Sno > ?", {now});
        if (v.isValid() && !v.isNull())
            Text1->setText(QString::number(v.toLongLong()));
    });
}

bool FrmPrintFiledetail::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (o == Text18) { openFormList(); return true; }
        if (o == Text4) { openReportList(); return true; }
    }
    if (e->type() == QEvent::FocusIn && !qobject_cast<QPushButton *>(o)) {
        editing_ = qobject_cast<QLineEdit *>(o);
        common::HighlightActiveControl(this, static_cast<QWidget *>(o), 0);
    }
    if (e->type() == QEvent::FocusOut && (o == Text18 || o == Text4)) {
        // The focus stays in the box while it names no form (no layout); a move to
        // Reject, to a pick list or to another window does not check it.
        const auto reason = static_cast<QFocusEvent *>(e)->reason();
        QWidget *to = QApplication::focusWidget();
        auto *box = static_cast<QLineEdit *>(o);
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && to && to != Command4
            && isAncestorOf(to) && !validBox(box))
            refocusLater(this, box);
    }
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(o, e);
    auto *k = static_cast<QKeyEvent *>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (qobject_cast<QPushButton *>(o)) {
        if (k->key() == Qt::Key_Escape) {
            Text1->setFocus();
            return true;
        }
        return false;
    }
    if (o == MSHFlexGrid3)
        return false;   // the list's keys go to the pick-grid handler (AttachPickGrid)
    if (o == Text1) {
        const bool mayStep = hasOutputRight(OutputRight::StyleModify) || hasOutputRight(OutputRight::StyleEntry);
        if (k->key() == Qt::Key_F2) { MSHFlexGrid3->setFocus(); return true; }
        if (k->key() == Qt::Key_Insert && mayStep) { newNumber(); return true; }
        if (k->key() == Qt::Key_PageUp) { stepRecord(-1); return true; }
        if (k->key() == Qt::Key_PageDown) { stepRecord(1); return true; }
    }
    if (o == Text18 && enter) {
        if (Text18->text().trimmed().isEmpty() || !lookupForm())
            openFormList();
        else
            focusNextChild();
        return true;
    }
    if (o == Text4 && enter) {
        if (Text4->text().trimmed().isEmpty() || !ReportFileExists(cnn_, Text4->text()))
            openReportList();
        else
            focusNextChild();
        return true;
    }
    if (enter) {
        focusNextChild();
        return true;
    }
    if (k->key() == Qt::Key_Up && o != Text1) {
        focusPreviousChild();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void FrmPrintFiledetail::closeEvent(QCloseEvent *e)
{
    try {
        common::ReleaseReservedNumber(QStringLiteral("PrintFiledetail"), Text1, Text3, cnn_);
    } catch (...) {
    }
    released_ = true;
    common::ClearActiveControlHighlight();
    e->accept();
}

} // namespace raridi::output
