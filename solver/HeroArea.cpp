/*
 * Flood-fills from the given cell through every non-Wall tile, boxes counted as passable, and
 * marks each cell the hero could ever reach.
 */
#include "HeroArea.h"
#include "Board.h"
#include "GameState.h"
#include "Directions.h"

#include <utility>

std::vector<bool> HeroArea(const LevelGrid& Grid, int32_t Column, int32_t Row)
{
    std::vector<bool> Area(GridCells, false);
    std::vector<std::pair<int32_t, int32_t>> Pending{{Column, Row}};
    // Marking the start before the walk keeps a neighbour from queuing it again.
    if (IsOnGrid(Column, Row))
        Area[CellIndex(Column, Row)] = true;
    while (!Pending.empty()) {
        auto [AtColumn, AtRow] = Pending.back();
        Pending.pop_back();
        for (const Direction& Way : Directions) {
            int32_t NextColumn = AtColumn + Way.Dx, NextRow = AtRow + Way.Dy;
            if (GameCellAt(Grid, NextColumn, NextRow) == GameTile::Wall ||
                Area[CellIndex(NextColumn, NextRow)])
                continue;
            Area[CellIndex(NextColumn, NextRow)] = true;
            Pending.push_back({NextColumn, NextRow});
        }
    }
    // A Wall start is marked only to seed the walk, and no neighbour re-enters a Wall, so clearing
    // it here leaves it out of the area.
    if (GameCellAt(Grid, Column, Row) == GameTile::Wall && IsOnGrid(Column, Row))
        Area[CellIndex(Column, Row)] = false;
    return Area;
}
