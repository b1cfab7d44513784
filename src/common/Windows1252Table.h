#pragma once

// The code page one unit at a time, for the field codec's hot loops.

// 256 entries: the character each byte stands for.
const char16_t* Windows1252Table();

// The byte of one UTF-16 code unit, '?' when the code page lacks it.
char Windows1252Byte(char16_t unit);
