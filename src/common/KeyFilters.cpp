#include "common/KeyFilters.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <vector>

namespace raridi::common {

namespace {

// One word of a completer: the entries that stand for it are its beginnings of
// `minPrefix` letters or more (0: none), plus the listed extra entries.
struct Word {
    Word(const char *w, int min = 1, QStringList more = {})
        : word(QString::fromLatin1(w)), minPrefix(min), extra(std::move(more)) {}
    QString word;
    int minPrefix;
    QStringList extra;
};

const std::vector<Word> &wordsOf(FixedWords list)
{
    static const std::vector<Word> gender = {{"MALE"}, {"FEMALE"}};
    static const std::vector<Word> marital = {{"MARRIED"}, {"UNMARRIED"}};
    static const std::vector<Word> earnDeduct = {{"EARNING"}, {"DEDUCTION"}};
    static const std::vector<Word> crDr = {{"CR", 0, {"C", "CR", "Cr"}}, {"DR", 0, {"D", "DR", "Dr"}}};
    static const std::vector<Word> bookItem = {{"ITEM"}, {"BOOK"}};
    static const std::vector<Word> stockType = {{"SALE"}, {"LIBRARY"}, {"OTHERS"}};
    static const std::vector<Word> leavingType = {
        {"RARIDI LEAVING", 1, {"S"}}, {"TRANSFER OUT"}, {"SUSPENDED", 2}, {"EXPELLED OUT"}};
    static const std::vector<Word> payMode = {
        {"CASH", 0, {"C", "CA", "CAS", "CASH"}},
        {"CHEQUE", 2},
        {"DRAFT", 0, {"D", "DR", "DRA", "DRAF", "DRAFT", "DD"}},
        {"ECS"}};
    switch (list) {
    case FixedWords::Gender: return gender;
    case FixedWords::Marital: return marital;
    case FixedWords::EarnDeduct: return earnDeduct;
    case FixedWords::CrDr: return crDr;
    case FixedWords::BookItem: return bookItem;
    case FixedWords::StockType: return stockType;
    case FixedWords::LeavingType: return leavingType;
    case FixedWords::PayMode: return payMode;
    }
    return gender;
}

bool accepts(const Word &w, const QString &entry)
{
    if (w.extra.contains(entry))
        return true;
    return w.minPrefix > 0 && entry.size() >= w.minPrefix && w.word.startsWith(entry);
}

bool completeBox(FixedWords list, QLineEdit *box, QLineEdit *codeBox = nullptr)
{
    if (!box)
        return false;
    QString text = box->text();
    int position = 0;
    if (!completeFixedWord(list, text, &position))
        return false;
    if (position == 0) // empty entry: nothing to write
        return true;
    box->setText(text);
    if (codeBox)
        codeBox->setText(QString::number(position));
    return true;
}

bool inSet(int key, const char *set)
{
    if (key < 1 || key > 255)
        return false;
    for (const char *p = set; *p; ++p)
        if (static_cast<unsigned char>(*p) == key)
            return true;
    return false;
}

bool isAsciiAlnum(int key)
{
    return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z');
}

int filterKey(int &key, const char *set)
{
    if (!(key == 8 || key == 13 || inSet(key, set)))
        key = 0;
    return key;
}

// Marks of the flag routine and of the tidy-up (neither holds the space).
constexpr const char *kFlagMarks = "!#$%&()*+,-./:;<=>?@[\\]^_`{}~";
constexpr const char *kKeepMarks = "!\"#$%&'()*+-./:;<=>?@[]^_`{}~";

class KeyFilterObject : public QObject {
public:
    KeyFilterObject(QWidget *parent, KeyFilterFn fn) : QObject(parent), fn_(fn) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *ke = static_cast<QKeyEvent *>(event);
            const QString t = ke->text();
            // Only typed characters, Backspace and Enter meet the filter. Keys that
            // type nothing pass on to the box and the screen: Tab and Shift+Tab (moves
            // between fields), Esc (the screen's own Esc), and Ctrl or Alt with a key
            // (Ctrl+A selects the box's text, Ctrl+C copies, Alt+letter presses a button).
            const int k = ke->key();
            const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
            const bool backspace = k == Qt::Key_Backspace;
            const bool chord = ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
            if (t.size() == 1 && !chord && (enter || backspace || t.at(0).isPrint())) {
                int key = enter ? 13 : backspace ? 8 : int(t.at(0).unicode());
                if (fn_(key) == 0)
                    return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    KeyFilterFn fn_;
};

} // namespace

// ---- completers ---------------------------------------------------------------------

bool completeFixedWord(FixedWords list, QString &text, int *position)
{
    if (position)
        *position = 0;
    const QString entry = text.trimmed();
    if (entry.isEmpty())
        return true;
    const auto &words = wordsOf(list);
    for (size_t i = 0; i < words.size(); ++i) {
        if (accepts(words[i], entry)) {
            text = words[i].word;
            if (position)
                *position = int(i) + 1;
            return true;
        }
    }
    return false;
}

QStringList fixedWords(FixedWords list)
{
    QStringList out;
    for (const auto &w : wordsOf(list))
        out << w.word;
    return out;
}

bool CompleteGenderText(QLineEdit *box) { return completeBox(FixedWords::Gender, box); }
bool CompleteMaritalText(QLineEdit *box) { return completeBox(FixedWords::Marital, box); }
bool CompleteEarnDeductText(QLineEdit *box) { return completeBox(FixedWords::EarnDeduct, box); }
bool CompleteCrDrText(QLineEdit *box) { return completeBox(FixedWords::CrDr, box); }
bool CompleteBookItemText(QLineEdit *box) { return completeBox(FixedWords::BookItem, box); }
bool CompleteLeavingTypeText(QLineEdit *box) { return completeBox(FixedWords::LeavingType, box); }
bool CompletePayModeText(QLineEdit *box) { return completeBox(FixedWords::PayMode, box); }
bool CompleteStockTypeText(QLineEdit *box, QLineEdit *codeBox)
{
    return completeBox(FixedWords::StockType, box, codeBox);
}

// ---- key filters --------------------------------------------------------------------

int FilterAmountKey(int &key) { return filterKey(key, "0123456789.-"); }
int FilterAmountKeyAlt(int &key) { return filterKey(key, "0123456789.-"); }
int FilterUnsignedAmountKey(int &key) { return filterKey(key, "0123456789."); }
int FilterCodeKey(int &key)
{
    return filterKey(key, "0123456789-()ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
}

void FlagDigitKey(int key, QCheckBox *flag)
{
    if (flag && (key == 8 || (key >= '0' && key <= '9')))
        flag->setChecked(true);
}

void FlagTextKey(int key, QCheckBox *flag)
{
    if (flag && (key == 8 || key == 13 || isAsciiAlnum(key) || inSet(key, kFlagMarks)))
        flag->setChecked(true);
}

QObject *installKeyFilter(QWidget *widget, KeyFilterFn filter)
{
    if (!widget || !filter)
        return nullptr;
    auto *f = new KeyFilterObject(widget, filter);
    widget->installEventFilter(f);
    return f;
}

// ---- text splitters -------------------------------------------------------------------

QString TextBeforeLastSpace(const QString &text)
{
    const qsizetype i = text.lastIndexOf(QLatin1Char(' '));
    return i < 0 ? QString() : text.left(i);
}

QString TextAfterLastSpace(const QString &text)
{
    const qsizetype i = text.lastIndexOf(QLatin1Char(' '));
    return i < 0 ? QString() : text.mid(i + 1);
}

QString TextBeforeLastPlus(const QString &text)
{
    const qsizetype i = text.lastIndexOf(QLatin1Char('+'));
    return i < 0 ? QString() : text.left(i);
}

QString TextAfterLastPlus(const QString &text)
{
    const qsizetype i = text.lastIndexOf(QLatin1Char('+'));
    const QString after = i < 0 ? QString() : text.mid(i + 1);
    return after.isEmpty() ? text : after;
}

// ---- tidy-up ----------------------------------------------------------------------------

QString stripTrailingInvalidChars(const QString &text)
{
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const int c = text.at(i).unicode();
        if (isAsciiAlnum(c) || inSet(c, kKeepMarks))
            return text.left(i + 1);
    }
    return QString();
}

void StripTrailingInvalidChars(QWidget *box)
{
    if (auto *le = qobject_cast<QLineEdit *>(box)) {
        if (!le->text().isEmpty())
            le->setText(stripTrailingInvalidChars(le->text()));
    } else if (auto *pe = qobject_cast<QPlainTextEdit *>(box)) {
        const QString t = pe->toPlainText();
        if (!t.isEmpty() && stripTrailingInvalidChars(t) != t)
            pe->setPlainText(stripTrailingInvalidChars(t));
    } else if (auto *te = qobject_cast<QTextEdit *>(box)) {
        const QString t = te->toPlainText();
        if (!t.isEmpty() && stripTrailingInvalidChars(t) != t)
            te->setPlainText(stripTrailingInvalidChars(t));
    }
}

void typeLettersInCapitals(QLineEdit *box)
{
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString &t) {
        QString u = t;
        for (QChar &c : u)
            if (c >= 'a' && c <= 'z')
                c = c.toUpper();
        if (u != t) {
            const int pos = box->cursorPosition();
            box->setText(u);
            box->setCursorPosition(pos);
        }
    });
}

} // namespace raridi::common
