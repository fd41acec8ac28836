#pragma once
// FileWatcher: tells which files under a directory tree were written, created or
// moved in, through Linux inotify. Never blocks: TakeChanges reads whatever events
// are waiting and returns at once. Folders created later are watched as they
// appear. Symbolic links to folders are followed (a game directory may be a tree
// of links into the build), each real folder watched once.
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class FileWatcher
{
  public:
    // root as the game names it ("Data"); reported paths begin with it.
    explicit FileWatcher(std::string root);
    ~FileWatcher();
    FileWatcher(const FileWatcher &) = delete;
    FileWatcher &operator=(const FileWatcher &) = delete;

    // False when inotify or the root could not be watched; Problem says why.
    bool IsWatching() const { return mFd >= 0 && !mDirectories.empty(); }
    const std::string &Problem() const { return mProblem; }
    int32_t WatchedFolderCount() const { return static_cast<int32_t>(mDirectories.size()); }

    // Files changed since the last call, each once, in the order first seen.
    // Editors' temporary and backup files (".name", "name~", ".swp") are left out.
    std::vector<std::string> TakeChanges();

  private:
    void WatchTree(const std::string &path, std::vector<std::string> *filesFound);
    void Note(const std::string &path, std::vector<std::string> &changes, std::set<std::string> &seen) const;

    int mFd = -1;
    std::string mRoot;
    std::string mProblem;
    struct Folder
    {
        std::string path;
        std::pair<uint64_t, uint64_t> identity; // device, inode
    };
    std::unordered_map<int, Folder> mDirectories;            // by watch descriptor
    std::set<std::pair<uint64_t, uint64_t>> mWatchedFolders; // device, inode
};

// Whether a changed file's name is an editor's scratch file, not content.
bool IsScratchFileName(const std::string &name);
