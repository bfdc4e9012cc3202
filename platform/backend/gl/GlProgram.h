#pragma once

#include <string>

namespace Engine {

// A linked shader program. Sources are written once for both GLSL dialects:
// a prelude puts `#version 330 core` or `#version 300 es` and the precision
// lines in front of each stage.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with a message naming the program, the stage and the driver's log.
    // `defines` (lines such as "#define BLOOM\n") go after the prelude of both
    // stages, so one source makes variants without branches in the shader.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource, bool es,
               std::string& error, const std::string& defines = std::string());
    unsigned Id() const { return _id; }
    // Forgets the program without deleting it: a lost context took it already.
    void Abandon() { _id = 0; }
    int Uniform(const char* name) const;

private:
    unsigned _id = 0;
};

} // namespace Engine
