#include "GlStillGeometry.h"

#include "GlApi.h"
#include "GlFrustum.h"
#include "GlInstanceBuffer.h"
#include "GlMatrix.h"
#include "GlTexture.h"
#include "render/Material.h"
#include "render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace lantern {

namespace {

void Attribute(int location, int components, size_t stride, size_t offset) {
    glEnableVertexAttribArray(static_cast<GLuint>(location));
    glVertexAttribPointer(static_cast<GLuint>(location), components, GL_FLOAT, GL_FALSE,
                          static_cast<GLsizei>(stride), reinterpret_cast<const void*>(offset));
}

// The merged vertices are placed already: the per-copy matrices the mesh shader reads are
// left to constant identities, so the one shader draws both kinds of mesh.
void UseIdentityPlacement() {
    for (int column = 0; column < 4; ++column) {
        const GLuint location = static_cast<GLuint>(INSTANCE_MODEL_LOCATION + column);
        glVertexAttrib4f(location, column == 0 ? 1.0f : 0.0f, column == 1 ? 1.0f : 0.0f,
                         column == 2 ? 1.0f : 0.0f, column == 3 ? 1.0f : 0.0f);
    }
    for (int column = 0; column < 3; ++column) {
        const GLuint location = static_cast<GLuint>(INSTANCE_NORMAL_LOCATION + column);
        glVertexAttrib3f(location, column == 0 ? 1.0f : 0.0f, column == 1 ? 1.0f : 0.0f,
                         column == 2 ? 1.0f : 0.0f);
    }
}

Vec3 TurnNormal(const Mat3& matrix, Vec3 n) {
    const float* m = matrix.m;
    return {m[0] * n.x + m[3] * n.y + m[6] * n.z, m[1] * n.x + m[4] * n.y + m[7] * n.z,
            m[2] * n.x + m[5] * n.y + m[8] * n.z};
}

// Room for what a rebuild holds and a quarter more, so that pieces joining later are added
// without a rebuild for a while.
int CapacityFor(int count, int capacity) {
    return count <= capacity ? capacity : count + count / 4;
}

} // namespace

GlStillGeometry::~GlStillGeometry() {
    for (Group& group : groups) {
        glDeleteVertexArrays(1, &group.vertexArray);
        glDeleteBuffers(1, &group.vertexBuffer);
        glDeleteBuffers(1, &group.indexBuffer);
    }
}

void GlStillGeometry::BeginFrame() {
    ++frame;
    offered.clear();
}

bool GlStillGeometry::Takes(const Renderer& renderer, GlMeshHandle mesh, const Material& material,
                            const GlTexture& texture) {
    Record& record = RecordOf(renderer);
    if (record.left) {
        return false;
    }
    const bool unchanged = Unchanged(record, renderer, mesh, material, texture);
    const bool seenLastFrame = record.seenFrame + 1 == frame;
    record.renderer = &renderer;
    record.seenFrame = frame;
    if (record.member) {
        if (!unchanged) {
            Leave(record);
            return false;
        }
        offered.push_back(renderer.Id().index);
        return true;
    }
    record.stillFrames = unchanged && seenLastFrame ? record.stillFrames + 1 : 1;
    Remember(record, renderer, mesh, material, texture);
    if (record.stillFrames < STILL_FRAMES) {
        return false;
    }
    Join(renderer.Id().index);
    offered.push_back(renderer.Id().index);
    return true;
}

void GlStillGeometry::EndFrame() {
    for (uint32_t index : members) {
        Record& record = records[index];
        if (record.member && record.seenFrame != frame) {
            Leave(record);
        }
    }
    std::swap(members, offered);
    for (int group = 0; group < static_cast<int>(groups.size()); ++group) {
        // Rebuilding drops the blanks and adds the new members in one go.
        if (groups[group].blankIndices * 2 > groups[group].indexCount) {
            Rebuild(group);
        } else {
            ApplyBlanks(group);
            AddJoined(group);
        }
    }
    joined.clear();
    blanks.clear();
    if (reorder) {
        // The floors under walls and furniture fail the depth test where those were drawn first.
        // Squares as low as each other keep the order they were made in (a stable sort would
        // allocate).
        std::sort(drawOrder.begin(), drawOrder.end(), [this](int a, int b) {
            return groups[a].lowestTop != groups[b].lowestTop ? groups[a].lowestTop > groups[b].lowestTop
                                                              : a < b;
        });
        reorder = false;
    }
}

