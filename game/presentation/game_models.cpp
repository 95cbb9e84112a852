/*
 * Builds the game's meshes out of boxes, prisms, balls and loose triangles, and registers each
 * under a name with the engine's mesh library. Shape functions take a variant, a stage, a material
 * or a kind name, fill a fresh MeshBuilder and return the finished data. The helpers kind, shape
 * and groundKind wrap them in MeshKind records that hold a build callback, while character makes a
 * record with a rig and no callback. registerGameModels collects the records in one list and adds
 * them one by one. Names tie the records together, so the strings must agree on both sides.
 */
#include "game/presentation/game_models.h"

#include "engine/render/mesh_builder.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <utility>

namespace game {
namespace {

using engine::MeshBuilder;
using engine::MeshData;

using glm::vec3;

// A warm, readable palette.
namespace pal {
// Channels run from 0 to 1. One colour often serves several shapes, so an edit can reach beyond
// its first user. Shapes also scale a colour for shading: plank * 0.9 gives about (0.74, 0.54,
// 0.34) for every other floor board.
const vec3 grass{0.52f, 0.78f, 0.34f};
const vec3 grassDark{0.42f, 0.68f, 0.29f};
const vec3 soil{0.63f, 0.45f, 0.30f};
const vec3 soilDark{0.50f, 0.35f, 0.24f};
const vec3 path{0.93f, 0.80f, 0.55f};
const vec3 sand{0.98f, 0.88f, 0.62f};
const vec3 flagstone{0.76f, 0.74f, 0.70f};
const vec3 mortar{0.55f, 0.53f, 0.51f};
const vec3 bark{0.56f, 0.37f, 0.23f};
const vec3 barkLight{0.72f, 0.52f, 0.33f};
const vec3 leaf{0.30f, 0.64f, 0.32f};
const vec3 leafLight{0.46f, 0.76f, 0.34f};
const vec3 canopy{0.40f, 0.70f, 0.30f};
const vec3 pine{0.16f, 0.44f, 0.30f};
const vec3 pineLight{0.24f, 0.54f, 0.34f};
const vec3 snow{0.96f, 0.98f, 1.00f};
const vec3 apple{0.90f, 0.22f, 0.18f};
const vec3 stem{0.40f, 0.28f, 0.15f};
const vec3 rock{0.64f, 0.64f, 0.68f};
const vec3 rockDark{0.50f, 0.50f, 0.56f};
const vec3 ore{1.00f, 0.66f, 0.22f};
const vec3 oreDark{0.86f, 0.45f, 0.16f};
const vec3 skin{0.99f, 0.80f, 0.64f};
const vec3 cheek{0.98f, 0.60f, 0.55f};
// Also colours the boar's nostrils and the hooves of boar and ram, so a change to the eyes shows
// there too.
const vec3 eye{0.16f, 0.12f, 0.12f};
// Used for the helper's moustache as well as the player's hair.
const vec3 hair{0.45f, 0.27f, 0.15f};
const vec3 shirt{0.26f, 0.56f, 0.88f};
const vec3 trousers{0.32f, 0.30f, 0.46f};
const vec3 shoe{0.36f, 0.24f, 0.18f};
const vec3 helperShirt{0.98f, 0.62f, 0.22f};
const vec3 helperHat{0.98f, 0.86f, 0.35f};
const vec3 boar{0.58f, 0.40f, 0.30f};
const vec3 boarDark{0.44f, 0.30f, 0.23f};
const vec3 snout{0.96f, 0.66f, 0.62f};
// Doubles as the glint that eyes() puts on each eye.
const vec3 tusk{0.98f, 0.96f, 0.88f};
const vec3 boarBelly{0.74f, 0.56f, 0.42f};
const vec3 pig{0.98f, 0.72f, 0.72f};
const vec3 pigLight{1.00f, 0.82f, 0.80f};
const vec3 pigDark{0.88f, 0.52f, 0.56f};
const vec3 wool{0.97f, 0.95f, 0.88f};
const vec3 woolShade{0.90f, 0.87f, 0.78f};
const vec3 ramFace{0.30f, 0.26f, 0.25f};
const vec3 ramMuzzle{0.44f, 0.39f, 0.36f};
const vec3 ramEye{0.96f, 0.76f, 0.28f};
const vec3 ramLeg{0.28f, 0.24f, 0.23f};
const vec3 horn{0.86f, 0.76f, 0.58f};
const vec3 hornDark{0.74f, 0.64f, 0.48f};
const vec3 denim{0.25f, 0.40f, 0.66f};
const vec3 leather{0.45f, 0.28f, 0.16f};
const vec3 lamp{1.0f, 0.97f, 0.75f};
const vec3 plank{0.82f, 0.60f, 0.38f};
const vec3 plankDark{0.66f, 0.46f, 0.29f};
const vec3 roof{0.88f, 0.38f, 0.28f};
const vec3 roofDark{0.74f, 0.29f, 0.22f};
const vec3 wall{0.98f, 0.92f, 0.80f};
const vec3 window{0.45f, 0.70f, 0.90f};
const vec3 flame{1.00f, 0.62f, 0.16f};
const vec3 flameCore{1.00f, 0.88f, 0.36f};
const vec3 iron{0.52f, 0.56f, 0.62f};
const vec3 steel{0.82f, 0.86f, 0.90f};
// Shared by the coin, the plot's sign, the door knob, the sword's guard and the helper's belt
// buckle, among others.
const vec3 gold{1.00f, 0.80f, 0.26f};
const vec3 meat{0.86f, 0.38f, 0.36f};
const vec3 roast{0.62f, 0.34f, 0.15f};
const vec3 roastDark{0.34f, 0.17f, 0.07f};
const vec3 roastGlaze{0.86f, 0.56f, 0.26f};
const vec3 bone{0.98f, 0.95f, 0.86f};
const vec3 puff{1.00f, 0.98f, 0.92f};
const vec3 cave{0.16f, 0.12f, 0.14f};
const vec3 flower1{0.98f, 0.45f, 0.60f};
const vec3 flower2{1.00f, 0.90f, 0.40f};
const vec3 water{0.36f, 0.64f, 0.94f};
const vec3 waterLight{0.58f, 0.80f, 1.00f};
}  // namespace pal

// Scales first, then turns about y, then moves, because the matrix product applies its last factor
// first. With p (1, 0, 0), a yaw of 90 and a scale of 2, the point (0, 0, 1) becomes (0, 0, 2),
// then (2, 0, 0), then (3, 0, 0).
glm::mat4 at(vec3 p, float yawDeg = 0.0f, vec3 s = vec3(1.0f)) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), p);
    m = glm::rotate(m, glm::radians(yawDeg), vec3(0, 1, 0));
    return glm::scale(m, s);
}

