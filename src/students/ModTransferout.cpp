/*
 * Saves, shows, lists, deletes and prints the records of pupils who leave, and keeps each pupil's
 * leaving mark in step with them. A save and a delete work alike: the stored row is taken by its
 * stamp, the Transfer row is written or removed, and only then does markStudents derive the marks
 * from the rows that remain. That order matters, because the mark is computed from the table and
 * not passed in. A pupil whose mark falls away asks for her old roll number again, and a number
 * that had to change comes back as a note for the clerk. Printing runs one list of statements and
 * feeds the same tables to the chosen layout.
 */
#include "students/ModTransferout.h"

#include "masters/RowReading.h"
#include "students/DocumentRecord.h"
#include "students/ModStudentAdmission.h"
#include "students/RecordText.h"

#include "accounts/LedgerLines.h"

#include "common/DateEntry.h"
#include "common/DocumentStore.h"
#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "common/UserLog.h"
#include "db/TakeForChange.h"
#include "output/FrmCRviewer.h"
#include "output/ReportRunner.h"
#include "report/Report.h"
#include "ui/Msg.h"

namespace raridi::students {

namespace {

// What the user log and the recycle bin call a transfer.
constexpr const char *kTransferAuditType = "TransferOut";
constexpr const char *kTransferBinLocation = "STUDENT TRANSFER";
// The layouts of the certificates and of the record print of the other two kinds.
constexpr const char *kLeavingCertificateLayout = "RPTSLC";
constexpr const char *kTransferCertificateLayout = "RPTTC";
constexpr const char *kTransferRecordLayout = "TCRECORD";

using namespace record;

// Sets every named student's leaving mark from the stored transfers. A pupil back on
// the roll (her transfer gone) takes her roll number again by the rule of the roll
// numbers, as a proposal: where another pupil of her class and section was given it
// meanwhile, she takes the number after the highest of the section (returned, for the
// clerk's note).
std::vector<RollNumberMove> markStudents(db::Connection &cnn, const std::vector<qint64> &students)
{
    std::vector<RollNumberMove> moved;
    // A pupil's leaving mark decides whether her number counts: in turn with the other
    // writers of roll numbers.
    TakeRollNumberTurn(cnn);
    // The list may hold 0 or the same pupil twice, as when a correction keeps its pupil. The
    // second pass finds the mark already in step with the rows, so it gives no roll number again
    // and writes the same mark.
    for (qint64 adm : students) {
        if (adm <= 0)
            continue;
        // Read before the mark is rewritten: the old mark, class, section (0 for none), roll
        // number, and whether a transfer names her now. The last column looks at the table as it
        // stands, so the caller must have written or deleted its transfer row first.
        auto was = cnn.query(QStringLiteral("SELECT COALESCE(Transfer, 0), Classcode, COALESCE(Sectioncode, 0), Rollno, "
                                            "CASE WHEN EXISTS (SELECT 1 FROM Transfer WHERE Transfer.Admissionno = "
                                            "Admission.Admissionno) THEN 1 ELSE 0 END FROM Admission WHERE Admissionno = ?"),
                             {adm});
        if (!was.next())
            continue;
        // Back on the roll means marked as gone with no transfer left. A pupil who was never
        // marked, or whom another transfer still names, keeps her roll number untouched.
        const bool back = was.integer(0) != 0 && was.integer(4) == 0;
        // Her number while she still counts as gone, so that she does not stand in her own way.
        if (back && !was.isNull(3) && was.integer(3) > 0) {
            // The wish carries her stored number, and its false makes it a proposal and not a
            // typed number, so a clash moves her on instead of refusing the save or the delete.
            // The callback writes whichever number was given.
            const RollNumbering given = GiveRollNumbers(
                cnn, was.integer(1), {{adm, was.integer(2), was.integer(3), false}}, [&](size_t, qint64 n) {
                    cnn.exec(QStringLiteral("UPDATE Admission SET Rollno = ? WHERE Admissionno = ?"), {n, adm});
                });
            moved.insert(moved.end(), given.moved.begin(), given.moved.end());
        }
        // The mark is worked out from the rows and not simply set to 0 or 1. A pupil named by two
        // transfers therefore stays marked when one of them is deleted.
        cnn.exec(QStringLiteral("UPDATE Admission SET Transfer = CASE WHEN EXISTS (SELECT 1 FROM Transfer "
                                "WHERE Transfer.Admissionno = Admission.Admissionno) THEN 1 ELSE 0 END "
                                "WHERE Admissionno = ?"),
                 {adm});
    }
    return moved;
}

// The text in `done` opens the note, so a save reads "Saved. Her roll number was taken, ..." and a
// delete "Deleted. Her roll number was taken, ...", followed by the numbers that moved.
QString backOnRollNote(const QString &done, const std::vector<RollNumberMove> &moved)
{
    return rollNumbersMovedNote(done + QStringLiteral(" Her roll number was taken, so she is back on the roll with the "
                                                      "number after the highest of her class and section:"),
                                moved);
}

db::Param textOrNull(const QString &t)
{
    return blank(t) ? db::Param::null() : db::Param(t.trimmed());
}

} // namespace

// The first failing check wins, and its field tells the screen where to put the focus. The save
// runs these checks again inside its transaction, and later steps there rely on them for a
// readable number and an admission number above 0.
std::optional<TransferRefusal> checkTransfer(db::Connection &cnn, const TransferEntry &e)
{
    if (const QString why = record::numberRefusal(e.number, QStringLiteral("Transfer No."), QStringLiteral("???"));
        !why.isEmpty())
        return TransferRefusal{why, TransferField::Number};
    if (const QString why = record::dateRefusal(cnn, e.date, QStringLiteral("Please Enter Transfer Date ???"));
        !why.isEmpty())
        return TransferRefusal{why, TransferField::Date};
    // Both the name shown and the hidden admission number are needed; a name alone does not
    // identify a pupil.
    if (blank(e.studentName) || codeOf(e.admissionNo) <= 0)
        return TransferRefusal{QStringLiteral("Please Select A Student ???"), TransferField::Student};
    // Any filled type passes, also one outside kLeavingTypes; such a transfer prints with the
    // record layout.
    if (blank(e.type))
        return TransferRefusal{QStringLiteral("Please Enter Transfer Type ???"), TransferField::Type};
    // Up To Date is optional, so an empty mask passes. A filled one only has to be a date; it is
    // not put through the check of the transfer date.
    if (!Date::isBlankMask(e.uptoDate) && !Date::tryParse(e.uptoDate.trimmed()))
        return TransferRefusal{QStringLiteral("Not A Valid date ???"), TransferField::UptoDate};
    return std::nullopt;
}

namespace {

// The stored transfer a screen loaded, taken for its correction or deletion: the refusal
// unless it is stored still as the screen showed it. Inside a transaction.
std::optional<QString> shownTransferRefusal(db::Connection &cnn, qint64 number, std::optional<qint64> shownStamp)
{
    return db::refusalUnlessAsShown(cnn, QStringLiteral("[Transfer]"), QStringLiteral("Transferno"), number, shownStamp,
                                    QStringLiteral("Transfer No %1").arg(number));
}

} // namespace

// Each refusal comes before the row's INSERT and UPDATE. The marks, the stamp and the log entry
// follow them in the same transaction, so they stand or fall with the row.
TransferOutcome SaveTransferRecord(db::Connection &cnn, const TransferEntry &e, bool asNew)
{
    const TransferOutcome saved = common::saveInTransaction<TransferOutcome>(cnn, [&](TransferOutcome &out) {
        auto refused = [&out](const TransferRefusal &r) { common::refuseDocument(out, r); };
        if (auto r = checkTransfer(cnn, e))
            return refused(*r);
        // The dereference relies on checkTransfer having just refused a text that is no number.
        const qint64 number = *numberOf(e.number);
        // A correction takes only the transfer its screen loaded.
        if (!asNew)
            if (auto why = shownTransferRefusal(cnn, number, e.stamp))
                return refused({*why, TransferField::Number});
        // Holds the pupil the stored row names before this save; empty means no such row. It
        // decides between insert and correction, the log action and `created`, and it is the only
        // trace of the former pupil once the UPDATE has run.
        std::optional<qint64> previous;
        {
            auto rs = cnn.query(QStringLiteral("SELECT Admissionno FROM Transfer WHERE Transferno = ?"), {number});
            if (rs.next())
                previous = rs.integer(0);
        }
        // A new transfer must not land on a number already stored, or the UPDATE below would write
        // over another pupil's record.
        if (asNew)
            if (const QString why =
                    record::newNumberRefusal(cnn, previous.has_value(), number, QStringLiteral("Transferno"),
                                             QStringLiteral("Transfer"), QStringLiteral("Transfer No "));
                !why.isEmpty())
                return refused({why, TransferField::Number});
        const qint64 adm = codeOf(e.admissionNo);
        // The pupil is taken: one deleted on another desktop since the screen listed her is
        // refused, and her deletion waits for this save and then finds the transfer.
        if (auto gone = common::takeMastersForUse(cnn, {{QStringLiteral("Admission"), QStringLiteral("Admissionno"), adm,
                                                         QStringLiteral("Student"), e.studentName.trimmed()}}))
            return refused({*gone, TransferField::Student});
        // Only the key is inserted, so that one UPDATE fills a new row and corrects an old one
        // alike.
        if (!previous)
            cnn.exec(QStringLiteral("INSERT INTO Transfer (Transferno) VALUES (?)"), {number});
        // A blank box keeps what is stored.
        QStringList sets;
        db::Params values;
        // Column and value are added together, which keeps the placeholders and the bound values
        // in the same order. The column names are literals of this function; what the clerk typed
        // is only ever bound.
        auto set = [&](const char *field, const db::Param &v) {
            sets << QString::fromLatin1(field) + QStringLiteral(" = ?");
            values.push_back(v);
        };
        set("Transferdate", Date::parse(e.date.trimmed()));
        set("Admissionno", adm);
        set("Transfertype", e.type.trimmed());
        if (!Date::isBlankMask(e.uptoDate))
            set("Uptodate", Date::parse(e.uptoDate.trimmed()));
        if (codeOf(e.pcode) > 0)
            set("Pcode", codeOf(e.pcode));
        const std::pair<const char *, const QString *> texts[] = {
            {"Examyear", &e.examYear},          {"Prevexam", &e.prevExam},          {"Examgrade", &e.examGrade},
            {"Boardname", &e.boardName},        {"Subject1", &e.subject1},          {"Subject2", &e.subject2},
            {"[Character]", &e.character},      {"Othersgrade", &e.othersGrade},    {"Otheractivity1", &e.activity1},
            {"Otheractivity2", &e.activity2},   {"Otheractivity3", &e.activity3},   {"Reason", &e.reason},
        };
        for (const auto &[field, text] : texts)
            if (!blank(*text))
                set(field, textOrNull(*text));
        // The number goes in last, for the placeholder of the WHERE. With just the date, pupil and
        // type filled there are three assignments, and the number is the fourth value.
        values.push_back(number);
        cnn.exec(QStringLiteral("UPDATE Transfer SET ") + sets.join(QStringLiteral(", ")) +
                     QStringLiteral(" WHERE Transferno = ?"),
                 values);
        // Taken after the UPDATE and handed back, so that the screen can go on correcting the
        // transfer it has just saved without being refused for its own change.
        out.stamp = db::stampChange(cnn, QStringLiteral("[Transfer]"), QStringLiteral("Transferno = ?"), {number});
        // Both pupils are looked at, since a correction may change whom the transfer names. If
        // transfer 3 moves from pupil 12 to pupil 15, no row names 12 any more, so she loses her
        // mark and asks for her roll number, while 15 is marked. For a new transfer the first is 0
        // and is passed over.
        out.note = backOnRollNote(QStringLiteral("Saved."), markStudents(cnn, {previous.value_or(0), adm}));
        common::WriteUserLog(cnn, QString::fromLatin1(kTransferAuditType), QString::number(number),
                             previous ? common::UserLogAction::Modified : common::UserLogAction::Created);
        out.created = !previous;
    });
    // The reservation is given up only once the transfer is saved. After a refusal or failure it
    // is kept, so the clerk can try again with the same number.
    if (saved.status == TransferOutcome::Saved && asNew)
        common::ReleaseReservation(QStringLiteral("Transfer"), QString::number(*numberOf(e.number)), cnn);
    return saved;
}

// A text that is no number and a number without a transfer both give `found` false and an empty
// entry. The stamp is returned in the record and not in `entry.stamp`, which stays empty; a caller
// that wants its save checked against this reading copies it over.
TransferRecord ShowTransferRecord(db::Connection &cnn, const QString &numberText)
{
    TransferRecord r;
    const auto number = numberOf(numberText);
    if (!number)
        return r;
    auto rs = cnn.query(QStringLiteral("SELECT Transferdate, Admissionno, Transfertype, Uptodate, Pcode, Examyear, "
                                       "Prevexam, Examgrade, Boardname, Subject1, Subject2, [Character], Othersgrade, "
                                       "Otheractivity1, Otheractivity2, Otheractivity3, Reason, COALESCE(Changestamp, 0) "
                                       "FROM Transfer "
                                       "WHERE Transferno = ?"),
                        {*number});
    if (!rs.next())
        return r;
    r.found = true;
    TransferEntry &e = r.entry;
    e.number = QString::number(*number);
    e.date = rs.isNull(0) ? QString() : rs.date(0).toString();
    e.admissionNo = rs.isNull(1) ? QString() : rs.text(1);
    e.type = rs.text(2);
    e.uptoDate = rs.isNull(3) ? QString() : rs.date(3).toString();
    e.pcode = rs.isNull(4) ? QString() : rs.text(4);
    // The order here must follow the selected columns from 5 to 16: entry 6, the character, is
    // read from column 11. A column added to the SELECT before these shifts them and the stamp in
    // column 17.
    QString *texts[] = {&e.examYear, &e.prevExam,    &e.examGrade, &e.boardName, &e.subject1, &e.subject2,
                        &e.character, &e.othersGrade, &e.activity1, &e.activity2, &e.activity3, &e.reason};
    for (int i = 0; i < 12; ++i)
        *texts[i] = rs.isNull(5 + i) ? QString() : rs.text(5 + i);
    r.stamp = rs.integer(17);
    // The transfer row holds only the admission number, so the name shown is the one the pupil's
    // record has today.
    e.studentName = nameByCode(cnn, "Studentname", "Admissionno", "Admission", codeOf(e.admissionNo));
    return r;
}

masters::DeleteOutcome DeleteTransferRecord(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp)
{
    // With a stamp, the check is handed over together with a second call of this function without
    // one, which takes the path below. The nesting thus ends after one step. A text that is no
    // number skips this branch and is left to deleteDocument.
    if (const auto number = numberOf(numberText); number && shownStamp) {
        // A screen's deletion takes only the transfer it loaded.
        return masters::deleteAsShown(
            cnn, [&] { return shownTransferRefusal(cnn, *number, shownStamp); }, [&] { return DeleteTransferRecord(cnn, numberText); });
    }
    const record::DocumentDelete transfer{QString::fromLatin1(kTransferBinLocation),
                                          QStringLiteral("Transferno"),
                                          QStringLiteral("[Transfer]"),
                                          {},
                                          QString::fromLatin1(kTransferAuditType)};
    // Both outlive the callbacks: the first callback finds the pupil, the second needs her after
    // the row is gone, and the moved numbers are read once the delete is over.
    qint64 adm = 0;
    std::vector<RollNumberMove> moved;
    masters::DeleteOutcome out = record::deleteDocument(
        cnn, numberText, transfer,
        [&](qint64 number) {
            // The pupil has to be read while the row still exists. Returning false reports that
            // there is no such transfer.
            auto rs = cnn.query(QStringLiteral("SELECT Admissionno FROM Transfer WHERE Transferno = ?"), {number});
            if (!rs.next())
                return false;
            adm = rs.integer(0);
            return true;
        },
        [&](qint64 number) -> std::optional<QString> {
            // The row goes before the marks are worked out; the other way round markStudents would
            // still find this transfer and leave the pupil marked.
            cnn.exec(QStringLiteral("DELETE FROM Transfer WHERE Transferno = ?"), {number});
            moved = markStudents(cnn, {adm});
            return std::nullopt;
        });
    // Only a completed delete gets the note; any other status keeps the message it came with.
    if (out.status == masters::DeleteOutcome::Deleted)
        out.message = backOnRollNote(QStringLiteral("Deleted."), moved);
    return out;
}

std::vector<TransferListRow> ListTransfers(db::Connection &cnn)
{
    // The left joins keep a transfer in the list even when its pupil, class or section is not
    // found; those columns are then blank.
    return masters::readRows<TransferListRow>(
        cnn.query(QStringLiteral(
            "SELECT t.Transferno, t.Transferdate, a.Studentname, c.Class, s.[Section], t.Transfertype, t.Reason "
            "FROM Transfer t LEFT JOIN Admission a ON a.Admissionno = t.Admissionno "
            "LEFT JOIN Class c ON c.Classcode = a.Classcode LEFT JOIN [Section] s ON s.Sectioncode = a.Sectioncode "
            "ORDER BY t.Transferdate, t.Transferno")),
        [&](db::Recordset &rs) -> TransferListRow {
            return {rs.text(0), rs.isNull(1) ? QString() : rs.date(1).toString(), rs.text(2), rs.text(3), rs.text(4),
                    rs.text(5), rs.text(6)};
        });
}

// An admission number that is not above 0, or that no pupil has, gives `found` false with every
// text empty.
TransferStudent LoadTransferStudent(db::Connection &cnn, const QString &admissionNo)
{
    TransferStudent s;
    const qint64 adm = codeOf(admissionNo);
    if (adm <= 0)
        return s;
    auto rs = cnn.query(QStringLiteral("SELECT Studentname, Fathername, Mothername, Address1, Address2, City, State, "
                                       "Pincode, Phone, Registrationno, Classcode, Sectioncode, Admissiondate, Pcode "
                                       "FROM Admission WHERE Admissionno = ?"),
                        {adm});
    if (!rs.next())
        return s;
    // The master's name by the code in column `col`.
    const auto named = [&cnn, &rs](const char *field, const char *codeField, int col) {
        // Each of these masters has its name column called like its table, so `field` serves as
        // both: "City" with "Citycode" looks up the code of column 5 in City.
        return nameByCode(cnn, field, codeField, field, rs.integer(col));
    };
    // The designated initializers must stay in the order the struct declares its members. An
    // account code that is null or not above 0 becomes an empty text, for which
    // ShowStudentAccountTotals gives zero sums.
    return {.found = true, .name = rs.text(0), .fatherName = rs.text(1), .motherName = rs.text(2),
            .address1 = rs.text(3), .address2 = rs.text(4), .city = named("City", "Citycode", 5),
            .state = named("State", "Statecode", 6), .pincode = rs.text(7), .phone = rs.text(8),
            .registrationNo = rs.text(9), .className = named("Class", "Classcode", 10),
            .sectionName = named("[Section]", "Sectioncode", 11),
            .admissionDate = rs.isNull(12) ? QString() : rs.date(12).toString(),
            .pcode = rs.isNull(13) || rs.integer(13) <= 0 ? QString() : rs.text(13)};
}

AccountTotals ShowStudentAccountTotals(db::Connection &cnn, const QString &pcodeText)
{
    AccountTotals t;
    const qint64 pcode = codeOf(pcodeText);
    if (pcode <= 0)
        return t;
    const accounts::AccountTotals sums = accounts::accountTotals(cnn, pcode);
    t.credit = sums.credit;
    t.debit = sums.debit;
    return t;
}

// The statements are parted by "::" and their order is the order of the tables the layouts
// receive. Only the first is narrowed to one transfer; the others read their whole tables.
QString transferPrintQueryList()
{
    // The five of the certificates, then the states once more: a pupil's City / State
    // names the state of her city where her own record has none.
    return QStringLiteral("Select * From Transfer Where Transferno = ?::Select * From [Admission]::Select * From [City]::"
                          "Select * From [State]::Select * From [MFBHF]::Select * From [State]");
}

// One set of values serves the first statement; the other five have no placeholder. A text that is
// no number binds 0, a number the save refuses.
std::vector<db::Params> transferPrintParams(const QString &numberText)
{
    return {db::Params{numberOf(numberText).value_or(0)}};
}

// The comparison is exact apart from spaces at the ends, capitals included. "TRANSFER OUT" gives
// RPTTC, while "Transfer Out" and "SUSPENDED" give TCRECORD.
QString layoutForLeavingType(const QString &type)
{
    const QString t = type.trimmed();
    if (t == QLatin1String(kLeavingCertificateType))
        return QString::fromLatin1(kLeavingCertificateLayout);
    if (t == QLatin1String(kTransferCertificateType))
        return QString::fromLatin1(kTransferCertificateLayout);
    return QString::fromLatin1(kTransferRecordLayout);
}

std::unique_ptr<report::Report> transferCertificateReport(db::Connection &cnn, const QString &layout,
                                                          const QString &numberText, QString *error)
{
    auto rep = output::openLayout(cnn, layout, error);
    if (!rep)
        return rep;
    const auto tables = output::runQueryList(cnn, transferPrintQueryList(), nullptr, transferPrintParams(numberText));
    rep->setTables(tables);
    // Sub-reports hold tables of their own, so each is given the same set as the main report.
    for (const QString &s : rep->subreportNames())
        rep->setSubreportTables(s, tables);
    rep->setReportCode(QString::fromLatin1(kTransferReportCode));
    return rep;
}

namespace {

// A layout that cannot be opened, a statement that failed or no transfer of the number
// is said (output::previewReport).
void previewCertificate(const char *layout, const QString &numberText, const QString &title)
{
    QString error, path;
    db::Connection &cnn = common::Cnn();
    auto rep = output::openLayout(cnn, QString::fromLatin1(layout), &error, &path);
    if (!rep) {
        ui::Msg::error(error);
        return;
    }
    // Failed statements are gathered here and passed on with the tables, so the preview can name
    // them.
    QStringList problems;
    const auto tables = output::runQueryList(cnn, transferPrintQueryList(), &problems, transferPrintParams(numberText));
    output::feedReport(*rep, tables);
    rep->setReportCode(QString::fromLatin1(kTransferReportCode));
    output::previewReport(*rep, path, title, tables, problems, output::FrmCRviewer::Mode::ViewerWithDesigner);
}

} // namespace

void PreviewLeavingCertificate(const QString &numberText)
{
    previewCertificate(kLeavingCertificateLayout, numberText, QStringLiteral("School Leaving Certificate"));
}

void PreviewTransferCertificate(const QString &numberText)
{
    previewCertificate(kTransferCertificateLayout, numberText, QStringLiteral("Transfer Certificate"));
}

void registerTransferData()
{
    // The pupil is found through the restored row, so that row must be back in Transfer before
    // this step runs. The mark can be set to 1 outright because that row names her; her roll
    // number is left as it is. Where no row has the number, nobody is marked.
    common::addRestoreStep(QStringLiteral("Transfer"), [](db::Connection &cnn, const common::RecycleEntry &entry) {
        const qint64 number = qint64(db::val(entry.recordNo.trimmed()));
        cnn.exec(QStringLiteral("UPDATE Admission SET Transfer = 1 WHERE Admissionno = (SELECT Admissionno FROM "
                                "Transfer WHERE Transferno = ?)"),
                 {number});
    });
}

} // namespace raridi::students
