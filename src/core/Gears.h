#pragma once
// Gears: the game's modes, each three handlers stored in GlobalState. The
// GameGear runs a level; the LevelSelectGear runs the title and level select.
#include <string>

struct MainLoopState;

void HandleEvent(MainLoopState *state);
void GameGearTimer(MainLoopState *state);
void GameGearRender(MainLoopState *state);
void LevelSelectTimer(MainLoopState *state);
void LevelSelectRender(MainLoopState *state);

void SwitchToGameGear();
void SwitchToLevelSelect();
void SwitchToTitle();

// Which gear is installed, for traces and tests.
bool IsGameGearActive();

// Live reload: the level being played loaded again, its archive and map script
// read afresh, with the heroine kept where she stands and her health as it was.
// False, with the reason in outcome, when no level is played or it did not load
// (the level select is then shown, as after any failed load).
bool ReloadLevelInPlace(std::string &outcome);
