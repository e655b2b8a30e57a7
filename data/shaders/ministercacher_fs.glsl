// Finishes a minister's portrait from the compositor "rt_minister_compositor".
//
// The left half (this fragment's uv) holds the layers drawn over transparent black with
// source-alpha blending: colour already multiplied by coverage. The right half (uv shifted by
// uvoffset) holds the same layers drawn with destination factor one, source factor source
// alpha on all four channels: its alpha is the sum of the squared layer alphas, so a lone
// layer of alpha a reads a * a there.
//
// The portrait widget draws this pass with blending off, so what lands is exactly this
// output: with A = min(1, sqrt(coverage)) the colour / A (straight colour) and alpha A. One
// layer of colour C over nothing ends as C with its own coverage, with no dark rim. Clamping
// the colour only matters on the soft edge where layers overlap.
#version 110
uniform sampler2D g_sampleOne;
uniform float uvoffset;
void main()
{
    vec2 uv = gl_TexCoord[0].xy;
    vec4 colour = texture2D(g_sampleOne, uv);
    float coverage = texture2D(g_sampleOne, vec2(uv.x + uvoffset, uv.y)).a;
    float a = min(1.0, sqrt(coverage));
    if (a <= 0.0)
    {
        gl_FragColor = vec4(0.0);
        return;
    }
    vec3 straight = min(colour.rgb / a, vec3(1.0));
    gl_FragColor = vec4(straight * gl_Color.rgb, a * gl_Color.a);
}