// A unit tile's top, at y = 0, scaled by its object.
void addGroundTop(MeshBuilder& b, std::string_view material) {
    if (material == "wood") {
        // Boards across the slab, every other one a shade darker, with thin gaps between; a dark
        // beam under them fills the gaps, so that water or grass below never shows through.
        const int boards = 8;
        const float w = 1.0f / boards;
        b.setShadeJitter(0.0f);
        // Lies 0.004 below the boards, so the two surfaces do not share a plane and flicker
        // against each other.
        b.quad({-0.5f, -0.004f, -0.5f}, {-0.5f, -0.004f, 0.5f}, {0.5f, -0.004f, 0.5f}, {0.5f, -0.004f, -0.5f},
               pal::plankDark * 0.55f);
        b.setShadeJitter(0.04f);
        for (int i = 0; i < boards; ++i) {
            // Each board is cut by 0.006 on both sides, which leaves a gap of 0.012: board 0 ends
            // at -0.381 and board 1 begins at -0.369.
            const float z0 = -0.5f + i * w + 0.006f, z1 = -0.5f + (i + 1) * w - 0.006f;
            const vec3 c = i % 2 ? pal::plank : pal::plank * 0.9f;
            for (int j = 0; j < 4; ++j) {  // in lengths, so that neighbours share their corners
                const float x0 = -0.5f + j * 0.25f, x1 = x0 + 0.25f;
                b.triangle({x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, c);
                b.triangle({x0, 0, z0}, {x1, 0, z1}, {x1, 0, z0}, c);
            }
        }
        b.setShadeJitter(0.0f);
        return;
    }
    if (material == "water") {
        // Flat, so that a deck laid over it always shows; lighter ripples run across the flow.
        const int n = 8;
        const float s = 1.0f / n;
        b.setShadeJitter(0.03f);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const float x0 = -0.5f + i * s, z0 = -0.5f + j * s;
                const vec3 a(x0, 0, z0), c(x0 + s, 0, z0 + s);
                // A fixed pattern over the cell indices, so the ripples fall in the same cells at
                // each build. Cell (0, 0) gives 0 and lightens its first triangle; cell (1, 0)
                // gives 3 and lightens its second; the other remainders leave both plain.
                const bool ripple = (i * 3 + j * 5) % 7 == 0;
                b.triangle(a, vec3(x0, 0, z0 + s), c, ripple ? pal::waterLight : pal::water);
                b.triangle(a, c, vec3(x0 + s, 0, z0), (i * 3 + j * 5) % 7 == 3 ? pal::waterLight : pal::water);
            }
        b.setShadeJitter(0.0f);
        return;
    }
    const bool stone = material == "stone";
    // A material without a case of its own falls through to grass, so a misspelt name still yields
    // a usable tile. For stone this colour is just the mortar that shows between the flagstones
    // added further down.
    const vec3 top = material == "path" || material == "dirt" ? pal::path
                     : material == "sand"                     ? pal::sand
                     : stone                                  ? pal::mortar
                                                              : pal::grass;
    const int n = 4;
    const float s = 1.0f / n;
    b.setShadeJitter(stone ? 0.0f : 0.035f);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const float x0 = -0.5f + i * s, z0 = -0.5f + j * s;
            const vec3 a(x0, 0, z0), c(x0 + s, 0, z0 + s);
            // The corner order makes the face look up: the edges (0, 0, s) and (s, 0, s) have a
            // cross product along +y. Swapping two corners would turn the triangle over.
            b.triangle(a, vec3(x0, 0, z0 + s), c, top);
            b.triangle(a, c, vec3(x0 + s, 0, z0), top);
        }
    if (stone) {
        b.setShadeJitter(0.06f);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                // Odd rows shift by half a cell, 0.125, so that the joints are staggered as in
                // laid paving.
                const float off = (j % 2) * 0.5f * s;
                const float cx = -0.5f + (i + 0.5f) * s + off, cz = -0.5f + (j + 0.5f) * s;
                // Drops a stone that would stick out of the tile. In a shifted row the last centre
                // is 0.375 + 0.125 = 0.5 and its edge 0.605, so it goes; in a plain row the edge
                // is 0.48 and it stays. That makes rows of 4 and 3 in turn, 14 stones in all.
                if (cx + 0.42f * s > 0.5f) continue;
                b.taperedBox({cx, 0, cz}, {0.46f * s, 0.46f * s}, {0.42f * s, 0.42f * s}, 0.02f, pal::flagstone);
            }
    }
    b.setShadeJitter(0.0f);
}

