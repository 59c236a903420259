/*
 * Tests that the editor's save, run on each frame while S is held, syncs the written file and then
 * its folder only when the level on disk may differ from the grid. SyncToDisk is swapped for
 * CountedSync, which counts every call and fails with EIO while FailingSyncs is above zero. SetUp
 * resets the editor, both counters and leaves S pressed, so every RunEditorFrame tries to save.
 * SaveFrame runs one such frame and checks the file against EditorLevelText, so each test reads
 * only how many syncs a frame cost and what it wrote on stderr.
 */
#include "EditorFrame.h"
#include "EditorState.h"
#include "Painting.h"
#include "SaveLoad.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Counts every call to CountedSync; one full save adds two, one for the file and one for its
// folder.
int Syncs = 0;
// Number of coming calls that fail with EIO, lowered by one as each fails.
int FailingSyncs = 0;

// fsync, counted; fails with EIO while FailingSyncs is above 0.
int CountedSync(int Descriptor)
{
    ++Syncs;
    if (FailingSyncs > 0) {
        --FailingSyncs;
        errno = EIO;
        return -1;
    }
    return fsync(Descriptor);
}

class SavedSyncTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetEditorState();
        InitEditorGrid();
        // Set before any frame runs, so every sync the editor makes is counted.
        SyncToDisk = CountedSync;
        Syncs = 0;
        FailingSyncs = 0;
        // S stays down from here on, so each frame saves until a test releases it.
        FeedInputEvent(EditorInput, KeyEvent(sf::Keyboard::S, true));
    }

    // One frame with S held; the file must hold the grid afterwards, whatever the frame did.
    static void SaveFrame()
    {
        RunEditorFrame(nullptr, nullptr);
        EXPECT_EQ(ReadFile("save.txt"), EditorLevelText());
    }

    ScopedWorkFolder Folder;
};

TEST_F(SavedSyncTest, HoldingSSyncsOnlyWhenTheLevelChanges)
{
    SaveFrame();
    EXPECT_EQ(Syncs, 2) << "the file, then its folder";
    for (int Frame = 0; Frame < 5; ++Frame)
        SaveFrame();
    EXPECT_EQ(Syncs, 2);

    // The changed cell makes the grid differ from the last synced save, so the next frame costs
    // two syncs (2 to 4) and the one after none.
    EditorGrid[CellIndex(4, 5)] = EditorTile::Box;
    SaveFrame();
    EXPECT_EQ(Syncs, 4);
    SaveFrame();
    EXPECT_EQ(Syncs, 4);

    // Released and pressed again: still nothing new to write.
    FeedInputEvent(EditorInput, KeyEvent(sf::Keyboard::S, false));
    RunEditorFrame(nullptr, nullptr);
    FeedInputEvent(EditorInput, KeyEvent(sf::Keyboard::S, true));
    SaveFrame();
    EXPECT_EQ(Syncs, 4);
}

TEST_F(SavedSyncTest, AFileChangedBehindTheEditorsBackIsSavedAgain)
{
    const std::string Text = EditorLevelText();
    std::string SameLength = Text;
    // Same length as the saved text but a different first byte, so a check on size alone would not
    // see the change.
    SameLength[0] = 'w';
    const std::pair<const char*, std::function<void()>> Changes[] = {
        {"other bytes in place", [] { WriteFile("save.txt", "w\n"); }},
        {"same length in place", [&] { WriteFile("save.txt", SameLength); }},
        {"removed", [] { fs::remove("save.txt"); }},
        // The same bytes, but in a new file that nobody synced.
        {"replaced by a copy",
         [&] {
             WriteFile("copy.txt", Text);
             fs::rename("copy.txt", "save.txt");
         }},
    };
    SaveFrame();
    // Each change must cost exactly one more save of two syncs, and the frame after it nothing.
    for (const auto& [Name, Change] : Changes) {
        int Before = Syncs;
        Change();
        SaveFrame();
        EXPECT_EQ(Syncs, Before + 2) << Name;
        SaveFrame();
        EXPECT_EQ(Syncs, Before + 2) << Name;
    }
}

TEST_F(SavedSyncTest, ASaveWhoseSyncFailedIsNotTrusted)
{
    WriteFile("save.txt", "old level\n");
    // Only the first sync, the file's, fails: the old text must stay and no temporary file may
    // remain beside it.
    FailingSyncs = 1;
    ::testing::internal::CaptureStderr();
    RunEditorFrame(nullptr, nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "kartonik-edytor: cannot save \"save.txt\": Input/output error\n");
    EXPECT_EQ(ReadFile("save.txt"), "old level\n");
    EXPECT_EQ(fs::directory_iterator(".")->path().filename(), "save.txt") << "no file left over";

    // Saved, but the folder's sync failed: the rename may not last, so the next frame syncs.
    Syncs = 0;
    FailingSyncs = 0;
    // Folder syncs fail and are counted here; file syncs still go through CountedSync. Each of the
    // next two frames saves again (file then folder), so Syncs reaches 4.
    SyncToDisk = [](int Descriptor) {
        struct stat Status;
        if (fstat(Descriptor, &Status) == 0 && S_ISDIR(Status.st_mode)) {
            ++Syncs;
            errno = EIO;
            return -1;
        }
        return CountedSync(Descriptor);
    };
    // Cleared so the folder failure is written; the expected stderr holds a single line for two
    // failing frames.
    SaveFailureReported = false;
    ::testing::internal::CaptureStderr();
    SaveFrame();
    SaveFrame();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "kartonik-edytor: cannot save \"save.txt\": saved, but cannot sync the folder: "
              "Input/output error\n");
    EXPECT_EQ(Syncs, 4);

    // With syncs working the next frame saves in full (4 to 6), and the one after finds nothing
    // new.
    SyncToDisk = CountedSync;
    SaveFrame();
    SaveFrame();
    EXPECT_EQ(Syncs, 6);
}

} // namespace
