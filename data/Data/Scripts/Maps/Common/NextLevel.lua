-- The end of a level: it counts as cleared, then a chime and a fade into the
-- next one. A level's goal script sets ZX.NextLevel to the map's name and runs this.
Progress_LevelCleared()
AudioManager_PlaySound("StageSelected")
TM_SetupTransition("MapTarget")
TM_ExecutorSetProperty("MapPath", ZX.NextLevel)
TM_ExecTransition()
