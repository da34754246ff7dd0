#pragma once
// The student photo of the admission form: attached to the layout's section "GH1a", it
// reads the admission number that the section is about to print (its field object
// "Admissionno1") and puts that student's photo (table Spic) into the section's
// picture object "Picture1". A student without a photo leaves the picture as it is.

#include "db/Connection.h"
#include "report/Report.h"

namespace raridi::output {

class ClsRaridi {
public:
    explicit ClsRaridi(db::Connection &cnn) : cnn_(cnn) {}
    // Attaches the handler to the section of the report (the runner passes "GH1a").
    void attach(report::Report &report, const QString &sectionName = QStringLiteral("GH1a"));
    // One formatting of the section.
    void format(report::FormatEvent &e);

private:
    db::Connection &cnn_;
};

} // namespace raridi::output
