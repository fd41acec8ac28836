#pragma once
// What Loomtide shows. On a terminal: one screen redrawn in place with plain
// ANSI escapes (the link, the game's name, the current enemy count and a
// scrolling plot of it). Anywhere else (a pipe, a file): plain lines, one per
// event and one per change of the count.
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>

class LoomtideView
{
  public:
    static constexpr int kPlotWidth = 60;
    static constexpr int kPlotHeight = 8;
    // Reports per plot column: six a second at the game's 60 ticks a second.
    static constexpr int kReportsPerColumn = 10;

    LoomtideView(FILE *out, bool terminal, uint16_t port);

    void Message(const std::string &text);
    void Sample(int64_t tick, int32_t count);
    void SetLink(bool linked, const std::string &peerName);
    // Redraws the terminal screen when something changed; no-op for plain lines.
    void Draw();
    // Leaves the terminal as it was found.
    void Finish();

  private:
    void Line(const std::string &text);

    FILE *mOut;
    bool mTerminal;
    uint16_t mPort;
    bool mLinked = false;
    std::string mPeerName;
    bool mHasCount = false;
    int32_t mCount = 0;
    int64_t mTick = 0;
    std::deque<int32_t> mColumns; // the latest count of each column, oldest first
    int mInColumn = 0;
    std::deque<std::string> mRecent; // the last few messages, for the terminal screen
    bool mDirty = true;
};
