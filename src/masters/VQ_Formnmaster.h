#pragma once
// The notes window: a modal list of narration notes (or, in value-list mode, of the
// values stored in a field) opened by the note keys of a box. The clerk searches by
// typing, picks with Enter (the window hides, and the opener reads the current row),
// leaves with Esc, and in notes mode edits a note in place (F3: Enter saves, Esc
// cancels, Up and Down move to another note), deletes one (Delete), undoes the last
// edit of one (F4), sees where a note belongs (left mouse button held on it) and reads
// the instructions (F1).
//
// Controls: the list MSHFlexGrid1 (column "N. Detail"; each row carries its note's
// number), the search text Label1, the editor frame Picture3 with its box Text2, the
// origin pop-up Text3, the instruction panel Picture1 (pages Picture2_0 to
// Picture2_3, page number Label4, Label5 next, Label6 previous, Label7 "Close") and
// the hidden value-list flag Check1.

#include "ui/ScreenWidgetsFwd.h"

#include <QDialog>
#include <QString>

namespace raridi::masters {

class VQ_Formnmaster : public QDialog {
    Q_OBJECT
public:
    explicit VQ_Formnmaster(QWidget *parent = nullptr);

    // Fills the list with the notes of a box (mode 0), of a screen (2) or all (4).
    void ListNarrationNotes(int mode, const QString &screenName, const QString &boxName);
    // Fills the list with the values stored in a field.
    void ListDistinctFieldValues(const QString &table, const QString &field);
    void setValueListMode(bool on);
    bool valueListMode() const;

    // The keys' operations.
    void DropLastSearchCharacter();
    void AcceptNoteChoice();
    void StartNoteEdit();
    void MoveNoteEditDown();
    void MoveNoteEditUp();
    void SaveNoteEdit();
    void CancelNoteEdit();
    void DeleteNarrationNote();
    void UndoNoteEdit();
    void ShowNoteOrigin(const QPoint &pointerInList);
    void HideNoteOrigin();
    void ShowInstructions();

    // The text in column 0 of the current row (empty when none): the choice after Enter.
    QString chosenText() const;
    ui::FlexGrid *list() const { return grid_; }
    bool editing() const;

    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void build();
    void beginFill();
    void endFill();
    void searchChanged();
    void layEditorOver(int row, int col);
    void moveNoteEditTo(int row);
    qint64 snoOfRow(int row) const;
    void removeListRow(int row);
    void showPage(int page);

    ui::FlexGrid *grid_ = nullptr;
    QLabel *label1_ = nullptr;
    QFrame *picture3_ = nullptr;
    QLineEdit *text2_ = nullptr;
    QLineEdit *text3_ = nullptr;
    QLabel *label2_ = nullptr;
    QFrame *picture1_ = nullptr;
    QWidget *pages_[4] = {};
    QLabel *label4_ = nullptr;
    QLabel *label5_ = nullptr;
    QLabel *label6_ = nullptr;
    QLabel *label7_ = nullptr;
    QCheckBox *check1_ = nullptr;

    int noteEditRow_ = 0;   // NoteEditRow
    int noteEditCol_ = 0;   // NoteEditCol
    QString noteOldText_;   // NoteOldText
    int page_ = 1;
};

} // namespace raridi::masters