void GlStillGeometry::Draw(GlFrameStats& stats, const GlFrustum& frustum,
                           const std::function<void(const GlTexture&)>& use) const {
    bool placed = false;
    for (const int index : drawOrder) {
        const Group& group = groups[index];
        const int drawn = group.indexCount - group.blankIndices;
        if (drawn == 0 || !frustum.SeesBox(group.low, group.high)) {
            continue;
        }
        if (!placed) {
            UseIdentityPlacement();
            placed = true;
        }
        use(*group.texture);
        glBindVertexArray(group.vertexArray);
        glDrawElements(GL_TRIANGLES, group.indexCount, GL_UNSIGNED_INT, nullptr);
        stats.drawCalls += 1;
        stats.triangles += drawn / 3;
    }
}

GlStillGeometry::Record& GlStillGeometry::RecordOf(const Renderer& renderer) {
    const HandleId id = renderer.Id();
    if (id.index >= records.size()) {
        records.resize(id.index + 1);
    }
    Record& record = records[id.index];
    if (record.id != id) {
        // A new renderer in a slot that an earlier one had: the earlier one is gone.
        if (record.member) {
            Leave(record);
        }
        record = Record{.id = id};
    }
    return record;
}

bool GlStillGeometry::Unchanged(const Record& record, const Renderer& renderer, GlMeshHandle mesh,
                                const Material& material, const GlTexture& texture) const {
    return record.stamp == renderer.GetTransform().WorldStamp() && record.mesh == mesh &&
           record.material == &material && record.color == material.color && record.lit == material.lit &&
           record.texture == &texture;
}

void GlStillGeometry::Remember(Record& record, const Renderer& renderer, GlMeshHandle mesh,
                               const Material& material, const GlTexture& texture) {
    record.stamp = renderer.GetTransform().WorldStamp();
    record.mesh = mesh;
    record.material = &material;
    record.color = material.color;
    record.lit = material.lit;
    record.texture = &texture;
}

void GlStillGeometry::Join(uint32_t index) {
    Record& record = records[index];
    record.member = true;
    record.indexCount = 0;
    Measure(record);
    record.group = GroupFor(record);
    Enclose(groups[record.group], record);
    reorder = true;
    joined.push_back(index);
}

void GlStillGeometry::Leave(Record& record) {
    record.member = false;
    record.left = true;
    if (record.indexCount > 0) {
        groups[record.group].blankIndices += record.indexCount;
        blanks.push_back({record.group, record.firstIndex, record.indexCount});
    }
}

void GlStillGeometry::Measure(Record& record) {
    const Transform& transform = record.renderer->GetTransform();
    const Mat4 model = ModelMatrix(transform.Position(), transform.Rotation(), transform.WorldScale());
    const std::vector<Vec3>& positions = record.renderer->mesh->Data().positions;
    record.low = record.high =
        positions.empty() ? transform.Position() : model.TransformPoint(positions.front());
    for (const Vec3 p : positions) {
        const Vec3 placed = model.TransformPoint(p);
        record.low = {std::min(record.low.x, placed.x), std::min(record.low.y, placed.y),
                      std::min(record.low.z, placed.z)};
        record.high = {std::max(record.high.x, placed.x), std::max(record.high.y, placed.y),
                       std::max(record.high.z, placed.z)};
    }
}

