#pragma once
// VirtualFile: a whole file held in memory, read by copying. Every read is bounded
// by the file image: a read that would run past the end copies nothing, leaves the
// position where it was and returns false, so a corrupt length in a file can never
// make a reader touch memory outside it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class VirtualFile
{
  public:
    // Reads the whole file in one block; IsOpen only on success. Files of 4 GiB
    // and more cannot be addressed by the 32-bit offsets of the formats we read.
    bool Load(const char *path);
    // Takes the bytes of a file already in memory (archives built in a test, fuzz input).
    void LoadFromMemory(std::vector<uint8_t> bytes);
    void Unload();

    bool IsOpen() const { return mIsOpen; }
    uint32_t GetSize() const { return static_cast<uint32_t>(mBytes.size()); }
    uint32_t GetPosition() const { return mPosition; }
    uint32_t GetRemaining() const { return GetSize() - mPosition; }
    std::span<const uint8_t> GetBytes() const { return mBytes; }

    // Copies elementSize * count bytes to destination and advances. A null
    // destination does nothing and does not advance.
    bool Read(void *destination, size_t elementSize, size_t count);
    // Little-endian integers, as every field of our formats is stored.
    bool ReadU8(uint8_t &value);
    bool ReadU16(uint16_t &value);
    bool ReadU32(uint32_t &value);
    bool Skip(uint32_t count);
    // Absolute seek; an offset past the end is refused and the position kept.
    bool SetPosition(uint32_t offset);

  private:
    bool mIsOpen = false;
    std::vector<uint8_t> mBytes;
    uint32_t mPosition = 0;
};
