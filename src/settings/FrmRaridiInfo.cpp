#include "settings/FrmRaridiInfo.h"

#include "common/AppState.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/ReadOrNone.h"
#include "settings/LookupBoxData.h"
#include "settings/ModRaridiInfo.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/SaveStep.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace raridi::settings {

namespace {

// The layout, in twips. The rows stand closer and the frames are thinner than the
// original 9345-twip window, so that the screen opens whole in the working area of a
// 1366x768 display under a title bar and the school's name band; every box, caption and
// button keeps its place in its frame and its order.
constexpr int kWidth = 13215;
constexpr int kBandHeight = 420;
// The boxes of the plain frames, one row every kRowStep.
constexpr int kRowStep = 285, kBoxHeight = 255;
// The lookup boxes below them: one row every kRowStep in the account frames, every
// kLookupStep in the voucher-type frame and the one under it.
constexpr int kLookupStep = 255, kLookupBoxHeight = 240;
constexpr int kTopFramesTop = kBandHeight - 30, kTopFramesHeight = 120 + 10 * kRowStep + 240 + 60;
constexpr int kRowFrameTop = kTopFramesTop + kTopFramesHeight - 30, kRowFrameHeight = 360;
constexpr int kLookupFramesTop = kRowFrameTop + kRowFrameHeight, kLookupFramesHeight = 2835;
constexpr int kButtonFrameTop = kLookupFramesTop + kLookupFramesHeight, kButtonFrameHeight = 420;
constexpr int kHeight = kButtonFrameTop + kButtonFrameHeight + 60;
// The first row of a frame with a caption stands below the caption.
constexpr int kUnderCaption = 240;

const QColor kYellow(255, 255, 0);
const QColor kPlainBack(0, 0, 0);
const QColor kLookupBack(64, 0, 64);
const QColor kButtonGreen(0, 192, 0);

void place(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(ui::twipsToPixelsX(left, w), ui::twipsToPixelsY(top, w), ui::twipsToPixelsX(width, w),
                   ui::twipsToPixelsY(height, w));
}

void colour(QWidget *w, const QColor &back, const QColor &fore)
{
    QPalette p = w->palette();
    if (qobject_cast<QPushButton *>(w)) {
        p.setColor(QPalette::Button, back);
        p.setColor(QPalette::ButtonText, fore);
    } else {
        p.setColor(QPalette::Base, back);
        p.setColor(QPalette::Text, fore);
    }
    w->setPalette(p);
}

// Small letters a to z become capitals as they are typed.
class UpperCaseKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        const QString t = k->text();
        if (t.size() != 1 || t[0] < QLatin1Char('a') || t[0] > QLatin1Char('z'))
            return false;
        QKeyEvent up(QEvent::KeyPress, k->key(), k->modifiers(), t.toUpper(), k->isAutoRepeat(), k->count());
        QApplication::sendEvent(o, &up);
        return true;
    }
};

// An amount box shows "########0.00" once the focus has left it; a text that is no
// amount stays as typed, and Accept then names the box.
class AmountFormat : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::FocusOut)
            if (auto *le = qobject_cast<QLineEdit *>(o))
                if (const auto amount = amountOfBox(le->text()))
                    le->setText(amount->toString());
        return false;
    }
};

// A caption on its box's line: as high as the box, its text in the middle.
QLabel *caption(QWidget *parent, const QString &text, int left, int top, int width = 1300, int height = kBoxHeight)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("Label14"));
    place(l, left, top, width, height);
    return l;
}

} // namespace

FrmRaridiInfo::FrmRaridiInfo(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmRaridiInfo"));
    setWindowTitle(QString());
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    buildLookups();
    applyRights();
    common::attachFocusHighlight(this);
    // The screen opens on settings row 1.
    box(QStringLiteral("Text1"))->setText(QStringLiteral("1"));
}

