#pragma once

#include <juce_core/juce_core.h>

// A file descriptor of the system's own, closed when this goes. The outputs are written
// through descriptors rather than the framework's streams: a FileOutputStream seeks to the
// end of what it opens, which a FIFO or a pipe cannot do, opens by name, and does not say
// why a write or a close failed.
class Descriptor
{
public:
    Descriptor() = default;
    explicit Descriptor (int descriptorToOwn);
    Descriptor (Descriptor&& other) noexcept;
    Descriptor& operator= (Descriptor&& other) noexcept;
    ~Descriptor();

    int get() const { return descriptor; }
    bool isOpen() const { return descriptor >= 0; }

    // Closes it now; returns the reason when closing failed (a file system may report a
    // failed write only here), empty when it succeeded.
    juce::String close();

    // What a write that takes no byte returns: a failure too, since trying again would
    // wait forever.
    static constexpr int kNoProgress = -1;

    // Writes every byte to a descriptor, carrying on after a signal interrupted the call.
    // Returns 0 when all went out, else the system's error number or kNoProgress.
    static int writeAll (int descriptor, const void* data, size_t size);

    // The same at an offset, leaving the descriptor's own position where it was.
    static int writeAllAt (int descriptor, juce::int64 offset, const void* data, size_t size);

    // The reason for an error number or kNoProgress; empty for 0.
    static juce::String describe (int error);

    // The reason for the error the last call to the system left in errno.
    static juce::String lastError();

private:
    int descriptor = -1;

    JUCE_DECLARE_NON_COPYABLE (Descriptor)
};
