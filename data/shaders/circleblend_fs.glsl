// The screen transition's blend: the captured screen with the mask's alpha (0 inside the circle).
#version 110
uniform sampler2D g_sampleOne; // the captured screen, stage 0
uniform sampler2D g_sampleTwo; // the mask, stage 1
void main()
{
    vec3 screen = texture2D(g_sampleOne, gl_TexCoord[0].st).rgb;
    float cover = texture2D(g_sampleTwo, gl_TexCoord[1].st).a;
    gl_FragColor = vec4(screen, cover * gl_Color.a);
}
