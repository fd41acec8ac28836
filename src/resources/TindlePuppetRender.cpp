// Drawing a puppet: one textured quad per slot that shows a region, in draw order,
// through the region's world corners with y turned downward.
#include "platform/GLEntryPoints.h"
#include "resources/Bitmap.h"
#include "resources/TindlePuppet.h"

void TindlePuppet::Render()
{
    if (!CountRender())
        return;
    glBindTexture(GL_TEXTURE_2D, mPage ? mPage->GetTexture() : 0);
    // A missing page, or one of zero size, divides by 1 instead, so the texture coordinates stay
    // finite.
    const float pageW = mPage && mPage->GetWidth() > 0 ? static_cast<float>(mPage->GetWidth()) : 1.0f;
    const float pageH = mPage && mPage->GetHeight() > 0 ? static_cast<float>(mPage->GetHeight()) : 1.0f;
    for (const int32_t slot : mSkeleton->DrawOrder())
    {
        const PuppetRegion *region = mSkeleton->SlotRegion(slot);
        const PuppetAtlasRegion *rect = region ? mAtlas->FindRegion(region->atlasName) : nullptr;
        float xs[4], ys[4];
        if (!rect || !mSkeleton->RegionCorners(slot, xs, ys))
            continue;
        // Slot colour and region colour multiply channel by channel: a slot at half alpha over a
        // region at full alpha draws at half alpha.
        const PuppetColour &s = mSkeleton->Slots()[slot].colour, &r = region->colour;
        glColor4f(s.r * r.r, s.g * r.g, s.b * r.b, s.a * r.a);
        const float u0 = rect->x / pageW, u1 = (rect->x + rect->width) / pageW;
        const float v0 = rect->y / pageH, v1 = (rect->y + rect->height) / pageH;
        glPushMatrix();
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glBegin(GL_QUADS);
        // Corner 0 is bottom-left, so it takes v1, the region's lower edge on the page. y is
        // negated because puppet space has y up and the GL origin has y down.
        glTexCoord2f(u0, v1);
        glVertex2f(xs[0], -ys[0]);
        glTexCoord2f(u0, v0);
        glVertex2f(xs[1], -ys[1]);
        glTexCoord2f(u1, v0);
        glVertex2f(xs[2], -ys[2]);
        glTexCoord2f(u1, v1);
        glVertex2f(xs[3], -ys[3]);
        glEnd();
        glPopAttrib();
        glPopMatrix();
        // The colour goes back to opaque white so that drawing after the puppet is not tinted by
        // the last slot.
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    }
}
