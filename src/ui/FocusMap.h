#pragma once
// A screen's map from the fields its refusals name to the boxes that take the focus: the
// focus goes to the box mapped to the field, and nowhere for a field the map leaves out.

#include <QWidget>
#include <initializer_list>
#include <utility>

namespace raridi::ui {

// The box mapped to the field; null for a field the map leaves out.
template <class Field>
QWidget *mappedBox(Field field, std::initializer_list<std::pair<Field, QWidget *>> boxes)
{
    for (const auto &[f, w] : boxes)
        if (f == field)
            return w;
    return nullptr;
}

template <class Field>
void focusMapped(Field field, std::initializer_list<std::pair<Field, QWidget *>> boxes)
{
    if (QWidget *w = mappedBox(field, boxes))
        w->setFocus(Qt::OtherFocusReason);
}

} // namespace raridi::ui
