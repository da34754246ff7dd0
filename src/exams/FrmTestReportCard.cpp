// The regular test report card screen: the card over every regular test of the session.
#include "exams/FrmReportScreen.h"

#include "common/AppState.h"
#include "exams/ReportCard.h"

namespace raridi::exams {

FrmTestReportCard::FrmTestReportCard(QWidget *parent) : FrmReportScreen(Kind::TestCard, parent)
{
    setObjectName(QStringLiteral("FrmTestReportCard"));
}

ReportGrid FrmTestReportCard::build(const QString &session, const QString &admission)
{
    return BuildTestReportCard(common::Cnn(), session, admission).grid;
}

} // namespace raridi::exams
