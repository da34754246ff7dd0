#pragma once
// Notices and certificates: table Notice, one numbered document of a notice type (its
// number the type's prefix followed by a serial: TC1, TC2, ...), with a date, header,
// matter and footer. Printed as form 34 ("NOT") with the school's report lines.
// The window FrmNotice calls these with its boxes' texts.

#include "db/Connection.h"
#include "db/Date.h"
#include "messages/ModNoticeType.h"
#include "messages/TextRecords.h"

#include <vector>

namespace raridi::messages {

inline constexpr int kNoticePrintForm = 34;

struct NoticeRecord {
    Date date;
    qint64 type = 0;
    NoticeTexts texts;
    qint64 stamp = 0; // Changestamp, 0: none (db/TakeForChange.h)
};
// The notice of the number (compared trimmed, without regard to case).
std::optional<NoticeRecord> findNotice(db::Connection &cnn, const QString &numberText);

struct NoticeEntry {
    QString dateText; // dd/mm/yyyy
    QString typeName; // the type box
    qint64 type = 0;  // its number
    QString header;
    QString matter;
    QString footer;
};

// The focus fields of a refusal: Code the number, FromDate the date, Reason the matter
// (None: the type box, which takes no focus).
std::optional<Refusal> checkNotice(db::Connection &cnn, const QString &numberText, const NoticeEntry &e, bool isNew);

// Writes the notice and its audit row "Notice/Certificate" in one transaction; the
// checks run again inside it. A new notice (`isNew`) is only ever added; a stored one
// with `shownStamp` only while it bears that stamp ("Notice No. TC3 was changed or
// deleted on another desktop since this screen showed it: show it again ???"). The
// outcome holds the stamp the notice ends with.
SaveOutcome saveNotice(db::Connection &cnn, const QString &numberText, const NoticeEntry &e, bool isNew,
                       std::optional<qint64> shownStamp = std::nullopt);

// Deletes the notice with its recycle-bin copy ("NOTICE/CERTIFICATES") and audit row. With
// `shownStamp` (the stamp its window loaded), only that notice: one corrected or saved
// anew on another desktop since is refused (InUse, "Notice No. TC3 was changed or
// deleted on another desktop ...") and stays as it is.
DeleteOutcome deleteNotice(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp = std::nullopt);

// The statements of the print, "::"-joined: the notice, every type, the school's
// report lines; and the values bound to them (the number, as the box holds it).
QString noticePrintQueries();
std::vector<db::Params> noticePrintParams(const QString &numberText);

// Declares print form 34 with its default layout "NOTICE".
void registerNoticePrintForm();

} // namespace raridi::messages
