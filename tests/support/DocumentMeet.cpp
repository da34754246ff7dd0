/*
 * Makes two changes to one document overlap, with the second on a thread of its own while the
 * first's transaction stays open. On PostgreSQL the first connection watches pg_locks to learn
 * when the second is blocked. Committing then lets the second go on, and its outcome is handed
 * back for expectOutcome to compare.
 */
#include "DocumentMeet.h"

#include <QThread>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <latch>
#include <thread>

namespace raridi::test {

ChangeOutcome meetOnOneDocument(db::Connection &first, db::Connection &second, const DocumentChange &firstChange,
                                const DocumentChange &secondChange)
{
    const bool postgres = second.backend() == db::Backend::PostgreSQL;
    // Asked before the thread starts, since from then on that connection belongs to the thread.
    const qint64 secondSession = postgres ? second.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong() : 0;
    db::Transaction held(first);
    const ChangeOutcome firstOut = firstChange(first);
    EXPECT_TRUE(firstOut.done) << "the first desktop's change: " << firstOut.words.toStdString();
    ChangeOutcome secondOut;
    std::latch started(1);
    std::atomic<bool> ended{false};
    std::thread other([&] {
        started.count_down();
        // The change must turn its errors into an outcome: an exception that left the thread would
        // end the process.
        secondOut = secondChange(second);
        ended = true;
    });
    started.wait();
    bool met = true;
    if (postgres) {
        // The second desktop's change waits for what the first holds (or has ended).
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (!ended
               && first.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE pid = ? AND NOT granted"), {secondSession})
                          .toLongLong() == 0) {
            if (std::chrono::steady_clock::now() > until) {
                // Gives up waiting but still commits, so that the second can finish and be joined.
                met = false;
                break;
            }
            QThread::msleep(1);
        }
    }
    // An exception leaving here would destroy a thread not yet joined, which ends the process.
    try {
        held.commit();
    } catch (const db::Error &err) {
        ADD_FAILURE() << "the first desktop's change was not committed: " << err.message().toStdString();
    }
    // secondOut may be read only after the join.
    other.join();
    if (!met)
        ADD_FAILURE() << "the second desktop's change neither waited nor ended";
    return secondOut;
}

void expectOutcome(const ChangeOutcome &out, const char *words, qint64 number)
{
    if (words && QLatin1String(words) == QLatin1String("*"))
        return;
    if (!words) {
        EXPECT_FALSE(out.done) << "refused in any words";
    } else if (!*words) {
        EXPECT_TRUE(out.done) << out.words.toStdString();
    } else {
        const QString expected = QString::fromLatin1(words);
        EXPECT_FALSE(out.done);
        // With number 3, "Voucher JV%1" is expected as "Voucher JV3"; arg() is left out without a
        // "%1", where Qt would print a warning.
        EXPECT_EQ(out.words, expected.contains(QLatin1String("%1")) ? expected.arg(number) : expected);
    }
}

} // namespace raridi::test
