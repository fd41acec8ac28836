#pragma once
// Choosing which playback of a sample a new play takes: a free one, or, when
// every one is busy, the one furthest along (its listener has heard the most of
// it, so cutting it loses the least).
#include <cstddef>
#include <span>

struct AudioPlaybackSlot
{
    bool playing = false;
    double position = 0.0; // seconds into the sample
};

// Index of the slot to (re)start; 0 for an empty span.
size_t ChoosePlaybackSlot(std::span<const AudioPlaybackSlot> slots);