int GlStillGeometry::GroupFor(const Record& record) {
    // The squares are centred on the world's origin, which levels are laid out around.
    const Vec3 middle = (record.low + record.high) * 0.5f;
    const int cellX = static_cast<int>(std::floor(middle.x / CELL_SIZE + 0.5f));
    const int cellZ = static_cast<int>(std::floor(middle.z / CELL_SIZE + 0.5f));
    for (int index = 0; index < static_cast<int>(groups.size()); ++index) {
        const Group& group = groups[index];
        if (group.texture == record.texture && group.cellX == cellX && group.cellZ == cellZ) {
            return index;
        }
    }
    return MakeGroup(record.texture, cellX, cellZ);
}

void GlStillGeometry::Enclose(Group& group, const Record& record) {
    if (!group.bounded) {
        group.low = record.low;
        group.high = record.high;
        group.lowestTop = record.high.y;
        group.bounded = true;
        return;
    }
    group.low = {std::min(group.low.x, record.low.x), std::min(group.low.y, record.low.y),
                 std::min(group.low.z, record.low.z)};
    group.high = {std::max(group.high.x, record.high.x), std::max(group.high.y, record.high.y),
                  std::max(group.high.z, record.high.z)};
    group.lowestTop = std::min(group.lowestTop, record.high.y);
}

int GlStillGeometry::MakeGroup(const GlTexture* texture, int cellX, int cellZ) {
    const int index = static_cast<int>(groups.size());
    Group& group = groups.emplace_back();
    drawOrder.push_back(index);
    group.texture = texture;
    group.cellX = cellX;
    group.cellZ = cellZ;
    glGenVertexArrays(1, &group.vertexArray);
    glGenBuffers(1, &group.vertexBuffer);
    glGenBuffers(1, &group.indexBuffer);
    glBindVertexArray(group.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, group.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, group.indexBuffer);
    Attribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
    Attribute(1, 3, sizeof(Vertex), offsetof(Vertex, normal));
    Attribute(2, 2, sizeof(Vertex), offsetof(Vertex, uv));
    Attribute(INSTANCE_COLOR_LOCATION, 4, sizeof(Vertex), offsetof(Vertex, color));
    Attribute(INSTANCE_LIT_LOCATION, 1, sizeof(Vertex), offsetof(Vertex, lit));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return index;
}

void GlStillGeometry::AddJoined(int groupIndex) {
    Group& group = groups[groupIndex];
    vertices.clear();
    indices.clear();
    for (uint32_t index : joined) {
        Record& record = records[index];
        if (record.member && record.group == groupIndex) {
            Place(record, group.vertexCount, group.indexCount);
        }
    }
    if (indices.empty()) {
        return;
    }
    const int vertexCount = group.vertexCount + static_cast<int>(vertices.size());
    const int indexCount = group.indexCount + static_cast<int>(indices.size());
    if (vertexCount > group.vertexCapacity || indexCount > group.indexCapacity) {
        Rebuild(groupIndex);
        return;
    }
    Upload(group, group.vertexCount, group.indexCount);
    group.vertexCount = vertexCount;
    group.indexCount = indexCount;
}

void GlStillGeometry::ApplyBlanks(int groupIndex) {
    // A frame with nothing to blank in this square makes no GL call for it.
    bool bound = false;
    for (const Blank& blank : blanks) {
        if (blank.group != groupIndex) {
            continue;
        }
        if (!bound) {
            glBindVertexArray(groups[groupIndex].vertexArray);
            bound = true;
        }
        // Three times the same corner: a triangle without area, which draws nothing.
        indices.assign(static_cast<size_t>(blank.indexCount), 0);
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(blank.firstIndex * sizeof(uint32_t)),
                        static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data());
    }
    if (bound) {
        glBindVertexArray(0);
    }
}

