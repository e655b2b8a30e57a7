// A shader effect of the drawing device: a GLSL program built from the "_vs.glsl" and "_fs.glsl" files beside
// an effect's name.
#pragma once

/*
 * The game names its effects after ".fx" files ("data/shaders/glow.fx"); the device never reads
 * those, but compiles "glow_vs.glsl" and "glow_fs.glsl" from the same folder and links what
 * compiled (one stage alone is fine: fixed-function processing stands in for the other). The
 * Direct3D effect calls reduce to one technique and one pass: BeginPass makes the program
 * current and points its samplers "g_sampleOne" and "g_sampleTwo" at texture units 0 and 1.
 *
 * Made by GEngine::LoadEffect; reference counted; used only by the holder of the renderer lock.
 */

#include "GEngine.h"

#include <GL/glew.h>

#include <string>

class OGLEffect : public GEngine::IEffect
{
public:
    explicit OGLEffect(const std::string& file);
    ~OGLEffect() override;

    int FindNextValidTechnique(void* technique, void** next) override;
    int SetTechnique(void* technique) override;
    int Begin(unsigned int* passes, unsigned int flags) override;
    int BeginPass(unsigned int pass) override;
    int CommitChanges() override;
    int EndPass() override;
    int End() override;
    int SetFloatValue(const std::string& name, float value) override;

    GLuint Program = 0; // owned; 0 when building failed
};

// Compiles one stage from a file (which may lie in an archive); 0 when it is missing or does not compile.
GLuint LoadShader(unsigned int type, const std::string& path);
