#pragma once
// A home folder of its own for each test: the organisation database and the data
// files on SQLite in a temporary folder, or on the test PostgreSQL server (when
// RARIDI_TEST_BACKEND=postgres) under database names private to the test.

#include "db/Connection.h"
#include "shell/DataFiles.h"
#include "support/Widgets.h"

#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace raridi::test {

class ShellHome : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    bool onPostgres() const { return postgres_; }
    QString home() const { return dir_.path(); }
    shell::DataFiles &files() { return *files_; }
    // A DataFiles for the same home and server (a form under test makes its own).
    std::unique_ptr<shell::DataFiles> makeFiles() const;

    QTemporaryDir dir_;
    std::unique_ptr<shell::DataFiles> files_;

private:
    bool postgres_ = false;
    QString server_;
    QString prefix_;
};

} // namespace raridi::test