void GlStillGeometry::Rebuild(int groupIndex) {
    Group& group = groups[groupIndex];
    reorder = true;
    // Highest first, floors last: under a camera that looks down, higher surfaces are nearer, so
    // the floor pixels that walls and furniture cover fail the depth test instead of being lit
    // and then drawn over. Pieces as high as each other keep the order they were offered in.
    byHeight.clear();
    group.bounded = false;
    for (uint32_t index : members) {
        const Record& record = records[index];
        if (record.member && record.group == groupIndex) {
            byHeight.push_back({record.high.y, index});
            Enclose(group, record);
        }
    }
    std::stable_sort(byHeight.begin(), byHeight.end(),
                     [](const Piece& a, const Piece& b) { return a.top > b.top; });
    vertices.clear();
    indices.clear();
    for (const Piece& piece : byHeight) {
        Place(records[piece.index], 0, 0);
    }
    group.vertexCount = static_cast<int>(vertices.size());
    group.indexCount = static_cast<int>(indices.size());
    group.blankIndices = 0;
    const int vertexCapacity = CapacityFor(group.vertexCount, group.vertexCapacity);
    const int indexCapacity = CapacityFor(group.indexCount, group.indexCapacity);
    glBindVertexArray(group.vertexArray);
    if (vertexCapacity != group.vertexCapacity) {
        glBindBuffer(GL_ARRAY_BUFFER, group.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity * sizeof(Vertex)), nullptr,
                     GL_DYNAMIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        group.vertexCapacity = vertexCapacity;
    }
    if (indexCapacity != group.indexCapacity) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity * sizeof(uint32_t)),
                     nullptr, GL_DYNAMIC_DRAW);
        group.indexCapacity = indexCapacity;
    }
    glBindVertexArray(0);
    Upload(group, 0, 0);
}

void GlStillGeometry::Upload(Group& group, int vertexOffset, int indexOffset) {
    if (indices.empty()) {
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, group.vertexBuffer);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(vertexOffset * sizeof(Vertex)),
                    static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // The element buffer belongs to the vertex array, so it is written through it.
    glBindVertexArray(group.vertexArray);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(indexOffset * sizeof(uint32_t)),
                    static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data());
    glBindVertexArray(0);
}

void GlStillGeometry::Place(Record& record, int vertexBase, int indexBase) {
    record.firstIndex = indexBase + static_cast<int>(indices.size());
    record.indexCount = 0;
    const Transform& transform = record.renderer->GetTransform();
    const Vec3 scale = transform.WorldScale();
    if (IsFlat(scale)) {
        return;
    }
    const Quat rotation = transform.Rotation();
    const Mat4 model = ModelMatrix(transform.Position(), rotation, scale);
    const Mat3 normalMatrix = NormalMatrix(rotation, scale);
    const MeshData& data = record.renderer->mesh->Data();
    const auto first = static_cast<uint32_t>(vertexBase + static_cast<int>(vertices.size()));
    for (size_t i = 0; i < data.positions.size(); ++i) {
        const Vec3 position = model.TransformPoint(data.positions[i]);
        const Vec3 normal = TurnNormal(normalMatrix, i < data.normals.size() ? data.normals[i] : Vec3::Up());
        const Vec2 uv = i < data.uvs.size() ? data.uvs[i] : Vec2{};
        vertices.push_back({{position.x, position.y, position.z},
                            {normal.x, normal.y, normal.z},
                            {uv.x, uv.y},
                            {record.color.r, record.color.g, record.color.b, 1.0f},
                            record.lit ? 1.0f : 0.0f});
    }
    // A mirroring scale turns the triangles inside out; swapping two corners turns them back,
    // so every merged triangle winds as the front faces of the unmirrored draws do.
    const bool mirrored = scale.x * scale.y * scale.z < 0;
    for (size_t i = 0; i + 2 < data.indices.size(); i += 3) {
        indices.push_back(first + data.indices[i]);
        indices.push_back(first + data.indices[mirrored ? i + 2 : i + 1]);
        indices.push_back(first + data.indices[mirrored ? i + 1 : i + 2]);
    }
    record.indexCount = static_cast<int>(indices.size()) - (record.firstIndex - indexBase);
}

} // namespace lantern
