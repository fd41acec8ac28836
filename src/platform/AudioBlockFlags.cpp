/*
 * Defines the three process-wide audio block flags, all off at start.
 */
#include "platform/AudioBlockFlags.h"

bool gbBlockAllAudio = false;
bool gbBlockMusic = false;
bool gbBlockSounds = false;
