#include "SkedFixture.h"

#include "reference/SkedListBox.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {

const QByteArray kMf =
    "518\t0000\tLGS\tNorway\tSvalbard\tA\t1  I\n"
    "518\t0010\tLGP\tNorway\tBodo\tB\t1  I\n"
    "490\t0015\t\tFrance\tCorsen\tE\t2  II\n"
    "518\t0400\tLGS\tNorway\tSvalbard\tA\t1  I\n"
    "518\t1200\tNMF\tUnited States\tBoston\tF\t4  IV\n"
    "518\t2350\tNMF\tUnited States\tBoston\tF\t4  IV\n";
// The window's controls, found by their names.
SkedListBox* list(WindowSked& w) { return w.findChild<SkedListBox*>(QStringLiteral("Listbox1")); }
QComboBox* bandMenu(WindowSked& w) { return w.findChild<QComboBox*>(QStringLiteral("PopupMenu1")); }
QCheckBox* jumpBox(WindowSked& w) { return w.findChild<QCheckBox*>(QStringLiteral("CheckBoxCurrent")); }
QTimer* timer(WindowSked& w) { return w.findChild<QTimer*>(QStringLiteral("Timer1")); }

const QByteArray kHf =
    "8416.5\t0030\tNIK\tUnited States\tBoston\n"
    "12579\t1218\tNIK\tUnited States\tBoston\n";

class WindowSkedTest : public SkedFixture {
protected:
    void SetUp() override {
        SkedFixture::SetUp();
        writeFile("mf-sked.txt", kMf);
        writeFile("hf-sked.txt", kHf);
    }

    QStringList column(int c) const {
        QStringList out;
        for (int row = 0; row < list(*window)->rowCount(); ++row)
            out << list(*window)->cell(row, c);
        return out;
    }

    // The menu item with this tag, as the list's contextual menu offers it.
    void chooseAreaItem(int tag) {
        QMenu menu;
        ASSERT_TRUE(window->Listbox1_ConstructContextualMenu(menu));
        for (QAction* action : menu.actions())
            if (action->data().toInt() == tag) {
                EXPECT_TRUE(window->Listbox1_ContextualMenuAction(*action));
                return;
            }
        FAIL() << "no item with tag " << tag;
    }
};

TEST_F(WindowSkedTest, OpensWithCountsClockBandAndTheCurrentEntry) {
    clock.set(utc(9, 5, 0));
    WindowSked& w = openWindow();
    EXPECT_EQ(w.windowTitle(), "Number of Schedules: 6 MF and 2 HF / 09:05:00 UTC");
    EXPECT_EQ(bandMenu(w)->currentIndex(), 0);
    EXPECT_TRUE(jumpBox(w)->isChecked());
    EXPECT_EQ(jumpBox(w)->text(), "Jump To Current");
    EXPECT_EQ(list(w)->horizontalHeaderItem(0)->text(), "kHz");
    EXPECT_EQ(list(w)->horizontalHeaderItem(6)->text(), "Nav Area");
    EXPECT_EQ(column(1), QStringList({"0000", "0010", "0400", "1200", "2350"}));
    // The first row at or after 09:05 is 12:00; the one before it is selected.
    EXPECT_EQ(list(w)->selectedRow(), 2);
    EXPECT_FALSE(list(w)->isColumnHidden(3));
    EXPECT_EQ(timer(w)->interval(), 1000);
    EXPECT_TRUE(timer(w)->isActive());
}

TEST_F(WindowSkedTest, MissingFilesGiveEmptyListsAndZeroCounts) {
    SkedTextCache noHf{QStringLiteral("hf-sked.txt"), [] { return QStringLiteral("/nonexistent"); }};
    SkedTextCache noMf{QStringLiteral("mf-sked.txt"), [] { return QStringLiteral("/nonexistent"); }};
    clock.set(utc(23, 7, 9));
    WindowSked w(clock, settings, noHf, noMf);
    w.Event_Open();
    EXPECT_EQ(w.windowTitle(), "Number of Schedules: 0 MF and 0 HF / 23:07:09 UTC");
    EXPECT_EQ(list(w)->rowCount(), 0);
    EXPECT_EQ(list(w)->selectedRow(), -1);
}

TEST_F(WindowSkedTest, TimerKeepsTheClockAndJumpsOnlyAtSecondZero) {
    clock.set(utc(3, 59, 58));
    WindowSked& w = openWindow();
    EXPECT_EQ(list(w)->selectedRow(), 1);  // before 04:00
    list(w)->setSelectedRow(4);

    clock.set(utc(4, 0, 59));  // a late tick: the minute passes without a jump
    w.Timer1_Action();
    EXPECT_EQ(w.windowTitle(), "Number of Schedules: 6 MF and 2 HF / 04:00:59 UTC");
    EXPECT_EQ(list(w)->selectedRow(), 4);

    clock.set(utc(4, 1, 0));
    w.Timer1_Action();
    EXPECT_EQ(list(w)->selectedRow(), 2);  // 04:00 began before 04:01; 12:00 is the next
}

