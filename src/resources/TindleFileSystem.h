#pragma once
// TindleFileSystem: a sorted listing of a directory (optionally with every
// subdirectory) that scripts walk one path at a time. Open scans form a stack in
// GlobalState so scripts can nest them.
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

    // The parent entry ("<path>..") first, then everything by path in byte order.
    void Scan(const char *path, bool recursive);
    void Reset() { mCursor = 0; }
    // The next path, or null past the end.
    const char *Iterate();

    const std::vector<Entry> &GetEntries() const { return mEntries; }
    const std::string &GetBasePath() const { return mBasePath; }

private:
    // open: the real paths of the directories being scanned, outermost first.
    void ScanDirectory(const std::string &path, bool recursive, std::vector<std::filesystem::path> &open);

    std::vector<Entry> mEntries;
    std::string mBasePath;
    size_t mCursor = 0;
};
