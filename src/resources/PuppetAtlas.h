#pragma once
// PuppetAtlas: a text atlas (the common libGDX/Spine shape) of one page: the page
// image's file name and named pixel rectangles in it. Header lines of the page and
// properties other than the rectangle are accepted and ignored.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct PuppetAtlasRegion
{
    std::string name;
    int32_t x = 0, y = 0, width = 0, height = 0; // pixels, y down from the page's top
};

class PuppetAtlas
{
  public:
    // A page holds a few dozen regions; an atlas beyond this is refused.
    static constexpr size_t kMaxRegions = 10000;

    // Null with the reason in error ("FILE: line N: what") for a file that cannot
    // be read or is not a well-formed atlas.
    static std::optional<PuppetAtlas> ReadFile(const char *path, std::string &error);
    static std::optional<PuppetAtlas> ReadText(const std::string &text, const std::string &fileName,
                                               std::string &error);

    const std::string &PageName() const { return mPageName; }
    const std::vector<PuppetAtlasRegion> &Regions() const { return mRegions; }
    const PuppetAtlasRegion *FindRegion(const std::string &name) const;

  private:
    std::string mPageName;
    std::vector<PuppetAtlasRegion> mRegions;
    std::unordered_map<std::string, size_t> mIndex; // region name -> position in mRegions
};

// The whole file, or nothing when it cannot be opened.
std::optional<std::string> ReadPuppetFile(const char *path);
