#pragma once

#include <string>

namespace desktop {

// A linked OpenGL shader program from vertex and fragment source. A program that fails to
// compile or link logs the driver's message and stays invalid (drawing with it does nothing).
class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const char* vertexSource, const char* fragmentSource, const std::string& name);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool Valid() const { return id_ != 0; }
    unsigned Id() const { return id_; }
    // -1 when the program has no such uniform (setting -1 is ignored by OpenGL).
    int Uniform(const char* name) const;
    void Use() const;

private:
    unsigned id_ = 0;
};

}  // namespace desktop
