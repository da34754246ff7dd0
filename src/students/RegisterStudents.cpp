#include "students/RegisterStudents.h"

#include "common/RecycleBin.h"
#include "common/References.h"
#include "common/VoucherRef.h"
#include "output/PrintableForms.h"
#include "students/FrmAdmission.h"
#include "students/ModStudentAdmission.h"
#include "students/FrmSAttendance.h"
#include "students/FrmStudentPromotion.h"
#include "students/FrmStudentVerification.h"
#include "students/FrmTransferout.h"
#include "ui/ScreenRegistry.h"
#include "users/Rights.h"

namespace raridi::students {

void registerStudentsScreens(ui::ScreenRegistry &registry)
{
    using common::addReference;
    // The ledger accounts the student tables keep: fee heads of admission fees and of
    // opening-balance bills, and the student's own account on those bills.
    const QString party = QStringLiteral("Party");
    const QString pcode = QStringLiteral("Pcode");
    addReference(party, pcode, QStringLiteral("AdmissionFeedetail"), QStringLiteral("Fee"), QStringLiteral("Admission Fee"));
    addReference(party, pcode, QStringLiteral("Openingbalance"), QStringLiteral("Feeno"), QStringLiteral("Opening Balance"));
    addReference(party, pcode, QStringLiteral("Openingbalance"), pcode, QStringLiteral("Opening Balance"));
    // The pupil while an attendance sheet, a promotion or a transfer names her.
    const QString admission = QStringLiteral("Admission"), admissionNo = QStringLiteral("Admissionno");
    addReference(admission, admissionNo, QStringLiteral("SAttendancedetail"), admissionNo,
                 QStringLiteral("Student Attendance"));
    addReference(admission, admissionNo, QStringLiteral("Promotiondetail"), admissionNo, QStringLiteral("Promotion"));
    addReference(admission, admissionNo, QStringLiteral("[Transfer]"), admissionNo, QStringLiteral("Transfer Out"));

    // The admission form's printout: form 0 with its layout.
    output::PrintableForm form;
    form.formno = 0;
    form.fixedNumber = true;
    form.formname = QStringLiteral("Admission Form");
    form.displayName = QStringLiteral("Admission Form");
    form.style.name = QStringLiteral("Admission Form");
    form.style.layout = QStringLiteral("ADMISSION");
    output::registerPrintableForm(form);

    registerTransferData();
    registerPromotionData();
    // An admission back from the recycle bin posts its admission fee again and takes its
    // roll number by the rule of the roll numbers.
    common::addRestoreStepWithNote(QStringLiteral("Admission"), &restoreAdmission);
    common::addRestoreFirstStep(QStringLiteral("Admission"), &TakeRollNumberTurn);
    // Student > Transfer.
    registry.registerScreen(QString::fromLatin1(kTransferMenuKey), QStringLiteral("Students Transfer Out"),
                            [] { return new FrmTransferout; });
    // Student > Promotion, Attendence and the hidden Student Verification.
    registry.registerScreen(QString::fromLatin1(kPromotionMenuKey), QStringLiteral("Stundents Class Promotion"),
                            [] { return new FrmStudentPromotion; });
    registry.registerScreen(QString::fromLatin1(kAttendanceMenuKey), QStringLiteral("Students Attendance Entry"),
                            [] { return new FrmSAttendance; });
    registry.registerScreen(QString::fromLatin1(kVerificationMenuKey), QStringLiteral("Student Verification"),
                            [] { return new FrmStudentVerification; });
    {
        output::PrintableForm f;
        f.formno = kAttendanceFormNo;
        f.formname = QStringLiteral("STUDENT ATTENDANCE");
        f.displayName = QStringLiteral("STUDENT ATTENDANCE");
        f.style.name = QStringLiteral("STUDENT ATTENDANCE");
        f.style.layout = QStringLiteral("SATT");
        output::registerPrintableForm(f);
        output::registerNamedPrintableForm(QString::fromLatin1(kPromotionFormName), QStringLiteral("PRM"));
    }
    // The record print of every kind of leaving, found by the kind's name.
    const std::pair<const char *, const char *> tcForms[] = {
        {"RARIDI LEAVING", "RPTSLC"}, {"TRANSFER OUT", "RPTTC"}, {"SUSPENDED", "TCRECORD"}, {"EXPELLED OUT", "TCRECORD"}};
    for (const auto &[name, layout] : tcForms)
        output::registerNamedPrintableForm(QString::fromLatin1(name), QString::fromLatin1(layout));

    // Student > Admission: a new admission in the front panel.
    const QString key = QString::fromLatin1(kAdmissionMenuKey);
    registry.registerScreen(key, QStringLiteral("Student Admission"),
                            [] { return OpenStudentAdmission(QString(), nullptr, 0); });
    // Every opening from the menu, the first and the later ones, starts a new admission.
    static QMetaObject::Connection opened;
    QObject::disconnect(opened);
    opened = QObject::connect(&registry, &ui::ScreenRegistry::screenOpened, &registry,
                              [key](const QString &k, QWidget *screen) {
                                  if (k != key)
                                      return;
                                  if (auto *w = qobject_cast<FrmAdmission *>(screen)) {
                                      users::ApplyFormRights(w, key);
                                      w->StartNewAdmission();
                                  }
                              });
    // An admission named by a day-book or ledger line: a modal screen of its own.
    registry.registerDocumentOpener(QString::fromLatin1(common::DocKind::Admission), key,
                                    [](const QString &docNo, QWidget *caller, int) {
                                        QString number = docNo.trimmed();
                                        const QString kind = QString::fromLatin1(common::DocKind::Admission);
                                        if (number.startsWith(kind, Qt::CaseInsensitive))
                                            number = number.mid(kind.size());
                                        if (number.startsWith(QLatin1String("::")))
                                            number = number.mid(2);
                                        OpenStudentAdmission(number.trimmed(), caller, 1);
                                    });
}

} // namespace raridi::students