// The slab's soil sides round the unit square.
void addGroundSides(MeshBuilder& b, std::string_view material) {
    const vec3 side = material == "stone" ? pal::mortar * 0.85f : pal::soil;
    // The sides reach 0.3 below the top in the slab's own units, and no bottom face is added. Each
    // quad lists its corners so that it faces away from the slab.
    const float d = -0.3f;
    b.quad({-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, d, -0.5f}, {-0.5f, d, -0.5f}, side);
    b.quad({0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {-0.5f, d, 0.5f}, {0.5f, d, 0.5f}, side);
    b.quad({-0.5f, 0, 0.5f}, {-0.5f, 0, -0.5f}, {-0.5f, d, -0.5f}, {-0.5f, d, 0.5f}, side * 0.92f);
    b.quad({0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {0.5f, d, 0.5f}, {0.5f, d, -0.5f}, side * 0.92f);
}

// The whole slab and its two separate halves come from the same two helpers, so a field pieced
// together from tops and sides has the same planes and colours as one drawn in one piece.
MeshData ground(std::string_view material, bool top, bool sides) {
    MeshBuilder b(7);
    if (top) addGroundTop(b, material);
    if (sides) addGroundSides(b, material);
    return b.take(0.0f);
}

MeshData tree(int stage) {
    MeshBuilder b(11 + stage);
    b.dropDownwardFaces(true);
    // Tested before the size is chosen, so the stump is not scaled; it has the same size whichever
    // kind of tree stood there, as pine hands this stage over to tree.
    if (stage >= 3) {  // felled: a stump with a few chips
        b.prism({0, 0, 0}, 0.30f, 0.26f, 0.32f, 7, pal::bark);
        b.prism({0, 0.32f, 0}, 0.24f, 0.24f, 0.01f, 7, pal::barkLight);
        b.ball({0.42f, 0.05f, 0.1f}, {0.1f, 0.05f, 0.07f}, pal::barkLight);
        return b.take(0.4f);
    }
    // Stages 0, 1 and 2 grow from sapling to full tree. The crown's tip is at 1.9 + 0.95 = 2.85
    // when full, and at about 1.28 for stage 0.
    const float size = stage == 0 ? 0.45f : stage == 1 ? 0.72f : 1.0f;
    b.setTransform(glm::scale(glm::mat4(1.0f), vec3(size)));
    b.prism({0, 0, 0}, 0.24f, 0.17f, 1.1f, 6, pal::bark);
    b.setShadeJitter(0.08f);
    // Three cones stacked with overlap, each starting below the tip of the one before: the first
    // spans 0.75 to 1.95, the second begins at 1.35 and the third at 1.9. Without the overlap the
    // trunk would show between them.
    b.prism({0, 0.75f, 0}, 1.05f, 0.0f, 1.2f, 7, pal::leaf);
    b.prism({0, 1.35f, 0}, 0.85f, 0.0f, 1.05f, 7, vec3(0.36f, 0.70f, 0.33f), 0.4f);
    b.prism({0, 1.9f, 0}, 0.6f, 0.0f, 0.95f, 7, pal::leafLight, 0.2f);
    return b.take(0.9f * size);
}

// A highland pine: taller and narrower than the meadow tree, dark green in four tiers with snow
// on its crown; felled, the same stump.
MeshData pine(int stage) {
    if (stage >= 3) return tree(stage);
    MeshBuilder b(17 + stage);
    b.dropDownwardFaces(true);
    const float size = stage == 0 ? 0.45f : stage == 1 ? 0.72f : 1.0f;
    b.setTransform(glm::scale(glm::mat4(1.0f), vec3(size)));
    b.prism({0, 0, 0}, 0.2f, 0.14f, 0.9f, 6, pal::bark);
    b.setShadeJitter(0.07f);
    // Each row holds the height of the tier's base, its base radius and its own height. Bases rise
    // and radii shrink together, which gives the narrow outline.
    const float tiers[][3] = {{0.6f, 0.85f, 0.95f}, {1.15f, 0.7f, 0.85f}, {1.65f, 0.52f, 0.75f}, {2.1f, 0.34f, 0.6f}};
    for (int i = 0; i < 4; ++i)
        b.prism({0, tiers[i][0], 0}, tiers[i][1], 0.0f, tiers[i][2], 7, i % 2 ? pal::pineLight : pal::pine, 0.3f * i);
    // The snow cone starts at 2.42, where the top tier has narrowed to a radius of about 0.16. Its
    // own 0.17 is a little wider and its tip at 2.72 is above the tier's 2.7, so it covers the
    // green instead of vanishing inside it.
    b.prism({0, 2.42f, 0}, 0.17f, 0.0f, 0.3f, 7, pal::snow, 0.9f);
    return b.take(0.8f * size);
}

MeshData fruitTree(int fruits) {
    MeshBuilder b(23);
    b.dropDownwardFaces(true);
    b.prism({0, 0, 0}, 0.22f, 0.16f, 1.2f, 6, pal::bark);
    b.prism({0, 1.0f, 0}, 0.10f, 0.06f, 0.6f, 5, pal::bark, 0.3f);
    b.setShadeJitter(0.08f);
    b.ball({0, 1.75f, 0}, {1.05f, 0.85f, 1.05f}, pal::canopy, 0.12f, false);
    b.ball({0.55f, 1.45f, 0.2f}, {0.6f, 0.5f, 0.6f}, pal::leafLight, 0.1f);
    b.ball({-0.5f, 1.5f, -0.25f}, {0.6f, 0.5f, 0.6f}, pal::leaf, 0.1f);
    b.setShadeJitter(0.03f);
    const vec3 spots[] = {{0.7f, 1.5f, 0.75f}, {-0.75f, 1.65f, 0.6f}, {0.2f, 1.2f, 0.98f},
                          {0.95f, 1.9f, -0.2f}, {-0.55f, 1.25f, -0.8f}, {0.1f, 2.35f, 0.55f}};
    // The variant is the number of apples. They fill the spots in order, so going from 3 to 2
    // removes just the third and leaves the others in place. The limit of 6 is the length of
    // spots; raising it needs more spots, and more variants in registerGameModels.
    for (int i = 0; i < std::min(fruits, 6); ++i) {
        b.ball(spots[i], vec3(0.17f), pal::apple, 0.0f);
    }
    return b.take(1.0f);
}

MeshData rock(int stage, bool metal) {
    MeshBuilder b(metal ? 41 : 31);
    // Stages run the other way from the trees': 0 is the whole rock, and 1 and 2 are what remains
    // as it is worn down.
    const float size = stage == 0 ? 1.0f : stage == 1 ? 0.7f : 0.42f;
    b.setShadeJitter(0.07f);
    const vec3 base = metal ? pal::rockDark : pal::rock;
    // Centre and radii are both multiplied by size, so the rock stays sunk into the ground in the
    // same proportion: it reaches 0.17 below at full size and about 0.07 at 0.42.
    b.ball({0, 0.45f * size, 0}, vec3(0.85f, 0.62f, 0.75f) * size, base, 0.18f);
    b.ball({0.55f * size, 0.22f * size, 0.35f * size}, vec3(0.42f, 0.32f, 0.38f) * size, base * 1.05f, 0.2f);
    if (stage < 2) b.ball({-0.5f * size, 0.2f * size, -0.3f * size}, vec3(0.38f, 0.3f, 0.4f) * size, base, 0.2f);
    if (metal) {
        b.setShadeJitter(0.05f);
        const vec3 nuggets[] = {{0.2f, 0.95f, 0.25f}, {-0.35f, 0.7f, 0.45f}, {0.6f, 0.55f, -0.2f}, {-0.1f, 0.6f, -0.62f}};
        // The ore dwindles with the rock: 4 nuggets, then 3, then 1. They are dropped from the end
        // of the list, so those that remain keep their direction from the middle.
        for (int i = 0; i < (stage == 0 ? 4 : stage == 1 ? 3 : 1); ++i) {
            // The nugget's direction from the origin serves as the axis of the extra tilt, so no
            // entry of nuggets may be zero: normalizing it would give no valid axis. The loop
            // index adds 40 degrees of yaw each time, so that the spikes differ.
            b.setTransform(at(nuggets[i] * size, 40.0f * i) *
                           glm::rotate(glm::mat4(1.0f), 0.5f, glm::normalize(nuggets[i])));
            b.prism({0, -0.1f, 0}, 0.14f * size, 0.0f, 0.42f * size, 5, i % 2 ? pal::ore : pal::oreDark);
        }
        // Restores the builder's plain transform, so that a shape added after the nuggets would
        // not inherit the last one's place.
        b.resetTransform();
    }
    return b.take(0.85f * size);
}

// What is left where a rock or a metal deposit was used up: a low scatter of stones.
MeshData rubble(int variant) {
    MeshBuilder b(variant ? 43 : 37);
    b.setShadeJitter(0.08f);
    const vec3 base = variant ? pal::rockDark : pal::rock;
    const glm::vec4 stones[] = {{-0.45f, 0.12f, 0.25f, 0.3f}, {0.4f, 0.08f, 0.4f, 0.22f}, {0.15f, 0.1f, -0.45f, 0.25f},
                                {-0.1f, 0.08f, -0.05f, 0.2f}, {0.6f, 0.06f, -0.2f, 0.16f}, {-0.5f, 0.05f, -0.4f, 0.14f}};
    // The fourth number is the radius, and the height is flattened to 0.6 of it. The first stone,
    // radius 0.3 at height 0.12, thus reaches up to 0.30 and is bedded 0.06 into the ground.
    for (const glm::vec4& st : stones) b.ball(vec3(st), vec3(st.w, st.w * 0.6f, st.w), base * 0.9f, 0.25f);
    if (variant) b.prism({0.05f, 0.02f, 0.05f}, 0.07f, 0.0f, 0.18f, 5, pal::ore);
    return b.take(0.5f);
}

MeshData bush() {
    MeshBuilder b(53);
    b.setShadeJitter(0.08f);
    b.ball({0, 0.35f, 0}, {0.55f, 0.42f, 0.5f}, pal::leafLight, 0.15f);
    b.ball({0.35f, 0.25f, 0.2f}, {0.32f, 0.28f, 0.3f}, pal::leaf, 0.15f);
    b.ball({0.1f, 0.62f, 0.35f}, vec3(0.07f), pal::flower1, 0.0f);
    b.ball({-0.3f, 0.55f, 0.25f}, vec3(0.07f), pal::flower2, 0.0f);
    return b.take(0.6f);
}

MeshData fence() {
    MeshBuilder b(59);
    b.dropDownwardFaces(true);
    // Posts stand a little inside the ends while the rails run from -1 to 1, so pieces set 2 units
    // apart join rail to rail without two posts in one place.
    for (float x : {-0.9f, 0.0f, 0.9f}) {
        b.box({x, 0.42f, 0}, {0.07f, 0.42f, 0.07f}, pal::plankDark);
        b.prism({x, 0.84f, 0}, 0.1f, 0.0f, 0.1f, 4, pal::plankDark);
    }
    // The rail's back face is at 0.06 and the post's front at 0.07; the small overlap fixes the
    // rail to the post without a visible gap.
    b.box({0, 0.6f, 0.09f}, {1.0f, 0.06f, 0.03f}, pal::plank);
    b.box({0, 0.3f, 0.09f}, {1.0f, 0.06f, 0.03f}, pal::plank);
    return b.take(0.0f);
}

MeshData plot(int variant) {
    MeshBuilder b(61);
    b.dropDownwardFaces(true);
    // A staked-out patch of tilled soil, 4 x 4.
    b.setShadeJitter(0.05f);
    b.taperedBox({0, 0, 0}, {1.95f, 1.95f}, {1.85f, 1.85f}, 0.06f, pal::soil);
    // The step of 2 gives -3, -1, 1 and 3, hence four furrows at x = -1.35, -0.45, 0.45 and 1.35,
    // evenly spaced about the middle.
    for (int i = -3; i <= 3; i += 2)
        b.box({i * 0.45f, 0.07f, 0}, {0.12f, 0.025f, 1.7f}, pal::soilDark);
    b.setShadeJitter(0.0f);
    for (int sx : {-1, 1})
        for (int sz : {-1, 1}) {
            b.box({sx * 2.0f, 0.3f, sz * 2.0f}, {0.09f, 0.3f, 0.09f}, pal::plank);
            b.prism({sx * 2.0f, 0.6f, sz * 2.0f}, 0.12f, 0.0f, 0.12f, 4, pal::plank);
        }
    const vec3 rope{0.98f, 0.95f, 0.85f};
    // Each rope runs the full 4 units between two corner posts at -2 and 2. Moving the posts means
    // changing these four boxes as well.
    b.box({0, 0.45f, -2.0f}, {2.0f, 0.025f, 0.025f}, rope);
    b.box({0, 0.45f, 2.0f}, {2.0f, 0.025f, 0.025f}, rope);
    b.box({-2.0f, 0.45f, 0}, {0.025f, 0.025f, 2.0f}, rope);
    b.box({2.0f, 0.45f, 0}, {0.025f, 0.025f, 2.0f}, rope);
    if (variant == 1) {  // open for buying: a sign post with a coin
        b.box({0, 0.5f, -2.3f}, {0.06f, 0.5f, 0.06f}, pal::plankDark);
        b.box({0, 0.95f, -2.3f}, {0.4f, 0.22f, 0.05f}, pal::plank);
        // A prism stands along y, so a quarter turn about x makes the coin face along z. Its outer
        // face lies at -2.36, just clear of the board's face at -2.35; level with it, the coin
        // would flicker or disappear.
        b.setTransform(at({0, 0.95f, -2.36f}) * glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), vec3(1, 0, 0)));
        b.prism({0, 0, 0}, 0.15f, 0.15f, 0.03f, 10, pal::gold);
        b.resetTransform();
    }
    return b.take(0.0f);
}

