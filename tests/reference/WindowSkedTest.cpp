#include "SkedFixture.h"

#include "reference/SkedListBox.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

const QByteArray kMf =
    "518\t0000\tLGS\tNorway\tSvalbard\tA\t1  I\n"
    "518\t0010\tLGP\tNorway\tBodo\tB\t1  I\n"
    "490\t0015\t\tFrance\tCorsen\tE\t2  II\n"
    "518\t0400\tLGS\tNorway\tSvalbard\tA\t1  I\n"
    "518\t1200\tNMF\tUnited States\tBoston\tF\t4  IV\n";
const QByteArray kHf =
    "8416.5\t0030\tNIK\tUnited States\tBoston\n"
    "12579\t1218\tNIK\tUnited States\tBoston\n";

}  // namespace

TEST_F(SkedFixture, OpensWithCountsClockBandAndCheckBox) {
    writeFile("mf-sked.txt", kMf);
    writeFile("hf-sked.txt", kHf);
    clock.set(utc(9, 5, 0));
    WindowSked& w = openWindow();
    EXPECT_EQ(w.windowTitle(), "Number of Schedules: 5 MF and 2 HF / 09:05:00 UTC");
    EXPECT_EQ(w.PopupMenu1->currentIndex(), 0);
    EXPECT_TRUE(w.CheckBoxCurrent->isChecked());
    EXPECT_EQ(w.CheckBoxCurrent->text(), "Jump To Current");
    ASSERT_EQ(w.Listbox1->rowCount(), 4);
    EXPECT_EQ(w.Listbox1->horizontalHeaderItem(6)->text(), "Nav Area");
    // The first row at or after 09:05 is 12:00 (row 3); the row before it is selected.
    EXPECT_EQ(w.Listbox1->selectedRow(), 2);
}

TEST_F(SkedFixture, MissingFilesGiveEmptyListsAndZeroCounts) {
    clock.set(utc(23, 7, 9));
    WindowSked& w = openWindow();
    EXPECT_EQ(w.windowTitle(), "Number of Schedules: 0 MF and 0 HF / 23:07:09 UTC");
    EXPECT_EQ(w.Listbox1->rowCount(), 0);
    EXPECT_EQ(w.Listbox1->selectedRow(), -1);
}
