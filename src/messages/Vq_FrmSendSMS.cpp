#include "messages/Vq_FrmSendSMS.h"

#include "common/AppState.h"
#include "common/FocusHighlight.h"
#include "common/ReadOrNone.h"
#include "masters/MasterWindowParts.h"
#include "masters/ScreenBuilders.h"
#include "messages/MessageWindowParts.h"
#include "messages/ModSMSSetting.h"
#include "messages/ModSendSMS.h"
#include "messages/ModSmsRecipients.h"
#include "picklists/Criteria.h"
#include "platform/HttpGet.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace raridi::messages {

namespace parts = masters::parts;

namespace {
const int kTickCol = 6;
const QString kTicked = QStringLiteral("\u2611");
const QString kUnticked = QStringLiteral("\u2610");

QString menuKey()
{
    return QString::fromLatin1(kSendMessageMenuKey);
}

QPlainTextEdit *textArea(QWidget *parent, const QString &name)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setTabChangesFocus(true);
    return box;
}

// The criteria window's chosen texts of a grid: the ticked items, or every item.
QStringList chosen(const picklists::CriteriaGrid &g)
{
    return g.chosenValues(2);
}
} // namespace

Vq_FrmSendSMS::Vq_FrmSendSMS(QWidget *parent) : QWidget(parent)
{
    const int width = 14400;
    auto header = parts::steelBlueFormWithHeader(this, QStringLiteral("Vq_FrmSendSMS"), QStringLiteral("Form1"),
                                                 QStringLiteral("Send Bulk Messages"), width, 7200);
    parts::nameCaptionWords(header, QStringLiteral("Text7"), QStringLiteral("Text8"), QStringLiteral("Messaging"));

    // The gateway boxes, in one row.
    const char *labels[4] = {"Provider URL", "User Name", "Password", "Sender Id"};
    const int lefts[4] = {120, 6600, 9300, 12000};
    const int widths[4] = {6300, 2500, 2500, 2200};
    const int lengths[4] = {0, 50, 20, 8};
    QLineEdit **boxes[4] = {&gateway_.url, &gateway_.userName, &gateway_.password, &gateway_.senderId};
    for (int i = 0; i < 4; ++i) {
        auto *l = parts::label(this, QStringLiteral("LabelG%1").arg(i + 1), QString::fromLatin1(labels[i]));
        parts::placeTw(l, lefts[i], 860, widths[i], 260);
        *boxes[i] = parts::entryBox(this, QStringLiteral("Text%1").arg(i + 1), lengths[i]);
        parts::placeTw(*boxes[i], lefts[i], 1120, widths[i], 315);
    }
    gateway_.password->setEchoMode(QLineEdit::Password);

    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    parts::placeTw(tabs, 120, 1560, 9900, 4800);
    auto makeGrid = [tabs](const QString &name, const QString &tab) {
        auto *page = new QWidget;
        auto *g = new ui::FlexGrid(page);
        g->setObjectName(name);
        parts::placeTw(g, 60, 60, 9700, 4250);
        tabs->addTab(page, tab);
        return g;
    };
    lists_.students = makeGrid(QStringLiteral("MSHFlexGrid1"), QStringLiteral("Student List"));
    lists_.employees = makeGrid(QStringLiteral("MSHFlexGrid2"), QStringLiteral("Employee List"));
    auto *others = makeGrid(QStringLiteral("MSHFlexGrid3"), QStringLiteral("Others"));
    lists_.employees->setRows(1);
    others->setRows(1);
    lists_.tickAll = new QCheckBox(lists_.students->parentWidget());
    lists_.tickAll->setObjectName(QStringLiteral("Check1"));
    parts::placeTw(lists_.tickAll, 100, 100, 300, 240);
    lists_.tickAll->setFocusPolicy(Qt::NoFocus);

    auto *f6 = parts::frame(this, QStringLiteral("Frame6"), QStringLiteral(" Mobile No "));
    parts::placeTw(f6, 10140, 1560, 4140, 1900);
    numbers_ = textArea(f6, QStringLiteral("Text6"));
    parts::placeTw(numbers_, 90, 240, 3960, 1570);
    auto *f5 = parts::frame(this, QStringLiteral("Frame5"), QStringLiteral(" Message "));
    parts::placeTw(f5, 10140, 3500, 4140, 1900);
    message_ = textArea(f5, QStringLiteral("Text5"));
    parts::placeTw(message_, 90, 240, 3960, 1570);
    keepAtMost(message_, 160);

    status_ = parts::label(this, QStringLiteral("Label2"), QString());
    status_->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0); font-weight: bold;"));
    status_->setWordWrap(true);
    parts::placeTw(status_, 10140, 5440, 4140, 560);

    send_ = parts::button(this, QStringLiteral("Command1"), QStringLiteral("&Send"));
    auto *clearButton = parts::button(this, QStringLiteral("Command2"), QStringLiteral("&Clear"));
    auto *exitButton = parts::button(this, QStringLiteral("Command3"), QStringLiteral("&Exit"));
    int x = 10140;
    for (QPushButton *b : {send_, clearButton, exitButton}) {
        parts::placeTw(b, x, 6060, 1300, 420);
        x += 1300 + 120;
    }

    const char *legend[6][2] = {{"Label4", "SpaceBar : Select Current For SMS"},
                                {"Label5", "F3 : Select All For SMS"},
                                {"Label8", "F2 : Selected Class Student For SMS"},
                                {"Label6", "F4: Dues Students For SMS"},
                                {"Label7", "F5 : Absent Students For SMS"},
                                {"Label9", "F6 : Route Wise Bus Student"}};
    for (int i = 0; i < 6; ++i) {
        auto *l = parts::label(this, QString::fromLatin1(legend[i][0]), QString::fromLatin1(legend[i][1]));
        parts::placeTw(l, 120 + (i % 3) * 3300, 6450 + (i / 3) * 300, 3300, 280);
    }

    users::registerButtonRole(send_, users::Role::Save);

    auto *keys = new ui::KeyRouter(this);
    keys->setButtons({send_, clearButton, exitButton}, gateway_.senderId);
    keys->onKey(lists_.students, Qt::Key_Space, [this] { ToggleSmsRecipientTick(); });
    keys->onKey(lists_.students, Qt::Key_F2, [this] { ListSmsRecipientsByClass(); });
    keys->onKey(lists_.students, Qt::Key_F3, [this] { TickAllSmsRecipients(); });
    keys->onKey(lists_.students, Qt::Key_F4, [this] { ListSmsRecipientsWithDues(); });
    keys->onKey(lists_.students, Qt::Key_F5, [this] { ListAbsentSmsRecipients(); });
    keys->onKey(lists_.students, Qt::Key_F6, [this] { ListSmsRecipientsByBus(); });
    setTabOrder(send_, clearButton);
    setTabOrder(clearButton, exitButton);
    setTabOrder(exitButton, gateway_.senderId);
    setTabOrder(gateway_.senderId, gateway_.userName);
    setTabOrder(gateway_.userName, gateway_.url);
    setTabOrder(gateway_.url, gateway_.password);
    setTabOrder(gateway_.password, numbers_);
    setTabOrder(numbers_, message_);

    http_ = new platform::HttpGet(this);
    connect(http_, &platform::HttpGet::finished, this, &Vq_FrmSendSMS::requestDone);
    connect(send_, &QPushButton::clicked, this, &Vq_FrmSendSMS::sendClicked);
    connect(clearButton, &QPushButton::clicked, this, [this] {
        if (!ui::Msg::question(QStringLiteral("Clear !!!\rAre you Sure ?")))
            return;
        gateway_.senderId->clear();
        message_->clear();
    });
    connect(exitButton, &QPushButton::clicked, this, [this] {
        if (ui::Msg::question(QStringLiteral("Exit !!!\rAre you Sure ?")))
            ui::ScreenRegistry::closeScreen(this);
    });
    common::attachFocusHighlight(this);
    users::ApplyFormRights(this, menuKey());

    status_->clear();
    LoadSmsSettingsIntoSendScreen();
    ListAllSmsRecipients();
}

