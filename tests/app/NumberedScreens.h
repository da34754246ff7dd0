#pragma once
// The screens that propose the next number of their table for a new entry (highest + 1),
// each with its number's table and column: for the tests of a number that could not be
// read (a table gone from the data file, the database server stopped).

#include <cctype>
#include <string>
#include <vector>

namespace raridi::test {

struct NumberedScreen {
    const char *menu;   // its menu item
    const char *table;  // as the SQL names it
    const char *column;
    // The Accept that takes the number goes on with the entry (to its checks) instead of
    // stopping to say so.
    bool goesOn = false;
    // The number's key begins with this prefix (a voucher's, of the type it is entered
    // under); none: the number alone.
    const char *prefix = nullptr;
    // The entry is typed once the screen has its number: what it is typed in follows what
    // its opening reads with the number (a voucher's lines, its type).
    bool typedOnceNumbered = false;
};

// The staff screens (the employee master, the salary and pay screens) and the stock screens.
inline const std::vector<NumberedScreen> &staffAndStockScreens()
{
    static const std::vector<NumberedScreen> screens{
        {"mnuEmployeemenu(0)", "Empmaster", "Empno"},
        {"mnuEmployeemenu(1)", "EmpStatus", "Sno"},
        {"mnuEmployeemenu(2)", "EmpDropout", "Sno"},
        {"mnuEmployeemenu(4)", "LeaveSanction", "Sno"},
        {"mnuEmployeemenu(5)", "LeavePlan", "Sno"},
        {"mnuEmployeemenu(7)", "Empattendance", "Sno"},
        {"mnuEmployeemenu(8)", "EmpMonthlyAttendance", "Sno"},
        {"mnuEmployeemenu(10)", "EmpWork", "Sno"},
        {"mnuEmployeemenu(11)", "EmpLoan", "Sno"},
        {"mnuEmpMastercreation(0)", "AttendanceType", "Sno"},
        {"mnuEmpMastercreation(3)", "Workmonth", "Workmonthno"},
        {"mnuPurchase(0)", "Purchase", "Sno"},
        {"mnusale(0)", "Sale", "Sno"},
    };
    return screens;
}

// Every screen that proposes a number.
inline const std::vector<NumberedScreen> &numberedScreens()
{
    static const std::vector<NumberedScreen> screens = [] {
        std::vector<NumberedScreen> all{
            // masters
            {"mnuStudentMastercreation(0)", "Class", "Classcode"},
            {"mnuStudentMastercreation(4)", "City", "Citycode"},
            {"mnuEmpMastercreation(4)", "Department", "Departmentno"},
            {"mnuAccountmastercreation(0)", "Party", "Pcode"},
            {"mnuAccountmastercreation(1)", "AccountGroup", "Groupno"},
            {"mnuAccountmastercreation(2)", "Vchtype", "Sno"},
            {"mnuprintfiledetail(0)", "PrintFiledetail", "Sno"},
            {"mnuMiscmasterCreation(1)", "NoticeType", "Sno"},
            {"mnuMiscmasterCreation(2)", "LetterMaster", "Sno"},
            {"mnuuser(0)", "Operator", "Sno"},
            {"mnuusergroup(0)", "OperatorGroup", "Sno"},
            // students
            {"mnuAdmission(0)", "Admission", "Admissionno"},
            {"mnuAdmission(1)", "Transfer", "Transferno"},
            {"mnuAdmission(2)", "Promotion", "Sno"},
            {"mnuAdmission(3)", "SAttendance", "Sno"},
            // fees
            {"mnuMreceipt(0)", "[Money]", "Sno"},
            {"mnuMreceipt(1)", "[Money]", "Sno"},
            {"mnuMreceipt(3)", "StudentFeestruct", "Sno", true},
            {"mnuMreceipt(6)", "Classfeestruct", "Sno"},
            {"mnuMreceipt(7)", "Admfeestruct", "Sno"},
            {"mnuMreceipt(8)", "ExtraFees", "Sno"},
            {"mnuMreceipt(10)", "StudentFeeDis", "Sno"},
            {"mnuFeeMasterCreation(1)", "FeeMonth", "FeeMonthno"},
            // exams
            {"mnuExammastercreation(0)", "Exam", "Examno"},
            {"mnuExammastercreation(3)", "Subject", "Subcode"},
            {"mnuExammastercreation(7)", "Grade", "Gradeno"},
            {"mnuExamSchedule(0)", "ExamSchedule", "Sno"},
            {"mnuExamResult(0)", "Result", "Resultno"},
            {"mnuRegularTestR(0)", "TestResult", "TestResultno"},
            {"mnuQuestionbank(0)", "QuestionBank", "Qno"},
            {"mnusyllabus(0)", "Classsyllabus", "Sno"},
            {"mnuTimetable(0)", "Timetable", "Sno"},
            {"mnuMiscmasterCreation(0)", "[Period]", "Periodno"},
            // library
            {"mnuLibMastercreation(0)", "Bookmaster", "Bookserialno"},
            {"mnuLibMastercreation(1)", "Author", "Authorno"},
            {"mnuLibissue(0)", "BookIssue", "Issueno"},
            {"mnuReturn(0)", "BookReturn", "Returnno"},
            // transport
            {"mnuTransportMasterCreation(0)", "Busmaster", "Busserialno"},
            {"mnuTransportMasterCreation(1)", "Busstop", "Busstopno"},
            {"mnuTransportServiceStart(0)", "Busstudent", "Sno"},
            // hostel
            {"mnuHostalMasterCreation(0)", "Hostal", "Hostalno"},
            {"mnuHostalMasterCreation(1)", "Room", "Roomno"},
            {"mnuHostalallotment(0)", "Hostalstudent", "Sno"},
            {"mnuRoomtransfer(0)", "RoomTransfer", "Sno"},
            {"mnuDeparture(0)", "Roomdischarge", "Sno"},
        };
        all.insert(all.end(), staffAndStockScreens().begin(), staffAndStockScreens().end());
        return all;
    }();
    return screens;
}

// Every screen that proposes a number, and the voucher entry, whose number follows the
// prefix of the type it is entered under: it opens on the first type, BANK PAYMENT ("BPV").
inline const std::vector<NumberedScreen> &numberedScreensAndVouchers()
{
    static const std::vector<NumberedScreen> screens = [] {
        std::vector<NumberedScreen> all = numberedScreens();
        all.push_back({"mnumultivoucher(0)", "Voucher", "Mno", false, "BPV", true});
        return all;
    }();
    return screens;
}

// A case's name from its screen's menu item: "mnuMreceipt(3)" names "mnuMreceipt3".
inline std::string testNameOfMenu(const char *menu)
{
    std::string name;
    for (const char ch : std::string(menu))
        if (std::isalnum(static_cast<unsigned char>(ch)))
            name += ch;
    return name;
}

} // namespace raridi::test
