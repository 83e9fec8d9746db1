/*
 * Implements the plant: each branch walks its own symbol string, laying one textured quad per step
 * and spawning a child branch at each bracket, and the root ends up with every flower and leaf
 * point its subtree reached in that update. Build resets both layers, plants a tree string in the
 * branch layer's root, and places the three ribbon emitters about the foot. Each CPlant::Update
 * advances the layers, turns the root's points into blossoms, moves and fades the sparks and
 * rising sprites, and drops any whose blendParam has reached 0. While the plant's z is at or below
 * kFreezeDepth, the tree, blossoms and sparks are neither updated nor drawn. The ring, emitters
 * and rising sprites carry on.
 */
#include "backgrounds/plant.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/platform.h"

namespace {

// Degrees to radians. Every angle field in this file is held in degrees.
double Rad(double degrees) { return degrees * std::numbers::pi / 180.0; }

// One rule per plant kind 1..3. Update reads f as a step forward, + and - as turns, G and L as
// flower and leaf points, and brackets as child branches. Kind 1's rule is 17 symbols with six f,
// so two expansions of "f" give 11 + 6 * 17 = 113 symbols.
constexpr const char* kRules[3] = {"fG[-fGLf]f[+fGLf]", "f[-fL][+fG+fL]ffG", "fG[fL+][+fG]+f-[-GfL]-f+"};
constexpr float kStripUv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
constexpr size_t kBranchPoints = 100;
constexpr int32_t kTwigStepsPerSymbol = 7;
constexpr float kChildrenStopThickness = 1.0f;

// A white vertex whose only varying colour is its alpha, with z at 0 and the fourth field at 1.
Vertex2D RhwVertex(float x, float y, float u, float v, int alpha = 255) {
    return Vertex2D{x, y, 0.0f, 1.0f, MakeColorBytes(255, 255, 255, alpha), u, v};
}

// Removes the records a step marked as gone, keeping the others in order.
template <class T>
void Prune(std::vector<T>& list) {
    std::erase_if(list, [](const T& s) { return s.blendParam <= 0; });
}

}  // namespace

// ---------------------------------------------------------------------------
// CPlantBranch

CPlantBranch::CPlantBranch() { Reset(); }

// Puts corners 0 and 1 half the thickness to either side of (x, y), across the heading. For
// example, heading 90 and thickness 15 at (512, 0) give (519.5, 0) and (504.5, 0).
void CPlantBranch::PlaceGrowingEnd() {
    const double h = thickness * 0.5;
    quad[0].x = float(x + h * std::cos(Rad(heading - 90.0)));
    quad[0].y = float(y + h * std::sin(Rad(heading - 90.0)));
    quad[1].x = float(x + h * std::cos(Rad(heading + 90.0)));
    quad[1].y = float(y + h * std::sin(Rad(heading + 90.0)));
}

void CPlantBranch::Reset(int32_t x_, int32_t y_, float segmentLength_, int32_t steps_, float thickness_,
                         double heading_, double turnAngle_) {
    x = x_, y = y_;
    segmentLength = segmentLength_;
    steps = steps_;
    thickness = thickness_;
    heading = heading_;
    turnAngle = turnAngle_;
    stepsPerSymbol = steps;
    stepCount = 0;
    cursor = 0;
    // At this rate a trunk would lose all its thickness over 100 steps; MakeTwig speeds this up
    // for twigs.
    thinStep = thickness / 100.0f;
    finished = childrenDone = false;
    leafPoints.clear();
    leafPoints.reserve(kBranchPoints);
    flowerPoints.clear();
    flowerPoints.reserve(kBranchPoints);
    for (int k = 0; k < 4; ++k) quad[k] = RhwVertex(0, 0, kStripUv[k][0], kStripUv[k][1]);
    PlaceGrowingEnd();
    // The step's start is set equal to the growing end, so the first strip drawn has no area.
    quad[2].x = quad[0].x, quad[2].y = quad[0].y;
    quad[3].x = quad[1].x, quad[3].y = quad[1].y;
    // Filled by character, not from the literal "f": GCC 12 inlines
    // std::string's replace for a literal and warns of an overflow it cannot have.
    axiom.assign(1, 'f');
    rule.clear();
    current.assign(1, 'f');
    spawned = 0;
    ReserveChildren();
}