void house(MeshBuilder& b, int level) {
    // These are half the width, half the depth and the full wall height. Width and height grow by
    // 0.2 a level: level 0 has 1.5 and 1.4, level 2 has 1.9 and 1.8. The remaining parts are
    // placed from these values, so the house keeps together at each level.
    const float w = 1.5f + 0.2f * level, d = 1.3f, h = 1.4f + 0.2f * level;
    b.taperedBox({0, 0, 0}, {w + 0.12f, d + 0.12f}, {w + 0.05f, d + 0.05f}, 0.2f, pal::rock);
    b.box({0, 0.2f + h * 0.5f, 0}, {w, h * 0.5f, d}, pal::wall);
    for (float x : {-w, w})
        for (float z : {-d, d}) b.box({x, 0.2f + h * 0.5f, z}, {0.1f, h * 0.5f, 0.1f}, pal::plankDark);
    // Gable roof along x.
    const float y0 = 0.2f + h, r = h * 0.65f, ov = 0.25f;
    // The eaves overhang the walls by 0.25 and sit 0.1 below their top, which hides the seam. At
    // level 0 the walls end at 1.6 and the ridge is at 1.6 + 0.91 = 2.51.
    const vec3 a(-w - ov, y0 - 0.1f, -d - ov), bb(w + ov, y0 - 0.1f, -d - ov), c(w + ov, y0 + r, 0), e(-w - ov, y0 + r, 0);
    const vec3 f(-w - ov, y0 - 0.1f, d + ov), g(w + ov, y0 - 0.1f, d + ov);
    // Both slopes list their corners so that they face up and outwards, this one towards -z and
    // the next towards +z; the orders differ because the slopes mirror each other.
    b.quad(a, e, c, bb, pal::roof);
    b.quad(f, g, c, e, pal::roofDark * 1.1f);
    // Closes the wall under the roof at each end. The peak stays 0.1 below the ridge, so that it
    // does not poke through the slopes.
    b.triangle({-w, y0, -d}, {-w, y0, d}, {-w, y0 + r - 0.1f, 0}, pal::wall * 0.95f);
    b.triangle({w, y0, d}, {w, y0, -d}, {w, y0 + r - 0.1f, 0}, pal::wall * 0.95f);
    b.box({0, y0 + r + 0.02f, 0}, {w + ov + 0.05f, 0.07f, 0.1f}, pal::roofDark);
    // Door and windows on the front (+z).
    b.box({0, 0.2f + 0.55f, d + 0.02f}, {0.35f, 0.55f, 0.04f}, pal::plankDark);
    b.box({0.18f, 0.2f + 0.55f, d + 0.07f}, {0.04f, 0.04f, 0.02f}, pal::gold);
    // The windows sit at a fraction of the half width and the wall height, so they spread out with
    // the level, while the door keeps its size.
    for (float x : {-w * 0.62f, w * 0.62f}) {
        b.box({x, 0.2f + h * 0.6f, d + 0.02f}, {0.28f, 0.25f, 0.04f}, pal::plank);
        b.box({x, 0.2f + h * 0.6f, d + 0.05f}, {0.2f, 0.18f, 0.03f}, pal::window);
    }
    // The chimney's centre is half way up the roof and its half height is 0.6 of the roof's, so it
    // starts inside the house and ends a tenth of the roof's height above the ridge: about 2.60
    // against 2.51 at level 0.
    b.box({w * 0.5f, y0 + r * 0.5f, -d * 0.3f}, {0.18f, r * 0.6f, 0.18f}, pal::rockDark);
}

MeshData building(int level) {
    MeshBuilder b(71);
    b.dropDownwardFaces(true);
    house(b, level);
    return b.take(2.0f);
}

MeshData fireStation() {
    MeshBuilder b(73);
    b.dropDownwardFaces(true);
    b.setShadeJitter(0.06f);
    // Stone fire pit under a small timber roof, with a cooking spit.
    b.taperedBox({0, 0, 0}, {1.7f, 1.4f}, {1.6f, 1.3f}, 0.12f, pal::flagstone);
    // Ten stones, 36 degrees apart, on a circle of radius 0.75. Dividing by the count rather than
    // by one less keeps the last from landing on the first.
    for (int i = 0; i < 10; ++i) {
        const float a = glm::two_pi<float>() * i / 10.0f;
        b.ball({std::cos(a) * 0.75f, 0.22f, std::sin(a) * 0.75f}, {0.24f, 0.18f, 0.22f}, pal::rock, 0.15f);
    }
    b.setTransform(at({0, 0.18f, 0}, 30.0f));
    b.box({0, 0.08f, 0}, {0.5f, 0.08f, 0.09f}, pal::bark);
    b.setTransform(at({0, 0.18f, 0}, -40.0f));
    b.box({0, 0.08f, 0}, {0.5f, 0.08f, 0.09f}, pal::bark);
    b.resetTransform();
    b.prism({0, 0.2f, 0}, 0.42f, 0.0f, 0.9f, 6, pal::flame);
    b.prism({0.05f, 0.2f, 0.05f}, 0.24f, 0.0f, 0.6f, 5, pal::flameCore, 0.5f);
    for (float x : {-1.35f, 1.35f}) {
        b.box({x, 0.95f, -1.05f}, {0.09f, 0.85f, 0.09f}, pal::plankDark);
        b.box({x, 0.95f, 1.05f}, {0.09f, 0.85f, 0.09f}, pal::plankDark);
        // The spit's supports stand at x = 0.945 on either side and end at 1.6, the height of the
        // bar, whose half length of 0.95 just reaches them.
        b.box({x * 0.7f, 1.1f, 0}, {0.06f, 0.5f, 0.06f}, pal::plankDark);
    }
    b.box({0, 1.6f, 0}, {0.95f, 0.04f, 0.04f}, pal::iron);
    b.ball({0, 1.6f, 0}, {0.35f, 0.18f, 0.18f}, pal::roast, 0.05f);
    // Rests on the corner posts, which end at 1.8. The top narrows along x but keeps the full
    // depth, and this gives a ridge along z instead of a point.
    b.taperedBox({0, 1.8f, 0}, {1.65f, 1.35f}, {0.2f, 1.35f}, 0.7f, pal::roof);
    return b.take(1.8f);
}

MeshData upgradeStation() {
    MeshBuilder b(79);
    b.dropDownwardFaces(true);
    b.setShadeJitter(0.05f);
    // A smithy: stone plinth, anvil, whetstone wheel and a weapon rack.
    b.taperedBox({0, 0, 0}, {1.7f, 1.4f}, {1.6f, 1.3f}, 0.12f, pal::flagstone);
    b.taperedBox({-0.3f, 0.12f, 0.1f}, {0.3f, 0.22f}, {0.2f, 0.15f}, 0.35f, pal::bark);
    // Starts at 0.47, where the wooden block under it ends (0.12 + 0.35), and widens upwards, the
    // reverse of the block.
    b.taperedBox({-0.3f, 0.47f, 0.1f}, {0.18f, 0.14f}, {0.42f, 0.2f}, 0.22f, pal::iron);
    b.prism({-0.72f, 0.69f, 0.1f}, 0.0f, 0.14f, 0.0f, 4, pal::iron);
    // A quarter turn about z lays the wheel's axle along x. The prism starts at -0.12 and is 0.24
    // thick, so it stays centred on the point given here.
    b.setTransform(at({0.85f, 0.75f, 0.2f}) * glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), vec3(0, 0, 1)));
    b.prism({0, -0.12f, 0}, 0.45f, 0.45f, 0.24f, 10, pal::rock);
    b.resetTransform();
    b.box({0.85f, 0.3f, 0.2f}, {0.2f, 0.3f, 0.08f}, pal::plankDark);
    b.box({0, 1.1f, -1.05f}, {1.4f, 1.0f, 0.12f}, pal::plank);
    b.box({0, 2.15f, -1.05f}, {1.55f, 0.08f, 0.3f}, pal::roof);
    // Three tools at x = -0.8, 0 and 0.8, a shaft and a head each, the middle head in gold.
    for (int i = 0; i < 3; ++i) {
        const float x = -0.8f + 0.8f * i;
        b.box({x, 1.0f, -0.9f}, {0.03f, 0.45f, 0.03f}, pal::barkLight);
        b.box({x, 1.45f, -0.88f}, {0.14f, 0.16f, 0.03f}, i == 1 ? pal::gold : pal::steel);
    }
    b.prism({1.2f, 2.2f, -1.05f}, 0.0f, 0.0f, 0.0f, 3, pal::gold);
    b.ball({1.25f, 1.6f, 0.9f}, vec3(0.22f), pal::gold, 0.0f);  // the upgrade token
    return b.take(1.8f);
}

