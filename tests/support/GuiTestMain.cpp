#include "TestEnvironment.h"

#include <QGuiApplication>

// Test main of the floors below the widgets: a headless QGuiApplication (the
// text documents lay out with fonts) without the application object, so that
// a test program links only the floors it tests.
int main(int argc, char** argv) { return runIsolatedTests<QGuiApplication>(argc, argv); }