void CPlantBranch::ReserveChildren() {
    size_t pairs = 0;
    int depth = 0;
    for (char c : current) {
        // Only brackets opened at depth 0 are counted. For example, "f[-fL][+fG+fL]ffG" gives two
        // pairs, and a stray ']' at depth 0 is ignored.
        if (c == '[' && depth++ == 0) ++pairs;
        if (c == ']' && depth > 0) --depth;
    }
    children.reserve(pairs);
}

void CPlantBranch::SetString(std::string_view s) {
    current.assign(s);
    ReserveChildren();
}

void CPlantBranch::SetRule(std::string_view axiom_, std::string_view rule_) {
    axiom.clear();  // cleared and appended, not assigned: see Reset
    axiom.append(axiom_);
    rule.assign(rule_);
    SetString(axiom);
}

void CPlantBranch::Expand() {
    expanded_.clear();
    // An upper bound: each symbol becomes either the whole rule or itself. The swap below keeps
    // both buffers' capacity for the next expansion.
    expanded_.reserve(current.size() * (rule.size() + 1));
    for (char c : current) {
        if (c == 'f') {
            expanded_ += rule;
        } else {
            expanded_ += c;
        }
    }
    current.swap(expanded_);
    ReserveChildren();
}

char CPlantBranch::SymbolAt(const std::string& s, int32_t i) {
    return i >= 0 && size_t(i) < s.size() ? s[size_t(i)] : '\n';
}

// Depth counts brackets opened after `open`. For example, in "[a[b]c]" with open 0, the ']' at 4
// only closes the inner pair, and 6 is returned.
int32_t CPlantBranch::FindClosingBracket(int32_t open) const {
    int depth = 0;
    for (int32_t i = open + 1; size_t(i) < current.size(); ++i) {
        const char c = current[size_t(i)];
        if (c == '[') ++depth;
        if (c == ']') {
            if (depth == 0) return i;
            --depth;
        }
    }
    // Unbalanced text: the child takes the rest of the string.
    return int32_t(current.size());
}

// The record at `spawned` is reused when one exists, otherwise a new one is added. The child
// starts at this branch's end and heading, with half its steps per symbol: the root's 3 give 1,
// then 0.
void CPlantBranch::SpawnChild() {
    const int32_t close = FindClosingBracket();
    if (spawned == children.size()) children.emplace_back();
    CPlantBranch& child = children[spawned++];
    child.Reset(x, y, segmentLength, steps / 2, thickness, heading, turnAngle);
    child.thinStep = thinStep;
    // The text strictly between the brackets. For example, cursor 1 and close 6 give substr(2, 4).
    // With no closing bracket, it takes the rest of the string.
    child.SetString(std::string_view(current).substr(size_t(cursor) + 1, size_t(close - cursor - 1)));
    // MakeTwig runs after the inherited thinStep is copied, so a bracket-free child's own, faster
    // thinning wins.
    child.MakeTwig();
    child.texture = texture;
    // The reading loop in Update resumes just past the child's closing bracket, so this branch
    // never reads the child's symbols.
    cursor = close + 1;
}

// Only makes records and fills in their strings; nothing is reset. `open = close` skips nested
// brackets, which the child's own recursive call covers.
void CPlantBranch::PrepareChildren() {
    size_t made = 0;
    for (int32_t open = 0; size_t(open) < current.size(); ++open) {
        if (current[size_t(open)] != '[') continue;
        const int32_t close = FindClosingBracket(open);
        if (made == children.size()) children.emplace_back();
        CPlantBranch& child = children[made++];
        child.SetString(std::string_view(current).substr(size_t(open) + 1, size_t(close - open - 1)));
        child.PrepareChildren();
        open = close;
    }
}

void CPlantBranch::MakeTwig() {
    if (current.find('[') != std::string::npos) return;
    stepsPerSymbol = kTwigStepsPerSymbol;
    thinStep = thickness / 10.0f;
}

