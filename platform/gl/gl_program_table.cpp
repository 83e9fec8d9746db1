#include "platform/gl/gl_program_table.h"

#include "platform/gl/gl_program.h"

namespace platform::gl {
namespace {

// Put before every fragment source: RegionUv addresses a sub-image's own
// 0..1 inside its picture as its REGION asks (0 none, then wrap, mirror,
// clamp), reading uRegion (u0, v0, du, dv).
constexpr const char* kSharedFragment = R"(
#if defined(REGION) && REGION
uniform vec4 uRegion;
vec2 RegionUv(vec2 t) {
#if REGION == 1
    return uRegion.xy + fract(t) * uRegion.zw;
#elif REGION == 2
    return uRegion.xy + (1.0 - abs(mod(t, 2.0) - 1.0)) * uRegion.zw;
#else
    return uRegion.xy + clamp(t, 0.0, 1.0) * uRegion.zw;
#endif
}
#else
vec2 RegionUv(vec2 t) { return t; }
#endif
)";

}  // namespace

int ProgramTable::AddFamily(ProgramFamily family) {
    families_.push_back(std::move(family));
    return int(families_.size()) - 1;
}

Program* ProgramTable::Get(int family, uint32_t variant) {
    const uint64_t key = (uint64_t(uint32_t(family)) << 32) | variant;
    if (auto it = programs_.find(key); it != programs_.end()) return it->second.id ? &it->second : nullptr;
    Program& p = programs_[key];  // a failed build stays as id 0, so it is reported once
    if (family < 0 || size_t(family) >= families_.size()) return nullptr;
    const ProgramFamily& f = families_[size_t(family)];
    const std::string head = std::string("#version 330 core\n") + (f.defines ? f.defines(variant) : "");
    p.id = BuildProgram((head + f.vertexSource).c_str(), (head + kSharedFragment + f.fragmentSource).c_str());
    if (!p.id) return nullptr;
    for (const char* name : f.uniforms) p.uniforms.push_back(glGetUniformLocation(p.id, name));
    glUseProgram(p.id);
    for (const auto& [name, unit] : f.samplers) glUniform1i(glGetUniformLocation(p.id, name), unit);
    return &p;
}

void ProgramTable::Clear() {
    for (auto& [key, p] : programs_)
        if (p.id) glDeleteProgram(p.id);
    programs_.clear();
}

}  // namespace platform::gl
