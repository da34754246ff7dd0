#pragma once
// The clerk's data file and desktop (support/ClerkFixture.h) with the rows every new
// data file gets; a financial year 01/04/2024 - 31/03/2025, a few masters (religions,
// castes, cities, states, qualifications, experiences), employee accounts under group
// 7, and the staff screens registered.

#include "support/ClerkFixture.h"

#include <QStringList>

namespace raridi::test {

class StaffTest : public ClerkTest {
protected:
    void SetUp() override;
    void afterScreensClosed() override;

    // The employee screen, from its menu item.
    QWidget *openScreen();
    // A JPEG picture file of the given size in the test's folder.
    QString writeJpeg(int w, int h);
};

} // namespace raridi::test