void CPlantBranch::Update() {
    // The points hold only what this update reached, so each flower or leaf point is reported
    // once.
    leafPoints.clear();
    flowerPoints.clear();
    if (SymbolAt(current, cursor) == 'f') {
        // An 'f' takes stepsPerSymbol + 1 moves, then one more update to advance. With 3,
        // stepCount 0 to 3 move and 4 moves the cursor on.
        if (stepCount > stepsPerSymbol) {
            ++cursor;
            stepCount = 0;
        } else {
            thickness = thickness > 0 ? thickness - thinStep : 0.0f;
            ++stepCount;
            // The old growing end becomes the step's start, so the quad covers exactly the segment
            // just taken. Positions are truncated to whole pixels.
            quad[2].x = quad[0].x, quad[2].y = quad[0].y;
            quad[3].x = quad[1].x, quad[3].y = quad[1].y;
            x = int32_t(x + std::cos(Rad(heading)) * segmentLength);
            y = int32_t(y + std::sin(Rad(heading)) * segmentLength);
            PlaceGrowingEnd();
        }
    }
    // Consumes every non-step symbol up to the next 'f' or the end within this one update, so
    // turns, points and children cost no frames.
    for (bool reading = true; reading;) {
        switch (SymbolAt(current, cursor)) {
            case 'f': reading = false; break;
            // SymbolAt's past-the-end sentinel: the branch has read its whole string.
            case '\n':
                finished = true;
                reading = false;
                break;
            case '+': heading += turnAngle, ++cursor; break;
            case '-': heading -= turnAngle, ++cursor; break;
            case 'G': flowerPoints.push_back({float(x), float(y), 0}), ++cursor; break;
            case 'L': leafPoints.push_back({float(x), float(y), 0}), ++cursor; break;
            case '[': SpawnChild(); break;
            default: ++cursor; break;  // ']' and anything the rules never hold
        }
    }
    // Children grow and draw only while this branch is thicker than 1. Once it thins below that,
    // they stop where they are. Their points are merged in, so the root gathers the whole tree's.
    if (thickness > kChildrenStopThickness && !childrenDone) {
        size_t done = 0;
        for (CPlantBranch& child : Children()) {
            child.Update();
            leafPoints.insert(leafPoints.end(), child.leafPoints.begin(), child.leafPoints.end());
            flowerPoints.insert(flowerPoints.end(), child.flowerPoints.begin(), child.flowerPoints.end());
            // Set when, in one pass, the finished children number all those spawned so far. With
            // none spawned, it stays false.
            if (child.finished && ++done == spawned) childrenDone = true;
        }
    }
}

void CPlantBranch::Draw() const {
    // The quad is drawn only while on a step, additively, and then the alpha blend is restored for
    // later drawing.
    if (SymbolAt(current, cursor) == 'f') {
        SetBlendMode(BLEND_ADD, 255);
        DrawPrimitive2DRhw(quad, 4, PRIM_TRIANGLE_STRIP, texture, 1);
        SetBlendMode(BLEND_ALPHA, 255);
    }
    if (thickness > kChildrenStopThickness && !childrenDone)
        for (const CPlantBranch& child : Children()) child.Draw();
}

// ---------------------------------------------------------------------------
// CPlantRing

void CPlantRing::Reset() {
    rotation = 0.0;
    rotationSpeed = 1.0;
    scroll = 1.0;
    maxRadius = 512.0f;
    outerRadius = midRadius = innerRadius = 0.0f;
    centerX = centerY = 256;
    // Every vertex starts at the centre. u runs round the ring, and v picks the texture's row: 1
    // inside with alpha 200, 0.5 in the middle at full alpha, and 0 outside, fully transparent.
    for (int i = 0; i < kVertices; ++i) {
        const float u = float(i) / kVertices;
        const float cx = float(centerX), cy = float(centerY);
        innerRing[i] = RhwVertex(cx, cy, u, 1.0f, 200);
        outerRing[i] = RhwVertex(cx, cy, u, 0.0f, 0);
        middleRing[i] = RhwVertex(cx, cy, u, 0.5f, 255);
    }
}

void CPlantRing::Update() {
    // The outer edge grows by maxRadius / 30 per update, about 17.07 for 512, and stops at 512
    // after 30 updates. The inner radius stays 0, so the middle is half the outer.
    outerRadius = std::min(outerRadius + maxRadius / kVertices, maxRadius);
    midRadius = (outerRadius + innerRadius) * 0.5f;
    for (int i = 0; i < kVertices; ++i) {
        // Vertex 29 lands on vertex 0, closing the ring.
        const double a = Rad(i * 360.0 / (kVertices - 1) + rotation);
        const double c = std::cos(a), s = std::sin(a);
        const auto place = [&](Vertex2D& v, float r) {
            v.x = float(centerX + r * c);
            v.y = float(centerY + r * s);
            // Each update shifts v by scroll / 100, 0.01 by default. The wrap addressing set by
            // the flower layer keeps this scrolling.
            v.v = float(v.v + scroll / 100.0);
        };
        place(outerRing[i], outerRadius);
        place(middleRing[i], midRadius);
        place(innerRing[i], innerRadius);
    }
    rotation += rotationSpeed;
}

