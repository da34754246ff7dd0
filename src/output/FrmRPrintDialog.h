#pragma once
// FrmRPrintDialog, " Print": the questions of text printing — lines per page,
// characters per line, heading, title and footer options, whether these answers become
// this desktop's defaults (settings section "RPRINT") — and Preview, Print, Save or
// Reject. The result code stays in Text3 (0, 5, 15, 25).

#include "output/TextPrint.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QDialog>

namespace raridi::output {

class FrmRPrintDialog : public QDialog {
    Q_OBJECT
public:
    explicit FrmRPrintDialog(QWidget *parent = nullptr);

    int resultCode() const;                  // numeric value of Text3
    TextPrintSettings settings() const;      // the answers as text printing reads them
    void saveAsDefaults() const;             // the eight keys of "RPRINT"

    QLineEdit *Text1, *Text2, *Text3;
    QCheckBox *Check1, *Check2, *Check3, *Check4, *Check5, *Check6, *Check7;
    QPushButton *Command1, *Command2, *Command3, *Command4;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void done(int r) override;

private:
    void finish(int code);
};

} // namespace raridi::output
