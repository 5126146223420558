#include "TestEnvironment.h"
#include "app/App.h"

// Test main shared by the test programs: a headless App (QApplication) so
// that widget and settings tests run without a display.
int main(int argc, char** argv) { return runIsolatedTests<App>(argc, argv); }
