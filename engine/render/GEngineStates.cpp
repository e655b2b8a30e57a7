// The drawing device's Direct3D-style render, sampler and texture-stage states, mapped onto OpenGL.
#include "GEngine.h"

#include "GEngineInternalState.h"
#include "OGLTexture.h"

namespace
{
// Direct3D minification filter (rows) and mip filter (columns) to one OpenGL minification filter.
constexpr GLint kMinMipMap[3][3] = {
    {GL_NEAREST, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST_MIPMAP_LINEAR},
    {GL_NEAREST, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST_MIPMAP_LINEAR},
    {GL_LINEAR, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_LINEAR},
};

// An unknown value leaves the factor untouched, so SetRenderState, which ignores the result, sends
// the earlier factor again.
bool BlendFactor(int value, GLenum& factor)
{
    switch (value)
    {
    case GEngine::BLEND_ONE:
        factor = GL_ONE;
        return true;
    case GEngine::BLEND_SRCALPHA:
        factor = GL_SRC_ALPHA;
        return true;
    case GEngine::BLEND_INVSRCALPHA:
        factor = GL_ONE_MINUS_SRC_ALPHA;
        return true;
    case GEngine::BLEND_DESTCOLOR:
        factor = GL_DST_COLOR;
        return true;
    default:
        return false;
    }
}

// As with BlendFactor, an unknown argument leaves the earlier source in place.
bool TextureArgument(unsigned int value, GLint& source)
{
    switch (value)
    {
    case GEngine::TA_DIFFUSE:
        source = GL_PRIMARY_COLOR;
        return true;
    case GEngine::TA_CURRENT:
        source = GL_PREVIOUS;
        return true;
    case GEngine::TA_TEXTURE:
        source = GL_TEXTURE;
        return true;
    case GEngine::TA_TFACTOR:
        source = GL_CONSTANT;
        return true;
    default:
        return false;
    }
}

void Toggle(GLenum capability, int value)
{
    if (value)
        glEnable(capability);
    else
        glDisable(capability);
}

// One half (colour or alpha) of a unit's combiner; false for an unknown operation.
bool SendCombiner(int op, GLint arg1, GLint arg2, bool alpha)
{
    // These settings go to whichever texture unit is active, so SyncSamplers selects the unit
    // before this is reached.
    const GLenum combine = alpha ? GL_COMBINE_ALPHA : GL_COMBINE_RGB;
    const GLenum source0 = alpha ? GL_SOURCE0_ALPHA : GL_SOURCE0_RGB;
    const GLenum source1 = alpha ? GL_SOURCE1_ALPHA : GL_SOURCE1_RGB;
    const GLenum source2 = alpha ? GL_SOURCE2_ALPHA : GL_SOURCE2_RGB;
    const GLenum operand0 = alpha ? GL_OPERAND0_ALPHA : GL_OPERAND0_RGB;
    const GLenum operand1 = alpha ? GL_OPERAND1_ALPHA : GL_OPERAND1_RGB;
    const GLenum operand2 = alpha ? GL_OPERAND2_ALPHA : GL_OPERAND2_RGB;
    const GLint operand = alpha ? GL_SRC_ALPHA : GL_SRC_COLOR;
    GLint mode = 0;
    // GL_REPLACE reads source 0 alone. Selecting the second argument therefore means moving it
    // into that slot, and a disabled stage puts the previous unit's result there; on unit 0 that
    // is the vertex colour.
    GLint first = arg1;
    switch (op)
    {
    case GEngine::TOP_DISABLE:
        mode = GL_REPLACE;
        first = GL_PREVIOUS;
        break;
    case GEngine::TOP_SELECTARG1:
        mode = GL_REPLACE;
        break;
    case GEngine::TOP_SELECTARG2:
        mode = GL_REPLACE;
        first = arg2;
        break;
    case GEngine::TOP_MODULATE:
        mode = GL_MODULATE;
        break;
    // Gives arg1 * a + arg2 * (1 - a), where a is the texture's alpha. With arg1 0.8, arg2 0.4 and
    // a 0.25 the result is 0.2 + 0.3 = 0.5.
    case GEngine::TOP_BLENDTEXTUREALPHA:
        mode = GL_INTERPOLATE;
        break;
    default:
        // Leaves before the first OpenGL call, so the unit keeps the combiner it had.
        return false;
    }
    // The combine settings below count only while the unit's environment mode is GL_COMBINE.
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvi(GL_TEXTURE_ENV, combine, mode);
    glTexEnvi(GL_TEXTURE_ENV, source0, first);
    glTexEnvi(GL_TEXTURE_ENV, operand0, operand);
    if (op == GEngine::TOP_MODULATE || op == GEngine::TOP_BLENDTEXTUREALPHA)
    {
        glTexEnvi(GL_TEXTURE_ENV, source1, arg2);
        glTexEnvi(GL_TEXTURE_ENV, operand1, operand);
    }
    if (op == GEngine::TOP_BLENDTEXTUREALPHA)
    {
        // Interpolate by the texture's alpha in both halves.
        glTexEnvi(GL_TEXTURE_ENV, source2, GL_TEXTURE);
        // The alpha operand is used in the colour half too; a colour operand there would weight
        // each channel by the texture's own colour.
        glTexEnvi(GL_TEXTURE_ENV, operand2, GL_SRC_ALPHA);
    }
    glTexEnvi(GL_TEXTURE_ENV, alpha ? GL_ALPHA_SCALE : GL_RGB_SCALE, 1);
    return true;
}
} // namespace

