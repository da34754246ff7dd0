// The exam report card screen: the card over every exam of the session, with the
// attendance calendar of the financial year under it (laid out once, when it opens).
#include "exams/FrmReportScreen.h"

#include "common/AppState.h"
#include "common/ReadOrNone.h"
#include "exams/ReportCard.h"
#include "masters/MasterWindowParts.h"
#include "ui/FlexGrid.h"
#include "ui/Units.h"

#include <QGroupBox>

namespace raridi::exams {

namespace parts = masters::parts;

FrmReportCard::FrmReportCard(QWidget *parent) : FrmReportScreen(Kind::ExamCard, parent)
{
    setObjectName(QStringLiteral("FrmReportCard"));
    auto *frame = parts::frame(this, QStringLiteral("Frame2"), QStringLiteral(" ATTENDANCE "));
    {
        QPalette p = frame->palette();
        p.setColor(QPalette::WindowText, QColor(128, 0, 0));
        frame->setPalette(p);
    }
    const QRect above = gridFrame_->geometry();
    frame->setGeometry(above.x(), above.bottom() + 1, above.width(), ui::twipsToPixelsY(kAttendanceHeightTw, frame));
    attendance_ = new ui::FlexGrid(frame);
    attendance_->setObjectName(QStringLiteral("MSHFlexGrid2"));
    parts::placeTw(attendance_, 60, 240, 13095, 1215);
    attendance_->setFocusPolicy(Qt::ClickFocus);
    common::readOrNone([&](db::Connection &cnn) {
        showReportGrid(*attendance_, BuildAttendanceBlock(cnn));
    });
}

ReportGrid FrmReportCard::build(const QString &session, const QString &admission)
{
    return BuildExamReportCard(common::Cnn(), session, admission).grid;
}

} // namespace raridi::exams
