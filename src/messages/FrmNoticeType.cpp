#include "messages/FrmNoticeType.h"

#include "messages/ModLettermaster.h"
#include "messages/ModNoticeType.h"

namespace raridi::messages {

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
    l.tabOrder = {QStringLiteral("Text2"), QStringLiteral("Text10"), QStringLiteral("Text5"), QStringLiteral("Text7"),
                  QStringLiteral("Text8"), QStringLiteral("Text9"),  QStringLiteral("Command2"),
                  QStringLiteral("Command3"), QStringLiteral("Command4")};
    l.escFromNumber = QStringLiteral("Text7");
    auto entry = [](const QStringList &lines, const QStringList &texts) {
        return NoticeTypeEntry{lines.value(0), lines.value(1), lines.value(2),
                               texts.value(0), texts.value(1), texts.value(2)};
    };
    return new FrmTextMaster(
        l,
        [](db::Connection &cnn, const QString &number) -> std::optional<QStringList> {
            const auto r = findNoticeType(cnn, number);
            if (!r)
                return std::nullopt;
            return QStringList{r->name,   r->prefix, QString::number(r->startNo),
                               r->header, r->matter, r->footer};
        },
        [entry](db::Connection &cnn, const QString &number, const QStringList &lines, const QStringList &texts,
                bool isNew) { return checkNoticeType(cnn, number, entry(lines, texts), isNew); },
        [entry](db::Connection &cnn, const QString &number, const QStringList &lines, const QStringList &texts,
                bool isNew) { return saveNoticeType(cnn, number, entry(lines, texts), isNew); },
        [](db::Connection &cnn, const QString &number) { return deleteNoticeType(cnn, number); }, parent);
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
    l.texts = {{QStringLiteral("Text5"), QStringLiteral("Subject"), QStringLiteral("Subject"), 0, 400},
               {QStringLiteral("Text7"), QStringLiteral("Para 1"), QStringLiteral("Para1"), 0, 700},
               {QStringLiteral("Text8"), QStringLiteral("Para 2"), QStringLiteral("Para2"), 0, 700},
               {QStringLiteral("Text10"), QStringLiteral("Para 3"), QStringLiteral("Para3"), 0, 700},
               {QStringLiteral("Text9"), QStringLiteral("Footer"), QStringLiteral("Footer"), 0, 400}};
    l.tabOrder = {QStringLiteral("Text2"),    QStringLiteral("Text7"),    QStringLiteral("Text9"),
                  QStringLiteral("Command2"), QStringLiteral("Command3"), QStringLiteral("Command4"),
                  QStringLiteral("Text5"),    QStringLiteral("Text8"),    QStringLiteral("Text10")};
    l.escFromNumber = QStringLiteral("Text7");
    auto entry = [](const QStringList &lines, const QStringList &texts) {
        return LetterEntry{lines.value(0), texts.value(0), texts.value(1),
                           texts.value(2), texts.value(3), texts.value(4)};
    };
    return new FrmTextMaster(
        l,
        [](db::Connection &cnn, const QString &number) -> std::optional<QStringList> {
            const auto r = findLetter(cnn, number);
            if (!r)
                return std::nullopt;
            return QStringList{r->name, r->subject, r->para1, r->para2, r->para3, r->footer};
        },
        [entry](db::Connection &cnn, const QString &number, const QStringList &lines, const QStringList &texts,
                bool isNew) { return checkLetter(cnn, number, entry(lines, texts), isNew); },
        [entry](db::Connection &cnn, const QString &number, const QStringList &lines, const QStringList &texts,
                bool isNew) { return saveLetter(cnn, number, entry(lines, texts), isNew); },
        [](db::Connection &cnn, const QString &number) { return deleteLetter(cnn, number); }, parent);
}

} // namespace raridi::messages
