#pragma once
// The frame of the staff's work-month sheets (the monthly attendance and the salary
// sheet): the title strip; the head Frame1 with the serial Text1, its date MaskEdBox1 and
// the work month Text9 with its button Command6; the month's hidden boxes (Text2, Text5,
// Text6, Text8, MaskEdBox2, MaskEdBox3, the held number Text7) and flags Check2 to Check5;
// the sheet MSHFlexGrid1 under the head; the keys over them and the serial's number box.
// Each sheet adds its footer, buttons, list and what its grid holds.

#include "masters/DocumentEntryScreen.h"

#include "db/Connection.h"

#include <QString>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace raridi::ui {
class FlexGrid;
class MaskedDateEdit;
} // namespace raridi::ui

namespace raridi::staff {

class MonthSheetScreen : public masters::parts::DocumentEntryScreen {
    Q_OBJECT
protected:
    // Where a sheet puts its head, in twips: the screen's width, the title's width, the
    // date's caption (its left and width) and box, the work month's caption, box and button.
    struct DatePlace {
        QString caption;
        int captionLeftTw = 0, captionWidthTw = 0, leftTw = 0;
    };
    struct MonthPlace {
        int captionLeftTw = 0, leftTw = 0, buttonLeftTw = 0;
        QString buttonText;
    };
    struct Head {
        QString objectName;
        QString title;
        int widthTw = 0;
        int titleWidthTw = 0;
        DatePlace date;
        MonthPlace month;
    };
    // The serial's number box: the table and key it numbers, the words before a held
    // number, what shows the typed sheet and what lists the stored ones (F2).
    struct Serial {
        QString key;
        QString table;
        QString heldPrefix;
        std::function<void()> show;
        std::function<void()> list;
    };

    MonthSheetScreen(QWidget *parent, const char *menuKey);

    // The strip, the head and the hidden boxes; the grid after the sheet's own hidden parts.
    void buildHead(const Head &h);
    void buildGrid();
    // The keys: the head's boxes, the grid, the buttons Accept, Print Preview, Delete and
    // Reject, the list; the date inside the financial year.
    void routeKeys();
    // The serial's number box; Esc in it shows the typed sheet and goes on to the grid.
    void numberSerial(const Serial &s);
    // The black footer Picture2 under the grid, from `leftTw`, `widthTw` wide; its words
    // are white and its figures yellow, bold.
    QWidget *buildFooter(int leftTw, int widthTw);
    static QLabel *footerLabel(QWidget *footer, const QString &name, const QString &text, bool figure, int leftTw,
                               int widthTw);
    // Print Preview (under the Print right of the menu item): the form `formNo` of the report
    // `reportCode` for the typed serial, fed by `queryList` with the serial's parameters.
    void printSheet(const QString &reportCode, qint64 formNo, const QString &queryList,
                    const std::function<std::vector<db::Params>(qint64)> &params);

    int widthTw_ = 0;
    QLineEdit *text9_ = nullptr; // the work month
    ui::MaskedDateEdit *date_ = nullptr;
    QPushButton *command1_ = nullptr; // Print Preview
    QPushButton *command6_ = nullptr; // the work months' window
    ui::FlexGrid *grid1_ = nullptr;
    QCheckBox *check2_ = nullptr; // a cell being typed into (unticked while its text stands selected)
    QCheckBox *check3_ = nullptr; // all rows marked
    QCheckBox *check4_ = nullptr; // a stored sheet shown
    QCheckBox *check5_ = nullptr; // the number typed
};

} // namespace raridi::staff
