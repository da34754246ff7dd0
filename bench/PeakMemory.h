#pragma once
// The peak resident memory of this process since the last reset, for the benchmarks'
// memory goals. Linux keeps the high-water mark (VmHWM) and lets a process reset it by
// writing 5 to /proc/self/clear_refs; elsewhere the figures are 0.

#include <QFile>
#include <QRegularExpression>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace raridi::bench {

inline void resetPeakMemory()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// A "<Field>:  <n> kB" line of /proc/self/status, in megabytes (MiB); 0 where absent.
inline double statusMB(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    const QRegularExpression line(QStringLiteral("^%1:\\s+(\\d+)\\s+kB").arg(QLatin1String(field)),
                                  QRegularExpression::MultilineOption);
    const auto m = line.match(QString::fromLatin1(f.readAll()));
    return m.hasMatch() ? m.captured(1).toDouble() / 1024.0 : 0;
}

// Megabytes (MiB) at the high-water mark.
inline double peakMemoryMB() { return statusMB("VmHWM"); }

// Megabytes (MiB) resident now.
inline double residentMemoryMB() { return statusMB("VmRSS"); }

// Bytes the heap holds for live allocations now (what is resident, less the heap's free
// room between them); 0 where the C library does not say.
inline double heapInUseBytes()
{
#if defined(__GLIBC__)
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks) + double(m.hblkhd);
#else
    return 0;
#endif
}

} // namespace raridi::bench
