#pragma once
// The diagnostic log: a stack of enable flags. A traced block opens with a push
// (which may print a heading), prints inside, and closes with a pop. Only the flag
// on top decides whether a line prints; each enclosing enabled block indents by
// one space. Everything goes to standard error.
#include <cstdint>
#include <cstdio>

#define ZX_PRINTF(fmtIndex, firstArg) __attribute__((format(printf, fmtIndex, firstArg)))

void DebugPushPrint(bool flag, const char *format, ...) ZX_PRINTF(2, 3);
// Pushes the flag of a debug category: "TRUE" is always on, otherwise the boolean
// option of that name. Does nothing at all before the options exist.
void DebugPushPrintS(const char *category, const char *format, ...) ZX_PRINTF(2, 3);
void DebugPrint(const char *format, ...) ZX_PRINTF(1, 2);
void DebugPopPrint(const char *format, ...) ZX_PRINTF(1, 2);
void DebugForcePrint(const char *format, ...) ZX_PRINTF(1, 2);

// Introspection for tests and for balancing checks.
int32_t DebugGetStackDepth();
int32_t DebugGetIndentDepth();