void FrmRaridiInfo::build()
{
    resize(ui::twipsToPixelsX(kWidth, this), ui::twipsToPixelsY(kHeight, this));
    m_keys = new ui::KeyRouter(this);

    auto frame = [this](const char *name, const QString &title, int left, int top, int width, int height) {
        QWidget *f = title.isEmpty() ? static_cast<QWidget *>(new QFrame(this)) : new QGroupBox(title, this);
        if (auto *qf = qobject_cast<QFrame *>(f))
            qf->setFrameShape(QFrame::StyledPanel);
        f->setObjectName(QString::fromLatin1(name));
        place(f, left, top, width, height);
        return f;
    };
    auto text = [this](QWidget *parent, const char *name, int left, int top, int width, int limit,
                       int height = kBoxHeight) {
        auto *b = new QLineEdit(parent);
        b->setObjectName(QString::fromLatin1(name));
        place(b, left, top, width, height);
        if (limit > 0)
            b->setMaxLength(limit);
        colour(b, kPlainBack, kYellow);
        m_boxes.insert(b->objectName(), b);
        return b;
    };
    auto hidden = [this](QWidget *parent, const char *name) {
        auto *b = new QLineEdit(parent);
        b->setObjectName(QString::fromLatin1(name));
        b->hide();
        b->setFocusPolicy(Qt::NoFocus);
        m_boxes.insert(b->objectName(), b);
        return b;
    };
    auto button = [this](QWidget *parent, const char *name, int left, int top, int height = kLookupBoxHeight) {
        auto *b = new QPushButton(QStringLiteral("+"), parent);
        b->setObjectName(QString::fromLatin1(name));
        place(b, left, top, 375, height);
        colour(b, kButtonGreen, Qt::black);
        b->setFocusPolicy(Qt::ClickFocus);
        b->setAutoDefault(false);
        m_quickAdd.insert(b->objectName(), b);
        return b;
    };

    // Title band.
    QWidget *band = frame("Picture1", {}, 0, 0, kWidth, kBandHeight);
    band->setAutoFillBackground(true);
    QPalette bp = band->palette();
    bp.setColor(QPalette::Window, QColor(0, 64, 128));
    band->setPalette(bp);
    auto *t1 = new QLabel(QStringLiteral("Raridi"), band);
    t1->setStyleSheet(QStringLiteral("color: rgb(255,255,0); font-size: 14pt; font-weight: bold;"));
    place(t1, 240, 0, 1920, 420);
    auto *t2 = new QLabel(QStringLiteral("Information"), band);
    t2->setStyleSheet(QStringLiteral("color: white; font-size: 14pt; font-weight: bold;"));
    place(t2, 2040, 0, 2880, 420);
    auto *head = new QLabel(QStringLiteral("Raridi Information"), band);
    head->setStyleSheet(QStringLiteral("color: white; font-size: 11pt;"));
    head->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(head, 8400, 30, 4560, 360);

    // Frame1: number, year, name, address, telephones, officers, report folder, flags.
    QWidget *f1 = frame("Frame1", {}, 60, kTopFramesTop, 6975, kTopFramesHeight);
    // Row k of the frame (0 the number and year row).
    auto row = [](int k) { return 120 + kRowStep * k; };
    caption(f1, QStringLiteral("Raridi No."), 120, row(0));
    QLineEdit *no = text(f1, "Text1", 1500, row(0), 915, 0);
    no->setReadOnly(true);
    no->setFocusPolicy(Qt::ClickFocus);
    caption(f1, QStringLiteral("From Date"), 2460, row(0), 1000);
    m_year.from = new ui::MaskedDateEdit(f1);
    m_year.from->setObjectName(QStringLiteral("MaskEdBox1"));
    place(m_year.from, 3480, row(0), 1275, kBoxHeight);
    colour(m_year.from, kPlainBack, kYellow);
    caption(f1, QStringLiteral("To Date"), 4860, row(0), 700);
    m_year.to = new ui::MaskedDateEdit(f1);
    m_year.to->setObjectName(QStringLiteral("MaskEdBox2"));
    place(m_year.to, 5580, row(0), 1275, kBoxHeight);
    colour(m_year.to, kPlainBack, kYellow);

    struct Plain {
        const char *name;
        const char *caption;
        int captionLeft;
        int left, top, width, limit;
    };
    const Plain main[] = {
        {"Text10", "Raridi Name", 120, 1500, row(1), 5355, 150},
        {"Text9", "Address", 120, 1500, row(2), 5355, 200},
        {"Text2", nullptr, 0, 1500, row(3), 5355, 200},
        {"Text6", "City", 120, 1500, row(4), 1755, 50},
        {"Text5", "State", 3300, 3840, row(4), 1575, 50},
        {"Text30", "Pin", 5460, 5880, row(4), 975, 50},
        {"Text7", "Phone No.", 120, 1500, row(5), 1755, 20},
        {"Text8", nullptr, 0, 3300, row(5), 1755, 20},
        {"Text11", nullptr, 0, 5100, row(5), 1755, 20},
        {"Text12", "E-Mail", 120, 1500, row(6), 2115, 50},
        {"Text13", "Fax No.", 3720, 4620, row(6), 2235, 30},
        {"Text14", "Chairman", 120, 1500, row(7), 2115, 150},
        {"Text15", "Secretary", 3720, 4620, row(7), 2235, 150},
        {"Text16", "Director", 120, 1500, row(8), 2115, 150},
        {"Text17", "Principal", 3720, 4620, row(8), 2235, 150},
        {"Text33", "Rpt. File Path", 120, 1500, row(9), 5355, 255},
    };
    for (const Plain &p : main) {
        if (p.caption)
            caption(f1, QString::fromLatin1(p.caption), p.captionLeft, p.top, p.left - p.captionLeft - 60);
        text(f1, p.name, p.left, p.top, p.width, p.limit);
    }
    m_stops.grade = new QCheckBox(QStringLiteral("Stop On Grade"), f1);
    m_stops.grade->setObjectName(QString::fromLatin1(kCheckGrade));
    place(m_stops.grade, 1500, row(10), 2115, 240);
    m_stops.indicator = new QCheckBox(QStringLiteral("Stop On D. Indicator"), f1);
    m_stops.indicator->setObjectName(QString::fromLatin1(kCheckIndicator));
    place(m_stops.indicator, 4620, row(10), 2235, 240);

    // Frame2: the twenty fee-head columns, two to a row, on the rows of Frame1.
    QWidget *f2 = frame("Frame2", {}, 7020, kTopFramesTop, 6075, kTopFramesHeight);
    for (int k = 1; k <= 20; ++k) {
        const int top = row((k - 1) / 2);
        const bool left = (k % 2) == 1;
        caption(f2, QStringLiteral("Fee%1").arg(k), left ? 120 : 3000, top, k < 10 ? 465 : 570);
        const QByteArray nameBox = "Text" + QByteArray::number(42 + k);
        const QByteArray codeBox = "Text" + QByteArray::number(62 + k);
        QLineEdit *b = text(f2, nameBox.constData(), left ? 720 : 3660, top, left ? 2235 : 2295, 150);
        colour(b, kLookupBack, kYellow);
        hidden(f2, codeBox.constData());
    }

    // Frame7: one row of prefixes, discount, late-fine charges and receipt numbering.
    QWidget *f7 = frame("Frame7", {}, 60, kRowFrameTop, 13035, kRowFrameHeight);
    const int rowTop = (kRowFrameHeight - kBoxHeight) / 2;
    const Plain oneRow[] = {
        {"Text19", "Reg No Prefix", 120, 1500, rowTop, 855, 15},
        {"Text18", "Staff Dis %", 2460, 3480, rowTop, 735, 15},
        {"Text3", "Late Fine-Fee", 4380, 5640, rowTop, 675, 15},
        {"Text4", "Late Fine-Lib", 6420, 7680, rowTop, 615, 15},
        {"TxtRcpstartno", "RCP.Start No", 8400, 9600, rowTop, 1095, 8},
        {"TxtAdjprefix", "RCP.Adj. Prefix", 10800, 12240, rowTop, 675, 3},
    };
    for (const Plain &p : oneRow) {
        caption(f7, QString::fromLatin1(p.caption), p.captionLeft, p.top, p.left - p.captionLeft - 60);
        QLineEdit *b = text(f7, p.name, p.left, p.top, p.width, p.limit);
        if (QLatin1String(p.name) != QLatin1String("Text19"))
            b->setAlignment(Qt::AlignRight);
    }

    // Row i of a lookup frame, below its caption.
    auto accountRow = [](int i) { return kUnderCaption + kRowStep * i; };
    auto lookupRow = [](int i) { return kUnderCaption + kLookupStep * i; };

    // Frame5: account groups.
    QWidget *f5 = frame("Frame5", QStringLiteral("Account Group"), 120, kLookupFramesTop, 4095, kLookupFramesHeight);
    struct LookupRow {
        const char *name;
        const char *code;
        const char *caption;
        const char *button;
    };
    // Nine groups: the fee heads' group below the eight of the settings.
    const LookupRow groups[] = {
        {"Text85", "Text20", "Student", "Command6"}, {"Text87", "Text22", "Purchase", "Command5"},
        {"Text89", "Text24", "Expense", "Command8"}, {"Text91", "Text26", "Liability", "Command10"},
        {"Text86", "Text21", "Cash", "Command1"},    {"Text88", "Text23", "Employee", "Command7"},
        {"Text90", "Text25", "Bank", "Command9"},    {"Text92", "Text34", "Salary", "Command17"},
        {"Text104", "Text105", "Fee Heads", "Command29"},
    };
    for (int i = 0; i < 9; ++i) {
        const int top = accountRow(i);
        caption(f5, QString::fromLatin1(groups[i].caption), 120, top, 1000, kBoxHeight);
        colour(text(f5, groups[i].name, 1140, top, 2415, 150, kBoxHeight), kLookupBack, kYellow);
        hidden(f5, groups[i].code);
        button(f5, groups[i].button, 3600, top, kBoxHeight);
    }

    // Frame6: ledger accounts.
    QWidget *f6 = frame("Frame6", QStringLiteral("Account Name"), 4140, kLookupFramesTop, 4455, kLookupFramesHeight);
    const LookupRow accounts[] = {
        {"Text41", "Text42", "Tution Fee", "Command22"},    {"Text83", "Text84", "Pupil Fee", "Command23"},
        {"Text93", "Text28", "Transport Fee", "Command12"}, {"Text95", "Text27", "Library Fee", "Command11"},
        {"Text94", "Text29", "Hostal Fee", "Command15"},    {"Text97", "Text31", "Late Fine-Lib", "Command13"},
        {"Text96", "Text32", "Late Fine-Fee", "Command16"}, {"Text98", "Text35", "Fee Discount", "Command18"},
    };
    for (int i = 0; i < 8; ++i) {
        const int top = accountRow(i);
        caption(f6, QString::fromLatin1(accounts[i].caption), 120, top, 1320, kBoxHeight);
        colour(text(f6, accounts[i].name, 1500, top, 2415, 150, kBoxHeight), kLookupBack, kYellow);
        hidden(f6, accounts[i].code);
        button(f6, accounts[i].button, 3960, top, kBoxHeight);
    }

    // Frame8: voucher types.
    constexpr int kVoucherFrameHeight = kUnderCaption + kLookupStep * 3 + kLookupBoxHeight + 60;
    QWidget *f8 = frame("Frame8", QStringLiteral("Voucher-Type"), 8580, kLookupFramesTop, 4515, kVoucherFrameHeight);
    const LookupRow vouchers[] = {
        {"TxtRcpVch", "TxtRcpVchno", "Receipt", nullptr},
        {"TxtPayVch", "TxtPayVchno", "Payment", nullptr},
        {"TxtBDVch", "TxtBDVchno", "Bank Deposit", nullptr},
        {"TxtExpVch", "TxtExpVchno", "Expense", nullptr},
    };
    for (int i = 0; i < 4; ++i) {
        caption(f8, QString::fromLatin1(vouchers[i].caption), 180, lookupRow(i), 1320, kLookupBoxHeight);
        colour(text(f8, vouchers[i].name, 1560, lookupRow(i), 2835, 150, kLookupBoxHeight), kLookupBack, kYellow);
        hidden(f8, vouchers[i].code);
    }

    // Frame3: project fee, bank account, session, medium, teachers' designation (its
    // two captions, one above the other, take the room of a row and a half).
    QWidget *f3 = frame("Frame3", {}, 8580, kLookupFramesTop + kVoucherFrameHeight, 4515,
                        kLookupFramesHeight - kVoucherFrameHeight);
    const LookupRow others[] = {
        {"Text103", "Text102", "Project Fee", "Command24"},
        {"TxtBankAccount", "TxtBankAccountno", "Bank Account", "Command28"},
        {"Text37", "Text39", "Curr. Session", "Command20"},
        {"Text38", "Text40", "L.Medium", "Command21"},
        {"Text99", "Text36", nullptr, "Command19"},
    };
    const int othersTop[] = {60, 60 + kLookupStep, 60 + 2 * kLookupStep, 60 + 3 * kLookupStep,
                             60 + 4 * kLookupStep + 75};
    for (int i = 0; i < 5; ++i) {
        const int top = othersTop[i];
        if (others[i].caption)
            caption(f3, QString::fromLatin1(others[i].caption), 180, top, 1320, kLookupBoxHeight);
        colour(text(f3, others[i].name, 1560, top, 2475, 150, kLookupBoxHeight), kLookupBack, kYellow);
        hidden(f3, others[i].code);
        button(f3, others[i].button, 4080, top);
    }
    const int designationTop = othersTop[4] + kLookupBoxHeight / 2;
    caption(f3, QStringLiteral("Teacher"), 180, designationTop - 210, 1320, 210);
    caption(f3, QStringLiteral("Designation"), 180, designationTop, 1320, 210);

    // Frame4: the buttons.
    QWidget *f4 = frame("Frame4", {}, 60, kButtonFrameTop, 13035, kButtonFrameHeight);
    auto bigButton = [&](const char *name, const QString &label, int left) {
        auto *b = new QPushButton(label, f4);
        b->setObjectName(QString::fromLatin1(name));
        place(b, left, (kButtonFrameHeight - 330) / 2, 2295, 330);
        colour(b, kButtonGreen, Qt::black);
        b->setAutoDefault(false);
        return b;
    };
    m_buttons.accept = bigButton("Command2", QStringLiteral("&Accept"), 240);
    m_buttons.print = bigButton("Command14", QStringLiteral("&Print Setting"), 3600);
    m_buttons.remove = bigButton("Command3", QStringLiteral("&Delete"), 7080);
    m_buttons.reject = bigButton("Command4", QStringLiteral("&Reject"), 10560);
    connect(m_buttons.accept, &QPushButton::clicked, this, [this] { accept(); });
    connect(m_buttons.print, &QPushButton::clicked, this, [this] { printSetting(); });
    connect(m_buttons.remove, &QPushButton::clicked, this, [this] { deleteSettings(); });
    connect(m_buttons.reject, &QPushButton::clicked, this, [this] { reject(); });

    // Keys: letters become capitals in the text boxes (the report folder is kept as
    // typed: folders are looked up without regard to case); number and amount boxes
    // take digits, the point and the minus sign only.
    auto *upper = new UpperCaseKeys(this);
    for (const char *n : {"Text10", "Text9", "Text2", "Text6", "Text5", "Text7", "Text8", "Text11", "Text12",
                          "Text13", "Text14", "Text15", "Text16", "Text17", "Text19", "TxtAdjprefix"})
        box(QString::fromLatin1(n))->installEventFilter(upper);
    for (const char *n : {"Text30", "Text18", "Text3", "Text4", "TxtRcpstartno"})
        common::installKeyFilter(box(QString::fromLatin1(n)), &common::FilterAmountKey);
    auto *amounts = new AmountFormat(this);
    for (const char *n : {"Text18", "Text3", "Text4"})
        box(QString::fromLatin1(n))->installEventFilter(amounts);

    connect(no, &QLineEdit::textChanged, this, [this] { showSettings(); });
}

