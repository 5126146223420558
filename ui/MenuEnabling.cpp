#include "ui/MenuEnabling.h"

LoggingItemStates loggingItemStates(int page, int pageCount, bool hasLoggingFolder, bool pageIsLogging) {
    if (page >= pageCount - 1)
        return {false, false};
    // An open log can always be stopped, also once the folder choice has
    // been cancelled; a new one needs a folder.
    return {hasLoggingFolder && !pageIsLogging, pageIsLogging};
}
