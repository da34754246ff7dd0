// Reading an admission: the stored record, its fee lines, bills and documents, shown on the
// admission screen.

#include "students/AdmissionParts.h"
#include "accounts/DocumentPostings.h"
#include "accounts/LedgerLines.h"
#include "accounts/Postings.h"
#include "common/DateEntry.h"
#include "common/Lookup.h"
#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "common/StudentPhoto.h"
#include "common/UserLog.h"
#include "picklists/FrameworkNumbering.h"
#include "users/Rights.h"

#include <QBuffer>
#include <QImage>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <set>

namespace raridi::students {

using namespace admission_parts;

// ---- showing ---------------------------------------------------------------------

void ShowAdmissionRecord(db::Connection &cnn, AdmissionScreen &s)
{
    // Text that does not read as an admission number becomes 0 here. The queries below still run
    // with it, and the test number > 0 further down keeps it from passing for a stored admission.
    const qint64 number = admissionNumber(s.admissionNo).value_or(0);
    // Every read below throws when it fails: an admission that could not be read is
    // never shown as a new one, nor without its bills, documents or fee lines.
    db::Recordset adm = cnn.query(QStringLiteral(
                                      "SELECT a.*, se.[Session] AS SessionName, lm.Lmedium AS MediumName, c.Class AS ClassName, "
                                      "sc.[Section] AS SectionName, ci.City AS CityName, st.State AS StateName, "
                                      "ca.Caste AS CasteName, re.Religion AS ReligionName, na.Nationality AS NationalityName, "
                                      "fq.Qualification AS FqName, fo.Occupation AS FoName, mq.Qualification AS MqName, "
                                      "mo.Occupation AS MoName, bg.Bloodgroup AS BgName, ps.Sname AS PsName, nt.Sname AS NtName, "
                                      "pt.Sname AS PtName FROM Admission a "
                                      "LEFT JOIN [Session] se ON se.Sessionno = a.[Session] "
                                      "LEFT JOIN Lmedium lm ON lm.Lmediumno = a.Lmedium "
                                      "LEFT JOIN Class c ON c.Classcode = a.Classcode "
                                      "LEFT JOIN [Section] sc ON sc.Sectioncode = a.Sectioncode "
                                      "LEFT JOIN City ci ON ci.Citycode = a.City "
                                      "LEFT JOIN State st ON st.StateCode = a.State "
                                      "LEFT JOIN Caste ca ON ca.CasteCode = a.Castecode "
                                      "LEFT JOIN Religion re ON re.ReligionCode = a.Relogioncode "
                                      "LEFT JOIN Nationality na ON na.NationalityCode = a.Nationalitycode "
                                      "LEFT JOIN Qualification fq ON fq.QualificationCode = a.FatherQualification "
                                      "LEFT JOIN Occupation fo ON fo.OccupationCode = a.FatherOccupation "
                                      "LEFT JOIN Qualification mq ON mq.QualificationCode = a.MotherQualification "
                                      "LEFT JOIN Occupation mo ON mo.OccupationCode = a.MotherOccupation "
                                      "LEFT JOIN Bloodgroup bg ON bg.Bloodgroupno = a.Bloodgroup "
                                      "LEFT JOIN Physicalstatus ps ON ps.Sno = a.Physicalstatus "
                                      "LEFT JOIN Nature nt ON nt.Sno = a.Nature "
                                      "LEFT JOIN ProjectType pt ON pt.Sno = a.Projecttype "
                                      "WHERE a.Admissionno = ?"),
                                  {number});
    // The row is only stepped onto here; its fields are read by name further down, once the other
    // queries have run. For the number 0 the step is not even tried. `stored` then decides three
    // things: what clearForShow keeps, whether the boxes are filled from the row, and whether an
    // account code is reserved.
    const bool stored = number > 0 && adm.next();
    const QSet<QString> tables = existingTables(
        cnn, {QStringLiteral("FeeMonth"), QStringLiteral("Busstudent"), QStringLiteral("Library"), QStringLiteral("Hostalstudent")});
    // Opening-balance bills, by bill date (bills without one first), then number.
    const bool months = tables.contains(QStringLiteral("feemonth"));
    // The bills below are read by column position, so a database without the table still has to
    // yield a column here. NULL takes the place of the month's name as column 5, and columns 6 to
    // 11 keep their meaning. The set is asked in small letters, and QSet tells capitals from small
    // ones.
    const QString monthName = months ? QStringLiteral("fm.FeeMonthname") : QStringLiteral("NULL");
    // Dropped together with the name, since a join on a table that is not there would fail the
    // whole read of the bills. The leading space is needed: the text goes in directly after the
    // alias o.
    const QString monthJoin = months ? QStringLiteral(" LEFT JOIN FeeMonth fm ON fm.FeeMonthno = o.Feemonth") : QString();
    // The order of the columns is the contract with the loop below, which takes 0 to 11 by
    // position. The two COALESCE calls make a null type an empty text and a null Posted 0, so a
    // bill with neither reads as untyped and not posted.
    auto bills = cnn.query(QStringLiteral("SELECT o.Sno, o.Sdate, o.duedate, o.Cramount, o.Dramount, %1 AS FeeMonthname, "
                                          "p.Pname, o.Feemonth, o.Feeno, o.Paid, COALESCE(upper(o.Type), ''), COALESCE(o.Posted, 0) "
                                          "FROM Openingbalance o%2 "
                                          "LEFT JOIN Party p ON p.Pcode = o.Feeno WHERE o.Admissionno = ? "
                                          "ORDER BY CASE WHEN o.Sdate IS NULL THEN 0 ELSE 1 END, o.Sdate, o.Sno, o.Feeno")
                               .arg(monthName, monthJoin),
                           {number});
    // Documents and fee lines, in the order the save wrote them.
    auto documents = cnn.query(QStringLiteral("SELECT d.Document, m.Document FROM Documentdetail d LEFT JOIN Document m "
                                              "ON m.Documentno = d.Document WHERE d.Admissionno = ? ORDER BY d.Lineno"),
                               {number});
    // A left join, so that a fee line whose account is no longer in Party is still shown with its
    // number and its charge, and is not dropped from the list.
    auto fees = cnn.query(QStringLiteral("SELECT f.Fee, f.Charge, f.Paid, p.Pname FROM AdmissionFeedetail f LEFT JOIN Party p "
                                         "ON p.Pcode = f.Fee WHERE f.Admissionno = ? ORDER BY f.Lineno"),
                          {number});
    auto totals = cnn.query(QStringLiteral("SELECT Nitems, Total, Discount, Gross, Roundoff, NetAmount FROM Admissionfee "
                                           "WHERE Admissionno = ?"),
                            {number});

    // All read: a stored admission shows its own session, medium and date, empty ones
    // included; only a new number keeps those of the screen.
    clearForShow(s, !stored);
    // These loops append to the screen's lists, so they have to follow clearForShow. They also
    // follow the opening of the queries above: one of those failing leaves by its exception before
    // the screen has been touched.
    while (bills.next()) {
        OpeningBill b{bills.integer(0), bills.date(1), bills.date(2), bills.money(3), bills.money(4), bills.text(5),
                      bills.text(6), bills.integer(7), bills.integer(8), bills.money(9), true};
        // The number, type and fee head as the table holds them, kept beside the line's own billNo
        // and feeNo. When the line's fields are changed, the row it came from can still be told.
        b.storedAs = {b.billNo, bills.text(10), b.feeNo};
        // Only 1 counts as posted; a null has become 0 in the query and gives false.
        b.posted = bills.integer(11) == 1;
        s.bills.push_back(b);
    }
    // A copy of the bills as they were read. Later additions to and removals from s.bills do not
    // reach it, so the two lists can be compared.
    s.billsShown = s.bills;
    while (documents.next())
        s.documents.push_back({documents.text(1), documents.integer(0)});
    while (fees.next())
        s.feeLines.push_back({fees.text(3), fees.money(1), fees.integer(0), fees.money(2)});
    // One row of totals is used. With no row, feeTotals stays as clearForShow left it.
    if (totals.next())
        s.feeTotals = {int(totals.integer(0)), totals.money(1), totals.money(2), totals.money(3), totals.money(4),
                       totals.money(5)};

    // The row is still the one stepped onto where `stored` was worked out; next() must not be
    // called on it again before these reads.
    if (stored) {
        s.isNew = false;
        // Read with the row, before her lines: lines saved meanwhile come under the older
        // stamp, and the Modify is refused rather than written over them.
        s.shownStamp = adm.isNull("Changestamp") ? 0 : adm.integer("Changestamp");
        s.admissionDate = dateText(adm.date("Admissiondate"));
        s.registrationNo = adm.text("Registrationno");
        s.sessionCode = adm.integer("Session");
        s.sessionName = adm.text("SessionName");
        s.mediumCode = adm.integer("Lmedium");
        s.mediumName = adm.text("MediumName");
        s.classCode = adm.integer("Classcode");
        s.className = adm.text("ClassName");
        s.sectionCode = adm.integer("Sectioncode");
        s.sectionName = adm.text("SectionName");
        // A null roll number gives an empty box, so that a pupil without one is not shown with a
        // number.
        s.rollNo = adm.isNull("Rollno") ? QString() : adm.text("Rollno");
        s.studentName = adm.text("Studentname");
        s.address1 = adm.text("Address1");
        s.address2 = adm.text("Address2");
        s.cityCode = adm.integer("City");
        s.cityName = adm.text("CityName");
        s.stateCode = adm.integer("State");
        s.stateName = adm.text("StateName");
        s.pincode = adm.text("Pincode");
        s.phone = adm.text("Phone");
        s.dateOfBirth = dateText(adm.date("DOB"));
        // The table holds one letter and the screen a word: M gives MALE and F gives FEMALE. Any
        // other content leaves the box blank.
        const QString sex = adm.text("Sex");
        s.gender = sex == QLatin1String("M") ? QStringLiteral("MALE")
                   : sex == QLatin1String("F") ? QStringLiteral("FEMALE")
                                                : QString();
        s.casteCode = adm.integer("Castecode");
        s.casteName = adm.text("CasteName");
        // Relogioncode is the column's own spelling in Admission, used in the join above as well;
        // written the usual way the field would not be found.
        s.religionCode = adm.integer("Relogioncode");
        s.religionName = adm.text("ReligionName");
        s.nationalityCode = adm.integer("Nationalitycode");
        s.nationalityName = adm.text("NationalityName");
        s.fatherName = adm.text("Fathername");
        s.fatherQualificationCode = adm.integer("FatherQualification");
        s.fatherQualificationName = adm.text("FqName");
        s.fatherOccupationCode = adm.integer("FatherOccupation");
        s.fatherOccupationName = adm.text("FoName");
        s.motherName = adm.text("Mothername");
        s.motherQualificationCode = adm.integer("MotherQualification");
        s.motherQualificationName = adm.text("MqName");
        s.motherOccupationCode = adm.integer("MotherOccupation");
        s.motherOccupationName = adm.text("MoName");
        s.idMark = adm.text("Idmark");
        s.officePhone = adm.text("Phone2");
        s.mobile = adm.text("Mobile");
        s.bloodGroupCode = adm.integer("Bloodgroup");
        s.bloodGroupName = adm.text("BgName");
        s.physicalStatusCode = adm.integer("Physicalstatus");
        s.physicalStatusName = adm.text("PsName");
        s.natureCode = adm.integer("Nature");
        s.natureName = adm.text("NtName");
        s.fatherIncome = adm.money("FatherAnnualincome");
        s.motherIncome = adm.money("MotherAnnualincome");
        // Taken as stored and not added up from the two incomes. The screen works the sum out
        // afresh when it reads its boxes.
        s.totalIncome = adm.money("TotalAnnualincome");
        // The tick columns hold a letter. Exactly a capital Y ticks the box; anything else, a
        // small y included, leaves it clear.
        const auto yes = [&](const char *f) { return adm.text(QString::fromLatin1(f)) == QLatin1String("Y"); };
        s.bcg = yes("BCG");
        s.opv = yes("OPV");
        s.opvBooster = yes("OPVBOOSTER");
        s.mmr = yes("MMR");
        s.dpt = yes("DPT");
        s.dptBooster = yes("DPTBOOSTER");
        s.measles = yes("MEASLES");
        s.thyroid = yes("THYROID");
        s.hepatitisB = yes("HEPATITISB");
        s.allergy = adm.text("ALLERGYFROM");
        s.history = adm.text("HISTORYOFDISORDER");
        s.previousClass = adm.text("Previousclass");
        s.tcNo = adm.text("Tcno");
        s.previousSchool = adm.text("Previousschool");
        s.wardType = wardTypeFromCode(adm.text("Wardtype"));
        s.projectTypeCode = adm.integer("Projecttype");
        s.projectTypeName = adm.text("PtName");
        // A database error on the photo does not stop the showing: the admission's other fields
        // still come up, and photo and photoFlag stay as clearForShow left them. The flag is set
        // only together with the bytes, so that the two agree.
        try {
            if (auto bytes = common::LoadStudentPhotoBytes(numberDigits(number), cnn)) {
                s.photo = *bytes;
                s.photoFlag = true;
            }
        } catch (const db::Error &) {
        }
        setAccountCode(cnn, s, adm.integer("Pcode"));
    } else {
        s.isNew = true;
        // Empty is not the same as 0 here: 0 is what a stored row with a null Changestamp gets,
        // empty says that no stored row was shown.
        s.shownStamp.reset();
        // The code held before goes back first, so that the next free code may be it.
        releaseAccountCode(cnn, s);
        // Set to 0 first, so that a reservation that yields no number leaves the screen without a
        // code and not with the one just given back.
        s.accountCode = 0;
        if (auto code = common::ReserveNextNumber(kPcode, kParty, cnn)) {
            s.accountCode = *code;
            // The same number goes into two fields: accountCode is the code of the entry,
            // reservedAccountCode remembers what this screen holds and has to give back.
            s.reservedAccountCode = *code;
        }
    }

    // Read for a new number as well as a stored one, and after clearForShow in both cases.
    // `tables` tells which of the service tables this database has.
    s.busServiceNo = firstServiceNo(cnn, tables, QStringLiteral("Busstudent"), QStringLiteral("Sno"), number);
    s.libraryCardNo = firstServiceNo(cnn, tables, QStringLiteral("Library"), QStringLiteral("Cardno"), number);
    s.hostelAllotmentNo = firstServiceNo(cnn, tables, QStringLiteral("Hostalstudent"), QStringLiteral("Sno"), number);
}

} // namespace raridi::students
