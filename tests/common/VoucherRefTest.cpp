// Display references of ledger lines: conversion of the stored source texts, splitting
// a reference, and opening the document behind it.

#include "common/VoucherRef.h"

#include "db/Schema.h"
#include "support/BooksCheck.h"
#include "support/TestDb.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::common;

namespace {

// Supplies two receipt lines for the adjustment look-up. Their Fromno is the source text without
// its leading S, so "SMAdj7" finds 'MAdj7' and becomes "RCP::41".
class VoucherRefTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
        // The table is created only when the catalogue lacks it, so the fixture works with either
        // schema and does not fail on a duplicate.
        if (!db::Schema::readCatalogue(cnn()).table("moneydetail"))
            cnn().execScript("CREATE TABLE moneydetail (Sno INTEGER, Fromno VARCHAR(20))");
        cnn().exec("INSERT INTO moneydetail (Sno, Fromno) VALUES (41, 'MAdj7')");
        cnn().exec("INSERT INTO moneydetail (Sno, Fromno) VALUES (42, 'AAdj3')");
    }
};

TEST_F(VoucherRefTest, SourceTextsBecomeDisplayReferences)
{
    struct Case {
        const char *source, *reference;
    } cases[] = {
        {"OPBAL45", "OPBAL::45"},
        {"opbal45", "opbal45"},          // OPBAL only as written
        {"SFee1024", "ADM::1024"},
        {"sfee9", "ADM::9"},
        {"SOPDUE12", "ADM::12"},         // an admission's opening dues
        {"  SMFee312 ", "DBILL::312"},
        {"SFDis5", "DIS::5"},
        {"SSALE 15", "SALE:: 15"},       // the blank after the prefix stays
        {"ESALARY8", "ESAL::8"},
        {"SPURCHASE17", "PUR::17"},      // the supplier line of a purchase
        {"Purchase18", "PUR::18"},
        {"SMAdj7", "RCP::41"},           // the receipt that carries the adjustment
        {"SAAdj3", "RCP::42"},
        {"SSAdj99", "RCP::"},            // no receipt carries it
        {"ELOAN4", "ELOAN4"},
        {" 1207 ", "1207"},
        {"", ""},
    };
    // Shows the rules together: "  SMFee312 " is trimmed, its prefix is swapped for the code and
    // gives "DBILL::312". Texts with no known prefix, such as "ELOAN4", pass through unchanged.
    // "sfee9" matches in any case, unlike OPBAL.
    for (const Case &c : cases) {
        // The function trims its argument in place, so each case needs a fresh QString that can be
        // modified and then inspected.
        QString source = c.source;
        EXPECT_EQ(SourceToVoucherRef(source, cnn()), c.reference) << c.source;
        EXPECT_EQ(source, QString(c.source).trimmed()) << "argument trimmed in place";
    }
}

TEST_F(VoucherRefTest, AdjustmentLookUpInsideATransactionLeavesItUsable)
{
    db::Transaction tx(cnn());
    cnn().exec("INSERT INTO moneydetail (Sno, Fromno) VALUES (43, 'SAdj1')");
    // Receipt 43 is not committed yet, so the look-up finds it only by running on the same
    // connection and inside the open transaction.
    EXPECT_EQ(SourceToVoucherRef(QString("SSAdj1"), cnn()), "RCP::43");
    tx.commit();
    // Two rows from SetUp plus the one inserted here: the look-up neither ended the transaction
    // nor undid its work.
    EXPECT_EQ(cnn().scalar("SELECT COUNT(*) FROM moneydetail").toInt(), 3);
}

// Splitting needs no database, hence the plain TEST. "A:B:C" yields "A" and "C". An empty code, as
// in ":15", falls back to VCH. When nothing but blanks follows the last colon, the whole reference
// comes back as the number, so "SALE::" yields "SALE::".
TEST(VoucherRefSplit, CodeBeforeTheFirstColonNumberAfterTheLast)
{
    struct Case {
        const char *ref, *type, *number;
    } cases[] = {
        {"ADM::1024", "ADM", "1024"}, {"DBILL::77", "DBILL", "77"}, {"1207", "VCH", "1207"},
        {":15", "VCH", "15"},         {"  :15", "VCH", "15"},       {"SALE::", "SALE", "SALE::"},
        {"PUR:: 9", "PUR", " 9"},     {"", "VCH", ""},              {"A:B:C", "A", "C"},
        {"RCP::  ", "RCP", "RCP::  "},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(GetVoucherRefType(c.ref), c.type) << c.ref;
        EXPECT_EQ(GetVoucherRefNumber(c.ref), c.number) << c.ref;
    }
}