// The colour and alpha halves are compared and sent separately. The starting values in TexEnvState
// match OpenGL's own combiner defaults, so when only one half has changed and switches the unit to
// GL_COMBINE, the other half is already right without being sent. Changing those defaults would
// break this.
void GEngine::TInternalState::TexEnvState::syncTexParams(const TexEnvState& wanted, bool force)
{
    if (force || wanted.ColorArg1 != ColorArg1 || wanted.ColorArg2 != ColorArg2 || wanted.ColorOp != ColorOp)
    {
        ColorArg1 = wanted.ColorArg1;
        ColorArg2 = wanted.ColorArg2;
        ColorOp = wanted.ColorOp;
        SendCombiner(ColorOp, ColorArg1, ColorArg2, false);
    }
    if (force || wanted.AlphaArg1 != AlphaArg1 || wanted.AlphaArg2 != AlphaArg2 || wanted.AlphaOp != AlphaOp)
    {
        AlphaArg1 = wanted.AlphaArg1;
        AlphaArg2 = wanted.AlphaArg2;
        AlphaOp = wanted.AlphaOp;
        SendCombiner(AlphaOp, AlphaArg1, AlphaArg2, true);
    }
}

// Both draw calls run this just before drawing, so several changes between two draws cost only one
// update. It needs the OpenGL context current, and it leaves the last unit it handled active.
void GEngine::TInternalState::SyncSamplers()
{
    for (int unit = 0; unit < kUnits; ++unit)
    {
        TextureUnit& u = Units[unit];
        // A unit with nothing wanted and nothing bound needs no work. One that had a texture and
        // now wants none goes on, so that the old texture is unbound once.
        if (!u.PWanted && !u.PBound) continue;
        u.PBound = u.PWanted;
        glActiveTexture(GL_TEXTURE0 + unit);
        if (!u.PWanted)
        {
            glBindTexture(GL_TEXTURE_2D, 0);
            // The combiner settings of an empty unit are not sent; they stay in Wanted until the
            // unit gets a texture.
            continue;
        }
        // Every texture of the device is an OGLTexture.
        auto* texture = static_cast<OGLTexture*>(u.PWanted);
        // Bound again even when the texture is the same as last time, so a binding changed
        // elsewhere in the meantime does no harm. The bind must come before the next line, because
        // sampler parameters belong to the texture object, while combiner settings belong to the
        // unit.
        glBindTexture(GL_TEXTURE_2D, texture->TextureName);
        texture->syncTexParams(u.Params);
        u.Applied.syncTexParams(u.Wanted, false);
    }
}

// The argument is the full set of arrays wanted, not an addition to it. With only the vertex array
// on (1) and both wanted (3), the exclusive or gives 2, and just the colour array is switched.
void GEngine::TInternalState::SetClientState(unsigned int bits)
{
    const unsigned int changed = bits ^ ClientArrays;
    if (changed & kVertexArray)
    {
        if (bits & kVertexArray)
            glEnableClientState(GL_VERTEX_ARRAY);
        else
            glDisableClientState(GL_VERTEX_ARRAY);
    }
    if (changed & kColorArray)
    {
        if (bits & kColorArray)
            glEnableClientState(GL_COLOR_ARRAY);
        else
            glDisableClientState(GL_COLOR_ARRAY);
    }
    ClientArrays = bits;
}

