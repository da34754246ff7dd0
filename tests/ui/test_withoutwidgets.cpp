#include "ui/UnsavedEntry.h"

#include <gtest/gtest.h>

namespace raridi {
namespace {

// A save writes its audit row through the user log, which tells the unsaved-entry watch
// that the screen worked in is saved. The account verification, a backup or a benchmark
// saves with no screen and no widget application: the watch has nothing to clear.
TEST(WithoutWidgets, ASaveMadeWithNoScreensLeavesTheEntryWatchAlone)
{
    ui::entrySaved();
    ui::entrySaved(nullptr);
    EXPECT_FALSE(ui::entryMarked(nullptr));
}

} // namespace
} // namespace raridi
