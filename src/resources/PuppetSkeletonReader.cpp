/*
 * Builds PuppetSkeletonData from JSON skeleton text parsed with nlohmann::json, in a fixed order:
 * bones, then slots (which name bones), then skins (which name slots and atlas regions of the
 * reader's atlas), then animations (which name bones and slots). Every check calls Fail, which
 * throws a ReadFault. ReadText catches it and any JSON library exception, stores the message in
 * mError and returns null, so a failed read hands back no data. Numbers are bounded by kLimit and
 * lists by kMaxItems as they are read.
 */
#include "resources/PuppetSkeletonReader.h"

#include "resources/PuppetAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

using Json = nlohmann::json;

namespace
{
// Everything wrong with a file ends the read with one of these; the text names
// where in the file the problem is.
struct ReadFault
{
    // The message without the file name, which ReadText adds in front.
    std::string what;
};

// Keeps the numbers a pose is made of finite and of a sane size.
constexpr double kLimit = 1.0e6;
// The largest entry count that ArrayOf and ObjectOf accept for any list or object they check.
constexpr size_t kMaxItems = 10000;

[[noreturn]] void Fail(const std::string &what)
{
    // Unwinds through every reader function to the catch in ReadText.
    throw ReadFault{what};
}

// Gives a required member's value, or a fault naming the key and the place it was looked for.
const Json &Member(const Json &object, const char *key, const std::string &where)
{
    const auto found = object.find(key);
    if (found == object.end())
        Fail(where + " has no \"" + key + "\"");
    return *found;
}

// An absent key gives the fallback unchecked, but a present key must be a finite number within
// ±1e6, so "x": 2e6 or "x": "3" ends the read.
float NumberOr(const Json &object, const char *key, float fallback, const std::string &where)
{
    const auto found = object.find(key);
    if (found == object.end())
        return fallback;
    if (!found->is_number())
        Fail("\"" + std::string(key) + "\" of " + where + " is not a number");
    const double value = found->get<double>();
    if (!std::isfinite(value) || std::fabs(value) > kLimit)
        Fail("\"" + std::string(key) + "\" of " + where + " is out of range");
    return static_cast<float>(value);
}

std::string Text(const Json &value, const std::string &what)
{
    // Nothing is converted, so a number where a name is wanted is a fault.
    if (!value.is_string())
        Fail(what + " is not a string");
    return value.get<std::string>();
}

std::string TextOr(const Json &object, const char *key, const std::string &fallback, const std::string &where)
{
    const auto found = object.find(key);
    if (found == object.end())
        return fallback;
    return Text(*found, "\"" + std::string(key) + "\" of " + where);
}

// Returns its argument so the check can wrap an expression inside a loop header.
const Json &ArrayOf(const Json &value, const std::string &what)
{
    if (!value.is_array())
        Fail(what + " is not an array");
    if (value.size() > kMaxItems)
        Fail(what + " has too many entries");
    return value;
}

const Json &ObjectOf(const Json &value, const std::string &what)
{
    if (!value.is_object())
        Fail(what + " is not an object");
    if (value.size() > kMaxItems)
        Fail(what + " has too many entries");
    return value;
}

int HexDigit(char c)
{
    // Gives -1 for any character outside 0-9, a-f and A-F.
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "RRGGBBAA" (or "RRGGBB", opaque).
PuppetColour ParseColour(const Json &value, const std::string &what)
{
    const std::string text = Text(value, what);
    // With only six digits the alpha stays at its starting value of 1.
    if (text.size() != 8 && text.size() != 6)
        Fail(what + " is not a colour RRGGBBAA");
    float channel[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 0; i < text.size(); i += 2)
    {
        const int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            Fail(what + " is not a colour RRGGBBAA");
        // Each pair of digits becomes one channel: "ff8000" gives 1, 128/255 (about 0.502), 0 and
        // alpha 1.
        channel[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return {channel[0], channel[1], channel[2], channel[3]};
}

void ReadBones(const Json &root, PuppetSkeletonData &data)
{
    const Json &bones = ArrayOf(Member(root, "bones", "the skeleton"), "\"bones\"");
    // At least one bone is required, and the rule below makes the first bone the single root.
    if (bones.empty())
        Fail("\"bones\" is empty");
    for (const Json &entry : bones)
    {
        // The message uses the index until the name is known.
        const std::string where = "bone " + std::to_string(data.bones.size());
        ObjectOf(entry, where);
        PuppetBoneData bone;
        bone.name = Text(Member(entry, "name", where), "\"name\" of " + where);
        const std::string named = "bone \"" + bone.name + "\"";
        // Searches only the bones read so far, which is enough to catch a repeat of an earlier
        // name.
        if (data.FindBone(bone.name) >= 0)
            Fail(named + " appears twice");
        // A bone without "parent" is allowed only as the very first bone.
        if (entry.contains("parent"))
        {
            const std::string parent = Text(entry["parent"], "\"parent\" of " + named);
            // Only earlier bones can be found, so a parent must come before its child; this gives
            // the parent-first order that UpdateWorldTransform needs.
            bone.parent = data.FindBone(parent);
            if (bone.parent < 0)
                Fail(named + " has an unknown parent bone \"" + parent + "\"");
        }
        else if (!data.bones.empty())
            Fail(named + " has no parent; only the first bone may be a root");
        bone.length = NumberOr(entry, "length", 0.0f, named);
        bone.x = NumberOr(entry, "x", 0.0f, named);
        bone.y = NumberOr(entry, "y", 0.0f, named);
        bone.rotation = NumberOr(entry, "rotation", 0.0f, named);
        bone.scaleX = NumberOr(entry, "scaleX", 1.0f, named);
        bone.scaleY = NumberOr(entry, "scaleY", 1.0f, named);
        data.bones.push_back(std::move(bone));
    }
}

void ReadSlots(const Json &root, PuppetSkeletonData &data)
{
    // Without "slots" the skeleton has no slots, and any skin or animation that names a slot then
    // fails.
    if (!root.contains("slots"))
        return;
    for (const Json &entry : ArrayOf(root["slots"], "\"slots\""))
    {
        const std::string where = "slot " + std::to_string(data.slots.size());
        ObjectOf(entry, where);
        PuppetSlotData slot;
        slot.name = Text(Member(entry, "name", where), "\"name\" of " + where);
        const std::string named = "slot \"" + slot.name + "\"";
        if (data.FindSlot(slot.name) >= 0)
            Fail(named + " appears twice");
        const std::string bone = Text(Member(entry, "bone", named), "\"bone\" of " + named);
        // All bones are read by this point, so a slot may name any bone of the skeleton.
        slot.bone = data.FindBone(bone);
        if (slot.bone < 0)
            Fail(named + " names an unknown bone \"" + bone + "\"");
        if (entry.contains("color"))
            slot.colour = ParseColour(entry["color"], "\"color\" of " + named);
        // An explicit null attachment is read the same as an absent one.
        if (entry.contains("attachment") && !entry["attachment"].is_null())
        {
            slot.attachment = Text(entry["attachment"], "\"attachment\" of " + named);
            slot.hasAttachment = true;
        }
        data.slots.push_back(std::move(slot));
    }
}

void ReadSkinAttachments(const Json &attachments, PuppetSkin &skin, const PuppetSkeletonData &data,
                         const PuppetAtlas &atlas)
{
    const std::string where = "skin \"" + skin.name + "\"";
    for (const auto &[slotName, entries] : ObjectOf(attachments, where).items())
    {
        // Slots are read before skins, so every slot name can be checked here.
        const int32_t slot = data.FindSlot(slotName);
        if (slot < 0)
            Fail(where + " names an unknown slot \"" + slotName + "\"");
        for (const auto &[key, entry] : ObjectOf(entries, where + " slot \"" + slotName + "\"").items())
        {
            const std::string named = "attachment \"" + key + "\" of " + where;
            ObjectOf(entry, named);
            // Meshes, paths, points, clipping and bounding boxes are not drawn by
            // this kit; a slot showing one shows nothing.
            if (TextOr(entry, "type", "region", named) != "region")
                continue;
            // When absent, position and rotation default to 0, scale to 1, and size to 32 by 32.
            PuppetRegion region;
            region.name = key;
            // The atlas name is "path" if given, else "name", else the attachment key; the inner
            // TextOr runs first, so a non-string "name" fails even when "path" is present.
            region.atlasName = TextOr(entry, "path", TextOr(entry, "name", key, named), named);
            region.x = NumberOr(entry, "x", 0.0f, named);
            region.y = NumberOr(entry, "y", 0.0f, named);
            region.rotation = NumberOr(entry, "rotation", 0.0f, named);
            region.scaleX = NumberOr(entry, "scaleX", 1.0f, named);
            region.scaleY = NumberOr(entry, "scaleY", 1.0f, named);
            region.width = NumberOr(entry, "width", 32.0f, named);
            region.height = NumberOr(entry, "height", 32.0f, named);
            if (entry.contains("color"))
                region.colour = ParseColour(entry["color"], "\"color\" of " + named);
            // Every region attachment must exist in the reader's atlas, and this is checked while
            // reading rather than when drawing.
            if (!atlas.FindRegion(region.atlasName))
                Fail(named + ": region \"" + region.atlasName + "\" is not in the atlas");
            // Keyed by slot index and attachment key, the pair PuppetSkin::Find looks up.
            skin.regions[{slot, key}] = std::move(region);
        }
    }
}

// Both shapes: an object of skin name -> attachments, or (newer exports) an array
// of { "name", "attachments" }.
void ReadSkins(const Json &root, PuppetSkeletonData &data, const PuppetAtlas &atlas)
{
    if (!root.contains("skins"))
        return;
    const Json &skins = root["skins"];
    // Object form: each member name becomes a skin name, in nlohmann::json's object iteration
    // order, which is sorted by key.
    if (skins.is_object())
    {
        for (const auto &[name, attachments] : ObjectOf(skins, "\"skins\"").items())
        {
            data.skins.push_back({name, {}});
            // The skin is appended before its attachments are read, and ReadSkinAttachments does
            // not add to data.skins, so back() stays valid throughout.
            ReadSkinAttachments(attachments, data.skins.back(), data, atlas);
        }
        return;
    }
    for (const Json &entry : ArrayOf(skins, "\"skins\""))
    {
        const std::string where = "skin " + std::to_string(data.skins.size());
        ObjectOf(entry, where);
        // Array form: "name" is required but "attachments" is not, so a skin may have no
        // attachments.
        data.skins.push_back({Text(Member(entry, "name", where), "\"name\" of " + where), {}});
        if (entry.contains("attachments"))
            ReadSkinAttachments(entry["attachments"], data.skins.back(), data, atlas);
    }
}

void ReadCurve(const Json &key, PuppetKey &out, const std::string &where)
{
    const auto found = key.find("curve");
    // With no "curve" the key stays linear, the PuppetKey default.
    if (found == key.end())
        return;
    if (found->is_string())
    {
        const std::string curve = found->get<std::string>();
        // Only "stepped" and "linear" are accepted as words.
        if (curve == "stepped")
            out.curve = PuppetCurve::Stepped;
        else if (curve != "linear")
            Fail("\"curve\" of " + where + " is \"" + curve + "\", not \"stepped\", \"linear\" or a bezier");
        return;
    }
    float c[4];
    // Number form: "curve" itself is the first control value, and siblings "c2", "c3" and "c4"
    // give the rest, defaulting to 0, 1 and 1.
    if (found->is_number())
    {
        // Reads "curve" again through NumberOr to get its range check.
        c[0] = NumberOr(key, "curve", 0.0f, where);
        c[1] = NumberOr(key, "c2", 0.0f, where);
        c[2] = NumberOr(key, "c3", 1.0f, where);
        c[3] = NumberOr(key, "c4", 1.0f, where);
    }
    else
    {
        // Four numbers, or four per value: the first four shape every value.
        const Json &list = ArrayOf(*found, "\"curve\" of " + where);
        // Entries past the fourth are neither read nor checked.
        if (list.size() < 4)
            Fail("\"curve\" of " + where + " has fewer than four numbers");
        for (int i = 0; i < 4; i++)
        {
            if (!list[i].is_number() || !std::isfinite(list[i].get<double>()))
                Fail("\"curve\" of " + where + " holds something that is not a number");
            // Bounded before it becomes a float: 1e300 has no float.
            if (std::fabs(list[i].get<double>()) > kLimit)
                Fail("\"curve\" of " + where + " holds a number out of range");
            c[i] = static_cast<float>(list[i].get<double>());
        }
    }
    // bezier holds cx1, cy1, cx2, cy2; Ease uses entries 0 and 2 as x and entries 1 and 3 as y.
    out.curve = PuppetCurve::Bezier;
    // The control points' x stay inside the key's span so the curve is a function.
    out.bezier[0] = std::clamp(c[0], 0.0f, 1.0f);
    // Only the x values are clamped: [1.5, 0.2, -0.3, 1] becomes 1, 0.2, 0, 1, and a y outside 0
    // to 1 makes the eased value leave that range.
    out.bezier[1] = c[1];
    out.bezier[2] = std::clamp(c[2], 0.0f, 1.0f);
    out.bezier[3] = c[3];
}

// Says which fields a key's values come from; ReadAnimation chooses it from the timeline type.
enum class KeyShape
{
    Angle,
    Pair,
    Colour,
    Name,
};

PuppetTimeline ReadTimeline(const Json &keys, PuppetTimelineKind kind, int32_t target, KeyShape shape, float fallback,
                            const std::string &where, float &duration)
{
    // The target is a bone or slot index that the caller has already checked.
    PuppetTimeline timeline{kind, target, {}};
    for (const Json &entry : ArrayOf(keys, where))
    {
        const std::string named = "key " + std::to_string(timeline.keys.size()) + " of " + where;
        ObjectOf(entry, named);
        PuppetKey key;
        // A key with no "time" is at 0.
        key.time = NumberOr(entry, "time", 0.0f, named);
        // Negative times, and times earlier than the previous key, are refused, which keeps keys
        // in the ascending order that SamplePuppetTimeline's binary search needs; equal times are
        // allowed.
        if (key.time < 0.0f)
            Fail(named + " has a negative time");
        if (!timeline.keys.empty() && key.time < timeline.keys.back().time)
            Fail(named + " is earlier than the key before it");
        switch (shape)
        {
        case KeyShape::Angle:
            // "angle" wins over "value", but both are read as arguments first, so a malformed
            // "value" fails even beside a good "angle".
            key.values[0] = NumberOr(entry, "angle", NumberOr(entry, "value", 0.0f, named), named);
            break;
        case KeyShape::Pair:
            // Missing coordinates take the fallback, 0 for translate and 1 for scale, which leaves
            // the setup pose unchanged when ApplyPuppetAnimation adds or multiplies them.
            key.values[0] = NumberOr(entry, "x", fallback, named);
            key.values[1] = NumberOr(entry, "y", fallback, named);
            break;
        case KeyShape::Colour:
        {
            // A colour key must have "color"; values hold r, g, b and a in that order.
            const PuppetColour c = ParseColour(Member(entry, "color", named), "\"color\" of " + named);
            key.values[0] = c.r, key.values[1] = c.g, key.values[2] = c.b, key.values[3] = c.a;
            break;
        }
        case KeyShape::Name:
            // A missing or null name leaves hasName false, which clears the slot's attachment
            // while the key is in force.
            if (entry.contains("name") && !entry["name"].is_null())
            {
                key.name = Text(entry["name"], "\"name\" of " + named);
                key.hasName = true;
            }
            break;
        }
        ReadCurve(entry, key, named);
        // The caller passes animation.duration to every timeline of the animation, so it ends as
        // the latest key time in any of them.
        duration = std::max(duration, key.time);
        timeline.keys.push_back(std::move(key));
    }
    return timeline;
}

void ReadAnimation(const std::string &name, const Json &entry, PuppetSkeletonData &data)
{
    PuppetAnimation animation;
    animation.name = name;
    const std::string where = "animation \"" + name + "\"";
    ObjectOf(entry, where);
    if (entry.contains("bones"))
        for (const auto &[boneName, timelines] : ObjectOf(entry["bones"], "\"bones\" of " + where).items())
        {
            // A bone name that is not in the skeleton ends the read.
            const int32_t bone = data.FindBone(boneName);
            if (bone < 0)
                Fail(where + " names an unknown bone \"" + boneName + "\"");
            for (const auto &[type, keys] : ObjectOf(timelines, where + " bone \"" + boneName + "\"").items())
            {
                const std::string named = "\"" + type + "\" of bone \"" + boneName + "\" in " + where;
                // Any other type name matches none of the three branches and is ignored without a
                // fault.
                if (type == "rotate")
                    animation.timelines.push_back(ReadTimeline(keys, PuppetTimelineKind::Rotate, bone, KeyShape::Angle,
                                                               0.0f, named, animation.duration));
                else if (type == "translate")
                    animation.timelines.push_back(ReadTimeline(keys, PuppetTimelineKind::Translate, bone,
                                                               KeyShape::Pair, 0.0f, named, animation.duration));
                else if (type == "scale")
                    animation.timelines.push_back(ReadTimeline(keys, PuppetTimelineKind::Scale, bone, KeyShape::Pair,
                                                               1.0f, named, animation.duration));
                // Shear and the split timelines of newer exports are not animated here.
            }
        }
    if (entry.contains("slots"))
        for (const auto &[slotName, timelines] : ObjectOf(entry["slots"], "\"slots\" of " + where).items())
        {
            // A slot name that is not in the skeleton ends the read.
            const int32_t slot = data.FindSlot(slotName);
            if (slot < 0)
                Fail(where + " names an unknown slot \"" + slotName + "\"");
            for (const auto &[type, keys] : ObjectOf(timelines, where + " slot \"" + slotName + "\"").items())
            {
                const std::string named = "\"" + type + "\" of slot \"" + slotName + "\" in " + where;
                // Both "color" and "rgba" are read as four-channel colour timelines.
                if (type == "color" || type == "rgba")
                    animation.timelines.push_back(ReadTimeline(keys, PuppetTimelineKind::Colour, slot, KeyShape::Colour,
                                                               0.0f, named, animation.duration));
                else if (type == "attachment")
                    animation.timelines.push_back(ReadTimeline(keys, PuppetTimelineKind::Attachment, slot,
                                                               KeyShape::Name, 0.0f, named, animation.duration));
            }
        }
    // An animation with no keys keeps a duration of 0, which ApplyPuppetAnimation does not wrap.
    data.animations.push_back(std::move(animation));
}
} // namespace

std::unique_ptr<PuppetSkeletonData> PuppetSkeletonReader::ReadFile(const char *path)
{
    // "(null)" names the source in the error message when the path is null.
    const std::string name = path ? path : "(null)";
    const std::optional<std::string> text = ReadPuppetFile(path);
    if (!text)
    {
        mError = name + ": cannot be read";
        return nullptr;
    }
    return ReadText(*text, name);
}

std::unique_ptr<PuppetSkeletonData> PuppetSkeletonReader::ReadText(const std::string &text, const std::string &fileName)
{
    // Cleared first, so mError is empty after a successful read.
    mError.clear();
    auto data = std::make_unique<PuppetSkeletonData>();
    try
    {
        // Malformed text makes parse throw a Json::exception, which is caught below.
        const Json root = Json::parse(text);
        // The root must be an object before members are looked up in it.
        ObjectOf(root, "the skeleton");
        ReadBones(root, *data);
        ReadSlots(root, *data);
        // The atlas held by the reader decides which region names the skins may use.
        ReadSkins(root, *data, mAtlas);
        if (root.contains("animations"))
            for (const auto &[name, entry] : ObjectOf(root["animations"], "\"animations\"").items())
                ReadAnimation(name, entry, *data);
        // When a fault is thrown instead, the unique_ptr frees the partly filled data.
        return data;
    }
    catch (const ReadFault &fault)
    {
        mError = fileName + ": " + fault.what;
    }
    catch (const Json::exception &fault)
    {
        // Errors the library raises while reading values land here too, each with the library's
        // own message.
        mError = fileName + ": not JSON (" + fault.what() + ")";
    }
    return nullptr;
}
