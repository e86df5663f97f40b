/*
 * Builds its line program and vertex layout once in Create, and packs each group's distinct lines
 * into one shared buffer in SetLines. In Draw each group becomes one GL_LINES call over its own
 * range of that buffer, with the group's width and colour. ranges_ holds the groups in buffer
 * order, each with its first vertex and vertex count, and lines_ holds the total. Draw shows
 * nothing until SetLines has filled at least one range. Forget lets the object be destroyed after
 * its context is gone without any GL call.
 */
#include "outline_drawer.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_set>
#include <utility>

#include "world_render/gl_program.h"

namespace level_view {

namespace {

const char* const kVertexSource = R"(#version 330 core
layout(location = 0) in vec3 point;
uniform mat4 viewProjection;
void main() {
    gl_Position = viewProjection * vec4(point, 1.0);
}
)";

const char* const kFragmentSource = R"(#version 330 core
uniform vec3 lineColour;
out vec4 colour;
void main() {
    colour = vec4(lineColour, 1.0);
}
)";

// A line's two ends as their bits: lines of the same bits draw the same
// pixels.
using LineBits = std::array<std::uint32_t, 6>;

// Mixes the six words one at a time, xor then multiply, and at the end folds the bits above bit 29
// down into the lower ones.
struct LineBitsHash {
    std::size_t operator()(const LineBits& bits) const {
        std::uint64_t hash = 1469598103934665603ull;
        for (const std::uint32_t word : bits) hash = (hash ^ word) * 1099511628211ull;
        return static_cast<std::size_t>(hash ^ (hash >> 29));
    }
};

// Compares the lines as raw bytes, not as floats, so a line counts as a repeat only when its six
// coordinates are bit for bit the same.
LineBits BitsOf(const LineSegment& line) {
    LineBits bits;
    static_assert(sizeof bits == sizeof line, "a line is its six coordinates");
    std::memcpy(bits.data(), &line, sizeof bits);
    return bits;
}

// The group's lines, each drawn once: a group is one colour drawn over
// what is below it without depth or blending, so a line drawn again in it
// changes no pixel (a route that goes back and forth along the same legs).
std::vector<LineSegment> DistinctLines(const std::vector<LineSegment>& lines) {
    // Both containers are reserved for every line up front, so neither grows during the loop. The
    // first copy of each line keeps its place, so the lines are drawn in the group's order.
    std::unordered_set<LineBits, LineBitsHash> seen;
    seen.reserve(lines.size());
    std::vector<LineSegment> distinct;
    distinct.reserve(lines.size());
    for (const LineSegment& line : lines)
        if (seen.insert(BitsOf(line)).second) distinct.push_back(line);
    return distinct;
}

}  // namespace

// Returns null when LinkProgram fails, leaving its message in `error`. A uniform the linker
// dropped gets location -1, which glUniform calls ignore.
std::unique_ptr<OutlineDrawer> OutlineDrawer::Create(std::string* error) {
    world_render::GlName program = world_render::LinkProgram(kVertexSource, kFragmentSource, error);
    if (!program) return nullptr;
    std::unique_ptr<OutlineDrawer> drawer(new OutlineDrawer);
    drawer->program_ = std::move(program);
    drawer->viewProjection_ = glGetUniformLocation(drawer->program_.get(), "viewProjection");
    drawer->colour_ = glGetUniformLocation(drawer->program_.get(), "lineColour");
    drawer->array_ = world_render::MakeGlName(world_render::GlKind::VertexArray);
    drawer->buffer_ = world_render::MakeGlName(world_render::GlKind::Buffer);
    // The vertex array records attribute 0 as three floats a vertex, one Vec3 apart, read from
    // buffer_. SetLines only refills that buffer, so this layout stays valid for the object's
    // life.
    glBindVertexArray(drawer->array_.get());
    glBindBuffer(GL_ARRAY_BUFFER, drawer->buffer_.get());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(world::Vec3), nullptr);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return drawer;
}

// For example, group A holding [L1, L2, L1], an empty group B and group C holding [L3] give A the
// range first 0, count 4; B no range; and C the range first 4, count 2. lines_ is then 3.
void OutlineDrawer::SetLines(const std::vector<OutlineGroup>& groups) {
    static_assert(sizeof(LineSegment) == 2 * sizeof(world::Vec3), "a line is its two ends, packed");
    ranges_.clear();
    lines_ = 0;
    std::vector<LineSegment> all;
    for (const OutlineGroup& group : groups) {
        const std::vector<LineSegment> distinct = DistinctLines(group.lines);
        // An empty group gets no range, so Draw never issues a call of zero vertices for it.
        if (distinct.empty()) continue;
        // first and count are in vertices, two for each line, and `all.size()` before the insert
        // is where this group starts.
        ranges_.push_back({group.style, all.size() * 2, distinct.size() * 2});
        all.insert(all.end(), distinct.begin(), distinct.end());
    }
    lines_ = all.size();
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.get());
    // glBufferData replaces the whole store each time, with zero bytes when every group is empty.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(LineSegment)), all.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void OutlineDrawer::Draw(const world_render::ViewCamera& camera, int width, int height) const {
    // Also returns for a zero or negative size, which would otherwise give a degenerate viewport
    // and projection.
    if (ranges_.empty() || width <= 0 || height <= 0) return;
    glViewport(0, 0, width, height);
    // These are set on every call because other drawing in the same context may have changed them.
    // With them off, each group paints straight over the scene and over the groups before it.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(program_.get());
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, world_render::ViewProjection(camera, width, height).data());
    glBindVertexArray(array_.get());
    for (const Range& range : ranges_) {
        // Only the width and colour change between ranges; the program and vertex array stay bound
        // for all of them.
        glLineWidth(range.style.width);
        glUniform3f(colour_, range.style.r, range.style.g, range.style.b);
        glDrawArrays(GL_LINES, static_cast<GLint>(range.first), static_cast<GLsizei>(range.count));
    }
    glBindVertexArray(0);
    glUseProgram(0);
}

void OutlineDrawer::Forget() {
    program_.Forget();
    array_.Forget();
    buffer_.Forget();
}

}  // namespace level_view
