#pragma once
// The notices and certificates window, one instance for every type: Serial No. Text1
// (the type's prefix and a serial; its hold in the hidden Text12, typed flag Check2),
// Serial Date MaskEdBox1, Type Text5 (disabled), Header Text7, Matter Text8, Footer
// Text9, Accept / Modify Command2, Print Preview Command7, Delete Command3, Reject
// Command4. The type the window was opened for: code Text6, prefix Text10, start
// number Text11 (hidden). OpenNotice opens it for a type of the notice menu.

#include "common/PrefixedNumberBox.h"
#include "ui/ScreenWidgetsFwd.h"
#include "masters/ModMasterEntry.h"
#include "ui/EntryMode.h"

#include <QWidget>

namespace raridi::messages {

inline constexpr const char *kNoticeScreenKey = "FrmNotice";

struct NoticeTexts;

class FrmNotice : public QWidget {
    Q_OBJECT
public:
    explicit FrmNotice(QWidget *parent = nullptr);

    // Sets the window up for the type of that name (its prefix, start number and
    // texts), on the type's next number.
    void OpenNotice(const QString &typeName, const QString &rightsKey = {});
    void CopyNoticeTypeTexts();
    void SaveNotice();
    void DeleteNotice();
    void ShowNotice();
    void PrintNotice();
    void windowClosing();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void numberChanged();
    bool leaveNumber(const QString &label);
    void takeNextNumber();
    void focusField(masters::EntryField f);
    QString rightsKey() const;

    ui::EntryMode mode_ = ui::EntryMode::New;
    // The stamp of the stored notice as shown, or as this window's last save left it
    // (db/TakeForChange.h); none while it shows a new notice.
    std::optional<qint64> shownStamp_;
    bool closed_ = false;
    QString rightsKey_;
    // The serial number Text1 with its type's prefix Text10 and start number Text11 and the
    // typed flag Check2; the number this desktop holds, Text12.
    common::PrefixedNumberBox number_;
    QLineEdit *held_ = nullptr;
    ui::MaskedDateEdit *date_ = nullptr; // MaskEdBox1
    // The type: its name Text5 (shown, not typed) and its code Text6 (hidden).
    struct TypeBoxes {
        QLineEdit *name = nullptr;
        QLineEdit *code = nullptr;
    } type_;
    // The texts: header Text7, matter Text8, footer Text9.
    struct LetterBoxes {
        QPlainTextEdit *header = nullptr;
        QPlainTextEdit *matter = nullptr;
        QPlainTextEdit *footer = nullptr;

        void clear() const;
        void show(const NoticeTexts &texts) const;
    } letter_;
    QPushButton *accept_ = nullptr; // Command2
    ui::KeyRouter *keys_ = nullptr;
    class QLabel *title_ = nullptr;
};

// Opens (or re-opens) the notice window for the type, with the menu item's rights
// (its Tag: the type's number, then the rights withheld).
void OpenNotice(const QString &typeName, const QString &tag);

} // namespace raridi::messages
