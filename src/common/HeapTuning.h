#pragma once

// Keeps the memory a large list gave back for the next one. A search that
// lists a whole register builds hundreds of thousands of lines of a few
// hundred bytes each; by default the C library hands the freed heap back to
// the system when the list goes, and the next search pays again, page by page,
// for getting it back, which costs about as much as building the lines. Called
// once, first thing in main.
void KeepFreedHeap();
