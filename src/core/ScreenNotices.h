#pragma once
// Short lines shown over the game for a few seconds: what live reload reloaded,
// and the errors a modder would otherwise only find in the log (a script that
// does not load or run, a missing picture, an unknown preset). They go beside the
// log line, never instead of it. Lines expire by ticks, so a replayed demo shows
// the same lines on the same ticks.
//
// PostScreenError and PostScreenNotice are the one entry point for such messages:
// any subsystem that reports a fault a modder made calls PostScreenError with the
// text of its log line (without the line end). Nothing here draws; the GUI's
// overlay step draws the board (gui/GUINoticeOverlay.h).
#include "core/DebugLog.h"

#include <cstdint>
#include <deque>
#include <string>

enum class NoticeKind
{
    Reload,
    Error,
};

struct ScreenNotice
{
    NoticeKind kind = NoticeKind::Reload;
    std::string text;
    int32_t ticksLeft = 0;
    int32_t repeats = 1; // the same text posted again while shown counts here
};

class NoticeBoard
{
  public:
    static constexpr int32_t kLifetimeTicks = 360; // six seconds
    static constexpr size_t kMaxLines = 6;
    static constexpr size_t kMaxTextLength = 200;

    // The same text while it is still shown refreshes that line and moves it to
    // the bottom: a logic script failing every tick makes one line, not a flood.
    void Post(NoticeKind kind, std::string text);
    // Once per tick of either gear.
    void Tick();
    void Clear() { mLines.clear(); }
    // Oldest first.
    const std::deque<ScreenNotice> &Lines() const { return mLines; }

  private:
    std::deque<ScreenNotice> mLines;
};

// The process-wide board, alive before the managers boot so boot errors show too.
NoticeBoard &ScreenNotices();

void PostScreenError(const char *format, ...) ZX_PRINTF(1, 2);
void PostScreenNotice(const char *format, ...) ZX_PRINTF(1, 2);

// Who asked for the work that is running, for an error to name: the innermost
// label set by a ScopedNoticeAsker ("spawn point AutoSpawn03", "level Meadow").
class ScopedNoticeAsker
{
  public:
    explicit ScopedNoticeAsker(std::string label);
    ~ScopedNoticeAsker();
    ScopedNoticeAsker(const ScopedNoticeAsker &) = delete;
    ScopedNoticeAsker &operator=(const ScopedNoticeAsker &) = delete;
};

// The innermost asker label, or empty.
std::string CurrentNoticeAsker();
// " (asked by ...)" naming the script that is running (its caller when the
// script itself failed) or else the innermost asker label; empty when neither.
std::string NoticeAskerSuffix(const char *runningScript);
