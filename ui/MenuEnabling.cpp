#include "ui/MenuEnabling.h"

LoggingItemStates loggingItemStates(int page, int pageCount, bool hasLoggingFolder, bool pageIsLogging) {
    if (page >= pageCount - 1 || !hasLoggingFolder)
        return {false, false};
    return {!pageIsLogging, pageIsLogging};
}
