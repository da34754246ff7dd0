#pragma once
// Inside of the database layer: the result storage shared by both backends and the
// backend interface. Not for use outside src/db.

#include "db/Connection.h"

#include <QHash>
#include <optional>

namespace raridi::db {

// One fetched value. Text and blob bytes live in the result's byte buffer.
struct Cell {
    enum Type : quint8 { Null, Int, Real, Text, Blob };
    Type type = Null;
    quint32 len = 0;
    union {
        qint64 i;
        double d;
        quint64 off;
    };
    Cell() : i(0) {}
};

class RecordsetImpl {
public:
    QStringList names;
    std::vector<Cell> cells; // row-major
    QByteArray bytes;        // UTF-8 text and blob bytes of the cells
    int cols = 0;
    int rows = 0;
    int current = -1;        // -1 before the first row, rows after the last

    void setColumns(QStringList n);
    int indexOf(const QString &name) const;

    // Appending while fetching.
    void addNull() { cells.emplace_back(); }
    void addInt(qint64 v) { Cell c; c.type = Cell::Int; c.i = v; cells.push_back(c); }
    void addReal(double v) { Cell c; c.type = Cell::Real; c.d = v; cells.push_back(c); }
    void addBytes(Cell::Type t, const char *p, qsizetype n)
    {
        Cell c;
        c.type = t;
        c.off = quint64(bytes.size());
        c.len = quint32(n);
        bytes.append(p, n);
        cells.push_back(c);
    }

    const Cell &cell(int col) const; // throws Error when there is no current row
    QByteArray rawBytes(const Cell &c) const { return QByteArray(bytes.constData() + c.off, c.len); }
    QString textOf(const Cell &c) const;

private:
    QHash<QString, int> byName_; // lower-case name -> first index
};

// The shortest text that reads back as the same double ("12", "4.5", "1e+20").
QString shortestText(double v);
// Parses the leading number of a text as val() does. Returns the value; whole is set
// when the text had no decimal point and the digits fit a 64-bit integer, then
// wholeValue holds it exactly.
double parseLeadingNumber(QStringView text, bool *whole = nullptr, qint64 *wholeValue = nullptr);
double parseLeadingNumber(const char *utf8, qsizetype len, bool *whole = nullptr, qint64 *wholeValue = nullptr);

// [Name] -> "name" and ? -> $n outside literals and comments, LIKE -> ILIKE.
QString translateForPostgres(const QString &sql, int *paramCount = nullptr);

class ConnectionImpl {
public:
    explicit ConnectionImpl(ConnectionInfo info) : info_(std::move(info)) {}
    virtual ~ConnectionImpl() = default;

    virtual Backend backend() const = 0;
    // Runs one statement. When rows is given, the result rows are fetched into it.
    // Returns the rows affected.
    virtual qint64 run(const QString &sql, const Params &params, RecordsetImpl *rows) = 0;
    virtual void script(const QString &sql) = 0;
    virtual qint64 lastInsertId() = 0;
    virtual QString translate(const QString &sql) const = 0;
    virtual void beginTransaction() = 0;
    virtual void commitTransaction() = 0;
    virtual void rollbackTransaction() = 0;
    // Savepoints of nested transactions, named by depth.
    virtual void savepoint(const QString &name) = 0;
    virtual void releaseSavepoint(const QString &name) = 0;
    virtual void rollbackToSavepoint(const QString &name) = 0;

    const ConnectionInfo &info() const { return info_; }
    int depth = 0;

protected:
    ConnectionInfo info_;
};

// The domains and functions that every PostgreSQL data file holds (run once when the
// template database is built).
QString postgresFunctionsSql();

std::unique_ptr<ConnectionImpl> openSqlite(const ConnectionInfo &info);
std::unique_ptr<ConnectionImpl> openPostgres(const ConnectionInfo &info);

} // namespace raridi::db
