#pragma once
// The screen the book issue and the book return are both built on: the steel-blue
// ground under its header band, the Accept / Print Preview / Delete / Reject row with
// the stored records' list (F2), the record number box, the keys between the book box
// and the lines, and what the row's buttons do. Each screen builds its own fields and
// lines and says in an IssueReturnKind what differs: its noun (which names the form, its
// table and number and words its messages), its menu item, and the stored records'
// list, print and delete.

#include "masters/MasterWindowParts.h"
#include "masters/ModMasterEntry.h"
#include "output/ReportRunner.h"
#include "ui/EntryMode.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QList>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

namespace raridi::db {
class Connection;
}

namespace raridi::library {

struct IssueReturnKind {
    // "Issue" or "Return": the form FrmLibBook<noun> titled "Library Books <noun>", the
    // table Book<noun> numbered by <noun>no, the number called "<noun> No", the first
    // columns of the list "<noun> No." and "<noun> Date", and the messages.
    const char *noun;
    const char *menuKey;  // the menu item whose rights govern the screen
    int listNumberWidth;  // the list's number column
    std::vector<QStringList> (*list)(db::Connection &cnn);
    output::RunOutcome (*print)(qint64 no);
    // Deletes the record of the number typed, if it is still the one the screen holds (its
    // stamp, db/TakeForChange.h; 0: none); nothing where there is none to delete.
    std::optional<masters::DeleteOutcome> (*remove)(db::Connection &cnn, const QString &numberText, qint64 shownStamp);
    int captionWidth, captionHeight; // a caption's size (twips) where it does not say
};

class IssueReturnScreen : public QWidget {
    Q_OBJECT
public:
    void ListStored();
    void PrintPreview();
    void DeleteStored();

protected:
    IssueReturnScreen(const IssueReturnKind &kind, QWidget *parent);

    // The form's name, size, title, ground and header band.
    void buildGround();
    // Where a header box stands on its frame (twips): its caption's left and width, then
    // the box's left and width, on the row at `top`.
    struct BoxPlace {
        int captionLeft, captionWidth, boxLeft, boxWidth, top;
    };
    struct HeaderPlaces {
        BoxPlace number, date, card, name;
    };
    // A caption on `parent` at `left`, `top`, `width` wide (0: the kind's width).
    void caption(QWidget *parent, const char *text, int left, int top, int width = 0);
    // The header's boxes on `frame`, each after its caption: the number (text1_, "<noun>
    // No."), its date (date1_, "<noun> Date"), the card (text12_, which opens its list) and
    // the card holder's name (text2_, read only).
    void buildHeaderBoxes(QWidget *frame, const HeaderPlaces &at);
    // The button row and the stored records' list, with the rights of the buttons.
    void buildButtonsAndList();
    // The number box over text1_ holding the number in `heldBox`: Esc goes on to
    // `bookBox`, F2 lists the stored records.
    void attachNumberBox(QLineEdit *heldBox, QLineEdit *bookBox);
    // Last in a build: the keys of the book box, the lines and the list, the buttons'
    // clicks, the focus highlight and the rights, then a new entry.
    void finishBuild();
    // Today's date, empty lines, the next number offered (or what stands under it).
    void newEntry();

    virtual void clearLines() = 0;
    virtual void showStored() = 0;
    virtual void addLine() = 0;
    virtual void removeLine() = 0;
    virtual void save() = 0;
    // True where the number shown has a stored record to print.
    virtual bool printable() const = 0;

    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The noun put in `pattern` at %1.
    QString worded(const char *pattern) const;

    const IssueReturnKind &kind_;
    masters::parts::Header header_;
    QLineEdit *text1_ = nullptr, *text12_ = nullptr, *text2_ = nullptr, *text17_ = nullptr;
    QLineEdit *text6_ = nullptr, *text7_ = nullptr;
    QCheckBox *check3_ = nullptr;
    ui::MaskedDateEdit *date1_ = nullptr, *date2_ = nullptr, *date3_ = nullptr;
    ui::EntryMode mode_ = ui::EntryMode::New;
    // The stamp of the stored record as this screen holds it (loaded, or left by its own
    // last write); 0: none.
    qint64 shownStamp_ = 0;
    QPushButton *command1_ = nullptr, *command2_ = nullptr, *command3_ = nullptr, *command4_ = nullptr,
                *command5_ = nullptr;
    ui::FlexGrid *grid1_ = nullptr, *grid3_ = nullptr;
    QGroupBox *frame10_ = nullptr;
    QLabel *label17_ = nullptr, *image2_ = nullptr;
    QList<QLabel *> memberLabels_;
    QList<QLabel *> bookLabels_;
    ui::KeyRouter *keys_ = nullptr;
    ui::LookupBox *card_ = nullptr, *book_ = nullptr;
    masters::parts::RecordNumberBox *number_ = nullptr;

private:
    void deleteClicked();
    void rejectClicked();

    QLineEdit *bookBox_ = nullptr;
};

} // namespace raridi::library
