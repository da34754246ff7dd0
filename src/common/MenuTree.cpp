#include "common/MenuTree.h"

#include <QAction>
#include <QRegularExpression>
#include <QWidget>

namespace raridi::common {

namespace {

using K = MenuKind;

struct Row {
    int level;
    const char *name;
    int index;
    const char *caption;
    int helpContextId;
    MenuKind kind;
    unsigned flags;
};

// The menu bar of the main window, entry by entry in display order. Level 0 is a menu
// of the bar; an entry's sub-items follow it directly, one level deeper. Indexes run
// 0, 1, 2 ... within an item array, separators included.
// "Powered By" (the credits line of the scrolling strip) and "User Group" (the operator
// group screen) were added with names of their own.
const Row kRows[] = {
    // Student
    {0, "mnuFile", -1, "&Student", 0, K::Menu, 0},
    {1, "mnuAdmission", 0, "Admission", 3, K::Command, 0},
    {1, "mnuAdmission", 1, "Transfer", 3, K::Command, 0},
    {1, "mnuAdmission", 2, "Promotion", 3, K::Command, 0},
    {1, "mnuAdmission", 3, "Attendence", 3, K::Command, 0},
    {1, "mnuAdmission", 4, "-", 0, K::Separator, 0},
    {1, "mnuAdmission", 5, "Report Card", 0, K::Command, 0},
    {1, "mnuAdmission", 6, "Identity Card Preview", 0, K::Command, 0},
    {1, "mnuAdmission", 7, "-", 0, K::Separator, 0},
    {1, "mnuAdmission", 8, "Student A/c Ledger", 0, K::Command, 0},
    {1, "mnuAdmission", 9, "Student A/c Ledger - Multi", 0, K::Command, 0},
    {1, "mnuAdmission", 10, "-", 0, K::Separator, 0},
    {1, "mnuAdmission", 11, "Student Verification", 0, K::Command, MenuHidden},
    {1, "MnuMiscReports", -1, "Misc Reports - Student", 0, K::SubMenu, 0},
    {2, "mnuAdmRpt", 0, "Admission Register", 4, K::Command, 0},
    {2, "mnuAdmRpt", 1, "Transfer Register", 4, K::Command, 0},
    {2, "mnuAdmRpt", 2, "Promotion Register", 4, K::Command, 0},
    {2, "mnuAdmRpt", 3, "Attendance Register", 4, K::Command, 0},
    {2, "mnuAdmRpt", 4, "-", 0, K::Separator, 0},
    {2, "mnuListofstudents", -1, "List of Students", 0, K::SubMenu, 0},
    {3, "mnuListofstudentsM", 0, "Class Wise", 4, K::Command, 0},
    {3, "mnuListofstudentsM", 1, "City Wise", 4, K::Command, 0},
    {3, "mnuListofstudentsM", 2, "Session Wise", 4, K::Command, 0},
    {3, "mnuListofstudentsM", 3, "In-Out Nature Wise", 4, K::Command, 0},
    {3, "mnuListofstudentsM", 4, "L.Medium Wise", 4, K::Command, 0},
    {1, "mnuStudentMasters", -1, "Master Creation - Student", 0, K::SubMenu, 0},
    {2, "mnuStudentMastercreation", 0, "Class", 2, K::Command, 0},
    {2, "mnuStudentMastercreation", 1, "Section", 2, K::Command, 0},
    {2, "mnuStudentMastercreation", 2, "Session", 2, K::Command, 0},
    {2, "mnuStudentMastercreation", 3, "Language Medium", 2, K::Command, 0},
    {2, "mnuStudentMastercreation", 4, "City", 2, K::Command, 0},
    {2, "mnuStudentMastercreation", 5, "State", 2, K::Command, 0},
    {2, "mnuStudentMastercreation", 6, "Caste", 2, K::Command, 0},
    {2, "mnuStudentMastercreation", 7, "Religion", 2, K::Command, 0},
    {2, "mnuStudentMastercreation", 8, "Nationality", 2, K::Command, 0},
    {2, "mnuStudentMastercreation", 9, "Qualification", 2, K::Command, 0},
    {2, "mnuStudentMastercreation", 10, "Occupation", 2, K::Command, 0},
    {2, "mnuStudentMastercreation", 11, "Document", 2, K::Command, 0},
    {2, "mnuStudentMastercreation", 12, "Blood Group", 0, K::Command, 0},
    {2, "mnuStudentMastercreation", 13, "Physical Status", 0, K::Command, 0},
    {2, "mnuStudentMastercreation", 14, "In/Out Nature", 0, K::Command, 0},
    {1, "MnuSA4", -1, "-", 0, K::Separator, 0},
    {1, "mnuQuit", -1, "Quit", 0, K::Command, 0},
    // Fees
    {0, "mnuFees", -1, "&Fees", 0, K::Menu, 0},
    {1, "mnuMreceipt", 0, "Fee/Money Receipt", 3, K::Command, 0},
    {1, "mnuMreceipt", 1, "Monthly Fee Receipt", 3, K::Command, MenuHidden},
    {1, "mnuMreceipt", 2, "-", 0, K::Separator, 0},
    {1, "mnuMreceipt", 3, "Demand Bill Creation", 3, K::Command, 0},
    {1, "mnuMreceipt", 4, "Demand Bill Print", 0, K::Command, 0},
    {1, "mnuFeeBillSheet", 0, "Fee Bill Sheet - Class Wise", 0, K::Command, 0},
    {1, "mnuFeeBillSheet", 1, "Fee Bill Sheet - Student Wise", 0, K::Command, 0},
    {1, "mnuMreceipt", 5, "-", 0, K::Separator, 0},
    {1, "mnuMreceipt", 6, "Monthly Fee Structure", 3, K::Command, 0},
    {1, "mnuMreceipt", 7, "Admission Fee Structure", 3, K::Command, 0},
    {1, "mnuMreceipt", 8, "Monthly Extra Fees", 0, K::Command, 0},
    {1, "mnuMreceipt", 9, "Del Multi-Demand Bill", 0, K::Command, 0},
    {1, "mnuMreceipt", 10, "Fee - Discount", 0, K::Command, 0},
    {1, "mnuMreceipt", 11, "-", 0, K::Separator, 0},
    {1, "mnuMreceipt", 12, "Import Fee/Money Receipt", 0, K::Command, 0},
    {1, "mnuMreceipt", 13, "-", 0, K::Separator, 0},
    {1, "mnuMreceipt", 14, "Raridi Fee Register", 4, K::Command, 0},
    {1, "mnuFeeRegister1", -1, "Misc Reports - Fee", 0, K::SubMenu, 0},
    {2, "mnuFstruct", -1, "Fee Structure Reports", 0, K::SubMenu, 0},
    {3, "mnuFstructRpt", 0, "Fee Structure Summary - Class/Month Wise", 4, K::Command, 0},
    {3, "mnuFstructRpt", 1, "Fee Structure Summary - Month/Class Wise", 4, K::Command, 0},
    {3, "mnuFstructRpt", 2, "-", 0, K::Separator, 0},
    {3, "mnuFstructRpt", 3, "Fee Structure Detail - Class/Month Wise", 4, K::Command, 0},
    {3, "mnuFstructRpt", 4, "Fee Structure Detail - Month/Class Wise", 4, K::Command, 0},
    {2, "MnuFdbill", -1, "Demand Bills Reports", 0, K::SubMenu, 0},
    {3, "mnuDBillRpt", 0, "Summary - Date Wise", 4, K::Command, 0},
    {3, "mnuDBillRpt", 1, "Summary With Payments - Date Wise", 4, K::Command, 0},
    {3, "mnuDBillRpt", 2, "Summary - Fee Month/Class Wise", 4, K::Command, 0},
    {3, "mnuDBillRpt", 3, "-", 0, K::Separator, 0},
    {3, "mnuDBillRpt", 4, "Detail - Date Wise (Fee Head In Row)", 4, K::Command, 0},
    {3, "mnuDBillRpt", 5, "Detail With Payments - Date Wise (Fee Head In Row)", 4, K::Command, 0},
    {3, "mnuDBillRpt", 6, "Detail - Fee Month/Class Wise (Fee Head In Row)", 4, K::Command, 0},
    {3, "mnuDBillRpt", 7, "-", 0, K::Separator, 0},
    {3, "mnuDBillRpt", 8, "Detail - Date Wise (Fee Head In Column)", 4, K::Command, 0},
    {3, "mnuDBillRpt", 9, "Detail With Payments - Date Wise (Fee Head In Column)", 4, K::Command, 0},
    {3, "mnuDBillRpt", 10, "Detail - Fee Month/Class Wise (Fee Head In Column)", 4, K::Command, 0},
    {3, "mnuDBillRpt", 11, "-", 0, K::Separator, 0},
    {3, "mnuDBillRpt", 12, "Outstandings - Date/Bill Wise", 4, K::Command, 0},
    {3, "mnuDBillRpt", 13, "Outstandings - Fee Month/Class/Bill Wise", 4, K::Command, 0},
    {3, "mnuDBillRpt", 14, "-", 0, K::Separator, 0},
    {3, "mnuDBillRpt", 15, "Outstandings - Date Wise (Fee Head In Row)", 4, K::Command, 0},
    {3, "mnuDBillRpt", 16, "Outstandings - Fee Month/Class (Fee Head In Row)", 4, K::Command, 0},
    {3, "mnuDBillRpt", 17, "-", 0, K::Separator, 0},
    {3, "mnuDBillRpt", 18, "Outstandings - Date Wise (Fee Head In Column)", 4, K::Command, 0},
    {3, "mnuDBillRpt", 19, "Outstandings - Fee Month/Class (Fee Head In Column)", 4, K::Command, 0},
    {3, "mnuDBillRpt", 20, "-", 0, K::Separator, 0},
    {3, "mnuDBillRpt", 21, "Monthly Class Demand Bills", 4, K::Command, 0},
    {3, "mnuDBillRpt", 22, "Corrupted Demand Bills", 4, K::Command, 0},
    {2, "MnuFSreceipt", -1, "Fee Receipt Reports", 0, K::SubMenu, 0},
    {3, "mnuFreceiptRpt", 0, "Summary - Date/Bill Wise", 4, K::Command, 0},
    {3, "mnuFreceiptRpt", 1, "Summary - Date Wise (Fee Head In Row)", 4, K::Command, 0},
    {3, "mnuFreceiptRpt", 2, "Summary - Date Wise (Class In Row)", 4, K::Command, 0},
    {3, "mnuFreceiptRpt", 3, "Summary - Class Wise (Fee Head In Row)", 4, K::Command, 0},
    {3, "mnuFreceiptRpt", 4, "-", 0, K::Separator, 0},
    {3, "mnuFreceiptRpt", 5, "Summary - Date/Fee-Head Wise (Fee Head In Column)", 4, K::Command, 0},
    {3, "mnuFreceiptRpt", 6, "Summary - Date/Fee-Head Wise (Date In Column)", 4, K::Command, 0},
    {3, "mnuFreceiptRpt", 7, "Summary - Date/Class Wise (Class In Column)", 4, K::Command, 0},
    {3, "mnuFreceiptRpt", 8, "Summary - Date/Class Wise (Date In Column)", 4, K::Command, 0},
    {3, "mnuFreceiptRpt", 9, "Summary - Class/Fee-Head Wise (Fee Head In Column)", 4, K::Command, 0},
    {3, "mnuFreceiptRpt", 10, "Summary - Class/Fee-Head Wise (Class In Column)", 4, K::Command, 0},
    {3, "mnuFreceiptRpt", 11, "-", 0, K::Separator, 0},
    {3, "mnuFreceiptRpt", 12, "Detail - Date Wise (Fee Head In Row)", 4, K::Command, 0},
    {3, "mnuFreceiptRpt", 13, "Detail - Bill Wise (Fee Head In Row)", 4, K::Command, 0},
    {3, "mnuFreceiptRpt", 14, "Detail - Class/Bill Wise (Fee Head In Row)", 4, K::Command, 0},
    {3, "mnuFreceiptRpt", 15, "-", 0, K::Separator, 0},
    {3, "mnuFreceiptRpt", 16, "Detail - Date Wise (Fee Head In Column)", 4, K::Command, 0},
    {3, "mnuFreceiptRpt", 17, "Detail - Bill Wise (Fee Head In Column)", 4, K::Command, 0},
    {3, "mnuFreceiptRpt", 18, "Detail - Class/Bill Wise (Fee Head In Column)", 4, K::Command, 0},
    {1, "mnuFA2", -1, "-", 0, K::Separator, 0},
    {1, "mnuFeeMasters", -1, "Master Creation - Fee", 0, K::SubMenu, 0},
    {2, "mnuFeeMasterCreation", 0, "Fee Account", 2, K::Command, 0},
    {2, "mnuFeeMasterCreation", 1, "Fee Month", 2, K::Command, 0},
    {2, "mnuFeeMasterCreation", 2, "Staff Discount", 0, K::Command, 0},
    {2, "mnuFeeMasterCreation", 3, "Project Fee Plan", 0, K::Command, 0},
    // Employee
    {0, "mnuEmployee", -1, "&Employee", 0, K::Menu, 0},
    {1, "mnuEmployeemenu", 0, "Bio-Data", 3, K::Command, 0},
    {1, "mnuEmployeemenu", 1, "Service Record", 3, K::Command, 0},
    {1, "mnuEmployeemenu", 2, "Drop Out ", 3, K::Command, 0},
    {1, "mnuEmployeemenu", 3, "-", 0, K::Separator, 0},
    {1, "mnuEmployeemenu", 4, "Leave Sanction", 3, K::Command, 0},
    {1, "mnuEmployeemenu", 5, "Leave Plan", 2, K::Command, 0},
    {1, "mnuEmployeemenu", 6, "-", 0, K::Separator, 0},
    {1, "mnuEmployeemenu", 7, "Daily Attendence", 3, K::Command, 0},
    {1, "mnuEmployeemenu", 8, "Monthly Attendance", 3, K::Command, 0},
    {1, "mnuEmployeemenu", 9, "-", 0, K::Separator, 0},
    {1, "mnuEmployeemenu", 10, "Salary Preperation", 3, K::Command, 0},
    {1, "mnuEmployeemenu", 11, "Loan/Advances", 3, K::Command, 0},
    {1, "mnuEmployeemenu", 12, "-", 0, K::Separator, 0},
    {1, "mnuEmployeemenu", 13, "Employee A/c Ledger", 0, K::Command, 0},
    {1, "mnuEmpMiscReports", -1, "Misc Reports - Employee", 0, K::SubMenu, 0},
    {2, "mnuEmpSalarysheet", 0, "Appointment Register", 0, K::Command, 0},
    {2, "mnuEmpSalarysheet", 1, "Drop Out Register", 0, K::Command, 0},
    {2, "mnuEmpSalarysheet", 2, "Daily Attendance Register", 0, K::Command, 0},
    {2, "mnuEmpSalarysheet", 3, "Monthly Attendance Register", 0, K::Command, MenuNoAction},
    {2, "mnuEmpSalarysheet", 4, "Salary Register I", 0, K::Command, 0},
    {2, "mnuEmpSalarysheet", 5, "Salary Register II", 0, K::Command, 0},
    {1, "mnuaa12", -1, "-", 0, K::Separator, 0},
    {1, "mnuEmpMasters", -1, "Master Creation - Employee", 0, K::SubMenu, 0},
    {2, "mnuEmpMastercreation", 0, "Attendence Type", 2, K::Command, 0},
    {2, "mnuEmpMastercreation", 1, "Drop Out Type", 2, K::Command, 0},
    {2, "mnuEmpMastercreation", 2, "Employee Type", 2, K::Command, 0},
    {2, "mnuEmpMastercreation", 3, "Work Month", 2, K::Command, 0},
    {2, "mnuEmpMastercreation", 4, "Department", 2, K::Command, 0},
    {2, "mnuEmpMastercreation", 5, "Designation", 2, K::Command, 0},
    {2, "mnuEmpMastercreation", 6, "Salary Account", 2, K::Command, 0},
    // Library
    {0, "MnuLibrary", -1, "&Library", 0, K::Menu, 0},
    {1, "mnuLibissue", -1, "Books Issue", 3, K::Command, 0},
    {1, "mnuReturn", -1, "Books Return", 3, K::Command, 0},
    {1, "mnulibstock", -1, "Books Stock", 3, K::Command, 0},
    {1, "mnulibs1", -1, "-", 0, K::Separator, 0},
    {1, "mnuissueretregister", -1, "Issue/Return Register", 0, K::Command, 0},
    {1, "mnuLA2", -1, "-", 0, K::Separator, 0},
    {1, "mnuLibMasters", -1, "Master Creation - Library", 0, K::SubMenu, 0},
    {2, "mnuLibMastercreation", 0, "Books", 2, K::Command, 0},
    {2, "mnuLibMastercreation", 1, "Author", 2, K::Command, 0},
    {2, "mnuLibMastercreation", 2, "Publisher", 2, K::Command, 0},
    {2, "mnuLibMastercreation", 3, "Book Category", 2, K::Command, 0},
    {2, "mnuLibMastercreation", 4, "Recomended For", 2, K::Command, 0},
    // Hostel
    {0, "mnuHostalmain", -1, "&Hostel", 0, K::Menu, 0},
    {1, "mnuHostalallotment", -1, "Allotment", 3, K::Command, 0},
    {1, "mnuRoomtransfer", -1, "Room Transfer", 3, K::Command, 0},
    {1, "mnuDeparture", -1, "Release/Discharge", 3, K::Command, 0},
    {1, "mnuHA1", -1, "-", 0, K::Separator, 0},
    {1, "mnuAllotregister", -1, "Allotment Register", 0, K::Command, MenuNoAction},
    {1, "mnuRtransRegister", -1, "Room Transfer Register", 0, K::Command, MenuNoAction},
    {1, "mnuHostalReleaseRegister", -1, "Release/Discharge Register", 0, K::Command, MenuNoAction},
    {1, "mnuHAA2", -1, "-", 0, K::Separator, 0},
    {1, "mnuHostalMasters", -1, "Master Creation - Hostel", 0, K::SubMenu, 0},
    {2, "mnuHostalMasterCreation", 0, "Hostel", 2, K::Command, 0},
    {2, "mnuHostalMasterCreation", 1, "Rooms", 2, K::Command, 0},
    // Transport
    {0, "mnuTransport", -1, "Tra&nsport", 0, K::Menu, 0},
    {1, "mnuTransportServiceStart", 0, "Start/Stop Service", 2, K::Command, 0},
    {1, "mnuTransportServiceStart", 1, "Route Wise Buses", 0, K::Command, 0},
    {1, "mnuBusStudent", -1, "Bus Student", 0, K::SubMenu, 0},
    {2, "mnuBusStudentReport", 0, "All", 0, K::Command, 0},
    {2, "mnuBusStudentReport", 1, "Class Wise", 0, K::Command, 0},
    {2, "mnuBusStudentReport", 2, "Route Wise", 0, K::Command, 0},
    {2, "mnuBusStudentReport", 3, "Bus Wise", 0, K::Command, 0},
    {1, "mnuTr", -1, "-", 0, K::Separator, 0},
    {1, "mnuTransportMasters", -1, "Master Creation - Transport", 0, K::SubMenu, 0},
    {2, "mnuTransportMasterCreation", 0, "Raridi Bus", 2, K::Command, 0},
    {2, "mnuTransportMasterCreation", 1, "Bus Stop", 2, K::Command, 0},
    // Exam
    {0, "mnuExammaster", -1, "E&xam", 0, K::Menu, 0},
    {1, "mnuExamResult", -1, "Result", 3, K::Command, 0},
    {1, "mnukjh", -1, "-", 0, K::Separator, 0},
    {1, "mnuExamSchedule", -1, "Schedule", 3, K::Command, 0},
    {1, "mnuQuestionpaper", -1, "Question Paper", 3, K::Command, MenuNoAction},
    {1, "mnuExA", -1, "-", 0, K::Separator, 0},
    {1, "mnuQuestionbank", -1, "Question Bank", 3, K::Command, 0},
    {1, "mnuQbankPrev", -1, "Question Bank Preview", 0, K::Command, MenuNoAction},
    {1, "mnuExA1", -1, "-", 0, K::Separator, 0},
    {1, "mnuExCrosslist", -1, "Cross List", 0, K::Command, 0},
    {1, "mnuExamsReportcard", -1, "Report Card", 0, K::Command, 0},
    {1, "mnuMarkssheet", -1, "CCE Report Card", 0, K::Command, 0},
    {1, "mnuCCECertificate", -1, "CCE Certificate - Multi", 0, K::Command, 0},
    {1, "mnuExA2", -1, "-", 0, K::Separator, 0},
    {1, "mnuRegularTest", -1, "Regular Test", 0, K::SubMenu, 0},
    {2, "mnuRegularTestR", 0, "Result", 0, K::Command, 0},
    {2, "mnuRegularTestR", 1, "Cross List", 0, K::Command, 0},
    {2, "mnuRegularTestR", 2, "Report Card", 0, K::Command, 0},
    {1, "mnuExA3", -1, "-", 0, K::Separator, 0},
    {1, "mnuExammasters", -1, "Master Creation - Result", 0, K::SubMenu, 0},
    {2, "mnuExammastercreation", 0, "Exams", 2, K::Command, 0},
    {2, "mnuExammastercreation", 1, "Exam Group", 2, K::Command, 0},
    {2, "mnuExammastercreation", 2, "Exam Sub-Group", 2, K::Command, 0},
    {2, "mnuExammastercreation", 3, "Subject", 2, K::Command, 0},
    {2, "mnuExammastercreation", 4, "Subject-Group", 2, K::Command, 0},
    {2, "mnuExammastercreation", 5, "Subject-Section", 2, K::Command, 0},
    {2, "mnuExammastercreation", 6, "Exam Timing", 2, K::Command, 0},
    {2, "mnuExammastercreation", 7, "Result Grade", 2, K::Command, 0},
    {2, "mnuExammastercreation", 8, "Question Type", 2, K::Command, 0},
    {2, "mnuExammastercreation", 9, "Descriptive Indicator", 0, K::Command, 0},
    {2, "mnuExammastercreation", 10, "Class-Exam Waitage", 0, K::Command, 0},
    {2, "mnuExammastercreation", 11, "Regular Test", 0, K::Command, 0},
    // Stock
    {0, "mnuStockmgt", -1, "Stoc&k", 0, K::Menu, 0},
    {1, "mnuPurchase", -1, "Purchase", 3, K::Command, 0},
    {1, "mnusale", -1, "Sale", 3, K::Command, 0},
    {1, "mnuStA", -1, "-", 0, K::Separator, 0},
    {1, "mnuStockIssue", -1, "Issue", 3, K::Command, MenuNoAction},
    {1, "MnuStockReceipt", -1, "Receipt", 3, K::Command, MenuNoAction},
    {1, "mnuSTA1", -1, "-", 0, K::Separator, 0},
    {1, "mnuOpStock", -1, "Opening Stock", 3, K::Command, 0},
    {1, "mnuStA3", -1, "-", 0, K::Separator, 0},
    {1, "mnuPurchledger", -1, "Purchase Register", 0, K::Command, 0},
    {1, "mnusalesledger", -1, "Sales Register", 0, K::Command, 0},
    {1, "mnusock", -1, "-", 0, K::Separator, 0},
    {1, "mnuStockMasters", -1, "Master Creation - Stock", 0, K::SubMenu, 0},
    {2, "mnuStockMasterCreation", 0, "Product", 2, K::Command, MenuNoAction},
    {2, "mnuStockMasterCreation", 1, "Measuring Unit", 2, K::Command, MenuNoAction},
    // Misc
    {0, "MnuMisc", -1, "M&isc", 0, K::Menu, 0},
    {1, "MnuBookList", -1, "Book List", 0, K::Command, 0},
    {1, "MnuBookListpreview", -1, "Book List Preview", 0, K::Command, 0},
    {1, "mnuMisc11", -1, "-", 0, K::Separator, 0},
    {1, "mnusyllabus", -1, "Syllabus", 3, K::Command, 0},
    {1, "mnusyllabusdetail", -1, "Syllabus Preview", 0, K::Command, 0},
    {1, "mnuMisc1", -1, "-", 0, K::Separator, 0},
    {1, "mnuTimetable", -1, "Time Table", 3, K::Command, 0},
    {1, "mnuClasstimetable", -1, "Classes Time Table", 0, K::Command, 0},
    {1, "mnuTeachersTimetable", -1, "Teachers Time Table", 0, K::Command, 0},
    {1, "mnuDailytimetable", -1, "Daily Time-Table", 0, K::SubMenu, 0},
    {2, "mnuDailytimetablePeriod", 0, "Period Wise", 0, K::Command, 0},
    {2, "mnuDailytimetablePeriod", 1, "Teacher Wise", 0, K::Command, 0},
    {2, "mnuDailytimetablePeriod", 2, "Class Wise", 0, K::Command, 0},
    {1, "misc2", -1, "-", 0, K::Separator, 0},
    {1, "mnuremmessage", -1, "Reminder Message", 0, K::Command, 0},
    {1, "mnusholidays", -1, "Raridi Holidays", 2, K::Command, 0},
    {1, "mnulatefineplan", -1, "Plan For Late-Fine", 2, K::Command, 0},
    {1, "misc3", -1, "-", 0, K::Separator, 0},
    {1, "mnuSendMessage", -1, "Send Message", 0, K::Command, 0},
    {1, "mnuNotices", -1, "Notice / Certificates", 0, K::SubMenu, 0},
    {2, "MNOTICE", 0, "NOTICE", 3, K::Command, MenuTypeList},
    {1, "mnuletterout", -1, "Letter Out", 0, K::Command, MenuNoAction},
    {1, "mnulsp", -1, "-", 0, K::Separator, 0},
    {1, "mnuMiscmasters", -1, "Master Creation - Misc", 0, K::SubMenu, 0},
    {2, "mnuMiscmasterCreation", 0, "Period", 2, K::Command, 0},
    {2, "mnuMiscmasterCreation", 1, "Notice / Certificates Type", 2, K::Command, 0},
    {2, "mnuMiscmasterCreation", 2, "Letter Master", 0, K::Command, 0},
    // Voucher
    {0, "mnuVoucher", -1, "V&oucher", 0, K::Menu, 0},
    {1, "mnumultivoucher", -1, "MULTI  VOUCHER", 3, K::Command, 0},
    {1, "mnuMVA1", -1, "-", 0, K::Separator, 0},
    {1, "MVCH", 0, "MVCH", 3, K::Command, MenuTypeList},
    {1, "mnuMVA2", -1, "-", 0, K::Separator, 0},
    {1, "mnuAccountmasters", -1, "Master Creation - Voucher", 0, K::SubMenu, 0},
    {2, "mnuAccountmastercreation", 0, "Party Account", 2, K::Command, 0},
    {2, "mnuAccountmastercreation", 1, "Account Group", 2, K::Command, 0},
    {2, "mnuAccountmastercreation", 2, "Voucher Type", 2, K::Command, 0},
    // Day Book
    {0, "mnuDaybook", -1, "Day &Book", 0, K::Menu, 0},
    {1, "mnucashinhand", -1, "Cash In Hand - Daily", 0, K::Command, 0},
    {1, "mnucashbookmonthly", -1, "Cash In Hand - Monthly", 0, K::Command, 0},
    {1, "mnuinflowoutflow", -1, "Inflow-Outflow", 0, K::Command, 0},
    {1, "mnuexpensebook", -1, "Expenses", 0, K::Command, 0},
    {1, "mnudayb1", -1, "-", 0, K::Separator, 0},
    {1, "mnusfeebook", -1, "Raridi Fee Book", 0, K::Command, 0},
    {1, "mnumfeebook", -1, "Monthly Fee Book", 0, K::Command, 0},
    {1, "mnuadmbook", -1, "Admission Book", 0, K::Command, 0},
    {1, "mnuempbook", -1, "Employees Book", 0, K::Command, 0},
    {1, "mnupurchbook", -1, "Purchase Book", 0, K::Command, 0},
    {1, "mnusalesbook", -1, "Sales Book", 0, K::Command, 0},
    {1, "mnudayb2", -1, "-", 0, K::Separator, 0},
    {1, "mnudailyfreceipt", -1, "Daily Fee Receipt", 4, K::Command, 0},
    {1, "mnuDailyMreceipt", -1, "Daily Money Receipt", 4, K::Command, 0},
    {1, "mnuDacstatus", -1, "Today's Accounts Status", 0, K::Command, 0},
    // Account
    {0, "mnuAcstatus", -1, "A&ccount", 0, K::Menu, 0},
    {1, "mnupartyacledger", -1, "Accounts Ledger", 0, K::Command, 0},
    {1, "mnuacledger3", -1, "-", 0, K::Separator, 0},
    {1, "mnuTrialbalance", -1, "Trial Balance ( Profit/Loss )", 0, K::Command, 0},
    {1, "mnuAcbalance", -1, "Trial Balance ( A/c Group )", 0, K::Command, 0},
    {1, "mnubalancesheet", -1, "Balance Sheet", 0, K::Command, 0},
    {1, "mnuacledger", -1, "-", 0, K::Separator, 0},
    {1, "mnuplacc", -1, "P/L Account", 0, K::Command, 0},
    {1, "mnusalesprofit", -1, "Net Sales Profit", 0, K::Command, 0},
    // Special Reports
    {0, "mnuSpecialrpt", -1, "S&pecial Reports", 0, K::Menu, 0},
    {1, "mnuSpecialReport", 0, "Admission Register", 4, K::Command, 0},
    {1, "mnuSpecialReport", 1, "Daily Collection Register", 4, K::Command, 0},
    {1, "mnuSpecialReport", 2, "-", 0, K::Separator, 0},
    {1, "mnuSpecialReport", 3, "Fee Ledger - Class Wise", 4, K::Command, 0},
    {1, "mnuSpecialReport", 4, "Fee Ledger - Student Wise", 4, K::Command, 0},
    {1, "mnuSpecialReport", 5, "Student Dues List", 4, K::Command, 0},
    {1, "mnuSpecialReport", 6, "-", 0, K::Separator, 0},
    {1, "mnuSpecialReport", 7, "Monthly Report", 4, K::Command, 0},
    {1, "mnuSpecialReport", 8, "Statement of Receipts && Payments", 4, K::Command, MenuNoAction},
    // Utility
    {0, "mnuUtility", -1, "&Utility", 0, K::Menu, 0},
    {1, "mnuimbackup", -1, "Backup", 0, K::Command, MenuNoAction},
    {1, "mnuExportdata", -1, "Restore", 0, K::Command, MenuNoAction},
    {1, "mnurepairdate", -1, "Repair Database", 0, K::Command, 0},
    {1, "mnuRearrangeDatabase", -1, "Re-Arrange", 0, K::Command, 0},
    {1, "mnudataverification", -1, "Data Verification", 0, K::Command, 0},
    {1, "mnuaccountverification", -1, "Account Verification", 0, K::Command, 0},
    {1, "mnuUta11", -1, "-", 0, K::Separator, 0},
    // Entry/Modify/Delete rights: restoring needs Entry, removing entries for good Delete.
    {1, "mnuRecycleBin", -1, "Recycle Bin", 2, K::Command, 0},
    {1, "mnuFyearclosing", -1, "Close Financial Year", 0, K::Command, 0},
    {1, "mnuuserlog", -1, "UserLog Detail", 0, K::Command, 0},
    {1, "mnuScrolling", -1, "Scrolling", 0, K::SubMenu, 0},
    {2, "mnuScrollSoutstanding", -1, "Student Outstandings", 0, K::Command, 0},
    {2, "mnuScrollCreditors", -1, "Time-Table", 0, K::Command, 0},
    {2, "mnuScrollDebtors", -1, "Vacant Class Periods", 0, K::Command, 0},
    {2, "mnuscrollRaridiInfo", -1, "Raridi Information", 2, K::Command, MenuNoAction},
    {2, "mnuScrollPoweredby", -1, "Powered By", 0, K::Command, MenuChecked},
    {1, "mnuUta1", -1, "-", 0, K::Separator, 0},
    {1, "mnuuser", -1, "User", 0, K::Command, 0},
    {1, "mnuusergroup", -1, "User Group", 0, K::Command, 0},
    {1, "mnuSMSSetting", -1, "SMS Setting", 0, K::Command, 0},
    {1, "mnuprintfiledetail", -1, "Print Files Detail", 2, K::Command, 0},
    // Services
    {0, "mnuservices", -1, "Ser&vices", 0, K::Menu, 0},
    {1, "mnuservicesmenu", 0, "Open Table", 0, K::Command, 0},
    {1, "mnuservicesmenu", 1, "Clear Data", 0, K::Command, 0},
    {1, "mnuservicesmenu", 2, "Copy Data", 0, K::Command, 0},
    {1, "mnuservicesmenu", 3, "SQL Master", 0, K::Command, 0},
    {1, "mnuservicesmenu", 4, "Run Command", 0, K::Command, 0},
    {1, "mnuservicesmenu", 5, "Copy Records", 0, K::Command, 0},

};

std::vector<MenuItemDef> build()
{
    std::vector<MenuItemDef> v;
    v.reserve(std::size(kRows));
    std::vector<int> lastAtLevel(4, -1);
    for (const Row &r : kRows) {
        MenuItemDef d;
        d.level = r.level;
        d.controlName = QString::fromLatin1(r.name);
        d.index = r.index;
        d.caption = QString::fromLatin1(r.caption);
        d.helpContextId = r.helpContextId;
        d.kind = r.kind;
        d.flags = r.flags;
        d.parent = r.level == 0 ? -1 : lastAtLevel[r.level - 1];
        lastAtLevel[r.level] = int(v.size());
        for (int l = r.level + 1; l < 4; ++l)
            lastAtLevel[l] = -1;
        v.push_back(d);
    }
    return v;
}

} // namespace

QString MenuItemDef::key() const { return MenuTree::key(controlName, rightsIndex()); }

QString MenuItemDef::displayCaption() const
{
    QString out;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out;
}

const std::vector<MenuItemDef> &MenuTree::items()
{
    static const std::vector<MenuItemDef> all = build();
    return all;
}

int MenuTree::find(const QString &controlName, int index)
{
    const QString name = controlName.trimmed();
    const auto &all = items();
    for (int i = 0; i < int(all.size()); ++i)
        if (all[i].rightsIndex() == index && all[i].controlName.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const MenuItemDef *MenuTree::item(const QString &controlName, int index)
{
    int i = find(controlName, index);
    return i < 0 ? nullptr : &items()[i];
}

std::vector<int> MenuTree::children(int pos)
{
    std::vector<int> out;
    const auto &all = items();
    for (int i = 0; i < int(all.size()); ++i)
        if (all[i].parent == pos)
            out.push_back(i);
    return out;
}

QString MenuTree::key(const QString &controlName, int index)
{
    return controlName + '(' + QString::number(index) + ')';
}

bool MenuTree::parseKey(const QString &key, QString *controlName, int *index)
{
    static const QRegularExpression re(QStringLiteral("^(\\w+)\\((\\d+)\\)$"));
    auto m = re.match(key);
    if (!m.hasMatch())
        return false;
    if (controlName)
        *controlName = m.captured(1);
    if (index)
        *index = m.captured(2).toInt();
    return true;
}

namespace menu {

QList<QAction *> actions(QWidget *mainWindow)
{
    QList<QAction *> out;
    if (!mainWindow)
        return out;
    for (QAction *a : mainWindow->findChildren<QAction *>())
        if (a->property("controlName").isValid())
            out << a;
    return out;
}

QAction *find(QWidget *mainWindow, const QString &controlName, int index)
{
    const QString name = controlName.trimmed();
    for (QAction *a : actions(mainWindow))
        if (a->property("menuIndex").toInt() == index
            && a->property("controlName").toString().compare(name, Qt::CaseInsensitive) == 0)
            return a;
    return nullptr;
}

QString tag(const QAction *a) { return a ? a->property("Tag").toString() : QString(); }

void setTag(QAction *a, const QString &tag)
{
    if (a)
        a->setProperty("Tag", tag);
}

void hide(QAction *a)
{
    if (!a)
        return;
    a->setEnabled(false);
    a->setVisible(false);
}

} // namespace menu

} // namespace raridi::common
