/*
 * Builds the windows for notice types and for letters from one shared FrmTextMaster. Each create
 * function describes its boxes in a layout and adds two small converters; textMasterWindow wraps
 * these and the module's find, check and save functions into the callbacks the window calls. Box
 * contents travel as string lists matched by position alone, so the layout's order and both
 * converters must be changed together.
 */
#include "messages/FrmNoticeType.h"

#include "messages/ModLettermaster.h"
#include "messages/ModNoticeType.h"

namespace raridi::messages {

namespace {

// The window of a text master over its module: `entry` makes the module's entry from the
// one-line boxes' and the text boxes' texts, `texts` the boxes' texts from a stored record.
template <class Entry, class Find, class Texts, class Check, class Save>
FrmTextMaster *textMasterWindow(const TextMasterLayout &layout, Entry entry, Find find, Texts texts, Check check,
                                Save save, FrmTextMaster::Delete remove, QWidget *parent)
{
    // The callbacks capture the functions by value, because the window goes on using them long
    // after this function has returned.
    return new FrmTextMaster(
        layout,
        [find, texts](db::Connection &cnn, const QString &number) -> std::optional<ShownRecord> {
            const auto r = find(cnn, number);
            if (!r)
                return std::nullopt;
            // The stamp travels with the texts and comes back to the save callback as shownStamp,
            // so a save can be tied to the state that was shown.
            return ShownRecord{texts(*r), r->stamp};
        },
        [entry, check](db::Connection &cnn, const QString &number, const QStringList &lines,
                       const QStringList &boxTexts,
                       bool isNew) { return check(cnn, number, entry(lines, boxTexts), isNew); },
        [entry, save](db::Connection &cnn, const QString &number, const QStringList &lines, const QStringList &boxTexts,
                      bool isNew, std::optional<qint64> shownStamp) {
            // The entry is built anew from the lists for the check and again for the save; neither
            // keeps anything for the other.
            return save(cnn, number, entry(lines, boxTexts), isNew, shownStamp);
        },
        std::move(remove), parent);
}

} // namespace

FrmTextMaster *createNoticeTypeWindow(QWidget *parent)
{
    TextMasterLayout l;
    l.formName = QStringLiteral("FrmNoticeType");
    l.title = QStringLiteral("Notices / Certificates Type");
    l.caption2 = QStringLiteral("Documents");
    l.menuKey = QString::fromLatin1(kNoticeTypeMenuKey);
    l.table = QStringLiteral("NoticeType");
    l.refusalLabel = QStringLiteral("Noticetype No ");
    l.lines = {{QStringLiteral("Text2"), QStringLiteral("Name"), 50, true, false},
               {QStringLiteral("Text10"), QStringLiteral("Prefix"), 6, true, false},
               {QStringLiteral("Text5"), QStringLiteral("Start No."), 6, false, true}};
    l.texts = {{QStringLiteral("Text7"), QStringLiteral("Header"), QStringLiteral("Header"), 255, 700},
               {QStringLiteral("Text8"), QStringLiteral("Matter"), QStringLiteral("Matter"), 0, 1500},
               {QStringLiteral("Text9"), QStringLiteral("Footer"), QStringLiteral("Footer"), 255, 700}};
    // Boxes are named here by their widget names, so renaming one in the lists above means
    // renaming it here and in escFromNumber too.
    l.tabOrder = {QStringLiteral("Text2"), QStringLiteral("Text10"), QStringLiteral("Text5"), QStringLiteral("Text7"),
                  QStringLiteral("Text8"), QStringLiteral("Text9"),  QStringLiteral("Command2"),
                  QStringLiteral("Command3"), QStringLiteral("Command4")};
    l.escFromNumber = QStringLiteral("Text7");
    // value() gives an empty string for an index past the end, so a list that is too short yields
    // blank fields and no crash.
    auto entry = [](const QStringList &lines, const QStringList &texts) {
        return NoticeTypeEntry{lines.value(0), lines.value(1), lines.value(2),
                               texts.value(0), texts.value(1), texts.value(2)};
    };
    // The reverse way uses one flat list, the lines first and then the texts: Header is
    // texts.value(0) in the entry but position 3 here, after name, prefix and start number.
    const auto texts = [](const NoticeTypeRecord &r) {
        return QStringList{r.name,         r.prefix,       QString::number(r.startNo),
                           r.texts.header, r.texts.matter, r.texts.footer};
    };
    return textMasterWindow(l, entry, findNoticeType, texts, checkNoticeType, saveNoticeType, deleteNoticeType, parent);
}

FrmTextMaster *createLetterMasterWindow(QWidget *parent)
{
    TextMasterLayout l;
    l.formName = QStringLiteral("FrmLetterMaster");
    l.title = QStringLiteral("Letter Master (E/M/D)");
    l.caption2 = QStringLiteral("Letter In/Out");
    l.menuKey = QString::fromLatin1(kLetterMenuKey);
    l.table = QStringLiteral("LetterMaster");
    l.refusalLabel = QStringLiteral("No ");
    l.lines = {{QStringLiteral("Text2"), QStringLiteral("Name"), 50, true, false}};
    // The order of the rows counts, not the numbers in the box names: Text10 is text 3 (Para 3)
    // and Text9 is text 4 (Footer).
    l.texts = {{QStringLiteral("Text5"), QStringLiteral("Subject"), QStringLiteral("Subject"), 0, 400},
               {QStringLiteral("Text7"), QStringLiteral("Para 1"), QStringLiteral("Para1"), 0, 700},
               {QStringLiteral("Text8"), QStringLiteral("Para 2"), QStringLiteral("Para2"), 0, 700},
               {QStringLiteral("Text10"), QStringLiteral("Para 3"), QStringLiteral("Para3"), 0, 700},
               {QStringLiteral("Text9"), QStringLiteral("Footer"), QStringLiteral("Footer"), 0, 400}};
    l.tabOrder = {QStringLiteral("Text2"),    QStringLiteral("Text7"),    QStringLiteral("Text9"),
                  QStringLiteral("Command2"), QStringLiteral("Command3"), QStringLiteral("Command4"),
                  QStringLiteral("Text5"),    QStringLiteral("Text8"),    QStringLiteral("Text10")};
    l.escFromNumber = QStringLiteral("Text7");
    // With a single line box, only the name comes from lines; subject, three paragraphs and footer
    // are texts 0 to 4.
    auto entry = [](const QStringList &lines, const QStringList &texts) {
        return LetterEntry{lines.value(0), texts.value(0), texts.value(1),
                           texts.value(2), texts.value(3), texts.value(4)};
    };
    const auto texts = [](const LetterRecord &r) {
        const LetterEntry &e = r.entry;
        // Must keep the order of the layout, name first. Two paragraphs swapped here but not in
        // the entry above would change places in the record each time a letter is shown and saved.
        return QStringList{e.name, e.subject, e.para1, e.para2, e.para3, e.footer};
    };
    return textMasterWindow(l, entry, findLetter, texts, checkLetter, saveLetter, deleteLetter, parent);
}

} // namespace raridi::messages