void CPlantRing::Draw() {
    // The centre is scaled too. Build's 1024-pixel centre of 512 at scale 0.5 lands at 256, the
    // middle of the 512-pixel layer.
    const auto scaled = [this](Vertex2D v) {
        v.x *= drawScale;
        v.y *= drawScale;
        return v;
    };
    // Interleaves neighbouring rings into two triangle strips of 60 vertices: outer with middle,
    // and middle with inner.
    for (int k = 0; k < 2 * kVertices; ++k) {
        const int i = k / 2;
        outerStrip[k] = scaled(k % 2 == 0 ? outerRing[i] : middleRing[i]);
        innerStrip[k] = scaled(k % 2 == 0 ? middleRing[i] : innerRing[i]);
    }
    SetBlendMode(BLEND_ADD, 255);
    DrawPrimitive2D(outerStrip, 2 * kVertices, PRIM_TRIANGLE_STRIP, image, 1);
    DrawPrimitive2D(innerStrip, 2 * kVertices, PRIM_TRIANGLE_STRIP, image, 1);
    SetBlendMode(BLEND_ALPHA, 255);
}

CPlantFlowerLayer::CPlantFlowerLayer() {
    SetTextureAddressMode(TEXADDRESS_WRAP);
    SetTextureFilter(2);
}

// ---------------------------------------------------------------------------
// CPlant

namespace {
// The root's string for a plant of `kind` (no tree for another kind).
void PlantTree(CPlantBranch& root, int32_t kind) {
    // A trunk at x 512 of the 1024-wide layer, starting at y 0 and heading along +y, with 20-pixel
    // segments, 3 steps per symbol, thickness 15 and 25-degree turns.
    root.Reset(CPlant::kLayerEdge / 2, 0, 20.0f, 3, 15.0f, 90.0, 25.0);
    // For any other kind, the rule stays empty after Reset, so Expand turns "f" into an empty
    // string and the root finishes at its first update.
    if (kind >= 1 && kind <= 3) root.SetRule("f", kRules[kind - 1]);
    root.Expand();
    root.Expand();
}
}  // namespace

CPlant::CPlant() {
    // The records of the largest of the three trees, made once: building
    // the plant again as any kind, and growing it, allocates nothing.
    for (int32_t kind = 1; kind <= 3; ++kind) {
        PlantTree(Root(), kind);
        Root().PrepareChildren();
    }
    // Left as a kind-1 tree at the origin until the owner builds it again.
    Build({0, 0, 0}, 1);
}

void CPlant::Build(Vector3 at, int32_t kind) {
    position = at;
    frame = 0;
    const Vector3 foot{std::trunc(at.x), std::trunc(at.y), std::trunc(at.z)};

    flowerLayer.Reset();
    flowerLayer.UseBlankImage(kRingLayerEdge);
    // 1024 / 512 = 2: the half-size ring layer is drawn at twice its size.
    flowerLayer.scaleX = flowerLayer.scaleY = float(kLayerEdge) / float(kRingLayerEdge);
    flowerLayer.draw3D = true;
    flowerLayer.position = foot;
    flowerLayer.blendMode = BLEND_ADD;
    flowerLayer.rotationDegrees = {90, 0, 0};  // flat on the ground
    Ring().Reset();
    Ring().centerX = Ring().centerY = kLayerEdge / 2;
    Ring().drawScale = float(kRingLayerEdge) / float(kLayerEdge);

    branchLayer.Reset();
    branchLayer.UseBlankImage(kLayerEdge);
    branchLayer.draw3D = true;
    // Never cleared, so every segment drawn stays and the tree builds up.
    // A skipped frame leaves a gap in it: kept, as the tree is meant to be
    // laid down only once.
    branchLayer.clearEachFrame = false;
    // Raised by half the layer's edge, 512 above the foot's y.
    branchLayer.position = {foot.x, std::trunc(at.y + kLayerEdge / 2), foot.z};
    branchLayer.rotationDegrees = {0, 0, 0};
    branchLayer.blendMode = BLEND_ADD;
    branchLayer.blendParam = 255;

    PlantTree(Root(), kind);

    for (int i = 1; i <= kEmitters; ++i) {
        CRibbonEmitter& e = emitters[i - 1];
        e.Reset();
        e.texture = ribbonImage;
        e.lissajous = false;
        e.center = at;
        // Both x and z take the cosine, so the three heads start on one
        // diagonal line; kept, as the orbit carries them apart at once.
        const double reach = 500.0 * std::cos(Rad(180.0 / i));
        e.SetHead(float(at.x + reach), at.y, float(at.z + reach));
        e.param = float(180 / i);
        e.reverse = GetRandom(1) > 0;
        e.speed = GetRandom(3) + 1;
    }

    // The capacities are set once per build, so later growth stays within them unless a list
    // outgrows its reserve.
    risingSprites.clear();
    risingSprites.reserve(200);
    flowers.clear();
    flowers.reserve(100);
    leaves.clear();
    leaves.reserve(100);
    newFlowerPoints.clear();
    newFlowerPoints.reserve(200);
    newLeafPoints.clear();
    newLeafPoints.reserve(200);
    sparks.clear();
    sparks.reserve(200);
}

