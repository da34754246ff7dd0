#include "tools/VQ_frmSQLMaster.h"

#include "common/AppState.h"
#include "common/FocusHighlight.h"
#include "common/NumberReservation.h"
#include "common/ReadOrNone.h"
#include "common/RecordNavigation.h"
#include "picklists/FrameworkEntry.h"
#include "picklists/PickLists.h"
#include "tools/ToolRights.h"
#include "tools/ToolWindowParts.h"
#include "tools/VQ_ModSQLMaster.h"
#include "ui/KeyRouter.h"
#include "ui/Msg.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace raridi::tools {

namespace {

const QString kTable = QStringLiteral("SQLMaster");
const QString kKey = QStringLiteral("Sno");

bool isLowerLetter(const QString &t) { return t.size() == 1 && t.at(0) >= QLatin1Char('a') && t.at(0) <= QLatin1Char('z'); }

} // namespace

VQ_frmSQLMaster::VQ_frmSQLMaster(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("VQ_frmSQLMaster"));
    setWindowTitle(QStringLiteral("  SQL Master"));
    auto *lay = new QVBoxLayout(this);
    addHeading(lay, QStringLiteral("Run Command SQL Master"), QStringLiteral("Label3"));

    auto *grid = new QGridLayout;
    text1_ = new QLineEdit;
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setMaxLength(5);
    text1_->setMaximumWidth(120);
    text1_->setToolTip(QStringLiteral("No | <INSERT>: New No, <PAGEUP>: Previous No, <PAGEDOWN>: Next No, <F2>: List of All Sql"));
    text2_ = new QLineEdit;
    text2_->setObjectName(QStringLiteral("Text2"));
    text2_->setMaxLength(255);
    text2_->setToolTip(QStringLiteral("Work | Enter Work Description of Sql After Execution"));
    grid->addWidget(new QLabel(QStringLiteral("NO.")), 0, 0);
    grid->addWidget(text1_, 0, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("WORK")), 1, 0);
    grid->addWidget(text2_, 1, 1);
    lay->addLayout(grid);
    text4_ = addSqlFrame(lay, QStringLiteral("Text4"), QStringLiteral("SQL | Enter SQL For Given Work"));

    accept_ = toolButton(QStringLiteral("&Accept"), QStringLiteral("Command2"),
                         QStringLiteral("Accept/Modify | <Enter> or <Click> or <ALT+A>: Save SQL No"));
    delete_ = toolButton(QStringLiteral("&Delete"), QStringLiteral("Command1"),
                         QStringLiteral("Delete | <Enter> or <Click> or <ALT+D>: Delete SQL No"));
    reject_ = toolButton(QStringLiteral("&Reject"), QStringLiteral("Command3"),
                         QStringLiteral("Reject | <Enter> or <Click> or <ALT+R>: Close SQL Master"));
    addButtonRow(lay, {accept_, delete_, reject_}, this);

    text5_ = new QLineEdit(this);
    text5_->setObjectName(QStringLiteral("Text5"));
    text5_->hide();
    check1_ = new QCheckBox(this);
    check1_->setObjectName(QStringLiteral("Check1"));
    check1_->hide();
    check2_ = new QCheckBox(this);
    check2_->setObjectName(QStringLiteral("Check2"));
    check2_->hide();

    setTabOrder(text2_, text4_);
    setTabOrder(text4_, accept_);
    setTabOrder(accept_, delete_);
    setTabOrder(delete_, reject_);
    setTabOrder(reject_, text1_);
    for (QWidget *w : {static_cast<QWidget *>(text1_), static_cast<QWidget *>(text2_), static_cast<QWidget *>(text4_)})
        w->installEventFilter(this);

    // The number box keeps the keyboard while its number is another desktop's: leaving it
    // for any box or button of the window (Tab, a click, an access key) checks it first.
    keys_ = new ui::KeyRouter(this);
    keys_->setValidator(text1_, [this] { return numberBoxMayLeave(); });
    keys_->setCausesValidation(reject_, false);

    connect(text1_, &QLineEdit::textChanged, this, &VQ_frmSQLMaster::numberChanged);
    connect(accept_, &QPushButton::clicked, this, &VQ_frmSQLMaster::SaveSqlStatement);
    connect(delete_, &QPushButton::clicked, this, &VQ_frmSQLMaster::DeleteSqlStatement);
    connect(reject_, &QPushButton::clicked, this, &QDialog::reject);
    common::attachFocusHighlight(this);
    resize(820, 520);

    offerNextNumber(false);
    text2_->setFocus();
}