// Records the openers' calls and the message boxes.
class OpenDocument : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto &reg = ui::ScreenRegistry::instance();
        // The registry is shared by the whole process, so it is emptied first to make sure that
        // only the recording openers answer.
        reg.clear();
        for (const char *kind : {"RCP", "VCH", "PUR", "SALE", "ESAL", "DBILL", "DIS", "ADM", "OPBAL"})
            reg.registerDocumentOpener(kind, [this, kind](const QString &no, QWidget *caller, int mode) {
                // Calls are kept as "code number mode", for example "RCP 41 1", so one string
                // comparison checks all three arguments.
                calls.push_back(QStringLiteral("%1 %2 %3").arg(kind, no).arg(mode));
                callers.push_back(caller);
            });
        previous_ = ui::Msg::setHandler([this](const ui::MsgRequest &r) {
            messages << r.text;
            return ui::MsgAnswer{};
        });
    }
    // Both the message handler and the openers capture this fixture by pointer, so they must be
    // removed before it is destroyed.
    void TearDown() override
    {
        ui::Msg::setHandler(previous_);
        ui::ScreenRegistry::instance().clear();
    }
    QStringList calls, messages;
    std::vector<QWidget *> callers;
    ui::Msg::Handler previous_;
};

// The expected mode is 1 throughout. Blanks are dropped before the opener is called: "SALE:: 15"
// arrives as 15, although GetVoucherRefNumber keeps a blank after the colons.
TEST_F(OpenDocument, EachCodeOpensItsDocumentInViewMode)
{
    QWidget owner;
    struct Case {
        const char *ref, *call;
    } cases[] = {
        {"RCP::41", "RCP 41 1"},   {"1207", "VCH 1207 1"}, {"PUR::17", "PUR 17 1"},
        {"SALE:: 15", "SALE 15 1"}, {"ESAL::8", "ESAL 8 1"}, {"DBILL::312", "DBILL 312 1"},
        {"DIS::5", "DIS 5 1"},     {"ADM::1024", "ADM 1024 1"},
        {" OPBAL::45 ", "OPBAL 45 1"}, // the account of the opening balance, not account 0
        {"ELOAN4", "VCH ELOAN4 1"},
    };
    for (const Case &c : cases) {
        // Only calls is reset for each case; callers keeps growing, which is why the check below
        // looks at its last entry.
        calls.clear();
        EXPECT_TRUE(OpenVoucherRefDocument(&owner, c.ref)) << c.ref;
        EXPECT_EQ(calls, QStringList{c.call}) << c.ref;
        EXPECT_EQ(callers.back(), &owner);
    }
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(OpenDocument, UnknownCodesOpenNothingAndMissingNumbersSaySo)
{
    QWidget owner;
    // An unknown code returns false silently, whereas a known code without a document also shows a
    // message.
    EXPECT_FALSE(OpenVoucherRefDocument(&owner, "INV::12"));
    EXPECT_FALSE(OpenVoucherRefDocument(&owner, "adm::12")); // codes compare with case
    EXPECT_TRUE(messages.isEmpty());

    // An adjustment whose receipt was not found: no receipt "RCP::" is opened.
    EXPECT_FALSE(OpenVoucherRefDocument(&owner, "RCP::"));
    EXPECT_TRUE(calls.isEmpty());
    // Stops the test here if no message came, since reading messages[0] from an empty list would
    // be invalid.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Document Not Found !!!"));

    // A kind whose screen is not there.
    ui::ScreenRegistry::instance().clear();
    EXPECT_FALSE(OpenVoucherRefDocument(&owner, "SALE::3"));
    // The list is not cleared in between, so 2 means exactly one further message for the
    // unregistered SALE opener.
    EXPECT_EQ(messages.size(), 2);
}

} // namespace
