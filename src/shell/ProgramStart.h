#pragma once

// What the process needs before anything else runs. A write past a file-size
// limit (a quota on a shared host) then fails with an error instead of ending
// the program half-way through it, so that a record file can put back the old
// bytes of a record it was overwriting.
void PrepareProcess();

// The whole program, from the first thing main does to its exit code.
int RunProgram(int argc, char* argv[]);
