#pragma once

// Whether the two logging commands can be chosen.
struct LoggingItemStates {
    bool start = false;
    bool stop = false;

    bool operator==(const LoggingItemStates&) const = default;
};

// page is the selected tab page and pageCount the number of pages, the Setup
// page last; pageIsLogging tells whether that decoder's log is open (read
// only for a decoder page). Start needs a logging folder; Stop is offered
// whenever the page's log is open.
LoggingItemStates loggingItemStates(int page, int pageCount, bool hasLoggingFolder, bool pageIsLogging);
