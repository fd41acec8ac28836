/*
 * Resolves game-relative paths against an ordered list of root directories, using the current
 * directory when none is given. Find returns the first root holding a regular file, and Display
 * uses it to name a path in reports whether or not it was found.
 */
#include "DataTree.h"

#include <filesystem>

DataTree::DataTree(std::vector<std::string> roots) : mRoots(std::move(roots))
{
    if (mRoots.empty())
        mRoots.push_back(".");
}

std::string DataTree::Join(const std::string &root, const std::string &gamePath) const
{
    // Root "." and absolute paths leave the path exactly as given, so reports read "Data/..."
    // rather than "./Data/...".
    if (std::filesystem::path(gamePath).is_absolute() || root == ".")
        return gamePath;
    return (std::filesystem::path(root) / gamePath).string();
}

std::optional<std::string> DataTree::Find(const std::string &gamePath) const
{
    if (gamePath.empty())
        return std::nullopt;
    for (const std::string &root : mRoots)
    {
        const std::string path = Join(root, gamePath);
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error))
            return path;
    }
    return std::nullopt;
}

std::string DataTree::Display(const std::string &gamePath) const
{
    if (std::optional<std::string> found = Find(gamePath))
        return *found;
    return Join(mRoots.front(), gamePath);
}
