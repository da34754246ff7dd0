#pragma once
// The SQL Master window: a numbered library of SQL statements (see VQ_ModSQLMaster.h).
// The number box follows the framework's number conventions: Insert the next free
// number, PageUp/PageDown the previous and next statement, F2 the list of all
// statements; the number on the screen is reserved for this desktop while shown.

#include "ui/EntryMode.h"
#include "ui/SaveStep.h"
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace raridi::ui {
class KeyRouter;
}

namespace raridi::tools {

class VQ_frmSQLMaster : public QDialog {
    Q_OBJECT
public:
    explicit VQ_frmSQLMaster(QWidget *parent = nullptr);
    ~VQ_frmSQLMaster() override;

    void ShowSqlStatement();
    void SaveSqlStatement();
    void DeleteSqlStatement();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void numberChanged();
    // The next statement number (held first when `reserve`), or why it could not be read;
    // and that number into the box, none when it could not be read.
    ui::NumberTaken nextNumber(bool reserve);
    void offerNextNumber(bool reserve);
    bool numberBoxMayLeave();
    void showList();

    ui::KeyRouter *keys_ = nullptr;
    QLineEdit *text1_;
    QLineEdit *text2_;
    QPlainTextEdit *text4_;
    QLineEdit *text5_;
    QCheckBox *check1_;
    QCheckBox *check2_;
    ui::EntryMode mode_ = ui::EntryMode::New;
    QPushButton *accept_;
    QPushButton *delete_;
    QPushButton *reject_;
    int enterCount_ = 0;
    bool released_ = false;
};

} // namespace raridi::tools
