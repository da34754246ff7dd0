#pragma once
// The frame every numbered document screen of the registers shares: the number box with its
// reservation (given up once, when the window closes), the mode that Accept's caption is drawn
// from, the Accept, Delete and Reject buttons with the key router, and the list of saved
// documents (its frame, grid and search label) whose keys go back to the number box as in
// the master windows. A screen builds these parts itself and names them here.

#include "ui/ScreenWidgetsFwd.h"
#include "masters/MasterWindowParts.h"
#include "ui/EntryMode.h"

#include <QRect>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QCloseEvent;

namespace raridi::masters::parts {

// The row of the screen's buttons: a frame (`frameName`, at `frameTw` in `parent`) holding
// Accept "Command2", a Print Preview button named `printName` (none when empty), Delete
// "Command3" and Reject "Command4" in that order, each at its own left, `topTw` down,
// `widthTw` by `heightTw`.
struct ButtonRow {
    QWidget *parent = nullptr;
    const char *frameName = "Frame4";
    QRect frameTw;
    const char *printName = nullptr;
    std::vector<int> lefts;
    int topTw = 0;
    int widthTw = 0;
    int heightTw = 375;
    bool printRight = false; // Print Preview answers to the Print right
};

class DocumentScreen : public QWidget {
    Q_OBJECT
public:
    // keepListShown: the list stands beside the entry and is shown again after its keys.
    explicit DocumentScreen(QWidget *parent = nullptr, bool keepListShown = false);

protected:
    // A text box of the screen by its name.
    QLineEdit *box(const char *name) const;
    // Builds the button row; Accept and Delete answer to the Save and Delete rights.
    // Returns the Print Preview button (none without one).
    QPushButton *buildButtons(const ButtonRow &row);
    // Accept runs `save`; Delete runs `del` once the operator's Delete right and "Delete
    // !!! Are you Sure ?" allow it; Reject closes the screen after "Reject !!!" (through
    // `closeWindow` where the screen closes otherwise).
    void connectButtons(const QString &menuKey, const std::function<void()> &save, const std::function<void()> &del,
                        const std::function<void()> &closeWindow = {});
    // Keeps the mode and draws Accept's caption from it.
    void setMode(ui::EntryMode mode);
    // A key pressed in the list of saved documents, handled; true when it was taken.
    bool listKey(QObject *watched, QEvent *event);
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Builds the list of saved documents: the frame "Frame10" at `frameTw` in `parent`, its
    // grid "MSHFlexGrid3" `gridTopTw` down and `gridHeightTw` high, filling the frame but for
    // 60 twips at either side (its keys reported to the screen), and the maroon search label
    // `searchName` under it.
    void buildList(QWidget *parent, const QRect &frameTw, int gridTopTw, int gridHeightTw, const QString &searchName,
                   int searchTopTw, int searchWidthTw, int searchHeightTw = 195);
    // Fills the list of saved documents, a row a document as `read` gives them (an empty
    // list keeps one blank row), and clears its search label. A column's align of -1
    // leaves the grid's own; the cursor stays. A list whose rows could not be read says so
    // ("The list could not be read: ...") and keeps no row; false then.
    bool fillList(const std::vector<ListColumn> &columns, const std::function<std::vector<QStringList>()> &read);
    // Shows the list over the entry with the cursor on its first row in column `col`
    // (painted orange when `paint`) and the focus in it; not a list that its last fill
    // could not read (said), which would stand there empty as if no document were saved.
    void showList(int col, bool paint);
    // Gives up the number the screen holds, once, and then what `released` gives up.
    void closeEvent(QCloseEvent *event) override;
    // Further numbers the screen holds, given up as it closes.
    virtual void released() {}

    QLineEdit *text1_ = nullptr; // the number box
    QPushButton *command2_ = nullptr; // Accept
    QPushButton *command3_ = nullptr; // Delete
    QPushButton *command4_ = nullptr; // Reject
    ui::KeyRouter *keys_ = nullptr;
    RecordNumberBox *number_ = nullptr;
    ui::FlexGrid *grid3_ = nullptr;    // the saved documents
    QWidget *frame10_ = nullptr;       // their frame
    QLabel *listSearch_ = nullptr;     // what is typed to find one
    ui::EntryMode mode_ = ui::EntryMode::New;

private:
    bool keepListShown_ = false;
    bool closed_ = false;
    bool listUnread_ = false; // the last fill of the list could not read its rows
};

} // namespace raridi::masters::parts
