#pragma once
// A small puppet written by hand in the common JSON-skeleton and text-atlas shapes:
// three bones in a chain (rotation and scale inherited), two slots, one animation
// that keys every kind of timeline. Its numbers are chosen so the poses can be
// worked out by hand (see PuppetKitTest).
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

inline const char *kHandAtlas = R"(
hand.png
size: 64,32
format: RGBA8888
filter: Nearest,Nearest
repeat: none
bar
  rotate: false
  xy: 0, 0
  size: 4, 2
  orig: 4, 2
  offset: 0, 0
  index: -1
cap
  rotate: false
  xy: 8, 4
  size: 6, 6
  orig: 6, 6
  offset: 0, 0
  index: -1
)";

inline const char *kHandSkeleton = R"({
  "skeleton": { "hash": "hand", "spine": "3.8.99", "width": 20, "height": 20, "images": "./" },
  "bones": [
    { "name": "root", "x": 10, "y": 20, "rotation": 90, "scaleX": 2 },
    { "name": "upper", "parent": "root", "length": 5, "x": 5, "rotation": 90 },
    { "name": "lower", "parent": "upper", "length": 3, "x": 3 }
  ],
  "slots": [
    { "name": "arm", "bone": "lower", "attachment": "bar" },
    { "name": "head", "bone": "upper", "color": "ffffff80", "attachment": "cap" }
  ],
  "skins": {
    "default": {
      "arm": { "bar": { "x": 1, "width": 4, "height": 2 } },
      "head": { "cap": { "width": 6, "height": 6 } }
    },
    "red": {
      "head": { "cap": { "width": 6, "height": 6, "color": "ff0000ff" } }
    }
  },
  "animations": {
    "wave": {
      "bones": {
        "upper": { "rotate": [
          { "time": 0, "angle": 0 },
          { "time": 1, "angle": 40 },
          { "time": 2, "angle": 40, "curve": "stepped" },
          { "time": 3, "angle": -20 }
        ] },
        "root": { "translate": [ { "time": 0, "x": 0, "y": 0 }, { "time": 4, "x": 8, "y": -4 } ],
                  "scale": [ { "time": 0 }, { "time": 4, "x": 0.5, "y": 3 } ] }
      },
      "slots": {
        "head": { "color": [ { "time": 0, "color": "ff0000ff" }, { "time": 2, "color": "0000ff00" } ] },
        "arm": { "attachment": [ { "time": 0, "name": "bar" }, { "time": 2, "name": null } ] }
      }
    },
    "still": {}
  }
})";

// A directory of its own with the two files (and whatever else a test writes).
class PuppetFiles
{
  public:
    PuppetFiles()
    {
        mDir = std::filesystem::temp_directory_path() /
               ("zx_puppet_" + std::to_string(getpid()) + "_" + std::to_string(sCounter++));
        std::filesystem::create_directories(mDir);
        atlas = Write("hand.atlas", kHandAtlas);
        skeleton = Write("hand.json", kHandSkeleton);
        image = (mDir / "hand.png").string();
    }
    ~PuppetFiles()
    {
        std::error_code ignored;
        std::filesystem::remove_all(mDir, ignored);
    }
    std::string Write(const std::string &name, const std::string &text) const
    {
        const std::string path = (mDir / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::string atlas, skeleton, image;

  private:
    std::filesystem::path mDir;
    static inline int sCounter = 0;
};
