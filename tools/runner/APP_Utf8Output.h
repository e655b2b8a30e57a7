// The runner's output stream: the data's Windows-1252 texts written as UTF-8, as terminals and
// the tools that read the runner's lines expect.
#pragma once

#include <cstdio>
#include <string>

// The text with every byte above 127 read as Windows-1252 and written as UTF-8; the five bytes
// that code page leaves undefined become U+FFFD.
std::string APP_Cp1252ToUtf8(const std::string& text);

// A stream that writes what it is given to `target` converted so; closing it flushes it and
// leaves `target` open. Null when the C library cannot make one.
FILE* APP_OpenUtf8Output(FILE* target);