void FrmRaridiInfo::buildLookups()
{
    const LookupSource party{QStringLiteral("Party"), QStringLiteral("Pcode"), QStringLiteral("Pname"),
                             QStringLiteral("Select Pname As B From Party order By Pname"),
                             QStringLiteral("ACCOUNT LIST")};
    LookupSource fee = party;
    fee.listTitle = QStringLiteral("RARIDI FEE LIST");
    const LookupSource group{QStringLiteral("AccountGroup"), QStringLiteral("Groupno"), QStringLiteral("Groupname"),
                             QStringLiteral("Select Groupname As B From AccountGroup order By Groupname"),
                             QStringLiteral("ACCOUNT-GROUP LIST")};
    const LookupSource vch{QStringLiteral("Vchtype"), QStringLiteral("Sno"), QStringLiteral("Vchname"),
                           QStringLiteral("Select Vchname As B From Vchtype order By Vchname"),
                           QStringLiteral("VOUCHER TYPE LIST")};
    const LookupSource session{QStringLiteral("[Session]"), QStringLiteral("Sessionno"), QStringLiteral("[Session]"),
                               QStringLiteral("Select [Session] As B From [Session] order By [Session]"),
                               QStringLiteral("SESSION LIST")};
    const LookupSource medium{QStringLiteral("Lmedium"), QStringLiteral("Lmediumno"), QStringLiteral("Lmedium"),
                              QStringLiteral("Select Lmedium As B From Lmedium order By Lmedium"),
                              QStringLiteral("LANGUAGE MEDIUM LIST")};
    const LookupSource designation{QStringLiteral("Designation"), QStringLiteral("Designationno"),
                                   QStringLiteral("Designation"),
                                   QStringLiteral("Select Designation As B From Designation order By Designation"),
                                   QStringLiteral("DESIGNATION LIST")};
    const auto groupAdd = masterQuickAdd(QStringLiteral("Account Group"), QStringLiteral("Groupno"),
                                         QStringLiteral("Groupname"), QStringLiteral("AccountGroup"));
    const auto ledgerAdd = ledgerQuickAdd();

    struct Def {
        const char *name;
        const char *code;
        const LookupSource *source;
        const char *next; // focus after a choice from the list
        const char *button;
        std::function<QString(QLineEdit *)> quickAdd;
    };
    std::vector<Def> defs;
    // The twenty fee-head columns; after the last one the focus goes on to the next stop.
    static const std::vector<QByteArray> feeNames = [] {
        std::vector<QByteArray> v;
        for (int j = 1; j <= 20; ++j) {
            v.push_back("Text" + QByteArray::number(42 + j));
            v.push_back("Text" + QByteArray::number(62 + j));
            v.push_back(j < 20 ? "Text" + QByteArray::number(43 + j) : QByteArray("Text19"));
        }
        return v;
    }();
    for (int k = 0; k < 20; ++k)
        defs.push_back({feeNames[3 * k].constData(), feeNames[3 * k + 1].constData(), &party,
                        feeNames[3 * k + 2].constData(), nullptr, {}});
    const std::vector<Def> rest = {
        {"Text85", "Text20", &group, "Text86", "Command6", groupAdd},
        {"Text87", "Text22", &group, "Text88", "Command5", groupAdd},
        {"Text89", "Text24", &group, "Text90", "Command8", groupAdd},
        {"Text91", "Text26", &group, "Text92", "Command10", groupAdd},
        {"Text86", "Text21", &group, "Text87", "Command1", groupAdd},
        {"Text88", "Text23", &group, "Text89", "Command7", groupAdd},
        {"Text90", "Text25", &group, "Text91", "Command9", groupAdd},
        {"Text92", "Text34", &group, "Text104", "Command17", groupAdd},
        {"Text104", "Text105", &group, "Text93", "Command29", groupAdd},
        {"Text41", "Text42", &fee, "Text19", "Command22", ledgerAdd},
        {"Text83", "Text84", &party, "Text83", "Command23", ledgerAdd},
        {"Text93", "Text28", &party, "Text94", "Command12", ledgerAdd},
        {"Text95", "Text27", &party, "Text96", "Command11", ledgerAdd},
        {"Text94", "Text29", &party, "Text95", "Command15", ledgerAdd},
        {"Text97", "Text31", &party, "Text98", "Command13", ledgerAdd},
        {"Text96", "Text32", &party, "Text97", "Command16", ledgerAdd},
        {"Text98", "Text35", &party, "Text99", "Command18", ledgerAdd},
        {"TxtRcpVch", "TxtRcpVchno", &vch, "TxtPayVch", nullptr, {}},
        {"TxtPayVch", "TxtPayVchno", &vch, "TxtBDVch", nullptr, {}},
        {"TxtBDVch", "TxtBDVchno", &vch, "TxtExpVch", nullptr, {}},
        {"TxtExpVch", "TxtExpVchno", &vch, "TxtBankAccount", nullptr, {}},
        {"Text103", "Text102", &party, "TxtBankAccount", "Command24", ledgerAdd},
        {"TxtBankAccount", "TxtBankAccountno", &party, "Text99", "Command28", ledgerAdd},
        {"Text37", "Text39", &session, "Text38", "Command20",
         masterQuickAdd(QStringLiteral("Session"), QStringLiteral("Sessionno"), QStringLiteral("[Session]"),
                        QStringLiteral("[Session]"))},
        {"Text38", "Text40", &medium, "Text19", "Command21",
         masterQuickAdd(QStringLiteral("Language Medium"), QStringLiteral("Lmediumno"), QStringLiteral("Lmedium"),
                        QStringLiteral("Lmedium"))},
        {"Text99", "Text36", &designation, "Command2", "Command19",
         masterQuickAdd(QStringLiteral("Designation"), QStringLiteral("Designationno"),
                        QStringLiteral("Designation"), QStringLiteral("Designation"))},
    };
    defs.insert(defs.end(), rest.begin(), rest.end());

    // Entry order: year, main frame, fee columns, the bottom row, the lookup frames,
    // the buttons and the two check boxes.
    QList<QWidget *> order = {m_year.from, m_year.to};
    for (const char *n : {"Text10", "Text9", "Text2", "Text6", "Text5", "Text30", "Text7", "Text8", "Text11", "Text12",
                          "Text13", "Text14", "Text15", "Text16", "Text17", "Text33"})
        order << box(QString::fromLatin1(n));
    for (int k = 43; k <= 62; ++k)
        order << box(QStringLiteral("Text%1").arg(k));
    for (const char *n : {"Text19", "Text18", "Text3", "Text4", "TxtRcpstartno", "TxtAdjprefix"})
        order << box(QString::fromLatin1(n));
    for (const char *n : {"Text85", "Text87", "Text89", "Text91", "Text86", "Text88", "Text90", "Text92", "Text104", "Text41",
                          "Text83", "Text93", "Text95", "Text94", "Text97", "Text96", "Text98", "TxtRcpVch",
                          "TxtPayVch", "TxtBDVch", "TxtExpVch", "Text103", "TxtBankAccount", "Text37", "Text38",
                          "Text99"})
        order << box(QString::fromLatin1(n));
    m_keys->setFields(order);
    for (QPushButton *b : {m_buttons.accept, m_buttons.print, m_buttons.remove, m_buttons.reject})
        m_keys->addField(b, ui::KeyRouter::NoMove);
    m_keys->addField(m_stops.grade);
    m_keys->addField(m_stops.indicator);
    m_keys->setButtons({m_buttons.accept, m_buttons.print, m_buttons.remove, m_buttons.reject}, box(QStringLiteral("Text10")));

    for (const Def &d : defs) {
        QLineEdit *nameBox = box(QString::fromLatin1(d.name));
        QWidget *next = QLatin1String(d.next) == QLatin1String("Command2")
                            ? static_cast<QWidget *>(m_buttons.accept)
                            : box(QString::fromLatin1(d.next));
        ui::LookupBoxConfig cfg = tableLookup(*d.source, next);
        cfg.quickAdd = d.quickAdd;
        QPushButton *button = d.button ? m_quickAdd.value(QString::fromLatin1(d.button)) : nullptr;
        auto *lb = new ui::LookupBox(nameBox, box(QString::fromLatin1(d.code)), cfg, m_keys, button);
        lb->setOptional(true); // every setting may be left empty
        m_lookups.insert(nameBox->objectName(), lb);
    }
    for (const char *n : {"Text37", "Text38", "Text41"})
        m_lookups.value(QString::fromLatin1(n))->setQuickAddTabStopWhenEmpty(true);

    // Tab follows the entry order; each quick-add button comes after its box.
    QWidget *prev = nullptr;
    for (QWidget *w : order) {
        if (prev)
            setTabOrder(prev, w);
        prev = w;
        if (auto *lb = m_lookups.value(w->objectName()); lb && lb->quickAddButton()) {
            setTabOrder(prev, lb->quickAddButton());
            prev = lb->quickAddButton();
        }
    }
    for (QWidget *w : {static_cast<QWidget *>(m_buttons.accept), static_cast<QWidget *>(m_buttons.print),
                       static_cast<QWidget *>(m_buttons.remove), static_cast<QWidget *>(m_buttons.reject),
                       static_cast<QWidget *>(m_stops.grade), static_cast<QWidget *>(m_stops.indicator)}) {
        setTabOrder(prev, w);
        prev = w;
    }

    // The ledger-account and master windows come from later parts of the program; a
    // quick-add button whose window is not there is disabled.
    for (const Def &d : defs) {
        if (!d.button)
            continue;
        const bool ledger = d.source->table == QLatin1String("Party");
        m_quickAdd.value(QString::fromLatin1(d.button))
            ->setEnabled(ui::hasQuickAddWindow(ledger ? QStringLiteral("ledger") : QStringLiteral("master"))
                         && ui::quickAddAllowed(false));
    }
}

