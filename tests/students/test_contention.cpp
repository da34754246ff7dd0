// An admission save and a restore from the recycle bin that meet another desktop's
// transaction (a serialization failure or a deadlock, made on purpose on PostgreSQL) run
// again and write once; when every try meets one, the clerk reads plain words and
// nothing is written.
#include "StudentsFixture.h"

#include "support/MadeContention.h"
#include "tools/Vq_ModDeleRec.h"

using namespace raridi;
using namespace raridi::students;

namespace raridi::test {
namespace {

class AdmissionContention : public StudentsTest {
protected:
    void SetUp() override
    {
        StudentsTest::SetUp();
        if (!IsSkipped() && !onPostgres())
            GTEST_SKIP() << "SQLite lets one desktop write at a time: a save never meets another's transaction";
    }

    // The rows an admission writes, each table's count for the number.
    QStringList written(qint64 no)
    {
        QStringList out;
        for (const char *t : {"Admission", "Admissionfee", "AdmissionFeedetail", "Documentdetail"})
            out << QStringLiteral("%1:%2").arg(QString::fromLatin1(t)).arg(rows(QString::fromLatin1(t), QStringLiteral("Admissionno = ?"), {no}));
        out << QStringLiteral("ledger:%1").arg(rows(QStringLiteral("Voucherdetail"), QStringLiteral("Voucherno = ?"),
                                                    {QStringLiteral("FEE%1").arg(no)}));
        out << QStringLiteral("audit:%1").arg(rows(QStringLiteral("Userlog"), QStringLiteral("Rectype = 'Admission' AND Recno = ?"),
                                                   {QString::number(no)}));
        return out;
    }
};

TEST_F(AdmissionContention, AnAdmissionSavedOrRestoredBesideAnotherDesktopIsWrittenOnce)
{
    const QStringList once{"Admission:1", "Admissionfee:1", "AdmissionFeedetail:1", "Documentdetail:1", "ledger:1", "audit:1"};
    for (const MadeContention::Kind kind : {MadeContention::Kind::SerializationFailure, MadeContention::Kind::Deadlock}) {
        SCOPED_TRACE(kind == MadeContention::Kind::Deadlock ? "deadlock" : "serialization failure");
        AdmissionScreen s = openNew();
        fill(s);
        s.documents = {{"BIRTH CERTIFICATE", 1}};
        s.feeLines = {{QStringLiteral("TUITION FEE"), Money::fromRupees(500), 501, Money()}};
        const qint64 no = s.admissionNo.toLongLong();
        {
            // Two tries undone by the server, the third saved.
            MadeContention made(cnn(), QStringLiteral("Admission"), 2, kind);
            const AdmissionOutcome o = SaveAdmissionRecord(common::Cnn(), s);
            EXPECT_EQ(o.status, AdmissionOutcome::Done) << o.refusal.message.toStdString();
            EXPECT_EQ(made.made(), 3);
        }
        EXPECT_EQ(written(no), once);
        EXPECT_EQ(rows(QStringLiteral("XXX"), QStringLiteral("Sno = ?"), {QStringLiteral("Admission%1").arg(no)}), 0);
        CloseAdmissionScreen(common::Cnn(), s);

        // Deleted, then restored from the recycle bin beside the same.
        AdmissionScreen d;
        OpenAdmissionView(common::Cnn(), d, QString::number(no));
        ASSERT_EQ(DeleteAdmissionRecord(common::Cnn(), d).status, AdmissionOutcome::Done);
        CloseAdmissionScreen(common::Cnn(), d);
        const qint64 sno = cnn().scalar(QStringLiteral("SELECT MAX(Sno) FROM DeleRec")).toLongLong();
        {
            MadeContention made(cnn(), QStringLiteral("Admission"), 2, kind);
            const tools::RestoreOutcome r = tools::restoreRecycleEntry(cnn(), sno);
            EXPECT_EQ(r.status, tools::RestoreOutcome::Restored) << r.message.toStdString();
            EXPECT_EQ(made.made(), 3);
        }
        EXPECT_EQ(rows(QStringLiteral("Admission"), QStringLiteral("Admissionno = ?"), {no}), 1);
        EXPECT_EQ(rows(QStringLiteral("DeleRec"), QStringLiteral("Sno = ?"), {sno}), 0);
        EXPECT_EQ(rows(QStringLiteral("Voucherdetail"), QStringLiteral("Voucherno = ?"), {QStringLiteral("FEE%1").arg(no)}), 1);
        EXPECT_EQ(rows(QStringLiteral("Userlog"), QStringLiteral("Action = 'Restored' AND Recno = ?"), {QString::number(no)}), 1);
    }

    // Every try meets one: said in plain words, nothing written, the number still held.
    AdmissionScreen s = openNew();
    fill(s);
    s.feeLines = {{QStringLiteral("TUITION FEE"), Money::fromRupees(500), 501, Money()}};
    const qint64 no = s.admissionNo.toLongLong();
    MadeContention made(cnn(), QStringLiteral("Admission"), 1000);
    const AdmissionOutcome o = SaveAdmissionRecord(common::Cnn(), s);
    EXPECT_EQ(o.status, AdmissionOutcome::Failed);
    EXPECT_EQ(o.refusal.message, QStringLiteral("Admission Not Saved ???\r") + db::Contention::words());
    EXPECT_EQ(made.made(), db::kContentionTries);
    EXPECT_EQ(written(no), (QStringList{"Admission:0", "Admissionfee:0", "AdmissionFeedetail:0", "Documentdetail:0",
                                        "ledger:0", "audit:0"}));
    EXPECT_EQ(rows(QStringLiteral("XXX"), QStringLiteral("Sno = ?"), {QStringLiteral("Admission%1").arg(no)}), 1);
    EXPECT_TRUE(s.isNew);
}

} // namespace
} // namespace raridi::test