Vq_FrmSendSMS::~Vq_FrmSendSMS()
{
    // A request still running is abandoned: no outcome is shown.
    if (http_)
        http_->abort();
}

bool Vq_FrmSendSMS::requestRunning() const
{
    return http_ && http_->running();
}

void Vq_FrmSendSMS::LoadSmsSettingsIntoSendScreen()
{
    for (QLineEdit *b : {gateway_.url, gateway_.userName, gateway_.password, gateway_.senderId})
        b->clear();
    sealedPassword_.clear();
    std::optional<SmsSettings> s = common::readOrNone(loadSmsSettings);
    if (!s)
        return;
    gateway_.url->setText(s->providerUrl);
    gateway_.userName->setText(s->userName);
    gateway_.senderId->setText(s->senderId);
    sealedPassword_ = s->sealedPassword;
    if (!sealedPassword_.isEmpty())
        gateway_.password->setPlaceholderText(QStringLiteral("(stored)"));
}

// ---- the student list -------------------------------------------------------------------

void Vq_FrmSendSMS::fillList(const std::vector<RecipientRow> &rows, bool busList)
{
    const QSignalBlocker quiet(lists_.students);
    lists_.students->Clear();
    lists_.students->setCols(7);
    lists_.students->setRows(int(rows.size()) + 1);
    lists_.students->setFixedRows(1);
    lists_.students->setFixedCols(0);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = int(i) + 1;
        lists_.students->setTextMatrix(r, 1, rows[i].name);
        lists_.students->setTextMatrix(r, 2, rows[i].second);
        lists_.students->setTextMatrix(r, 3, rows[i].mobile);
        lists_.students->setTextMatrix(r, 4, rows[i].fourth);
        lists_.students->setTextMatrix(r, 5, rows[i].father);
        lists_.students->setTextMatrix(r, kTickCol, QStringLiteral("0"));
    }
    const QStringList headings{QString(), QStringLiteral("Student Name"),
                               busList ? QStringLiteral("BUS-STOP") : QStringLiteral("Class"),
                               QStringLiteral("Mobile No"), busList ? QStringLiteral("BUS NO") : QStringLiteral("City"),
                               QStringLiteral("Father Name"), QStringLiteral("CSEL")};
    const int widths[7] = {500, 3000, busList ? 2000 : 1200, busList ? 1500 : 2000, 2000, 3000, 1};
    for (int c = 0; c < 7; ++c) {
        lists_.students->setTextMatrix(0, c, headings[c]);
        lists_.students->setColWidth(c, widths[c]);
        if (c >= 1)
            lists_.students->setColAlignment(c, 1);
    }
    if (rows.empty())
        return;
    for (int r = 1; r < lists_.students->Rows(); ++r) {
        lists_.students->setTextMatrix(r, 0, kUnticked);
        lists_.students->setRow(r);
        lists_.students->setCol(0);
        lists_.students->setCellAlignment(4);
    }
    lists_.students->setCurrentCell(1, 1);
}

