/*
 * Renders Loomtide's state either as one screen redrawn in place or as plain lines. Message,
 * Sample and SetLink only record state and set mDirty, though plain mode also prints some of it at
 * once. Draw builds the whole screen into a single string and writes it only when something
 * changed, so the caller may call it as often as it likes. The plot keeps one column per
 * kReportsPerColumn reports and drops the oldest column once there are more than kPlotWidth.
 * Finish has to come last so the cursor the constructor hid is shown again.
 */
#include "LoomtideView.h"

#include <algorithm>

namespace
{
constexpr size_t kRecentMessages = 4;
}

LoomtideView::LoomtideView(FILE *out, bool terminal, uint16_t port) : mOut(out), mTerminal(terminal), mPort(port)
{
    if (mTerminal)
        std::fputs("\x1b[?25l", mOut); // hide the cursor while the screen is redrawn
    else
        Line("Loomtide listening on 127.0.0.1 port " + std::to_string(port));
}

void LoomtideView::Line(const std::string &text)
{
    std::fprintf(mOut, "%s\n", text.c_str());
    std::fflush(mOut);
}

void LoomtideView::Message(const std::string &text)
{
    mRecent.push_back(text);
    while (mRecent.size() > kRecentMessages)
        mRecent.pop_front();
    mDirty = true;
    if (!mTerminal)
        Line(text);
}

void LoomtideView::Sample(int64_t tick, int32_t count)
{
    // Plain mode prints a line only for the first count or a change, so a steady count does not
    // flood a pipe or file with sixty lines a second.
    const bool changed = !mHasCount || count != mCount;
    mHasCount = true;
    mCount = count;
    mTick = tick;
    // A new column starts when there is none yet or the current one has taken ten reports, so the
    // eleventh report opens the second column.
    if (mColumns.empty() || mInColumn >= kReportsPerColumn)
    {
        mColumns.push_back(count);
        mInColumn = 0;
        while (mColumns.size() > static_cast<size_t>(kPlotWidth))
            mColumns.pop_front();
    }
    // Each report overwrites the newest column, so a column shows the last count of its reports,
    // not their peak or average.
    mColumns.back() = count;
    mInColumn++;
    mDirty = true;
    if (!mTerminal && changed)
        Line("Enemies: " + std::to_string(count) + " (tick " + std::to_string(tick) + ")");
}

void LoomtideView::SetLink(bool linked, const std::string &peerName)
{
    // The main loop calls this after every Poll, so unchanged state must return early or it would
    // force a redraw each time.
    if (linked == mLinked && peerName == mPeerName)
        return;
    mLinked = linked;
    mPeerName = peerName;
    mDirty = true;
}

void LoomtideView::Draw()
{
    if (!mTerminal || !mDirty)
        return;
    mDirty = false;
    // Cursor home and clear screen, so each frame replaces the last instead of scrolling.
    std::string screen = "\x1b[H\x1b[2J";
    screen += "Loomtide - listening on 127.0.0.1 port " + std::to_string(mPort) + "\n\n";
    screen += "Link:     ";
    if (!mLinked)
        screen += "waiting for the game";
    else
        screen += "linked to " + (mPeerName.empty() ? std::string("a game that has not named itself yet") : mPeerName);
    screen += "\nEnemies:  " + (mHasCount ? std::to_string(mCount) : std::string("-"));
    if (mHasCount)
        screen += "   (tick " + std::to_string(mTick) + ")";
    screen += "\n\n";

    // Starting at 1 keeps the division below away from zero and lets an all-zero plot draw no
    // marks.
    int32_t top = 1;
    for (int32_t value : mColumns)
        top = std::max(top, value);
    for (int row = kPlotHeight; row >= 1; row--)
    {
        char label[16];
        if (row == kPlotHeight)
            std::snprintf(label, sizeof label, "%6d |", static_cast<int>(top));
        else if (row == 1)
            std::snprintf(label, sizeof label, "%6d |", 0);
        else
            std::snprintf(label, sizeof label, "       |");
        screen += label;
        for (int32_t value : mColumns)
        {
            // A column reaches this row when its share of the top is at least the row's.
            const int64_t height = value <= 0 ? 0 : (static_cast<int64_t>(value) * kPlotHeight + top - 1) / top;
            screen += height >= row ? '#' : ' ';
        }
        screen += '\n';
    }
    screen += "       +" + std::string(kPlotWidth, '-') + "\n";
    // 60 columns of 10 reports at 60 reports a second is 600 / 60 = 10 seconds.
    screen += "        the last " + std::to_string(kPlotWidth * kReportsPerColumn / 60) + " s, newest on the right\n\n";
    for (const std::string &text : mRecent)
        screen += text + "\n";
    std::fputs(screen.c_str(), mOut);
    std::fflush(mOut);
}

void LoomtideView::Finish()
{
    if (mTerminal)
    {
        // The final frame is forced even if nothing changed, so the last state stays on screen
        // after the cursor comes back.
        mDirty = true;
        Draw();
        std::fputs("\x1b[?25h", mOut);
        std::fflush(mOut);
    }
}