ui::NumberTaken VQ_frmSQLMaster::nextNumber(bool reserve)
{
    if (reserve) {
        if (const auto next = common::ReserveNextNumber(kKey, kTable))
            return {QString::number(*next), {}};
        if (common::lastReservationFailure() == common::ReservationFailure::NotRead)
            return {{}, common::lastReservationError()};
    }
    // The next number, held as the box takes it where it can be.
    try {
        return {QString::number(common::GetNextNumber(kKey, kTable)), {}};
    } catch (const db::Error &e) {
        return {{}, ui::readFailureReason(e)};
    }
}

void VQ_frmSQLMaster::offerNextNumber(bool reserve)
{
    const ui::NumberTaken next = nextNumber(reserve);
    // No number in place of one that could not be read: not the statement just saved.
    text1_->setText(next.number);
    if (next.notRead.isEmpty())
        return;
    ui::tellNumberNotRead(next.notRead);
    ui::takeNumberAtAccept(text1_, [this] {
        ui::NumberTaken taken = nextNumber(true);
        if (!taken.number.isEmpty())
            text5_->setText(taken.number); // given up as the box moves on
        return taken;
    });
}

VQ_frmSQLMaster::~VQ_frmSQLMaster()
{
    if (!released_) {
        try {
            common::ReleaseReservedNumber(kTable, text1_, text5_);
        } catch (const db::Error &) {
        }
    }
}

void VQ_frmSQLMaster::numberChanged()
{
    common::ReleaseReservedNumber(kTable, text1_, text5_);
    try {
        common::ReserveEnteredNumber(kKey, kTable, text1_);
    } catch (const db::Error &) {
        // whether the number is stored could not be read: the showing says so
    }
    ShowSqlStatement();
}

void VQ_frmSQLMaster::ShowSqlStatement()
{
    text2_->clear();
    text4_->clear();
    check1_->setChecked(false);
    std::optional<SqlStatement> st;
    const qint64 number = qint64(db::val(text1_->text()));
    common::readOrNone([&](db::Connection &cnn) {
        if (number > 0)
            st = loadSqlStatement(cnn, number);
    });
    if (st) {
        delete_->setEnabled(true);
        ui::setEntryMode(mode_, ui::EntryMode::Stored, accept_);
        text2_->setText(st->work);
        text4_->setPlainText(st->sql);
    } else {
        delete_->setEnabled(false);
        ui::setEntryMode(mode_, ui::EntryMode::New, accept_);
    }
    check1_->setChecked(false);
}

void VQ_frmSQLMaster::SaveSqlStatement()
{
    if (!requireAdministrator(QStringLiteral("SQL Master")))
        return;
    // A new statement whose number could not be read takes it first.
    if (!ui::numberTakenOrNone(text1_))
        return;
    SqlCheck check = SqlCheck::Ok;
    if (!ui::readBeforeSave([&] { check = checkSqlStatement(common::Cnn(), text1_->text(), text2_->text(), text4_->toPlainText()); }))
        return;
    if (check != SqlCheck::Ok) {
        ui::Msg::information(checkMessage(check));
        switch (check) {
        case SqlCheck::NoNumber:
        case SqlCheck::ZeroNumber:
            text1_->setFocus();
            break;
        case SqlCheck::NoWork:
        case SqlCheck::DuplicateWork:
            text2_->setFocus();
            break;
        default:
            text4_->setFocus();
            break;
        }
        return;
    }
    const bool isNew = mode_ == ui::EntryMode::New;
    const SqlStatement st{qint64(db::val(text1_->text())), text2_->text().trimmed(), text4_->toPlainText().trimmed()};
    const ui::ReadWatch watch;
    try {
        saveSqlStatement(common::Cnn(), st);
    } catch (const db::Error &e) {
        watch.tellFailure(QStringLiteral("The statement was not saved:"),
                          QStringLiteral("The statement was not saved: %1").arg(e.message()));
        return;
    }
    if (isNew) {
        offerNextNumber(true);
        text2_->setFocus();
    } else {
        ShowSqlStatement();
        text1_->setFocus();
    }
}

void VQ_frmSQLMaster::DeleteSqlStatement()
{
    if (!requireAdministrator(QStringLiteral("SQL Master")))
        return;
    if (!ui::Msg::question(QStringLiteral("Delete ???\rAre You Sure ?")))
        return;
    try {
        deleteSqlStatement(common::Cnn(), qint64(db::val(text1_->text())));
    } catch (const db::Error &e) {
        ui::Msg::error(QStringLiteral("The statement was not deleted: %1").arg(e.message()));
        return;
    }
    const QString number = text1_->text();
    text1_->setText(QString());
    text1_->setText(number);
    text1_->setFocus();
}

