#version 120
// Fixed-function transform; the texture coordinate and vertex colour pass through.
void main()
{
    gl_Position = ftransform();
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_FrontColor = gl_Color;
}
