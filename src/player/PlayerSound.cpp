/*
 * Forwards the heroine's sound requests, by name, to the global audio manager, and does nothing
 * when there is none.
 */
#include "player/PlayerSound.h"

#include "core/GlobalState.h"
#include "platform/AudioManager.h"

void PlayPlayerSound(const char *name)
{
    if (AudioManager *audio = Global().rAudioManager)
        audio->PlaySound(name);
}

void StopPlayerSound(const char *name)
{
    if (AudioManager *audio = Global().rAudioManager)
        audio->StopSound(name);
}
