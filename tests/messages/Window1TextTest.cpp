/*
 * Drives a whole Window1 through receiver timer ticks and menu commands to check what reaches each
 * decoder's pane and log file. Text is queued per decoder with testlib_QueueText and taken in by
 * Timer1_Action. Panes are read back as plain text and by character colour. Logging is tested end
 * to end in a temporary folder: normal runs, a folder that cannot be used, a file system that
 * fills up and a folder removed mid-log. Each case checks the notices put into the pane and the
 * file. The last tests check that pane and logging commands act on the selected tab, do nothing
 * from the setup tab, and are reachable from the menu.
 */
#include "WindowFixture.h"

#include "ui/DecodeTextArea.h"
#include "ui/MainMenuBar.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <string>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// The 40-character expansion of the header ZCZC EA12, as in the state machine tests.
const QString kExpansionEA12 = QStringLiteral(" Station: E - Navigational warning 12   ");

// The byte count is passed explicitly, so multi-byte UTF-8 such as é is queued exactly as written.
void queueText(int decoder, const std::string& text) { testlib_QueueText(decoder, text.data(), std::int64_t(text.size())); }

QString paneText(Window1& w, int decoder) { return w.tab(decoder).controls().TextAreaDecode->toPlainText(); }

// Reads the foreground colour of the character at a zero-based position in a decoder's pane.
QColor colourAt(Window1& w, int decoder, int position) {
    QTextCursor cursor(w.tab(decoder).controls().TextAreaDecode->document());
    // QTextCursor::charFormat gives the format of the character before the cursor, hence the + 1
    // to read the character at position.
    cursor.setPosition(position + 1);
    return cursor.charFormat().foreground().color();
}

// A folder whose file system is full: a 64 KiB tmpfs mounted on it and
// filled up where the test may mount one (as root with the right to mount),
// else one whose log file name leads to /dev/full, where every write fails
// for want of space as on a full disk. Emptied, it takes the log again.
class FullFolder {
public:
    // The tmpfs is tried only as root, and only if the mount succeeds; otherwise logPath_ becomes
    // a symlink to /dev/full. isFull tells whether either worked, and the test skips when neither
    // did.
    FullFolder(const QString& folder, const QString& logName)
        : path_(QFile::encodeName(folder)), logPath_(QDir(folder).filePath(logName)) {
        if (::geteuid() == 0 && ::mount("kestrun-test", path_.constData(), "tmpfs", 0, "size=64k") == 0) {
            mounted_ = true;
            const int filler = ::open((path_ + "/filler").constData(), O_WRONLY | O_CREAT, 0600);
            const QByteArray block(4096, 'x');
            // Writes 4096-byte blocks until write returns zero or -1, which on the 64 KiB tmpfs
            // means no space is left.
            while (filler >= 0 && ::write(filler, block.constData(), std::size_t(block.size())) > 0) {
            }
            ::close(filler);
        } else {
            linked_ = QFile::link(QStringLiteral("/dev/full"), logPath_);
        }
    }
    bool isFull() const { return mounted_ || linked_; }
    // Removes the filler to free the tmpfs, or removes the symlink so the next open of the log
    // name creates an ordinary file. It returns whether the removal worked.
    bool empty() { return QFile::remove(mounted_ ? QString::fromLocal8Bit(path_ + "/filler") : logPath_); }
    // MNT_DETACH unmounts even while a file on the tmpfs, such as the window's log, is still open.
    ~FullFolder() {
        if (mounted_)
            ::umount2(path_.constData(), MNT_DETACH);
    }
    // Copies are deleted so that only one object unmounts the folder.
    FullFolder(const FullFolder&) = delete;
    FullFolder& operator=(const FullFolder&) = delete;

private:
    // The folder as encoded bytes for the POSIX mount, open and umount2 calls.
    QByteArray path_;
    QString logPath_;
    bool mounted_ = false;
    bool linked_ = false;
};

class Window1TextTest : public WindowFixture {
protected:
    // Distinct start-code and text colours let colourAt tell them apart. The quoted angle brackets
    // make stamps read "<120040>" at the fixture clock's 12:00:40.
    void SetUp() override {
        WindowFixture::SetUp();
        settings().prefsStartCodeColor = Colour(200, 0, 0);
        settings().prefsTextColor = Colour(10, 10, 10);
        settings().prefsDateFormatString = QStringLiteral("'<'HHmmss'>'");
    }

