/*
 * Draws textured quads with immediate-mode OpenGL, and every textured draw narrows to
 * DrawTextureCore by filling in fixed values. The core reads the texture's size and scales the
 * modelview so one unit spans the whole texture. It can then rotate about a pivot, and finally
 * either emits a quad sized to the region or calls a cached display list of the whole texture.
 * Those lists are compiled lazily into the current context and kept in gUnitQuads.
 * ReleaseTextureDrawLists resets gUnitQuads so the next draw recompiles them.
 */
#include "resources/TextureDraw.h"

#include "platform/GLEntryPoints.h"

namespace
{
// Unit quads for whole-texture flips, compiled once for the life of the process:
// v reversed, both reversed, as stored, u reversed.
GLuint gUnitQuads = 0;

// Emits a unit square from (0,0) to (1,1), so the flip is decided only by which u and v land on
// each corner.
void UnitQuad(float u0, float v0, float u1, float v1)
{
    glBegin(GL_QUADS);
    glTexCoord2f(u0, v0);
    glVertex2f(0.0f, 0.0f);
    glTexCoord2f(u1, v0);
    glVertex2f(1.0f, 0.0f);
    glTexCoord2f(u1, v1);
    glVertex2f(1.0f, 1.0f);
    glTexCoord2f(u0, v1);
    glVertex2f(0.0f, 1.0f);
    glEnd();
}

// A nonzero gUnitQuads means the four consecutive lists already exist; glGenLists(4) reserves the
// names gUnitQuads to gUnitQuads + 3. Each row below is u0, v0, u1, v1 for one list, in the order
// given above gUnitQuads.
void CompileUnitQuads()
{
    if (gUnitQuads)
        return;
    gUnitQuads = glGenLists(4);
    const float coordinates[4][4] = {{0, 1, 1, 0}, {1, 1, 0, 0}, {0, 0, 1, 1}, {1, 0, 0, 1}};
    for (GLuint i = 0; i < 4; i++)
    {
        glNewList(gUnitQuads + i, GL_COMPILE);
        UnitQuad(coordinates[i][0], coordinates[i][1], coordinates[i][2], coordinates[i][3]);
        glEndList();
    }
}
} // namespace

void ReleaseTextureDrawLists()
{
    if (gUnitQuads)
        glDeleteLists(gUnitQuads, 4);
    // Zeroed whether or not lists existed, so CompileUnitQuads builds them again on the next draw.
    gUnitQuads = 0;
}

void GetTextureSize(uint32_t texture, int32_t &width, int32_t &height)
{
    width = height = 0;
    if (!texture)
        return;
    // Saves and restores the binding, so the query leaves whatever the caller had bound.
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    glBindTexture(GL_TEXTURE_2D, previous);
    width = w;
    height = h;
}

void DrawTextureCore(uint32_t texture, const Tint &tint, float pivotX, float pivotY, float angle, float scaleX,
                     float scaleY, float regionW, float regionH, float x, float y, int32_t flags)
{
    // Texture 0 or a zero scale draws nothing, and so does a texture that reports no size just
    // below.
    if (!texture || scaleX == 0.0f || scaleY == 0.0f)
        return;
    // Needs a current context; the first draw in each context compiles the lists there.
    CompileUnitQuads();
    int32_t width, height;
    GetTextureSize(texture, width, height);
    if (width <= 0 || height <= 0)
        return;
    const float w = static_cast<float>(width), h = static_cast<float>(height);

    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(x, y, 0.0f);
    // One unit is the whole texture from here on.
    glScalef(scaleX * w, scaleY * h, 1.0f);
    // Only the rotated callers pass an angle, and they pass the whole texture as the region, so
    // pivotX / regionW is the pivot in texture units. Example: a 128-wide texture with pivotX 64
    // rotates about 0.5 units, its horizontal centre.
    if (angle != 0.0f && regionW != 0.0f && regionH != 0.0f)
    {
        glTranslatef(pivotX / regionW, pivotY / regionH, 0.0f);
        glRotatef(angle, 0.0f, 0.0f, 1.0f);
        glTranslatef(-pivotX / regionW, -pivotY / regionH, 0.0f);
    }
    glColor4f(tint.r, tint.g, tint.b, tint.a);
    // Region size as a fraction of the texture. It is both the texture-coordinate extent and,
    // after the scale, the drawn size in canvas units. Example: a 64 x 32 region of a 256 x 128
    // texture gives u = v = 0.25, drawn 64 x 32 at scale 1.
    const float u = regionW / w, v = regionH / h;
    switch (flags)
    {
    case 0:
    case 1:
        glBegin(GL_QUADS);
        // Flag 1 swaps the u of the left and right corners, mirroring the region in place.
        glTexCoord2f(flags ? u : 0.0f, 0.0f);
        glVertex2f(0.0f, 0.0f);
        glTexCoord2f(flags ? 0.0f : u, 0.0f);
        glVertex2f(u, 0.0f);
        glTexCoord2f(flags ? 0.0f : u, v);
        glVertex2f(u, v);
        glTexCoord2f(flags ? u : 0.0f, v);
        glVertex2f(0.0f, v);
        glEnd();
        break;
    // Flags 2 and 3 draw the whole texture through lists 0 and 1, ignoring the region size.
    case 2:
        glCallList(gUnitQuads);
        break;
    case 3:
        glCallList(gUnitQuads + 1);
        break;
    default:
        break;
    }
    // Restores the modelview; the tint stays as the current colour and the texture stays bound.
    glPopMatrix();
}

