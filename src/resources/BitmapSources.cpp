/*
 * Keeps a registry, shared by the whole program, of where each live bitmap was loaded from, keyed
 * by normalised path, so the bitmaps can be reloaded in place when their file changes. Entries
 * hold a ResourceRef whose Get returns null once the bitmap is gone, and DropDead prunes those for
 * one key before each lookup. Reloading builds a fresh Bitmap per entry and moves its content into
 * the registered one with TakeContentFrom, so every holder keeps its pointer.
 */
#include "resources/BitmapSources.h"

#include "resources/Bitmap.h"
#include "resources/ImageData.h"
#include "resources/ResourceRef.h"
#include "resources/TindleLumpManager.h"

#include <filesystem>
#include <map>
#include <memory>

namespace
{
struct Source
{
    ResourceRef<Bitmap> bitmap;
    std::string lump;
};

// By normalised file; entries whose bitmap died are dropped when next walked.
std::multimap<std::string, Source> &Sources()
{
    // A function-local static, built on first use.
    static std::multimap<std::string, Source> sources;
    return sources;
}

void DropDead(const std::string &file)
{
    auto [first, last] = Sources().equal_range(file);
    // erase returns the following iterator, which keeps the loop valid while it removes entries.
    while (first != last)
        first = first->second.bitmap.Get() ? std::next(first) : Sources().erase(first);
}
} // namespace

std::string NormaliseDataPath(const std::string &path)
{
    // Purely lexical and with forward slashes: "a/../b.png" becomes "b.png" without touching the
    // disk.
    return std::filesystem::path(path).lexically_normal().generic_string();
}

void NoteBitmapSource(Bitmap *bitmap, const std::string &file, const std::string &lump)
{
    // Null bitmaps and empty file names are never recorded.
    if (!bitmap || file.empty())
        return;
    const std::string key = NormaliseDataPath(file);
    // A bitmap registered again from the same place is noted once.
    DropDead(key);
    auto [first, last] = Sources().equal_range(key);
    for (auto it = first; it != last; ++it)
        if (it->second.bitmap.Get() == bitmap && it->second.lump == lump)
            return;
    // One file can hold many entries, such as several lumps of one archive.
    Sources().emplace(key, Source{ResourceRef<Bitmap>(bitmap), lump});
}

int32_t CountBitmapsFrom(const std::string &file)
{
    const std::string key = NormaliseDataPath(file);
    DropDead(key);
    return static_cast<int32_t>(Sources().count(key));
}

void ForgetBitmapSources()
{
    Sources().clear();
}

PictureReload ReloadBitmapsFrom(const std::string &file)
{
    PictureReload result;
    const std::string key = NormaliseDataPath(file);
    DropDead(key);
    auto [first, last] = Sources().equal_range(key);
    if (first == last)
        return result;
    // The archive is read with a reader of its own, so the game's open archive
    // (the level's, or the one a script is reading) is left as it is.
    std::unique_ptr<TindleLumpManager> archive;
    for (auto it = first; it != last; ++it)
    {
        Bitmap *target = it->second.bitmap.Get();
        const std::string &lump = it->second.lump;
        std::unique_ptr<Bitmap> fresh;
        if (lump.empty())
        {
            // The path as given, not the normalised key, is what gets read.
            fresh = Bitmap::LoadFile(file.c_str());
        }
        else
        {
            // Opened once, on the first lump entry, and shared by every later lump of the same
            // file.
            if (!archive)
            {
                archive = std::make_unique<TindleLumpManager>();
                archive->Open(file.c_str());
            }
            if (std::unique_ptr<ImageData> image = archive->IsOpen() ? archive->ReadImageData(lump.c_str()) : nullptr)
                fresh = Bitmap::FromImageData(*image);
        }
        // A failed load leaves the target untouched, so it keeps drawing its old pixels.
        if (!fresh || !fresh->GetTexture())
        {
            result.failures.push_back(lump.empty() ? file + " does not load as a picture"
                                                   : file + ": lump " + lump + " does not load as a picture");
            continue;
        }
        target->TakeContentFrom(*fresh);
        result.replaced++;
    }
    return result;
}
