/*
 * A stack of enable flags for nested trace output, stored in a NamedList whose head is the
 * innermost block. gIndentDepth counts how many flags on the stack are enabled. Headings and
 * closing lines print one space to the left of the lines inside their block. For example, pushing
 * an enabled block at depth 0 prints its heading at indent 0 and raises the depth to 1; DebugPrint
 * then indents by 1, and the pop's closing line prints at 0 again.
 */
#include "core/DebugLog.h"

#include "core/GlobalState.h"
#include "core/NamedList.h"
#include "core/OptionsManager.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace
{
// Function-local statics so the stack exists before any static initialiser logs.
NamedList &PrintStack()
{
    static NamedList stack(true);
    return stack;
}

int32_t gIndentDepth = 0;

bool TopEnabled()
{
    // An empty stack yields no head, which counts as disabled, so DebugPrint prints nothing before
    // the first push.
    auto *flag = static_cast<bool *>(PrintStack().GetHeadData());
    return flag && *flag;
}

void PushFlag(bool flag)
{
    // The flag is kept in its own heap cell, because the list stores untyped pointers; the name
    // "X" is never looked up here.
    auto *cell = static_cast<bool *>(std::malloc(sizeof(bool)));
    *cell = flag;
    PrintStack().AddHead("X", cell);
    if (flag)
        gIndentDepth++;
}

void Write(int32_t indent, const char *format, va_list args)
{
    for (int32_t i = 0; i < indent; i++)
        std::fputc(' ', stderr);
    std::vfprintf(stderr, format, args);
}
} // namespace

void DebugPushPrint(bool flag, const char *format, ...)
{
    PushFlag(flag);
    if (!TopEnabled() || !format)
        return;
    va_list args;
    va_start(args, format);
    Write(gIndentDepth - 1, format, args);
    va_end(args);
}

void DebugPushPrintS(const char *category, const char *format, ...)
{
    OptionsManager *options = Global().rOptionsManager;
    if (!category || !format || !options)
        return;
    // "TRUE" is on without looking up any option.
    bool flag = std::strcmp(category, "TRUE") == 0 || options->GetOptionBool(category);
    PushFlag(flag);
    // A disabled block is still pushed, so its pop stays balanced.
    if (!flag)
        return;
    va_list args;
    va_start(args, format);
    Write(gIndentDepth - 1, format, args);
    va_end(args);
}

void DebugPrint(const char *format, ...)
{
    if (!TopEnabled() || !format)
        return;
    va_list args;
    va_start(args, format);
    Write(gIndentDepth, format, args);
    va_end(args);
}

void DebugPopPrint(const char *format, ...)
{
    if (TopEnabled() && format)
    {
        va_list args;
        va_start(args, format);
        Write(gIndentDepth - 1, format, args);
        va_end(args);
    }
    // Popping an empty stack changes nothing.
    if (PrintStack().GetCount() == 0)
        return;
    // Lowers the depth only for an enabled entry, mirroring the raise in PushFlag.
    if (TopEnabled())
        gIndentDepth--;
    PrintStack().RemoveHead();
}

void DebugForcePrint(const char *format, ...)
{
    if (!format)
        return;
    va_list args;
    va_start(args, format);
    // Ignores the flags but keeps the current indent.
    Write(gIndentDepth, format, args);
    va_end(args);
}

int32_t DebugGetStackDepth()
{
    return PrintStack().GetCount();
}

int32_t DebugGetIndentDepth()
{
    return gIndentDepth;
}
