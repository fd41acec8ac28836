#pragma once
// Gears: the game's modes, each three handlers stored in GlobalState. The
// GameGear runs a level; the LevelSelectGear runs the title and level select.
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
