// A shader effect of the drawing device: a GLSL program built from the "_vs.glsl" and "_fs.glsl" files beside
// an effect's name.
#include "OGLEffect.h"

#include "GDebugEngine.h"
#include "GFile.h"

#include <vector>

namespace
{
// Any technique handle but null: the effects have exactly one.
void* const kTheTechnique = reinterpret_cast<void*>(1);

// Serves shaders and programs alike, since the caller passes the matching pair of OpenGL query
// functions.
template <typename GetLength, typename GetLog>
std::string InfoLog(GLuint object, GetLength getLength, GetLog getLog)
{
    GLint length = 0;
    getLength(object, GL_INFO_LOG_LENGTH, &length);
    // The extra zero byte keeps the array non-empty and the text terminated, so an object without
    // a log gives an empty string.
    std::vector<char> text(size_t(length > 0 ? length : 0) + 1, '\0');
    getLog(object, GLsizei(text.size()), nullptr, text.data());
    return text.data();
}
} // namespace

// A missing file returns 0 without a message, as an effect may have one stage only; a compile
// error is logged. The caller owns the shader returned.
GLuint LoadShader(unsigned int type, const std::string& path)
{
    if (!GFile::FileExists(path)) return 0;
    GBufferedFile file;
    if (!file.Load(path.c_str()) || !file.PData) return 0;
    const GLchar* text = file.PData;
    const GLint length = file.Size;
    GLuint shader = glCreateShader(type);
    // OpenGL copies the source here, so the file buffer may go when the function returns. The
    // explicit length means the text needs no terminator.
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled)
    {
        const std::string log = InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
        GetDebug()->Error("Shader compile error: %s", log.c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

OGLEffect::OGLEffect(const std::string& file)
{
    const size_t dot = file.rfind('.');
    const std::string base = dot == std::string::npos ? file : file.substr(0, dot);
    const GLuint vertex = LoadShader(GL_VERTEX_SHADER, base + "_vs.glsl");
    const GLuint fragment = LoadShader(GL_FRAGMENT_SHADER, base + "_fs.glsl");
    // With neither stage there is nothing to link, and Program stays 0.
    if (!vertex && !fragment) return;
    Program = glCreateProgram();
    for (GLuint stage : {vertex, fragment})
        if (stage)
        {
            glAttachShader(Program, stage);
            glDeleteShader(stage); // freed with the program
        }
    glLinkProgram(Program);
    GLint linked = GL_FALSE;
    glGetProgramiv(Program, GL_LINK_STATUS, &linked);
    if (!linked)
    {
        const std::string log = InfoLog(Program, glGetProgramiv, glGetProgramInfoLog);
        GetDebug()->Error("Shader link error: %s", log.c_str());
        glDeleteProgram(Program);
        Program = 0;
    }
}

OGLEffect::~OGLEffect()
{
    if (Program) glDeleteProgram(Program);
}

// Ignores the technique passed in and gives the same handle each time, so it must not be looped
// over until null.
int OGLEffect::FindNextValidTechnique(void*, void** next)
{
    *next = kTheTechnique;
    return 0;
}

int OGLEffect::SetTechnique(void*)
{
    return 0;
}

// Leaves the pass count untouched; GShaderEffect::Begin presets it to 1.
int OGLEffect::Begin(unsigned int*, unsigned int)
{
    return 0;
}

int OGLEffect::BeginPass(unsigned int)
{
    // glUniform1i writes to the current program, so this has to come before the samplers are set.
    // A sampler the program does not use has location -1 and is skipped.
    glUseProgram(Program);
    const GLint one = glGetUniformLocation(Program, "g_sampleOne");
    if (one >= 0) glUniform1i(one, 0);
    const GLint two = glGetUniformLocation(Program, "g_sampleTwo");
    if (two >= 0) glUniform1i(two, 1);
    return 0;
}

// Nothing is left to do, because SetFloatValue hands its value to OpenGL at once.
int OGLEffect::CommitChanges()
{
    return 0;
}

int OGLEffect::EndPass()
{
    glUseProgram(0);
    return 0;
}

int OGLEffect::End()
{
    return 0;
}

// Call it between BeginPass and EndPass: the location is looked up in Program, but glUniform1f
// writes to whichever program is current. A name that is not an active uniform gives -1, which
// GShaderEffect::SetVariable reports as an error.
int OGLEffect::SetFloatValue(const std::string& name, float value)
{
    const GLint location = glGetUniformLocation(Program, name.c_str());
    if (location < 0) return -1;
    glUniform1f(location, value);
    return 0;
}
