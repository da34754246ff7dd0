#pragma once
// The window shared by the notice types and the letter master: a header strip, the
// number box Text1 (with its reservation in the hidden Text42), one-line boxes (the
// name and, for the types, prefix and start number), multi-line text boxes, Accept
// Command2, Delete Command3, Reject Command4, and the list Frame10 / MSHFlexGrid3 /
// Label2 that F2 in the number box opens (number and name; Enter takes the number).
// FrmNoticeType and FrmLetterMaster say what the boxes are and how a record is kept.

#include "ui/ScreenWidgetsFwd.h"
#include "masters/MasterWindowParts.h"
#include "messages/TextRecords.h"

#include <QWidget>
#include <functional>

namespace raridi::messages {

struct TextMasterLayout {
    QString formName;   // "FrmNoticeType"
    QString title;      // the header's title
    QString caption2;   // the second caption box ("Documents")
    QString menuKey;    // rights
    QString table;      // the record's table (key Sno)
    QString refusalLabel; // "Noticetype No " before a reserved number's holder
    struct Line {
        QString name;    // objectName
        QString label;
        int maxLength;
        bool upper;      // letters typed come out in capitals
        bool numeric;    // only digits, ".", "-" typed
    };
    std::vector<Line> lines;   // the first is the name box
    struct Text {
        QString name;
        QString label;
        QString field;   // the table's field (for the note keys)
        int maxLength;   // 0: none
        int heightTw;
    };
    std::vector<Text> texts;
    QStringList tabOrder; // objectNames of boxes and buttons after the number box
    QString escFromNumber; // where Esc in the number box sends the focus
};

class FrmTextMaster : public QWidget {
    Q_OBJECT
public:
    // The stored record: the texts of the one-line boxes then of the text boxes, and its
    // stamp, which the save of a stored record is given (none for a new one).
    using Find = std::function<std::optional<ShownRecord>(db::Connection &, const QString &number)>;
    using Save = std::function<SaveOutcome(db::Connection &, const QString &number, const QStringList &lines,
                                           const QStringList &texts, bool isNew, std::optional<qint64> shownStamp)>;
    using Check = std::function<std::optional<Refusal>(db::Connection &, const QString &number,
                                                       const QStringList &lines, const QStringList &texts, bool isNew)>;
    using Delete = std::function<DeleteOutcome(db::Connection &, const QString &number, std::optional<qint64> shownStamp)>;

    FrmTextMaster(TextMasterLayout layout, Find find, Check check, Save save, Delete del, QWidget *parent = nullptr);

    void SaveRecord();
    void DeleteRecord();
    void ShowRecord();
    void ListRecords();
    void windowClosing();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void build();
    void focusField(EntryField f);
    bool leaveNumber();
    QStringList lineTexts() const;
    QStringList textTexts() const;

    TextMasterLayout layout_;
    Find find_;
    Check check_;
    Save save_;
    Delete delete_;
    ui::EntryMode mode_ = ui::EntryMode::New;
    // The stamp of the stored record as shown, or as this window's last save left it
    // (db/TakeForChange.h); none while it shows a new record.
    std::optional<qint64> shownStamp_;
    QLineEdit *text1_ = nullptr;
    std::vector<QLineEdit *> lines_;
    std::vector<QPlainTextEdit *> texts_;
    masters::parts::EntryButtons buttons_; // Accept, Delete, Reject
    masters::parts::ListFrame list_;       // the list F2 shows
    ui::KeyRouter *keys_ = nullptr;
    masters::parts::RecordNumberBox *number_ = nullptr;
};

} // namespace raridi::messages
