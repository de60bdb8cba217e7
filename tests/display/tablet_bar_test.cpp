// The tablet button bar: its layout at every size class, the commands it
// mirrors and the ones it changes with the phase of the deal, its click
// translation, its title, and pictures of the table in tablet mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/display/tablet_scene_support.h"

namespace {

using tablet_scene::CentreOf;
using tablet_scene::TabletTable;

TEST(TabletBarPictures, IdleTableWithTitleAndSecondRow) {
    {
        TabletTable t(1024, 768);
        t.WritePng("tablet_idle_1024x768.png");
    }
    {
        TabletTable t(1280, 900, true);
        t.WritePng("tablet_second_row_1280x900.png");
        const POINT file = CentreOf(15);
        EXPECT_EQ(TabletBarClick(file.x, file.y, false), -1);
        EXPECT_TRUE(gDropDownOpen);
        t.WritePng("tablet_file_menu_1280x900.png");
    }
}

}  // namespace