void Vq_FrmSendSMS::ListAllSmsRecipients()
{
    std::vector<RecipientRow> rows = common::listOrNone(listAllRecipients);
    fillList(rows, false);
}

void Vq_FrmSendSMS::listByClassAndStatus(bool withDues)
{
    picklists::CriteriaParams p;
    p.setCheckGrid(1, QStringLiteral("|SL|CONTINUED,|CURP|NOT CONTINUED"), QStringLiteral("SELECT"), true);
    p.setCheckGrid(2, QStringLiteral("Select Class From Class Order By Classcode"), QStringLiteral("CLASS"));
    const auto r = picklists::ShowCriteriaWindow(p, this);
    if (!r || r.grid(1).Rows() <= 1 || r.grid(2).Rows() <= 1)
        return;
    const StudentStatus status = statusOf(r.grid(1).ticked(1), r.grid(1).Rows() > 2 && r.grid(1).ticked(2));
    std::vector<RecipientRow> rows =
        common::listOrNone(withDues ? listRecipientsWithDues : listRecipientsByClass, chosen(r.grid(2)), status);
    fillList(rows, false);
}

void Vq_FrmSendSMS::ListSmsRecipientsByClass()
{
    listByClassAndStatus(false);
}

void Vq_FrmSendSMS::ListSmsRecipientsWithDues()
{
    listByClassAndStatus(true);
}

void Vq_FrmSendSMS::ListAbsentSmsRecipients()
{
    picklists::CriteriaParams p;
    p.setCheckGrid(1, QStringLiteral("Select Class From Class Order By Classcode"), QStringLiteral("CLASS"));
    p.AskPrompt = QStringLiteral("ATTENDANCE DATE");
    p.Text1 = Date::today().toString();
    const auto r = picklists::ShowCriteriaWindow(p, this);
    if (!r || r.grid(1).Rows() <= 1)
        return;
    Date day = Date::today();
    if (!r.text.trimmed().isEmpty()) {
        const auto parsed = parseAttendanceDate(r.text);
        if (!parsed) {
            ui::Msg::information(QStringLiteral("Not A Valid date ???"));
            return;
        }
        day = *parsed;
    }
    std::vector<RecipientRow> rows = common::listOrNone(listAbsentRecipients, chosen(r.grid(1)), day);
    fillList(rows, false);
}

void Vq_FrmSendSMS::ListSmsRecipientsByBus()
{
    picklists::CriteriaParams p;
    // Without the transport tables in this data file, empty lists.
    const bool buses =
        hasTable(common::Cnn(), QStringLiteral("Busstop")) && hasTable(common::Cnn(), QStringLiteral("Busmaster"));
    p.setCheckGrid(1, buses ? QStringLiteral("Select Busstop From Busstop Order By Busstop") : QString(),
                   QStringLiteral("BUS-STOP"), !buses);
    p.setCheckGrid(2, buses ? QStringLiteral("Select Busno From Busmaster Order By Busno") : QString(),
                   QStringLiteral("BUS NO"), !buses);
    const auto r = picklists::ShowCriteriaWindow(p, this);
    if (!r || r.grid(1).Rows() <= 1)
        return;
    std::vector<RecipientRow> rows = common::listOrNone(listRecipientsByBus, chosen(r.grid(1)), chosen(r.grid(2)));
    fillList(rows, true);
}

