#pragma once
// The class syllabus screen FrmClassSyllabus (Misc > Syllabus) and the class book list
// screen FrmClassBooks (Misc > Book List), one design: the number box Text1 (held for
// this desktop while shown; Insert, PageUp, PageDown), the class Text18/Text5, on the
// syllabus the title Text9/Text13; the line being entered (syllabus: month or period
// Text10/Text11 and its text Text6; book list: book Text9/Text13 and its price Text6)
// added with "&Ok" Command1 to the grid MSHFlexGrid1, whence Enter or a double-click
// takes it back; the counter Label10 (and the price total Label21), remarks Text2,
// "&Accept" / "&Modify", "&Print Preview", "&Delete", "&Reject". The book list also
// has the tree TreeView1 of the classes' books and the list view of all lists (F2).
// The data work is ModClassLists.h.

#include "exams/ModClassLists.h"
#include "ui/ScreenWidgetsFwd.h"
#include "masters/MasterWindowParts.h"
#include "ui/EntryMode.h"

#include <QHash>
#include <QWidget>

class QTreeWidget;

namespace raridi::masters::parts {
class RecordNumberBox;
}

namespace raridi::exams {

struct NamedMaster;

class FrmClassList : public QWidget {
    Q_OBJECT
public:
    explicit FrmClassList(ClassListKind kind, QWidget *parent = nullptr);

    void addLine();      // "&Ok"
    void takeBackLine(); // Enter or a double-click on the grid
    void save();
    void deleteClicked();
    void showList();
    void listAll(); // F2 (book lists)
    void fillTree();
    QWidget *control(const QString &name) const { return controls_.value(name); }
    QTreeWidget *tree() const { return tree_; }
    ClassListKind kind() const { return kind_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The stamp of the stored list as this screen loaded it (db/TakeForChange.h).
    qint64 shownStamp_ = 0;
    QLineEdit *lookup(QWidget *frame, const QString &box, const QString &code, const QString &plus,
                      const NamedMaster &master);
    void plusClicked(const QString &plus);
    void openBookList(QLineEdit *box, QWidget *next);
    bool leaveFocused();
    QLineEdit *box(const char *name) const;
    QString menuKey() const;
    ClassListEntry entry() const;
    void setCounters(int items, const Money &total);
    void appendRow(const ClassListLine &l);

    ClassListKind kind_;
    QHash<QString, QWidget *> controls_;
    QList<QLineEdit *> lookups_;
    QLineEdit *number_ = nullptr;
    QLineEdit *lineBox_ = nullptr; // month or period / book
    QPushButton *ok_ = nullptr, *print_ = nullptr;
    masters::parts::EntryButtons buttons_;
    ui::EntryMode mode_ = ui::EntryMode::New;
    ui::FlexGrid *grid_ = nullptr;
    QLabel *items_ = nullptr, *total_ = nullptr;
    masters::parts::ListFrame list_; // Frame10, MSHFlexGrid3 and its search text Label2
    QTreeWidget *tree_ = nullptr;
    ui::KeyRouter *keys_ = nullptr;
    masters::parts::RecordNumberBox *numberBox_ = nullptr;
};

} // namespace raridi::exams
