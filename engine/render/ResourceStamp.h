#pragma once
#include <cstdint>

namespace engine {

// Version of a mesh or texture: unique across every resource and every change, and renewed when
// the resource is copied, so a backend's cached copy keyed by (address, version) can never be
// mistaken for a new or edited resource at a reused address. Holding one as a member lets the
// resource keep its default copy operations.
class ResourceStamp {
public:
    ResourceStamp() : value_(Next()) {}
    ResourceStamp(const ResourceStamp&) : value_(Next()) {}
    ResourceStamp& operator=(const ResourceStamp&) {
        value_ = Next();
        return *this;
    }
    void Renew() { value_ = Next(); }
    uint64_t value() const { return value_; }

private:
    static uint64_t Next();
    uint64_t value_;
};

} // namespace engine
