-- The far end of the keep: the journey is over. Back to the title by way of
-- the thanks-for-playing scene.
Progress_LevelCleared()
AudioManager_PlaySound("StageSelected")
GUI_ForceToTitle(true)
