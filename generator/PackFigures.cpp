/*
 * Reads and writes the pack table, one level per line, as whitespace-separated fields in the same
 * fixed order both ways.
 */
#include "PackFigures.h"

#include <fstream>
#include <sstream>

bool ReadPackTable(const std::string& Path, std::vector<PackRow>& Rows)
{
    std::ifstream In(Path);
    if (!In)
        return false;
    // Rows are appended to what the vector already holds; a short line leaves its later fields at
    // their defaults.
    for (std::string Line; std::getline(In, Line);) {
        if (Line.empty() || Line[0] == '#')
            continue;
        std::istringstream Fields(Line);
        PackRow Row;
        Fields >> Row.Path >> Row.Room >> Row.Boxes >> Row.Pushes >> Row.Fewest >> Row.Moves >>
            Row.BoxChanges >> Row.States >> Row.Score >> Row.Solution;
        Rows.push_back(Row);
    }
    return true;
}

std::string PackTableLine(const PackRow& Row)
{
    // Fields are joined by single spaces, so text fields must hold no whitespace for ReadPackTable
    // to read the line back.
    return Row.Path + ' ' + Row.Room + ' ' + std::to_string(Row.Boxes) + ' ' +
           std::to_string(Row.Pushes) + ' ' + Row.Fewest + ' ' + std::to_string(Row.Moves) + ' ' +
           std::to_string(Row.BoxChanges) + ' ' + std::to_string(Row.States) + ' ' +
           std::to_string(Row.Score) + ' ' + Row.Solution;
}
