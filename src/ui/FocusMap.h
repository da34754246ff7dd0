#pragma once
// A screen's map from the fields its refusals name to the boxes that take the focus: the
// focus goes to the box mapped to the field, and nowhere for a field the map leaves out.

#include <QWidget>
#include <initializer_list>
#include <utility>

namespace raridi::ui {

template <class Field>
void focusMapped(Field field, std::initializer_list<std::pair<Field, QWidget *>> boxes)
{
    for (const auto &[f, w] : boxes) {
        if (f == field) {
            if (w)
                w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

} // namespace raridi::ui
