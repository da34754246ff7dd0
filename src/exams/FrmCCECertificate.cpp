// The CCE certificate screen: the empty certificate when it opens, the student's when
// "&Ok" is pressed; Print Preview prints the certificate of the student and session in
// the boxes through form "CCE CERTIFICATE".
#include "exams/FrmReportScreen.h"

#include "common/AppState.h"
#include "exams/CCEPrint.h"
#include "exams/ModCCECertificate.h"
#include "ui/LookupBox.h"
#include "ui/Msg.h"
#include "users/Rights.h"

#include <QLineEdit>

namespace raridi::exams {

FrmCCECertificate::FrmCCECertificate(QWidget *parent) : FrmReportScreen(Kind::CCE, parent)
{
    setObjectName(QStringLiteral("FrmCCECertificate"));
    try {
        show(LayOutCCECertificate(common::Cnn()));
    } catch (const db::Error &err) {
        ui::Msg::error(QStringLiteral("CCE Certificate Not Shown: ") + err.message() + QStringLiteral(" ???"));
    }
}

ReportGrid FrmCCECertificate::build(const QString &session, const QString &admission)
{
    return FillCCECertificate(common::Cnn(), admission, session);
}

void FrmCCECertificate::printPreview()
{
    if (!users::checkRight(menuKey(), users::Role::Print))
        return;
    previewCCECertificates(CCEChoice::student(box("Text7")->text(), box("Text1")->text()));
}

} // namespace raridi::exams
