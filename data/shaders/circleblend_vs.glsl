// The screen transition's blend: passes the quad's position, colour and both coordinate pairs on.
#version 110
void main()
{
    gl_Position = ftransform();
    gl_FrontColor = gl_Color;
    gl_TexCoord[0] = gl_MultiTexCoord0; // the captured screen
    gl_TexCoord[1] = gl_MultiTexCoord1; // the mask
}