MeshData caveArch() {
    MeshBuilder b(83);
    b.dropDownwardFaces(true);
    b.setShadeJitter(0.08f);
    // A ring of boulders around a dark mouth, opening towards +z.
    b.box({0, 1.2f, -0.2f}, {1.25f, 1.2f, 0.1f}, pal::cave);
    // Nine boulders from 0 to 180 degrees in steps of 22.5, so both feet of the arch are included;
    // this is why the loop runs to 8 inclusive while the division is by 8.
    for (int i = 0; i <= 8; ++i) {
        const float a = glm::pi<float>() * i / 8.0f;
        // Half an ellipse, 1.75 to either side and 2.1 high, raised by 0.2: the feet are at x =
        // 1.75 and -1.75, the top boulder at y = 2.3.
        const vec3 p(std::cos(a) * 1.75f, std::sin(a) * 2.1f + 0.2f, 0.0f);
        // Varies the size without chance: the remainder runs 0, 1, 2 and repeats, giving 0.62,
        // 0.74 and 0.86. Even the smallest boulder reaches in to x = 1.13, past the edge of the
        // dark panel at 1.25, so that edge stays covered.
        const float s = 0.62f + 0.12f * ((i * 7) % 3);
        b.ball(p, vec3(s, s * 0.9f, 0.7f), i % 2 ? pal::rock : pal::rockDark, 0.2f);
    }
    b.ball({-2.4f, 0.45f, -0.3f}, {0.7f, 0.55f, 0.7f}, pal::rockDark, 0.2f);
    b.ball({2.45f, 0.5f, -0.2f}, {0.75f, 0.6f, 0.7f}, pal::rock, 0.2f);
    b.ball({0.3f, 2.75f, -0.4f}, {0.9f, 0.5f, 0.7f}, pal::leaf, 0.2f);  // moss on top
    return b.take(2.2f);
}

MeshData wallStone() {
    MeshBuilder b(89);
    b.dropDownwardFaces(true);
    b.setShadeJitter(0.08f);
    b.taperedBox({0, 0, 0}, {0.95f, 0.55f}, {0.8f, 0.45f}, 0.9f, pal::rock);
    b.ball({0.35f, 1.05f, 0.05f}, {0.45f, 0.28f, 0.4f}, pal::rockDark, 0.2f);
    b.ball({-0.45f, 1.0f, -0.05f}, {0.35f, 0.25f, 0.35f}, pal::rock, 0.2f);
    return b.take(1.0f);
}

MeshData gate() {
    MeshBuilder b(97);
    b.dropDownwardFaces(true);
    for (float x : {-1.6f, 1.6f}) {
        b.box({x, 1.1f, 0}, {0.22f, 1.1f, 0.22f}, pal::bark);
        b.prism({x, 2.2f, 0}, 0.3f, 0.0f, 0.35f, 4, pal::roofDark);
    }
    b.box({0, 2.05f, 0}, {1.9f, 0.14f, 0.16f}, pal::barkLight);
    // Six boards from x = -1.15 to 1.15. Each is 0.4 wide on a step of 0.46, which leaves gaps of
    // 0.06 to see through.
    for (int i = 0; i < 6; ++i) {
        const float x = -1.15f + 0.46f * i;
        b.box({x, 0.85f, 0}, {0.2f, 0.8f, 0.07f}, i % 2 ? pal::plank : pal::plank * 0.92f);
        b.prism({x, 1.65f, 0}, 0.14f, 0.0f, 0.18f, 4, pal::plank);
    }
    // The rails end at 1.35, just inside the gate posts, whose inner faces are at 1.38.
    b.box({0, 0.5f, 0.09f}, {1.35f, 0.09f, 0.04f}, pal::plankDark);
    b.box({0, 1.25f, 0.09f}, {1.35f, 0.09f, 0.04f}, pal::plankDark);
    b.box({0, 0.9f, 0.14f}, {0.1f, 0.14f, 0.04f}, pal::iron);
    return b.take(1.9f);
}

// A kind that matches no branch leaves the builder empty, so each name in kFlyingItems needs a
// branch here.
MeshData item(std::string_view kind) {
    MeshBuilder b(101);
    if (kind == "log") {
        b.setTransform(glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), vec3(0, 0, 1)));
        // Starts at -0.3 with a length of 0.6, so the log is centred on the origin once the turn
        // has laid it along x.
        b.prism({0, -0.3f, 0}, 0.16f, 0.16f, 0.6f, 6, pal::bark);
    } else if (kind == "stone") {
        b.setShadeJitter(0.08f);
        b.ball({0, 0.16f, 0}, {0.24f, 0.18f, 0.22f}, pal::rock, 0.2f);
    } else if (kind == "ore") {
        b.ball({0, 0.15f, 0}, {0.2f, 0.16f, 0.2f}, pal::rockDark, 0.2f);
        b.prism({0.05f, 0.12f, 0}, 0.12f, 0.0f, 0.28f, 5, pal::ore);
        b.prism({-0.1f, 0.1f, 0.08f}, 0.08f, 0.0f, 0.2f, 5, pal::oreDark);
    } else if (kind == "apple") {
        b.ball({0, 0.18f, 0}, vec3(0.18f), pal::apple, 0.0f, true);
        b.box({0, 0.38f, 0}, {0.02f, 0.05f, 0.02f}, pal::stem);
        b.ball({0.07f, 0.4f, 0}, {0.07f, 0.02f, 0.04f}, pal::leafLight);
    } else if (kind == "meat" || kind == "meat_cooked") {
        // Raw is pink-red; cooked is browned, with a glaze on top and dark grill stripes, so that
        // the two read apart at a glance however they are lit.
        const bool cooked = kind == "meat_cooked";
        b.ball({0, 0.16f, 0.04f}, {0.2f, 0.15f, 0.16f}, cooked ? pal::roast : pal::meat, 0.08f);
        if (cooked) {
            b.ball({0.02f, 0.24f, 0.06f}, {0.13f, 0.07f, 0.1f}, pal::roastGlaze, 0.05f);
            for (float z : {-0.01f, 0.06f, 0.13f}) b.box({0.02f, 0.295f, z}, {0.075f, 0.012f, 0.014f}, pal::roastDark);
        }
        b.setTransform(glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), vec3(1, 0, 0)));
        // The quarter turn about x sends y to z and z to -y. The bone therefore lies at height
        // 0.14 and, with its negative length, runs back from z = -0.05 to -0.30, where the knob
        // added after the reset sits over its end.
        b.prism({0, -0.05f, -0.14f}, 0.04f, 0.04f, -0.25f, 5, pal::bone);
        b.resetTransform();
        b.ball({0, 0.14f, -0.32f}, vec3(0.06f), pal::bone);
    } else if (kind == "coin") {
        b.setTransform(glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), vec3(1, 0, 0)));
        // After the turn the z of -0.2 becomes a height of 0.2. With a radius of 0.18 the coin
        // stands on edge just above the ground, its thickness centred on z = 0.
        b.prism({0, -0.03f, -0.2f}, 0.18f, 0.18f, 0.06f, 12, pal::gold);
    }
    return b.take(0.25f);
}

// A guide arrow lying on the ground, pointing along +z. Near white, so that the tint decides its
// colour; the renderer tints an untinted one warm yellow.
MeshData arrow() {
    MeshBuilder b(127);
    b.setShadeJitter(0.0f);
    const float h = 0.14f, w = 0.17f, headW = 0.42f, tail = -0.6f, neck = 0.05f, tip = 0.6f;
    const vec3 top{1.0f, 0.98f, 0.93f};
    b.quad({-w, h, tail}, {-w, h, neck}, {w, h, neck}, {w, h, tail}, top);
    b.triangle({-headW, h, neck}, {0, h, tip}, {headW, h, neck}, top);
    // Walls round the outline, each turned to face outwards; no bottom, it lies on the ground.
    const glm::vec2 outline[] = {{-w, tail}, {-w, neck}, {-headW, neck}, {0, tip}, {headW, neck}, {w, neck}, {w, tail}};
    // Has to lie inside the head, further along z than neck. At z = 0, behind the two walls at the
    // back of the head, those walls would count as facing inwards and be turned the wrong way.
    const glm::vec2 middle{0.0f, 0.25f};  // every wall sees it from its inner side
    // The outline is closed by taking the next index modulo n, so the last wall joins the tail's
    // two corners.
    const int n = static_cast<int>(std::size(outline));
    for (int i = 0; i < n; ++i) {
        glm::vec2 p = outline[i], q = outline[(i + 1) % n];
        // The test that follows is the dot product of the quad's facing with outward. For the
        // first edge, (0, 0.65), outward is (-0.17, -0.525) and the result about 0.11, so the
        // order stays and the wall faces -x.
        const glm::vec2 edge = q - p, outward = (p + q) * 0.5f - middle;
        // The quad below faces (-edge.z, edge.x); run the edge the other way when that points inwards.
        if (edge.x * outward.y - edge.y * outward.x < 0.0f) std::swap(p, q);
        b.quad({p.x, h, p.y}, {p.x, 0, p.y}, {q.x, 0, q.y}, {q.x, h, q.y}, top * 0.72f);
    }
    return b.take(0.0f);
}

