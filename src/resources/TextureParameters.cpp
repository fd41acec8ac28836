/*
 * Supplies the default parameter set and one mutable current set, built from the defaults on first
 * call.
 */
#include "resources/TextureParameters.h"

#include <GL/gl.h>

TextureParameters DefaultTextureParameters()
{
    return {GL_NEAREST, GL_NEAREST, 0, 0, GL_CLAMP_TO_BORDER, GL_CLAMP_TO_BORDER};
}

TextureParameters &CurrentTextureParameters()
{
    static TextureParameters current = DefaultTextureParameters();
    return current;
}
