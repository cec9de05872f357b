#pragma once
// An 8-bit image that starts black. Zeroed by calloc, whose fresh pages cost nothing until something
// is written to them: filling a 4 MiB atlas at start would touch every page of it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

namespace desktop {

class ZeroedPixels {
public:
    explicit ZeroedPixels(std::size_t size) : size_(size), bytes_(static_cast<std::uint8_t*>(std::calloc(size, 1))) {
        if (!bytes_ && size > 0) throw std::bad_alloc();
    }

    std::uint8_t* data() { return bytes_.get(); }
    const std::uint8_t* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }
    std::uint8_t& operator[](std::size_t i) { return bytes_[i]; }
    std::uint8_t operator[](std::size_t i) const { return bytes_[i]; }
    std::uint8_t* begin() { return data(); }
    std::uint8_t* end() { return data() + size_; }

private:
    struct Free {
        void operator()(std::uint8_t* p) const { std::free(p); }
    };
    std::size_t size_;
    std::unique_ptr<std::uint8_t[], Free> bytes_;
};

}  // namespace desktop
