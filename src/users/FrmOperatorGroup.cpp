#include "users/FrmOperatorGroup.h"

#include "common/AppState.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/NumberReservation.h"
#include "common/ReadOrNone.h"
#include "common/RecordNavigation.h"
#include "db/Connection.h"
#include "picklists/FrameworkEntry.h"
#include "picklists/FrameworkNumbering.h"
#include "ui/KeyRouter.h"
#include "ui/Msg.h"
#include "ui/SaveStep.h"
#include "ui/ScreenRegistry.h"
#include "users/ModOperatorGroup.h"
#include "users/OperatorScreenParts.h"
#include "users/Rights.h"
#include "users/RightsTreeWidget.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace raridi::users {

using common::Cnn;

namespace {

const QString kGreen = QStringLiteral("QPushButton { background-color: rgb(0,255,0); font: bold; font-family: Tahoma; }");
const QString kTable = QStringLiteral("OperatorGroup");
const QString kNumberField = QStringLiteral("Sno");
const QString kNameField = QStringLiteral("GroupName");

} // namespace

FrmOperatorGroup::FrmOperatorGroup(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Vq_FrmOperatorGroup"));
    setWindowTitle(QStringLiteral(" Operator Group"));

    auto *body = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    auto *frame1 = new QGroupBox(QStringLiteral(" Operator Group"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto *g = new QGridLayout(frame1);
    Text1 = new QLineEdit(frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(4);
    Text2 = new QLineEdit(frame1);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setMaxLength(20);
    auto *label1 = new QLabel(QStringLiteral("No"), frame1);
    label1->setObjectName(QStringLiteral("Label1"));
    auto *label2 = new QLabel(QStringLiteral("Name"), frame1);
    label2->setObjectName(QStringLiteral("Label2"));
    g->addWidget(label1, 0, 0);
    g->addWidget(Text1, 0, 1);
    g->addWidget(label2, 1, 0);
    g->addWidget(Text2, 1, 1);
    left->addWidget(frame1);

    auto *frame3 = new QGroupBox(this);
    frame3->setObjectName(QStringLiteral("Frame3"));
    auto *f3 = new QHBoxLayout(frame3);
    auto mk = [frame3, f3](const char *name, const char *caption) {
        auto *b = new QPushButton(QString::fromLatin1(caption), frame3);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setStyleSheet(kGreen);
        f3->addWidget(b);
        return b;
    };
    Command2 = mk("Command2", "&Accept");
    Command3 = mk("Command3", "&Delete");
    Command4 = mk("Command4", "&Reject");
    left->addWidget(frame3);
    left->addStretch();
    body->addLayout(left);

    auto *rightsFrame = new QGroupBox(QStringLiteral("Rights/Privileges"), this);
    rightsFrame->setObjectName(QStringLiteral("Frame2"));
    auto *rf = new QVBoxLayout(rightsFrame);
    TreeView1 = new RightsTreeWidget(rightsFrame);
    rf->addWidget(TreeView1);
    body->addWidget(rightsFrame, 1);

    Text7 = new QLineEdit(this);
    Text7->setObjectName(QStringLiteral("Text7"));
    Check1 = new QCheckBox(this);
    Check1->setObjectName(QStringLiteral("Check1"));
    picklists::WatchChangedFlag(this, Check1);
    Check2 = new QCheckBox(this);
    Check2->setObjectName(QStringLiteral("Check2"));
    for (QWidget *w : std::initializer_list<QWidget *>{Text7, Check1, Check2})
        w->hide();

    const QList<QWidget *> order{Text1, Text2, Command2, Command3, Command4, TreeView1};
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    keys_ = new ui::KeyRouter(this);
    using KR = ui::KeyRouter;
    keys_->setFields(order, KR::NoMove);
    keys_->setNavigation(Text1, KR::EnterMoves);
    keys_->setNavigation(Text2, KR::EnterAndUp);
    keys_->setButtons({Command2, Command3, Command4}, Text1);
    keys_->setCausesValidation(Command4, false);
    keys_->setValidator(Text1, [this] { return leaveNumber(); });
    keys_->onKey(Text1, Qt::Key_Escape, [this] { escapeNumber(); });

    for (QWidget *w : findChildren<QWidget *>())
        if (w->focusPolicy() != Qt::NoFocus)
            w->installEventFilter(this);
    common::attachFocusHighlight(this);

    connect(Text1, &QLineEdit::textChanged, this, [this] { numberChanged(); });
    connect(Command2, &QPushButton::clicked, this, [this] { SaveOperatorGroup(); });
    connect(Command3, &QPushButton::clicked, this, [this] {
        if (confirmDeleteEntry())
            DeleteOperatorGroup();
    });
    connect(Command4, &QPushButton::clicked, this, [this] { rejectScreen(); });

    // Load.
    try {
        viewer_ = LoadViewer(Cnn(), common::app().currentUser);
    } catch (const std::exception &) {
    }
    offerNextNumber();
    Text1->setFocusPolicy(Qt::ClickFocus);
    Text2->setFocus();
}

FrmOperatorGroup::~FrmOperatorGroup()
{
    releaseReservation();
}

void FrmOperatorGroup::releaseReservation()
{
    if (released_)
        return;
    released_ = true;
    try {
        QString last = Text7->text();
        picklists::ReleaseNumberReservation(Text1->text(), last, kNumberField, kNameField, kTable, Cnn());
        Text7->setText(last);
    } catch (const std::exception &) {
    }
    common::ClearActiveControlHighlight();
}

void FrmOperatorGroup::closeEvent(QCloseEvent *e)
{
    releaseReservation();
    QWidget::closeEvent(e);
}

void FrmOperatorGroup::offerNextNumber()
{
    users::offerNextNumber(Text1, Text7, []() -> std::optional<qint64> {
        try {
            return picklists::GetNextReservedNumber(kNumberField, kTable, Cnn());
        } catch (const db::Error &) {
            return std::nullopt; // noted as the last reservation's failure
        }
    });
}

void FrmOperatorGroup::numberChanged()
{
    try {
        QString last = Text7->text();
        picklists::ReleaseNumberReservation(Text1->text(), last, kNumberField, kNameField, kTable, Cnn());
        Text7->setText(last);
        picklists::ReserveTypedNumber(Text1->text(), kNumberField, kTable, Cnn());
    } catch (const std::exception &) {
    }
    ShowOperatorGroup();
}

void FrmOperatorGroup::ShowOperatorGroup()
{
    Check1->setChecked(false);
    Text2->clear();
    GroupShown shown;
    common::readOrNone([&](db::Connection &) {
        shown = users::ShowOperatorGroup(Cnn(), Text1->text());
    });
    RightsTree t = RightsTree::buildFromMainMenu();
    t.untickPaths(shown.withheld);
    TreeView1->setTree(std::move(t));
    if (shown.exists) {
        ui::setEntryMode(mode_, ui::EntryMode::Stored, Command2);
        if (!shown.name.isEmpty())
            Text2->setText(shown.name);
    } else {
        ui::setEntryMode(mode_, ui::EntryMode::New, Command2);
    }
}

void FrmOperatorGroup::SaveOperatorGroup()
{
    // A new entry whose number could not be read takes it first.
    if (!ui::numberTakenOrNone(Text1))
        return;
    const bool isNew = mode_ == ui::EntryMode::New;
    const GroupSaveOutcome out =
        users::SaveOperatorGroup(Cnn(), viewer_, Text1->text(), Text2->text(), TreeView1->tree().uncheckedRows(), isNew);
    if (!out.saved) {
        if (!out.message.isEmpty())
            ui::Msg::information(out.message);
        if (out.focus == GroupField::Number)
            Text1->setFocus();
        else if (out.focus == GroupField::Name)
            Text2->setFocus();
        return;
    }
    reloadRunningMenuRights();
    if (isNew) {
        offerNextNumber();
        Text2->setFocus();
    } else {
        Text1->setFocus();
    }
}

void FrmOperatorGroup::DeleteOperatorGroup()
{
    users::DeleteOperatorGroup(Cnn(), viewer_, Text1->text());
    reshowNumber(Text1, Text2);
}

bool FrmOperatorGroup::leaveNumber()
{
    QString holder;
    try {
        if (!picklists::CheckNumberReservedElsewhere(Text1->text(), kNumberField, kNameField, kTable, Cnn(), &holder)) {
            showNumberHeldBy(holder, Text1->text());
            return false;
        }
        if (!picklists::ReserveTypedNumber(Text1->text(), kNumberField, kTable, Cnn())) {
            showNumberHeldBy(QString(), Text1->text()); // the reason the hold could not be written
            return false;
        }
    } catch (const std::exception &) {
        return false;
    }
    if (Check2->isChecked()) {
        ShowOperatorGroup();
        Check2->setChecked(false);
    }
    return true;
}

void FrmOperatorGroup::escapeNumber()
{
    QString holder;
    try {
        if (!picklists::CheckCodeReservedElsewhere(Text1->text(), kNumberField, kNameField, kTable, Cnn(), &holder)) {
            showNumberHeldBy(holder, Text1->text());
            Text1->setFocus();
            return;
        }
        if (!picklists::ReserveTypedCode(Text1->text(), kNumberField, kTable, Cnn())) {
            showNumberHeldBy(QString(), Text1->text());
            Text1->setFocus();
            return;
        }
    } catch (const std::exception &) {
        return;
    }
    if (Check2->isChecked()) {
        ShowOperatorGroup();
        Check2->setChecked(false);
    }
    (Text2->text().trimmed().isEmpty() ? Command4 : Command2)->setFocus();
}

void FrmOperatorGroup::rejectScreen()
{
    if (!confirmRejectEntry(Check1))
        return;
    releaseReservation();
    ui::ScreenRegistry::closeScreen(this);
}

bool FrmOperatorGroup::eventFilter(QObject *o, QEvent *e)
{
    auto *w = qobject_cast<QWidget *>(o);
    paintCommandButtonFocus(o, e, {Command2, Command3, Command4});
    if (e->type() == QEvent::FocusIn && w == Text2)
        Text1->setFocusPolicy(Qt::StrongFocus);
    if (e->type() == QEvent::KeyRelease && w == Text1) {
        auto *ke = static_cast<QKeyEvent *>(e);
        if (!ke->isAutoRepeat() && (ke->key() == Qt::Key_PageUp || ke->key() == Qt::Key_PageDown
                                    || ke->key() == Qt::Key_Insert)) {
            QString field = kNumberField;
            try {
                picklists::NavigateRecordKeys(ke->key(), Text1, field, kTable, Cnn());
            } catch (const db::Error &e) {
                // The number stays, and what could not be read is said.
                if (ke->key() == Qt::Key_Insert)
                    common::tellNextNumberFailure();
                else
                    ui::tellDataNotRead(ui::readFailureReason(e));
            }
            return true;
        }
    }
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(o, e);
    auto *ke = static_cast<QKeyEvent *>(e);
    const QString text = ke->text();
    const bool printable = text.size() == 1 && text[0].isPrint();
    if (!printable)
        return QWidget::eventFilter(o, e);
    picklists::MarkEntryChanged(text[0], Check1);
    if (w == Text1) {
        int code = text[0].unicode();
        common::FilterAmountKey(code);
        if (code == 0)
            return true;
        picklists::MarkEntryChangedByKey(text[0], Check2);
        return false;
    }
    if (w == Text2) {
        if (picklists::BlockApostropheKey(text[0].unicode()) == 0)
            return true;
        if (text[0] >= QLatin1Char('a') && text[0] <= QLatin1Char('z')) {
            Text2->insert(text.toUpper());
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

} // namespace raridi::users
