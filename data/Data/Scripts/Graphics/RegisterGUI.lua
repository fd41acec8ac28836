-- Registers the GUI's pictures from Data/Graphics/GUI/ under
-- "Root/Images/GUI/...", where the title, level-select and pause screens and the
-- health bars look them up once the GUI is built.
local folder = "Data/Graphics/GUI/"

local function load(file, path)
    DL_LoadBitmap(folder .. file, path)
end

-- The title animation: frame 0 is never shown, frame 85 holds.
DL_AddPath("Root/Images/GUI/TitleScreen/")
for i = 0, 85 do
    load(string.format("Title/TitleScreen%03d.png", i), string.format("Root/Images/GUI/TitleScreen/TitleScreen%03d", i))
end

-- The thanks-for-playing scene.
DL_AddPath("Root/Images/GUI/ThanksForPlaying/")
load("Thanks/ThanksForPlaying.png", "Root/Images/GUI/ThanksForPlaying/ThanksForPlaying")
for i = 0, 5 do
    load("Thanks/GamerVira" .. i .. ".png", "Root/Images/GUI/ThanksForPlaying/GamerVira" .. i)
end
for i = 0, 2 do
    load("Thanks/GamerViraTV" .. i .. ".png", "Root/Images/GUI/ThanksForPlaying/GamerViraTV" .. i)
end

-- The pause menu, one picture per selected item.
DL_AddPath("Root/Images/GUI/PauseMenu/")
load("PauseMenu/PauseContinue.png", "Root/Images/GUI/PauseMenu/PauseContinue")
load("PauseMenu/PauseRestart.png", "Root/Images/GUI/PauseMenu/PauseRestart")
load("PauseMenu/PauseQuit.png", "Root/Images/GUI/PauseMenu/PauseQuit")

-- The level select's backdrop, behind the list of levels.
DL_AddPath("Root/Images/GUI/LevelSelect/")
load("LevelSelect/Background.png", "Root/Images/GUI/LevelSelect/Background")

-- The heroine's health column and the boss bar.
DL_AddPath("Root/Images/GUI/HealthBar/")
for _, name in ipairs({"Cap", "Frame", "Point", "SelectorsA", "SelectorsB"}) do
    load("HealthBar/" .. name .. ".png", "Root/Images/GUI/HealthBar/" .. name)
end
DL_AddPath("Root/Images/GUI/Overlay/")
load("Overlay/BossHealthBar.png", "Root/Images/GUI/Overlay/BossHealthBar")
load("Overlay/HealthChip.png", "Root/Images/GUI/Overlay/HealthChip")
