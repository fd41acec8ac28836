// Sampling an animation's timelines and posing a skeleton from them.
#include "resources/PuppetSkeleton.h"

#include <algorithm>
#include <cmath>

namespace
{
// A pose stays finite and of a sane size whatever the keys and curves multiply to.
constexpr float kPoseLimit = 1.0e6f;

float Bounded(float value)
{
    return std::isnan(value) ? 0.0f : std::clamp(value, -kPoseLimit, kPoseLimit);
}

float Cubic(float p1, float p2, float s)
{
    const float u = 1.0f - s;
    return 3.0f * u * u * s * p1 + 3.0f * u * s * s * p2 + s * s * s;
}

// The eased fraction of a bezier key: find the curve parameter whose x is the
// fraction of time (x grows with the parameter) and answer its y.
float Ease(const PuppetKey &key, float fraction)
{
    switch (key.curve)
    {
    case PuppetCurve::Linear:
        return fraction;
    case PuppetCurve::Stepped:
        return 0.0f;
    case PuppetCurve::Bezier:
        break;
    }
    float low = 0.0f, high = 1.0f;
    for (int i = 0; i < 24; i++)
    {
        const float mid = (low + high) / 2.0f;
        if (Cubic(key.bezier[0], key.bezier[2], mid) < fraction)
            low = mid;
        else
            high = mid;
    }
    return Cubic(key.bezier[1], key.bezier[3], (low + high) / 2.0f);
}
} // namespace

const PuppetKey *SamplePuppetTimeline(const PuppetTimeline &timeline, float time, float out[4])
{
    const std::vector<PuppetKey> &keys = timeline.keys;
    if (keys.empty() || time < keys.front().time)
        return nullptr;
    // The last key at or before the time.
    const auto after =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const PuppetKey &key) { return t < key.time; });
    const PuppetKey &key = *(after - 1);
    if (after == keys.end() || timeline.kind == PuppetTimelineKind::Attachment)
    {
        std::copy(key.values, key.values + 4, out);
        return &key;
    }
    const PuppetKey &next = *after;
    const float span = next.time - key.time;
    const float eased = span > 0.0f ? Ease(key, (time - key.time) / span) : 1.0f;
    for (int i = 0; i < 4; i++)
        out[i] = key.values[i] + (next.values[i] - key.values[i]) * eased;
    return &key;
}

void ApplyPuppetAnimation(const PuppetAnimation &animation, PuppetSkeleton &skeleton, float time, bool loop)
{
    if (!std::isfinite(time))
        time = 0.0f;
    if (loop && animation.duration > 0.0f)
    {
        time = std::fmod(time, animation.duration);
        if (time < 0.0f)
            time += animation.duration;
    }
    const PuppetSkeletonData &data = skeleton.Data();
    for (const PuppetTimeline &timeline : animation.timelines)
    {
        float v[4];
        const PuppetKey *key = SamplePuppetTimeline(timeline, time, v);
        if (timeline.kind == PuppetTimelineKind::Colour || timeline.kind == PuppetTimelineKind::Attachment)
        {
            PuppetSlot &slot = skeleton.Slots()[timeline.target];
            const PuppetSlotData &setup = data.slots[timeline.target];
            if (timeline.kind == PuppetTimelineKind::Colour)
                slot.colour = key ? PuppetColour{v[0], v[1], v[2], v[3]} : setup.colour;
            else if (key)
                slot.hasAttachment = key->hasName, slot.attachment = key->name;
            else
                slot.hasAttachment = setup.hasAttachment, slot.attachment = setup.attachment;
            continue;
        }
        // Bone values are relative to the setup pose; before the first key the
        // bone is in its setup pose.
        PuppetBone &bone = skeleton.Bones()[timeline.target];
        const PuppetBoneData &setup = data.bones[timeline.target];
        switch (timeline.kind)
        {
        case PuppetTimelineKind::Rotate:
            bone.rotation = Bounded(setup.rotation + (key ? v[0] : 0.0f));
            break;
        case PuppetTimelineKind::Translate:
            bone.x = Bounded(setup.x + (key ? v[0] : 0.0f));
            bone.y = Bounded(setup.y + (key ? v[1] : 0.0f));
            break;
        case PuppetTimelineKind::Scale:
            bone.scaleX = Bounded(setup.scaleX * (key ? v[0] : 1.0f));
            bone.scaleY = Bounded(setup.scaleY * (key ? v[1] : 1.0f));
            break;
        default:
            break;
        }
    }
}
