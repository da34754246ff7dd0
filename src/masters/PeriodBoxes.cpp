/*
 * Creates and empties the date boxes of a period, and judges the To box against the From box with
 * a message when the order is wrong.
 */
#include "masters/PeriodBoxes.h"

#include "common/DateEntry.h"
#include "masters/MasterWindowParts.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/Units.h"

#include <QDate>
#include <QPalette>

namespace raridi::masters::parts {

ui::MaskedDateEdit *periodDateBox(QWidget *parent, const char *name, int left, int top)
{
    auto *m = new ui::MaskedDateEdit(parent);
    m->setObjectName(QString::fromLatin1(name));
    placeTw(m, left, top, 1275, 315);
    QPalette p = m->palette();
    p.setColor(QPalette::Base, ui::vbColor(kEntryYellow));
    m->setPalette(p);
    return m;
}

void clearDateBox(ui::MaskedDateEdit *box)
{
    // The mask is off while the text is emptied and set again afterwards, so the box ends with the
    // blank mask.
    box->setMask(QString());
    box->setText(QString());
    box->setMask(QString::fromLatin1(ui::MaskedDateEdit::DateMask));
}

bool toDateAcceptable(ui::MaskedDateEdit *from, ui::MaskedDateEdit *to, bool blankPasses)
{
    if (common::IsDateOutsideFinYear(to))
        return false;
    const QDate f = from->date();
    const QDate t = to->date();
    const bool dates = f.isValid() && t.isValid();
    // With two valid dates only their order counts, and equal dates pass; blankPasses decides just
    // when one is missing.
    if (dates ? f <= t : blankPasses)
        return true;
    ui::Msg::information(QStringLiteral("To Date Must Be Greater Than From Date ???"));
    return false;
}

} // namespace raridi::masters::parts
