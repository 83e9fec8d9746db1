// Model handles: loading (.mqo through the file functions), instances and
// drawing. The geometry is prepared once per file as one vertex and index
// list per object and material, in world-ready left-handed co-ordinates.
#include "platform/models.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw3d_internal.h"
#include "platform/files.h"
#include "platform/model_geometry.h"
#include "platform/model_mqo.h"
#include "platform/slot_table.h"

namespace platform {
namespace {

// BuildModel fills color with the file's components in the brace order b, g, r, a.
struct ModelMaterial {
    ColorBytes color{255, 255, 255, 255};
    int texture = -1;  // index into ModelData::textures
};

// What every duplicate of one loaded file shares. The textures it loaded are
// its own and go with it.
struct ModelData {
    std::vector<ModelObject> objects;
    std::vector<ModelMaterial> materials;
    std::vector<int> textures;  // image handles, -1 where the file was missing
    // Only handles above 0 are deleted, so the -1 left for a missing texture is skipped. Meshes
    // are freed only when one was made and a video backend is still there.
    ~ModelData() {
        for (int image : textures)
            if (image > 0) DeleteImage(image);
        for (ModelObject& o : objects)
            for (MaterialGroup& g : o.groups)
                if (g.mesh && Video()) Video()->DeleteMesh3D(g.mesh);
    }
    // Puts every group's vertices and triangles on the device once, so a
    // draw sends only its matrix and colour.
    void UploadMeshes() {
        // With no video backend every mesh stays 0. A mesh carries position and UV only; the
        // colour is sent with each draw.
        if (!Video()) return;
        std::vector<MeshVertex> kept;
        for (ModelObject& o : objects)
            for (MaterialGroup& g : o.groups) {
                kept.resize(g.vertices.size());
                for (size_t i = 0; i < kept.size(); ++i) {
                    const Vertex3D& v = g.vertices[i];
                    kept[i] = MeshVertex{v.pos.x, v.pos.y, v.pos.z, v.u, v.v};
                }
                // A 0 from the backend means it keeps no mesh; DrawGroup then places and sends the
                // triangles itself on every draw.
                g.mesh = Video()->CreateMesh3D(kept.data(), int(kept.size()), g.indices.data(), int(g.indices.size()));
            }
    }
};

// image -1 means the instance uses the texture the file loaded.
struct TextureOverride {
    int image = -1;
    bool semiTransparent = true;
};

// Every handle, duplicates included, has its own placement, colours and overrides. The shared_ptr
// keeps the loaded file, and the textures it owns, alive until its last instance is deleted.
struct ModelInstance {
    std::shared_ptr<const ModelData> data;
    Vector3 position{0, 0, 0}, rotation{0, 0, 0}, scale{1, 1, 1};
    float colorScale[4] = {1, 1, 1, 1};
    float opacity = 1.0f;
    bool wireframe = false, depthTest = true, depthWrite = true;
    std::vector<TextureOverride> textures;  // per model texture; image -1: the loaded one
    std::vector<int> materialBlend;         // per material; -1: follow SetBlendMode
};

// Never torn down at exit: a model's textures are image handles, and the
// image table may already be gone then. EndLibrary frees every model.
SlotTable<ModelInstance>& Models() {
    static auto* table = new SlotTable<ModelInstance>;
    return *table;
}
// Read only while a model is built, so a change affects models loaded afterwards, not ones already
// loaded or their duplicates.
float g_smoothingAngle = 1.3955556f;
int g_loadOption = 0;

// Clamps to 0..1 and rounds to nearest: 0.5 gives 127.5 + 0.5, truncated to 128.
uint8_t ToByte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The folder part of a game path ("stage3bg\pillar.mqo" -> "stage3bg\").
std::string FolderOf(const std::string& path) {
    // Both separators count; a bare name gives an empty folder, so its textures are looked up by
    // their names alone.
    const size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// Materials naming the same texture share one index and one load: textures "a", "b", "a" give
// indices 0, 1, 0 and two LoadImage calls.
std::shared_ptr<ModelData> BuildModel(const MqoModel& mqo, const std::string& folder) {
    auto data = std::make_shared<ModelData>();
    std::vector<std::string> textureNames;
    for (const MqoMaterial& m : mqo.materials) {
        ModelMaterial mm;
        mm.color = {ToByte(m.b), ToByte(m.g), ToByte(m.r), ToByte(m.a)};
        if (!m.texture.empty()) {
            auto it = std::find(textureNames.begin(), textureNames.end(), m.texture);
            // Worked out before the push, so a new name gets the index it is about to take (the
            // old size).
            mm.texture = int(it - textureNames.begin());
            if (it == textureNames.end()) textureNames.push_back(m.texture);
        }
        data->materials.push_back(mm);
    }
    for (const std::string& name : textureNames) {
        const std::string path = folder + name;
        const int image = LoadImage(path.c_str());
        if (image < 0) std::fprintf(stderr, "model: texture %s is missing; those faces draw untextured\n", path.c_str());
        // A failed load still takes its slot, so texture indices stay aligned with the names.
        data->textures.push_back(image);
    }
    // The material count lets BuildModelObject keep faces without a material in a group of their
    // own.
    for (const MqoObject& o : mqo.objects) data->objects.push_back(BuildModelObject(o, mqo.materials.size(), g_smoothingAngle));
    data->UploadMeshes();
    return data;
}

// The override and blend tables are sized from the shared data, so any texture or material index
// the data holds is valid for the instance. They start unset: the loaded texture, and the game's
// blend mode.
int AddInstance(std::shared_ptr<const ModelData> data) {
    auto instance = std::make_unique<ModelInstance>();
    instance->textures.assign(data->textures.size(), TextureOverride{});
    instance->materialBlend.assign(data->materials.size(), -1);
    instance->data = std::move(data);
    return Models().Insert(std::move(instance));
}

// With row vectors the leftmost matrix acts first: scale, then the turns about X, Y and Z, then
// the move to the position.
Matrix4 WorldMatrix(const ModelInstance& m) {
    Matrix4 w = MakeScaleMatrix(m.scale);
    w = MultiplyMatrix(w, MakeRotationMatrixX(m.rotation.x));
    w = MultiplyMatrix(w, MakeRotationMatrixY(m.rotation.y));
    w = MultiplyMatrix(w, MakeRotationMatrixZ(m.rotation.z));
    return MultiplyMatrix(w, MakeTranslationMatrix(m.position));
}

// The texture a group draws with: the instance's image, else the loaded one,
// else none.
Texture3D GroupTexture(const ModelInstance& m, int material) {
    // "none" is what the untextured image resolves to; any texture that fails to resolve, such as
    // the -1 of a missing file, falls back to it.
    Texture3D none;
    ResolveTexture3D(kUntexturedImage, 0, none);
    if (material < 0) return none;
    const int index = m.data->materials[size_t(material)].texture;
    if (index < 0) return none;
    const TextureOverride& o = m.textures[size_t(index)];
    Texture3D t;
    if (o.image != -1) return ResolveTexture3D(o.image, o.semiTransparent, t) ? t : none;
    // Loaded textures always resolve as semi-transparent; only an override can choose otherwise.
    return ResolveTexture3D(m.data->textures[size_t(index)], 1, t) ? t : none;
}

void SubmitGroupTriangles(const ModelInstance& m, const MaterialGroup& g, const Matrix4& world, ColorBytes base,
                          const ColorScale& scale, const Pipeline3D& p);

// Changes the shared blend state only for this group and puts the game's mode back afterwards.
// SyncPipeline follows each change so the pipeline matches gfx.
void DrawGroup(const ModelInstance& m, const MaterialGroup& g, const Matrix4& world) {
    GraphicsState& gfx = Gfx();
    const int savedMode = gfx.blendMode, savedParam = gfx.blendParam;
    const ColorBytes base = g.material >= 0 ? m.data->materials[size_t(g.material)].color : ColorBytes{255, 255, 255, 255};
    const float alpha = float(base.a) / 255.0f * m.colorScale[3] * m.opacity;
    int mode = g.material >= 0 ? m.materialBlend[size_t(g.material)] : -1;
    int param = savedParam;
    // A material's own mode always blends at full strength, 255; otherwise the game's mode and
    // strength apply.
    if (mode >= 0) param = 255;
    else mode = savedMode;
    // A see-through model blends even where the game left blending off.
    if (mode == BLEND_NONE && alpha < 1.0f) mode = BLEND_ALPHA, param = 255;
    gfx.blendMode = mode;
    gfx.blendParam = param;
    SyncPipeline();

    // Opacity scales only alpha; the material colour rides in the vertex colour.
    ColorScale scale{m.colorScale[0], m.colorScale[1], m.colorScale[2], m.colorScale[3] * m.opacity};
    Pipeline3D p = MakePipeline3D();
    p.depthTest = m.depthTest;
    p.depthWrite = m.depthWrite;
    p.wireframe = m.wireframe;
    if (g.mesh) {
        // One vertex carries the material colour and the colour scale for the whole mesh; the
        // device applies `world` itself.
        Vertex3D coloured{};
        coloured.dif = base;
        SubmitMesh(GroupTexture(m, g.material), g.mesh, world, ToGpuVertex(coloured, scale), p);
    } else {
        SubmitGroupTriangles(m, g, world, base, scale, p);
    }

    gfx.blendMode = savedMode;
    gfx.blendParam = savedParam;
    SyncPipeline();
}

// A group the backend keeps no mesh of: its triangles placed here and sent.
void SubmitGroupTriangles(const ModelInstance& m, const MaterialGroup& g, const Matrix4& world, ColorBytes base,
                          const ColorScale& scale, const Pipeline3D& p) {
    // Kept between draws (3D is drawn from the main thread only).
    static std::vector<GpuVertex3D> vertices;
    // resize keeps the capacity, so after the first large group no draw allocates.
    vertices.resize(g.vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        Vertex3D v = g.vertices[i];
        // Positions are moved on the processor; the normals stay as built.
        v.pos = TransformVector(v.pos, world);
        v.dif = base;
        vertices[i] = ToGpuVertex(v, scale);
    }
    SubmitTriangles(GroupTexture(m, g.material), vertices, g.indices, p);
}

}  // namespace

int ModelHandleCount() { return int(Models().Count()); }
void DeleteAllModels() { Models().Clear(); }
float ModelLoadSmoothingAngle() { return g_smoothingAngle; }
// Either output pointer may be null to skip it.
bool GetModelPlacement(int model, Vector3* position, float* opacity) {
    const ModelInstance* m = Models().Find(model);
    if (!m) return false;
    if (position) *position = m->position;
    if (opacity) *opacity = m->opacity;
    return true;
}

}  // namespace platform

using platform::Models;
using platform::ModelInstance;

int SetModelLoadSmoothingAngle(float radians) {
    // A non-finite angle becomes 0, so only faces pointing exactly the same way are smoothed
    // together. BuildModelObject also narrows the angle by each object's facet angle and clamps it
    // to 0..pi.
    platform::g_smoothingAngle = std::isfinite(radians) ? radians : 0.0f;
    return 0;
}

int SetModelLoadOption(int option) {
    platform::g_loadOption = option;
    return 0;
}

// Read, parse or build: a read or parse failure prints its reason and returns -1. Dropped faces
// only give a warning, and the model still loads.
int MV1LoadModel(const char* path) {
    if (!path) return -1;
    std::vector<unsigned char> bytes;
    if (!ReadWholeFile(path, bytes)) {
        std::fprintf(stderr, "model: cannot read %s\n", path);
        return -1;
    }
    platform::MqoModel mqo;
    std::string error;
    if (!platform::ParseMqo(reinterpret_cast<const char*>(bytes.data()), bytes.size(), mqo, error)) {
        std::fprintf(stderr, "model: %s: %s\n", path, error.c_str());
        return -1;
    }
    if (mqo.droppedFaces > 0)
        std::fprintf(stderr, "model: %s: %d faces left out (bad corners)\n", path, mqo.droppedFaces);
    return platform::AddInstance(platform::BuildModel(mqo, platform::FolderOf(path)));
}

// Shares the geometry and textures, but the new handle's placement, colours, overrides and blend
// modes start at their defaults rather than being copied.
int DuplicateModel(int model) {
    const ModelInstance* m = Models().Find(model);
    return m ? platform::AddInstance(m->data) : -1;
}

// The shared data, and with it the textures and meshes, goes only when its last instance is
// deleted.
int DeleteModel(int model) { return Models().Take(model) ? 0 : -1; }

int DrawModelFrame(int model, int frame) {
    // The call is noted before any check, so calls that go on to fail with -1 are noted too.
    platform::NoteCall(platform::null::CallKind::DrawModelFrame, {double(model), double(frame)}, -1);
    const ModelInstance* m = Models().Find(model);
    // frame is an index into the file's objects, in file order.
    if (!m || frame < 0 || size_t(frame) >= m->data->objects.size() || !platform::Video()) return -1;
    const platform::ModelObject& object = m->data->objects[size_t(frame)];
    // A hidden object draws nothing, yet that still counts as success.
    if (!object.visible) return 0;
    const Matrix4 world = platform::WorldMatrix(*m);
    for (const platform::MaterialGroup& g : object.groups) platform::DrawGroup(*m, g, world);
    return 0;
}

// -1 also when the material has no texture.
int GetModelMaterialTextureIndex(int model, int material) {
    const ModelInstance* m = Models().Find(model);
    if (!m || material < 0 || size_t(material) >= m->data->materials.size()) return -1;
    return m->data->materials[size_t(material)].texture;
}

int SetModelTextureImage(int model, int textureIndex, int image, int semiTransparent) {
    ModelInstance* m = Models().Find(model);
    if (!m || textureIndex < 0 || size_t(textureIndex) >= m->textures.size()) return -1;
    int w = 0, h = 0;
    // Only an image whose size can be read is taken. The change applies to this handle alone, not
    // to its duplicates.
    if (GetImageSize(image, &w, &h) != 0) return -1;
    m->textures[size_t(textureIndex)] = {image, semiTransparent != 0};
    return 0;
}

namespace {

// Runs `set` on the instance; -1 for a bad handle.
template <class F>
int WithModel(int model, F&& set) {
    // The setters below go through here, so each of them returns -1 for an unknown handle and 0
    // otherwise.
    ModelInstance* m = Models().Find(model);
    if (!m) return -1;
    set(*m);
    return 0;
}

}  // namespace

int SetModelPosition(int model, Vector3 position) {
    return WithModel(model, [&](ModelInstance& m) { m.position = position; });
}
int SetModelRotation(int model, Vector3 radians) {
    return WithModel(model, [&](ModelInstance& m) { m.rotation = radians; });
}
int SetModelScale(int model, Vector3 scale) {
    return WithModel(model, [&](ModelInstance& m) { m.scale = scale; });
}
int SetModelColorScale(int model, float r, float g, float b, float a) {
    // The scales are stored as given, without any clamping.
    return WithModel(model, [&](ModelInstance& m) {
        m.colorScale[0] = r, m.colorScale[1] = g, m.colorScale[2] = b, m.colorScale[3] = a;
    });
}
int SetModelOpacity(int model, float opacity) {
    // Clamped to 0..1; NaN becomes 0, fully transparent.
    return WithModel(model, [&](ModelInstance& m) { m.opacity = std::isfinite(opacity) ? std::clamp(opacity, 0.0f, 1.0f) : 0.0f; });
}
int SetModelWireframe(int model, int enabled) {
    return WithModel(model, [&](ModelInstance& m) { m.wireframe = enabled != 0; });
}
int SetModelZBufferEnabled(int model, int enabled) {
    return WithModel(model, [&](ModelInstance& m) { m.depthTest = enabled != 0; });
}
int SetModelZWriteEnabled(int model, int enabled) {
    return WithModel(model, [&](ModelInstance& m) { m.depthWrite = enabled != 0; });
}
int SetModelMaterialBlendMode(int model, int material, int mode) {
    ModelInstance* m = Models().Find(model);
    if (!m || material < 0 || size_t(material) >= m->materialBlend.size()) return -1;
    constexpr int kModes[] = {BLEND_NONE,         BLEND_ALPHA,    BLEND_ADD,      BLEND_SUB,   BLEND_ADD_ALT,
                              BLEND_INVERT_ALPHA, BLEND_MULTIPLY, BLEND_ALPHA_X4, BLEND_ADD_X4};
    // Only the listed modes are taken; anything else, -1 included, returns -1 and leaves the
    // setting as it was.
    if (std::find(std::begin(kModes), std::end(kModes), mode) == std::end(kModes)) return -1;
    m->materialBlend[size_t(material)] = mode;
    return 0;
}
