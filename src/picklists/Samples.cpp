// Sample fillings of the pick windows for the gallery.
#include "picklists/Samples.h"

#include "picklists/PickWindow.h"
#include "ui/FlexGrid.h"

#include <QLabel>

namespace raridi::picklists::samples {

namespace {

const Rows kCities = {{"RANCHI"}, {"KOLKATA"}, {"RAIPUR"}, {"PATNA"}, {"NEW DELHI"}, {"JAMSHEDPUR"},
                      {"DHANBAD"}, {"BOKARO"}, {"HAZARIBAGH"}, {"GAYA"}, {"BHAGALPUR"}, {"DUMKA"},
                      {"DEOGHAR"}, {"GIRIDIH"}, {"CHAIBASA"}};

const Rows kStudents = {
    {"101", "02/04/2024", "R-2024-101", "AMAN KUMAR", "V", "A", "12", "RAJESH KUMAR", "RANCHI", "JHARKHAND", "2024-2025", "ENGLISH"},
    {"102", "03/04/2024", "R-2024-102", "PRIYA SINHA", "V", "B", "7", "ANIL SINHA", "RANCHI", "JHARKHAND", "2024-2025", "ENGLISH"},
    {"103", "05/04/2024", "R-2024-103", "SHREYA GUPTA", "VI", "A", "3", "MANOJ GUPTA", "KOLKATA", "WEST BENGAL", "2024-2025", "HINDI"},
    {"104", "08/04/2024", "R-2024-104", "ROHIT ORAON", "VII", "A", "21", "SUNIL ORAON", "GUMLA", "JHARKHAND", "2024-2025", "HINDI"},
    {"105", "10/04/2024", "R-2024-105", "D'SOUZA ANNA", "VIII", "C", "1", "PETER D'SOUZA", "RANCHI", "JHARKHAND", "2024-2025", "ENGLISH"},
};

PickWindow *make(PickKind kind)
{
    auto *w = new PickWindow(kind, nullptr);
    w->setModal(false);
    w->setAttribute(Qt::WA_DeleteOnClose);
    return w;
}

} // namespace

QWidget *pickList()
{
    PickWindow *w = make(PickKind::Single);
    w->setData({"CITY LIST"}, kCities);
    w->grid()->setColWidth(0, 5000);
    w->grid()->setColAlignmentFixed(0, 4);
    w->initialSearch("RA", 0);
    w->searchLabel()->setText("RA");
    return w;
}

QWidget *multiColumnPickList()
{
    PickWindow *w = make(PickKind::MultiColumn);
    w->setData({}, kStudents);
    w->setColumnLayout("ADM NO,ADM DATE,REGD NO,STUDENT NAME,CLASS,SECTION,ROLL NO,FATHER NAME,CITY,STATE,SESSION,MEDIUM",
                       "1000,1100,2000,3500,1500,1000,1200,3000,2000,2000,1500,2000", "1,1,1,1,1,1,1,1,1,1,1,1", 0);
    w->initialSearch("PR", 3);
    w->searchLabel()->setText("PR");
    w->refreshStrip();
    return w;
}

QWidget *pagedPickList()
{
    PickWindow *w = make(PickKind::FrameworkSingle);
    w->setData({"LOCATION LIST"}, kCities);
    w->grid()->setColWidth(0, 3750);
    w->initialSearch("ra", 0);
    if (auto *arrow = w->findChild<QLabel *>("Label2"))
        arrow->show();
    if (auto *more = w->findChild<QLabel *>("Label3")) {
        more->setText(QString::number(w->grid()->Rows() - 13) + " MORE RECORDS");
        more->show();
    }
    return w;
}

QWidget *pagedMultiColumnPickList()
{
    PickWindow *w = make(PickKind::FrameworkMulti);
    if (auto *title = w->findChild<QLabel *>("Label10"))
        title->setText("LIST OF EQUIPMENTS");
    w->setData({"Sno", "Sname", "Description"},
               {{"1", "DAILY COLLECTION", "Fee receipts of a day"},
                {"2", "DEFAULTERS", "Students with dues above 1000"},
                {"3", "BUS STUDENTS", "Students of each bus stop"},
                {"4", "NEW ADMISSIONS", "Admissions of this session"}});
    w->setColumnLayout("NO,EQUIPMENT NAME,DESCRIPTION", "1000,6500,7500", "1,1,1", 1200);
    w->initialSearch("", 1);
    w->refreshStrip();
    return w;
}

} // namespace raridi::picklists::samples
