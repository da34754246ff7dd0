#pragma once
// The printouts of a stored book issue and book return: print forms "Library Book
// Issue" and "Library Book Return" with their default layouts LIBISSUE and LIBRETURN.

#include "output/ReportRunner.h"

#include <QString>

namespace raridi::library {

inline constexpr const char *kIssuePrintForm = "Library Book Issue";
inline constexpr const char *kReturnPrintForm = "Library Book Return";

void registerLibraryPrintForms();

// The statements that feed each layout, for the document's number.
QString bookIssueQueryList(qint64 issueNo);
QString bookReturnQueryList(qint64 returnNo);

// Through the print option window, as the screens' Print Preview.
output::RunOutcome printBookIssue(qint64 issueNo);
output::RunOutcome printBookReturn(qint64 returnNo);

} // namespace raridi::library
