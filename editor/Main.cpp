#include "EditorFrame.h"
#include "EditorState.h"
#include "FramePacer.h"
#include "Painting.h"
#include "WindowShell.h"

#include <filesystem>
#include <iostream>

// The window lives in the shell alone: an SFML window object needs a display even before it
// is opened, and the rules must run in tests without one.
static sf::RenderWindow EditorWindow;

int main()
{
    OpenProgramWindow(EditorWindow, EditorWidth, EditorHeight, "Edytor Kartonik");
    InitEditorGrid();
    FramePacer Pacer;
    StartFramePacer(Pacer, EditorFrameRateLimit, MonotonicNow());
    TileImages Images;
    LoadTileImages(Images, EditorPictureOrder, "kartonik-edytor");
    // Started by hand where there are no pictures at all: say where the editor must run.
    std::error_code Failure;
    if (!std::filesystem::is_directory("gfx", Failure))
        std::cerr << "kartonik-edytor: run the editor in a folder that holds gfx/ (build/run/ in "
                     "a build); the installed kartonik-edytor command does that, in your own "
                     "folder\n";
    while (EditorWindow.isOpen()) {
        PollWindowEvents(EditorWindow, EditorInput);
        RunEditorFrame(&EditorWindow, &Images);
        EditorWindow.display();
        WaitForNextFrame(Pacer);
    }
    return 0;
}
