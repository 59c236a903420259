#include "EditorFrame.h"
#include "EditorState.h"
#include "FramePacer.h"
#include "Painting.h"
#include "WindowShell.h"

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
    while (EditorWindow.isOpen()) {
        PollWindowEvents(EditorWindow, EditorInput);
        RunEditorFrame(&EditorWindow, &Images);
        EditorWindow.display();
        WaitForNextFrame(Pacer);
    }
    return 0;
}
