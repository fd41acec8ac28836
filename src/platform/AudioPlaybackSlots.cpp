/*
 * Returns the first idle slot, else the furthest-along playing slot.
 */
#include "platform/AudioPlaybackSlots.h"

size_t ChoosePlaybackSlot(std::span<const AudioPlaybackSlot> slots)
{
    size_t furthest = 0;
    for (size_t i = 0; i < slots.size(); i++)
    {
        if (!slots[i].playing)
            return i;
        // The strict comparison keeps the lowest index on ties: positions 2, 3, 3 give 1.
        if (slots[i].position > slots[furthest].position)
            furthest = i;
    }
    return furthest;
}
