/*
 * Runs one entry form for two tables, authors and publishers, with the AddressMaster passed in
 * deciding which table is read and written. The number box drives it: showRecord looks the number
 * up, fills the boxes and sets the entry mode, and save and deleteRecord later act on that number.
 * The mode decides whether a save is new or a change, and the stamp kept by showRecord travels
 * with the save or delete.
 */
#include "library/FrmAddressMaster.h"

#include "common/NumberReservation.h"
#include "common/ReadOrNone.h"
#include "ui/FlexGrid.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace raridi::library {

namespace parts = masters::parts;
using masters::EntryField;
using masters::Refusal;

namespace {
// The index into these captions is also the index into address_ and AddressRecord::address, so a
// change of order here must be made in what those hold as well.
const char *const kCaptions[kAddressFields] = {"Address1", "Address2", "City", "State", "Phone", "Mobile"};
const std::vector<parts::ListColumn> kListColumns = {{"No.", 700},      {"Name", 3500},  {"Address1", 3000},
                                                      {"Address2", 3000}, {"City", 2000},  {"State", 2000},
                                                      {"Phone", 2000},    {"Mobile", 2000}};

const masters::ListedMasterForm::Spec kAuthorSpec{
    "frmAuthormaster1", "frmAuthormasterForm", "  Author",  "Author Master Creation", "Author Master",
    " Author ",         nullptr,               kAuthorMenuKey, "Authorno",            "Author",
    "Author Not Saved ???", "Author Not Deleted ???", false, false, "Author No "};
const masters::ListedMasterForm::Spec kPublisherSpec{
    "frmPublishermaster1", "frmPublishermasterForm", "  Publisher", "Publisher Master Creation", "Publisher Master",
    " Publisher ",         nullptr,                  kPublisherMenuKey, "Publisherno",          "Publisher",
    "Publisher Not Saved ???", "Publisher Not Deleted ???", false, false, "Publisher No "};

// Every table name other than Author gets the publisher's spec, so a third master would need its
// own branch here.
const masters::ListedMasterForm::Spec &specOf(const AddressMaster &master)
{
    return master.table == QLatin1String("Author") ? kAuthorSpec : kPublisherSpec;
}
} // namespace

// The base is built before master_ is set, so specOf reads the parameter. master_ is a reference
// and the AddressMaster must outlive the form. Virtual calls made while build() runs reach the
// overrides of this class, not those of a class derived from it.
AddressMasterForm::AddressMasterForm(const AddressMaster &master, Mode mode, QWidget *parent)
    : LibraryMasterForm(mode, specOf(master), {60, 840, 6360, 4275, 3750, 3990}, parent), master_(master)
{
    build();
}

void AddressMasterForm::build()
{
    const bool main = mode_ == MainMenu;
    buildWindow(main ? 13260 : 6480, 6000);

    const int frameW = main ? 6600 : 6360;
    frame1_ = parts::frame(this, QStringLiteral("Frame1"), QString::fromLatin1(spec_.frameCaption));
    parts::placeTw(frame1_, 60, 840, frameW, 4050);
    const int boxLeft = 1300;
    const int boxW = frameW - boxLeft - 180;
    // Places caption and box on line i, 450 twips apart: the number at 300, the name at 750, and
    // the sixth address box (i = 7) at 3450.
    auto row = [&](int i, const QString &caption, QLineEdit *box, int w) {
        auto *l = parts::label(frame1_, QString(), caption);
        parts::placeTw(l, 150, 300 + i * 450, 1100, 315);
        parts::placeTw(box, boxLeft, 300 + i * 450, w, 315);
    };
    text1_ = parts::entryBox(frame1_, QStringLiteral("Text1"));
    row(0, QStringLiteral("No."), text1_, 1200);
    text2_ = parts::entryBox(frame1_, QStringLiteral("Text2"), 100);
    row(1, QStringLiteral("Name"), text2_, boxW);
    parts::upperCaseTyping(text2_);
    for (int i = 0; i < kAddressFields; ++i) {
        address_[size_t(i)] = parts::entryBox(frame1_, QStringLiteral("Text%1").arg(i + 3), i < 2 ? 100 : 50);
        row(i + 2, QString::fromLatin1(kCaptions[i]), address_[size_t(i)], i < 2 ? boxW : boxW / 2 + 600);
    }

    buildButtonsAndList(4950, frameW, 900, 300, 1635, {6780, 840, 6420, 5010, 4480, 4720});
    buildNumber(QStringLiteral("Text9"), QStringLiteral("Check2"));
    connect(command2_, &QPushButton::clicked, this, &AddressMasterForm::save);

    QList<QWidget *> fields{text1_, text2_};
    for (QLineEdit *b : address_)
        fields << b;
    fields << command2_ << command3_ << command4_;
    finishBuild(fields, {command2_, command3_, command4_});
}

void AddressMasterForm::showRecord()
{
    text2_->clear();
    for (QLineEdit *b : address_)
        b->clear();
    // The old values are cleared before this read, so a number with no record leaves blank boxes
    // and the New mode.
    std::optional<AddressRecord> rec = common::readOrNone(findAddressRecord, master_, text1_->text());
    showStamp(rec ? rec->stamp : std::nullopt);
    if (rec) {
        text2_->setText(rec->name);
        for (int i = 0; i < kAddressFields; ++i)
            address_[size_t(i)]->setText(rec->address[size_t(i)]);
        ui::setEntryMode(entryMode_, ui::EntryMode::Stored, command2_);
    } else {
        ui::setEntryMode(entryMode_, ui::EntryMode::New, command2_);
    }
    users::ApplyRightsToFormControls(this);
}

void AddressMasterForm::fillGrid()
{
    std::vector<QStringList> cells;
    common::listOrNone([&](db::Connection &cnn) {
        // Cells go to the grid in the order the record lists them, which must therefore match
        // kListColumns.
        for (const std::vector<QString> &r : listAddressRecords(cnn, master_))
            cells.emplace_back(r.begin(), r.end());
    });
    parts::fillList(grid_, label2_, kListColumns, cells);
}

void AddressMasterForm::save()
{
    const bool isNew = entryMode_ == ui::EntryMode::New;
    const QString number = text1_->text();
    AddressRecord rec;
    rec.name = text2_->text();
    for (int i = 0; i < kAddressFields; ++i)
        rec.address[size_t(i)] = address_[size_t(i)]->text();
    rec.stamp = stampShown();
    // Both lambdas hold references to rec, number and isNew, so they have to run before save()
    // returns. The first gives the reason to refuse, if there is one; the second writes.
    runMasterSave(
        [&]() -> std::optional<Refusal> {
            if (auto refusal = checkAddressRecord(common::Cnn(), master_, number, rec.name, isNew))
                return refusal;
            // A new number must still be held for this desktop.
            if (isNew) {
                QString holder;
                // A failed hold refuses the save when it names a holder. A failure that names none
                // passes this check and goes on to saveAddressRecord.
                if (!number_->holdTypedNumber(&holder) && !holder.isEmpty())
                    return Refusal{common::reservationRefusal(master_.label + QStringLiteral(" No "), number.trimmed(), holder),
                                   EntryField::Code, true};
            }
            return std::nullopt;
        },
        [&] { return saveAddressRecord(common::Cnn(), master_, number, rec, isNew); });
}

// A stored record is shown again as it was saved.
masters::DeleteOutcome AddressMasterForm::deleteRecord()
{
    return deleteAddressRecord(common::Cnn(), master_, text1_->text(), shownStamp_);
}

// ---- the windows --------------------------------------------------------------------

} // namespace raridi::library
