/*
 * Holds the process-wide list of on-screen notice lines and a stack of asker labels. Post shortens
 * long text, merges a repeat of a shown line into one moved to the end, and drops the oldest lines
 * beyond the limit; Tick ages every line and drops those whose time is up. The printf-style entry
 * points format into a bounded buffer, flatten line ends and post. ScopedNoticeAsker pushes a
 * label for its lifetime, and NoticeAskerSuffix prefers a running script's name over the innermost
 * label.
 */
#include "core/ScreenNotices.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

void NoticeBoard::Post(NoticeKind kind, std::string text)
{
    // Example: 250 characters become the first 197 plus "...", exactly 200.
    if (text.size() > kMaxTextLength)
        text = text.substr(0, kMaxTextLength - 3) + "...";
    int32_t repeats = 1;
    const auto same = std::find_if(mLines.begin(), mLines.end(),
                                   [&](const ScreenNotice &line) { return line.kind == kind && line.text == text; });
    // A repeat gets the old count plus one and a full new lifetime.
    if (same != mLines.end())
    {
        repeats = same->repeats + 1;
        mLines.erase(same);
    }
    mLines.push_back(ScreenNotice{kind, std::move(text), kLifetimeTicks, repeats});
    while (mLines.size() > kMaxLines)
        mLines.pop_front();
}

void NoticeBoard::Tick()
{
    for (ScreenNotice &line : mLines)
        line.ticksLeft--;
    // A line posted with kLifetimeTicks is removed on the Tick that brings it to zero.
    std::erase_if(mLines, [](const ScreenNotice &line) { return line.ticksLeft <= 0; });
}

NoticeBoard &ScreenNotices()
{
    static NoticeBoard board;
    return board;
}

namespace
{
void PostFormatted(NoticeKind kind, const char *format, va_list arguments)
{
    // The buffer holds more than a line may keep, so Post still sees overlong text and adds the
    // ellipsis; vsnprintf cuts anything longer.
    char text[NoticeBoard::kMaxTextLength + 64];
    std::vsnprintf(text, sizeof text, format, arguments);
    std::string line = text;
    // One line each: a line end inside (Lua tracebacks, log texts) would draw off the strip.
    std::replace(line.begin(), line.end(), '\n', ' ');
    // Trailing spaces, including a former final line end, are trimmed so that repeats compare
    // equal.
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    ScreenNotices().Post(kind, std::move(line));
}

std::vector<std::string> &Askers()
{
    static std::vector<std::string> askers;
    return askers;
}
} // namespace

void PostScreenError(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    PostFormatted(NoticeKind::Error, format, arguments);
    va_end(arguments);
}

void PostScreenNotice(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    PostFormatted(NoticeKind::Reload, format, arguments);
    va_end(arguments);
}

ScopedNoticeAsker::ScopedNoticeAsker(std::string label)
{
    Askers().push_back(std::move(label));
}

// Each destructor pops the last label, so askers must end in the reverse order of their creation,
// which nested scopes give.
ScopedNoticeAsker::~ScopedNoticeAsker()
{
    Askers().pop_back();
}

std::string CurrentNoticeAsker()
{
    return Askers().empty() ? std::string() : Askers().back();
}

std::string NoticeAskerSuffix(const char *runningScript)
{
    if (runningScript && *runningScript)
        return std::string(" (asked by ") + runningScript + ")";
    const std::string asker = CurrentNoticeAsker();
    return asker.empty() ? std::string() : " (asked by " + asker + ")";
}
