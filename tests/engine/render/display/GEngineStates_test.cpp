// Direct3D-style device states on OpenGL: render states applied at once, sampler parameters,
// textures and combiner settings sent at the next draw, and the switches of the client arrays.
#include "GEngine.h"

#include "GEngineInternalState.h"
#include "OGLTexture.h"
#include "QVDeviceTest.h"

#include <gtest/gtest.h>

using qvtest::Rgba;

namespace
{
// The base fixture supplies Engine; this class adds one texture reference, taken in SetUp and
// given back in TearDown.
class GEngineStatesTest : public qvtest::DeviceTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first because the next lines already use Engine.
        DeviceTest::SetUp();
        Engine->AddBitmapDirectories(qvtest::FixturePath("device/bitmaps"));
        Texture = Engine->GetTexture("bgr.dds"); // 2 x 2 yellow
        // A fatal failure here skips the test body, but TearDown still runs, which is why it
        // checks Texture for null.
        ASSERT_NE(Texture, nullptr);
    }
    void TearDown() override
    {
        // The reference goes back while the device is still up, so this comes before the base
        // tear-down.
        if (Texture) Texture->Release();
        DeviceTest::TearDown();
    }

    // A textured quad over (0, 0)-(16, 16) in the given vertex colour, drawn from memory.
    void DrawQuad(unsigned int colour = 0xffffffff)
    {
        // In Direct3D 9 screen coordinates pixel centres lie on whole numbers, so edges at -0.5
        // and 15.5 cover pixels 0 to 15 completely. The corners run in strip order: top-left,
        // top-right, bottom-left, bottom-right.
        const _D3DTLVERTEX quad[4] = {
            {-0.5f, -0.5f, 0, 1, colour, 0, 0},
            {15.5f, -0.5f, 0, 1, colour, 1, 0},
            {-0.5f, 15.5f, 0, 1, colour, 0, 1},
            {15.5f, 15.5f, 0, 1, colour, 1, 1},
        };
        // The count is in triangles, not vertices: a strip of 2 needs 2 + 2 = 4 vertices.
        Engine->DrawPrimitiveUP(GEngine::PT_TRIANGLESTRIP, 2, quad, sizeof(_D3DTLVERTEX));
    }

    // Reads what OpenGL itself holds for the texture object, not what Engine was asked for. It
    // binds the texture on unit 0 directly and leaves it bound, so a test of the binding must draw
    // after the last call to this helper.
    GLint TextureParameter(GLenum name)
    {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, static_cast<OGLTexture*>(Texture)->TextureName);
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        return value;
    }

    GEngine::ITexture* Texture = nullptr;
};
} // namespace

