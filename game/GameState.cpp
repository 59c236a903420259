/*
 * Defines the game state shared across the game's files, and ResetGameState, which puts every
 * variable back to its starting value so a new run, such as one fuzz input, begins a fresh game.
 */
#include "GameState.h"

LevelGrid Board{};
int32_t HeroColumn = 0;
int32_t HeroRow = 0;
int32_t MovePacing = 0;
int32_t SolvedDelay = 0;
int32_t LeftHeld = 0;
int32_t RightHeld = 0;
int32_t UpHeld = 0;
int32_t DownHeld = 0;
std::vector<std::string> LevelList;
int32_t LevelCount = 0;
int32_t LevelPosition = 0;
bool GameEnded = false;
bool LevelIndexFailed = false;
std::optional<std::string> LastFailedLevel;
InputState GameInput;

void ResetGameState()
{
    // Wall is 0, the same value Board{} gives every square at program start.
    Board.fill(GameTile::Wall);
    HeroColumn = 0;
    HeroRow = 0;
    MovePacing = 0;
    SolvedDelay = 0;
    LeftHeld = 0;
    RightHeld = 0;
    UpHeld = 0;
    DownHeld = 0;
    LevelList.clear();
    LevelCount = 0;
    LevelPosition = 0;
    GameEnded = false;
    LevelIndexFailed = false;
    LastFailedLevel.reset();
    GameInput = InputState();
}
