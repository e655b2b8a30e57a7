// A locked achievement: the picture's luminance, pulled towards a mid grey and dimmed, with its
// own alpha; the sprite's colour still applies (fades, tints).
#version 110
uniform sampler2D g_sampleOne;
void main()
{
    vec4 texel = texture2D(g_sampleOne, gl_TexCoord[0].xy);
    float luminance = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
    vec3 grey = vec3(0.18 + 0.5 * luminance);
    gl_FragColor = vec4(grey, texel.a) * gl_Color;
}
