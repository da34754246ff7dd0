#pragma once
// A master box of an entry screen as its look-up holds it: the name box, the hidden box of
// the code, the "+" button that adds to the master (none where the box has no button) and
// the look-up over them.

class QLineEdit;
class QPushButton;

namespace raridi::ui {
class LookupBox;
}

namespace raridi::masters {

struct LookupPick {
    QLineEdit *name = nullptr;
    QLineEdit *code = nullptr;
    QPushButton *add = nullptr;
    ui::LookupBox *lookup = nullptr;
};

} // namespace raridi::masters
