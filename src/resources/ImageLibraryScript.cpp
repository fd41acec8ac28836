// Loading images from files and archives, and palettes from archives, into the
// DataLibrary under resource paths.
#include "resources/ImageLibraryScript.h"

#include "core/DebugLog.h"
#include "core/GlobalState.h"
#include "core/ScreenNotices.h"
#include "resources/Bitmap.h"
#include "resources/BitmapSources.h"
#include "resources/Palette.h"
#include "resources/TindleLumpManager.h"
#include "scripting/DataLibrary.h"
#include "scripting/LuaManager.h"
#include "scripting/ScriptArgs.h"
#include "scripting/ScriptRegistry.h"
#include "scripting/ScriptReport.h"

#include <cstdio>

namespace
{
using namespace ScriptArgs;

// The script that asked, for the on-screen line.
std::string Asker()
{
    // Without a Lua manager the suffix is built from null instead of the top call-stack entry.
    const LuaManager *lua = Global().rLuaManager;
    return NoticeAskerSuffix(lua ? lua->GetCallStackEntry(0) : nullptr);
}

// Script call taking an image file and a DataLibrary path; it pushes nothing back to Lua.
int DL_LoadBitmap(lua_State *L)
{
    DataLibrary *library = Global().rDataLibrary;
    if (Count(L) != 2 || !library)
    {
        ReportFixedInvalidArgs(L, "DL_LoadBitmap");
        return 0;
    }
    // The bitmap is registered even when its texture failed to load, so the path exists either
    // way. Only a successful load records where the bitmap came from.
    std::unique_ptr<Bitmap> bitmap = Bitmap::LoadFile(String(L, 1));
    if (!bitmap->GetTexture())
    {
        const char *file = String(L, 1);
        std::fprintf(stderr, "DL_LoadBitmap:  Failed, %s could not be loaded.\n", file ? file : "(null)");
        PostScreenError("Picture %s could not be loaded%s", file ? file : "(null)", Asker().c_str());
    }
    else
    {
        // The source is noted as the file with an empty lump name, while the archive path below
        // passes both the archive and the lump.
        NoteBitmapSource(bitmap.get(), String(L, 1), "");
    }
    // release hands ownership to the library, which frees the bitmap through DeleteBitmap.
    library->Register(String(L, 2), bitmap.release(), DeleteBitmap);
    return 0;
}

// The archive's image with its texture uploaded, or null after saying why: the
// lump is missing, or its pixels make no texture (compression 0, an unknown code).
std::unique_ptr<Bitmap> ExtractBitmap(TindleLumpManager &lumps, const char *lumpName)
{
    // A closed archive or a null name gives null before any debug scope is pushed, so nothing
    // needs popping.
    if (!lumps.IsOpen() || !lumpName)
        return nullptr;
    DebugPushPrint(false, "Loading Image %s\n", lumpName);
    std::unique_ptr<ImageData> image = lumps.ReadImageData(lumpName);
    if (!image)
    {
        DebugForcePrint("Failed, can't find data\n");
        DebugPopPrint(nullptr);
        return nullptr;
    }
    std::unique_ptr<Bitmap> bitmap = Bitmap::FromImageData(*image);
    // Every early return pops the debug scope pushed above, keeping pushes and pops paired.
    if (!bitmap->GetTexture())
    {
        DebugForcePrint("Failed, error uploading the data\n");
        DebugPopPrint(nullptr);
        return nullptr;
    }
    DebugPopPrint("Lump uploaded successfully\n");
    return bitmap;
}

// Unlike DL_LoadBitmap, a failed extraction registers nothing under the path, and the error names
// the archive that was searched.
int DL_ExtractBitmap(lua_State *L)
{
    DataLibrary *library = Global().rDataLibrary;
    TindleLumpManager *lumps = Global().rLumpManager;
    if (Count(L) != 2 || !library || !lumps)
        return ReportInvalidArgs(L, "DL_ExtractBitmap");
    const char *lump = String(L, 1);
    std::unique_ptr<Bitmap> bitmap = ExtractBitmap(*lumps, lump);
    if (!bitmap)
    {
        DebugForcePrint("DL_ExtractBitmap:  Failed, no Bitmap named %s found.\n", lump ? lump : "(null)");
        PostScreenError("Picture %s not found in %s%s", lump ? lump : "(null)",
                        lumps->OpenPath() ? lumps->OpenPath() : "(no open archive)", Asker().c_str());
        return 0;
    }
    // The source is recorded only when the archive reports a path, with the lump name alongside
    // it.
    if (lumps->OpenPath())
        NoteBitmapSource(bitmap.get(), lumps->OpenPath(), lump);
    library->Register(String(L, 2), bitmap.release(), DeleteBitmap);
    return 0;
}

// A missing palette gives only a debug line: no on-screen error, and nothing is registered.
int DL_ExtractPalette(lua_State *L)
{
    DataLibrary *library = Global().rDataLibrary;
    TindleLumpManager *lumps = Global().rLumpManager;
    if (Count(L) != 2 || !library || !lumps)
        return ReportInvalidArgs(L, "DL_ExtractPalette");
    const char *lump = String(L, 1);
    std::unique_ptr<PaletteData> data = lumps->ReadPaletteData(lump);
    if (!data)
    {
        DebugForcePrint("DL_ExtractPalette:  Failed, no Palette named %s found.\n", lump ? lump : "(null)");
        return 0;
    }
    // The library owns the new Palette, whose colours and variants are copied from the read
    // record, and frees it through DeletePalette.
    library->Register(String(L, 2), new Palette(*data), DeletePalette);
    return 0;
}

// Each entry gives the script name, its handler, an argument summary and a help line.
const ScriptFunction kFunctions[] = {
    {"DL_LoadBitmap", DL_LoadBitmap, "image file, path",
     "Loads a PNG file as a bitmap and registers it at the path (the heading must exist: DL_AddPath)."},
    {"DL_ExtractBitmap", DL_ExtractBitmap, "lump name, path",
     "Registers the IMAGE lump of the open archive as a bitmap at the path."},
    {"DL_ExtractPalette", DL_ExtractPalette, "lump name, path",
     "Registers the PALETTE lump of the open archive as a palette at the path."},
};
} // namespace

void RegisterImageLibraryScripts(lua_State *L)
{
    // All three functions are registered under the DL family.
    RegisterScriptFamily(L, "DL", kFunctions);
}
