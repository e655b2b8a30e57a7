// Finishes a minister's portrait from the compositor "rt_minister_compositor".
//
// The left half (this fragment's uv) holds the layers drawn over transparent black with
// source-alpha blending: colour already multiplied by coverage. The right half (uv shifted by
// uvoffset) holds the same layers drawn with destination factor one, source factor source
// alpha on all four channels: its alpha is the sum of the squared layer alphas, so a lone
// layer of alpha a reads a * a there.
//
// This pass is itself blended the normal way (source alpha, inverse source alpha) into a
// target cleared to transparent black, so what lands is (out.rgb * out.a, out.a * out.a).
// With A = min(1, sqrt(coverage)) the output below stores colour / A with alpha A: one layer
// of colour C over nothing ends as C with its own coverage, with no dark rim. Clamping the
// colour only matters on the soft edge where layers overlap.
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
    float outAlpha = sqrt(a);
    vec3 straight = min(colour.rgb / (a * outAlpha), vec3(1.0));
    gl_FragColor = vec4(straight * gl_Color.rgb, outAlpha * gl_Color.a);
}
