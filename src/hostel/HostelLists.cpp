#include "hostel/HostelLists.h"

#include "common/AppState.h"
#include "output/FrmRaridiRegister.h"
#include "ui/FlexGrid.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "users/Rights.h"

namespace raridi::hostel {

namespace {

HostelList read(db::Connection &cnn, const QString &sql, HostelRegister which)
{
    HostelList l = listHeadings(which);
    auto rs = cnn.query(sql);
    while (rs.next()) {
        QStringList row;
        for (int c = 0; c < rs.fieldCount(); ++c)
            row << (c == 1 ? rs.date(1).toString() : rs.text(c));
        l.rows.push_back(row);
    }
    return l;
}

} // namespace

HostelList listHeadings(HostelRegister which)
{
    switch (which) {
    case HostelRegister::Allotments:
    case HostelRegister::Releases:
        return {{"No", "Date", "Student Name", "Regd No", "Class", "Section", "Roll No", "Room/Bed Name",
                 "Room/Bed Location", "Hostal Name"},
                {700, 1200, 3500, 2000, 2000, 1000, 1000, 2000, 4000, 3000},
                {}};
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
    // Ordered by the date itself: the text "dd/mm/yyyy" would put 05/01/2024 before 12/12/2023.
    return read(cnn,
                QStringLiteral("SELECT h.Sno, h.Sdate, a.Studentname, a.Registrationno, c.Class, s.[Section], a.Rollno, "
                               "r.Roomname, r.Location, t.Hostalname FROM Hostalstudent h "
                               "LEFT JOIN Admission a ON a.Admissionno = h.Admissionno LEFT JOIN Hostal t ON t.Hostalno = h.Hostalno "
                               "LEFT JOIN Room r ON r.Roomno = h.Roomno LEFT JOIN Class c ON c.Classcode = a.Classcode "
                               "LEFT JOIN [Section] s ON s.Sectioncode = a.Sectioncode ORDER BY h.Sdate, h.Sno"),
                HostelRegister::Allotments);
}

HostelList transferList(db::Connection &cnn)
{
    return read(cnn,
                QStringLiteral("SELECT t.Sno, t.Sdate, a.Studentname, a.Registrationno, c.Class, s.[Section], a.Rollno, "
                               "r.Roomname, r.Location, h.Hostalname, r1.Roomname, r1.Location, h1.Hostalname FROM RoomTransfer t "
                               "LEFT JOIN Admission a ON a.Admissionno = t.Admissionno LEFT JOIN Hostal h ON h.Hostalno = t.FromHostal "
                               "LEFT JOIN Room r ON r.Roomno = t.FromRoomno LEFT JOIN Hostal h1 ON h1.Hostalno = t.ToHostal "
                               "LEFT JOIN Room r1 ON r1.Roomno = t.ToRoomno LEFT JOIN Class c ON c.Classcode = a.Classcode "
                               "LEFT JOIN [Section] s ON s.Sectioncode = a.Sectioncode ORDER BY t.Sdate, t.Sno"),
                HostelRegister::Transfers);
}

HostelList releaseList(db::Connection &cnn)
{
    return read(cnn,
                QStringLiteral("SELECT d.Sno, d.Sdate, a.Studentname, a.Registrationno, c.Class, s.[Section], a.Rollno, "
                               "r.Roomname, r.Location, h.Hostalname FROM Roomdischarge d "
                               "LEFT JOIN Admission a ON a.Admissionno = d.Admissionno "
                               "LEFT JOIN Hostalstudent hs ON hs.Sno = d.Hsdno LEFT JOIN Hostal h ON h.Hostalno = hs.Hostalno "
                               "LEFT JOIN Room r ON r.Roomno = hs.Roomno LEFT JOIN Class c ON c.Classcode = a.Classcode "
                               "LEFT JOIN [Section] s ON s.Sectioncode = a.Sectioncode ORDER BY d.Sdate, d.Sno"),
                HostelRegister::Releases);
}

void fillListGrid(ui::FlexGrid &grid, const HostelList &list)
{
    const QSignalBlocker quiet(&grid);
    const int cols = int(list.headings.size());
    grid.Clear();
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    grid.setCols(cols);
    grid.setRows(list.rows.empty() ? 2 : int(list.rows.size()) + 1);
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
    grid.setRow(1);
    grid.setCol(0);
}

void ShowHostelRegister(HostelRegister which)
{
    QString title;
    const char *key = nullptr;
    HostelList (*list)(db::Connection &) = nullptr;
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
        l = list(common::Cnn());
    } catch (const db::Error &e) {
        ui::Msg::warning(title + QStringLiteral(" Not Shown: ") + e.message() + QStringLiteral(" ???"));
        return;
    }
    auto *w = new output::FrmRaridiRegister;
    w->hide();
    fillListGrid(*w->MSHFlexGrid1, l);
    w->setTitle(title);
    users::ApplyFormRights(w, QString::fromLatin1(key));
    w->showRegister();
}

void registerHostelRegisters(ui::ScreenRegistry &registry)
{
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
