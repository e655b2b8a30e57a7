// Shader effects: a GLSL program built from the "_vs.glsl" and "_fs.glsl" files beside an
// effect's name, one stage alone, its samplers and uniforms, and the failures.
#include "OGLEffect.h"

#include "QVDeviceTest.h"

#include <gtest/gtest.h>

using qvtest::Rgba;

namespace
{
// Fixed-function-like vertex stage and a fragment stage painting a uniform's colour.
const char* const kVertex = "#version 110\n"
                            "void main() { gl_Position = ftransform(); gl_FrontColor = gl_Color; }\n";
const char* const kFragment = "#version 110\n"
                              "uniform float u_red;\n"
                              "void main() { gl_FragColor = vec4(u_red, 0.0, 1.0, 1.0); }\n";

class OGLEffectTest : public qvtest::DeviceTest
{
protected:
    std::string Shader(const std::string& name, const char* text)
    {
        const std::string path = Work / ("shaders/" + name);
        EXPECT_TRUE(qvtest::WriteFile(path, text));
        return path;
    }

    GLint AttachedStages(GEngine::IEffect* effect)
    {
        GLint count = -1;
        glGetProgramiv(static_cast<OGLEffect*>(effect)->Program, GL_ATTACHED_SHADERS, &count);
        return count;
    }

    // Runs the effect the way the shader effects do and fills a rectangle through it.
    void FillThrough(GEngine::IEffect* effect, float red, RECT rect)
    {
        void* technique = nullptr;
        unsigned int passes = 1;
        EXPECT_EQ(effect->FindNextValidTechnique(nullptr, &technique), 0);
        EXPECT_NE(technique, nullptr);
        effect->SetTechnique(technique);
        effect->Begin(&passes, 0);
        effect->BeginPass(0);
        EXPECT_EQ(effect->SetFloatValue("u_red", red), 0);
        EXPECT_EQ(effect->SetFloatValue("u_missing", red), -1);
        Engine->FillRect(&rect, 0xff00ff00);
        effect->EndPass();
        effect->End();
    }
};
} // namespace

TEST_F(OGLEffectTest, BuildsFromTheGlslFilesBesideTheEffect)
{
    Shader("glow_vs.glsl", kVertex);
    Shader("glow_fs.glsl", kFragment);
    GEngine::IEffect* effect = nullptr;
    ASSERT_EQ(Engine->LoadEffect(Work / "shaders/glow.fx", &effect), 0); // the .fx file itself need not exist
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(AttachedStages(effect), 2);

    Engine->ClearScreen(0xff000000);
    FillThrough(effect, 1.0f, {10, 10, 20, 20});
    EXPECT_EQ(ScreenPixel(10, 10), (Rgba{255, 0, 255, 255}));
    // After the pass the fixed pipeline draws again.
    RECT plain = {30, 10, 40, 20};
    Engine->FillRect(&plain, 0xff00ff00);
    EXPECT_EQ(ScreenPixel(30, 10), (Rgba{0, 255, 0, 255}));
    effect->Release();
    EXPECT_EQ(ErrorLog(), "");
}

TEST_F(OGLEffectTest, FragmentStageAloneIsLinked)
{
    Shader("tint_fs.glsl", kFragment);
    GEngine::IEffect* effect = nullptr;
    ASSERT_EQ(Engine->LoadEffect(Work / "shaders/tint.fx", &effect), 0);
    EXPECT_EQ(AttachedStages(effect), 1);

    // Fixed-function vertex processing places the rectangle exactly where it belongs.
    Engine->ClearScreen(0xff000000);
    FillThrough(effect, 0.0f, {10, 20, 30, 40});
    EXPECT_EQ(ScreenPixel(10, 20), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(ScreenPixel(29, 39), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(ScreenPixel(30, 39), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(ScreenPixel(10, 19), (Rgba{0, 0, 0, 255}));
    effect->Release();
}

TEST_F(OGLEffectTest, PassPointsTheSamplersItDeclaresAtUnitsZeroAndOne)
{
    Shader("two_fs.glsl", "#version 110\n"
                          "uniform sampler2D g_sampleTwo;\n"
                          "void main() { gl_FragColor = texture2D(g_sampleTwo, vec2(0.5)); }\n");
    GEngine::IEffect* effect = nullptr;
    ASSERT_EQ(Engine->LoadEffect(Work / "shaders/two.fx", &effect), 0);
    const GLuint program = static_cast<OGLEffect*>(effect)->Program;
    EXPECT_EQ(glGetUniformLocation(program, "g_sampleOne"), -1);
    effect->BeginPass(0);
    GLint unit = -1;
    glGetUniformiv(program, glGetUniformLocation(program, "g_sampleTwo"), &unit);
    EXPECT_EQ(unit, 1);
    effect->EndPass();
    effect->Release();
}

TEST_F(OGLEffectTest, FailuresGiveNoEffect)
{
    struct Case
    {
        const char* Name;
        const char* Vertex;   // null: no file
        const char* Fragment; // null: no file
        const char* Logged;   // null: nothing in the error log
    } cases[] = {
        {"none", nullptr, nullptr, nullptr},
        {"broken", nullptr, "#version 110\nvoid main() { gl_FragColor = nonsense; }\n",
         "Shader compile error: "},
        {"mismatch",
         "#version 110\nvarying vec2 v;\nvoid main() { v = vec2(0.0); gl_Position = ftransform(); }\n",
         "#version 110\nvarying vec3 v;\nvoid main() { gl_FragColor = vec4(v, 1.0); }\n",
         "Shader link error: "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const std::string name = c.Name;
        if (c.Vertex) Shader(name + "_vs.glsl", c.Vertex);
        if (c.Fragment) Shader(name + "_fs.glsl", c.Fragment);
        auto* untouched = reinterpret_cast<GEngine::IEffect*>(0x1234);
        GEngine::IEffect* effect = untouched;
        EXPECT_EQ(Engine->LoadEffect(Work / ("shaders/" + name + ".fx"), &effect), -1);
        EXPECT_EQ(effect, untouched);
        if (c.Logged)
        {
            EXPECT_EQ(ErrorLines(c.Logged), 1);
        }
        else
        {
            EXPECT_EQ(ErrorLog(), ""); // the missing files are the file functions' to report
        }
    }
}
