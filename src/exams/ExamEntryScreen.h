#pragma once
// ExamEntryScreen: the entry window the exam area's documents are built on (the exam
// schedule, the timetable, the result and regular test result sheets). Each keeps a
// numbered document: the serial Text1 held for this desktop while it is typed (a hidden
// held-number box and typed flag), its controls by object name, the look-up boxes of
// its header, a line grid, Accept / Print Preview / Delete / Reject and the F2 list of
// stored documents MSHFlexGrid3 in Frame10 with its search note. The mode (a new
// document or a stored one shown) is kept here and draws the Accept caption.
//
// Here stand the steel-blue window with its header band, the list frame, the number
// box, the "+" buttons beside the look-ups, the look-up of a control by name, the focus
// when the window is shown, the number given up when it closes and the list's keys.

#include "exams/ExamWindowParts.h"
#include "exams/MasterRowLookup.h"
#include "ui/ScreenWidgetsFwd.h"
#include "masters/MasterWindowParts.h"
#include "ui/EntryMode.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <initializer_list>

namespace raridi::exams {

class ExamEntryScreen : public QWidget {
public:
    // Reject: "Reject  !!!  Are you Sure ?", then the window closes.
    void rejectClicked();

protected:
    // `shownFocus`: the box the window opens in.
    ExamEntryScreen(const QString &shownFocus, QWidget *parent);

    // The steel-blue window of `name`, `widthTw` by `heightTw` twips, with its header
    // band titled `title`.
    masters::parts::Header beginWindow(const QString &name, int widthTw, int heightTw, const QString &title);

    // The "+" buttons beside the header's look-ups, kept by name (`quickAddRole`: with
    // the QuickAdd right on them).
    struct PlusButton {
        const char *name, *box, *tip;
        int left, top;
    };
    void addPlusButtons(QWidget *frame, bool quickAddRole, std::initializer_list<PlusButton> pluses);
    // A "+" passed over by Enter and Tab while its box holds a name.
    void tabStopWhileBlank(const QString &box, QWidget *plus);

    // Accept, Print Preview (Command10), Delete and Reject in `frame` at `lefts`, `width`
    // wide, kept by name.
    void addButtons(QWidget *frame, std::initializer_list<int> lefts, int top, int width);
    // What the buttons do: "&Ok" (where the window has one), Accept, Delete and Print
    // Preview; Reject asks and closes.
    struct ButtonActions {
        std::function<void()> ok, accept, del, preview;
    };
    void connectButtons(const ButtonActions &act);

    // The F2 list's frame (hidden until F2), its grid and its search note `noteName`.
    void addListFrame(const QString &noteName);
    // The number box over Text1 with the held number in `reserved_` and the typed flag
    // in `typed_` (both made by the window): `keyField` of `table`, a number held
    // elsewhere told after `heldPrefix`; `onShow` shows the document of a number.
    void addNumberBox(const QString &keyField, const QString &table, const QString &heldPrefix,
                      std::function<void()> onShow);

    // A date box of the window (the dd/mm/yyyy mask), kept by name.
    QLineEdit *dateBox(QWidget *frame, const QString &name);
    // A look-up pair over `table` (name box `name` in `look`, hidden code box `code`)
    // matched by `rule`, with the one-column pick list of `query` under `title`; Enter on
    // a found name moves to `focusAfter`. `upperCase`: typed letters become capitals.
    QLineEdit *tableLookup(QWidget *frame, const QString &name, const QString &code, LookupLook look,
                           const QString &table, const QString &codeField, const QString &nameField,
                           const QString &query, const QString &title, const QString &focusAfter,
                           RowLookupRule rule = {}, bool upperCase = false);
    QLineEdit *tableLookup(QWidget *frame, const QString &name, const QString &code, LookupLook look,
                           const NamedMaster &master, const QString &focusAfter, RowLookupRule rule = {},
                           bool upperCase = false);
    // The leave check before an action: the number box's, a date of `dates` outside the
    // year, then every box of `resolving` resolved (a name its table lacks keeps the
    // focus in its box).
    bool leaveChecked(std::initializer_list<const char *> dates, const QList<QWidget *> &resolving);
    // A refusal told (the information or the exclamation icon as it says), the focus on
    // its box.
    void refuse(const ExamRefusal &r);

    QLineEdit *box(const QString &name) const;
    QWidget *control(const QString &name) const { return controls_.value(name); }
    void focusControl(const QString &name);
    // The F2 list's keys; true when taken.
    bool routeListEvent(QObject *watched, QEvent *event);

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    const QString shownFocus_;
    ui::EntryMode mode_ = ui::EntryMode::New;
    QHash<QString, QWidget *> controls_;
    QList<QWidget *> lookups_;
    QLineEdit *number_ = nullptr;
    QLineEdit *reserved_ = nullptr;
    QCheckBox *typed_ = nullptr;
    ui::FlexGrid *grid_ = nullptr;
    masters::parts::ListFrame list_; // Frame10, MSHFlexGrid3 and the search note
    // Accept (Command2), Delete (Command3) and Reject (Command4); Print Preview and the
    // line's Ok beside them.
    masters::parts::EntryButtons buttons_;
    QPushButton *preview_ = nullptr;
    QPushButton *ok_ = nullptr;
    ui::KeyRouter *keys_ = nullptr;
    masters::parts::RecordNumberBox *numberBox_ = nullptr;
};

} // namespace raridi::exams
