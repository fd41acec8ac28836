/*
 * Loads a file image into memory and serves bounded little-endian reads from it. Load reads the
 * file through stdio and hands the bytes to LoadFromMemory, which alone sets the open state and
 * resets the position. Every read goes through Read, Skip or SetPosition, and each checks against
 * GetSize, so mPosition never passes the end of the image.
 */
#include "resources/VirtualFile.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

namespace
{
// Lets unique_ptr close the stream on every early return in Load.
struct FileCloser
{
    void operator()(std::FILE *file) const { std::fclose(file); }
};
} // namespace

bool VirtualFile::Load(const char *path)
{
    // Unloading first means any failure below leaves the file closed rather than holding the old
    // image.
    Unload();
    if (!path)
        return false;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
    if (!file)
        return false;
    // The length comes from seeking to the end; ftell gives -1 on failure, which the next check
    // rejects.
    if (std::fseek(file.get(), 0, SEEK_END) != 0)
        return false;
    long length = std::ftell(file.get());
    // Anything over the uint32 range is refused, so GetSize's cast never truncates.
    if (length < 0 || static_cast<unsigned long>(length) > std::numeric_limits<uint32_t>::max())
        return false;
    std::rewind(file.get());
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    // An empty file skips fread and still opens, with size 0.
    if (length > 0 && std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        return false;
    LoadFromMemory(std::move(bytes));
    return true;
}

void VirtualFile::LoadFromMemory(std::vector<uint8_t> bytes)
{
    // A too-large image closes the file instead of keeping a size that GetSize could not
    // represent.
    if (bytes.size() > std::numeric_limits<uint32_t>::max())
    {
        Unload();
        return;
    }
    mBytes = std::move(bytes);
    mPosition = 0;
    mIsOpen = true;
}

void VirtualFile::Unload()
{
    mBytes.clear();
    mBytes.shrink_to_fit();
    mPosition = 0;
    mIsOpen = false;
}

bool VirtualFile::Read(void *destination, size_t elementSize, size_t count)
{
    if (!destination)
        return false;
    // Checked as division so that a huge elementSize * count cannot wrap around.
    size_t remaining = GetRemaining();
    // For example, with 10 bytes left, elementSize 4 and count 3, 3 > 10 / 4 = 2 refuses the read.
    // An elementSize of 0 copies nothing and succeeds.
    if (elementSize != 0 && count > remaining / elementSize)
        return false;
    size_t length = elementSize * count;
    if (length > 0)
        std::memcpy(destination, mBytes.data() + mPosition, length);
    // The length is at most GetRemaining, so the cast cannot lose bits.
    mPosition += static_cast<uint32_t>(length);
    return true;
}

bool VirtualFile::ReadU8(uint8_t &value)
{
    return Read(&value, 1, 1);
}

bool VirtualFile::ReadU16(uint16_t &value)
{
    uint8_t raw[2];
    if (!Read(raw, 1, sizeof(raw)))
        return false;
    // The low byte comes first: bytes 0x34 0x12 give 0x1234.
    value = static_cast<uint16_t>(raw[0] | raw[1] << 8);
    return true;
}

bool VirtualFile::ReadU32(uint32_t &value)
{
    uint8_t raw[4];
    if (!Read(raw, 1, sizeof(raw)))
        return false;
    value = static_cast<uint32_t>(raw[0]) | static_cast<uint32_t>(raw[1]) << 8 | static_cast<uint32_t>(raw[2]) << 16 |
            static_cast<uint32_t>(raw[3]) << 24;
    return true;
}

bool VirtualFile::Skip(uint32_t count)
{
    // Skipping exactly to the end is allowed and leaves GetRemaining at 0.
    if (count > GetRemaining())
        return false;
    mPosition += count;
    return true;
}

bool VirtualFile::SetPosition(uint32_t offset)
{
    // An offset equal to the size is accepted and places the position at the end.
    if (offset > GetSize())
        return false;
    mPosition = offset;
    return true;
}
