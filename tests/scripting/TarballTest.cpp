/*
 * Tests script loading from a lump archive. TarballWorld adds a lump manager to ScriptWorld,
 * publishes it globally, and writes an archive whose lumps are encoded Lua sources.
 * BootTarballMode must open and compile the archive before ExecuteFile can serve
 * "Data/Scripts/..." paths from it. Paths not found in the archive fall back to the disk with a
 * message, unless SetNextFromDisk was called first. The tests also cover path normalisation,
 * failed or missing boot paths, the TLF_ script functions, and booting a second archive after
 * closing the first.
 */
#include "ScriptWorld.h"
#include "resources/LumpEncoding.h"
#include "resources/TindleLumpManager.h"
#include "resources/TlfWriter.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

namespace
{
// The script archive and a lump manager to open it, as the boot has them.
class TarballWorld : public ScriptWorld
{
  public:
    // The manager is a member, so it is built before this body runs. The destructor clears the
    // global before the manager is destroyed.
    TarballWorld() { Global().rLumpManager = &mLumps; }
    ~TarballWorld() { Global().rLumpManager = nullptr; }

    // Each source is stored under its name as a "LUA" script lump in scripts.tlf. A second call
    // writes the same path again, so the earlier archive must be closed first, as the last test
    // does.
    std::string WriteArchive(std::initializer_list<std::pair<std::string, std::string>> scripts)
    {
        TlfWriter writer;
        for (const auto &[name, source] : scripts)
            writer.AddLump(name, EncodeScriptLump(source, "LUA"));
        const std::string path = (Directory() / "scripts.tlf").string();
        writer.WriteFile(path.c_str());
        return path;
    }

    TindleLumpManager mLumps;
};
} // namespace

TEST(Tarball, ArchivedScriptsRunCompiledAndOthersFallBackToTheDisk)
{
    TarballWorld world;
    const std::string archive = world.WriteArchive({
        {"Enemies/Wasp/CConstructor.lua",
         "from = 'archive'\nnested = LM_GetCallStack(0)\nprecompiled = LM_IsPrecompiledMode()"},
        {"Broken.lua", "this is not lua"},
        {"Other.lua", "other = true"},
    });
    testing::internal::CaptureStderr();
    world.Lua().BootTarballMode(archive.c_str());
    const std::string boot = testing::internal::GetCapturedStderr();
    // Broken.lua fails to compile at boot and is warned about under its "Data/Scripts/" name,
    // while the other lumps still load and boot reports the archive open.
    EXPECT_THAT(boot, HasSubstr("Warning:  There was an error in compilation of 0 Data/Scripts/Broken.lua\n"));
    EXPECT_THAT(boot, HasSubstr("LuaManager:  Tarball is open!  " + archive + "\n"));
    ASSERT_TRUE(world.Lua().IsTarballMode());

    // A path through a folder and back out of it names the archived file.
    const char *path = "Data/Scripts/Enemies/Wasp/../Wasp/CConstructor.lua";
    EXPECT_TRUE(world.Lua().ExecuteFile(path));
    EXPECT_EQ(world.Eval("from"), "archive");
    EXPECT_EQ(world.Eval("nested"), path); // the path as asked for
    EXPECT_EQ(world.Eval("precompiled"), "true");

    // disk.lua is not in the archive, so ExecuteFile prints the tarball miss and then runs the
    // file from the disk. After that run, precompiled mode reads false.
    const std::string onDisk = world.WriteScript("disk.lua", "from = 'disk'");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(world.Lua().ExecuteFile(onDisk.c_str()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Could not load file in tarball " + onDisk + "\n");
    EXPECT_EQ(world.Eval("from"), "disk");
    EXPECT_EQ(world.Eval("LM_IsPrecompiledMode()"), "false");

    testing::internal::CaptureStderr();
    EXPECT_FALSE(world.Lua().ExecuteFile("Data/Scripts/Broken.lua"));
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                HasSubstr("Lua Error during Loading: [string \"Tarball Chunk\"]:1:"));
}

TEST(Tarball, TheNextLoadFromDiskSkipsTheArchiveOnce)
{
    TarballWorld world;
    const std::string config = world.WriteScript("Configuration.lua", "source = 'disk'");
    const std::string archive = world.WriteArchive({{"x.lua", "source = 'archive'"}});
    testing::internal::CaptureStderr();
    world.Lua().BootTarballMode(archive.c_str());
    testing::internal::GetCapturedStderr();
    // Set just before the load, it sends the following ExecuteFile straight to the disk without
    // the tarball-miss message.
    world.Lua().SetNextFromDisk();
    testing::internal::CaptureStderr();
    world.Lua().ExecuteFile(config.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), ""); // no "Could not load file in tarball"
    EXPECT_EQ(world.Eval("source"), "disk");
}

