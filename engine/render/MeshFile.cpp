/*
 * Turns the bytes of a mesh file into a map of named meshes, or into an empty map and a reason.
 * Load reads the whole file into memory and hands it to Parse, which walks it once from front to
 * back through a Reader cursor. Each size is checked against the bytes left before anything is
 * read or allocated. Coarse copies are linked to their parts only after the last part is read, so
 * their order in the file doesn't matter.
 */
#include "engine/render/MeshFile.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

constexpr char kMagic[8] = {'K', 'V', 'M', 'E', 'S', 'H', '0', '1'};
// Position, normal, bone, uv and colour: 24 bytes. It must match the reads in Parse's vertex loop,
// which rely on one size check made beforehand.
constexpr size_t kVertexBytes = 12 + 3 + 1 + 4 + 4;

// Bounds-checked little-endian reads over the file's bytes.
class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    // Subtracting can't wrap, as at_ stays within the size while callers check first; at_ + n
    // could overflow.
    bool Has(size_t n) const { return n <= bytes_.size() - at_; }
    size_t Left() const { return bytes_.size() - at_; }
    template <typename T>
    T Get() {
        T v;
        // Copied because fields follow names of any length and so may be unaligned. There is no
        // bounds check here: callers ask Has or Left first.
        std::memcpy(&v, bytes_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return v;
    }
    const uint8_t* Take(size_t n) {
        const uint8_t* p = bytes_.data() + at_;
        at_ += n;
        return p;
    }

private:
    const std::vector<uint8_t>& bytes_;
    size_t at_ = 0;
};

} // namespace

MeshFile::Parts MeshFile::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return {};
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Parts parts = Parse(bytes, error);
    // Parse clears the error on entry, so text here means this parse failed.
    if (!error.empty()) error = path + ": " + error;
    return parts;
}

MeshFile::Parts MeshFile::Parse(const std::vector<uint8_t>& bytes, std::string& error) {
    error.clear();
    Reader r(bytes);
    auto fail = [&](const std::string& why) {
        error = why;
        return Parts{};
    };
    if (!r.Has(sizeof(kMagic) + 4) || std::memcmp(r.Take(sizeof(kMagic)), kMagic, sizeof(kMagic)) != 0)
        return fail("not a mesh file (no KVMESH01 header)");
    const uint32_t count = r.Get<uint32_t>();
    Parts parts;
    for (uint32_t p = 0; p < count; ++p) {
        if (!r.Has(2)) return fail("truncated at part " + std::to_string(p));
        const uint16_t nameLength = r.Get<uint16_t>();
        // The 8 covers the two u32 counts read after the name.
        if (!r.Has(nameLength + 8u)) return fail("truncated at part " + std::to_string(p));
        const uint8_t* name = r.Take(nameLength);
        auto mesh = std::make_shared<Mesh>();
        mesh->name.assign(reinterpret_cast<const char*>(name), nameLength);
        const uint32_t vertices = r.Get<uint32_t>(), indices = r.Get<uint32_t>();
        if (mesh->name.empty()) return fail("part " + std::to_string(p) + " has no name");
        if (indices % 3 != 0) return fail(mesh->name + ": " + std::to_string(indices) + " indices are not whole triangles");
        // Dividing avoids overflow, and the first test keeps the subtraction from wrapping. With
        // 100 bytes left, 3 vertices pass (100 / 24 = 4) and leave 28 bytes, room for 14 indices.
        if (vertices > r.Left() / kVertexBytes || indices > (r.Left() - vertices * kVertexBytes) / 2)
            return fail(mesh->name + ": truncated");
        mesh->vertices.resize(vertices);
        for (Vertex& v : mesh->vertices) {
            v.position.x = r.Get<float>();
            v.position.y = r.Get<float>();
            v.position.z = r.Get<float>();
            for (int k = 0; k < 3; ++k) v.normal[k] = static_cast<float>(r.Get<int8_t>()) / 127.0f;
            v.bone = static_cast<float>(r.Get<uint8_t>());
            v.uv.x = static_cast<float>(r.Get<uint16_t>()) / 65535.0f;
            v.uv.y = static_cast<float>(r.Get<uint16_t>()) / 65535.0f;
            for (int k = 0; k < 4; ++k) v.color[k] = static_cast<float>(r.Get<uint8_t>()) / 255.0f;
            if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) || !std::isfinite(v.position.z))
                return fail(mesh->name + ": a vertex is not a number");
            const float len = glm::length(v.normal);
            // A zero normal would divide by zero, so it becomes straight up.
            v.normal = len > 0.0f ? v.normal / len : glm::vec3(0.0f, 1.0f, 0.0f);
        }
        mesh->indices.resize(indices);
        for (uint32_t& i : mesh->indices) {
            i = r.Get<uint16_t>();
            if (i >= vertices) return fail(mesh->name + ": index " + std::to_string(i) + " past its " + std::to_string(vertices) + " vertices");
        }
        mesh->MarkChanged();
        if (!parts.emplace(mesh->name, mesh).second) return fail("part " + mesh->name + " appears twice");
    }
    if (r.Left() != 0) return fail(std::to_string(r.Left()) + " bytes after the last part");
    // Hang each coarse copy on its part.
    for (auto it = parts.begin(); it != parts.end();) {
        const std::string& name = it->first;
        constexpr std::string_view kLow = ".low";
        // A part named just ".low" has no base name and stays an ordinary part.
        if (name.size() > kLow.size() && name.compare(name.size() - kLow.size(), kLow.size(), kLow) == 0) {
            auto full = parts.find(name.substr(0, name.size() - kLow.size()));
            if (full == parts.end()) return fail(name + " has no full-detail part");
            full->second->lowDetail = it->second;
            // The full part's shared pointer keeps the coarse mesh alive; name dangles from here
            // on.
            it = parts.erase(it);
        } else {
            ++it;
        }
    }
    return parts;
}

} // namespace engine
