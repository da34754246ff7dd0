#pragma once
// The colours of the pick and criteria windows: their blue ground, the green of their
// buttons and the dark orange of the button that has the focus, and the one way a
// widget of theirs is painted.

#include <QColor>
#include <QPushButton>

namespace raridi::picklists {

inline const QColor kPickBack(86, 158, 192);   // &H00C09E56
inline const QColor kButtonGreen(0, 192, 0);   // &H0000C000
inline const QColor kButtonFocus(192, 64, 0);  // &H000040C0

// Which roles of a palette a painting sets: the window and button roles only, or the
// edit boxes' roles (Base, Text) as well.
enum class PaintRoles { WindowAndButton, WithBoxes };

// `w` on `back` with its text in `fore` (an invalid colour leaves that side as it is).
void paintWidget(QWidget *w, const QColor &back, const QColor &fore = QColor(),
                 PaintRoles roles = PaintRoles::WindowAndButton);

// A button painted green, dark orange while it has the focus; Enter on it is the key
// router's business (it is no default button).
class FocusColourButton : public QPushButton {
public:
    FocusColourButton(const QString &text, QWidget *parent, PaintRoles roles = PaintRoles::WindowAndButton);

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    const PaintRoles roles_;
};

} // namespace raridi::picklists
