-- The goal past the summit: the level is over, and with it the game. Back to the
-- title by way of the thanks-for-playing scene.
AudioManager_PlaySound("StageSelected")
GUI_ForceToTitle(true)
DL_PopActiveObject()
