#include "resources/TindleFileSystem.h"

#include "core/DebugLog.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

void TindleFileSystem::Scan(const char *path, bool recursive)
{
    mEntries.clear();
    mCursor = 0;
    if (!path)
        return;
    mEntries.push_back({std::string(path) + "..", true, true});
    mBasePath = std::string(path) + "/";
    std::vector<std::filesystem::path> open;
    if (!ScanDirectory(path, recursive, open) || mEntries.size() > kMaxEntries)
    {
        // A folder whose listing ends just as the scan fills still adds its own entry.
        mEntries.resize(std::min(mEntries.size(), kMaxEntries));
        DebugForcePrint("TindleFileSystem: scan of %s stopped at its limit of %zu entries\n", path, kMaxEntries);
    }

    std::sort(mEntries.begin() + 1, mEntries.end(),
              [](const Entry &a, const Entry &b) { return std::strcmp(a.path.c_str(), b.path.c_str()) < 0; });

    DebugPushPrint(false, "Directory scanned: %s\n", path);
    DebugPrint("Found %i elements.\n", static_cast<int>(mEntries.size()));
    for (const Entry &entry : mEntries)
        DebugPrint(" %s\n", entry.path.c_str());
    DebugPopPrint("Done.\n");
}

bool TindleFileSystem::ScanDirectory(const std::string &path, bool recursive, std::vector<std::filesystem::path> &open)
{
    std::error_code error;
    // A directory link back to one of the directories being scanned would recurse
    // forever: such a directory is listed but not entered again.
    if (recursive)
    {
        std::filesystem::path real = std::filesystem::canonical(path, error);
        if (error)
            return true;
        if (std::find(open.begin(), open.end(), real) != open.end())
            return true;
        open.push_back(std::move(real));
    }
    std::filesystem::directory_iterator it(path, error), end;
    for (; !error && it != end; it.increment(error))
    {
        if (mEntries.size() >= kMaxEntries)
            return false;
        const std::string name = it->path().filename().string();
        // Names as the directory listing joins them: the scanned path, "/", the name.
        const std::string full = path + (path.empty() || path.back() == '/' ? "" : "/") + name;
        std::error_code typeError;
        const bool isDirectory = it->is_directory(typeError);
        if (isDirectory && recursive && !ScanDirectory(full, true, open))
            return false;
        mEntries.push_back({isDirectory ? full + "/" : full, false, isDirectory || name[0] == '.'});
    }
    if (recursive)
        open.pop_back();
    return true;
}

const char *TindleFileSystem::Iterate()
{
    if (mCursor >= mEntries.size())
        return nullptr;
    return mEntries[mCursor++].path.c_str();
}
