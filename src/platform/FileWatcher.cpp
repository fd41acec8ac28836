/*
 * Watches a folder tree through one non-blocking inotify descriptor. The constructor trims the
 * root and walks it, adding one watch per real folder, and TakeChanges drains the waiting events
 * and turns them into file paths. Two maps are kept in step: mDirectories gives each watch
 * descriptor its folder path and device/inode identity, and mWatchedFolders holds those
 * identities, so a folder reached twice through links is watched once. When the kernel drops a
 * watch (IN_IGNORED), both entries are removed, so the same folder can be watched again if it
 * reappears.
 */
#include "platform/FileWatcher.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Close-after-write marks finished writes, moved-in covers files renamed into place, and create
// catches new folders and links. Delete-self is followed by IN_IGNORED when the kernel drops the
// watch.
constexpr uint32_t kFolderEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE_SELF;

bool EndsWith(const std::string &text, const char *tail)
{
    const size_t length = std::strlen(tail);
    return text.size() >= length && text.compare(text.size() - length, length, tail) == 0;
}
} // namespace

// Only the bare name is tested; the empty check comes first, so name[0] and back() are never used
// on an empty string. For example ".config" and "a.lua~" are scratch, "a.lua" is not.
bool IsScratchFileName(const std::string &name)
{
    return name.empty() || name[0] == '.' || name.back() == '~' || EndsWith(name, ".swp") || EndsWith(name, ".swx") ||
           EndsWith(name, ".tmp") || name[0] == '#' || name == "4913";
}

FileWatcher::FileWatcher(std::string root) : mRoot(std::move(root))
{
    // Trailing slashes are dropped so that joined paths have one separator: "Data//" becomes
    // "Data", while "/" stays as it is.
    while (mRoot.size() > 1 && mRoot.back() == '/')
        mRoot.pop_back();
    mFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (mFd < 0)
    {
        mProblem = std::string("inotify is not available: ") + std::strerror(errno);
        return;
    }
    WatchTree(mRoot, nullptr);
    // No folder and no recorded problem means stat failed on the root or it is not a folder, cases
    // WatchTree skips quietly.
    if (mDirectories.empty() && mProblem.empty())
        mProblem = mRoot + " is not a folder that can be watched";
}

FileWatcher::~FileWatcher()
{
    if (mFd >= 0)
        close(mFd);
}

void FileWatcher::WatchTree(const std::string &path, std::vector<std::string> *filesFound)
{
    struct stat info
    {
    };
    // stat follows symbolic links, so a link to a folder is walked as that folder; anything that
    // is not a folder is ignored.
    if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return;
    // A link back up the tree would otherwise be walked for ever.
    const std::pair<uint64_t, uint64_t> identity{static_cast<uint64_t>(info.st_dev),
                                                 static_cast<uint64_t>(info.st_ino)};
    if (!mWatchedFolders.insert(identity).second)
        return;
    // On failure only the first problem is kept, and the identity is removed again so a later walk
    // may retry.
    const int wd = inotify_add_watch(mFd, path.c_str(), kFolderEvents);
    if (wd < 0)
    {
        if (mProblem.empty())
            mProblem = "cannot watch " + path + ": " + std::strerror(errno);
        mWatchedFolders.erase(identity);
        return;
    }
    mDirectories[wd] = Folder{path, identity};
    DIR *folder = opendir(path.c_str());
    if (!folder)
        return;
    // Names are collected and the stream closed before recursing, so only one directory stream is
    // open at a time however deep the tree.
    std::vector<std::string> entries;
    while (const dirent *entry = readdir(folder))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            entries.emplace_back(entry->d_name);
    closedir(folder);
    for (const std::string &name : entries)
    {
        const std::string child = path + "/" + name;
        struct stat childInfo
        {
        };
        if (stat(child.c_str(), &childInfo) != 0)
            continue;
        // Regular files, including those reached through links, are listed only when the caller
        // passes a list; TakeChanges does for folders that arrive with content, and the
        // constructor passes null.
        if (S_ISDIR(childInfo.st_mode))
            WatchTree(child, filesFound);
        else if (filesFound && S_ISREG(childInfo.st_mode))
            filesFound->push_back(child);
    }
}

// Only the last path component is tested for scratch names; seen keeps each path once within one
// TakeChanges call.
void FileWatcher::Note(const std::string &path, std::vector<std::string> &changes, std::set<std::string> &seen) const
{
    const size_t slash = path.rfind('/');
    if (IsScratchFileName(slash == std::string::npos ? path : path.substr(slash + 1)))
        return;
    if (seen.insert(path).second)
        changes.push_back(path);
}

std::vector<std::string> FileWatcher::TakeChanges()
{
    std::vector<std::string> changes;
    std::set<std::string> seen;
    if (mFd < 0)
        return changes;
    // Each read returns whole events, so an event is never split across two reads.
    alignas(inotify_event) char buffer[16384];
    for (;;)
    {
        const ssize_t length = read(mFd, buffer, sizeof buffer);
        if (length <= 0)
            break; // EAGAIN: nothing more waits
        // Events have variable length: the fixed header plus len bytes of padded name, e.g. a
        // 16-byte header with a 16-byte name slot moves the offset on by 32.
        for (ssize_t offset = 0; offset + static_cast<ssize_t>(sizeof(inotify_event)) <= length;)
        {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + offset);
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            const auto folder = mDirectories.find(event->wd);
            // IN_IGNORED follows the removal of a watch, for example after its folder is deleted;
            // forgetting the identity lets a later folder with the same device and inode be
            // watched.
            if (event->mask & IN_IGNORED)
            {
                if (folder != mDirectories.end())
                {
                    mWatchedFolders.erase(folder->second.identity);
                    mDirectories.erase(folder);
                }
                continue;
            }
            // Events with no name concern the watched folder itself and are skipped, as are events
            // for descriptors already forgotten.
            if (folder == mDirectories.end() || event->len == 0)
                continue;
            const std::string path = folder->second.path + "/" + event->name;
            if (event->mask & IN_ISDIR)
            {
                // A folder copied or moved in: watch it, and what it already holds
                // was written before the watch could see it.
                if (event->mask & (IN_CREATE | IN_MOVED_TO))
                {
                    std::vector<std::string> found;
                    WatchTree(path, &found);
                    for (const std::string &file : found)
                        Note(file, changes, seen);
                }
                continue;
            }
            // A plain create is followed by its close-after-write; a link made in
            // place (ln -s) has none.
            if (event->mask & IN_CREATE)
            {
                struct stat info
                {
                };
                // lstat, not stat, so a link counts as a link even when its target is missing; a
                // created regular file is skipped here and reported by its later
                // close-after-write.
                if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
                    continue;
            }
            // Reached for close-after-write, moved-in files and newly created links.
            Note(path, changes, seen);
        }
    }
    return changes;
}
