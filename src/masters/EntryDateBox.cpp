#include "masters/EntryDateBox.h"

#include "masters/MasterWindowParts.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Units.h"

namespace raridi::masters::parts {

ui::MaskedDateEdit *entryDateBox(QWidget *parent, const QString &name, int left, int top, int width, int height)
{
    auto *box = new ui::MaskedDateEdit(parent);
    box->setObjectName(name);
    placeTw(box, left, top, width, height);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, ui::vbColor(kEntryYellow));
    box->setPalette(p);
    return box;
}

} // namespace raridi::masters::parts
