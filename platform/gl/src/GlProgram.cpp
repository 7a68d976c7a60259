#include "GlProgram.h"

#include "GlApi.h"

#include <cstring>
#include <vector>

namespace lantern {

namespace {

// The shaders are written in the language both GL 3.3 core and OpenGL ES 3.0 (WebGL 2) accept;
// only the version line differs. ES has no default float precision in fragment shaders.
#ifdef __EMSCRIPTEN__
constexpr const char* VERTEX_PREFIX = "#version 300 es\nprecision highp float;\n";
constexpr const char* FRAGMENT_PREFIX = "#version 300 es\nprecision highp float;\n";
#else
constexpr const char* VERTEX_PREFIX = "#version 330 core\n";
constexpr const char* FRAGMENT_PREFIX = "#version 330 core\nprecision highp float;\n";
#endif

std::string WithVersion(const char* prefix, const char* source) {
    if (std::strncmp(source, "#version", 8) == 0) {
        return source;
    }
    return std::string(prefix) + source;
}

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing zero and is 0 when there is no log. Keeping at least one zero
    // byte makes the result a valid empty string then.
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

// Zero with `error` set when the stage does not compile.
GLuint CompileStage(GLenum stage, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader does not compile: " + ShaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

std::unique_ptr<GlProgram> GlProgram::Compile(const char* vertexSource, const char* fragmentSource,
                                              std::string& error) {
    GLuint vertex = CompileStage(GL_VERTEX_SHADER, WithVersion(VERTEX_PREFIX, vertexSource), error);
    if (vertex == 0) {
        return nullptr;
    }
    GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, WithVersion(FRAGMENT_PREFIX, fragmentSource), error);
    if (fragment == 0) {
        // The vertex stage has already compiled and nothing else owns it yet.
        glDeleteShader(vertex);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // The program keeps the compiled stages it needs; the shader objects can go now.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "shader program does not link: " + ProgramLog(program);
        glDeleteProgram(program);
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique.
    return std::unique_ptr<GlProgram>(new GlProgram(program));
}

GlProgram::~GlProgram() {
    glDeleteProgram(id);
}

void GlProgram::Use() const {
    glUseProgram(id);
}

int GlProgram::Uniform(const char* name) const {
    auto found = uniforms.find(name);
    if (found != uniforms.end()) {
        return found->second;
    }
    int location = glGetUniformLocation(id, name);
    // A missing name is cached too, as -1, so asking for it again does not go back to GL.
    // Locations stay fixed because the program is never linked again.
    uniforms.emplace(name, location);
    return location;
}

} // namespace lantern
