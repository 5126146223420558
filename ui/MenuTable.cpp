#include "ui/MenuTable.h"

const std::vector<MenuEntry>& mainMenuTable() {
    using K = MenuItemKind;
    static const std::vector<MenuEntry> menus = {
        {"FileMenu", "&File",
         {
             {"FileDecodeAudioFile", "Decode Audio File...", "Ctrl+O", K::Plain},
             {"FileAbortDecodingFile", "Abort Decoding File", "Ctrl+.", K::Plain},
             {"FileAbortDecodingAllFiles", "Abort Decoding All Files", "Ctrl+Shift+.", K::Plain},
             {"FileStartLoggingThisDecoder", "Start Logging This Decoder", "", K::Plain},
             {"FileStopLoggingThisDecoder", "Stop Logging This Decoder", "", K::Plain},
             {"FileSetLoggingDirectory", "Set Logging Directory...", "", K::Plain},
             {"FileQuit", "&Quit", "Ctrl+Q", K::Quit},
         }},
        {"EditMenu", "&Edit",
         {
             {"EditUndo", "&Undo", "Ctrl+Z", K::Plain},
             {"EditAboutKestrun", "About Kestrun", "", K::ApplicationMenu},
             {"EditScheduleWindow", "Schedule Window", "Ctrl+K", K::Plain},
             {"EditNAV", "NAVAREA Map", "Ctrl+M", K::Plain},
             {"EditSeparator1", "-", "", K::Separator},
             {"EditCut", "Cu&t", "Ctrl+X", K::Plain},
             {"EditCopy", "&Copy", "Ctrl+C", K::Plain},
             {"EditPaste", "&Paste", "Ctrl+V", K::Plain},
             {"EditClear", "&Delete", "", K::Plain},
             {"EditCopyDecodedText", "Copy Decoded Text", "Ctrl+Shift+C", K::Plain},
             {"EditLockControls", "Lock Controls", "", K::Checked},
             {"EditSeparator2", "-", "", K::Separator},
             {"EditSelectAll", "Select &All", "Ctrl+A", K::Plain},
             {"EditClearDecodes", "Clear Decodes", "Ctrl+L", K::Plain},
             {"EditClearAllDecodes", "Clear All Decodes", "Ctrl+Shift+L", K::Plain},
             {"UntitledSeparator0", "-", "", K::Separator},
             {"EditSetTextFont", "Set Text Font", "", K::Submenu},
             {"EditSetTextSize", "Set Text Size", "", K::Submenu},
             {"EditSetTextColor", "Set Text Color...", "", K::Plain},
             {"EditSetStartCodeColor", "Set Start Code Color...", "", K::Plain},
             {"EditSetEndCodeColor", "Set End Code Color...", "", K::Plain},
             {"EditSetTextBackgroundColor", "Set Text Background Color...", "", K::Plain},
             {"EditAutoScrollMessagesWindows", "Auto Scroll Messages Windows", "Ctrl+R", K::Checked},
             {"UntitledSeparator", "-", "", K::Separator},
             {"EditSetGraphColor", "Set Graph Color...", "", K::Plain},
             {"EditSetGraphBackgroundColor", "Set Graph Background Color...", "", K::Plain},
         }},
    };
    return menus;
}

const std::vector<const char*>& applicationCommandNames() {
    static const std::vector<const char*> names = {
        "EditSetTextBackgroundColor", "EditSetGraphBackgroundColor", "EditSetGraphColor",
        "EditSetTextColor",           "EditAutoScrollMessagesWindows", "EditAboutKestrun",
        "EditScheduleWindow",         "EditNAV",                     "EditSetStartCodeColor",
        "EditSetEndCodeColor",
    };
    return names;
}
