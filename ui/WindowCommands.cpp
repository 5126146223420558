/*
 * Builds, on the first call only, the table that binds each menu item name to the Window1 handler
 * it runs. The vector is a function-local static, so the returned reference stays valid for the
 * rest of the program.
 */
#include "ui/WindowCommands.h"

#include "ui/Window1.h"

const std::vector<WindowCommand>& windowCommands() {
    static const std::vector<WindowCommand> commands = {
        {"EditClearAllDecodes", &Window1::EditClearAllDecodes_Action},
        {"EditClearDecodes", &Window1::EditClearDecodes_Action},
        {"EditLockControls", &Window1::EditLockControls_Action},
        {"FileAbortDecodingAllFiles", &Window1::FileAbortDecodingAllFiles_Action},
        {"FileAbortDecodingFile", &Window1::FileAbortDecodingFile_Action},
        {"FileDecodeAudioFile", &Window1::FileDecodeAudioFile_Action},
        {"EditCopyDecodedText", &Window1::EditCopyDecodedText_Action},
        {"FileStartLoggingThisDecoder", &Window1::FileStartLoggingThisDecoder_Action},
        {"FileStopLoggingThisDecoder", &Window1::FileStopLoggingThisDecoder_Action},
        {"FileSetLoggingDirectory", &Window1::FileSetLoggingDirectory_Action},
    };
    return commands;
}