RaridiScreen FrmRaridiInfo::collect() const
{
    RaridiScreen s;
    for (auto it = m_boxes.constBegin(); it != m_boxes.constEnd(); ++it)
        s.text.insert(it.key(), it.value()->text());
    s.check1 = m_stops.grade->isChecked();
    s.check2 = m_stops.indicator->isChecked();
    s.fromDate = m_year.from->Text();
    s.toDate = m_year.to->Text();
    return s;
}

void FrmRaridiInfo::apply(const RaridiScreen &s)
{
    for (auto it = s.text.constBegin(); it != s.text.constEnd(); ++it) {
        if (it.key() == QLatin1String("Text1"))
            continue;
        if (QLineEdit *b = box(it.key()); b && b->text() != it.value())
            b->setText(it.value());
    }
    m_stops.grade->setChecked(s.check1);
    m_stops.indicator->setChecked(s.check2);
    m_year.from->setText(s.fromDate);
    m_year.to->setText(s.toDate);
}

void FrmRaridiInfo::showSettings()
{
    if (m_showing)
        return;
    m_showing = true;
    QLineEdit *no = box(QStringLiteral("Text1"));
    RaridiScreen s = collect();
    bool stored = false;
    m_read = common::readOrNone([&](db::Connection &cnn) {
        showRaridiSettings(cnn, int(numericValue(no->text())), s);
        stored = raridiSettingsStored(cnn, 1);
    });
    // Settings that could not be read are said so, and the boxes are not emptied as if
    // the data file held nothing: an Accept would save that nothing.
    if (m_read) {
        m_shownStored = stored;
        apply(s);
    }
    m_showing = false;
    // The screen always returns to row 1 (which shows row 1 when another was asked).
    if (no->text() != QLatin1String("1"))
        no->setText(QStringLiteral("1"));
}

