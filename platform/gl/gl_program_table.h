// Shader programs by family and variant. A family is one vertex and one
// fragment source (without their #version line) plus the uniforms its user
// sets; a variant is a small number that the family turns into #define
// lines, so each combination compiles to a program with no branches on what
// it does not need. Programs build on first use and stay until Clear. Every
// fragment source may call RegionUv (see the .cpp), the sub-image addressing
// both the sprites and 3D use.
//
// A new kind of drawing (3D, text) adds its own family with AddFamily and
// asks for its programs with Get, beside the sprite batch's.
// Not for the game.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::gl {

struct ProgramFamily {
    const char* name = "";
    const char* vertexSource = "";
    const char* fragmentSource = "";
    // Uniform names looked up once per program; Program::uniforms keeps
    // their locations in this order (-1 where the variant has no use for one).
    std::vector<const char*> uniforms;
    // Sampler uniforms and the texture unit each reads.
    std::vector<std::pair<const char*, int>> samplers;
    // The #define lines of a variant.
    std::string (*defines)(uint32_t variant) = nullptr;
};

struct Program {
    GLuint id = 0;
    std::vector<GLint> uniforms;
    // Free for the family's user: e.g. which target size it last gave the
    // program, so uniforms are only sent when they change.
    uint64_t userStamp = 0;
};

class ProgramTable {
public:
    // The family's number for Get.
    int AddFamily(ProgramFamily family);
    // The program of a family's variant, built now if it is new; nullptr when
    // it does not build (the driver's log went to stderr the first time).
    Program* Get(int family, uint32_t variant);
    // Deletes every program (the families stay). Needs the context current;
    // the owner calls it before the context goes.
    void Clear();

    size_t BuiltCount() const { return programs_.size(); }

private:
    std::vector<ProgramFamily> families_;
    std::unordered_map<uint64_t, Program> programs_;
};

}  // namespace platform::gl
