#pragma once
// The free SQL window: one typed statement run on the open data file, for
// administrators, with the outcome shown (see ModRunCommand.h).

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace raridi::tools {

class FrmRunCommand : public QDialog {
    Q_OBJECT
public:
    explicit FrmRunCommand(QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void runSql();
    void rejectWindow();

    QPlainTextEdit *text1_;
    QPushButton *run_;
    QPushButton *reject_;
};

} // namespace raridi::tools
