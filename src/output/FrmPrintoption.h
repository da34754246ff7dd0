#pragma once
// FrmPrintoption: the " Print" window in front of every printout of a printable form.
// It opens with the form's default print style, lets the clerk choose another style of
// the form and change paper, margins, lines, characters per inch and orientation for
// this print, optionally keep the style as the form's default and the settings in the
// style, and then choose Preview, Print, Designer or Reject. The chosen action and the
// values stay in the window for the caller (choice()).

#include "db/Connection.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QDialog>

namespace raridi::ui {
class KeyRouter;
}

namespace raridi::output {

enum class PrintAction { Reject = 0, Preview = 1, Print = 2, Designer = 3 };

// What the caller reads after the window has closed.
struct PrintChoice {
    PrintAction action = PrintAction::Reject;
    double leftMargin = 0, rightMargin = 0, topMargin = 0, bottomMargin = 0;   // inches
    double linesPerPage = 0, charPerInch = 0;
    int paperCode = 0;                 // numeric value of the paper code box (empty: 0)
    double pageWidth = 0, pageHeight = 0;   // inches
    int orientation = 0;               // 1 portrait, 2 landscape, 0 neither
    bool dosPrinting = false;
    QString layoutName;                // trimmed
};

class FrmPrintoption : public QDialog {
    Q_OBJECT
public:
    explicit FrmPrintoption(db::Connection &cnn, QWidget *parent = nullptr);

    // The caller's preparation: the form number, boxes emptied, Portrait, and the
    // form's default style loaded when the form has a row.
    void prepare(qint64 formno);
    // Loads the style whose number is in the style number box.
    void LoadPrintOptionStyle();
    void SaveFormDefaultPrintStyle();
    void SavePrintOptionsToStyle();

    PrintChoice choice() const;

    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8, *Text9, *Text10,
        *Text11, *Text12, *Text13, *Text14, *Text15;
    QCheckBox *Check1, *Check2, *Check3;
    QRadioButton *Option1, *Option2;
    QPushButton *Command1, *Command2, *Command3, *Command4;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void done(int r) override;

private:
    void choose(PrintAction action);
    void reject() override;
    bool lookupStyle();
    // The check of a lookup box as the focus leaves it: the Print Style box must name
    // a style (blank passes), the Paper Size box a paper size (blank fails).
    bool validBox(QLineEdit *box);
    void focusLeaving(QLineEdit *box);
    void openStyleList();
    void openPaperList();
    void paperChanged();

    db::Connection &cnn_;
    ui::KeyRouter *keys_ = nullptr;
    QLabel *lblWidth_ = nullptr, *lblHeight_ = nullptr;
    QString lastPaper_;
    QLineEdit *editing_ = nullptr;   // the entry field the focus is in (or was in last)
};

} // namespace raridi::output