// Moves the layers and the emitters' centres. Blossoms, sparks and rising sprites already placed
// keep their world positions.
void CPlant::SetPosition(float x, float y, float z) {
    position = {x, y, z};
    flowerLayer.position = {std::trunc(x), std::trunc(y), std::trunc(z)};
    branchLayer.position = {std::trunc(x), std::trunc(y + kLayerEdge / 2), std::trunc(z)};
    for (CRibbonEmitter& e : emitters) e.center = position;
}

void CPlant::Update() {
    flowerLayer.Update();
    if (position.z > kFreezeDepth) {
        branchLayer.Update();
        UpdateBlossoms();
        UpdateSparks();
    }
    for (CRibbonEmitter& e : emitters) e.Update();
    // One rising sprite every third update (frames 0, 3, 6 and so on), and one spark every update,
    // whatever the depth.
    if (frame % 3 == 0) SpawnRisingSprite();
    SpawnSpark();
    for (CRisingSprite& s : risingSprites) {
        s.worldZ = int32_t(s.worldZ - zSpeed);
        s.worldY = int32_t(s.worldY + s.riseSpeed);
        s.angle += s.angularSpeed;
        // A new sprite fades in the same update it appears. From 250 at 3 a frame, it is pruned
        // after 84 updates, at -2.
        s.blendParam -= 3;
    }
    Prune(risingSprites);
    ++frame;
}

void CPlant::UpdateBlossoms() {
    // Copies the points the root's lists hold from the last branch update, which include every
    // child's.
    newFlowerPoints = Root().flowerPoints;
    newLeafPoints = Root().leafPoints;
    for (const PlantPoint& p : newFlowerPoints) SpawnFlower(p);
    for (const PlantPoint& p : newLeafPoints) SpawnLeaf(p);
    for (BgLayerHead& f : flowers) {
        const double a = Rad(f.angle);
        f.offsetX = int32_t(f.offsetX + std::cos(a) * f.velocityX);
        f.offsetY = int32_t(f.offsetY + std::sin(a) * f.velocityX);
        // The drift grows with age: a third of the frame count, in whole pixels.
        f.offsetY -= f.frame / 3;
        // From 255 at 2 a frame, a flower is pruned after 128 updates, and its scale reaches 1
        // after 10.
        f.blendParam -= 2;
        f.angle += f.angularSpeed;
        f.scale = std::min(f.scale + 0.1f, 1.0);
        ++f.frame;
    }
    Prune(flowers);
    for (BgLayerHead& l : leaves) {
        // A leaf's scale reaches 1 after 20 updates.
        l.scale = std::min(l.scale + 0.05f, 1.0);
        ++l.frame;
    }
}

namespace {
// A blossom at the tree point p, in the world through the branch quad's
// first corner.
BgLayerHead Blossom(const Vertex3D& corner, const PlantPoint& p, int32_t image) {
    BgLayerHead b;
    // The point is in the tree's image pixels, offset by the branch layer's first 3D corner.
    b.offsetX = int32_t(corner.pos.x + p.x);
    b.offsetY = int32_t(corner.pos.y + p.y);
    b.image = image;
    b.blendMode = BLEND_ALPHA;
    b.blendParam = 255;
    b.frame = 0;
    b.angularSpeed = 0.0f;
    b.scale = 0.0;
    return b;
}
}  // namespace

void CPlant::SpawnFlower(const PlantPoint& p) {
    BgLayerHead f = Blossom(branchLayer.quad3D[0], p, flowerImage);
    f.angle = float(45 + GetRandom(90));
    f.velocityX = 5 + GetRandom(15);
    flowers.push_back(f);
}

