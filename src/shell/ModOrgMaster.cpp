/*
 * Reads, checks, saves and deletes organisations, each kept as a row of the table Master in the
 * main database and, in more detail, in a data file named by its short name. save runs check
 * first, then either creates and fills a data file and adds the Master row, or renames the file if
 * the short name changed and updates both places. remove backs the file up before the row and the
 * file go. The main database and the data file have separate connections and transactions, so the
 * order of the steps, and undoing them by hand, keeps the two in step.
 */
#include "shell/ModOrgMaster.h"
#include "users/FirstOperator.h"

#include "common/OperatorSeed.h"
#include "common/SaveLock.h"
#include "common/StartupHooks.h"
#include "db/Connection.h"
#include "shell/DataFiles.h"

#include <QRegularExpression>

namespace raridi::shell {

namespace {

// Columns written from the boxes when the box is not blank, in Master and in Raridi.
struct Column {
    const char *name;
    // A pointer to member, so that show, save and writeDataFileRows can walk one table. A line
    // added to it is read from Raridi and written to both Raridi and Master, so both need the
    // column.
    QString Organisation::*box;
};

const Column kAddressColumns[] = {
    {"Address1", &Organisation::address1}, {"Address2", &Organisation::address2},
    {"City", &Organisation::city},         {"State", &Organisation::state},
    {"Pin", &Organisation::pin},           {"Phone1", &Organisation::phone1},
    {"Phone2", &Organisation::phone2},     {"Phone3", &Organisation::phone3},
    {"Email", &Organisation::email},       {"Fax", &Organisation::fax},
    {"Chairman", &Organisation::chairman}, {"Secretary", &Organisation::secretary},
    {"Director", &Organisation::director}, {"Principal", &Organisation::principal},
};

// Collects columns and values for one statement. The two lists run in parallel, since values are
// bound to the question marks by position.
struct Assignments {
    QStringList names;
    db::Params values;
    void add(const QString &name, const db::Param &v)
    {
        names << name;
        values.push_back(v);
    }
    // A blank text adds nothing: an UPDATE then leaves the stored value of that column alone, and
    // an INSERT leaves the column out.
    void addText(const QString &name, const QString &text)
    {
        if (!text.trimmed().isEmpty())
            add(name, text.trimmed());
    }
    // Name and City give "Name = ?, City = ?". Parameters of a WHERE clause that follows have to
    // be appended after values.
    QString setList() const
    {
        QStringList s;
        for (const QString &n : names)
            s << n + QStringLiteral(" = ?");
        return s.join(QStringLiteral(", "));
    }
    // The names go into the statement's text as they are, so they have to be column names fixed in
    // the code; what the user typed travels in values.
    QString insert(const QString &table) const
    {
        QStringList marks;
        for (int i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(QStringLiteral(", "))
            + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
    }
};

// A blank mask and a text that is no date both give a null date, so check refuses the two with the
// same message.
Date boxDate(const QString &text)
{
    if (Date::isBlankMask(text))
        return {};
    return Date::tryParse(text).value_or(Date());
}

QString dbMessage(const QString &what, const std::exception &e)
{
    if (auto *d = dynamic_cast<const db::Error *>(&e))
        return what + QStringLiteral("\n") + d->message();
    return what + QStringLiteral("\n") + QString::fromStdString(e.what());
}

} // namespace

// Takes the leading whole number and ignores what follows: " 12A" gives 12, "A7" gives 0. A number
// too large for long long also gives 0, which check refuses as zero.
long long numberValue(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?\\d+)"));
    auto m = re.match(text);
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

// Fills the result in stages and returns what it has at the first obstacle: only the number when
// there is no Master row, then the name and short name when the data file is blank, absent or
// cannot be opened. onFile and dataFileFound tell the caller how far it came.
ShownOrganisation OrgMaster::show(const QString &number)
{
    ShownOrganisation s;
    s.values.number = number;
    QString datafile;
    {
        // The block ends the life of the main connection before the data file is opened.
        db::Connection main = files_.openMain();
        auto rs = main.query(QStringLiteral("SELECT Name, Datafile FROM Master WHERE val(Compno) = ?"),
                             {numberValue(number.trimmed())});
        if (!rs.next())
            return s;
        s.onFile = true;
        s.values.name = rs.text("Name");
        s.values.shortName = rs.text("Datafile");
        datafile = s.values.shortName.trimmed();
    }
    if (datafile.isEmpty() || !files_.exists(datafile))
        return s;
    db::Connection cnn;
    try {
        cnn = files_.open(datafile);
    } catch (const db::Error &) {
        return s;
    }
    s.dataFileFound = true;
    // Each table on its own: a missing one leaves its boxes as they are.
    try {
        // The first row by Raridino, chosen by the same order as in writeDataFileRows, so the row
        // shown is the row updated.
        auto rs = cnn.query(QStringLiteral("SELECT * FROM Raridi ORDER BY Raridino"));
        if (rs.next())
            for (const Column &c : kAddressColumns)
                s.values.*(c.box) = rs.text(QString::fromLatin1(c.name));
    } catch (const db::Error &) {
    }
    try {
        auto rs = cnn.query(QStringLiteral("SELECT * FROM MFBHF"));
        if (rs.next()) {
            for (int i = 0; i < 5; ++i)
                s.values.headers[i] = rs.text(QStringLiteral("Header%1").arg(i + 1));
            for (int i = 0; i < 3; ++i)
                s.values.footers[i] = rs.text(QStringLiteral("Footer%1").arg(i + 1));
        }
    } catch (const db::Error &) {
    }
    try {
        auto rs = cnn.query(QStringLiteral("SELECT Fromyear, Toyear FROM Dt"));
        if (rs.next()) {
            s.values.fromText = rs.date("Fromyear").toString();
            s.values.toText = rs.date("Toyear").toString();
        }
    } catch (const db::Error &) {
    }
    return s;
}

bool OrgMaster::findOrganisationByDataFile(const QString &number, const QString &shortName)
{
    db::Connection main = files_.openMain();
    // The organisation's own number goes along with the search; a number that reads as 0 goes as
    // -1.
    const long long mine = numberValue(number.trimmed());
    return common::masterRowNamesDataFile(main, shortName, mine == 0 ? -1 : mine);
}

// Empty both when the number is not on file and when its Datafile is blank; check treats the two
// alike.
QString OrgMaster::dataFileOf(const QString &number)
{
    db::Connection main = files_.openMain();
    auto rs = main.query(QStringLiteral("SELECT Datafile FROM Master WHERE val(Compno) = ?"),
                         {numberValue(number.trimmed())});
    return rs.next() ? rs.text("Datafile").trimmed() : QString();
}

bool OrgMaster::onFile(const QString &number)
{
    db::Connection main = files_.openMain();
    return main.query(QStringLiteral("SELECT Compno FROM Master WHERE val(Compno) = ?"),
                      {numberValue(number.trimmed())})
        .next();
}

// Returns the first refusal found, with the message and the name of the box it concerns, or
// nothing when the entry can be saved. The tests on the text come before those that query the main
// database, which can thus count on a number other than zero and a short name that is not blank.
std::optional<Refusal> OrgMaster::check(const Organisation &org)
{
    const QString number = org.number.trimmed();
    if (number.isEmpty())
        return Refusal{QStringLiteral("Please Enter Organisation/Branch No. !!!"), QStringLiteral("Text1")};
    if (numberValue(number) == 0)
        return Refusal{QStringLiteral("Organisation/Branch No. Cannot be Zero ???"), QStringLiteral("Text1")};
    if (org.name.trimmed().isEmpty())
        return Refusal{QStringLiteral("Please Enter Organisation/Branch Name !!!"), QStringLiteral("Text10")};
    const QString shortName = org.shortName.trimmed();
    if (shortName.isEmpty())
        return Refusal{QStringLiteral("Please Enter Organisation/Branch Short Name !!!"), QStringLiteral("Text26")};
    if (const QString why = common::shortNameRefusal(shortName); !why.isEmpty())
        return Refusal{why, QStringLiteral("Text26")};
    if (findOrganisationByDataFile(number, shortName))
        return Refusal{QString::fromLatin1(common::kDuplicateShortName), QStringLiteral("Text26")};
    const QString own = dataFileOf(number);
    // An organisation may keep its own file, also with other capitals: "abc" on file and "ABC"
    // typed are the same file. A file that exists under a name other than its own is refused.
    const bool sameFile = !own.isEmpty() && own.compare(shortName, Qt::CaseInsensitive) == 0;
    if (!sameFile && files_.exists(shortName))
        return Refusal{common::dataFileExistsMessage(shortName), QStringLiteral("Text26")};
    const Date from = boxDate(org.fromText);
    if (from.isNull())
        return Refusal{QStringLiteral("Please Enter Year From !!!"), QStringLiteral("MaskEdBox1")};
    const Date to = boxDate(org.toText);
    if (to.isNull())
        return Refusal{QStringLiteral("Please Enter Year To !!!"), QStringLiteral("MaskEdBox2")};
    // Two equal dates pass.
    if (from > to)
        return Refusal{QStringLiteral("Year From Cannot be After Year To ???"), QStringLiteral("MaskEdBox1")};
    return std::nullopt;
}

// Writes the organisation's details into its data file in one transaction. The file has to exist
// under shortName already, so save creates or renames it first. adminPassword is used only when
// adding.
void OrgMaster::writeDataFileRows(const QString &shortName, const Organisation &org, bool adding,
                                  const QString &adminPassword)
{
    db::Connection cnn = files_.open(shortName);
    db::Transaction tx(cnn);

    Assignments raridi;
    raridi.addText(QStringLiteral("Raridiname"), org.name);
    raridi.addText(QStringLiteral("Branchname"), org.shortName);
    for (const Column &c : kAddressColumns)
        raridi.addText(QString::fromLatin1(c.name), org.*(c.box));
    // The table's first row holds the organisation: it is inserted with number 1 into an empty
    // table, otherwise updated in place.
    auto first = cnn.query(QStringLiteral("SELECT Raridino FROM Raridi ORDER BY Raridino"));
    if (!first.next()) {
        raridi.add(QStringLiteral("Raridino"), 1);
        cnn.exec(raridi.insert(QStringLiteral("Raridi")), raridi.values);
    } else if (!raridi.names.isEmpty()) {
        db::Params p = raridi.values;
        QString where;
        // In SQL a comparison with NULL is never true, so "Raridino = ?" would miss such a row.
        if (first.isNull("Raridino")) {
            where = QStringLiteral(" WHERE Raridino IS NULL");
        } else {
            where = QStringLiteral(" WHERE Raridino = ?");
            p.push_back(first.integer("Raridino"));
        }
        cnn.exec(QStringLiteral("UPDATE Raridi SET ") + raridi.setList() + where, p);
    }

    // The rows every new data file starts with (cash account, account groups, ...).
    if (adding)
        common::hooks::runNewDataFileSteps(cnn);

    Assignments hf;
    // The first header line falls back to the organisation's name when its box is blank.
    QString header1 = org.name.trimmed();
    if (!org.headers[0].trimmed().isEmpty())
        header1 = org.headers[0].trimmed();
    if (!header1.isEmpty())
        hf.add(QStringLiteral("Header1"), header1);
    for (int i = 1; i < 5; ++i)
        hf.addText(QStringLiteral("Header%1").arg(i + 1), org.headers[i]);
    for (int i = 0; i < 3; ++i)
        hf.addText(QStringLiteral("Footer%1").arg(i + 1), org.footers[i]);
    // The header and footer row is replaced, not updated, so here a cleared box does clear the
    // stored line, unlike the address columns.
    cnn.exec(QStringLiteral("DELETE FROM MFBHF"));
    if (hf.names.isEmpty())
        cnn.exec(QStringLiteral("INSERT INTO MFBHF (Header1) VALUES (NULL)"));
    else
        cnn.exec(hf.insert(QStringLiteral("MFBHF")), hf.values);

    // Dt is likewise emptied and filled again, which leaves one row for the readers that take the
    // first.
    cnn.exec(QStringLiteral("DELETE FROM Dt"));
    cnn.exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"),
             {boxDate(org.fromText), boxDate(org.toText)});

