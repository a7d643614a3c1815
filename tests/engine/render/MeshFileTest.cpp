// The model file reader: a well-formed file gives its parts with their coarse copies hung on
// them; every kind of damage gives no parts and says what is wrong.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/render/MeshFile.h"

namespace {

using engine::MeshFile;

// A file of one-triangle parts, each vertex on bone `bone`; `index` is the triangle's last index.
std::vector<uint8_t> File(const std::vector<std::string>& names, uint16_t index = 2, uint8_t bone = 3) {
    std::vector<uint8_t> out = {'K', 'V', 'M', 'E', 'S', 'H', '0', '1'};
    // Appends the value's raw bytes in the host's byte order with no padding between fields, so
    // each vertex takes 12 + 3 + 1 + 4 + 4 = 24 bytes.
    auto put = [&](const void* p, size_t n) { out.insert(out.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n); };
    const uint32_t count = static_cast<uint32_t>(names.size());
    put(&count, 4);
    for (const std::string& name : names) {
        // The name follows its 16-bit length with no terminator, so an empty name is just a zero
        // length.
        const uint16_t len = static_cast<uint16_t>(name.size());
        put(&len, 2);
        put(name.data(), name.size());
        const uint32_t vertices = 3, indices = 3;
        put(&vertices, 4);
        put(&indices, 4);
        for (int v = 0; v < 3; ++v) {
            // The corners come out as (0, 0, 0.5), (1, 0, 0.5) and (0, 1, 0.5).
            const float p[3] = {static_cast<float>(v == 1), static_cast<float>(v == 2), 0.5f};
            put(p, 12);
            const int8_t n[3] = {0, 0, 127};
            put(n, 3);
            put(&bone, 1);
            const uint16_t uv[2] = {65535, 0};
            put(uv, 4);
            const uint8_t c[4] = {255, 128, 0, 255};
            put(c, 4);
        }
        // With three vertices, only 0 to 2 are valid, so passing 3 as `index` makes a complete
        // file with one bad reference.
        const uint16_t tri[3] = {0, 1, index};
        put(tri, 6);
    }
    return out;
}

TEST(MeshFile, ReadsPartsAndHangsTheCoarseCopies) {
    std::string error;
    const auto parts = MeshFile::Parse(File({"body", "body.low", "hat"}), error);
    EXPECT_EQ(error, "");
    // Three parts go in and two come out: "body.low" is reached through "body" and has no entry of
    // its own.
    ASSERT_EQ(parts.size(), 2u);
    const auto& body = *parts.at("body");
    ASSERT_TRUE(body.lowDetail);
    EXPECT_EQ(body.lowDetail->name, "body.low");
    EXPECT_FALSE(parts.at("hat")->lowDetail);
    ASSERT_EQ(body.vertices.size(), 3u);
    EXPECT_EQ(body.vertices[1].position, glm::vec3(1, 0, 0.5f));
    // Packed values come back as floats: normal 127 becomes 1, uv 65535 becomes 1 and colour 128
    // becomes 128/255, while the bone number stays unscaled.
    EXPECT_EQ(body.vertices[0].normal, glm::vec3(0, 0, 1));
    EXPECT_EQ(body.vertices[0].bone, 3.0f);
    EXPECT_EQ(body.vertices[0].uv, glm::vec2(1, 0));
    EXPECT_NEAR(body.vertices[0].color.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(body.indices, (std::vector<uint32_t>{0, 1, 2}));
}

TEST(MeshFile, DamageGivesNoPartsAndTheReason) {
    const std::vector<uint8_t> good = File({"body"});
    // The edits below rely on the layout of a one-part "body" file: magic at 0, part count at 8,
    // name length at 12, name at 14, vertex count at 18, index count at 22, vertices from 26 and
    // indices from 98, 104 bytes in all. Another name length would shift everything after it.
    std::vector<uint8_t> magic = good, longer = good, hugeCount = good, odd = File({"body"});
    magic[3] = 'X';
    longer.push_back(0);
    hugeCount[20] = 0xff;  // the vertex count's high byte (after the name "body")
    hugeCount[21] = 0xff;
    // Four indices would also need 8 bytes where 6 remain, yet the reason expected is the count,
    // not truncation.
    odd[22] = 4;           // four indices: not whole triangles
    const struct {
        std::vector<uint8_t> bytes;
        const char* says;
    } cases[] = {
        {{}, "not a mesh file"},
        {magic, "not a mesh file"},
        {std::vector<uint8_t>(good.begin(), good.end() - 1), "body: truncated"},
        {std::vector<uint8_t>(good.begin(), good.begin() + 14), "truncated at part 0"},
        {hugeCount, "body: truncated"},
        {odd, "not whole triangles"},
        {longer, "1 bytes after the last part"},
        {File({"body"}, 3), "index 3 past its 3 vertices"},
        {File({"hat.low"}), "hat.low has no full-detail part"},
        {File({"body", "body"}), "part body appears twice"},
        {File({""}), "part 0 has no name"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a message left by an earlier one can't satisfy the search.
        std::string error;
        EXPECT_TRUE(MeshFile::Parse(c.bytes, error).empty()) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(MeshFile, AMissingFileNamesItsPath) {
    std::string error;
    EXPECT_TRUE(MeshFile::Load("/no/such/dir/players.kvm", error).empty());
    EXPECT_EQ(error, "cannot open /no/such/dir/players.kvm");
}

} // namespace
