// The transport makers of the data generator: buses, stops and the students' bus
// services, each service through the service save.

#include "BenchData.h"

#include "transport/ModBusService.h"

namespace raridi::bench {

// Commits the stops and buses, then saves the services one by one. buses and stops must be at
// least 1 when there are students, because both are used as divisors. At the first failed save it
// returns false, and the services already saved remain.
bool makeBusServices(db::Connection &cnn, const SchoolData &school, int buses, int stops, int nth, QString *error)
{
    {
        db::Transaction tx(cnn);
        for (int s = 1; s <= stops; ++s)
            cnn.exec(QStringLiteral("INSERT INTO Busstop (Busstopno, Busstop, Charge) VALUES (?, ?, ?)"),
                     {s, QStringLiteral("STOP %1").arg(s), Money::fromRupees(300 + 10 * s)});
        for (int b = 1; b <= buses; ++b)
            cnn.exec(QStringLiteral("INSERT INTO Busmaster (Busserialno, Busno, Seats, Nstop) VALUES (?, ?, 40, ?)"),
                     {b, QString::number(b), stops});
        tx.commit();
    }
    int number = 0;
    auto save = [&](qint64 admission, int k, bool running) {
        transport::ServiceEntry e;
        e.number = QString::number(++number);
        e.admissionNo = QString::number(admission);
        // Stop and bus go round from k: with 10 stops and 4 buses, k = 50 gives stop 1 and bus 3.
        const int stop = 1 + k % stops, bus = 1 + k % buses;
        e.stopCode = QString::number(stop);
        e.stopName = QStringLiteral("STOP %1").arg(stop);
        e.busCode = QString::number(bus);
        e.busName = QString::number(bus);
        e.charge = QStringLiteral("350");
        e.fromDate = QStringLiteral("01/04/2024");
        e.running = running;
        e.toDate = running ? QString() : QStringLiteral("31/05/2024");
        const masters::SaveOutcome o = transport::saveService(cnn, e, true);
        if (o.status != masters::SaveOutcome::Saved) {
            if (error)
                *error = o.status == masters::SaveOutcome::Refused ? o.refusal.message : o.error;
            return false;
        }
        return true;
    };
    for (size_t i = 0; i < school.admissions.size(); i += size_t(std::max(nth, 1))) {
        const int k = int(i);
        // Positions ending in 5 get a service that ended on 31/05/2024; the rest are still
        // running.
        if (!save(school.admissions[i], k, k % 10 != 5))
            return false;
        // Positions 0, 50, 100 and so on get a second running service, with k + 1 moving it to the
        // next stop and bus.
        if (k % 50 == 0 && !save(school.admissions[i], k + 1, true))
            return false;
    }
    return true;
}

} // namespace raridi::bench