// Three pale balls and a small yellow one, grouped above the origin.
MeshData hitPuff() {
    MeshBuilder b(103);
    b.setShadeJitter(0.04f);
    b.ball({0, 0.3f, 0}, vec3(0.3f), pal::puff, 0.1f);
    b.ball({0.28f, 0.45f, 0.1f}, vec3(0.2f), pal::puff, 0.1f);
    b.ball({-0.25f, 0.4f, -0.05f}, vec3(0.22f), pal::puff, 0.1f);
    b.ball({0.05f, 0.6f, 0.15f}, vec3(0.16f), pal::flameCore, 0.0f);
    return b.take(0.0f);
}

// Weapons hang from the grip at the origin, the head up along +y, the edge towards +z.
MeshData weapon(std::string_view kind) {
    MeshBuilder b(107);
    if (kind == "sword") {
        b.box({0, -0.04f, 0}, {0.03f, 0.09f, 0.03f}, pal::plankDark);
        b.box({0, 0.07f, 0}, {0.16f, 0.025f, 0.05f}, pal::gold);
        // The blade begins at 0.09, inside the guard that ends at 0.095, and ends at 0.64, exactly
        // where the tip is set on.
        b.taperedBox({0, 0.09f, 0}, {0.06f, 0.015f}, {0.05f, 0.012f}, 0.55f, pal::steel);
        b.prism({0, 0.64f, 0}, 0.05f, 0.0f, 0.1f, 4, pal::steel);
        return b.take(0.0f);
    }
    // Shared by the axe and the pickaxe: a handle from -0.14 to 0.58, so the hand at the origin
    // has some wood below it. The sword has returned by now.
    b.box({0, 0.22f, 0}, {0.03f, 0.36f, 0.03f}, pal::barkLight);
    if (kind == "pickaxe") {
        b.setTransform(at({0, 0.55f, 0}));
        b.taperedBox({0, -0.04f, 0}, {0.04f, 0.05f}, {0.04f, 0.05f}, 0.08f, pal::iron);
        // One spike is turned a quarter about x to point along +z, and the second below by the
        // opposite angle to point along -z. Both start at the head's centre, so together they span
        // 0.6.
        b.setTransform(at({0, 0.55f, 0}) * glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), vec3(1, 0, 0)));
        b.prism({0, 0.0f, 0}, 0.045f, 0.0f, 0.3f, 4, pal::steel);
        b.setTransform(at({0, 0.55f, 0}) * glm::rotate(glm::mat4(1.0f), -glm::half_pi<float>(), vec3(1, 0, 0)));
        b.prism({0, 0.0f, 0}, 0.045f, 0.0f, 0.3f, 4, pal::steel);
    } else {  // axe
        // The blade widens upwards and leans to the cutting side: at its top it reaches z = 0.22
        // in front but just -0.06 behind. Any kind other than sword or pickaxe ends up here.
        b.taperedBox({0, 0.44f, 0.08f}, {0.025f, 0.05f}, {0.02f, 0.14f}, 0.2f, pal::steel);
        b.box({0, 0.54f, 0.0f}, {0.04f, 0.08f, 0.05f}, pal::iron);
    }
    return b.take(0.0f);
}

// Character parts: pivots at the joint, limbs hanging down -y, faces towards +z.
struct Look {
    // For the player, whose hatOn is false, hat holds the hair colour instead.
    vec3 shirt, trousers, hat;
    bool hatOn;
};

// The four-legged creatures share one skeleton (body, head, four legs); each kind has its own
// parts, so that a boar, a piglet and a ram read apart from afar.

// Two dark eyes either side of x = 0, each with a glint up and to the front.
void eyes(MeshBuilder& b, vec3 left, float radius) {
    // The sign mirrors x alone, so left.x may be given as a positive number; a value of 0.12 puts
    // the eyes at -0.12 and 0.12.
    for (float s : {-1.0f, 1.0f}) {
        const vec3 at{s * left.x, left.y, left.z};
        b.ball(at, vec3(radius), pal::eye);
        // The offset is not mirrored, so both glints sit towards +x, as under one light. For a
        // radius of 0.045 it is (0.015, 0.015, 0.036).
        b.ball(at + vec3(radius / 3, radius / 3, 0.8f * radius), vec3(radius * 0.3f), pal::tusk);
    }
}

// A boar: round body on four short legs, a ridge of bristles, a curled tail; a big head with a
// pink snout, tusks, ears and dark eyes.
void boarPart(MeshBuilder& b, std::string_view name) {
    if (name == "body") {
        b.ball({0, 0, -0.02f}, {0.38f, 0.32f, 0.56f}, pal::boar, 0.06f);
        b.ball({0, -0.12f, 0.0f}, {0.3f, 0.2f, 0.46f}, pal::boarBelly, 0.04f);
        b.ball({0, 0.12f, 0.24f}, {0.33f, 0.27f, 0.3f}, pal::boarDark, 0.05f);  // the shoulders' hump
        // Five bristles from the shoulders to the rump: z falls from 0.28 to -0.28, following the
        // back down from 0.30 to 0.18, while their height shrinks from 0.12 to about 0.07.
        for (int i = 0; i < 5; ++i)
            b.prism({0, 0.3f - 0.03f * i, 0.28f - 0.14f * i}, 0.06f, 0.0f, 0.12f - 0.012f * i, 4, pal::boarDark);
        b.setTransform(glm::rotate(glm::mat4(1.0f), -2.2f, vec3(1, 0, 0)));
        b.prism({0, 0.5f, -0.25f}, 0.035f, 0.012f, 0.18f, 4, pal::boarDark);  // the tail, pointing up and back
        b.resetTransform();
    } else if (name == "head") {
        b.ball({0, 0, 0.2f}, {0.26f, 0.24f, 0.27f}, pal::boar, 0.05f);
        // The snout: a short cylinder along +z, its flat end pink with two nostrils.
        b.setTransform(glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), vec3(1, 0, 0)));
        // Turned, this runs from z = 0.38 to 0.52 at height -0.06, since y becomes z and z becomes
        // -y. The nostrils at z = 0.525 depend on that end: lengthening the snout without moving
        // them would bury them.
        b.prism({0, 0.38f, 0.06f}, 0.12f, 0.11f, 0.14f, 8, pal::snout);
        b.resetTransform();
        b.decal({-0.045f, -0.06f, 0.525f}, {0.025f, 0.035f}, pal::eye);
        b.decal({0.045f, -0.06f, 0.525f}, {0.025f, 0.035f}, pal::eye);
        eyes(b, {0.12f, 0.08f, 0.41f}, 0.045f);
        b.prism({-0.13f, -0.13f, 0.43f}, 0.028f, 0.0f, 0.16f, 4, pal::tusk);
        b.prism({0.13f, -0.13f, 0.43f}, 0.028f, 0.0f, 0.16f, 4, pal::tusk);
        b.taperedBox({-0.17f, 0.16f, 0.12f}, {0.08f, 0.035f}, {0.015f, 0.01f}, 0.17f, pal::boarDark);
        b.taperedBox({0.17f, 0.16f, 0.12f}, {0.08f, 0.035f}, {0.015f, 0.01f}, 0.17f, pal::boarDark);
    } else {  // leg
        // The leg reaches from -0.26 up to 0.02, slightly past the joint, so no gap opens at the
        // body when it swings. Any name other than body or head builds a leg.
        b.taperedBox({0, -0.26f, 0}, {0.065f, 0.07f}, {0.095f, 0.1f}, 0.28f, pal::boarDark);
        b.box({0, -0.28f, 0.01f}, {0.07f, 0.035f, 0.08f}, pal::eye);  // the hoof
    }
}