bool VQ_frmSQLMaster::numberBoxMayLeave()
{
    QString holder;
    if (!common::ReserveEnteredNumber(kKey, kTable, text1_, &holder) && !holder.isEmpty()) {
        // A deleted entry's number is said in plain words, as every number box says it.
        ui::Msg::information(common::isRetiredHolder(holder)
                                 ? QStringLiteral("Please Try Other No !!!\n")
                                       + common::reservationRefusal(QStringLiteral("No "), text1_->text(), holder)
                                 : QStringLiteral("Please Try Other No !!!\nNo Reserved By %1 ???").arg(holder.trimmed()));
        return false;
    }
    if (check2_->isChecked()) {
        ShowSqlStatement();
        check2_->setChecked(false);
    }
    return true;
}

void VQ_frmSQLMaster::showList()
{
    picklists::PagedMultiColumnPick p;
    p.TargetBox = text1_;
    p.ListQuery = QStringLiteral("Select Sno,Sname,Description from [Sqlmaster] Order By Sname");
    p.NextControl = text1_;
    p.Headers = QStringLiteral("NO,WORK,DESCRIPTION");
    p.Widths = QStringLiteral("1000,6500,7500");
    p.Alignments = QStringLiteral("1,1,1");
    p.SearchColumn = 1;
    p.ReturnColumn = 0;
    p.ListTitle = QStringLiteral("List of All Sql");
    picklists::ShowPagedMultiColumnPickList(p);
}

bool VQ_frmSQLMaster::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && watched == text4_) {
        picklists::TrimInvalidTrailingChars(text4_);
        return false;
    }
    if (event->type() == QEvent::KeyRelease && watched == text1_) {
        auto *ke = static_cast<QKeyEvent *>(event);
        int key = 0;
        switch (ke->key()) {
        case Qt::Key_Insert:
            key = 45;
            break;
        case Qt::Key_PageUp:
            key = 33;
            break;
        case Qt::Key_PageDown:
            key = 34;
            break;
        case Qt::Key_F2:
            showList();
            return true;
        default:
            return false;
        }
        common::HandleRecordNumberKeys(key, text1_, kKey, kTable, this);
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *ke = static_cast<QKeyEvent *>(event);
    const QString t = ke->text();
    if (watched == text1_ || watched == text2_ || watched == text4_) {
        if (t.size() == 1)
            picklists::MarkEntryChanged(t.at(0), check1_);
    }
    if (watched == accept_ || watched == delete_ || watched == reject_) {
        if (ke->key() == Qt::Key_Escape) {
            text1_->setFocus();
            return true;
        }
        return false;
    }
    if (watched == text1_) {
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        if (ke->key() == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
        if (ke->key() == Qt::Key_Escape) {
            if (numberBoxMayLeave())
                (text2_->text().trimmed().isEmpty() ? reject_ : accept_)->setFocus();
            return true;
        }
        if (t.size() == 1 && t.at(0).isPrint()) {
            if (!t.at(0).isDigit())
                return true; // only digits go into the number
            check2_->setChecked(true);
        } else if (ke->key() == Qt::Key_Backspace) {
            check2_->setChecked(true);
        }
        return false;
    }
    if (watched == text2_) {
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        if (ke->key() == Qt::Key_Escape) {
            accept_->setFocus();
            return true;
        }
        if (isLowerLetter(t) && !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            text2_->insert(t.toUpper());
            return true;
        }
        return false;
    }
    if (watched == text4_) {
        if (ke->key() == Qt::Key_Escape) {
            accept_->setFocus();
            return true;
        }
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            if (enterCount_ == 3) {
                enterCount_ = 0;
                accept_->setFocus();
                return true;
            }
            ++enterCount_;
            return false;
        }
        if (isLowerLetter(t) && !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            text4_->insertPlainText(t.toUpper());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void VQ_frmSQLMaster::done(int result)
{
    if (result == QDialog::Rejected && !picklists::ConfirmRejectChanges(check1_))
        return;
    try {
        common::ReleaseReservedNumber(kTable, text1_, text5_);
    } catch (const db::Error &) {
    }
    released_ = true;
    common::ClearActiveControlHighlight();
    QDialog::done(result);
}

} // namespace raridi::tools
