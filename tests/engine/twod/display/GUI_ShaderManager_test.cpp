// Shader effects by name: every ".fx" of a folder loaded under its file name, run between
// Start and End with a variable set, the first of two same-named effects kept.
#include "GUI_ShaderManager.h"

#include "QV2DFixture.h"

#include <gtest/gtest.h>

namespace
{
constexpr const char* kVertex = "void main() { gl_FrontColor = gl_Color; gl_Position = ftransform(); }\n";
constexpr const char* kFragment =
    "uniform float g_red;\nvoid main() { gl_FragColor = vec4(g_red, 0.0, 1.0, 1.0); }\n";

class ShaderManagerTest : public qvtest::Display2DTest
{
protected:
    void WriteEffect(const std::string& folder, const std::string& base, const char* fragment)
    {
        ASSERT_TRUE(qvtest::WriteFile(folder + "/" + base + ".fx", ""));
        ASSERT_TRUE(qvtest::WriteFile(folder + "/" + base + "_vs.glsl", kVertex));
        ASSERT_TRUE(qvtest::WriteFile(folder + "/" + base + "_fs.glsl", fragment));
    }
};

TEST_F(ShaderManagerTest, LoadsEffectsByFileNameAndRunsThem)
{
    WriteEffect(Work / "first", "tint", kFragment);
    WriteEffect(Work / "second", "tint", "void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }\n");
    GUI_ShaderManager shaders;
    shaders.LoadShaders(Work / "first/*.fx");
    shaders.LoadShaders(Work / "second/*.fx"); // a name already loaded keeps its first effect
    ASSERT_EQ(shaders.Shaders.size(), 1u);
    GShaderEffect* tint = shaders.GetShader("tint.fx");
    ASSERT_NE(tint, nullptr);
    ASSERT_TRUE(tint->IsLoaded());
    EXPECT_EQ(tint->Name, "tint.fx");

    shaders.StartShader("tint.fx");
    EXPECT_EQ(GEngine::GetEngine()->CurrentShader, "tint.fx");
    tint->SetVariable("g_red", 1.0f);
    tint->CommitChanges();
    EXPECT_TRUE(qvtest::IsColour(DrawQuad(100), 0xFFFF00FF)); // red and blue from the first effect
    tint->SetVariable("g_red", 0.0f);
    tint->CommitChanges();
    EXPECT_TRUE(qvtest::IsColour(DrawQuad(140), 0xFFFF0000));
    shaders.EndShader("tint.fx");
    EXPECT_EQ(GEngine::GetEngine()->CurrentShader, "");
    EXPECT_TRUE(qvtest::IsColour(DrawQuad(180), 0xFFFFFFFF)); // back to the vertex colour

    shaders.Release();
    EXPECT_TRUE(shaders.Shaders.empty());
    EXPECT_EQ(ErrorLog().find("Load Shader Effect failed"), std::string::npos);
}

TEST_F(ShaderManagerTest, AnEffectThatFailsToBuildStaysWithoutEffect)
{
    // An effect file without any shader stage beside it cannot be built.
    ASSERT_TRUE(qvtest::WriteFile(Work / "broken.fx", ""));
    GUI_ShaderManager shaders;
    shaders.LoadShaders(Work / "*.fx");
    GShaderEffect* broken = shaders.GetShader("broken.fx");
    ASSERT_NE(broken, nullptr);
    EXPECT_FALSE(broken->IsLoaded());
    shaders.StartShader("broken.fx"); // does nothing
    EXPECT_EQ(GEngine::GetEngine()->CurrentShader, "");
    EXPECT_NE(ErrorLog().find("Load Shader Effect failed"), std::string::npos);
}
} // namespace
