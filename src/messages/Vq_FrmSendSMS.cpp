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
                                                 QStringLiteral("Send Bulk Messages"), width, 8900);
    parts::nameCaptionWords(header, QStringLiteral("Text7"), QStringLiteral("Text8"), QStringLiteral("Messaging"));

    // The gateway boxes, in one row.
    const char *labels[4] = {"Provider URL", "User Name", "Password", "Sender Id"};
    const int lefts[4] = {120, 6600, 9300, 12000};
    const int widths[4] = {6300, 2500, 2500, 2200};
    const int lengths[4] = {0, 50, 20, 8};
    QLineEdit **boxes[4] = {&text1_, &text2_, &text3_, &text4_};
    for (int i = 0; i < 4; ++i) {
        auto *l = parts::label(this, QStringLiteral("LabelG%1").arg(i + 1), QString::fromLatin1(labels[i]));
        parts::placeTw(l, lefts[i], 860, widths[i], 260);
        *boxes[i] = parts::entryBox(this, QStringLiteral("Text%1").arg(i + 1), lengths[i]);
        parts::placeTw(*boxes[i], lefts[i], 1120, widths[i], 315);
    }
    text3_->setEchoMode(QLineEdit::Password);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    parts::placeTw(tabs_, 120, 1560, 9900, 5900);
    auto makeGrid = [this](const QString &name, const QString &tab) {
        auto *page = new QWidget;
        auto *g = new ui::FlexGrid(page);
        g->setObjectName(name);
        parts::placeTw(g, 60, 60, 9700, 5350);
        tabs_->addTab(page, tab);
        return g;
    };
    grid1_ = makeGrid(QStringLiteral("MSHFlexGrid1"), QStringLiteral("Student List"));
    grid2_ = makeGrid(QStringLiteral("MSHFlexGrid2"), QStringLiteral("Employee List"));
    grid3_ = makeGrid(QStringLiteral("MSHFlexGrid3"), QStringLiteral("Others"));
    grid2_->setRows(1);
    grid3_->setRows(1);
    check1_ = new QCheckBox(grid1_->parentWidget());
    check1_->setObjectName(QStringLiteral("Check1"));
    parts::placeTw(check1_, 100, 100, 300, 240);
    check1_->setFocusPolicy(Qt::NoFocus);

    auto *f6 = parts::frame(this, QStringLiteral("Frame6"), QStringLiteral(" Mobile No "));
    parts::placeTw(f6, 10140, 1560, 4140, 2300);
    text6_ = textArea(f6, QStringLiteral("Text6"));
    parts::placeTw(text6_, 90, 240, 3960, 1970);
    auto *f5 = parts::frame(this, QStringLiteral("Frame5"), QStringLiteral(" Message "));
    parts::placeTw(f5, 10140, 3900, 4140, 2300);
    text5_ = textArea(f5, QStringLiteral("Text5"));
    parts::placeTw(text5_, 90, 240, 3960, 1970);
    keepAtMost(text5_, 160);

    label2_ = parts::label(this, QStringLiteral("Label2"), QString());
    label2_->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0); font-weight: bold;"));
    label2_->setWordWrap(true);
    parts::placeTw(label2_, 10140, 6260, 4140, 560);

    command1_ = parts::button(this, QStringLiteral("Command1"), QStringLiteral("&Send"));
    command2_ = parts::button(this, QStringLiteral("Command2"), QStringLiteral("&Clear"));
    command3_ = parts::button(this, QStringLiteral("Command3"), QStringLiteral("&Exit"));
    int x = 10140;
    for (QPushButton *b : {command1_, command2_, command3_}) {
        parts::placeTw(b, x, 6900, 1300, 420);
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
        parts::placeTw(l, 120 + (i % 3) * 3300, 7550 + (i / 3) * 300, 3300, 280);
    }

    users::registerButtonRole(command1_, users::Role::Save);

    keys_ = new ui::KeyRouter(this);
    keys_->setButtons({command1_, command2_, command3_}, text4_);
    keys_->onKey(grid1_, Qt::Key_Space, [this] { ToggleSmsRecipientTick(); });
    keys_->onKey(grid1_, Qt::Key_F2, [this] { ListSmsRecipientsByClass(); });
    keys_->onKey(grid1_, Qt::Key_F3, [this] { TickAllSmsRecipients(); });
    keys_->onKey(grid1_, Qt::Key_F4, [this] { ListSmsRecipientsWithDues(); });
    keys_->onKey(grid1_, Qt::Key_F5, [this] { ListAbsentSmsRecipients(); });
    keys_->onKey(grid1_, Qt::Key_F6, [this] { ListSmsRecipientsByBus(); });
    setTabOrder(command1_, command2_);
    setTabOrder(command2_, command3_);
    setTabOrder(command3_, text4_);
    setTabOrder(text4_, text2_);
    setTabOrder(text2_, text1_);
    setTabOrder(text1_, text3_);
    setTabOrder(text3_, text6_);
    setTabOrder(text6_, text5_);

    http_ = new platform::HttpGet(this);
    connect(http_, &platform::HttpGet::finished, this, &Vq_FrmSendSMS::requestDone);
    connect(command1_, &QPushButton::clicked, this, &Vq_FrmSendSMS::sendClicked);
    connect(command2_, &QPushButton::clicked, this, [this] {
        if (!ui::Msg::question(QStringLiteral("Clear !!!\rAre you Sure ?")))
            return;
        text4_->clear();
        text5_->clear();
    });
    connect(command3_, &QPushButton::clicked, this, [this] {
        if (ui::Msg::question(QStringLiteral("Exit !!!\rAre you Sure ?")))
            ui::ScreenRegistry::closeScreen(this);
    });
    common::attachFocusHighlight(this);
    users::ApplyFormRights(this, menuKey());

    label2_->clear();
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
    for (QLineEdit *b : {text1_, text2_, text3_, text4_})
        b->clear();
    sealedPassword_.clear();
    std::optional<SmsSettings> s = common::readOrNone(loadSmsSettings);
    if (!s)
        return;
    text1_->setText(s->providerUrl);
    text2_->setText(s->userName);
    text4_->setText(s->senderId);
    sealedPassword_ = s->sealedPassword;
    if (!sealedPassword_.isEmpty())
        text3_->setPlaceholderText(QStringLiteral("(stored)"));
}

