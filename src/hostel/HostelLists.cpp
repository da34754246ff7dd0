/*
 * Builds the allotment, transfer and release lists from one common SELECT and shows them on a grid
 * or in a register window. Each list function gives listSql its table, extra columns and joins,
 * and read turns the result into rows of text under the headings for that list. Everything is
 * matched by position: seven common columns come first, then the list's own, and the headings and
 * widths must follow the same order. The register path runs the query before it creates a window.
 */
#include "hostel/HostelLists.h"

#include "common/AppState.h"
#include "masters/RowReading.h"
#include "output/FrmRaridiRegister.h"
#include "ui/FlexGrid.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "users/Rights.h"

namespace raridi::hostel {

namespace {

// Starts from the headings and fills in the rows, so a list from here is complete for
// fillListGrid. A failing query throws to the caller.
HostelList read(db::Connection &cnn, const QString &sql, HostelRegister which)
{
    HostelList l = listHeadings(which);
    l.rows = masters::readRows<QStringList>(cnn.query(sql), [](const db::Recordset &rs) {
        QStringList row;
        // Column 1 is read as a date and written in the date's own text form, the others as plain
        // text. Sdate must therefore stay second in the SELECT.
        for (int c = 0; c < rs.fieldCount(); ++c)
            row << (c == 1 ? rs.date(1).toString() : rs.text(c));
        return row;
    });
    return l;
}

// A list's statement: the number and date of each row of `document` (as d), its student's
// name, registration no., class, section and roll no., then `columns` from what `joins`
// adds. Ordered by the date itself: the text "dd/mm/yyyy" would put 05/01/2024 before
// 12/12/2023.
QString listSql(const QString &document, const QString &columns, const QString &joins)
{
    // The arguments become part of the SQL text, so they must be fixed names from the code, never
    // typed text. The aliases d, a, c and s are taken, and added joins need others. The LEFT JOINs
    // keep a record in the list even when its student, class or section row is missing, and Sno
    // settles the order within one date.
    return QStringLiteral("SELECT d.Sno, d.Sdate, a.Studentname, a.Registrationno, c.Class, s.[Section], a.Rollno, %1 "
                          "FROM %2 d LEFT JOIN Admission a ON a.Admissionno = d.Admissionno %3 "
                          "LEFT JOIN Class c ON c.Classcode = a.Classcode "
                          "LEFT JOIN [Section] s ON s.Sectioncode = a.Sectioncode ORDER BY d.Sdate, d.Sno")
        .arg(columns, document, joins);
}

} // namespace

HostelList listHeadings(HostelRegister which)
{
    // Headings and widths go in pairs: ten for allotments and releases (seven common and three of
    // their own), thirteen for transfers (seven and six). A column added to a query needs an entry
    // in both.
    switch (which) {
    case HostelRegister::Allotments:
    case HostelRegister::Releases:
        return {{"No", "Date", "Student Name", "Regd No", "Class", "Section", "Roll No", "Room/Bed Name",
                 "Room/Bed Location", "Hostal Name"},
                {700, 1200, 3500, 2000, 2000, 1000, 1000, 2000, 4000, 3000},
                {}};
    // Transfers leave the switch for the return below it, so the function returns a list on every
    // path.
    case HostelRegister::Transfers:
        break;
    }
    return {{"No", "Date", "Student Name", "Regd No", "Class", "Section", "Roll No", "From Room/Bed Name",
             "From Room/Bed Location", "From Hostal Name", "To Room/Bed Name", "To Room/Bed Location", "To Hostal Name"},
            {700, 1200, 3500, 2000, 2000, 1000, 1000, 2000, 4000, 3000, 2000, 4000, 3000},
            {}};
}

HostelList allotmentList(db::Connection &cnn)
{
    // Room, location and hostel are selected in that order to stand under the last three headings.
    return read(cnn,
                listSql(QStringLiteral("Hostalstudent"), QStringLiteral("r.Roomname, r.Location, t.Hostalname"),
                        QStringLiteral("LEFT JOIN Hostal t ON t.Hostalno = d.Hostalno "
                                       "LEFT JOIN Room r ON r.Roomno = d.Roomno")),
                HostelRegister::Allotments);
}

HostelList transferList(db::Connection &cnn)
{
    // Hostal and Room are each joined twice: h and r for the place left, h1 and r1 for the new
    // one. The result has repeated column names, which does no harm because read goes by position.
    return read(cnn,
                listSql(QStringLiteral("RoomTransfer"),
                        QStringLiteral("r.Roomname, r.Location, h.Hostalname, r1.Roomname, r1.Location, h1.Hostalname"),
                        QStringLiteral("LEFT JOIN Hostal h ON h.Hostalno = d.FromHostal "
                                       "LEFT JOIN Room r ON r.Roomno = d.FromRoomno "
                                       "LEFT JOIN Hostal h1 ON h1.Hostalno = d.ToHostal "
                                       "LEFT JOIN Room r1 ON r1.Roomno = d.ToRoomno")),
                HostelRegister::Transfers);
}

HostelList releaseList(db::Connection &cnn)
{
    // Hostel and room are reached through the allotment that Hsdno points to. If that allotment is
    // missing, the release is still listed, with no values from it.
    return read(cnn,
                listSql(QStringLiteral("Roomdischarge"), QStringLiteral("r.Roomname, r.Location, h.Hostalname"),
                        QStringLiteral("LEFT JOIN Hostalstudent hs ON hs.Sno = d.Hsdno "
                                       "LEFT JOIN Hostal h ON h.Hostalno = hs.Hostalno "
                                       "LEFT JOIN Room r ON r.Roomno = hs.Roomno")),
                HostelRegister::Releases);
}

void fillListGrid(ui::FlexGrid &grid, const HostelList &list)
{
    // Holds back the grid's signals until this function returns, so nothing reacts to a
    // half-filled grid.
    const QSignalBlocker quiet(&grid);
    const int cols = int(list.headings.size());
    grid.Clear();
    // Fixed rows and columns are dropped while the size changes. The heading row is fixed again at
    // the end, when at least one row is sure to stand below it.
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    grid.setCols(cols);
    // One row is added for the headings: three records give 4 rows, and no records give 2.
    grid.setRows(list.rows.empty() ? 2 : int(list.rows.size()) + 1);
    // The second bound lets a row shorter than the headings leave its last cells blank, and fields
    // beyond the headings are not shown.
    for (int r = 0; r < int(list.rows.size()); ++r)
        for (int c = 0; c < cols && c < list.rows[size_t(r)].size(); ++c)
            grid.setTextMatrix(r + 1, c, list.rows[size_t(r)].at(c));
    for (int c = 0; c < cols; ++c) {
        grid.setColWidth(c, list.widths[size_t(c)]);
        grid.setColAlignment(c, 1);
        grid.setColAlignmentFixed(c, 1);
        grid.setTextMatrix(0, c, list.headings.at(c));
    }
    grid.setFixedRows(1);
    // Puts the current cell on the first row under the headings, which exists even for an empty
    // list.
    grid.setRow(1);
    grid.setCol(0);
}

void ShowHostelRegister(HostelRegister which)
{
    QString title;
    const char *key = nullptr;
    HostelList (*list)(db::Connection &) = nullptr;
    // Each case sets title, key and list together; a new register needs all three, as list is
    // called without a null test.
    switch (which) {
    case HostelRegister::Allotments:
        title = QStringLiteral("Allotment Register");
        key = kAllotmentRegisterKey;
        list = allotmentList;
        break;
    case HostelRegister::Transfers:
        title = QStringLiteral("Room Transfer Register");
        key = kTransferRegisterKey;
        list = transferList;
        break;
    case HostelRegister::Releases:
        title = QStringLiteral("Release/Discharge Register");
        key = kReleaseRegisterKey;
        list = releaseList;
        break;
    }
    HostelList l = listHeadings(which);
    try {
        // The query runs before the window is made, so a failure leaves only the message and no
        // empty register.
        l = list(common::Cnn());
    } catch (const db::Error &e) {
        ui::Msg::warning(title + QStringLiteral(" Not Shown: ") + e.message() + QStringLiteral(" ???"));
        return;
    }
    auto *w = new output::FrmRaridiRegister;
    // The window stays hidden while it is filled and its rights are applied, and showRegister
    // comes last.
    w->hide();
    fillListGrid(*w->MSHFlexGrid1, l);
    w->setTitle(title);
    users::ApplyFormRights(w, QString::fromLatin1(key));
    w->showRegister();
}

void registerHostelRegisters(ui::ScreenRegistry &registry)
{
    // This table is gone once the function returns, so the texts are copied into QStrings and the
    // lambda captures which by value.
    const struct {
        const char *key, *title;
        HostelRegister which;
    } items[] = {{kAllotmentRegisterKey, "Allotment Register", HostelRegister::Allotments},
                 {kTransferRegisterKey, "Room Transfer Register", HostelRegister::Transfers},
                 {kReleaseRegisterKey, "Release/Discharge Register", HostelRegister::Releases}};
    // Each opening makes a register window of its own; the registry keeps none.
    for (const auto &i : items)
        registry.registerScreen(QString::fromLatin1(i.key), QString::fromLatin1(i.title), [which = i.which]() -> QWidget * {
            ShowHostelRegister(which);
            return nullptr;
        });
}

} // namespace raridi::hostel