QString FrmRaridiInfo::menuKey()
{
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(kSettingsMenuControl)).arg(kSettingsMenuIndex);
}

void FrmRaridiInfo::applyRights()
{
    users::registerButtonRole(m_buttons.accept, users::Role::Modify);
    users::registerButtonRole(m_buttons.remove, users::Role::Delete);
    users::ApplyFormRights(this, menuKey());
}

void FrmRaridiInfo::accept()
{
    ui::SaveStepParts steps;
    steps.screen = menuKey();
    // The one settings row is only ever changed: Accept is a modification.
    steps.beforeChecks = [] { return users::checkRight(menuKey(), users::Role::Modify); };
    steps.question = QStringLiteral("Accept");
    steps.entry = [] { return QStringLiteral("Raridi Information"); };
    steps.notSaved = QStringLiteral("The settings could not be saved.");
    steps.save = [this]() -> std::optional<ui::SaveStop> {
        const SettingsResult r = saveRaridiSettings(common::Cnn(), collect(), !m_shownStored);
        if (r.ok)
            return std::nullopt;
        return ui::SaveStop{r.message, ui::SaveStop::Icon::Error, [this, r] {
                                if (QLineEdit *b = r.focusBox.isEmpty() ? nullptr : box(r.focusBox)) {
                                    b->setFocus(Qt::OtherFocusReason);
                                    b->selectAll();
                                } else if (r.message == QLatin1String(kBadDateMessage)
                                           || r.message == QLatin1String(kDateOrderMessage)) {
                                    m_year.from->setFocus(Qt::OtherFocusReason);
                                }
                            }};
    };
    steps.saved = [this] { m_shownStored = true; };
    ui::runSaveStep(steps);
}

void FrmRaridiInfo::deleteSettings()
{
    if (!users::checkRight(menuKey(), users::Role::Delete))
        return;
    if (!ui::Msg::question(QStringLiteral("Delete  !!!\rAre you Sure ?")))
        return;
    QLineEdit *no = box(QStringLiteral("Text1"));
    const SettingsResult r = deleteRaridiSettings(common::Cnn(), int(numericValue(no->text())));
    if (!r.ok) {
        ui::Msg::error(r.message);
        return;
    }
    no->setText(QString());
    no->setText(QStringLiteral("1"));
    no->setFocus(Qt::OtherFocusReason);
}

void FrmRaridiInfo::reject()
{
    if (ui::Msg::question(QStringLiteral("Reject  !!!\rAre you Sure ?")))
        ui::ScreenRegistry::closeScreen(this);
}

void FrmRaridiInfo::printSetting()
{
    // The header and footer lines of the fee bills belong to the fee bill printing.
    auto &reg = ui::ScreenRegistry::instance();
    if (reg.isBound(QStringLiteral("frmFeebillHF")))
        reg.open(QStringLiteral("frmFeebillHF"));
}

} // namespace raridi::settings
