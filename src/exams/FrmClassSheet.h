#pragma once
// The class result sheet screens: FrmClassResult (exam, Exam > Cross List) and
// FrmClassTestResult (regular test, Exam > Regular Test > Cross List), one design.
//
// The choice: session Text7/Text1, exam or test Text8/Text2, class Text9/Text5 and
// section Text10/Text6 (lookup boxes over hidden code boxes; emptying a box empties
// its code, a blank section being the whole class), "&Show" Command1 builds the sheet
// (ClassSheet.h) into MSHFlexGrid1, with List1 the subject codes of its columns and
// Label6 the measure of the headings. The menu bar "Report": the two Arrange items
// (no action), Export To Excel (Ctrl+M), Print Preview (Ctrl+W) and Print (Ctrl+P)
// of the grid as text, Update Roll No By Rank (exam sheet only), Exit.
// Esc anywhere asks "Reject  !!!" / "Are you Sure ?"; Yes closes.

#include "exams/ClassSheet.h"
#include "exams/ExamReportWindow.h"

class QListWidget;

namespace raridi::exams {

struct NamedMaster;

class FrmClassSheet : public ExamReportWindow {
    Q_OBJECT
public:
    // exam: FrmClassResult; otherwise FrmClassTestResult.
    explicit FrmClassSheet(bool exam, QWidget *parent = nullptr);

    void showSheet();     // "&Show"
    void exportToExcel(); // Report > Export To Excel
    void printGrid(bool preview);
    void updateRollNo();  // Report > Update Roll No By Rank
    // The export (and print) title of the sheet last built.
    QString exportTitle() const { return title_; }
    const ClassSheet &sheet() const { return sheet_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *lookup(const QString &name, const QString &code, const NamedMaster &master);
    void fillGrid();
    QString menuKey() const;

    bool exam_;
    ClassSheet sheet_;
    ClassSheetChoice built_;
    QString title_;
    QWidget *band_ = nullptr;
    ui::FlexGrid *grid_ = nullptr;
    QListWidget *list1_ = nullptr;
    QLabel *label6_ = nullptr;
    QPushButton *show_ = nullptr;
};

} // namespace raridi::exams
