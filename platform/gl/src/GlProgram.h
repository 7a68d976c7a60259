#pragma once

#include <memory>
#include <string>
#include <unordered_map>

namespace lantern {

// A linked vertex + fragment shader pair. Sources are shader bodies without a version line:
// Compile prepends "#version 330 core" (and a default float precision for the fragment stage),
// so the same bodies also build as "#version 300 es". A source that starts with its own
// "#version" line is used as it is.
class GlProgram {
public:
    // nullptr with `error` set to the compiler or linker log when either stage fails.
    static std::unique_ptr<GlProgram> Compile(const char* vertexSource, const char* fragmentSource,
                                              std::string& error);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const;
    // The uniform's location, -1 when the program has none by that name (GL ignores -1).
    // Looked up once per name and cached, so calling it per frame costs a hash look-up.
    int Uniform(const char* name) const;
    unsigned Id() const { return id; }

private:
    explicit GlProgram(unsigned id) : id(id) {}

    unsigned id = 0;
    mutable std::unordered_map<std::string, int> uniforms;
};

} // namespace lantern
