// main() of the desktop tests that drive the program through the desktop's
// accessibility bus (DesktopRun.h).
#include "DesktopRun.h"

int main(int argc, char** argv) { return desktop::RunDesktopTests(argc, argv, {.accessibility = true}); }