TEST_F(GEngineStatesTest, FiltersAndWrapReachTheTextureAtTheNextDraw)
{
    Engine->SetTexture(0, Texture);
    DrawQuad();
    // The standing state: trilinear minification, linear magnification, clamped edges.
    EXPECT_EQ(TextureParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(TextureParameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(TextureParameter(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(TextureParameter(GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);

    // Sets both filters to point but sends nothing yet; the check before the draw still finds the
    // old value.
    Engine->SetPointFilter();
    EXPECT_EQ(TextureParameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR); // deferred to the draw
    DrawQuad();
    EXPECT_EQ(TextureParameter(GL_TEXTURE_MIN_FILTER),
              GL_NEAREST_MIPMAP_LINEAR); // the mip filter stays linear
    EXPECT_EQ(TextureParameter(GL_TEXTURE_MAG_FILTER), GL_NEAREST);

    Engine->SetLinearFilter();
    // Only U gets a value that is accepted, so S turns to repeat while T must keep its clamp.
    Engine->SetSamplerState(0, GEngine::SAMP_ADDRESSU, 1);
    Engine->SetSamplerState(0, GEngine::SAMP_ADDRESSV, 2); // mirror: not understood, ignored
    DrawQuad();
    EXPECT_EQ(TextureParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(TextureParameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(TextureParameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(TextureParameter(GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);

    // A unit whose wanted texture goes to none is unbound by the next draw.
    Engine->SetTexture(0, nullptr);
    DrawQuad();
    glActiveTexture(GL_TEXTURE0);
    // Starts at -1 so that a query that wrote nothing cannot pass for the expected 0.
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
}

TEST_F(GEngineStatesTest, RenderStatesApplyAtOnce)
{
    // The steps share one device and run in order, so a row whose value is ignored expects what an
    // earlier row left behind: source blend 7 still reads GL_ONE from the row before it.
    struct Step
    {
        GEngine::RENDERSTATE State;
        int Value;
        GLenum Query;
        GLint Expected;
    } steps[] = {
        {GEngine::RS_SRCBLEND, 2, GL_BLEND_SRC, GL_ONE},
        {GEngine::RS_SRCBLEND, 7, GL_BLEND_SRC, GL_ONE}, // outside the table: kept
        {GEngine::RS_DESTBLEND, 9, GL_BLEND_DST, GL_DST_COLOR},
        {GEngine::RS_ALPHAFUNC, 7, GL_ALPHA_TEST_FUNC, GL_GREATER}, // standing function kept
        {GEngine::RS_ALPHABLENDENABLE, 0, GL_BLEND, GL_FALSE},
        {GEngine::RS_ALPHATESTENABLE, 0, GL_ALPHA_TEST, GL_FALSE},
        {GEngine::RS_ZENABLE, 1, GL_DEPTH_TEST, GL_TRUE},
        {GEngine::RS_LIGHTING, 1, GL_LIGHTING, GL_TRUE},
        {GEngine::RS_FILLMODE, 2, GL_POLYGON_MODE, GL_LINE},
        {GEngine::RS_FILLMODE, 5, GL_POLYGON_MODE, GL_LINE}, // unknown fill mode: no change
        {GEngine::RS_FILLMODE, 3, GL_POLYGON_MODE, GL_FILL},
    };
    for (const Step& s : steps)
    {
        // Ignored values return 0 as well, so only the query below tells whether a state took
        // effect.
        EXPECT_EQ(Engine->SetRenderState(s.State, s.Value), 0);
        // GL_POLYGON_MODE may write two values, front and back, so a single integer would be
        // overrun.
        GLint value[2] = {};
        glGetIntegerv(s.Query, value);
        EXPECT_EQ(value[0], s.Expected) << s.State << " = " << s.Value;
    }
    Engine->SetRenderState(GEngine::RS_ALPHAREF, 128);
    GLfloat reference = 0;
    glGetFloatv(GL_ALPHA_TEST_REF, &reference);
    // 128 of 255 is about 0.502; the tolerance allows for float rounding.
    EXPECT_NEAR(reference, 128.0f / 255.0f, 1e-6);
}

TEST_F(GEngineStatesTest, BlendModesSwitchTheDestinationFactor)
{
    auto destination = []
    {
        GLint value = 0;
        glGetIntegerv(GL_BLEND_DST, &value);
        return value;
    };
    Engine->SetBurnBlendMode();
    EXPECT_EQ(destination(), GL_ONE);
    // BlendMode and the OpenGL factor are both checked, since they must not drift apart.
    Engine->SetRenderMode(static_cast<GEngine::RENDERMODE>(2)); // unknown: nothing
    EXPECT_EQ(Engine->BlendMode, GEngine::RENDERMODE_BURN);
    EXPECT_EQ(destination(), GL_ONE);
    Engine->BeginRender(); // a frame never starts in burn mode
    EXPECT_EQ(destination(), GL_ONE_MINUS_SRC_ALPHA);
    Engine->SetRenderMode(GEngine::RENDERMODE_BURN);
    EXPECT_EQ(destination(), GL_ONE);

    // Burn adds: red then green over black gives yellow.
    Engine->ClearScreen(0xff000000);
    RECT rect = {0, 0, 8, 8};
    // Red sits in the low byte, so this is (255, 0, 0); with a destination factor of one, the
    // green fill adds to it instead of replacing it.
    Engine->FillRect(&rect, 0xff0000ff);
    Engine->FillRect(&rect, 0xff00ff00);
    EXPECT_EQ(ScreenPixel(4, 4), (Rgba{255, 255, 0, 255}));
}

TEST_F(GEngineStatesTest, StageZeroCombinesTextureAndVertexColour)
{
    // Yellow texture, cyan vertices.
    const unsigned int cyan = 0xffffff00;
    // Expected colours follow from yellow (1, 1, 0) and cyan (0, 1, 1): modulate multiplies them
    // to (0, 1, 0), green, while a disabled stage leaves the vertex colour.
    struct Case
    {
        unsigned int Op, Arg1, Arg2;
        Rgba Expected;
    } cases[] = {
        {GEngine::TOP_MODULATE, GEngine::TA_TEXTURE, GEngine::TA_DIFFUSE, {0, 255, 0, 255}},
        {GEngine::TOP_SELECTARG1, GEngine::TA_TEXTURE, GEngine::TA_DIFFUSE, {255, 255, 0, 255}},
        {GEngine::TOP_SELECTARG2, GEngine::TA_TEXTURE, GEngine::TA_DIFFUSE, {0, 255, 255, 255}},
        {GEngine::TOP_DISABLE, GEngine::TA_TEXTURE, GEngine::TA_DIFFUSE, {0, 255, 255, 255}},
        // The texture is opaque, so blending by its alpha selects argument 1.
        {GEngine::TOP_BLENDTEXTUREALPHA, GEngine::TA_TEXTURE, GEngine::TA_DIFFUSE, {255, 255, 0, 255}},
    };
    // Each round clears to black first, so a draw that did nothing cannot pass on the previous
    // round's pixel.
    for (const Case& c : cases)
    {
        Engine->ClearScreen(0xff000000);
        Engine->SetTextureStageState(0, GEngine::TSS_COLOROP, c.Op);
        Engine->SetTextureStageState(0, GEngine::TSS_COLORARG1, c.Arg1);
        Engine->SetTextureStageState(0, GEngine::TSS_COLORARG2, c.Arg2);
        Engine->SetTexture(0, Texture);
        // Stage settings reach OpenGL only with this draw, so they must all be set before it.
        DrawQuad(cyan);
        EXPECT_EQ(ScreenPixel(8, 8), c.Expected) << "operation " << c.Op;
    }
}

TEST_F(GEngineStatesTest, SecondTexturePairSwitchesUnitOnesArray)
{
    // Client array switches are kept per texture unit, so the query selects unit 1 and then puts
    // unit 0 back for the calls that follow.
    auto unitOneArray = []
    {
        glClientActiveTexture(GL_TEXTURE1);
        const GLboolean on = glIsEnabled(GL_TEXTURE_COORD_ARRAY);
        glClientActiveTexture(GL_TEXTURE0);
        return on;
    };
    struct TwoPairVertex
    {
        _D3DTLVERTEX V;
        float tu2, tv2;
    };
    // The size is passed as the stride: 28 bytes for the base vertex plus 8 for the second pair.
    // Padding would shift every vertex after the first.
    static_assert(sizeof(TwoPairVertex) == 36);
    const TwoPairVertex line[2] = {{{0, 0, 0, 1, 0xffffffff, 0, 0}, 0, 0},
                                   {{8, 0, 0, 1, 0xffffffff, 1, 0}, 1, 0}};
    Engine->SetVertexFormat(0x244);
    Engine->DrawPrimitiveUP(GEngine::PT_LINELIST, 1, line, sizeof(TwoPairVertex));
    EXPECT_TRUE(unitOneArray());
    // Back to one pair per vertex: an array left enabled on unit 1 would still be read by later
    // draws, through a pointer meant for other vertices.
    Engine->SetVertexFormat(GEngine::FVF_TLVERTEX);
    DrawQuad();
    EXPECT_FALSE(unitOneArray());
}
