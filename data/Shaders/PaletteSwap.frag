#version 120
// Palette swap: a texel whose colour matches source colour i is drawn in
// destination colour i. Colours come from 8-bit images, so a half-step tolerance
// separates neighbouring values exactly.
uniform sampler2D uTexture;
uniform int uTotalColors;
uniform vec4 uSrcColor[128];
uniform vec4 uDstColor[128];

void main()
{
    vec4 texel = texture2D(uTexture, gl_TexCoord[0].st);
    vec3 colour = texel.rgb;
    int count = uTotalColors < 128 ? uTotalColors : 128;
    for (int i = 0; i < 128; i++)
    {
        if (i >= count)
            break;
        vec3 difference = abs(colour - uSrcColor[i].rgb);
        if (all(lessThan(difference, vec3(0.5 / 255.0))))
        {
            colour = uDstColor[i].rgb;
            break;
        }
    }
    gl_FragColor = vec4(colour, texel.a) * gl_Color;
}
