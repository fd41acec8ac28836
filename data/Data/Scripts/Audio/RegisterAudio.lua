-- Registers the game's music and sound effects with the audio manager, which
-- plays them by these names. Streams are read from disk while they play; only
-- they can loop or be stopped. Short effects are samples, loaded whole, and up
-- to five of each overlap.

-- Music. The first bar is an intro; the eight bars after it repeat.
AudioManager_Register("StageSelect", "AsMusic", "AsStream", "Data/Audio/Music/StageSelect.ogg")
AudioPackage_ActivateLoop(1.6, 14.4)

-- The levels' songs, each with its loop, as tools/content/make_music.py lists
-- them; a map script starts its own with AudioManager_PlayMusic.
LM_ExecuteScript("Data/Scripts/Audio/MusicTracks.lua")
for _, track in ipairs(ZX and ZX.MusicTracks or {}) do
    AudioManager_Register(track[1], "AsMusic", "AsStream", track[2])
    AudioPackage_ActivateLoop(track[3], track[4])
end

-- The buster's charge: it rises, then its steady hum repeats until the shot
-- is released and the heroine stops it.
AudioManager_Register("BusterCharging", "AsSound", "AsStream", "Data/Audio/Sounds/BusterCharging.wav")
AudioPackage_ActivateLoop(0.6, 1.4)

-- The heroine.
AudioManager_Register("Rank1BusterShot", "AsSound", "AsSample", "Data/Audio/Sounds/Rank1BusterShot.wav")
AudioManager_Register("Rank2BusterShot", "AsSound", "AsSample", "Data/Audio/Sounds/Rank2BusterShot.wav")
AudioManager_Register("Rank3BusterShot", "AsSound", "AsSample", "Data/Audio/Sounds/Rank3BusterShot.wav")
AudioManager_Register("Dash", "AsSound", "AsSample", "Data/Audio/Sounds/Dash.wav")
AudioManager_Register("Jump", "AsSound", "AsSample", "Data/Audio/Sounds/Jump.wav")
AudioManager_Register("Land", "AsSound", "AsSample", "Data/Audio/Sounds/Land.wav")
AudioManager_Register("PellaInjured", "AsSound", "AsSample", "Data/Audio/Sounds/PellaInjured.wav")
AudioManager_Register("PellaDying", "AsSound", "AsSample", "Data/Audio/Sounds/PellaDying.wav")
AudioManager_Register("TeleportIn", "AsSound", "AsSample", "Data/Audio/Sounds/TeleportIn.wav")
AudioManager_Register("TeleportOut", "AsSound", "AsSample", "Data/Audio/Sounds/TeleportOut.wav")
AudioManager_Register("SubtankFill", "AsSound", "AsSample", "Data/Audio/Sounds/SubtankFill.wav")
AudioManager_Register("HealthRecover", "AsSound", "AsSample", "Data/Audio/Sounds/HealthRecover.wav")

-- Menus.
AudioManager_Register("MenuChange", "AsSound", "AsSample", "Data/Audio/Sounds/MenuChange.wav")
AudioManager_Register("MenuSelect", "AsSound", "AsSample", "Data/Audio/Sounds/MenuSelect.wav")
AudioManager_Register("StageSelected", "AsSound", "AsSample", "Data/Audio/Sounds/StageSelected.wav")

-- The level: boss doors, and what enemy scripts name as their hit and death sounds.
AudioManager_Register("BossDoorOpen", "AsSound", "AsSample", "Data/Audio/Sounds/BossDoorOpen.wav")
AudioManager_Register("BossDoorClose", "AsSound", "AsSample", "Data/Audio/Sounds/BossDoorClose.wav")
AudioManager_Register("EnemyHurt", "AsSound", "AsSample", "Data/Audio/Sounds/EnemyHurt.wav")
AudioManager_Register("EnemyShot", "AsSound", "AsSample", "Data/Audio/Sounds/EnemyShot.wav")
AudioManager_Register("EnemyZap", "AsSound", "AsSample", "Data/Audio/Sounds/EnemyZap.wav")
AudioManager_Register("EnemyBoing", "AsSound", "AsSample", "Data/Audio/Sounds/EnemyBoing.wav")
AudioManager_Register("Explosion", "AsSound", "AsSample", "Data/Audio/Sounds/Explosion.wav")
AudioManager_Register("DrillHop", "AsSound", "AsSample", "Data/Audio/Sounds/DrillHop.wav")
AudioManager_Register("SentinelShot", "AsSound", "AsSample", "Data/Audio/Sounds/SentinelShot.wav")
-- Roster enemies' shots and breakages.
for _, name in ipairs({"KillbotBolt", "ShrimpZap", "DuoCannon", "StoneCrack", "IcicleShatter", "AxeSwish"}) do
    AudioManager_Register(name, "AsSound", "AsSample", "Data/Audio/Sounds/" .. name .. ".wav")
end
