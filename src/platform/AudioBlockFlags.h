#pragma once
// Process-wide audio blocks, set from the command line before the audio manager
// exists; the audio manager also blocks everything when its device fails.
extern bool gbBlockAllAudio;
extern bool gbBlockMusic;
extern bool gbBlockSounds;
