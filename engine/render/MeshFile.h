#pragma once
#include "engine/render/Mesh.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

// Reads a file of named meshes written by the model scripts (tools/models/): smooth-shaded,
// skinned parts, each vertex bound to one bone. A part named "<name>.low" becomes the coarse
// copy (Mesh::lowDetail) of the part <name>. Layout, little endian: the magic "KVMESH01", a u32
// part count, then per part a u16 name length and the name, u32 vertex and index counts, the
// vertices (3 f32 position, 3 i8 normal ×127, u8 bone, 2 u16 uv ×65535, 4 u8 colour) and u16
// indices.
class MeshFile {
public:
    using Parts = std::map<std::string, std::shared_ptr<Mesh>>;

    // The parts of the file at `path`. A missing, truncated or malformed file gives no parts and
    // the reason in `error` (the caller logs it with what it falls back to).
    static Parts Load(const std::string& path, std::string& error);
    static Parts Parse(const std::vector<uint8_t>& bytes, std::string& error);
};

} // namespace engine