void DrawTintedRegion(uint32_t texture, const Tint &tint, float regionW, float regionH, float x, float y, int32_t flags)
{
    DrawTextureCore(texture, tint, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, regionW, regionH, x, y, flags);
}

void DrawTintedTexture(uint32_t texture, const Tint &tint, float x, float y, int32_t flags)
{
    int32_t w, h;
    GetTextureSize(texture, w, h);
    DrawTintedRegion(texture, tint, static_cast<float>(w), static_cast<float>(h), x, y, flags);
}

void DrawTexture(uint32_t texture, float x, float y, int32_t flags)
{
    DrawTintedTexture(texture, Tint{}, x, y, flags);
}

void DrawRegion(uint32_t texture, float regionW, float regionH, float x, float y, int32_t flags)
{
    DrawTintedRegion(texture, Tint{}, regionW, regionH, x, y, flags);
}

void DrawTintedScaledRegion(uint32_t texture, const Tint &tint, float regionW, float regionH, float x, float y,
                            float destW, float destH, int32_t flags)
{
    // Guards the division below. The scale maps the region onto the destination, so a 32-wide
    // region drawn 64 wide gives scaleX 2.
    if (regionW == 0.0f || regionH == 0.0f)
        return;
    DrawTextureCore(texture, tint, 0.0f, 0.0f, 0.0f, destW / regionW, destH / regionH, regionW, regionH, x, y, flags);
}

void DrawScaledRegion(uint32_t texture, float regionW, float regionH, float x, float y, float destW, float destH,
                      int32_t flags)
{
    DrawTintedScaledRegion(texture, Tint{}, regionW, regionH, x, y, destW, destH, flags);
}

void DrawTintedScaledRotated(uint32_t texture, const Tint &tint, float pivotX, float pivotY, float x, float y,
                             float scaleX, float scaleY, float angle, int32_t flags)
{
    // Rotated draws take the whole texture as the region.
    int32_t w, h;
    GetTextureSize(texture, w, h);
    DrawTextureCore(texture, tint, pivotX, pivotY, angle, scaleX, scaleY, static_cast<float>(w), static_cast<float>(h),
                    x, y, flags);
}

void DrawTintedRotated(uint32_t texture, const Tint &tint, float pivotX, float pivotY, float x, float y, float angle,
                       int32_t flags)
{
    DrawTintedScaledRotated(texture, tint, pivotX, pivotY, x, y, 1.0f, 1.0f, angle, flags);
}

void DrawRotated(uint32_t texture, float pivotX, float pivotY, float x, float y, float angle, int32_t flags)
{
    DrawTintedRotated(texture, Tint{}, pivotX, pivotY, x, y, angle, flags);
}

void DrawScaledRotated(uint32_t texture, float pivotX, float pivotY, float x, float y, float scaleX, float scaleY,
                       float angle, int32_t flags)
{
    DrawTintedScaledRotated(texture, Tint{}, pivotX, pivotY, x, y, scaleX, scaleY, angle, flags);
}

void DrawOutlinedRect(float left, float top, float right, float bottom, float lineWidth, const Tint &colour)
{
    // The lines take only the colour while texturing is off, and the reset below does not depend
    // on what state the caller had.
    glDisable(GL_TEXTURE_2D);
    glLineWidth(lineWidth);
    glColor4f(colour.r, colour.g, colour.b, colour.a);
    glBegin(GL_LINE_LOOP);
    glVertex2f(left, top);
    glVertex2f(right, top);
    glVertex2f(right, bottom);
    glVertex2f(left, bottom);
    glEnd();
    glEnable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void DrawFilledRect(float left, float top, float right, float bottom, const Tint &colour)
{
    glDisable(GL_TEXTURE_2D);
    glColor4f(colour.r, colour.g, colour.b, colour.a);
    glBegin(GL_QUADS);
    glVertex2f(left, top);
    glVertex2f(right, top);
    glVertex2f(right, bottom);
    glVertex2f(left, bottom);
    glEnd();
    glEnable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}
