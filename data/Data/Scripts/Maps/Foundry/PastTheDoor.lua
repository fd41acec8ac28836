-- Through the works door: the camera follows the heroine again, and the door
-- behind her is the works' left edge.
Camera_SetProperty("ScriptControl", "NULL")
Camera_SetProperty("Boundaries", 1040, 0, 1920, 368)