// ---- the student list -------------------------------------------------------------------

void Vq_FrmSendSMS::fillList(const std::vector<RecipientRow> &rows, bool busList)
{
    const QSignalBlocker quiet(grid1_);
    grid1_->Clear();
    grid1_->setCols(7);
    grid1_->setRows(int(rows.size()) + 1);
    grid1_->setFixedRows(1);
    grid1_->setFixedCols(0);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = int(i) + 1;
        grid1_->setTextMatrix(r, 1, rows[i].name);
        grid1_->setTextMatrix(r, 2, rows[i].second);
        grid1_->setTextMatrix(r, 3, rows[i].mobile);
        grid1_->setTextMatrix(r, 4, rows[i].fourth);
        grid1_->setTextMatrix(r, 5, rows[i].father);
        grid1_->setTextMatrix(r, kTickCol, QStringLiteral("0"));
    }
    const QStringList headings{QString(), QStringLiteral("Student Name"),
                               busList ? QStringLiteral("BUS-STOP") : QStringLiteral("Class"),
                               QStringLiteral("Mobile No"), busList ? QStringLiteral("BUS NO") : QStringLiteral("City"),
                               QStringLiteral("Father Name"), QStringLiteral("CSEL")};
    const int widths[7] = {500, 3000, busList ? 2000 : 1200, busList ? 1500 : 2000, 2000, 3000, 1};
    for (int c = 0; c < 7; ++c) {
        grid1_->setTextMatrix(0, c, headings[c]);
        grid1_->setColWidth(c, widths[c]);
        if (c >= 1)
            grid1_->setColAlignment(c, 1);
    }
    if (rows.empty())
        return;
    for (int r = 1; r < grid1_->Rows(); ++r) {
        grid1_->setTextMatrix(r, 0, kUnticked);
        grid1_->setRow(r);
        grid1_->setCol(0);
        grid1_->setCellAlignment(4);
    }
    grid1_->setCurrentCell(1, 1);
}

void Vq_FrmSendSMS::ListAllSmsRecipients()
{
    std::vector<RecipientRow> rows = common::readOrNone(listAllRecipients);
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
        common::readOrNone(withDues ? listRecipientsWithDues : listRecipientsByClass, chosen(r.grid(2)), status);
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
    std::vector<RecipientRow> rows = common::readOrNone(listAbsentRecipients, chosen(r.grid(1)), day);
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
    std::vector<RecipientRow> rows = common::readOrNone(listRecipientsByBus, chosen(r.grid(1)), chosen(r.grid(2)));
    fillList(rows, true);
}

void Vq_FrmSendSMS::paintTick(int row, bool ticked)
{
    grid1_->setTextMatrix(row, 0, ticked ? kTicked : kUnticked);
    grid1_->setTextMatrix(row, kTickCol, ticked ? QStringLiteral("1") : QStringLiteral("0"));
    for (int c = 1; c <= kTickCol; ++c) {
        grid1_->setRow(row);
        grid1_->setCol(c);
        grid1_->setCellBackColor(ticked ? QColor(255, 0, 0) : QColor(255, 255, 255));
        grid1_->setCellForeColor(ticked ? QColor(255, 255, 255) : QColor(0, 0, 0));
    }
}

void Vq_FrmSendSMS::ToggleSmsRecipientTick()
{
    const int r = grid1_->Row();
    if (r > 0 && r < grid1_->Rows())
        paintTick(r, grid1_->TextMatrix(r, kTickCol) == QLatin1String("0"));
    grid1_->setCurrentCell(r, 0);
    CollectTickedMobileNumbers();
}

void Vq_FrmSendSMS::TickAllSmsRecipients()
{
    const bool tick = !check1_->isChecked();
    for (int r = 1; r < grid1_->Rows(); ++r)
        paintTick(r, tick);
    check1_->setChecked(tick);
    if (grid1_->Rows() > 1)
        grid1_->setCurrentCell(1, 0);
    CollectTickedMobileNumbers();
}

void Vq_FrmSendSMS::CollectTickedMobileNumbers()
{
    std::vector<std::pair<bool, QString>> rows;
    for (int r = 1; r < grid1_->Rows(); ++r)
        rows.emplace_back(grid1_->TextMatrix(r, kTickCol) == QLatin1String("1"), grid1_->TextMatrix(r, 3));
    if (grid2_->Cols() > 3)
        for (int r = 1; r < grid2_->Rows(); ++r)
            rows.emplace_back(true, grid2_->TextMatrix(r, 3));
    text6_->setPlainText(collectMobileNumbers(rows));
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
    req.providerUrl = text1_->text();
    req.userName = text2_->text();
    req.senderId = text4_->text();
    req.numbers = text6_->toPlainText();
    req.message = text5_->toPlainText();
    if (!text3_->text().isEmpty()) {
        req.password = text3_->text();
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
        command1_->setEnabled(false);
}

void Vq_FrmSendSMS::requestDone(const platform::HttpResult &r)
{
    command1_->setEnabled(true);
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
    label2_->setText(outcome);
    ui::Msg::information(outcome);
}

} // namespace raridi::messages