TEST_F(WindowSkedTest, PastTheLastEntryNothingIsSelectedUntilMidnightWrapsToTheFirst) {
    clock.set(utc(23, 59, 0));
    WindowSked& w = openWindow();
    EXPECT_EQ(list(w)->selectedRow(), -1);

    clock.set(utc(23, 59, 59));
    w.Timer1_Action();
    EXPECT_EQ(list(w)->selectedRow(), -1);

    clock.advanceSeconds(1);
    w.Timer1_Action();
    EXPECT_EQ(w.windowTitle(), "Number of Schedules: 6 MF and 2 HF / 00:00:00 UTC");
    EXPECT_EQ(list(w)->selectedRow(), 0);
    EXPECT_EQ(list(w)->scrollPosition(), 0);
}

TEST_F(WindowSkedTest, TheCurrentEntryIsShownAboutHalfAListDown) {
    QByteArray many;
    for (int i = 0; i < 60; ++i)
        many += QByteArray("518\t") + QByteArray::number((i / 6) * 100 + (i % 6) * 10).rightJustified(4, '0') +
                "\tC\tCountry\tPlace\tA\t1  I\n";
    writeFile("mf-sked.txt", many);
    clock.set(utc(5, 0, 0));  // row 30 is 05:00
    WindowSked& w = openWindow();
    const int visible = list(w)->height() / list(w)->defaultRowHeight();
    ASSERT_GT(visible, 2);
    EXPECT_EQ(list(w)->selectedRow(), 29);
    EXPECT_EQ(list(w)->scrollPosition(), int(29 - visible / 2.0 + 1));
}

TEST_F(WindowSkedTest, ClearedBoxStopsTheJumpsAndTickingItJumpsAtOnce) {
    clock.set(utc(0, 15, 0));
    WindowSked& w = openWindow();
    EXPECT_EQ(list(w)->selectedRow(), 1);

    jumpBox(w)->setChecked(false);
    EXPECT_EQ(list(w)->selectedRow(), 1);  // clearing changes nothing on screen
    clock.set(utc(12, 30, 0));
    w.Timer1_Action();
    EXPECT_EQ(list(w)->selectedRow(), 1);

    jumpBox(w)->setChecked(true);
    EXPECT_EQ(list(w)->selectedRow(), 3);
}

TEST_F(WindowSkedTest, BandChangeSetsWidthsAndRowsAndKeepsTheCounts) {
    clock.set(utc(12, 0, 30));
    WindowSked& w = openWindow();
    jumpBox(w)->setChecked(false);

    bandMenu(w)->setCurrentIndex(2);
    EXPECT_EQ(column(0), QStringList({"8416.5", "12579.0"}));
    EXPECT_TRUE(list(w)->isColumnHidden(3));
    EXPECT_TRUE(list(w)->isColumnHidden(6));
    EXPECT_EQ(list(w)->columnWidth(0), 80);
    EXPECT_EQ(list(w)->selectedRow(), -1);  // the box is clear: no jump

    bandMenu(w)->setCurrentIndex(1);
    EXPECT_EQ(column(0), QStringList({"490"}));
    EXPECT_FALSE(list(w)->isColumnHidden(6));
    EXPECT_EQ(list(w)->columnWidth(0), 55);
    EXPECT_EQ(w.windowTitle(), "Number of Schedules: 6 MF and 2 HF / 12:00:30 UTC");

    jumpBox(w)->setChecked(true);
    bandMenu(w)->setCurrentIndex(2);
    EXPECT_EQ(list(w)->selectedRow(), 0);  // 12:18 is the first at or after 12:00
}

