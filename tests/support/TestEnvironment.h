#pragma once

class QTemporaryDir;

// Gives the test process a home and data folders of its own in `home`, so
// that tests never touch the user's settings or logs, and parallel test
// processes never share (and remove) each other's files; no test reaches the
// machine's sound server, nor goes through the machine's HTTP proxy.
void isolateTestEnvironment(const QTemporaryDir& home);
