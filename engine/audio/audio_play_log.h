#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

namespace engine {

// One play as the silent backend saw it.
struct AudioPlayRecord {
    std::string clip;
    float volume = 1.0f;
    bool loop = false;
    bool mute = false;
    std::string source;  // scene object path of the playing source
    double time = 0.0;   // scaled game time of the play
};

// The latest plays, oldest first, in a ring of fixed size. A slot keeps its strings' buffers
// when it is written again, so recording a play allocates nothing in a long run.
class AudioPlayLog {
public:
    explicit AudioPlayLog(std::size_t capacity);

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const AudioPlayRecord& operator[](std::size_t i) const { return slots_[(first_ + i) % slots_.size()]; }
    const AudioPlayRecord& back() const { return (*this)[size_ - 1]; }
    void clear() { first_ = size_ = 0; }
    // The slot for a new record, the oldest one's when the ring is full; the caller fills every field.
    AudioPlayRecord& push();

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = AudioPlayRecord;
        using difference_type = std::ptrdiff_t;
        using pointer = const AudioPlayRecord*;
        using reference = const AudioPlayRecord&;
        const_iterator() = default;
        const_iterator(const AudioPlayLog* log, std::size_t i) : log_(log), i_(i) {}
        const AudioPlayRecord& operator*() const { return (*log_)[i_]; }
        const AudioPlayRecord* operator->() const { return &(*log_)[i_]; }
        const_iterator& operator++() { ++i_; return *this; }
        const_iterator operator++(int) { auto old = *this; ++i_; return old; }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }
    private:
        const AudioPlayLog* log_ = nullptr;
        std::size_t i_ = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }

private:
    std::vector<AudioPlayRecord> slots_;
    std::size_t first_ = 0;
    std::size_t size_ = 0;
};

}  // namespace engine