TEST_F(WindowSkedTest, AreaMenuHidesAndShowsAreasAndJumpsEvenWithTheBoxClear) {
    clock.set(utc(0, 12, 0));
    WindowSked& w = openWindow();
    jumpBox(w)->setChecked(false);
    list(w)->setSelectedRow(-1);

    chooseAreaItem(0);  // "1  I"
    EXPECT_EQ(settings.prefsNavAreasIgnore, QStringList({"1  I"}));
    EXPECT_EQ(column(6), QStringList({"4  IV", "4  IV"}));
    EXPECT_EQ(list(w)->selectedRow(), 0);

    chooseAreaItem(201);
    EXPECT_EQ(list(w)->rowCount(), 0);
    EXPECT_EQ(settings.prefsNavAreasIgnore.size(), 21);
    chooseAreaItem(200);
    EXPECT_EQ(list(w)->rowCount(), 5);
    EXPECT_TRUE(w.windowTitle().startsWith("Number of Schedules: 6 MF and 2 HF / 00:12:00"));

    bandMenu(w)->setCurrentIndex(2);
    chooseAreaItem(3);  // the HF list does not use the filter
    EXPECT_EQ(settings.prefsNavAreasIgnore, QStringList({"4  IV"}));
    EXPECT_EQ(list(w)->rowCount(), 2);

    QMenu menu;
    w.Listbox1_ConstructContextualMenu(menu);
    ASSERT_EQ(menu.actions().size(), 23);
    EXPECT_TRUE(menu.actions()[0]->isChecked());
    EXPECT_FALSE(menu.actions()[3]->isChecked());
    EXPECT_EQ(menu.actions()[22]->text(), "Deselect All");
}

// Clicks on the list's cells as the user makes them, with and without Shift.
TEST_F(WindowSkedTest, CellClicksCopyTheCellOrTheDialFrequency) {
    WindowSked& w = openWindow();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const auto click = [&w](int row, int column, Qt::KeyboardModifiers modifiers) {
        SkedListBox* box = list(w);
        const QRect cell = box->visualRect(box->model()->index(row, column));
        QTest::mouseClick(box->viewport(), Qt::LeftButton, modifiers, cell.center());
        return QGuiApplication::clipboard()->text();
    };

    EXPECT_EQ(click(0, 4, Qt::NoModifier), "Svalbard");
    EXPECT_EQ(click(0, 0, Qt::NoModifier), "518");

    settings.prefsCenterFreq = 1700;
    EXPECT_EQ(click(0, 0, Qt::ShiftModifier), "516.3");
    EXPECT_EQ(click(0, 2, Qt::ShiftModifier), "LGS");

    bandMenu(w)->setCurrentIndex(2);
    EXPECT_EQ(click(0, 0, Qt::ShiftModifier), "8414.8");
    EXPECT_EQ(click(0, 0, Qt::NoModifier), "8416.5");
}

TEST_F(WindowSkedTest, UserCloseClearsTheOpenFlagButQuittingKeepsIt) {
    WindowSked& w = openWindow();
    settings.prefsSkedWasOpen = true;
    EXPECT_FALSE(w.Event_CancelClose(true));
    EXPECT_TRUE(settings.prefsSkedWasOpen);
    EXPECT_FALSE(w.Event_CancelClose(false));
    EXPECT_FALSE(settings.prefsSkedWasOpen);

    settings.prefsSkedWasOpen = true;
    w.show();
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(settings.prefsSkedWasOpen);
}

TEST_F(WindowSkedTest, ANewWindowParsesTheCachedTextAgainWithoutDuplicates) {
    openWindow();
    const QString title = window->windowTitle();
    writeFile("mf-sked.txt", "518\t0000\tX\tY\tZ\tA\t1  I\n");  // not read again in this run
    openWindow();
    EXPECT_EQ(window->windowTitle(), title);  // the counts of schedules
    EXPECT_EQ(bandMenu(*window)->currentIndex(), 0);
    EXPECT_EQ(list(*window)->cell(0, 2), "LGS");
}

TEST_F(WindowSkedTest, RestoresItsOwnSavedFrameAndRecordsMoves) {
    settings.skedSavedXPos = 50;
    settings.skedSavedYPos = 40;  // the schedule window takes only a top edge above 40
    settings.skedSavedWidth = 500;
    settings.skedSavedHeight = 300;
    settings.savedYPos = 99;
    WindowSked& w = openWindow();
    EXPECT_TRUE(w.didSetOurPositionFromSaved);
    EXPECT_EQ(w.x(), 50);
    EXPECT_EQ(w.size(), QSize(500, 300));

    w.show();
    w.move(60, 70);  // the outer frame's corner; the content area's is recorded
    const QPoint content = w.geometry().topLeft();
    EXPECT_EQ(settings.skedSavedXPos, content.x());
    EXPECT_EQ(settings.skedSavedYPos, content.y());
    EXPECT_EQ(settings.skedSavedWidth, 500);
    EXPECT_EQ(settings.savedYPos, 99);
    EXPECT_EQ(settings.mapSavedXPos, 0);

    openWindow();  // a new window comes back where the last one was
    EXPECT_EQ(window->geometry().topLeft(), content);
}

TEST(WindowSkedInstance, OneWindowUntilTheUserClosesIt) {
    SettingsStore settings;
    WindowSked* first = WindowSked::instance(settings);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(WindowSked::instance(settings), first);
    first->close();
    WindowSked* second = WindowSked::instance(settings);
    EXPECT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(bandMenu(*second)->currentIndex(), 0);
    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