    // "<missing>" makes an unopenable log differ from an empty pane instead of matching it.
    QByteArray logContents(Window1& w, int decoder) {
        QFile file(w.receiver().channel(decoder).LogFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Scratch logging folder, removed together with the fixture.
    QTemporaryDir folder;
};

TEST_F(Window1TextTest, PolledTextIsColouredAndExpanded) {
    settings().prefsDecodeStartCode = true;
    Window1& w = openWindow(2);
    // The header arrives over two ticks, so the window has to carry "ZCZC EA" across them.
    queueText(1, "ZCZC EA");
    w.receiver().Timer1_Action();
    queueText(1, "12\nGALE");
    w.receiver().Timer1_Action();

    EXPECT_EQ(paneText(w, 1), "ZCZC EA12" + kExpansionEA12 + "\nGALE");
    EXPECT_EQ(colourAt(w, 1, 0), QColor(200, 0, 0));
    // Position 9 + 40 + 1 = 50 is the G: the header and its expansion fill 0 to 48, and the
    // newline sits at 49.
    EXPECT_EQ(colourAt(w, 1, 9 + 40 + 1), QColor(10, 10, 10));
    // Text queued for decoder 1 must not leak into decoder 0's pane.
    EXPECT_TRUE(paneText(w, 0).isEmpty());
}

// A tick's text, codes, expansion and timestamps included, reaches the pane
// as one change of its document: the text area lays it out once, not once
// per character, which on a long unbroken line would freeze the window.
TEST_F(Window1TextTest, ATicksTextReachesThePaneAsOneChange) {
    settings().prefsDecodeStartCode = true;
    settings().prefsTimestampStartCode = true;
    Window1& w = openWindow(1);
    // Decoder 0 needs a selected device, or it would get no stamps.
    selectDevice(w, 0);
    const QString longLine(3000, QLatin1Char('E'));
    const struct {
        std::string polled;
        QString shown;
    } cases[] = {
        {longLine.toStdString(), longLine},
        {"ZCZC EA12\nGALE NNNN", "ZCZC EA12" + kExpansionEA12 + "<120040>\nGALE NNNN<120040>"},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty pane, and the clear happens before counting starts.
        w.EditClearAllDecodes_Action();
        int changes = 0;
        // Counts every content change of the pane's document during one tick.
        const QMetaObject::Connection counting = QObject::connect(
            w.tab(0).controls().TextAreaDecode->document(), &QTextDocument::contentsChange, [&changes] { ++changes; });
        queueText(0, c.polled);
        w.receiver().Timer1_Action();
        // Disconnecting ends the count before the next clear, and keeps the lambda from touching
        // changes once that variable has gone out of scope.
        QObject::disconnect(counting);
        // Both the 3000-character unbroken line and the header with expansion and stamps must
        // arrive as exactly one change.
        EXPECT_EQ(changes, 1) << c.polled.substr(0, 20);
        EXPECT_EQ(paneText(w, 0), c.shown);
    }
    // After the loop the pane holds the second case, whose first character is the Z of ZCZC.
    EXPECT_EQ(colourAt(w, 0, 0), QColor(200, 0, 0));  // the codes keep their colours
}

// Only decoder 0 has a device; decoder 1 gets neither the end-code stamp nor the periodic one.
TEST_F(Window1TextTest, TimestampsOnlyForDecodersWithAnInput) {
    settings().prefsTimestampStartCode = true;
    Window1& w = openWindow(2);
    selectDevice(w, 0);
    queueText(0, "NNNN");
    queueText(1, "NNNN");
    w.receiver().Timer1_Action();
    // WriteTimeStamp adds the periodic stamp after the end-code stamp on decoder 0 only.
    w.receiver().channel(0).WriteTimeStamp();
    w.receiver().channel(1).WriteTimeStamp();
    EXPECT_EQ(paneText(w, 0), QStringLiteral("NNNN<120040><120040>"));
    EXPECT_EQ(paneText(w, 1), QStringLiteral("NNNN"));
}

// A pattern the formatter refuses prints no timestamp; the status bar says
// so once, and is cleared of it once the pattern is fine.
TEST_F(Window1TextTest, ARefusedTimestampPatternIsToldOnceInTheStatusBar) {
    settings().prefsTimestampStartCode = true;
    settings().prefsDateFormatString = QStringLiteral(" HH:mm:ss UTC");
    Window1& w = openWindow(1);
    selectDevice(w, 0);
    const QString notice = QStringLiteral("No timestamps: the Timestamp String \" HH:mm:ss UTC\" is not a valid "
                                          "pattern. Put text in single quotes: \" HH:mm:ss 'UTC'\"");
    // One tick with the given text; it returns whatever the status bar shows afterwards.
    const auto tick = [&w](const std::string& text) {
        queueText(0, text);
        w.receiver().Timer1_Action();
        return w.statusBar()->currentMessage();
    };

    // The refused pattern gives the notice and leaves NNNN without a stamp.
    EXPECT_EQ(tick("NNNN"), notice);
    EXPECT_EQ(paneText(w, 0), QStringLiteral("NNNN"));
    settings().prefsDateFormatString = QStringLiteral(" HH:mm:ss 'UTC'");
    // Once the pattern is fine, the notice clears and only the second NNNN gets " 12:00:40 UTC".
    EXPECT_EQ(tick("\nNNNN"), QString());
    EXPECT_EQ(paneText(w, 0), QStringLiteral("NNNN\nNNNN 12:00:40 UTC"));

    settings().prefsDateFormatString = QStringLiteral(" HH:mm:ss UTC");
    // Refused again after being fine, the pattern is told again.
    EXPECT_EQ(tick(""), notice);
    w.statusBar()->showMessage(QStringLiteral("other"));
    // A message shown in between is not overwritten by a repeat of the notice.
    EXPECT_EQ(tick(""), QStringLiteral("other")) << "told once";
    settings().prefsDateFormatString = QStringLiteral("'<'HHmmss'>'");
    EXPECT_EQ(tick(""), QStringLiteral("other")) << "only its own notice is cleared";
}

// The log name is built from the fixture clock and the frequency field, with the slash in 490/518
// turned into an underscore.
TEST_F(Window1TextTest, LogReceivesThePanesTextAfterEachPoll) {
    settings().prefsDecodeStartCode = true;
    settings().prefsTimestampStartCode = true;
    settings().loggingDirectory = folder.path();
    Window1& w = openWindow(2);
    selectDevice(w, 1);
    // Logging commands act on the selected tab, so tab 1 is chosen for decoder 1.
    w.TabPanel1()->setCurrentIndex(1);
    w.tab(1).controls().TextFieldFreq->setText(QStringLiteral("490/518"));
    EXPECT_TRUE(w.FileStartLoggingThisDecoder_Action());
    ASSERT_TRUE(w.receiver().channel(1).IsLogging());
    EXPECT_EQ(w.receiver().channel(1).LogFilePath(), QDir(folder.path()).filePath("Log_2026-12-12_120040_490_518.txt"));

    queueText(1, "ZCZC EA12\n\xC3\xA9TEXT\nNNNN\n");
    w.receiver().Timer1_Action();
    w.receiver().channel(1).WriteTimeStamp();
    // After the tick and the periodic stamp, the log holds the pane's text as UTF-8, with
    // expansion, é and stamps.
    EXPECT_EQ(logContents(w, 1), paneText(w, 1).toUtf8());

    EXPECT_TRUE(w.FileStopLoggingThisDecoder_Action());
    EXPECT_FALSE(w.receiver().channel(1).IsLogging());
}

// The log is written at the end of each tick: when that fails on a full
// file system, none of the tick's text reached the log, and the notice
// stands before it, once. Once the disk is emptied the log goes on in the
// same file, and a notice says from when to when text is missing from it.
TEST_F(Window1TextTest, AFullLogDiskIsShownOnceInThePaneAndTheLogGoesOnOnceItIsEmptied) {
    // With no frequency field filled in, the name has only the date and time parts.
    const QString name = QStringLiteral("Log_2026-12-12_120040.txt");
    FullFolder full(folder.path(), name);
    if (!full.isFull())
        GTEST_SKIP() << "no file system to fill and no /dev/full";
    settings().loggingDirectory = folder.path();
    Window1& w = openWindow(1);
    w.FileStartLoggingThisDecoder_Action();
    ASSERT_TRUE(w.receiver().channel(0).IsLogging());

    // Two ticks on the full disk: the interruption notice comes once, before the first tick's
    // text.
    queueText(0, "ZCZC ");
    w.receiver().Timer1_Action();
    queueText(0, "EA11\n");
    w.receiver().Timer1_Action();
    EXPECT_TRUE(w.receiver().channel(0).IsLogging()) << "the log stays";
    const QString interrupted = "Logging interrupted: could not write " + name + " (No space left on device)\n";
    EXPECT_EQ(paneText(w, 0), interrupted + "ZCZC EA11\n");
    const QString path = QDir(folder.path()).filePath(name);
    // Nothing reached the file while it was full.
    EXPECT_EQ(QFileInfo(path).size(), 0);

    // 120 seconds later the gap runs from 12:00:40 to 12:02:40.
    clock.advanceSeconds(120);
    ASSERT_TRUE(full.empty());
    queueText(0, "GALE");
    w.receiver().Timer1_Action();
    EXPECT_EQ(paneText(w, 0).toStdString(),
              (interrupted + "ZCZC EA11\nLogging resumed: " + name +
               " misses the text from 2026-12-12 12:00:40 to 2026-12-12 12:02:40 UTC\nGALE")
                  .toStdString());
    QFile log(path);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The file resumes with a line naming the gap, followed by the new text; the lost text is not
    // written again.
    EXPECT_EQ(log.readAll(),
              QByteArray("Text missing from this log from 2026-12-12 12:00:40 to 2026-12-12 12:02:40 UTC\nGALE"));
}

// The folder does not exist and is not created for the log.
TEST_F(Window1TextTest, LogThatCannotStartSaysWhyInThePane) {
    const QString missing = QDir(folder.path()).filePath(QStringLiteral("gone"));
    settings().loggingDirectory = missing;
    Window1& w = openWindow(1);
    w.tab(0).controls().TextAreaDecode->setPlainText(QStringLiteral("TEXT"));
    // The command returns true although no log started; the reason goes into the pane above the
    // existing text, with the folder in native separators.
    EXPECT_TRUE(w.FileStartLoggingThisDecoder_Action());
    EXPECT_FALSE(w.receiver().channel(0).IsLogging());
    EXPECT_EQ(paneText(w, 0).toStdString(),
              ("Logging not started: could not open " + QDir::toNativeSeparators(missing) +
               "/Log_2026-12-12_120040.txt (No such file or directory)\nTEXT")
                  .toStdString());
}

// With no logging folder (the folder dialog was cancelled) Start says why.
TEST_F(Window1TextTest, StartWithoutALoggingFolderSaysSoInThePane) {
    // No logging folder is set at all.
    settings().loggingDirectory.reset();
    Window1& w = openWindow(1);
    w.tab(0).controls().TextAreaDecode->setPlainText(QStringLiteral("TEXT"));
    EXPECT_TRUE(w.FileStartLoggingThisDecoder_Action());
    EXPECT_FALSE(w.receiver().channel(0).IsLogging());
    EXPECT_EQ(paneText(w, 0), QStringLiteral("Logging not started: no logging folder is set\nTEXT"));
}

// A log whose folder is removed while logging says so in its pane, once, and
// goes on in a file of the same name when the folder is back.
TEST_F(Window1TextTest, ALogWhoseFolderWasRemovedGoesOnWhenItIsBack) {
    const QString logFolder = QDir(folder.path()).filePath(QStringLiteral("logs"));
    ASSERT_TRUE(QDir().mkpath(logFolder));
    settings().loggingDirectory = logFolder;
    Window1& w = openWindow(1);
    EXPECT_TRUE(w.FileStartLoggingThisDecoder_Action());
    queueText(0, "TEXT");
    w.receiver().Timer1_Action();
    // The folder is removed after TEXT was logged, so the next two ticks fail to write.
    ASSERT_TRUE(QDir(logFolder).removeRecursively());
    queueText(0, "MORE\n");
    w.receiver().Timer1_Action();
    queueText(0, "LOST\n");
    w.receiver().Timer1_Action();
    // "TEXT" reached the log, "MORE" did not: the notice stands before the
    // line that holds "MORE", which goes on whole after it.
    EXPECT_TRUE(w.receiver().channel(0).IsLogging());
    const QString interrupted = QStringLiteral("Logging interrupted: could not write Log_2026-12-12_120040.txt "
                                               "(No such file or directory)\n");
    EXPECT_EQ(paneText(w, 0), interrupted + "TEXTMORE\nLOST\n");

    // 60 seconds later the gap runs from 12:00:40 to 12:01:40.
    clock.advanceSeconds(60);
    ASSERT_TRUE(QDir().mkpath(logFolder));
    queueText(0, "AGAIN");
    w.receiver().Timer1_Action();
    EXPECT_EQ(paneText(w, 0).toStdString(),
              (interrupted + "TEXTMORE\nLOST\nLogging resumed: Log_2026-12-12_120040.txt misses the text from "
                             "2026-12-12 12:00:40 to 2026-12-12 12:01:40 UTC\nAGAIN")
                  .toStdString());
    QFile log(QDir(logFolder).filePath(QStringLiteral("Log_2026-12-12_120040.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll(),
              QByteArray("Text missing from this log from 2026-12-12 12:00:40 to 2026-12-12 12:01:40 UTC\nAGAIN"));
}

// Tab index numberDecoders is the setup tab, one past the decoder tabs.
TEST_F(Window1TextTest, LoggingCommandsDoNothingOnTheSetupPage) {
    settings().loggingDirectory = folder.path();
    Window1& w = openWindow(1);
    w.TabPanel1()->setCurrentIndex(w.numberDecoders());
    EXPECT_TRUE(w.FileStartLoggingThisDecoder_Action());
    EXPECT_FALSE(w.receiver().channel(0).IsLogging());
    // No log file is created in the folder.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// Copy and clear return true on the setup tab but leave both the clipboard and the pane as they
// were.
TEST_F(Window1TextTest, PaneCommandsOnTheSetupPageChangeNothing) {
    Window1& w = openWindow(1);
    queueText(0, "TEXT");
    w.receiver().Timer1_Action();
    QGuiApplication::clipboard()->setText(QStringLiteral("earlier"));
    w.TabPanel1()->setCurrentIndex(w.numberDecoders());

    EXPECT_TRUE(w.EditCopyDecodedText_Action());
    EXPECT_TRUE(w.EditClearDecodes_Action());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("earlier"));
    EXPECT_EQ(paneText(w, 0), QStringLiteral("TEXT"));
}

// Copy and clear use the selected tab's pane; the other pane keeps its text.
TEST_F(Window1TextTest, CopyAndClearActOnTheSelectedPane) {
    Window1& w = openWindow(2);
    queueText(0, "ZERO");
    queueText(1, "ONE");
    w.receiver().Timer1_Action();
    w.TabPanel1()->setCurrentIndex(1);

    EXPECT_TRUE(w.EditCopyDecodedText_Action());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ONE"));
    EXPECT_TRUE(w.EditClearDecodes_Action());
    EXPECT_TRUE(paneText(w, 1).isEmpty());
    EXPECT_EQ(paneText(w, 0), QStringLiteral("ZERO"));
    EXPECT_TRUE(w.EditCopyDecodedText_Action());
    // Copying a cleared pane puts empty text on the clipboard.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
}

// Clear All from the setup tab empties every pane but keeps decoder 0's window, so A12 still
// completes the header. Only the three characters A12 remain in the pane, and the expansion is
// appended after them.
TEST_F(Window1TextTest, ClearingKeepsTheHeaderThatIsArriving) {
    settings().prefsDecodeStartCode = true;
    Window1& w = openWindow(2);
    queueText(0, "ZCZC E");
    queueText(1, "OTHER");
    w.receiver().Timer1_Action();
    w.TabPanel1()->setCurrentIndex(w.numberDecoders());
    EXPECT_TRUE(w.EditClearAllDecodes_Action());
    EXPECT_TRUE(paneText(w, 1).isEmpty());

    queueText(0, "A12");
    w.receiver().Timer1_Action();
    EXPECT_EQ(paneText(w, 0), "A12" + kExpansionEA12);
}

// Each trigger toggles the menu check, the lock setting and whether the decoder's controls are
// enabled.
TEST_F(Window1TextTest, LockControlsFromTheMenuTwiceRestoresMarkSettingAndControls) {
    Window1& w = openWindow(1);
    QAction* item = MainMenuBar::instance().Item(QStringLiteral("EditLockControls"));
    item->trigger();
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(settings().prefsLockControls);
    EXPECT_FALSE(w.tab(0).controls().TextFieldFreq->isEnabled());
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(settings().prefsLockControls);
    EXPECT_TRUE(w.tab(0).controls().TextFieldFreq->isEnabled());
}

// Menu items found by name reach the same commands as the window's action methods.
TEST_F(Window1TextTest, MenuItemsReachTheWindowsCommands) {
    settings().loggingDirectory = folder.path();
    Window1& w = openWindow(1);
    queueText(0, "TEXT");
    w.receiver().Timer1_Action();
    MainMenuBar::instance().Item(QStringLiteral("FileStartLoggingThisDecoder"))->trigger();
    EXPECT_TRUE(w.receiver().channel(0).IsLogging());
    MainMenuBar::instance().Item(QStringLiteral("EditClearAllDecodes"))->trigger();
    EXPECT_TRUE(paneText(w, 0).isEmpty());
}

}  // namespace
