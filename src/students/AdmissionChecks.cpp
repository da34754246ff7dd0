// Checking an admission before its save: the header's checks in their order, and the
// question asked before the save.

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

// ---- checks ----------------------------------------------------------------------

std::optional<AdmissionRefusal> checkAdmissionHeader(db::Connection &cnn, const AdmissionScreen &s,
                                                     bool demandDateOfBirth)
{
    using F = AdmissionField;
    // The first failed check decides both the message and the focus, so the order of the tests is
    // the order in which the user is led through the form.
    if (blank(s.admissionNo))
        return refusal(QStringLiteral("Please Enter Admission No. ???"), F::AdmissionNo);
    if (s.admissionNo.trimmed() == QLatin1String("0"))
        return refusal(QStringLiteral("Admission No. Cannot Be Zero !!!"), F::AdmissionNo);
    // Must come before the date check, which dereferences the parsed number without testing it
    // again.
    if (!admissionNumber(s.admissionNo))
        return refusal(QStringLiteral("Please Enter A Valid Admission No. ???"), F::AdmissionNo);
    if (Date::isBlankMask(s.admissionDate))
        return refusal(QStringLiteral("Please Enter Admission Date !!!"), F::AdmissionDate);
    {
        // Stays null for a new admission, and also when the lookup throws. admissionDateRefusal
        // then applies only the financial year check.
        Date stored;
        if (!s.isNew) {
            try {
                stored = storedAdmissionDate(cnn, *admissionNumber(s.admissionNo));
            } catch (const db::Error &) {
            }
        }
        const QString dateRefusal = admissionDateRefusal(cnn, s.admissionDate, stored);
        if (!dateRefusal.isEmpty())
            return refusal(dateRefusal, F::AdmissionDate);
    }
    if (blank(s.registrationNo))
        return refusal(QStringLiteral("Please Enter Registration No. ???"), F::RegistrationNo);
    if (blank(s.sessionName))
        return refusal(QStringLiteral("Please Enter Session Name ???"), F::Session);
    if (blank(s.mediumName))
        return refusal(QStringLiteral("Please Enter Language Medium ???"), F::Medium);
    if (blank(s.className))
        return refusal(QStringLiteral("Please Enter Class Name ???"), F::ClassName);
    if (blank(s.rollNo))
        return refusal(QStringLiteral("Please Enter Roll No. ???"), F::RollNo);
    {
        const std::optional<qint64> roll = admissionNumber(s.rollNo);
        // The length is counted on the trimmed text: 12345 passes and 123456 is refused, and
        // leading zeros count as characters.
        if (!roll || s.rollNo.trimmed().size() > 5)
            return refusal(QStringLiteral("Please Enter A Valid Roll No. ???"), F::RollNo);
    }
    if (blank(s.studentName))
        return refusal(QStringLiteral("Please Enter Student Name ???"), F::StudentName);
    if (Date::isBlankMask(s.dateOfBirth)) {
        // A blank date of birth passes unless the caller demands one, but a date that has been
        // typed must be valid in either case.
        if (demandDateOfBirth)
            return refusal(QStringLiteral("Please Enter Date Of Birth !!!"), F::DateOfBirth);
    } else if (!Date::tryParse(s.dateOfBirth)) {
        return refusal(QStringLiteral("Not A Valid date ???"), F::DateOfBirth);
    }
    if (blank(s.gender))
        return refusal(QStringLiteral("Please Enter Sex ???"), F::Gender);
    if (blank(s.fatherName))
        return refusal(QStringLiteral("Please Enter Father Name ???"), F::FatherName);
    return std::nullopt;
}

Date storedAdmissionDate(db::Connection &cnn, qint64 number)
{
    auto rs = cnn.query(QStringLiteral("SELECT Admissiondate FROM Admission WHERE Admissionno = ?"), {number});
    // An admission number without a row gives a null date, which callers treat as nothing stored.
    return rs.next() ? rs.date(0) : Date();
}

QString admissionDateRefusal(db::Connection &cnn, const QString &dateText, const Date &stored)
{
    const std::optional<Date> typed = Date::tryParse(dateText);
    // An unchanged date passes before any year check. Without this, a pupil admitted in an earlier
    // year could not be saved again even when only the address was edited.
    if (!stored.isNull() && typed && *typed == stored)
        return {};
    // Her admission fee stands in the opening balance the closing carried: a date of this
    // year would make her a pupil of the year, whose save posts her fee again.
    if (!stored.isNull() && accounts::admittedInAnEarlierYear(cnn, stored))
        return QStringLiteral("This pupil was admitted in an earlier year, on %1: her admission fee was carried in her "
                              "opening balance, so her admission date cannot be changed here.\rPut the date back as it was "
                              "to save the admission.")
            .arg(stored.toString());
    // Covers new admissions and pupils admitted this year, whose date may move as long as the
    // financial year check accepts it.
    return common::finYearRefusal(dateText, cnn);
}

QString confirmationText(const AdmissionScreen &s)
{
    // A new admission asks "Accept  !!!" and a stored one "Modify  !!!"; the carriage return puts
    // the question itself on a second line.
    return (s.isNew ? QStringLiteral("Accept") : QStringLiteral("Modify")) + QStringLiteral("  !!!\rAre you Sure ?");
}

} // namespace raridi::students
