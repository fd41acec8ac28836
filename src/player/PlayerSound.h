#pragma once
// The heroine's sounds, by name. Without an audio manager (tests, tools) they are
// simply not heard.
void PlayPlayerSound(const char *name);
void StopPlayerSound(const char *name);