// A piglet: smooth and pink, a round snout, ears flopping forwards and a curly tail; no tusks.
void pigletPart(MeshBuilder& b, std::string_view name) {
    if (name == "body") {
        b.ball({0, -0.02f, -0.02f}, {0.36f, 0.3f, 0.5f}, pal::pig, 0.03f);
        b.ball({0, -0.12f, 0.0f}, {0.28f, 0.18f, 0.4f}, pal::pigLight, 0.02f);
        // Small overlapping balls, each a little further back, winding to the right and then to
        // the left; together they read as a curl.
        const vec3 curl[] = {{0, 0.1f, -0.47f}, {0.04f, 0.15f, -0.53f}, {0.0f, 0.2f, -0.56f}, {-0.04f, 0.17f, -0.58f}};
        for (const vec3& c : curl) b.ball(c, vec3(0.035f), pal::pigDark);
    } else if (name == "head") {
        b.ball({0, 0, 0.18f}, {0.25f, 0.23f, 0.24f}, pal::pig, 0.03f);
        b.setTransform(glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), vec3(1, 0, 0)));
        // Reaches z = 0.44 once turned, and the nostril decals lie 0.005 in front of it.
        b.prism({0, 0.36f, 0.04f}, 0.11f, 0.11f, 0.08f, 10, pal::snout);
        b.resetTransform();
        b.decal({-0.04f, -0.04f, 0.445f}, {0.022f, 0.03f}, pal::pigDark);
        b.decal({0.04f, -0.04f, 0.445f}, {0.022f, 0.03f}, pal::pigDark);
        eyes(b, {0.11f, 0.08f, 0.37f}, 0.04f);
        // The place and the sideways lean both take the sign, so the ears mirror each other and
        // lean outwards; the forward tilt is the same for both.
        for (float s : {-1.0f, 1.0f}) {
            // Ears: flat triangles tipped forwards over the eyes.
            b.setTransform(at({s * 0.13f, 0.17f, 0.14f}) * glm::rotate(glm::mat4(1.0f), 0.7f, vec3(1, 0, 0)) *
                           glm::rotate(glm::mat4(1.0f), s * -0.3f, vec3(0, 0, 1)));
            b.taperedBox({0, 0, 0}, {0.1f, 0.02f}, {0.025f, 0.01f}, 0.15f, pal::pigDark);
            b.resetTransform();
        }
    } else {  // leg
        b.taperedBox({0, -0.26f, 0}, {0.06f, 0.065f}, {0.08f, 0.085f}, 0.28f, pal::pig);
        b.box({0, -0.28f, 0.01f}, {0.062f, 0.03f, 0.07f}, pal::pigDark);
    }
}

// A ram: a thick cream fleece in tufts, a dark narrow face with amber eyes and big horns curling
// back round the ears, thin dark legs.
void ramPart(MeshBuilder& b, std::string_view name) {
    if (name == "body") {
        b.setShadeJitter(0.05f);
        b.ball({0, 0.02f, -0.02f}, {0.42f, 0.36f, 0.58f}, pal::wool, 0.16f);
        const vec3 tufts[] = {{0.22f, 0.24f, 0.25f},  {-0.22f, 0.24f, 0.22f}, {0.2f, 0.26f, -0.18f},
                              {-0.21f, 0.25f, -0.2f}, {0.0f, 0.32f, 0.02f},   {0.0f, 0.2f, -0.46f}};
        // The tufts overlap the main ball and are a shade darker, which breaks up its smooth
        // outline.
        for (const vec3& t : tufts) b.ball(t, vec3(0.2f, 0.16f, 0.2f), pal::woolShade, 0.2f);
        b.ball({0, 0.05f, -0.6f}, vec3(0.09f), pal::wool, 0.2f);  // the tail
    } else if (name == "head") {
        b.ball({0, -0.02f, 0.24f}, {0.17f, 0.19f, 0.25f}, pal::ramFace, 0.04f);
        b.ball({0, -0.09f, 0.42f}, {0.11f, 0.09f, 0.09f}, pal::ramMuzzle, 0.03f);
        b.ball({0, 0.15f, 0.12f}, {0.19f, 0.12f, 0.17f}, pal::wool, 0.18f);  // the fleece on its brow
        for (float s : {-1.0f, 1.0f}) {
            b.ball({s * 0.12f, 0.05f, 0.33f}, vec3(0.04f), pal::ramEye);
            b.ball({s * 0.135f, 0.05f, 0.355f}, vec3(0.018f), pal::eye);
            b.setTransform(at({s * 0.17f, 0.02f, 0.2f}) * glm::rotate(glm::mat4(1.0f), s * 1.3f, vec3(0, 0, 1)));
            b.taperedBox({0, 0, 0}, {0.05f, 0.02f}, {0.015f, 0.01f}, 0.13f, pal::ramFace);
            b.resetTransform();
            // The horn: a chain of shrinking beads round a spiral beside the head, from the crown
            // back, down and forwards again.
            const int beads = 11;
            for (int i = 0; i < beads; ++i) {
                // Runs from 0 at the crown to exactly 1 at the tip; the division needs at least
                // two beads.
                const float k = static_cast<float>(i) / (beads - 1);
                // The angle goes from 0.3 to about 5.64 radians, a little over three quarters of a
                // turn.
                const float a = 0.3f + k * 1.7f * glm::pi<float>();
                const float r = 0.15f - 0.07f * k;
                // The spiral tightens from a radius of 0.15 to 0.08 as it turns, and moves
                // outwards from 0.16 to 0.26 so that the coil does not run into itself. The first
                // bead is at about y = 0.20, z = 0.06, the last at y = 0.12, z = 0.15.
                const vec3 c{s * (0.16f + 0.1f * k), 0.06f + r * std::cos(a), 0.1f - r * std::sin(a)};
                b.ball(c, vec3(0.075f - 0.035f * k), i % 2 ? pal::horn : pal::hornDark, 0.05f);
            }
        }
    } else {  // leg
        b.ball({0, -0.02f, 0}, {0.09f, 0.1f, 0.1f}, pal::woolShade, 0.15f);
        b.taperedBox({0, -0.26f, 0}, {0.045f, 0.05f}, {0.055f, 0.06f}, 0.26f, pal::ramLeg);
        b.box({0, -0.28f, 0.01f}, {0.05f, 0.03f, 0.06f}, pal::eye);
    }
}

// A part of a two-legged figure, the player or a helper.
void figurePart(MeshBuilder& b, std::string_view character, std::string_view name) {
    // Any character but the helper gets the player's look.
    const bool helper = character == "helper";
    const Look look = helper ? Look{pal::helperShirt, pal::denim, pal::helperHat, true}
                             : Look{pal::shirt, pal::trousers, pal::hair, false};
    if (name == "body") {
        // Rises from the pivot at the hips to 0.48. The trousers' box below is slightly wider than
        // the shirt at that height, so it shows as a waistband instead of lying hidden inside.
        b.taperedBox({0, 0, 0}, {0.24f, 0.15f}, {0.26f, 0.16f}, 0.48f, look.shirt);
        b.box({0, 0.05f, 0}, {0.245f, 0.05f, 0.155f}, look.trousers * 0.8f);
        if (helper) {
            // Overalls: the bib with its pocket, the straps over the shoulders and a tool belt.
            b.box({0, 0.2f, 0.158f}, {0.15f, 0.13f, 0.012f}, pal::denim);
            b.box({0, 0.22f, 0.172f}, {0.06f, 0.04f, 0.006f}, pal::denim * 0.8f);
            for (float x : {-0.12f, 0.12f}) {
                b.box({x, 0.4f, 0.155f}, {0.03f, 0.08f, 0.012f}, pal::denim);
                b.box({x, 0.42f, -0.155f}, {0.03f, 0.07f, 0.012f}, pal::denim);
            }
            b.box({0, 0.09f, 0}, {0.255f, 0.035f, 0.165f}, pal::leather);
            b.box({0, 0.09f, 0.168f}, {0.035f, 0.03f, 0.006f}, pal::gold);
        }
    } else if (name == "head") {
        b.box({0, 0.24f, 0}, {0.25f, 0.24f, 0.23f}, pal::skin);
        // The face is flat at z = 0.23, and the decals lie 0.002 in front of it so that they are
        // not lost in the skin.
        b.decal({-0.1f, 0.25f, 0.232f}, {0.035f, 0.05f}, pal::eye);
        b.decal({0.1f, 0.25f, 0.232f}, {0.035f, 0.05f}, pal::eye);
        b.decal({-0.17f, 0.15f, 0.232f}, {0.04f, 0.025f}, pal::cheek);
        b.decal({0.17f, 0.15f, 0.232f}, {0.04f, 0.025f}, pal::cheek);
        b.box({0, 0.17f, 0.25f}, {0.03f, 0.03f, 0.02f}, pal::skin * 0.95f);
        if (look.hatOn) {
            // A hard hat: dome, brim and a lamp at the front; a bushy moustache under the nose.
            b.ball({0, 0.47f, 0}, {0.28f, 0.17f, 0.27f}, look.hat);
            b.prism({0, 0.46f, 0.02f}, 0.34f, 0.34f, 0.035f, 10, look.hat * 0.92f);
            b.box({0, 0.55f, 0.25f}, {0.05f, 0.04f, 0.03f}, pal::lamp);
            b.box({0, 0.1f, 0.245f}, {0.11f, 0.035f, 0.025f}, pal::hair);
        } else {
            // Hair as three slabs: a cap over the top of the head, a plate down the back and a
            // fringe to one side, each standing slightly proud of the head's box.
            b.box({0, 0.47f, -0.02f}, {0.27f, 0.07f, 0.26f}, look.hat);
            b.box({0, 0.3f, -0.2f}, {0.27f, 0.18f, 0.06f}, look.hat);
            b.box({0.12f, 0.41f, 0.22f}, {0.12f, 0.05f, 0.04f}, look.hat);
        }
    } else if (name == "arm") {
        // Ends at 0.01 above the shoulder joint and overlaps the hand below by 0.03, which keeps
        // the arm closed while it swings.
        b.box({0, -0.14f, 0}, {0.075f, 0.15f, 0.08f}, look.shirt);
        b.box({0, -0.34f, 0}, {0.065f, 0.08f, 0.07f}, helper ? pal::leather : pal::skin);  // work gloves
    } else if (name == "leg") {
        b.box({0, -0.17f, 0}, {0.09f, 0.18f, 0.095f}, look.trousers);
        // Set 0.03 forwards and longer than the leg is deep, so the foot points along +z, the way
        // the figure faces. The sole is 0.44 below the hip.
        b.box({0, -0.39f, 0.03f}, {0.095f, 0.05f, 0.13f}, helper ? pal::leather : pal::shoe);
    }
}

