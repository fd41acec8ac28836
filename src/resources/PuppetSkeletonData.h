#pragma once
// PuppetSkeletonData: the setup of a skeletal puppet as read from a JSON skeleton
// file (the common Spine JSON shape): bones in parent-first order, slots in their
// setup draw order, skins of region attachments, and animations made of keyed
// timelines. Read-only once read; PuppetSkeleton holds the changing pose.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct PuppetColour
{
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};

struct PuppetBoneData
{
    std::string name;
    int32_t parent = -1; // always an earlier bone, or -1 for a root
    float length = 0.0f;
    float x = 0.0f, y = 0.0f, rotation = 0.0f; // rotation in degrees, counter-clockwise
    float scaleX = 1.0f, scaleY = 1.0f;
};

struct PuppetSlotData
{
    std::string name;
    int32_t bone = 0;
    PuppetColour colour;
    bool hasAttachment = false;
    std::string attachment; // the setup attachment's name in the skin
};

// A rectangle of the atlas placed on a bone: centred at x, y in bone space.
struct PuppetRegion
{
    std::string name;      // its key in the skin
    std::string atlasName; // the atlas region it shows ("path", else the name)
    float x = 0.0f, y = 0.0f, rotation = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
    float width = 0.0f, height = 0.0f;
    PuppetColour colour;
};

struct PuppetSkin
{
    std::string name;
    // (slot index, attachment name) -> region
    std::map<std::pair<int32_t, std::string>, PuppetRegion> regions;
    const PuppetRegion *Find(int32_t slot, const std::string &name) const;
};

enum class PuppetCurve : uint8_t
{
    Linear,
    Stepped,
    Bezier, // one cubic from (0, 0) to (1, 1) through (cx1, cy1), (cx2, cy2)
};

// One key: up to four values (angle; x, y; r, g, b, a) or an attachment name, and
// the curve towards the next key.
struct PuppetKey
{
    float time = 0.0f;
    float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    bool hasName = false;
    std::string name;
    PuppetCurve curve = PuppetCurve::Linear;
    float bezier[4] = {0.0f, 0.0f, 1.0f, 1.0f};
};

enum class PuppetTimelineKind : uint8_t
{
    Rotate,
    Translate,
    Scale,
    Colour,
    Attachment,
};

struct PuppetTimeline
{
    PuppetTimelineKind kind = PuppetTimelineKind::Rotate;
    int32_t target = 0;          // bone index, or slot index for colour and attachment
    std::vector<PuppetKey> keys; // by ascending time
};

struct PuppetAnimation
{
    std::string name;
    float duration = 0.0f; // the time of the last key of any timeline
    std::vector<PuppetTimeline> timelines;
};

struct PuppetSkeletonData
{
    std::vector<PuppetBoneData> bones;
    std::vector<PuppetSlotData> slots;
    std::vector<PuppetSkin> skins;
    std::vector<PuppetAnimation> animations;

    // -1 / null when absent.
    int32_t FindBone(const std::string &name) const;
    int32_t FindSlot(const std::string &name) const;
    const PuppetSkin *FindSkin(const std::string &name) const;
    const PuppetAnimation *FindAnimation(const std::string &name) const;
};