void CPlant::SpawnLeaf(const PlantPoint& p) {
    BgLayerHead l = Blossom(branchLayer.quad3D[0], p, leafImage);
    l.angle = float(GetRandom(180));
    leaves.push_back(l);
}

void CPlant::SpawnSpark() {
    BgLayerHead s;
    // Offsets lie around the flower layer's position, shifted 20 pixels down on each axis.
    s.offsetX = int32_t(std::sin(Rad(GetRandom(180))) * 50 + flowerLayer.position.x - 20.0);
    s.offsetY = int32_t(std::sin(Rad(GetRandom(180))) * 50 + flowerLayer.position.y - 20.0);
    s.image = spriteImage;
    s.blendMode = BLEND_ALPHA;
    s.blendParam = 200;
    s.frame = 0;
    s.angle = float(45 + GetRandom(90));
    s.angularSpeed = 0.0f;
    s.velocityX = 3 + GetRandom(8);
    s.scale = 1.0;
    sparks.push_back(s);
}

void CPlant::UpdateSparks() {
    for (BgLayerHead& s : sparks) {
        const double a = Rad(s.angle);
        s.offsetX = int32_t(s.offsetX + std::cos(a) * s.velocityX);
        s.offsetY = int32_t(s.offsetY + std::sin(a) * s.velocityX);
        // From 200 at 4 a frame, a spark is pruned after 50 updates, when its scale has shrunk to
        // 0.5.
        s.blendParam -= 4;
        s.scale -= 0.01f;
    }
    Prune(sparks);
}

CRisingSprite CPlant::InitRisingSprite() const {
    CRisingSprite s;
    s.blendMode = BLEND_ADD;
    s.blendParam = 250;
    s.angle = 0.0f;
    s.riseSpeed = 3 + GetRandom(10);
    s.angularSpeed = float(5 * GetRandom(2) - 5);
    // x and z use separate random angles, each offsetting up to 341 from the plant.
    s.worldX = int32_t(position.x + 341 * std::cos(Rad(GetRandom(360))));
    s.worldY = int32_t(position.y);
    s.worldZ = int32_t(position.z + 341 * std::sin(Rad(GetRandom(360))));
    return s;
}

void CPlant::SpawnRisingSprite() {
    CRisingSprite s = InitRisingSprite();
    s.image = spriteImage;
    risingSprites.push_back(s);
}

void CPlant::DrawRisingSprite(const CRisingSprite& s) const {
    SetBlendMode(s.blendMode, s.blendParam);
    DrawBillboard({float(s.worldX), float(s.worldY), float(s.worldZ)}, 0.5f, 0.5f, 32.0f, float(Rad(s.angle)),
                  s.image, 1, 0);
    SetBlendMode(BLEND_ALPHA, 255);
}

namespace {
// Spins at 3 degrees per frame of age, ignoring the angle field. The blend is left set, so callers
// restore it after their loops.
void DrawSpinning(const BgLayerHead& b, float z, double size, int32_t image) {
    SetBlendMode(BLEND_ADD, b.blendParam);
    DrawBillboard({float(b.offsetX), float(b.offsetY), z}, 0.5f, 0.5f, float(b.scale * size),
                  float(Rad(b.frame * 3.0)), image, 1, 0);
}
}  // namespace

void CPlant::DrawBlossoms() const {
    for (const BgLayerHead& f : flowers) DrawSpinning(f, position.z, 64.0, flowerImage);
    for (const BgLayerHead& l : leaves) {
        SetBlendMode(BLEND_ADD, l.blendParam);
        DrawBillboard({float(l.offsetX), float(l.offsetY), position.z}, 0.5f, 0.5f, float(l.scale * 128.0),
                      float(Rad(l.angle)), leafImage, 1, 0);
    }
    SetBlendMode(BLEND_ALPHA, 255);
}

void CPlant::DrawSparks() const {
    for (const BgLayerHead& s : sparks) DrawSpinning(s, position.z, 160.0, spriteImage);
    SetBlendMode(BLEND_ALPHA, 255);
}

void CPlant::Draw(int32_t target) {
    flowerLayer.Draw(target);
    // The same depth gate as Update: the tree layer, blossoms and sparks are hidden while frozen,
    // and the rest still draw.
    if (position.z > kFreezeDepth) {
        branchLayer.Draw(target);
        DrawBlossoms();
        DrawSparks();
    }
    for (const CRibbonEmitter& e : emitters) e.Draw();
    for (const CRisingSprite& s : risingSprites) DrawRisingSprite(s);
}