TEST(Tarball, AnArchiveThatCannotOpenLeavesTarballModeOff)
{
    TarballWorld world;
    // An archive path that cannot be opened is reported, and tarball mode stays off.
    const std::string err = world.Run("LM_BootTarballMode('no/such/archive.tlf')");
    EXPECT_THAT(err, HasSubstr("LuaManager:  Could not open tarball mode on no/such/archive.tlf\n"));
    EXPECT_FALSE(world.Lua().IsTarballMode());
}

// Without a path nothing is opened, so whatever archive happens to be open (here
// the script archive itself) is not taken for one.
TEST(Tarball, NoPathLeavesTarballModeOffWhateverArchiveIsOpen)
{
    TarballWorld world;
    const std::string archive = world.WriteArchive({{"x.lua", "source = 'archive'"}});
    testing::internal::CaptureStderr();
    world.Lua().BootTarballMode(archive.c_str());
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(world.Lua().IsTarballMode());
    ASSERT_TRUE(world.mLumps.IsOpen());

    // A nil path from Lua and a null pointer from C++ both print "(null)" and turn the mode off.
    // The archive that is already open keeps its path.
    EXPECT_EQ(world.Run("LM_BootTarballMode(nil)"), "LuaManager:  Could not open tarball mode on (null)\n");
    EXPECT_FALSE(world.Lua().IsTarballMode());
    testing::internal::CaptureStderr();
    world.Lua().BootTarballMode(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "LuaManager:  Could not open tarball mode on (null)\n");
    EXPECT_FALSE(world.Lua().IsTarballMode());
    EXPECT_STREQ(world.mLumps.OpenPath(), archive.c_str()) << "the open archive is left alone";
}

TEST(Tarball, NormalisingScriptPaths)
{
    // Each ".." removes the segment before it. A leading ".." with nothing before it is simply
    // dropped, and a path with no ".." is unchanged.
    EXPECT_EQ(NormaliseScriptPath("Data/Scripts/A/../B/x.lua"), "Data/Scripts/B/x.lua");
    EXPECT_EQ(NormaliseScriptPath("Data/Scripts/A/B/../../x.lua"), "Data/Scripts/x.lua");
    EXPECT_EQ(NormaliseScriptPath("../x.lua"), "x.lua");
    EXPECT_EQ(NormaliseScriptPath("plain.lua"), "plain.lua");
}

TEST(LumpScripts, OpenCloseAndThePathOfTheOpenArchive)
{
    TarballWorld world;
    const std::string archive = world.WriteArchive({{"a.lua", "x = 1"}});
    // "NULL" is what TLF_GetOpenPath returns while no archive is open, both before TLF_Open and
    // after TLF_Close.
    EXPECT_EQ(world.Eval("TLF_GetOpenPath()"), "NULL");
    world.Run("TLF_Open('" + archive + "')");
    EXPECT_EQ(world.Eval("TLF_IsFileOpen()"), "true");
    EXPECT_EQ(world.Eval("TLF_GetOpenPath()"), archive);
    world.Run("TLF_Close()");
    EXPECT_EQ(world.Eval("TLF_IsFileOpen()"), "false");
    EXPECT_EQ(world.Eval("TLF_GetOpenPath()"), "NULL");
    EXPECT_EQ(world.Run("TLF_Open()"), "TindleLumpManager: Failed, invalid argument list\n");

    // A file that is not an archive leaves nothing open, so the path stays "NULL".
    std::ofstream(world.Directory() / "bad.tlf") << "garbage that is no archive";
    world.Run("TLF_Open('" + (world.Directory() / "bad.tlf").string() + "')");
    EXPECT_EQ(world.Eval("TLF_GetOpenPath()"), "NULL");
}

TEST(Tarball, ANewArchiveReplacesTheChunksOfTheOldOne)
{
    TarballWorld world;
    const std::string first = world.WriteArchive({{"Other.lua", "which = 'first'"}});
    testing::internal::CaptureStderr();
    world.Lua().BootTarballMode(first.c_str());
    EXPECT_TRUE(world.Lua().ExecuteFile("Data/Scripts/Other.lua"));
    // The second run from the same archive still succeeds.
    EXPECT_TRUE(world.Lua().ExecuteFile("Data/Scripts/Other.lua"));
    EXPECT_EQ(world.Eval("which"), "first");

    // The first archive is closed before scripts.tlf is overwritten and booted again. "second"
    // then shows that the old archive's compiled chunks are not the ones that run.
    world.mLumps.Close();
    const std::string second = world.WriteArchive({{"Other.lua", "which = 'second'"}});
    world.Lua().BootTarballMode(second.c_str());
    // This capture spans both boots, and its text is discarded.
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(world.Lua().ExecuteFile("Data/Scripts/Other.lua"));
    EXPECT_EQ(world.Eval("which"), "second");
}
