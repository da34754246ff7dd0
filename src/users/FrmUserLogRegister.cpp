#include "users/FrmUserLogRegister.h"

#include "common/AppState.h"
#include "common/ExportExcel.h"
#include "common/FocusHighlight.h"
#include "common/ReadOrNone.h"
#include "picklists/Dialogs.h"
#include "ui/FlexGrid.h"
#include "ui/Msg.h"
#include "ui/Units.h"
#include "users/ModUserLog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>

namespace raridi::users {

namespace {

struct Column {
    const char *heading;
    int width;
};
const Column kColumns[] = {{"Date", 1500}, {"Time", 1500}, {"Rec No", 1500},
                           {"Rec Type", 3000}, {"Task Done", 1500}, {"User Name", 3500}};

} // namespace

FrmUserLogRegister::FrmUserLogRegister(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmUserLogRegister"));
    setWindowTitle(QStringLiteral("User Log"));
    setModal(true);

    auto *v = new QVBoxLayout(this);
    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MenuBar"));
    QMenu *file = bar->addMenu(QStringLiteral("&Report"));
    file->setObjectName(QStringLiteral("Mnufile"));
    QAction *exportAction = file->addAction(QStringLiteral("Export To Excel"));
    exportAction->setObjectName(QStringLiteral("Mnucancel"));
    file->addSeparator()->setObjectName(QStringLiteral("mnugfd"));
    QAction *exitAction = file->addAction(QStringLiteral("Exit"));
    exitAction->setObjectName(QStringLiteral("mnuexit"));
    v->setMenuBar(bar);

    auto *band = new QFrame(this);
    band->setObjectName(QStringLiteral("Picture1"));
    band->setStyleSheet(QStringLiteral("QFrame#Picture1 { background-color: rgb(0,64,128); } QLabel { color: white; }"));
    auto *bh = new QHBoxLayout(band);
    auto *t3 = new QLabel(QStringLiteral("Raridi"), band);
    t3->setObjectName(QStringLiteral("Text3"));
    auto *t4 = new QLabel(QStringLiteral("User Log"), band);
    t4->setObjectName(QStringLiteral("Text4"));
    auto *l1 = new QLabel(QStringLiteral("Login User Register"), band);
    l1->setObjectName(QStringLiteral("Label1"));
    QFont tf(QStringLiteral("Times New Roman"));
    tf.setPointSize(14);
    tf.setBold(true);
    for (QLabel *l : {t3, t4, l1})
        l->setFont(tf);
    bh->addWidget(t3);
    bh->addWidget(t4);
    bh->addStretch();
    bh->addWidget(l1);
    v->addWidget(band);

    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    QFont cf(QStringLiteral("Courier New"));
    cf.setStyleHint(QFont::TypeWriter);
    cf.setBold(true);
    Label4->setFont(cf);
    v->addWidget(Label4);

    MSHFlexGrid1 = new ui::FlexGrid(this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    v->addWidget(MSHFlexGrid1, 1);

    connect(exportAction, &QAction::triggered, this, [this] { exportToExcel(); });
    connect(exitAction, &QAction::triggered, this, &QDialog::reject);
    common::attachFocusHighlight(this);

    int width = 0;
    for (const Column &c : kColumns)
        width += c.width;
    resize(ui::twipsToPixelsX(width + 600, this), ui::twipsToPixelsY(6500, this));
}

void FrmUserLogRegister::fill(const Date &from, const Date &to)
{
    Label4->setText(UserLogTitle(from, to));
    std::vector<UserLogLine> lines = common::listOrNone(ReadUserLog, from, to);
    MSHFlexGrid1->Clear();
    MSHFlexGrid1->setFixedCols(0);
    MSHFlexGrid1->setCols(6);
    MSHFlexGrid1->setRows(std::max<int>(2, int(lines.size()) + 1));
    MSHFlexGrid1->setFixedRows(1);
    for (int r = 0; r < int(lines.size()); ++r) {
        const UserLogLine &l = lines[size_t(r)];
        const QString cells[] = {l.date, l.time, l.recNo, l.recType, l.action, l.userName};
        for (int c = 0; c < 6; ++c)
            MSHFlexGrid1->setTextMatrix(r + 1, c, cells[c]);
    }
    for (int c = 0; c < 6; ++c) {
        MSHFlexGrid1->setColWidth(c, kColumns[c].width);
        MSHFlexGrid1->setColAlignment(c, 1); // left, vertically centred
        MSHFlexGrid1->setTextMatrix(0, c, QString::fromLatin1(kColumns[c].heading));
    }
    MSHFlexGrid1->setRow(1);
    MSHFlexGrid1->setCol(1);
}

QString FrmUserLogRegister::exportToExcel()
{
    return common::ExportGridToExcel(*MSHFlexGrid1, Label4->text());
}

void FrmUserLogRegister::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        if (ui::Msg::question(QStringLiteral("Reject  !!!\rAre you Sure ?")))
            reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

void FrmUserLogRegister::closeEvent(QCloseEvent *e)
{
    common::ClearActiveControlHighlight();
    QDialog::closeEvent(e);
}

void ShowUserLogRegister(QWidget *parent)
{
    const auto period = picklists::ShowDatePeriodDialog(parent);
    if (!period)
        return;
    FrmUserLogRegister w(parent);
    w.fill(period->from, period->to);
    w.move(ui::twipsToPixelsX(10, &w), ui::twipsToPixelsY(1700, &w));
    w.exec();
}

} // namespace raridi::users
