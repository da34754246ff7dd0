#pragma once
// An entry's texts by the boxes of its screen that hold them: the one map through which a
// screen reads its entry for a save and shows a stored entry again.
//
//   const masters::BoxText<TransferEntry> kFacts[] = {{"Text2", &TransferEntry::examYear}, ...};
//   masters::readBoxTexts(this, e, kFacts);   // e.examYear = Text2's text ...
//   masters::showBoxTexts(this, e, kFacts);   // Text2 shows e.examYear ...

#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <cstddef>

namespace raridi::masters {

template <class Entry>
struct BoxText {
    const char *box;          // the box's object name
    QString Entry::*field;    // the entry's text it holds
};

template <class Entry, std::size_t N>
void readBoxTexts(const QWidget *screen, Entry &e, const BoxText<Entry> (&boxes)[N])
{
    for (const BoxText<Entry> &b : boxes)
        e.*b.field = screen->findChild<QLineEdit *>(QString::fromLatin1(b.box))->text();
}

template <class Entry, std::size_t N>
void showBoxTexts(const QWidget *screen, const Entry &e, const BoxText<Entry> (&boxes)[N])
{
    for (const BoxText<Entry> &b : boxes)
        screen->findChild<QLineEdit *>(QString::fromLatin1(b.box))->setText(e.*b.field);
}

} // namespace raridi::masters
