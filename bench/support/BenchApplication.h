#pragma once

// Runs the benchmarks named on the command line inside a GUI application
// (offscreen unless QT_QPA_PLATFORM says otherwise): lists, fonts and printing
// need one, though no window is ever shown.
int RunBenchmarksInApplication(int& argc, char** argv);
