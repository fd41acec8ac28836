// zx_audio_probe: plays a script through the game's own audio path (switches,
// the audio script calls, the audio manager on Allegro's default device) in real
// time, so a recording of the device's output can be measured.
//   zx_audio_probe [--driver NAME] --ticks N SCRIPT [game switches...]
// SCRIPT runs once; then, for N ticks of 1/60 s, its global OnTick(tick) is
// called and the audio manager advances one tick. Exits 1 when the device did
// not open.
#include "core/GlobalState.h"
#include "core/Switches.h"
#include "platform/AudioBlockFlags.h"
#include "platform/AudioManager.h"
#include "platform/AudioScripts.h"
#include "scripting/LuaManager.h"

#include <allegro5/allegro.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char **argv)
{
    const char *driver = nullptr;
    const char *script = nullptr;
    int ticks = 0;
    for (int i = 1; i < argc; i++)
    {
        if (std::strcmp(argv[i], "--driver") == 0 && i + 1 < argc)
            driver = argv[++i];
        else if (std::strcmp(argv[i], "--ticks") == 0 && i + 1 < argc)
            ticks = std::atoi(argv[++i]);
        else if (!script && argv[i][0] != '-')
            script = argv[i];
    }
    if (!script)
    {
        std::fprintf(stderr, "usage: zx_audio_probe [--driver NAME] --ticks N SCRIPT [switches...]\n");
        return 2;
    }
    ParseSwitches(argc, argv);
    const bool blockedByRequest = gbBlockAllAudio;
    if (!al_install_system(ALLEGRO_VERSION_INT, atexit))
        return 1;
    if (driver)
        al_set_config_value(al_get_system_config(), "audio", "driver", driver);

    int status = 0;
    {
        LuaManager lua;
        // Registration scripts run further scripts through the manager.
        Global().rLuaManager = &lua;
        RegisterAudioScripts(lua.GetState());
        AudioManager audio;
        if (gbBlockAllAudio && !blockedByRequest)
            status = 1;
        lua.ExecuteFile(script);
        const double start = al_get_time();
        for (int tick = 0; tick < ticks; tick++)
        {
            lua.ExecuteString(("if OnTick then OnTick(" + std::to_string(tick) + ") end").c_str());
            audio.Update();
            const double wait = start + (tick + 1) / 60.0 - al_get_time();
            if (wait > 0.0)
                al_rest(wait);
        }
        Global().rLuaManager = nullptr;
    }
    // The manager is gone and the device closed, so a recording is complete.
    al_uninstall_system();
    return status;
}