void Vq_FrmSendSMS::paintTick(int row, bool ticked)
{
    lists_.students->setTextMatrix(row, 0, ticked ? kTicked : kUnticked);
    lists_.students->setTextMatrix(row, kTickCol, ticked ? QStringLiteral("1") : QStringLiteral("0"));
    for (int c = 1; c <= kTickCol; ++c) {
        lists_.students->setRow(row);
        lists_.students->setCol(c);
        lists_.students->setCellBackColor(ticked ? QColor(255, 0, 0) : QColor(255, 255, 255));
        lists_.students->setCellForeColor(ticked ? QColor(255, 255, 255) : QColor(0, 0, 0));
    }
}

void Vq_FrmSendSMS::ToggleSmsRecipientTick()
{
    const int r = lists_.students->Row();
    if (r > 0 && r < lists_.students->Rows())
        paintTick(r, lists_.students->TextMatrix(r, kTickCol) == QLatin1String("0"));
    lists_.students->setCurrentCell(r, 0);
    CollectTickedMobileNumbers();
}

void Vq_FrmSendSMS::TickAllSmsRecipients()
{
    const bool tick = !lists_.tickAll->isChecked();
    for (int r = 1; r < lists_.students->Rows(); ++r)
        paintTick(r, tick);
    lists_.tickAll->setChecked(tick);
    if (lists_.students->Rows() > 1)
        lists_.students->setCurrentCell(1, 0);
    CollectTickedMobileNumbers();
}

void Vq_FrmSendSMS::CollectTickedMobileNumbers()
{
    std::vector<std::pair<bool, QString>> rows;
    for (int r = 1; r < lists_.students->Rows(); ++r)
        rows.emplace_back(lists_.students->TextMatrix(r, kTickCol) == QLatin1String("1"),
                          lists_.students->TextMatrix(r, 3));
    if (lists_.employees->Cols() > 3)
        for (int r = 1; r < lists_.employees->Rows(); ++r)
            rows.emplace_back(true, lists_.employees->TextMatrix(r, 3));
    numbers_->setPlainText(collectMobileNumbers(rows));
}

// ---- sending -------------------------------------------------------------------------------

void Vq_FrmSendSMS::sendClicked()
{
    if (!ui::Msg::question(QStringLiteral("Send !!!\rAre you Sure ?")))
        return;
    if (!users::checkRight(menuKey(), users::Role::Save))
        return;
    SendSmsToTickedNumbers();
}

void Vq_FrmSendSMS::SendSmsToTickedNumbers()
{
    if (http_->running())
        return; // one request at a time; the running one still reports
    if (!platform::networkReported()) {
        tellOutcome(QStringLiteral("Please Connect To Internet ???"));
        return;
    }
    SmsRequest req;
    req.providerUrl = gateway_.url->text();
    req.userName = gateway_.userName->text();
    req.senderId = gateway_.senderId->text();
    req.numbers = numbers_->toPlainText();
    req.message = message_->toPlainText();
    if (!gateway_.password->text().isEmpty()) {
        req.password = gateway_.password->text();
    } else if (!sealedPassword_.isEmpty()) {
        const auto opened = openSmsPassword(sealedPassword_);
        if (!opened) {
            tellOutcome(unreadablePasswordMessage());
            return;
        }
        req.password = *opened;
    }
    const QUrl url = smsRequestUrl(req);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        tellOutcome(smsFailureMessage(QStringLiteral("Not a valid gateway address")));
        return;
    }
    if (http_->start(url, smsRequestTimeoutMs()))
        send_->setEnabled(false);
}

void Vq_FrmSendSMS::requestDone(const platform::HttpResult &r)
{
    send_->setEnabled(true);
    users::ApplyRightsToFormControls(this);
    if (!r.completed)
        tellOutcome(smsFailureMessage(r.failure));
    else if (r.status < 200 || r.status > 299)
        tellOutcome(smsHttpFailureMessage(r.status));
    else
        tellOutcome(smsReplyStatus(r.body));
}

void Vq_FrmSendSMS::tellOutcome(const QString &outcome)
{
    // The status label shows the last send's outcome, a failure as much as a success.
    status_->setText(outcome);
    ui::Msg::information(outcome);
}

} // namespace raridi::messages
