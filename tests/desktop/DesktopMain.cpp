// main() of the desktop tests (DesktopRun.h).
#include "DesktopRun.h"

int main(int argc, char** argv) { return desktop::RunDesktopTests(argc, argv, {}); }
