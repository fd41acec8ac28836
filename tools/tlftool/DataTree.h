#pragma once
// The game's data tree as the level checker sees it: one or more directories laid
// out like the game directory, searched in order, so that the checked-in sources
// (data/) can be named before the build's generated files (build/game).
#include <optional>
#include <string>
#include <vector>

class DataTree
{
  public:
    explicit DataTree(std::vector<std::string> roots);

    // The file on disk for a path as the game names it ("Data/Scripts/..."), or
    // nothing when no root holds it.
    std::optional<std::string> Find(const std::string &gamePath) const;
    // How to name the path in a report: where it was found, else under the first root.
    std::string Display(const std::string &gamePath) const;

  private:
    std::string Join(const std::string &root, const std::string &gamePath) const;

    std::vector<std::string> mRoots;
};

// Where a finding points: a file and line, a file alone (line 0), or the level
// archive itself (no file).
struct CheckFinding
{
    std::string file;
    int line = 0;
    std::string message;
};
