#pragma once
// MaskedDateEdit: the masked date box of the entry screens.
//
// With its default mask "##/##/####" it shows "__/__/____" until digits are typed;
// typed digits fill the places from left to right and skip the "/" separators.
// Text() reads the box as the screens compare it: blanks where nothing was typed, so
// an empty box reads "  /  /    " and a half-typed one "12/03/    ".
//
// Mask notation (as the forms write it): "#" a digit, "9" a digit or blank, "?" a
// letter, "A" a letter or digit, "&" any character, ">" / "<" upper / lower case from
// there on; every other character is shown as it is. An empty mask makes the box a
// plain text box. A typed character that its place does not take is refused, and the
// text stays as it was (a selected date is not emptied by a letter).

#include <QDate>
#include <QLineEdit>

namespace raridi::ui {

class MaskedDateEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit MaskedDateEdit(QWidget *parent = nullptr);

    static constexpr const char *DateMask = "##/##/####";
    static constexpr const char *BlankDate = "  /  /    ";

    QString Mask() const;
    void setMask(const QString &mask);

    // The text with blanks for the places not typed (see above). Without a mask the
    // plain text.
    QString Text() const;
    // Fills the box. With a mask: an empty or blank text ("", "  /  /    ",
    // "__/__/____") empties the box; a date written with one-digit day or month
    // ("1/2/2024") is padded to "01/02/2024"; otherwise the characters fill the places
    // in order. Hides QLineEdit::setText so that callers of this class get the above.
    void setText(const QString &text);

    // Nothing typed.
    bool isBlank() const;
    // Every place of the mask is filled.
    bool isComplete() const;
    // The date typed (dd/mm/yyyy); invalid when the box is incomplete or holds no real
    // date (31/02/2024).
    QDate date() const;
    void setDate(const QDate &d); // an invalid date empties the box

protected:
    // A character that the mask does not take at the cursor is refused before it can
    // replace the selection: a letter typed over a date leaves the date as it was.
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool takesCharacter(QChar ch) const;

    QString m_mask;
};

} // namespace raridi::ui