    // The first operator is created inside the transaction. A missing password throws before the
    // commit, and save then drops the new file.
    if (adding && common::hasOperatorTable(cnn)) {
        if (adminPassword.trimmed().isEmpty())
            throw OrgError(QStringLiteral("The administrator's password is missing."));
        users::createFirstOperator(cnn, QString::fromLatin1(common::kFirstOperatorName), adminPassword);
    }
    tx.commit();
    // Runs after the commit, so these steps find the rows written above already in place.
    if (adding)
        common::hooks::runDataFileSteps(cnn);
}

// Adds the organisation when its number is not in Master and updates it otherwise. With mustAdd an
// existing number is refused instead.
void OrgMaster::save(const Organisation &org, const QString &adminPassword, bool mustAdd)
{
    if (auto r = check(org))
        throw OrgError(r->message);
    const QString number = org.number.trimmed();
    const QString shortName = org.shortName.trimmed();

    db::Connection main;
    bool adding = true;
    QString storedCompno, oldDatafile;
    try {
        main = files_.openMain();
        auto rs = main.query(QStringLiteral("SELECT Compno, Datafile FROM Master WHERE val(Compno) = ?"),
                             {numberValue(number)});
        if (rs.next()) {
            adding = false;
            // The number is matched by value but the row is later updated by its stored text:
            // typing "07" finds a row stored as "7", and a WHERE on "07" would miss it.
            storedCompno = rs.text("Compno");
            oldDatafile = rs.text("Datafile").trimmed();
        }
    } catch (const std::exception &e) {
        throw OrgError(dbMessage(QStringLiteral("The organisation list cannot be read."), e));
    }

    // Without this, an entry meant as new would overwrite the organisation that another desktop
    // has just saved under the same number.
    if (mustAdd && !adding)
        throw OrgError(QStringLiteral("Organisation/Branch No. ") + number
                       + QStringLiteral(" Was Saved Meanwhile On Another Desktop ???"));

    Assignments master;
    master.addText(QStringLiteral("Name"), org.name);
    master.addText(QStringLiteral("Datafile"), org.shortName);
    // The years are kept here as well as in Dt. check has already refused null dates.
    master.add(QStringLiteral("Fromyear"), boxDate(org.fromText));
    master.add(QStringLiteral("Toyear"), boxDate(org.toText));
    for (const Column &c : kAddressColumns)
        master.addText(QString::fromLatin1(c.name), org.*(c.box));

    if (adding) {
        try {
            // Outside the next try block on purpose of its effect: if creating fails, the drop
            // below is not reached, so a file this call did not make stays untouched.
            files_.create(shortName);
        } catch (const std::exception &e) {
            throw OrgError(dbMessage(QStringLiteral("The data file ") + shortName
                                         + QStringLiteral(" cannot be created."), e));
        }
        try {
            // The data file is filled and committed before its Master row is added, so the list
            // does not name a half-filled file.
            writeDataFileRows(shortName, org, true, adminPassword);
            db::Transaction tx(main);
            // Numbers are given in turn with the year closing, which numbers its rows
            // itself: under the lock the number is still free or the save is refused.
            common::TakeSaveLock(main, QString::fromLatin1(common::kMasterNumberLock), QStringLiteral("Master"),
                                 QStringLiteral("Compno"));
            if (main.query(QStringLiteral("SELECT Compno FROM Master WHERE val(Compno) = ?"), {numberValue(number)})
                    .next())
                throw OrgError(QStringLiteral("Organisation/Branch No. ") + number
                               + QStringLiteral(" Was Saved Meanwhile On Another Desktop ???"));
            master.add(QStringLiteral("Compno"), number);
            main.exec(master.insert(QStringLiteral("Master")), master.values);
            common::DropSaveLock(main, QString::fromLatin1(common::kMasterNumberLock));
            tx.commit();
        } catch (const std::exception &e) {
            try {
                // Takes back the file created above. A failure here is swallowed, so that the
                // caller hears of the error that stopped the save.
                files_.drop(shortName);
            } catch (const std::exception &) {
            }
            // An OrgError already carries a text for the user, which is kept under the common
            // first line.
            if (auto *oe = dynamic_cast<const OrgError *>(&e))
                throw OrgError(QStringLiteral("The organisation cannot be saved.\n") + oe->message());
            throw OrgError(dbMessage(QStringLiteral("The organisation cannot be saved."), e));
        }
        return;
    }

    // The comparison minds capitals, so changing "abc" to "ABC" renames the file although check
    // counts them as the same one.
    const bool renaming = !oldDatafile.isEmpty() && oldDatafile != shortName;
    if (renaming) {
        try {
            // Has to come before writeDataFileRows, which opens the file by its new name.
            files_.rename(oldDatafile, shortName);
        } catch (const DataFileOpenElsewhere &e) {
            throw OrgError(e.message());
        } catch (const std::exception &e) {
            throw OrgError(dbMessage(QStringLiteral("The data file ") + oldDatafile
                                         + QStringLiteral(" cannot be renamed to ") + shortName
                                         + QStringLiteral("."),
                                     e));
        }
    }
    try {
        db::Transaction tx(main);
        db::Params p = master.values;
        p.push_back(storedCompno);
        main.exec(QStringLiteral("UPDATE Master SET ") + master.setList() + QStringLiteral(" WHERE Compno = ?"), p);
        // Called inside the main transaction: if writing the data file throws, the Master update
        // is not committed.
        writeDataFileRows(shortName, org, false, {});
        tx.commit();
    } catch (const std::exception &e) {
        if (renaming) {
            try {
                // Gives the file its old name back, since Master still holds that name. A failure
                // here does not replace the first error.
                files_.rename(shortName, oldDatafile);
            } catch (const std::exception &) {
            }
        }
        throw OrgError(dbMessage(QStringLiteral("The organisation cannot be saved."), e));
    }
}

// Returns false when the number is not in Master, and throws OrgError when a step before the row's
// deletion, or that deletion, fails. The order is open check, backup, Master row, data file, so
// each failure up to the row leaves both the row and the file in place.
bool OrgMaster::remove(const QString &number, QString *backupPlace, QString *dropError)
{
    QString compno, datafile;
    db::Connection main;
    try {
        main = files_.openMain();
        auto rs = main.query(QStringLiteral("SELECT Compno, Datafile FROM Master WHERE val(Compno) = ?"),
                             {numberValue(number.trimmed())});
        if (!rs.next())
            return false;
        compno = rs.text("Compno");
        datafile = rs.text("Datafile").trimmed();
    } catch (const std::exception &e) {
        throw OrgError(dbMessage(QStringLiteral("The organisation list cannot be read."), e));
    }
    // A blank, reserved or otherwise unfit name, or a file that does not exist, skips the backup
    // and the drop; only the Master row is then deleted and backupPlace stays as it was.
    const bool hasFile = !datafile.isEmpty() && isPlainShortName(datafile) && !isReservedShortName(datafile)
        && files_.exists(datafile);
    if (hasFile) {
        // Nothing is deleted under a program that has the file open: it would go on
        // saving into a file that is gone.
        try {
            files_.refuseWhileOpen(datafile);
        } catch (const DataFileOpenElsewhere &e) {
            throw OrgError(e.message());
        } catch (const std::exception &e) {
            throw OrgError(dbMessage(QStringLiteral("Whether another desktop has the data file ") + datafile
                                         + QStringLiteral(" open cannot be told; nothing was deleted."),
                                     e));
        }
        try {
            // The copy is a condition for going on: without it neither the row nor the file is
            // deleted.
            const QString place = files_.backup(datafile);
            if (backupPlace)
                *backupPlace = place;
        } catch (const std::exception &e) {
            throw OrgError(dbMessage(QStringLiteral("No backup copy of the data file ") + datafile
                                         + QStringLiteral(" could be made; nothing was deleted."),
                                     e));
        }
    }
    try {
        db::Transaction tx(main);
        main.exec(QStringLiteral("DELETE FROM Master WHERE Compno = ?"), {compno});
        tx.commit();
    } catch (const std::exception &e) {
        throw OrgError(dbMessage(QStringLiteral("The organisation cannot be deleted."), e));
    }
    if (hasFile) {
        try {
            files_.drop(datafile);
        } catch (const std::exception &e) {
            // The row is already gone by now, so this failure does not throw: the result is still
            // true, and the message goes out through dropError if the caller gave one.
            if (dropError)
                *dropError = dbMessage(QStringLiteral("The data file ") + datafile
                                           + QStringLiteral(" could not be removed."),
                                       e);
        }
    }
    return true;
}

} // namespace raridi::shell
