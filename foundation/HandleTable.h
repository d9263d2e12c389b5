#pragma once
// Objects addressed by 32-bit handles. Stored records (character and paragraph formats,
// inline codes, table rows) keep exact byte layouts with 32-bit fields, so they refer to
// fonts, lists, sections, fields, shapes and table rows by handle, never by pointer.
// Handle 0 means none. A handle is never given out twice, so a handle whose object was
// removed reads as none instead of naming a stranger.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

using ObjectHandle = int32_t;
constexpr ObjectHandle kNoHandle = 0;

// The font registry's table never shrinks: its handles stay valid for the whole run.
enum class HandleTableGrowth
{
    MayShrink,
    NeverShrinks
};

template <class T, HandleTableGrowth Growth = HandleTableGrowth::MayShrink> class HandleTable
{
public:
    // Takes ownership; returns the new object's handle (1, 2, ...).
    ObjectHandle Add(std::unique_ptr<T> object)
    {
        // Handles must stay positive: 0x80000000 is the unset marker of 32-bit fields.
        if (slots_.size() >= static_cast<size_t>(INT32_MAX))
            throw std::length_error("HandleTable: out of handles");
        slots_.push_back(std::move(object));
        return static_cast<ObjectHandle>(slots_.size());
    }

    // The object, or nullptr for kNoHandle, a handle never given out or a removed object.
    T *Get(ObjectHandle handle) const
    {
        if (handle <= 0 || static_cast<size_t>(handle) > slots_.size())
            return nullptr;
        return slots_[handle - 1].get();
    }

    // Destroys the object; its handle reads as none from now on.
    void Remove(ObjectHandle handle) requires(Growth == HandleTableGrowth::MayShrink)
    {
        if (Get(handle))
            slots_[handle - 1].reset();
    }

    // The highest handle given out; handles 1..HandleCount() may be passed to Get.
    ObjectHandle HandleCount() const { return static_cast<ObjectHandle>(slots_.size()); }

private:
    std::vector<std::unique_ptr<T>> slots_;
};