MeshData partMesh(std::string_view character, std::string_view name) {
    MeshBuilder b(109);
    b.setShadeJitter(0.02f);
    // Any character other than the three creatures is taken for a two-legged figure. A misspelt
    // part name gives a leg for a creature, but an empty mesh for a figure.
    if (character == "boar") boarPart(b, name);
    else if (character == "piglet") pigletPart(b, name);
    else if (character == "ram") ramPart(b, name);
    else figurePart(b, character, name);
    return b.take(0.0f);
}

// Items that fly to the player or a station, and the puff of a hit: one list, so that every one
// gets the shadow of something in flight.
const char* const kFlyingItems[] = {"log", "stone", "ore", "apple", "meat", "meat_cooked", "coin"};

// Adapts a builder that takes just a variant number to the library's callback, which also passes a
// material; the material is dropped. variants is the count, so a kind with 4 is meant for the
// numbers 0 to 3.
engine::MeshKind kind(std::string name, std::function<MeshData(int)> build, int variants = 1) {
    engine::MeshKind k;
    k.name = std::move(name);
    k.variants = variants;
    // The builder is moved into the callback, which then owns it; the record stays usable after
    // the caller's own function object is gone.
    k.build = [build = std::move(build)](int variant, std::string_view) { return build(variant); };
    return k;
}

// For shapes with a single form: the variant is ignored and the count stays at 1.
engine::MeshKind shape(std::string name, MeshData (*build)()) {
    return kind(std::move(name), [build](int) { return build(); });
}

// Sets no build callback, since a character has no mesh of its own; its parts are registered as
// kinds of their own in addCharacterKinds.
engine::MeshKind character(std::string name, engine::CharacterRig rig, float shadow) {
    engine::MeshKind k;
    k.name = std::move(name);
    k.rig = rig;
    k.characterShadow = shadow;
    return k;
}

// Unlike kind, this passes the material on and ignores the variant, and it sets usesMaterial,
// because the same kind looks different for grass, stone or water.
engine::MeshKind groundKind(std::string name, bool top, bool sides) {
    engine::MeshKind k;
    k.name = std::move(name);
    k.build = [top, sides](int, std::string_view material) { return ground(material, top, sides); };
    k.usesMaterial = true;
    k.underlay = true;
    k.shadow = engine::BlobShadow::None;
    return k;
}

}  // namespace

const std::vector<std::string>& groundMaterials() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A material added here also needs a case in addGroundTop, or it will look like grass.
    static const std::vector<std::string> list = {"grass", "path", "sand", "stone", "wood", "water"};
    return list;
}

namespace {

// The ground, in one piece or, wide, as tiles inside one set of sides.
void addGroundKinds(std::vector<engine::MeshKind>& kinds) {
    engine::MeshKind field = groundKind("ground", true, true);
    // These two strings must match the names of the kinds pushed below.
    field.tileTop = "ground.top";
    field.tileSides = "ground.sides";
    kinds.push_back(std::move(field));
    kinds.push_back(groundKind("ground.top", true, false));
    kinds.push_back(groundKind("ground.sides", false, true));
}

// The characters, drawn as posed parts, and their parts.
void addCharacterKinds(std::vector<engine::MeshKind>& kinds) {
    using engine::CharacterRig;
    kinds.push_back(character("player", CharacterRig::TwoLegs, 0.5f));
    kinds.push_back(character("helper", CharacterRig::TwoLegs, 0.5f));
    for (const char* who : {"boar", "piglet", "ram"}) kinds.push_back(character(who, CharacterRig::FourLegs, 0.75f));
    // Names each part as the character, a dot and the part, such as boar.head. The callback keeps
    // its own std::string copies, so it does not depend on the loop variables.
    auto parts = [&](const char* who, std::initializer_list<const char*> names) {
        for (const char* part : names)
            kinds.push_back(kind(std::string(who) + "." + part,
                                 [who = std::string(who), part = std::string(part)](int) { return partMesh(who, part); }));
    };
    for (const char* who : {"player", "helper"}) parts(who, {"body", "head", "arm", "leg"});
    // The creatures get no arm: their part functions would build a leg under that name.
    for (const char* who : {"boar", "piglet", "ram"}) parts(who, {"body", "head", "leg"});
}

}  // namespace

// Returns false if the library refused at least one kind, though the rest are still added.
bool registerGameModels(engine::MeshLibrary& library) {
    std::vector<engine::MeshKind> kinds;
    addGroundKinds(kinds);
    // The counts must fit the builders: trees have three sizes and a stump, fruit trees 0 to 6
    // apples, rocks three sizes.
    kinds.push_back(kind("tree", tree, 4));
    kinds.push_back(kind("pine", pine, 4));
    kinds.push_back(kind("fruit_tree", fruitTree, 7));
    kinds.push_back(kind("rock", [](int stage) { return rock(stage, false); }, 3));
    kinds.push_back(kind("metal", [](int stage) { return rock(stage, true); }, 3));
    kinds.push_back(kind("rubble", rubble, 2));
    kinds.push_back(shape("bush", bush));
    kinds.push_back(shape("fence", fence));
    kinds.push_back(kind("plot", plot, 2));
    kinds.push_back(kind("building", building, 3));
    // Uses the same builder as the real building, so the preview and the bought house match in
    // shape at each level; the tint's alpha of 0.45 is what sets it apart.
    engine::MeshKind ghost = kind("ghost", building, 3);  // a building not bought yet
    ghost.plainTint = {0.55f, 0.85f, 1.0f, 0.45f};
    kinds.push_back(std::move(ghost));
    kinds.push_back(shape("fire_station", fireStation));
    kinds.push_back(shape("upgrade_station", upgradeStation));
    kinds.push_back(shape("cave_arch", caveArch));
    kinds.push_back(shape("wall_stone", wallStone));
    kinds.push_back(shape("gate", gate));
    for (const char* name : kFlyingItems) {
        // The name is copied into the callback and turned into a string_view only while item runs,
        // so the view never outlives its text.
        engine::MeshKind k = kind(name, [name = std::string(name)](int) { return item(name); });
        k.shadow = engine::BlobShadow::Flying;
        kinds.push_back(std::move(k));
    }
    engine::MeshKind puff = shape("hit_puff", hitPuff);
    puff.shadow = engine::BlobShadow::Flying;
    kinds.push_back(std::move(puff));
    engine::MeshKind guide = shape("arrow", arrow);
    guide.plainTint = {1.0f, 0.80f, 0.24f, 1.0f};
    kinds.push_back(std::move(guide));
    for (const char* name : {"axe", "pickaxe", "sword"})
        kinds.push_back(kind(name, [name = std::string(name)](int) { return weapon(name); }));
    addCharacterKinds(kinds);

    bool all = true;
    // add stands before && so that it runs for each kind; with all first, one refusal would skip
    // every kind after it.
    for (auto& k : kinds) all = library.add(std::move(k)) && all;
    return all;
}

}  // namespace game