void GEngine::TInternalState::SetClientTextureState(unsigned int unit, bool on)
{
    // When nothing changes this returns without selecting the client unit, which is why SetArrays
    // selects it itself before setting the pointer.
    if (unit >= kUnits || Units[unit].BTexCoordArray == on) return;
    Units[unit].BTexCoordArray = on;
    glClientActiveTexture(GL_TEXTURE0 + unit);
    if (on)
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    else
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

// These states reach OpenGL at once, so the context must be current here, unlike for the sampler
// and stage setters below. Unknown states are ignored, and the result is 0 in every case.
int GEngine::SetRenderState(RENDERSTATE state, int value)
{
    if (!PState) return 0;
    switch (state)
    {
    case RS_ZENABLE:
        Toggle(GL_DEPTH_TEST, value);
        break;
    case RS_FILLMODE:
        if (value == FILL_WIREFRAME)
            glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        else if (value == FILL_SOLID)
            glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        break;
    case RS_ALPHATESTENABLE:
        Toggle(GL_ALPHA_TEST, value);
        break;
    case RS_SRCBLEND:
        BlendFactor(value, PState->BlendSrc);
        // OpenGL takes both factors in one call, so the other one comes from the cache.
        glBlendFunc(PState->BlendSrc, PState->BlendDst);
        break;
    case RS_DESTBLEND:
        BlendFactor(value, PState->BlendDst);
        glBlendFunc(PState->BlendSrc, PState->BlendDst);
        break;
    case RS_ALPHAREF:
        // Scales the Direct3D range of 0 to 255 to OpenGL's 0 to 1; 51 becomes 0.2. The comparison
        // function is sent along from the cache.
        PState->AlphaRef = float(value) / 255.0f;
        glAlphaFunc(PState->AlphaFunc, PState->AlphaRef);
        break;
    case RS_ALPHAFUNC:
        if (value == CMP_GREATER) PState->AlphaFunc = GL_GREATER;
        glAlphaFunc(PState->AlphaFunc, PState->AlphaRef);
        break;
    case RS_ALPHABLENDENABLE:
        Toggle(GL_BLEND, value);
        break;
    case RS_LIGHTING:
        Toggle(GL_LIGHTING, value);
        break;
    default:
        break;
    }
    return 0;
}

int GEngine::SetSamplerState(unsigned int unit, SAMPLERSTATE state, unsigned int value)
{
    // Units above 1 and filters above linear lie outside the tables; they are ignored.
    if (!PState || unit >= TInternalState::kUnits) return 0;
    TInternalState::TextureUnit& u = PState->Units[unit];
    switch (state)
    {
    case SAMP_ADDRESSU:
    case SAMP_ADDRESSV:
    {
        // A mode other than wrap or clamp leaves the switch before the assignment, so the earlier
        // mode stays.
        GLint wrap = 0;
        if (value == ADDRESS_WRAP)
            wrap = GL_REPEAT;
        else if (value == ADDRESS_CLAMP)
            wrap = GL_CLAMP_TO_EDGE;
        else
            break;
        (state == SAMP_ADDRESSU ? u.Params.WrapS : u.Params.WrapT) = wrap;
        break;
    }
    case SAMP_MAGFILTER:
        if (value <= TEXF_POINT)
            u.Params.MagFilter = GL_NEAREST;
        else if (value == TEXF_LINEAR)
            u.Params.MagFilter = GL_LINEAR;
        break;
    case SAMP_MINFILTER:
        // The value becomes a table index, so it must be checked before it is stored; the mip
        // filter below has the same rule.
        if (value > TEXF_LINEAR) break;
        u.MinFilter = int(value);
        // OpenGL has one minification filter where Direct3D has two settings, so either change
        // looks up the pair again. Point minification with a linear mip filter gives
        // GL_NEAREST_MIPMAP_LINEAR.
        u.Params.MinFilter = kMinMipMap[u.MinFilter][u.MipFilter];
        break;
    case SAMP_MIPFILTER:
        if (value > TEXF_LINEAR) break;
        u.MipFilter = int(value);
        u.Params.MinFilter = kMinMipMap[u.MinFilter][u.MipFilter];
        break;
    default:
        break;
    }
    return 0;
}

// Changes only the wanted settings; the next draw compares them with the applied ones. Operation
// codes are stored unchecked and sorted out in SendCombiner, while arguments are translated here.
int GEngine::SetTextureStageState(unsigned int stage, TEXTURESTAGESTATE state, unsigned int value)
{
    if (!PState || stage >= TInternalState::kUnits) return 0;
    TInternalState::TexEnvState& wanted = PState->Units[stage].Wanted;
    switch (state)
    {
    case TSS_COLOROP:
        wanted.ColorOp = int(value);
        break;
    case TSS_ALPHAOP:
        wanted.AlphaOp = int(value);
        break;
    case TSS_COLORARG1:
        TextureArgument(value, wanted.ColorArg1);
        break;
    case TSS_COLORARG2:
        TextureArgument(value, wanted.ColorArg2);
        break;
    case TSS_ALPHAARG1:
        TextureArgument(value, wanted.AlphaArg1);
        break;
    case TSS_ALPHAARG2:
        TextureArgument(value, wanted.AlphaArg2);
        break;
    default:
        break;
    }
    return 0;
}

// The choice lasts until it is replaced, over any number of draws. No reference is taken, so the
// texture must outlive the last draw that uses it. Null unbinds at the next draw.
int GEngine::SetTexture(unsigned int unit, ITexture* texture)
{
    if (PState && unit < TInternalState::kUnits) PState->Units[unit].PWanted = texture;
    return 0;
}

int GEngine::SetTexture(ITexture* texture)
{
    return SetTexture(0, texture);
}

void GEngine::SetMipMapBias(float bias)
{
    if (!PState) return;
    for (auto& unit : PState->Units)
        unit.Params.LodBias = bias;
}

// Changes unit 0 only and leaves its mip filter as it was; SetPointFilter does the same.
void GEngine::SetLinearFilter()
{
    SetSamplerState(0, SAMP_MINFILTER, TEXF_LINEAR);
    SetSamplerState(0, SAMP_MAGFILTER, TEXF_LINEAR);
}

void GEngine::SetPointFilter()
{
    SetSamplerState(0, SAMP_MINFILTER, TEXF_POINT);
    SetSamplerState(0, SAMP_MAGFILTER, TEXF_POINT);
}

void GEngine::SetNormalBlendMode()
{
    // BlendMode stands for the factors last set through these two methods. Factors set directly
    // with SetRenderState do not update it, so code doing that must put them back itself.
    if (BlendMode == RENDERMODE_NORMAL) return;
    BlendMode = RENDERMODE_NORMAL;
    // A source of 200 with alpha 0.25 over 100 gives 50 + 75 = 125; in burn mode the same pixel
    // gives 50 + 100 = 150.
    SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
    SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
}

void GEngine::SetBurnBlendMode()
{
    if (BlendMode == RENDERMODE_BURN) return;
    BlendMode = RENDERMODE_BURN;
    SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
    SetRenderState(RS_DESTBLEND, BLEND_ONE); // colours add up
}

void GEngine::SetRenderMode(RENDERMODE mode)
{
    if (mode == RENDERMODE_NORMAL)
        SetNormalBlendMode();
    else if (mode == RENDERMODE_BURN)
        SetBurnBlendMode();
}

// Sets the baseline that the rest of the drawing builds on. The render states take effect here,
// while the texture, sampler and stage settings wait for the next draw.
void GEngine::SetGlobalDeviceState()
{
    SetRenderState(RS_ALPHAFUNC, CMP_GREATER);
    SetTexture(0, nullptr);
    SetRenderState(RS_LIGHTING, 0);
    for (unsigned int unit = 0; unit < TInternalState::kUnits; ++unit)
    {
        SetSamplerState(unit, SAMP_MINFILTER, TEXF_LINEAR);
        SetSamplerState(unit, SAMP_MAGFILTER, TEXF_LINEAR);
        // Clamping keeps linear filtering at a picture's border from mixing in texels of the
        // opposite edge.
        SetSamplerState(unit, SAMP_ADDRESSU, ADDRESS_CLAMP);
        SetSamplerState(unit, SAMP_ADDRESSV, ADDRESS_CLAMP);
        SetSamplerState(unit, SAMP_MIPFILTER, TEXF_LINEAR);
    }
    SetRenderState(RS_ALPHABLENDENABLE, 1);
    // With the reference at 0 the alpha test drops exactly the fully transparent pixels.
    SetRenderState(RS_ALPHATESTENABLE, 1);
    // Sent directly because SetNormalBlendMode returns early when the mode is already normal, and
    // would then send nothing.
    SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
    SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
    if (BlendMode != RENDERMODE_NORMAL)
    {
        BlendMode = RENDERMODE_NORMAL;
        SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
        SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
    }
    // Pixel alpha becomes texture alpha times vertex alpha: 0.5 and 0.5 give 0.25, so a vertex
    // colour can fade a whole picture.
    SetTextureStageState(0, TSS_ALPHAOP, TOP_MODULATE);
    SetTextureStageState(0, TSS_ALPHAARG1, TA_TEXTURE);
    SetTextureStageState(0, TSS_ALPHAARG2, TA_DIFFUSE);
    // FillRect, FrameRect and RenderLine set no format of their own and rely on this one. Code
    // that selects another format must restore it before they are used.
    SetVertexFormat(FVF_TLVERTEX);
}
