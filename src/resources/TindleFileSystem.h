#pragma once
// TindleFileSystem: a sorted listing of a directory (optionally with every
// subdirectory) that scripts walk one path at a time. Open scans form a stack in
// GlobalState so scripts can nest them.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class TindleFileSystem
{
public:
    struct Entry
    {
        std::string path; // directories end in "/"
        bool isParent = false;
        bool flagged = false; // a directory or a hidden file
    };

    // A scan stops here, with a warning: a script opening "/" recursively must not
    // walk the whole machine. A game's data folders hold a few hundred files.
    static constexpr size_t kMaxEntries = 16384;

    // The parent entry ("<path>..") first, then everything by path in byte order.
    void Scan(const char *path, bool recursive);
    void Reset() { mCursor = 0; }
    // The next path, or null past the end.
    const char *Iterate();

    const std::vector<Entry> &GetEntries() const { return mEntries; }
    const std::string &GetBasePath() const { return mBasePath; }

private:
    // open: the real paths of the directories being scanned, outermost first.
    // False once the scan is full.
    bool ScanDirectory(const std::string &path, bool recursive, std::vector<std::filesystem::path> &open);

    std::vector<Entry> mEntries;
    std::string mBasePath;
    size_t mCursor = 0;
};
